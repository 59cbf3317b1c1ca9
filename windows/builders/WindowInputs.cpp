#include "windows/builders/WindowInputs.h"

#include "platform/InputFile.h"
#include "platform/InputTexts.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <QDir>
#include <QFileInfo>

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
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + e.what());
    }
}

std::optional<ChosenDataFile> choosingDataFile(SheetLayout layout, const QString& folderKind)
{
    std::optional<QString> path = Platform::get().chooseOpenFileIn(
        BiomassUtilities::Choose(QStringLiteral("File Browser"), QStringLiteral("Choisez le fichier d'entrée")),
        BiomassUtilities::Choose(
            QStringLiteral(
                "txt files(*.txt)| *.txt|CSV files (*.csv)|*.csv|Workbooks|*.xlsx;*.ods|All Files (*.*)|*.*"),
            QStringLiteral("txt files(*.txt)| *.txt|Fichiers CSV (*.csv)|*.csv|Classeurs|*.xlsx;*.ods|"
                           "Tous les fichiers (*.*)|*.*")),
        folderKind);
    if (!path || path->isEmpty())
        return std::nullopt;
    return openingDataFile(*path, layout);
}

std::optional<ChosenDataFile> openingDataFile(const QString& path, SheetLayout layout)
{
    if (!isSheetFile(path))
        return ChosenDataFile{path,         readingDataFile(path), QString(), std::nullopt,
                              std::nullopt, QStringList(),         QString()};
    try {
        const Workbook workbook(path);
        const QStringList& sheets = workbook.sheetNames();
        QString sheet = sheets.constFirst();
        const QString title = BiomassUtilities::Choose(QStringLiteral("Sheet"), QStringLiteral("Feuille"));
        if (sheets.size() > 1) {
            const std::optional<int> index = Platform::get().chooseItem(
                title,
                BiomassUtilities::Choose(
                    QStringLiteral("The workbook %1 has several sheets.\nWhich one holds the data?"),
                    QStringLiteral("Le classeur %1 a plusieurs feuilles.\nLaquelle contient les "
                                   "données ?"))
                    .arg(QFileInfo(path).fileName()),
                sheets);
            if (!index || *index < 0 || *index >= sheets.size())
                return std::nullopt;
            sheet = sheets.at(*index);
        }
        std::optional<SheetDataText> converted;
        std::optional<SheetWithoutDataError> refusal;
        try {
            converted = ConvertingSheetToDataText(workbook, sheet, layout);
        } catch (const SheetWithoutDataError& error) {
            refusal = error;
        }
        // A sheet without data line, such as a cover page: the sheets that
        // hold data are offered.
        if (sheets.size() > 1 && (refusal || !holdsDataLine(converted->text))) {
            const QStringList holding = SheetsHoldingData(workbook, sheet, layout);
            if (!holding.isEmpty()) {
                const std::optional<int> index = Platform::get().chooseItem(
                    title,
                    BiomassUtilities::Choose(
                        QStringLiteral("The sheet %1 holds no data line.\nThese sheets hold data: which one should "
                                       "be read?"),
                        QStringLiteral("La feuille %1 ne contient aucune ligne de données.\nCes feuilles en "
                                       "contiennent : laquelle lire ?"))
                        .arg(sheet),
                    holding);
                if (!index || *index < 0 || *index >= holding.size())
                    return std::nullopt;
                refusal.reset();
                sheet = holding.at(*index);
                converted = ConvertingSheetToDataText(workbook, sheet, layout);
            }
        }
        if (refusal)
            throw *refusal;
        return ChosenDataFile{path,
                              converted->text,
                              sheetNotes(*converted),
                              converted->diameterUnit,
                              converted->heightUnit,
                              converted->plotLabels,
                              sheet};
    } catch (const SheetError& error) {
        showPlain(error.message());
        return std::nullopt;
    }
}

void tellingNoDataLine(const QString& boxText)
{
    if (boxText.trimmed().isEmpty())
        return;
    showPlain(BiomassUtilities::Choose(
        QStringLiteral("The tree data hold no data line: nothing was computed."),
        QStringLiteral("Les données des arbres ne contiennent aucune ligne de données : rien n'a été calculé.")));
}

} // namespace lignovar
