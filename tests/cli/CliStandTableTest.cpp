// lignovar-cli bushland --stand-table: printed after the report and the
// plan, or written as CSV or as a workbook; the same bytes as the core's
// texts of the same inventory (the golden files of the bushland tests).

#include "sheets/Workbook.h"
#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace lignovar::testing {
namespace {

// The example inventory on plots of 0.04 ha, as the stand table's golden
// files were made.
QStringList standArguments() { return bushlandArguments(QStringLiteral("12.5"), QStringLiteral("0.04")); }

// Runs each command line twice, with and without --stand-table -, and requires the longer output
// to be the shorter one, one CR LF and the golden text. The report and the plan are thus measured
// against the program's own output, not against a golden file.
TEST(CliStandTable, PrintedAfterTheReportAndThePlanInTheLanguageAsked)
{
    struct Row {
        const char* name;
        QStringList options;
        QString locale;
        const char* golden;
    };
    const Row rows[] = {
        {"English, default classes", {}, pointLocale, "tests/bushland/golden/stand-table-en.txt"},
        {"French, classes of 5 cm",
         {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("--class-width"), QStringLiteral("5")},
         commaLocale,
         "tests/bushland/golden/stand-table-fr.txt"},
    };
    for (const Row& row : rows) {
        // Both rows pass through the same assertions, so a failure needs the row's name to show
        // which one broke.
        SCOPED_TRACE(row.name);
        const QStringList planned = standArguments() << row.options << QStringLiteral("--plan") << QStringLiteral("10");
        const CliRun withoutTable = runCli(planned, row.locale);
        // The option goes onto a copy, because operator<< changes a QStringList in place and
        // planned is const.
        const CliRun withTable =
            runCli(QStringList(planned) << QStringLiteral("--stand-table") << QStringLiteral("-"), row.locale);
        ASSERT_EQ(withTable.exitCode, 0) << withTable.err.toStdString();
        EXPECT_EQ(withTable.out,
                  withoutTable.out + QByteArray("\r\n") + readSourceFile(QString::fromLatin1(row.golden)));
    }
}

// The two runs differ only in the ending of the path, so the ending is what selects the format.
// The CSV file is held to its golden bytes first and then serves as the reference for the sheet.
TEST(CliStandTable, WrittenAsCsvOrAsAWorkbookOfItsOwnSheet)
{
    QTemporaryDir scratch;
    const QString csv = scratch.filePath(QStringLiteral("stand.csv"));
    const QString ods = scratch.filePath(QStringLiteral("stand.ods"));
    const CliRun plain = runCli(standArguments());
    for (const QString& path : {csv, ods}) {
        const CliRun run = runCli(standArguments() << QStringLiteral("--stand-table") << path);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, plain.out) << "the report alone on standard output";
    }
    EXPECT_EQ(fileBytes(csv), readSourceFile(QStringLiteral("tests/bushland/golden/stand-table.csv")));

    // The sheet holds the records of the CSV file, numbers to the 15
    // significant digits a workbook keeps.
    const Workbook workbook(ods);
    ASSERT_EQ(workbook.sheetNames(), QStringList{QStringLiteral("stand table")});
    std::vector<QStringList> sheetRows;
    workbook.readingRows(QStringLiteral("stand table"), [&](const SheetRow& row) {
        sheetRows.push_back(QStringList(row.cells.begin(), row.cells.end()));
        return true;
    });
    // Text that ends in CR LF splits into a last, empty piece; skipping empty parts keeps the line
    // count comparable with the number of sheet rows.
    const QStringList csvLines = QString::fromUtf8(fileBytes(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(sheetRows.size(), static_cast<size_t>(csvLines.size()));
    for (size_t i = 0; i < sheetRows.size(); ++i) {
        // No species name of the example holds a comma or a quote.
        const QStringList csvCells = csvLines[static_cast<qsizetype>(i)].split(QLatin1Char(','));
        // Stops here on a mismatch, since the loop below indexes the sheet row by CSV column and
        // would run past a shorter row.
        ASSERT_EQ(sheetRows[i].size(), csvCells.size()) << "row " << i;
        for (qsizetype c = 0; c < csvCells.size(); ++c) {
            bool number = false;
            const double value = QLocale::c().toDouble(csvCells[c], &number);
            if (number && i > 0)
                EXPECT_NEAR(QLocale::c().toDouble(sheetRows[i][c]), value, 1e-14 * std::max(1.0, std::abs(value)))
                    << "row " << i << ", column " << c;
            else
                EXPECT_EQ(sheetRows[i][c], csvCells[c]) << "row " << i << ", column " << c;
        }
    }
}

TEST(CliStandTable, WorkbookDetailsHoldTheStandTableOfTheWidthAsked)
{
    QTemporaryDir scratch;
    const QString xlsx = scratch.filePath(QStringLiteral("detail.xlsx"));
    const CliRun run = runCli(standArguments() << QStringLiteral("--details") << xlsx << QStringLiteral("--class-width")
                                               << QStringLiteral("10"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Workbook workbook(xlsx);
    ASSERT_EQ(workbook.sheetNames(),
              (QStringList{QStringLiteral("trees"), QStringLiteral("plots"), QStringLiteral("stand table")}));
    // Classes of 10 cm from the 0 cm class (1.4 cm) to the 30 cm class (26 cm).
    QStringList classes;
    workbook.readingRows(QStringLiteral("stand table"), [&](const SheetRow& row) {
        // The size is tested first because cells up to index 2 are read.
        if (row.cells.size() > 2 && row.cells[0] == QLatin1String("SAB"))
            classes.append(row.cells[2]);
        return true;
    });
    // Classes go to the nearest multiple of 10: 1.4 / 10 rounds to 0, and 26 / 10 = 2.6 rounds to
    // 3, hence 30. The last SAB row has an empty class cell, which compares equal to QString().
    EXPECT_EQ(classes, (QStringList{QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                                    QStringLiteral("30"), QString()}));
}

// Both errors exit with 2 but at different moments: a bad width leaves standard output empty,
// while a failed write is met once the report is out.
TEST(CliStandTable, RefusesAClassWidthItDoesNotOfferAndReportsAFileItCannotWrite)
{
    const CliRun width = runCli(standArguments() << QStringLiteral("--class-width") << QStringLiteral("3"));
    EXPECT_EQ(width.exitCode, 2);
    EXPECT_TRUE(width.err.contains("--class-width takes 1|2|5|10, not '3'")) << width.err.toStdString();
    EXPECT_TRUE(width.out.isEmpty());

    QTemporaryDir scratch;
    const QString unwritable = scratch.filePath(QStringLiteral("no-such-folder/stand.csv"));
    const CliRun run = runCli(standArguments() << QStringLiteral("--stand-table") << unwritable);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.out.isEmpty()) << "the report is printed before the file is written";
    // Only the file name is looked for, as the temporary folder's path changes from run to run.
    EXPECT_TRUE(run.err.contains("stand.csv")) << run.err.toStdString();
}

} // namespace
} // namespace lignovar::testing
