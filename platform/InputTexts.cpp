#include "platform/InputTexts.h"

#include "platform/Numbers.h"

#include <QStringDecoder>

namespace lignovar {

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
