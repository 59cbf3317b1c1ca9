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
        chooseText(QStringLiteral("the file is larger than 1 GiB"), QStringLiteral("le fichier dépasse 1 Gio")).toStdString());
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
        const qint64 room = std::min(chunkBytes, MaximumInputBytes + 1 - before);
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
