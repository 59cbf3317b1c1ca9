// lignovar-cli plantation --details: the per-plant CSV the result window
// exports, written beside the printed report.

#include "tests/cli/CliInputs.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// The marker for a file that cannot be opened keeps it apart from an empty one and shows in the
// failure message.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(CliPlantationDetails, WritesTheGoldenCsvWhateverTheLanguageAndRegionalSettings)
{
    struct Row {
        const char* name;
        QStringList arguments;
        QString locale;
        const char* report; // golden file of tests/cli/golden
        const char* detail; // golden file of tests/plantation/golden
    };
    // The French rows name the same CSV as the English ones while their reports differ: neither
    // the language nor the decimal comma may reach the exported file. The area 2,5 is typed as the
    // locale writes it.
    const Row rows[] = {
        {"Simple", simpleArguments(), pointLocale, "plantation-simple-en.txt", "detail-simple.csv"},
        {"SimpleFrenchDecimalComma", simpleArguments(QStringLiteral("2,5")) << QStringLiteral("--lang") << QStringLiteral("fr"), commaLocale,
         "plantation-simple-fr-comma.txt", "detail-simple.csv"},
        {"Stratified", stratifiedArguments(), pointLocale, "plantation-stratified-en.txt", "detail-stratified.csv"},
        {"StratifiedFrenchDecimalComma", stratifiedArguments() << QStringLiteral("--lang") << QStringLiteral("fr"), commaLocale,
         "plantation-stratified-fr-comma.txt", "detail-stratified.csv"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so that a CSV left by the row before cannot pass for this
        // one's.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("detail.csv"));
        const CliRun run = runCli(QStringList(row.arguments) << QStringLiteral("--details") << path, row.locale);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, golden(QString::fromLatin1(row.report)));
        EXPECT_EQ(fileBytes(path),
                  readSourceFile(QStringLiteral("tests/plantation/golden/") + QString::fromLatin1(row.detail)));
    }
}

TEST(CliPlantationDetails, UnwritableFileIsAUsageErrorAfterTheReport)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("no-such-folder/detail.csv"));
    const CliRun run = runCli(stratifiedArguments() << QStringLiteral("--details") << path);
    // Status 2 although the computation succeeded; the report was printed before the file was
    // tried and must be whole.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, golden(QStringLiteral("plantation-stratified-en.txt")));
    // Only the button's prefix and the path are looked for, which leaves the rest of the message
    // open.
    const QString expected = QStringLiteral("Error: TextForm::ExportDetailsButton_Click   cannot create ") + path;
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(expected)) << run.err.toStdString();
}

TEST(CliPlantationDetails, StoppedComputationWritesNoDetail)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("detail.csv"));
    // A plantation of 0 ha: the computation asks for the area and stops.
    const CliRun run = runCli(simpleArguments(QStringLiteral("0")) << QStringLiteral("--details") << path);
    // Status 1 marks a computation that stopped, as opposed to 2 for a file that could not be
    // written. Neither a report nor a CSV may be left.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace lignovar::testing
