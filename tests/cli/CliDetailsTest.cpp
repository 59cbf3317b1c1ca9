// lignovar-cli bushland and plantation --details: the CSV the result window
// exports (per tree and per plot, or per plant), written beside the printed
// report.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// One run with its two expected results. The report is a bare name that golden() resolves, while
// detail is already a path from the root of the repository.
struct DetailRow {
    const char* name;
    QStringList arguments;
    QString locale;
    const char* report; // golden file of tests/cli/golden
    QString detail;     // golden file under the repository
};

// The scratch folder goes away when this function returns, so the CSV is compared here, in the
// same scope as the run.
void expectingGoldenReportAndDetail(const DetailRow& row)
{
    SCOPED_TRACE(row.name);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("detail.csv"));
    // The arguments are copied first, since << appends in place and the row is const.
    const CliRun run = runCli(QStringList(row.arguments) << QStringLiteral("--details") << path, row.locale);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    expectGolden(run.out, golden(QString::fromLatin1(row.report)));
    expectGolden(fileBytes(path), row.detail);
}

// The report is printed, then the detail file cannot be created.
void expectingUsageErrorAfterTheReport(const QStringList& arguments, const QString& report)
{
    QTemporaryDir scratch;
    // Nothing creates the folder "no-such-folder", so opening the file fails whatever the rights
    // of the user who runs the tests.
    const QString path = scratch.filePath(QStringLiteral("no-such-folder/detail.csv"));
    const CliRun run = runCli(QStringList(arguments) << QStringLiteral("--details") << path);
    EXPECT_EQ(run.exitCode, 2);
    // The whole report must still be on standard output: the status of 2 concerns the detail file,
    // not the computation.
    expectGolden(run.out, golden(report));
    // The full text is compared, down to the reason the system gives, so another line on standard
    // error would also fail the test.
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("Error: TextForm::ExportDetailsButton_Click   the file cannot be created: ") + path
                  + QStringLiteral(" (No such file or directory)\n"));
}

// A stopped computation differs from a file that cannot be created: the status is 1, not 2, there
// is no report, and the path, though writable, must not even hold an empty file.
void expectingNoDetailWhenStopped(const QStringList& arguments)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("detail.csv"));
    const CliRun run = runCli(QStringList(arguments) << QStringLiteral("--details") << path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

const QStringList inFrench{QStringLiteral("--lang"), QStringLiteral("fr")};

TEST(CliBushlandDetails, WritesTheGoldenCsvWhateverTheLanguageAndRegionalSettings)
{
    const QString detail = QStringLiteral("tests/bushland/golden/inventory-details.csv");
    // Both rows name the same CSV. "12,5" and "0,01" under the comma locale are the same areas as
    // 12.5 and 0.01, so the language and the locale may change the report but not one byte of the
    // detail.
    const DetailRow rows[] = {
        {"English, decimal point", bushlandArguments(), pointLocale, "bushland-en.txt", detail},
        {"French, decimal comma", bushlandArguments(QStringLiteral("12,5"), QStringLiteral("0,01")) + inFrench,
         commaLocale, "bushland-fr-comma.txt", detail},
    };
    for (const DetailRow& row : rows)
        expectingGoldenReportAndDetail(row);
}

TEST(CliBushlandDetails, UnwritableFileIsAUsageErrorAfterTheReport)
{
    expectingUsageErrorAfterTheReport(bushlandArguments(), QStringLiteral("bushland-en.txt"));
}

TEST(CliBushlandDetails, StoppedComputationWritesNoDetail)
{
    // A land of 0 ha: the computation asks for the area and stops.
    expectingNoDetailWhenStopped(bushlandArguments(QStringLiteral("0")));
}

TEST(CliPlantationDetails, WritesTheGoldenCsvWhateverTheLanguageAndRegionalSettings)
{
    const QString simple = QStringLiteral("tests/plantation/golden/detail-simple.csv");
    const QString stratified = QStringLiteral("tests/plantation/golden/detail-stratified.csv");
    const DetailRow rows[] = {
        {"Simple", simpleArguments(), pointLocale, "plantation-simple-en.txt", simple},
        {"SimpleFrenchDecimalComma", simpleArguments(QStringLiteral("2,5")) + inFrench, commaLocale,
         "plantation-simple-fr-comma.txt", simple},
        {"Stratified", stratifiedArguments(), pointLocale, "plantation-stratified-en.txt", stratified},
        {"StratifiedFrenchDecimalComma", stratifiedArguments() + inFrench, commaLocale,
         "plantation-stratified-fr-comma.txt", stratified},
    };
    for (const DetailRow& row : rows)
        expectingGoldenReportAndDetail(row);
}

TEST(CliPlantationDetails, UnwritableFileIsAUsageErrorAfterTheReport)
{
    // The stratified inventory is used here and the simple one in the stopped case below, so both
    // samplings go through a failing path.
    expectingUsageErrorAfterTheReport(stratifiedArguments(), QStringLiteral("plantation-stratified-en.txt"));
}

TEST(CliPlantationDetails, StoppedComputationWritesNoDetail)
{
    // A plantation of 0 ha: the computation asks for the area and stops.
    expectingNoDetailWhenStopped(simpleArguments(QStringLiteral("0")));
}

} // namespace
} // namespace lignovar::testing
