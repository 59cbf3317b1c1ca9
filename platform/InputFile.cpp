#include "platform/InputFile.h"

#include "platform/Platform.h"

#include <QIODevice>

#include <algorithm>

namespace lignovar {
namespace {

constexpr qint64 chunkBytes = qint64{1} << 20;

[[noreturn]] void tooLarge()
{
    throw FileReadError(
        chooseText(QStringLiteral("the file is larger than 1 GiB"), QStringLiteral("le fichier dépasse 1 Gio"))
            .toStdString());
}

} // namespace

QByteArray readingWholeInput(QIODevice& device)
{
    const qint64 announced = device.isSequential() ? 0 : device.size() - device.pos();
    if (announced > MaximumInputBytes)
        tooLarge();
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(announced) + 1);
    for (;;) {
        const qsizetype before = bytes.size();
        // One byte past the bound is enough to know the input is too large.
        qint64 room = std::min(chunkBytes, MaximumInputBytes + 1 - before);
        // Within the room reserved for a file's announced size and the one
        // byte that shows its end: a larger request would move the whole
        // content to a larger block.
        if (bytes.capacity() > before)
            room = std::min(room, static_cast<qint64>(bytes.capacity() - before));
        bytes.resize(before + static_cast<qsizetype>(room));
        const qint64 got = device.read(bytes.data() + before, room);
        if (got < 0)
            throw FileReadError(device.errorString().toStdString());
        bytes.resize(before + static_cast<qsizetype>(got));
        if (bytes.size() > MaximumInputBytes)
            tooLarge();
        if (got == 0)
            return bytes;
    }
}

} // namespace lignovar
