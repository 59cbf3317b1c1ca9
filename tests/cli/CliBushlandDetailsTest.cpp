// lignovar-cli bushland --details: the per-tree and per-plot CSV the result
// window exports, written beside the printed report.

#include "tests/cli/CliInputs.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// An unopenable file gives a marker instead of an empty array, so it cannot be mistaken for an
// empty file and the failed comparison shows the cause.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(CliBushlandDetails, WritesTheGoldenCsvWhateverTheLanguageAndRegionalSettings)
{
    struct Row {
        const char* name;
        QStringList arguments;
        QString locale;
        const char* report; // golden file of tests/cli/golden
    };
    // The second row types its numbers with a comma, 12,5 and 0,01, under a matching locale. Its
    // report has its own golden file, while both rows share one expected CSV.
    const Row rows[] = {
        {"English, decimal point", bushlandArguments(), pointLocale, "bushland-en.txt"},
        {"French, decimal comma",
         bushlandArguments(QStringLiteral("12,5"), QStringLiteral("0,01")) << QStringLiteral("--lang")
                                                                             << QStringLiteral("fr"),
         commaLocale, "bushland-fr-comma.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so a CSV left by the previous row cannot make this one pass.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("detail.csv"));
        // The arguments are copied first because the row is const and << appends in place.
        const CliRun run = runCli(QStringList(row.arguments) << QStringLiteral("--details") << path, row.locale);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, golden(QString::fromLatin1(row.report)));
        EXPECT_EQ(fileBytes(path), readSourceFile(QStringLiteral("tests/bushland/golden/inventory-details.csv")));
    }
}

TEST(CliBushlandDetails, UnwritableFileIsAUsageErrorAfterTheReport)
{
    QTemporaryDir scratch;
    // The parent folder is never created, so opening fails even for a user whom file permissions
    // would not stop.
    const QString path = scratch.filePath(QStringLiteral("no-such-folder/detail.csv"));
    const CliRun run = runCli(bushlandArguments() << QStringLiteral("--details") << path);
    EXPECT_EQ(run.exitCode, 2);
    // The whole report must still reach standard output; the failed export changes only the status
    // and the error text.
    EXPECT_EQ(run.out, golden(QStringLiteral("bushland-en.txt")));
    const QString expected = QStringLiteral("Error: TextForm::ExportDetailsButton_Click   cannot create ") + path;
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(expected)) << run.err.toStdString();
}

TEST(CliBushlandDetails, StoppedComputationWritesNoDetail)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("detail.csv"));
    // A land of 0 ha: the computation asks for the area and stops.
    const CliRun run = runCli(bushlandArguments(QStringLiteral("0")) << QStringLiteral("--details") << path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    // The folder exists and is writable, so a missing file means the export was not attempted, not
    // that it failed.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace lignovar::testing
