/*
 * Builds a ZIP archive in memory in one pass over the entries. Each entry is packed first, because
 * its checksum and sizes stand in the header before its data. The local header and data go to the
 * archive, while a matching central record collects in a second buffer that is appended after the
 * last entry, followed by the end record that says where it starts. Sizes and offsets are 32-bit
 * fields, with no ZIP64 records.
 */
#include "tests/support/ZipPackage.h"

#include <zlib.h>

#include <QtEndian>

#include <stdexcept>

namespace lignovar::testing {
namespace {

// ZIP numbers are little-endian whatever the byte order of the host.
void appendLittle16(QByteArray& out, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), 2);
}

void appendLittle32(QByteArray& out, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), 4);
}

struct PackedEntry {
    QByteArray data; // as written after the local header
    quint32 crc = 0;
    // Unpacked size; the packed size is data.size().
    quint64 size = 0;
    // 0 is stored, 8 is deflate.
    quint16 method = 0;
};

// Zero bytes deflated block by block, for sizes no test holds in memory.
PackedEntry deflatedZeros(qint64 count)
{
    PackedEntry packed;
    packed.method = 8;
    packed.size = static_cast<quint64>(count);
    z_stream stream{};
    // Negative window bits give raw deflate data without the zlib header and trailer, as ZIP
    // entries need.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    const QByteArray zeros(1 << 20, '\0');
    QByteArray buffer(1 << 16, '\0');
    uLong crc = crc32(0, nullptr, 0);
    qint64 left = count;
    int flush = Z_NO_FLUSH;
    do {
        const auto chunk = static_cast<uInt>(std::min<qint64>(left, zeros.size()));
        left -= chunk;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.constData()), chunk);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = chunk;
        // The last chunk ends the stream: 2.5 MiB go in as 1, 1 and 0.5 MiB, and left reaches 0
        // with the third.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full buffer may mean that more output is waiting, so deflate is called again until it
        // leaves room; by then the chunk is used up and next_in can be set anew.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            packed.data.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    packed.crc = static_cast<quint32>(crc);
    return packed;
}

PackedEntry stored(const QByteArray& bytes)
{
    PackedEntry packed;
    packed.data = bytes;
    packed.size = static_cast<quint64>(bytes.size());
    packed.crc = static_cast<quint32>(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()),
                                            static_cast<uInt>(bytes.size())));
    return packed;
}

} // namespace

QByteArray zipPackage(const std::vector<ZipEntry>& entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const ZipEntry& entry : entries) {
        const PackedEntry packed =
            entry.bytes.isEmpty() && entry.zeroBytes > 0 ? deflatedZeros(entry.zeroBytes) : stored(entry.bytes);
        const QByteArray name = entry.name.toUtf8();
        // Taken before the local header is appended, since the central record must point at that
        // header.
        const auto offset = static_cast<quint32>(archive.size());
        // Both headers share most fields in the same order, so one function writes them and adds
        // the fields that belong to the central record.
        const auto header = [&](QByteArray& out, bool central) {
            appendLittle32(out, central ? 0x02014b50 : 0x04034b50);
            if (central)
                appendLittle16(out, 45); // made by
            appendLittle16(out, 20);     // needed to extract
            appendLittle16(out, 0x0800); // UTF-8 names
            appendLittle16(out, packed.method);
            appendLittle16(out, 0);    // time
            // Day 1 + month 1 x 32 + 0 years since 1980 = 33 = 0x21. A fixed date keeps the bytes
            // the same from run to run.
            appendLittle16(out, 0x21); // date: 1980-01-01
            appendLittle32(out, packed.crc);
            appendLittle32(out, static_cast<quint32>(packed.data.size()));
            appendLittle32(out, static_cast<quint32>(packed.size));
            // Length in UTF-8 bytes, not in characters.
            appendLittle16(out, static_cast<quint16>(name.size()));
            appendLittle16(out, 0); // extra field
            if (central) {
                appendLittle16(out, 0); // comment
                appendLittle16(out, 0); // disk
                appendLittle16(out, 0); // internal attributes
                appendLittle32(out, 0); // external attributes
                appendLittle32(out, offset);
            }
            out.append(name);
        };
        header(archive, false);
        archive.append(packed.data);
        header(directory, true);
    }
    const auto directoryOffset = static_cast<quint32>(archive.size());
    archive.append(directory);
    appendLittle32(archive, 0x06054b50);
    appendLittle16(archive, 0);
    appendLittle16(archive, 0);
    // Entries on this disk, then entries in total: equal, as the archive has one part.
    appendLittle16(archive, static_cast<quint16>(entries.size()));
    appendLittle16(archive, static_cast<quint16>(entries.size()));
    appendLittle32(archive, static_cast<quint32>(directory.size()));
    appendLittle32(archive, directoryOffset);
    appendLittle16(archive, 0);
    return archive;
}

} // namespace lignovar::testing
