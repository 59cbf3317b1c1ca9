/*
 * Moves areas and data files between the boxes of a window and the values computed with.
 * choosingDataFile asks for a path and hands it to openingDataFile, which reads a text file
 * directly, or opens a workbook, settles on a sheet and converts it. Reading, opening and
 * converting run through runningStep, with pausingSteps called before each sheet list. A null
 * steps does the same work without progress.
 */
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

#include <memory>
#include <stdexcept>

namespace lignovar {

double readingAreaBox(const QLineEdit* box, bool squareMetres) { return readingAreaText(box->text(), squareMetres); }

void writingAreaBox(QLineEdit* box, double hectares, bool squareMetres)
{
    // In a box of square metres 1.5 hectares are written as 15000; in a box of hectares they stay
    // 1.5.
    box->setText(Numbers::general(squareMetres ? hectares * SquareMetresPerHectare : hectares));
}

double areaFromAreaWindow(float hectares)
{
    // The float is written as its short decimal and that text is read back as a double, so the
    // float nearest to 12.345 gives 12.345. A text that does not read as a number gives 0.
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
        // A FileReadError gains the path here and becomes the same type as a failed open, so a
        // caller catches std::runtime_error for both.
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + e.what());
    }
}

namespace {

void runningStep(LongSteps* steps, const QString& label, const std::function<void()>& step)
{
    if (steps)
        steps->running(label, step);
    else
        step();
}

void pausingSteps(LongSteps* steps)
{
    if (steps)
        steps->pausing();
}

// The data text of a sheet, or the refusal of a sheet without data line.
void convertingSheet(LongSteps* steps, const Workbook& workbook, const QString& sheet, SheetLayout layout,
                     std::optional<SheetDataText>& converted, std::optional<SheetWithoutDataError>& refusal)
{
    // Both results are cleared first because openingDataFile passes the same two objects again for
    // a second sheet. After a normal return exactly one of them is set.
    converted.reset();
    refusal.reset();
    runningStep(
        steps,
        BiomassUtilities::Choose(QStringLiteral("Reading the sheet %1…"), QStringLiteral("Lecture de la feuille %1…"))
            .arg(sheet),
        [&] {
            try {
                converted = ConvertingSheetToDataText(workbook, sheet, layout);
            } catch (const SheetWithoutDataError& error) {
                // The refusal is kept as a value instead of leaving the step as an exception, so
                // that openingDataFile can still offer other sheets.
                refusal = error;
            }
        });
}

} // namespace

std::optional<ChosenDataFile> choosingDataFile(SheetLayout layout, const QString& folderKind, LongSteps* steps)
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
    return openingDataFile(*path, layout, steps);
}

std::optional<ChosenDataFile> openingDataFile(const QString& path, SheetLayout layout, LongSteps* steps)
{
    const QString fileName = QFileInfo(path).fileName();
    if (!isSheetFile(path)) {
        QString text;
        runningStep(
            steps,
            BiomassUtilities::Choose(QStringLiteral("Reading %1…"), QStringLiteral("Lecture de %1…")).arg(fileName),
            [&] { text = readingDataFile(path); });
        // A text file has no sheet, notes, units or plot labels, so these members stay empty. This
        // branch lies outside the try below: a std::runtime_error from readingDataFile goes on to
        // the caller.
        return ChosenDataFile{path, text, QString(), std::nullopt, std::nullopt, QStringList(), QString()};
    }
    try {
        // Held by pointer because the workbook is constructed inside the step but used after it.
        std::unique_ptr<Workbook> workbook;
        runningStep(steps,
                    BiomassUtilities::Choose(QStringLiteral("Opening the workbook %1…"),
                                             QStringLiteral("Ouverture du classeur %1…"))
                        .arg(fileName),
                    [&] { workbook = std::make_unique<Workbook>(path); });
        const QStringList& sheets = workbook->sheetNames();
        // A single sheet is read without asking; with several, this is only a start value that the
        // list replaces. constFirst needs a list that is not empty.
        QString sheet = sheets.constFirst();
        const QString title = BiomassUtilities::Choose(QStringLiteral("Sheet"), QStringLiteral("Feuille"));
        if (sheets.size() > 1) {
            pausingSteps(steps);
            const std::optional<int> index = Platform::get().chooseItem(
                title,
                BiomassUtilities::Choose(
                    QStringLiteral("The workbook %1 has several sheets.\nWhich one holds the data?"),
                    QStringLiteral("Le classeur %1 a plusieurs feuilles.\nLaquelle contient les "
                                   "données ?"))
                    .arg(fileName),
                sheets);
            // An index outside the list counts as a cancel, which keeps sheets.at within its
            // range.
            if (!index || *index < 0 || *index >= sheets.size())
                return std::nullopt;
            sheet = sheets.at(*index);
        }
        std::optional<SheetDataText> converted;
        std::optional<SheetWithoutDataError> refusal;
        convertingSheet(steps, *workbook, sheet, layout, converted, refusal);
        // A sheet without data line, such as a cover page: the sheets that
        // hold data are offered.
        if (sheets.size() > 1 && (refusal || !holdsDataLine(converted->text))) {
            // The condition above tests refusal before the text because converted is empty after a
            // refusal and must not be dereferenced then.
            QStringList holding;
            runningStep(steps,
                        BiomassUtilities::Choose(QStringLiteral("Looking for the sheets of %1 that hold data…"),
                                                 QStringLiteral("Recherche des feuilles de %1 qui contiennent des "
                                                                "données…"))
                            .arg(fileName),
                        [&] { holding = SheetsHoldingData(*workbook, sheet, layout); });
            // With no sheet to offer, the first outcome stands: a refusal is thrown below, while a
            // converted text without data line is returned as it is.
            if (!holding.isEmpty()) {
                pausingSteps(steps);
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
                sheet = holding.at(*index);
                // Replaces both results of the first sheet, so its refusal does not outlive a
                // successful second conversion.
                convertingSheet(steps, *workbook, sheet, layout, converted, refusal);
            }
        }
        pausingSteps(steps);
        // Past this check converted is set, since convertingSheet leaves it empty only together
        // with a refusal.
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
        // The error may come from the middle of the work, before any pause, so the steps are
        // paused here ahead of the message.
        pausingSteps(steps);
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
