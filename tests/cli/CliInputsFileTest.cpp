// --save-inputs and run: every subcommand writes the inputs file of its run,
// and run computes that file again to the same bytes, in both languages and
// under either decimal separator; a bad file is refused naming its entry.

#include "inputs/InputsFile.h"
#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// Drives lignovar-cli through runCli and checks the file that --save-inputs writes. The main path
// is a round trip: a subcommand runs and saves, "run" is given the saved path, and the two outputs
// are compared byte for byte. The other tests start from the same kind of saved file and either
// read it with ReadingInputsFileAt, damage its bytes, or add an option it cannot take. A last one
// makes the saving itself fail. Files go to the folder that scratchDirectory gives.
class CliInputsFile : public LignovarTest {};

// One command line to save and repeat. The name also becomes the name of the saved file, so it
// must not contain a slash; the locale serves both the saving run and its repetition.
struct RunCase {
    const char* name;
    QStringList arguments;
    QString locale;
};

// Takes the list by value, so the caller's list stays as it was and more options can be appended
// to the result.
QStringList withFrench(QStringList arguments) { return arguments << QStringLiteral("--lang") << QStringLiteral("fr"); }

TEST_F(CliInputsFile, RunOfTheSavedInputsPrintsTheSameBytesAsTheRunThatSavedThem)
{
    const QString equations = sourcePath(QStringLiteral("tests/cli/data/equations-xyz.txt"));
    // Numbers are spelled for the locale of their case: 20,5 and 4199,25 go with commaLocale. The
    // French bushland case also gives its areas in square metres, where 125000 m2 is 12.5 hectares
    // and a plot of 100 m2 is 0.01 hectare.
    const RunCase cases[] = {
        {"bushland", bushlandArguments(), pointLocale},
        {"bushland in French with the decimal comma",
         withFrench(bushlandArguments(QStringLiteral("125000"), QStringLiteral("100")))
             << QStringLiteral("--land-unit") << QStringLiteral("m2") << QStringLiteral("--plot-unit")
             << QStringLiteral("m2") << QStringLiteral("--plan") << QStringLiteral("10,20")
             << QStringLiteral("--stand-table") << QStringLiteral("-") << QStringLiteral("--class-width")
             << QStringLiteral("5"),
         commaLocale},
        {"plantation, simple", simpleArguments() << QStringLiteral("--plan") << QStringLiteral("15"), pointLocale},
        {"plantation, stratified, French", withFrench(stratifiedArguments()), commaLocale},
        {"simple sample size",
         {QStringLiteral("sample-size"), QStringLiteral("--clone"), QStringLiteral("1"), QStringLiteral("--population"),
          QStringLiteral("1000"), QStringLiteral("--mortality"), QStringLiteral("10")},
         pointLocale},
        {"simple sample size with own values, decimal comma",
         {QStringLiteral("sample-size"), QStringLiteral("--clone"), QStringLiteral("6"), QStringLiteral("--precision"),
          QStringLiteral("20,5"), QStringLiteral("--mean"), QStringLiteral("4199,25"), QStringLiteral("--variance"),
          QStringLiteral("1087956")},
         commaLocale},
        {"stratified sample size",
         {QStringLiteral("sample-size"), QStringLiteral("--stratum"), QStringLiteral("1000:0:1500:2000000"),
          QStringLiteral("--stratum"), QStringLiteral("500:10:2500:4000000"), QStringLiteral("--precision"),
          QStringLiteral("10")},
         pointLocale},
        {"area in longitude and latitude, French",
         withFrench({QStringLiteral("area"), QStringLiteral("examples/outline-lonlat.txt"), QStringLiteral("--units"),
                     QStringLiteral("lonlat"), QStringLiteral("--datum"), QStringLiteral("WGS 84")}),
         commaLocale},
        {"area of a GIS file",
         {QStringLiteral("area"), QStringLiteral("examples/stands.kml"), QStringLiteral("--feature"),
          QStringLiteral("2")},
         pointLocale},
    };
    const QString folder = scratchDirectory();
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // "plantation, simple" gives "plantation,_simple.lignovar": only the spaces are replaced.
        const QString saved = folder + QLatin1Char('/')
                              + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'))
                              + QStringLiteral(".lignovar");
        // The arguments are copied because operator<< changes the list it is applied to, and the
        // case is const and read again below.
        const CliRun first = runCli(QStringList(c.arguments) << QStringLiteral("--save-inputs") << saved, c.locale);
        // Without a saved file the rest has nothing to run. ASSERT leaves the whole test, so the
        // cases after a failing one are not tried.
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        // Two empty outputs would compare equal further down, so the first one must hold
        // something.
        ASSERT_FALSE(first.out.isEmpty());
        // The loop below copies an option together with the argument after it, such as --plan and
        // 10,20. An option without a value must not be added to that list, since the next argument
        // would be taken for its value.
        QStringList again{QStringLiteral("run"), saved};
        // What the run adds to its report is asked again.
        for (const QString& option :
             {QStringLiteral("--plan"), QStringLiteral("--stand-table"), QStringLiteral("--class-width")})
            if (c.arguments.contains(option))
                again << option << c.arguments.at(c.arguments.indexOf(option) + 1);
        // The language is asked again in the same way; the test looks for an argument that is
        // exactly "fr".
        if (c.arguments.contains(QStringLiteral("fr")))
            again << QStringLiteral("--lang") << QStringLiteral("fr");
        const CliRun second = runCli(again, c.locale);
        EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_EQ(second.out, first.out);
        // Warnings and notes on standard error have to come back as well, not only the report.
        EXPECT_EQ(second.err, first.err);
        // Under the other decimal separator too: the file holds numbers, not
        // regional texts (the report then writes its numbers the other way).
        const CliRun elsewhere = runCli(again, c.locale == pointLocale ? commaLocale : pointLocale);
        // The options asked again keep their spelling, so 10,20 has to be accepted under
        // pointLocale too.
        EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err.toStdString();
        EXPECT_FALSE(elsewhere.out.isEmpty());
    }
}

TEST_F(CliInputsFile, TheCustomEquationsTheInventoryUsesTravelInsideTheFile)
{
    const QString folder = scratchDirectory();
    const QString inventory = folder + QStringLiteral("/xyz.txt");
    QFile file(inventory);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The custom code stands once as xyz and once as XYZ, yet a single equation is expected in the
    // file below; the SAB tree adds none.
    file.write("1\txyz\t1\tDBH\t10\t8\n2\tXYZ\t1\tDBH\t12\t9\n3\tSAB\t1\tDBH\t12.4\t9.1\n");
    // Closing writes out what QFile still buffers. The object lives until the end of the test, so
    // without this the program could read an incomplete inventory.
    file.close();
    const QString saved = folder + QStringLiteral("/xyz.lignovar");
    const CliRun first = runCli(
        {QStringLiteral("bushland"), inventory, QStringLiteral("--land-area"), QStringLiteral("1"),
         QStringLiteral("--plot-area"), QStringLiteral("0.01"), QStringLiteral("--equations"),
         sourcePath(QStringLiteral("tests/cli/data/equations-xyz.txt")), QStringLiteral("--save-inputs"), saved});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The file is read here directly, because a matching report alone would not show what was
    // stored.
    const InputsReading read = ReadingInputsFileAt(saved);
    // The value is dereferenced on the next line, so the test has to stop when the reading failed.
    ASSERT_TRUE(read.inputs.has_value()) << read.problem.toStdString();
    const BushlandInputs& inputs = std::get<BushlandInputs>(*read.inputs);
    // The whole vector is compared, so an extra or repeated equation fails as much as a missing
    // one.
    EXPECT_EQ(inputs.customEquations,
              (std::vector<CustomEquation>{{QStringLiteral("XYZ"), 8, {Units::cm, Units::m, Units::kg}, {0.1, 2.4}}}));
    EXPECT_EQ(inputs.source.file, inventory);
    // No --equations this time: the equation has to come with the saved inputs.
    const CliRun second = runCli({QStringLiteral("run"), saved});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, first.out);
}

// The bytes are the complete content of the file to refuse, made from a valid one by a single
// change.
struct RefusedCase {
    const char* name;
    QByteArray bytes;
    const char* error; // standard error's first line
};

TEST_F(CliInputsFile, ABadInputsFileIsAUsageErrorNamingWhatIsWrong)
{
    const QString folder = scratchDirectory();
    const QString saved = folder + QStringLiteral("/lot.lignovar");
    // The valid file comes from the program itself, so the cases below damage what is really
    // written and not a copy kept in the test.
    ASSERT_EQ(runCli(QStringList(bushlandArguments()) << QStringLiteral("--save-inputs") << saved).exitCode, 0);
    const QByteArray valid = fileBytes(saved);
    // replace changes an array in place, hence the copies of valid. If the text searched for were
    // no longer in the file, the bytes would stay valid and the check of the exit code would fail.
    // Keeping 40 bytes cuts inside a string, which is why the message reports byte 41.
    const RefusedCase cases[] = {
        {"newer", QByteArray(valid).replace("\"version\": 1", "\"version\": 4"),
         "lignovar-cli: The inputs file bad.lignovar cannot be opened: it was written by a newer version of LIGNOVAR "
         "(file version 4; this version reads version 1)."},
        {"truncated", valid.left(40),
         "lignovar-cli: The inputs file bad.lignovar cannot be opened: it is not a JSON document, damaged or "
         "cut short (unterminated string at byte 41)."},
        {"bad entry", QByteArray(valid).replace("\"cm\"", "\"inch\""),
         "lignovar-cli: The inputs file bad.lignovar cannot be opened: entry \"diameterUnit\": one of \"mm\", \"cm\" "
         "is expected."},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes over the same file, since the expected messages contain the name
        // bad.lignovar, without its folder. Truncate matters after a longer case: the 40 bytes
        // must not be followed by the rest of the one before.
        const QString bad = folder + QStringLiteral("/bad.lignovar");
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const CliRun run = runCli({QStringLiteral("run"), bad});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(QString::fromUtf8(run.err.left(run.err.indexOf('\n'))), QString::fromUtf8(c.error));
    }
    // An option the window of the file does not write.
    const CliRun export_ = runCli({QStringLiteral("run"), saved, QStringLiteral("--export"), folder + "/x.txt"});
    // The saved file is the valid one, so the refusal can only concern the option. The variable
    // ends in an underscore because export is a C++ keyword.
    EXPECT_EQ(export_.exitCode, 2);
    EXPECT_EQ(export_.err.left(export_.err.indexOf('\n')),
              QByteArray("lignovar-cli: --export does not go with the inputs of the bushland window"));
}

TEST_F(CliInputsFile, AnInputsFileThatCannotBeWrittenStopsTheRunBeforeItsReport)
{
    const QString folder = scratchDirectory();
    // A folder is given as the file to write. Opening it for writing fails whatever the
    // permissions of the user running the tests.
    const CliRun run = runCli(QStringList(simpleArguments()) << QStringLiteral("--save-inputs") << folder);
    EXPECT_EQ(run.exitCode, 2);
    // Empty output shows that the saving is tried before the report is printed.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith("lignovar-cli: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(folder.toUtf8())) << run.err.toStdString();
}

} // namespace
} // namespace lignovar::testing
