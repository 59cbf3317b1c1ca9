/*
 * Converts areas between text boxes and numbers, and reads data files into text, naming the path
 * in read failures.
 */
#include "windows/WindowInputs.h"

#include "platform/InputFile.h"
#include "platform/InputTexts.h"
#include "platform/Numbers.h"

#include <QFile>
#include <QLineEdit>

#include <stdexcept>

namespace lignovar {

double readingAreaBox(const QLineEdit* box, bool squareMetres) { return readingAreaText(box->text(), squareMetres); }

void writingAreaBox(QLineEdit* box, double hectares, bool squareMetres)
{
    box->setText(Numbers::general(squareMetres ? hectares * SquareMetresPerHectare : hectares));
}

double areaFromAreaWindow(float hectares)
{
    // Going through the single-precision text gives the decimal the user saw: 0.1f becomes 0.1,
    // not 0.10000000149. Unreadable text gives 0.
    return Numbers::readDouble(Numbers::generalSingle(hectares)).value_or(0.0);
}

QString readingDataFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    try {
        return decodingDataText(readingWholeInput(file));
    } catch (const FileReadError& e) {
        // Rethrown with the path, in the same form as a failed opening.
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + e.what());
    }
}

} // namespace lignovar
