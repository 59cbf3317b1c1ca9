// lignovar-cli bushland and plantation on workbooks and headed CSV files:
// the reports of the example texts, --sheet, the messages of a refused cell
// and of unused columns, and --details written as a workbook.

#include "sheets/Workbook.h"
#include "tests/cli/CliInputs.h"
#include "tests/sheets/SheetTestSupport.h"
#include "tests/support/CliProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace lignovar::testing {
namespace {

// The command line of an example with its input file replaced.
QStringList withInput(QStringList arguments, const QString& input)
{
    // Element 0 is the command and element 1 the input file. The list is a copy, so the caller's
    // arguments keep their own file.
    arguments[1] = input;
    return arguments;
}

// example names the text whose rows are written into the sheet files; golden is the report that
// text must give whichever format carries it.
struct SheetRun {
    const char* name;
    QStringList arguments;
    const char* example;
    const char* golden;
    QString locale;
};

TEST(CliSheets, ExampleWorkbooksPrintTheGoldenReports)
{
    const QStringList inFrench{QStringLiteral("--lang"), QStringLiteral("fr")};
    // Four cases in three formats make twelve runs. The comma case changes the typed areas and the
    // locale, while the cells come from the same example text as in the first case.
    const SheetRun runs[] = {
        {"Bushland", bushlandArguments(), "bushland-inventory.txt", "bushland-en.txt", pointLocale},
        {"BushlandFrenchDecimalComma", bushlandArguments(QStringLiteral("12,5"), QStringLiteral("0,01")) + inFrench,
         "bushland-inventory.txt", "bushland-fr-comma.txt", commaLocale},
        {"Simple", simpleArguments(), "plantation-simple.txt", "plantation-simple-en.txt", pointLocale},
        {"Stratified", stratifiedArguments(), "plantation-stratified.txt", "plantation-stratified-en.txt", pointLocale},
    };
    QTemporaryDir scratch;
    for (const SheetRun& run : runs) {
        for (const char* suffix : {"xlsx", "ods", "csv"}) {
            SCOPED_TRACE(std::string(run.name) + " " + suffix);
            // Saved as .dat: a workbook is known by its content.
            QString path = writingSheetFile(scratch.path(), QString::fromLatin1(run.name), QString::fromLatin1(suffix),
                                            QStringLiteral("Feuil1"), textRows(exampleText(run.example)));
            // The two workbook formats lose their extension; the CSV file keeps its own.
            if (QLatin1String(suffix) != QLatin1String("csv")) {
                const QString renamed = path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".dat");
                ASSERT_TRUE(QFile::rename(path, renamed));
                // path has to follow the rename, as both the run and the removal below use it.
                path = renamed;
            }
            const CliRun result = runCli(withInput(run.arguments, path), run.locale);
            EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
            EXPECT_EQ(result.out, readSourceFile(golden(QString::fromLatin1(run.golden))));
            // The example headings are understood without a remark, so even a note about units or
            // unused columns would fail here.
            EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
            // The xlsx and ods passes of a case can end up with the same .dat name, and
            // QFile::rename does not replace an existing file, so each pass clears its own.
            QFile::remove(path);
        }
    }
}

TEST(CliSheets, SheetOptionChoosesTheSheetAndListsThemWhenWrong)
{
    QTemporaryDir scratch;
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("two-sheets.xlsx"));
    // The sheet without data comes first on purpose of the checks below: a run without --sheet
    // must meet Notes, and the data can be reached by naming Relevés.
    writingFile(path, WritingWorkbookBytes(
                          SheetFileFormat::Xlsx,
                          {tableOf(QStringLiteral("Notes"), {{"Remark"}, {"rain on day 2"}}),
                           tableOf(QStringLiteral("Relevés"), textRows(exampleText("bushland-inventory.txt")))}));
    const CliRun chosen =
        runCli(withInput(bushlandArguments(), path) << QStringLiteral("--sheet") << QStringLiteral("Relevés"));
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err.toStdString();
    EXPECT_EQ(chosen.out, readSourceFile(golden(QStringLiteral("bushland-en.txt"))));

    // The option is written here with an equals sign, above as two words; both forms must be
    // understood. The sheets are listed in workbook order.
    const CliRun wrong = runCli(withInput(bushlandArguments(), path) << QStringLiteral("--sheet=Arbres"));
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(wrong.err).startsWith(
        QStringLiteral("lignovar-cli: '%1' has no sheet named 'Arbres'; its sheets: Notes, Relevés\n").arg(path)))
        << wrong.err.toStdString();

    // The first sheet by default: a cover page of notes, no data line; the
    // sheet that holds data is named for --sheet.
    const CliRun first = runCli(withInput(bushlandArguments(), path));
    // The program does not move on to Relevés by itself: it stops with status 2 and no report, and
    // leaves the choice to the user.
    EXPECT_EQ(first.exitCode, 2);
    EXPECT_TRUE(first.out.isEmpty());
    EXPECT_TRUE(first.err.startsWith("lignovar-cli: the first sheet 'Notes' holds no data line; the sheets that do: "
                                     "Relevés (choose one with --sheet NAME)\n"))
        << first.err.toStdString();
    const CliRun firstInFrench =
        runCli(withInput(bushlandArguments(), path) << QStringLiteral("--lang") << QStringLiteral("fr"));
    EXPECT_EQ(firstInFrench.exitCode, 2);
    EXPECT_TRUE(QString::fromUtf8(firstInFrench.err)
                    .startsWith(QStringLiteral("lignovar-cli: la première feuille 'Notes' ne contient aucune ligne de "
                                               "données ; les feuilles qui en contiennent : Relevés (choisissez-en "
                                               "une avec --sheet NOM)\n")))
        << firstInFrench.err.toStdString();

    // The default input is the plain text example, which has no sheets, so --sheet is refused even
    // though the name exists in the workbook above.
    const CliRun text = runCli(bushlandArguments() << QStringLiteral("--sheet") << QStringLiteral("Relevés"));
    EXPECT_EQ(text.exitCode, 2);
    EXPECT_TRUE(text.err.startsWith("lignovar-cli: --sheet goes with a workbook or CSV file\n"))
        << text.err.toStdString();
}

TEST(CliSheets, RefusedCellsAndUnusedColumnsAreNamedOnStandardError)
{
    const QString handmade = sourcePath(QStringLiteral("tests/sheets/data/handmade.xlsx"));
    const CliRun refused =
        runCli(withInput(bushlandArguments(), handmade) << QStringLiteral("--sheet") << QStringLiteral("Erreurs"));
    // Status 1 is for data that cannot be used, here a cell holding a spreadsheet error; the wrong
    // sheet name and the unreadable workbook give 2.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(refused.err),
              QStringLiteral("Sheet Erreurs, row 14, column Diameter: #DIV/0! is not a number\n"));

    // Without --sheet the first sheet of the workbook is read.
    const CliRun noted =
        runCli(withInput(bushlandArguments(), handmade) << QStringLiteral("--lang") << QStringLiteral("fr"));
    // The note comes first; the equation messages of the data follow.
    EXPECT_TRUE(noted.err.startsWith("lignovar-cli: colonnes non utilisées : Observateur\n"))
        << noted.err.toStdString();

    QTemporaryDir scratch;
    // A field the loader refuses is named by its row of the sheet: the rows
    // without cells and the heading count as the spreadsheet counts them.
    const QString badHeight =
        writingSheetFile(scratch.path(), QStringLiteral("height"), QStringLiteral("csv"), QString(),
                         {{"Plot", "Species", "Tree", "Code", "DBH", "Height"},
                          {},
                          {"1", "SAB", "1", "DHP", "12", "9"},
                          {},
                          {"1", "SAB", "2", "DBH", "0", "9"}});
    // The heading is row 1, the empty rows are 2 and 4, and the tree with diameter 0 is row 5;
    // counting the filled rows alone would give 3. The diameter is the fifth field of that row.
    const CliRun height = runCli(withInput(bushlandArguments(), badHeight));
    EXPECT_EQ(height.exitCode, 1);
    // endsWith leaves room for other messages before this one, but the refusal must be the last
    // thing printed.
    EXPECT_TRUE(height.err.endsWith(
        QStringLiteral(
            "lignovar-cli: row 5 of sheet 'height' of '%1', field 5 (diameter): '0' is not a number above 0\n")
            .arg(badHeight)
            .toUtf8()))
        << height.err.toStdString();

    const QString cut = QDir(scratch.path()).filePath(QStringLiteral("cut.xlsx"));
    // An xlsx file is a ZIP archive with its directory at the end, so its first 1000 bytes cannot
    // be opened as a workbook although they begin like one.
    writingFile(cut, readSourceFile(QStringLiteral("tests/sheets/data/handmade.xlsx")).left(1000));
    const CliRun truncated = runCli(withInput(bushlandArguments(), cut));
    EXPECT_EQ(truncated.exitCode, 2);
    EXPECT_TRUE(truncated.err.contains("cannot be read as a workbook")) << truncated.err.toStdString();
}

// The rows of a sheet as maps from heading to cell text.
std::vector<std::map<QString, QString>> namedRows(const Workbook& workbook, const QString& sheet)
{
    std::vector<std::map<QString, QString>> rows;
    std::vector<QString> headings;
    workbook.readingRows(sheet, [&](const SheetRow& row) {
        // The first row with cells becomes the headings and gives no record.
        if (headings.empty()) {
            headings = row.cells;
            return true;
        }
        std::map<QString, QString>& named = rows.emplace_back();
        // A row shorter than the headings gets empty texts for the rest, so at() finds each
        // heading in each record: headings plot, tree, height with the cells 1, 2 give an empty
        // height. Cells beyond the last heading are dropped, and of two equal headings the later
        // one stays.
        for (size_t i = 0; i < headings.size(); ++i)
            named[headings[i]] = i < row.cells.size() ? row.cells[i] : QString();
        return true;
    });
    return rows;
}

// The example inventory with its diameters in millimetres, as a CSV file
// whose headings are those given, and as a plain text.
struct MillimetreInventory {
    // Both members are paths of files in the folder given to millimetreInventory, not contents;
    // the files last as long as that folder.
    QString csv;
    QString text;
};

// Writes the same trees twice, so that a run on the text with typed options can serve as the
// reference for runs on the CSV file. headings needs six names with codes and five without, in the
// column order of the example.
MillimetreInventory millimetreInventory(const QString& folder, const QStringList& headings, bool withCodes)
{
    std::vector<QStringList> rows = textRows(exampleText("bushland-inventory.txt"));
    // The example's own heading goes first, as its diameter cell could not be converted; the new
    // one is inserted after the loop for the same reason.
    rows.erase(rows.begin());
    // Without a code column a single --diameter-code has to hold for the whole sheet, so trees
    // measured with another code are left out of both files.
    if (!withCodes)
        std::erase_if(rows, [](const QStringList& row) { return row[3] != QLatin1String("DBH"); });
    QByteArray text = "Plot\tSpecies\tTree\tCode\tDiameter\tHeight\n";
    for (QStringList& row : rows) {
        // Centimetres to millimetres, 12.4 to 124. Fifteen significant digits hide the binary
        // rounding of the product, which could otherwise print a long tail.
        row[4] = QString::number(QLocale::c().toDouble(row[4]) * 10, 'g', 15);
        // The text line is taken before the code is removed from the row, so the text file keeps
        // its Code column in both cases.
        text += row.join(QLatin1Char('\t')).toUtf8() + '\n';
        if (!withCodes)
            row.removeAt(3);
    }
    rows.insert(rows.begin(), headings);
    return {writingSheetFile(folder, QStringLiteral("tally"), QStringLiteral("csv"), QString(), rows),
            writingFile(QDir(folder).filePath(QStringLiteral("tally.txt")), text)};
}

TEST(CliSheets, UnitNamedInAHeadingIsUsedUnlessAnOptionSaysOtherwise)
{
    QTemporaryDir scratch;
    const MillimetreInventory inventory =
        millimetreInventory(scratch.path(),
                            {QStringLiteral("plot"), QStringLiteral("species"), QStringLiteral("tree"),
                             QStringLiteral("code"), QStringLiteral("dbh_mm"), QStringLiteral("height_m")},
                            true);
    // The reference: the unit is typed as an option. It is an ASSERT below because the later runs
    // are compared with this output.
    const CliRun typed = runCli(withInput(bushlandArguments(), inventory.text)
                                << QStringLiteral("--diameter-unit") << QStringLiteral("mm"));
    ASSERT_EQ(typed.exitCode, 0) << typed.err.toStdString();

    // No option is given, so the unit must come from the heading dbh_mm; read as centimetres, the
    // diameters would be ten times too large. The program says which heading it followed.
    const CliRun headed = runCli(withInput(bushlandArguments(), inventory.csv));
    EXPECT_EQ(headed.exitCode, 0) << headed.err.toStdString();
    EXPECT_EQ(headed.out, typed.out);
    EXPECT_TRUE(headed.err.startsWith("lignovar-cli: diameters in mm, as the heading dbh_mm says\n"))
        << headed.err.toStdString();
    const CliRun inFrench =
        runCli(withInput(bushlandArguments(), inventory.csv) << QStringLiteral("--lang") << QStringLiteral("fr"));
    EXPECT_TRUE(QString::fromUtf8(inFrench.err)
                    .startsWith(QStringLiteral("lignovar-cli : diamètres en mm, comme le dit le titre dbh_mm\n")))
        << inFrench.err.toStdString();

    // With the same unit typed and headed there is nothing to announce, so standard error must be
    // empty.
    const CliRun agreeing = runCli(withInput(bushlandArguments(), inventory.csv)
                                   << QStringLiteral("--diameter-unit") << QStringLiteral("mm"));
    EXPECT_EQ(agreeing.exitCode, 0);
    EXPECT_EQ(agreeing.out, typed.out);
    EXPECT_TRUE(agreeing.err.isEmpty()) << agreeing.err.toStdString();

    // Neither source wins when they differ: the run stops with status 2 before a report that might
    // rest on the wrong unit.
    const CliRun disagreeing = runCli(withInput(bushlandArguments(), inventory.csv)
                                      << QStringLiteral("--diameter-unit") << QStringLiteral("cm"));
    EXPECT_EQ(disagreeing.exitCode, 2);
    EXPECT_TRUE(disagreeing.out.isEmpty());
    EXPECT_TRUE(disagreeing.err.startsWith(
        "lignovar-cli: --diameter-unit cm disagrees with the heading dbh_mm, which gives the diameters in mm\n"))
        << disagreeing.err.toStdString();
}

TEST(CliSheets, DiameterCodeOfASheetWithoutCodeColumn)
{
    QTemporaryDir scratch;
    const MillimetreInventory inventory =
        millimetreInventory(scratch.path(),
                            {QStringLiteral("Plot"), QStringLiteral("Species"), QStringLiteral("Tree"),
                             QStringLiteral("Diameter (mm)"), QStringLiteral("Height")},
                            false);
    // The text file still has its Code column, with DBH on each line, so it needs no
    // --diameter-code and can stand as the reference.
    const CliRun typed = runCli(withInput(bushlandArguments(), inventory.text)
                                << QStringLiteral("--diameter-unit") << QStringLiteral("mm"));
    ASSERT_EQ(typed.exitCode, 0) << typed.err.toStdString();

    // The missing code is not guessed: status 1, with a message that names the column and the
    // values it accepts.
    const CliRun refused = runCli(withInput(bushlandArguments(), inventory.csv));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("do not name the column Diameter code (DBH, DRC or D15)"))
        << refused.err.toStdString();

    // The option stands in for the column. No unit is typed, so matching the reference also
    // requires "(mm)" in the heading to be understood.
    const CliRun given = runCli(withInput(bushlandArguments(), inventory.csv)
                                << QStringLiteral("--diameter-code") << QStringLiteral("DBH"));
    EXPECT_EQ(given.exitCode, 0) << given.err.toStdString();
    EXPECT_EQ(given.out, typed.out);

    // A value outside the three codes is an error of the command line, hence status 2, where the
    // missing column gave 1.
    const CliRun wrong = runCli(withInput(bushlandArguments(), inventory.csv)
                                << QStringLiteral("--diameter-code") << QStringLiteral("DHB"));
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.startsWith("lignovar-cli: --diameter-code takes DBH|DRC|D15, not 'DHB'\n"))
        << wrong.err.toStdString();
    // The text file carries a code on each line, so the option is refused there, as --sheet is.
    const CliRun text = runCli(withInput(bushlandArguments(), inventory.text)
                               << QStringLiteral("--diameter-code") << QStringLiteral("DBH"));
    EXPECT_EQ(text.exitCode, 2);
    EXPECT_TRUE(text.err.startsWith("lignovar-cli: --diameter-code goes with a workbook or CSV file\n"))
        << text.err.toStdString();
}

TEST(CliSheets, PlotLabelsAreNumberedAndKeptInTheDetails)
{
    QTemporaryDir scratch;
    std::vector<QStringList> rows = textRows(exampleText("bushland-inventory.txt"));
    QByteArray text;
    // Starts at 1 to leave the heading row without a label.
    for (size_t i = 1; i < rows.size(); ++i) {
        // The order matters: the text file takes the plain plot number before the next line puts
        // the label in front of it, so the two files differ in the plot column and nowhere else in
        // the data.
        text += rows[i].join(QLatin1Char('\t')).toUtf8() + '\n';
        rows[i][0] = QStringLiteral("TEM23APC50") + rows[i][0];
    }
    const QString csv =
        writingSheetFile(scratch.path(), QStringLiteral("labels"), QStringLiteral("csv"), QString(), rows);
    // The one-word first line takes the place of the heading.
    const QString typedFile = writingFile(scratch.filePath(QStringLiteral("numbers.txt")), "Heading\n" + text);
    const CliRun typed = runCli(withInput(bushlandArguments(), typedFile));
    ASSERT_EQ(typed.exitCode, 0) << typed.err.toStdString();
    const QString details = scratch.filePath(QStringLiteral("details.csv"));
    const CliRun labelled = runCli(withInput(bushlandArguments(), csv) << QStringLiteral("--details") << details);
    EXPECT_EQ(labelled.exitCode, 0) << labelled.err.toStdString();
    // The reports can be equal because plots are numbered by first appearance and the example's
    // plots appear as 1, 2, 3: label TEM23APC502 gets number 2, the number it has in the text
    // file.
    EXPECT_EQ(labelled.out, typed.out);
    EXPECT_TRUE(labelled.err.startsWith("lignovar-cli: plots numbered in order of first appearance: TEM23APC501 = 1, "
                                        "TEM23APC502 = 2, TEM23APC503 = 3"))
        << labelled.err.toStdString();
    // The sheet of a CSV file goes by the file's base name, here details for details.csv.
    const auto records = namedRows(Workbook(details), QStringLiteral("details"));
    ASSERT_FALSE(records.empty());
    // Each detail record keeps both forms, the number in plot and the original text in plot_label,
    // so plot 3 must stand beside TEM23APC503.
    for (const auto& record : records)
        EXPECT_EQ(record.at(QStringLiteral("plot_label")),
                  QStringLiteral("TEM23APC50") + record.at(QStringLiteral("plot")));
}

// A cell of the workbook against the same cell of the CSV file: texts alike,
// numbers alike to the 16 significant digits the workbook driver writes.
void expectingSameCell(const QString& heading, const QString& workbookCell, const QString& csvCell)
{
    bool csvNumber = false;
    const double csvValue = QLocale::c().toDouble(csvCell, &csvNumber);
    // Texts, empty cells included, are compared as they stand. So are plot and tree: they are
    // identifiers, and "1" written as "1.0" would be a difference.
    if (!csvNumber || heading == QLatin1String("plot") || heading == QLatin1String("tree")) {
        EXPECT_EQ(workbookCell, csvCell) << heading.toStdString();
        return;
    }
    bool workbookNumber = false;
    const double workbookValue = QLocale::c().toDouble(workbookCell, &workbookNumber);
    EXPECT_TRUE(workbookNumber) << heading.toStdString() << ": " << workbookCell.toStdString();
    // The CSV value is rounded to 16 significant digits before the exact comparison. A CSV cell of
    // 0.12345678901234567 is compared as 0.1234567890123457; without the rounding its last digit
    // would make the two doubles differ.
    EXPECT_EQ(workbookValue, QLocale::c().toDouble(QString::number(csvValue, 'g', 16)))
        << heading.toStdString() << ": " << workbookCell.toStdString() << " against " << csvCell.toStdString();
}

TEST(CliSheets, WorkbookDetailsHoldTheValuesOfTheCsvDetails)
{
    QTemporaryDir scratch;
    const QString csv = scratch.filePath(QStringLiteral("detail.csv"));
    // The capital letters check that the extension is recognised whatever its case; the file must
    // come out as a workbook.
    const QString xlsx = scratch.filePath(QStringLiteral("detail.XLSX"));
    ASSERT_EQ(runCli(bushlandArguments() << QStringLiteral("--details") << csv).exitCode, 0);
    const CliRun run = runCli(bushlandArguments() << QStringLiteral("--details") << xlsx);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, readSourceFile(golden(QStringLiteral("bushland-en.txt"))));

    const Workbook workbook(xlsx);
    // The order of the sheets counts too. The parentheses keep the commas of the braced list from
    // splitting the macro's arguments.
    ASSERT_EQ(workbook.sheetNames(),
              (QStringList{QStringLiteral("trees"), QStringLiteral("plots"), QStringLiteral("stand table")}));
    const auto trees = namedRows(workbook, QStringLiteral("trees"));
    const auto plots = namedRows(workbook, QStringLiteral("plots"));
    std::vector<std::map<QString, QString>> csvTrees;
    std::vector<std::map<QString, QString>> csvPlots;
    // The CSV file holds both kinds in one table, marked in its record column, while the workbook
    // has a sheet for each. Records not marked tree go with the plots, in file order, so that
    // equal indices mean the same record.
    for (const auto& record : namedRows(Workbook(csv), QStringLiteral("detail")))
        (record.at(QStringLiteral("record")) == QLatin1String("tree") ? csvTrees : csvPlots).push_back(record);
    // ASSERT, because the loops below index the CSV records by the position in the workbook sheet.
    ASSERT_EQ(trees.size(), csvTrees.size());
    ASSERT_EQ(plots.size(), csvPlots.size());
    ASSERT_FALSE(trees.empty());
    // The workbook's headings lead the comparison; one the CSV file lacks makes at() throw, which
    // fails the test.
    for (size_t i = 0; i < trees.size(); ++i)
        for (const auto& [heading, cell] : trees[i])
            expectingSameCell(heading, cell, csvTrees[i].at(heading));
    for (size_t i = 0; i < plots.size(); ++i)
        for (const auto& [heading, cell] : plots[i])
            expectingSameCell(heading, cell, csvPlots[i].at(heading));
}

// A plantation has no separate plot records, so its workbook has the single sheet plants. The
// stratum and the location of the first plant show that the cells lie under the right headings.
TEST(CliSheets, PlantationDetailsAsOds)
{
    QTemporaryDir scratch;
    const QString ods = scratch.filePath(QStringLiteral("plants.ods"));
    const CliRun run = runCli(stratifiedArguments() << QStringLiteral("--details") << ods);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Read back with the Workbook class that also reads the program's input sheets, so the file
    // must be one that class can open.
    const Workbook workbook(ods);
    ASSERT_EQ(workbook.sheetNames(), QStringList{QStringLiteral("plants")});
    const auto plants = namedRows(workbook, QStringLiteral("plants"));
    ASSERT_FALSE(plants.empty());
    EXPECT_EQ(plants.front().at(QStringLiteral("stratum")), QStringLiteral("1"));
    EXPECT_EQ(plants.front().at(QStringLiteral("location")), plantationLocation);
}

} // namespace
} // namespace lignovar::testing
