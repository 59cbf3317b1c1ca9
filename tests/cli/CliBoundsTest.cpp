// lignovar-cli at the edges of its surroundings: standard output that loses
// what is written, inputs larger than 1 GiB, a memory limit.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// Runs the command-line program in a child process under three kinds of surroundings and checks
// its exit status, standard output and standard error. The argument lists are templates: a test
// copies one, puts another input path at index 1, just after the command name, and passes it to
// runCli with a CliSurroundings that redirects a stream or limits memory. A list that takes an
// input must therefore keep it at index 1. Status 2 is expected for lost output and oversized
// input, status 1 for exhausted memory.
const QStringList areaArguments{QStringLiteral("area"), QStringLiteral("examples/outline-metres.txt"),
                                QStringLiteral("--units"), QStringLiteral("metres")};
// No input path here: index 1 is an option, so this list serves only the lost-output test and must
// not have that element replaced.
const QStringList sampleSizeArguments{QStringLiteral("sample-size"), QStringLiteral("--clone"), QStringLiteral("1"),
                                      QStringLiteral("--population"), QStringLiteral("1000")};

struct CommandRow {
    const char* name;
    QStringList arguments;
};

// Covers commands that read a file, one that only takes options, and the two that print a fixed
// text. A command left out of this list is not checked for lost output.
std::vector<CommandRow> everyCommand()
{
    return {
        {"bushland", bushlandArguments()},
        {"plantation", simpleArguments()},
        {"area", areaArguments},
        {"sample-size", sampleSizeArguments},
        {"--help", {QStringLiteral("--help")}},
        {"--version", {QStringLiteral("--version")}},
    };
}

TEST(CliStandardOutput, LostOutputIsAWriteErrorWithStatus2)
{
    for (const CommandRow& row : everyCommand()) {
        SCOPED_TRACE(row.name);
        CliSurroundings full;
        // The device opens normally but fails each write with ENOSPC, so the loss can show only
        // once the program writes or flushes. Even a text as short as that of --version has to be
        // reported as lost.
        full.standardOutputFile = QStringLiteral("/dev/full");
        const CliRun run = runCli(row.arguments, full);
        EXPECT_EQ(run.exitCode, 2);
        // Only the end is compared, which leaves room for other messages before the write error.
        EXPECT_TRUE(run.err.endsWith("lignovar-cli: write error: No space left on device\n")) << run.err.toStdString();
    }
    CliSurroundings full;
    full.standardOutputFile = QStringLiteral("/dev/full");
    const CliRun french =
        runCli(QStringList{QStringLiteral("--help"), QStringLiteral("--lang"), QStringLiteral("fr")}, full);
    EXPECT_EQ(french.exitCode, 2);
    // The program's own words are translated while the system's reason stays in English. Here
    // standard error is compared whole, so nothing else may be printed with it.
    EXPECT_EQ(QString::fromUtf8(french.err),
              QString::fromUtf8("lignovar-cli : erreur d'écriture : No space left on device\n"));
}

// Reading stops at 1 GiB instead of filling the memory.
TEST(CliInputBound, InputsLargerThan1GiBAreRefusedWithStatus2)
{
    // The directory is deleted with its contents when this object is destroyed, so it has to
    // outlive the runs below.
    QTemporaryDir scratch;
    const QString big = writingFileLargerThan1GiB(scratch.filePath(QStringLiteral("big.txt")));
    // An empty standardInput marks a row whose input is named in its arguments; shownName is the
    // name the message must quote, "-" for standard input.
    struct Row {
        const char* name;
        QStringList arguments;
        QString standardInput;
        QString shownName;
    };
    QStringList bushland = bushlandArguments();
    QStringList bushlandFromStandardInput = bushland;
    bushlandFromStandardInput[1] = QStringLiteral("-");
    QStringList plantationOfDevice = simpleArguments();
    // This device never ends and has no useful size to ask for beforehand, so the refusal has to
    // come from counting the bytes read.
    plantationOfDevice[1] = QStringLiteral("/dev/zero");
    QStringList area = areaArguments;
    area[1] = big;
    bushland[1] = big;
    const Row rows[] = {
        {"bushland file", bushland, QString(), big},
        {"bushland standard input", bushlandFromStandardInput, big, QStringLiteral("-")},
        {"area file", area, QString(), big},
        {"plantation of an endless device", plantationOfDevice, QString(), QStringLiteral("/dev/zero")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CliSurroundings surroundings;
        surroundings.standardInputFile = row.standardInput;
        const CliRun run = runCli(row.arguments, surroundings);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // The match stops at "Usage: ", so the usage text must follow the reason but its wording
        // is free to change.
        EXPECT_TRUE(
            QString::fromUtf8(run.err).startsWith(QStringLiteral("lignovar-cli: cannot read '") + row.shownName
                                                  + QStringLiteral("': the file is larger than 1 GiB\nUsage: ")))
            << run.err.toStdString();
    }
}

// Workbooks and CSV files too: GDAL is not asked to read them.
TEST(CliInputBound, SheetFilesLargerThan1GiBAreRefusedWithStatus2)
{
    QTemporaryDir scratch;
    for (const char* name : {"big.csv", "big.xlsx"}) {
        SCOPED_TRACE(name);
        QStringList bushland = bushlandArguments();
        bushland[1] = writingFileLargerThan1GiB(scratch.filePath(QLatin1String(name)));
        const CliRun run = runCli(bushland);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // The wording differs from that for text inputs: a capital letter and no quotes around the
        // path.
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(QStringLiteral("lignovar-cli: Cannot read ") + bushland[1]
                                                          + QStringLiteral(": the file is larger than 1 GiB\nUsage: ")))
            << run.err.toStdString();
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. That operator is used
// only in the branch where it is known to exist, since other compilers could not parse it.
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
constexpr bool addressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool addressSanitizer = false;
#endif

TEST(CliMemory, ExhaustionStopsWithOneMessageNoResultAndStatus1)
{
    if (addressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
    QTemporaryDir scratch;
    // 4 million one-tree plots, about 100 MB: far more than 400 MB of
    // address space can read and compute.
    const QString many = scratch.filePath(QStringLiteral("many.txt"));
    {
        // The braces end the life of both the buffer and the file, so the data is flushed and
        // closed before a run reads it. Each line is 20 bytes plus the plot number's digits,
        // 106,888,896 bytes in all, so the reserved 110,000,000 avoid any regrowth.
        QByteArray text;
        text.reserve(110'000'000);
        for (int plot = 1; plot <= 4'000'000; ++plot)
            text += QByteArray::number(plot) + "\tSAB\t1\tDBH\t12.4\t9.1\n";
        QFile file(many);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
    }
    QStringList bushland = bushlandArguments(QStringLiteral("1000000"));
    QStringList plantation = simpleArguments();
    QStringList area = areaArguments;
    // One file serves all three commands. It is about a tenth of 1 GiB, so the bound on input size
    // cannot refuse it before memory runs out.
    bushland[1] = plantation[1] = area[1] = many;
    for (const CommandRow& row :
         {CommandRow{"bushland", bushland}, CommandRow{"plantation", plantation}, CommandRow{"area", area}}) {
        SCOPED_TRACE(row.name);
        CliSurroundings limited;
        // 400 shifted by 20 bits is 419,430,400 bytes.
        limited.memoryLimit = 400ull << 20;
        const CliRun run = runCli(row.arguments, limited);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.left(300).toStdString();
        const QByteArray memory =
            "There is not enough memory for this operation: it was stopped and nothing was computed.\n";
        EXPECT_TRUE(run.err.endsWith(memory)) << run.err.right(300).toStdString();
        // Together with the check of the ending, this makes the message the last thing printed and
        // printed once, even if memory fails again while the first failure is being handled.
        EXPECT_EQ(run.err.count(memory), 1);
    }
}

} // namespace
} // namespace lignovar::testing
