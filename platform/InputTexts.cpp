#include "platform/InputTexts.h"

#include "platform/DataText.h"
#include "platform/Numbers.h"

#include <QStringDecoder>
#include <QUtf8StringView>

#include <cstdint>
#include <cstring>

namespace lignovar {

namespace {

// Whether every byte is below 0x80, tested eight at a time.
bool isAscii(const QByteArray& bytes)
{
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    std::uint64_t highBits = 0;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        highBits |= word;
    }
    for (; at != end; ++at)
        highBits |= static_cast<unsigned char>(*at);
    return (highBits & 0x8080808080808080ull) == 0;
}

} // namespace

DataText DataText::fromFileBytes(QByteArray bytes)
{
    const bool ascii = isAscii(bytes);
    DataText text;
    if (ascii || QUtf8StringView(bytes).isValidUtf8()) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        text.utf8_ = std::move(bytes);
    } else {
        text.utf8_ = QString::fromLatin1(bytes).toUtf8();
    }
    return text;
}

QString decodingDataText(const QByteArray& bytes)
{
    // Stateless: a sequence cut short by the end of the file is an error
    // too, not a character kept back for bytes that never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

double readingAreaText(const QString& text, bool squareMetres)
{
    const double value = Numbers::readDouble(text).value_or(0.0);
    return squareMetres ? value / SquareMetresPerHectare : value;
}

} // namespace lignovar
