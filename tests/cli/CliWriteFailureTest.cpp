// lignovar-cli --export and --details when the file cannot be written: the
// report is printed, the old file stays byte for byte, the reason goes to
// standard error and the exit status is 2.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/FullFileSystem.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lignovar::testing {
namespace {

// One command with one writing option, run by both tests below. The golden report is compared
// although the write fails, because the report must not depend on it.
struct WriteRow {
    const char* name;
    QStringList arguments;
    const char* option;
    const char* report; // golden file of tests/cli/golden
    const char* prefix; // the prefix of the result window's message
};

// The prefixes are compared character for character with standard error, so their spelling and the
// three trailing spaces must stay as the program writes them.
std::vector<WriteRow> writeRows()
{
    return {
        {"plantation --export", simpleArguments(), "--export", "plantation-simple-en.txt",
         "Error: TextForm::ExpotTxtButton_Click   "},
        {"plantation --details", simpleArguments(), "--details", "plantation-simple-en.txt",
         "Error: TextForm::ExportDetailsButton_Click   "},
        {"bushland --details", bushlandArguments(), "--details", "bushland-en.txt",
         "Error: TextForm::ExportDetailsButton_Click   "},
    };
}

const QByteArray oldBytes = "an earlier export\r\n";

TEST(CliWriteFailure, FullDiskKeepsTheOldFileCreatesNoEmptyOneAndExits2)
{
    QTemporaryDir scratch;
    const FullFileSystem disk(scratch.path(), {{QStringLiteral("exp.txt"), oldBytes}});
    // Where the file system cannot be mounted the test is skipped; if it is mounted but still
    // gives a reason, the next check fails the test instead of skipping it.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    ASSERT_TRUE(disk.whyNot().isEmpty()) << disk.whyNot().toStdString();
    for (const WriteRow& row : writeRows()) {
        SCOPED_TRACE(row.name);
        const QString old = disk.path(QStringLiteral("exp.txt"));
        // Copying the list lets the option and the path be appended while the shared row stays
        // const.
        CliRun run = runCli(QStringList(row.arguments) << QLatin1String(row.option) << old);
        EXPECT_EQ(run.exitCode, 2);
        expectGolden(run.out, golden(QLatin1String(row.report)));
        EXPECT_EQ(QString::fromUtf8(run.err), QLatin1String(row.prefix) + QStringLiteral("the file cannot be written: ")
                                                  + old
                                                  + QStringLiteral(" (No space left on device). The previous file is "
                                                                   "unchanged.\n"));
        EXPECT_EQ(fileBytes(old), oldBytes);

        // new.txt does not exist, so the message speaks of creating and says nothing of a previous
        // file.
        const QString fresh = disk.path(QStringLiteral("new.txt"));
        run = runCli(QStringList(row.arguments) << QLatin1String(row.option) << fresh);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(QString::fromUtf8(run.err), QLatin1String(row.prefix) + QStringLiteral("the file cannot be created: ")
                                                  + fresh + QStringLiteral(" (No space left on device)\n"));
        // Hidden files are listed too: a temporary file left by either attempt would show up as
        // well as an empty new.txt.
        EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("exp.txt"), QStringLiteral("filler")}));
    }
}

TEST(CliWriteFailure, NamedPipeOrFolderIsRefusedUntouchedWithStatus2)
{
    QTemporaryDir scratch;
    const QString fifo = scratch.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString folder = scratch.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const WriteRow& row : writeRows()) {
        SCOPED_TRACE(row.name);
        for (const auto& [target, reason] :
             {std::pair{fifo, "it is a named pipe"}, std::pair{folder, "it is a folder"}}) {
            // Opening a named pipe for writing normally waits until some reader opens it, so the
            // program has to recognise the pipe before it opens it or this run would hang.
            const CliRun run = runCli(QStringList(row.arguments) << QLatin1String(row.option) << target);
            EXPECT_EQ(run.exitCode, 2);
            expectGolden(run.out, golden(QLatin1String(row.report)));
            EXPECT_EQ(QString::fromUtf8(run.err),
                      QLatin1String(row.prefix) + QStringLiteral("the file cannot be created: ") + target
                          + QStringLiteral(" (") + QLatin1String(reason) + QStringLiteral(", not a regular file)\n"));
        }
    }
    struct stat status {};
    // lstat looks at the entry itself: a link put in the pipe's place would not pass for it.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(QDir(folder).isEmpty());
    // QDir lists a named pipe only with QDir::System; the two entries are the pipe and the folder,
    // so nothing was left beside them.
    EXPECT_EQ(
        QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(),
        2);
}

} // namespace
} // namespace lignovar::testing
