#include "platform/InputTexts.h"

#include "platform/DataText.h"
#include "platform/Numbers.h"

#include <QStringDecoder>
#include <QUtf8StringView>

#include <algorithm>

namespace lignovar {

DataText DataText::fromFileBytes(QByteArray bytes)
{
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<signed char>(c) >= 0; });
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
    QStringDecoder utf8(QStringDecoder::Utf8);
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
