#include "windows/WindowInputs.h"

#include "platform/Numbers.h"

#include <QFile>
#include <QLineEdit>
#include <QStringDecoder>

#include <stdexcept>

namespace lignovar {

// Square metres in one hectare.
constexpr double SquareMetresPerHectare = 10000;

double readingAreaBox(const QLineEdit* box, bool squareMetres)
{
    const QString text = box->text();
    if (text.isEmpty())
        return 0;
    const double value = Numbers::readDouble(text).value_or(0.0);
    return squareMetres ? value / SquareMetresPerHectare : value;
}

void writingAreaBox(QLineEdit* box, double hectares, bool squareMetres)
{
    box->setText(Numbers::general(squareMetres ? hectares * SquareMetresPerHectare : hectares));
}

double areaFromAreaWindow(float hectares)
{
    return Numbers::readDouble(Numbers::generalSingle(hectares)).value_or(0.0);
}

QString readingDataFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace lignovar
