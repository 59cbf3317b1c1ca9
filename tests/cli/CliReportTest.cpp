// End to end: the reports lignovar-cli prints for the example files, byte for
// byte against golden files, in both languages and under a decimal-comma
// regional setting; the area result line and the export layout.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// One command line with the golden file its standard output must equal. Several cases may share a
// golden file when their inputs mean the same.
struct ReportCase {
    const char* name;
    QStringList arguments;
    QString locale;
    const char* golden; // file of tests/cli/golden
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class CliReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(CliReport, PrintsTheGoldenReportAndNothingElse)
{
    const ReportCase& c = GetParam();
    // The checks that follow are EXPECTs, so a wrong status still shows the differing report and
    // the messages on standard error.
    const CliRun run = runCli(c.arguments, c.locale);
    EXPECT_EQ(run.exitCode, 0);
    expectGolden(run.out, golden(QString::fromLatin1(c.golden)));
    EXPECT_EQ(QString::fromUtf8(run.err), QString());
}

// The list is taken by value, so adding the language leaves the caller's list as it was.
QStringList french(QStringList arguments) { return arguments << QStringLiteral("--lang") << QStringLiteral("fr"); }

// 125000 m² and 100 m² are the 12.5 ha and 0.01 ha of the default bushland case, and 25000 m² is
// 2.5 ha, so those cases reuse the hectare golden files. English under the comma locale has a
// golden file of its own, because the locale acts on the report independently of the language.
INSTANTIATE_TEST_SUITE_P(
    Examples, CliReport,
    ::testing::Values(
        ReportCase{"BushlandEnglish", bushlandArguments(), pointLocale, "bushland-en.txt"},
        ReportCase{"BushlandFrench", french(bushlandArguments()), pointLocale, "bushland-fr.txt"},
        ReportCase{"BushlandFrenchDecimalComma",
                   french(bushlandArguments(QStringLiteral("12,5"), QStringLiteral("0,01"))), commaLocale,
                   "bushland-fr-comma.txt"},
        // The report gives the areas in hectares whatever unit they were typed in.
        ReportCase{"BushlandAreasInSquareMetres",
                   bushlandArguments(QStringLiteral("125000"), QStringLiteral("100"))
                       << QStringLiteral("--land-unit") << QStringLiteral("m2") << QStringLiteral("--plot-unit")
                       << QStringLiteral("m2"),
                   pointLocale, "bushland-en.txt"},
        ReportCase{"SimpleEnglish", simpleArguments(), pointLocale, "plantation-simple-en.txt"},
        ReportCase{"SimpleFrench", french(simpleArguments()), pointLocale, "plantation-simple-fr.txt"},
        ReportCase{"SimpleFrenchDecimalComma", french(simpleArguments(QStringLiteral("2,5"))), commaLocale,
                   "plantation-simple-fr-comma.txt"},
        ReportCase{"SimpleAreaInSquareMetres",
                   simpleArguments(QStringLiteral("25000")) << QStringLiteral("--area-unit") << QStringLiteral("m2"),
                   pointLocale, "plantation-simple-en.txt"},
        ReportCase{"StratifiedEnglish", stratifiedArguments(), pointLocale, "plantation-stratified-en.txt"},
        ReportCase{"StratifiedFrench", french(stratifiedArguments()), pointLocale, "plantation-stratified-fr.txt"},
        ReportCase{"StratifiedFrenchDecimalComma", french(stratifiedArguments()), commaLocale,
                   "plantation-stratified-fr-comma.txt"},
        ReportCase{"StratifiedEnglishDecimalComma", stratifiedArguments(), commaLocale,
                   "plantation-stratified-en-comma.txt"}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST(CliReportInput, ReadsStandardInputForTheDash)
{
    QStringList arguments = bushlandArguments();
    // Element 0 is the command and element 1 its input file; the dash takes the file's place, and
    // the inventory is handed to runCli as standard input instead.
    arguments[1] = QStringLiteral("-");
    const CliRun run =
        runCli(arguments, pointLocale, readSourceFile(QStringLiteral("examples/bushland-inventory.txt")));
    EXPECT_EQ(run.exitCode, 0);
    expectGolden(run.out, golden(QStringLiteral("bushland-en.txt")));
}

TEST(CliReportInput, ReadsFilesWithWindowsLineEndsAsTheTextBoxDoes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("inventory-crlf.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This needs an example file with plain line feeds; one already ending its lines with CRLF
    // would get a doubled carriage return.
    file.write(readSourceFile(QStringLiteral("examples/bushland-inventory.txt")).replace("\n", "\r\n"));
    // Closing flushes the bytes to disk before the program opens the file.
    file.close();
    QStringList arguments = bushlandArguments();
    arguments[1] = path;
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0);
    // The golden file is the one for plain line feeds, so a carriage return left in the last field
    // of a line would have to leave no trace in the report.
    expectGolden(run.out, golden(QStringLiteral("bushland-en.txt")));
}

// One run gives two texts to compare: screenGolden for standard output and exportGolden for the
// file written by --export.
struct ExportCase {
    const char* name;
    QStringList arguments;
    const char* screenGolden;
    const char* exportGolden;
};
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class CliExport : public ::testing::TestWithParam<ExportCase> {};

// The export writes what the result window's Export writes: the export
// layout for stratified sampling, the report itself for simple sampling.
TEST_P(CliExport, WritesTheExportLayoutBesideTheScreenLayout)
{
    const ExportCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("result.txt"));
    {
        // An earlier export is replaced whole.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Bytes left over from this filler would follow a shorter export and break the comparison
        // with the golden file.
        old.write(QByteArray(5000, 'x'));
    }
    const CliRun run = runCli(QStringList(c.arguments) << QStringLiteral("--export") << path);
    EXPECT_EQ(run.exitCode, 0);
    // Asking for an export must not change the report on standard output.
    expectGolden(run.out, golden(QString::fromLatin1(c.screenGolden)));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    expectGolden(written.readAll(), golden(QString::fromLatin1(c.exportGolden)));
}

// The stratified cases name two different golden files; the simple case names the same one twice,
// since its export is the report itself.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CliExport,
    ::testing::Values(ExportCase{"StratifiedEnglish", stratifiedArguments(), "plantation-stratified-en.txt",
                                 "plantation-stratified-export-en.txt"},
                      ExportCase{"StratifiedFrench", french(stratifiedArguments()), "plantation-stratified-fr.txt",
                                 "plantation-stratified-export-fr.txt"},
                      ExportCase{"Simple", simpleArguments(), "plantation-simple-en.txt", "plantation-simple-en.txt"}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST(CliExportFailure, UnwritableFileIsReportedWithStatus2)
{
    QStringList arguments = simpleArguments();
    // The missing folder makes the creation of the file fail. The path is relative, and the
    // message must repeat it as typed.
    arguments << QStringLiteral("--export") << QStringLiteral("examples/no-such-folder/result.txt");
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 2);
    // A failed export does not cost the user the report: it is still expected in full, and the
    // failure shows in the status and on standard error.
    expectGolden(run.out, golden(QStringLiteral("plantation-simple-en.txt")));
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("Error: TextForm::ExpotTxtButton_Click   the file cannot be created: "
                             "examples/no-such-folder/result.txt (No such file or directory)\n"));
}

// The expected texts are written out in full, numbers included, so both output streams are
// compared exactly.
struct AreaCase {
    const char* name;
    QStringList arguments;
    QString locale;
    QString output;
    // The default lets the cases that expect silence on standard error stop after four values.
    // Where a geodesic area is given, the percentage is the UTM area against it: 6.702633 -
    // 6.70299 is -0.000357, or -0.0053 % of 6.70299.
    QString error = {}; // the outline's warnings and geodesic area
};
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class CliArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(CliArea, PrintsTheResultMessageAndALineFeed)
{
    const AreaCase& c = GetParam();
    const CliRun run = runCli(c.arguments, c.locale);
    EXPECT_EQ(run.exitCode, 0);
    // The areas are in hectares to six decimals: 18229.255 m² is 1.8229255 ha and prints as
    // 1.822926, and 67026.33 m² prints as 6.702633.
    EXPECT_EQ(QString::fromUtf8(run.out), c.output);
    EXPECT_EQ(QString::fromUtf8(run.err), c.error);
}

// Returned by value, so a case can append --datum and its value to the list with <<.
QStringList areaArguments(const char* file, const char* units)
{
    return {QStringLiteral("area"), QStringLiteral("examples/") + QLatin1String(file), QStringLiteral("--units"),
            QLatin1String(units)};
}

// Areas of the example outlines: the shoelace sums of their vertices give
// 18229.255 m² and 67026.33 m²; the projected outline lies in the UTM zone
// of central meridian -69.
INSTANTIATE_TEST_SUITE_P(
    Outlines, CliArea,
    ::testing::Values(
        AreaCase{"Metres", areaArguments("outline-metres.txt", "metres"), pointLocale,
                 QStringLiteral("Area calculated:  1.822926Hectares\n")},
        AreaCase{"MetresFrenchDecimalComma", french(areaArguments("outline-metres.txt", "metres")), commaLocale,
                 QStringLiteral("La suface calculée est:  1,822926Hectares\n")},
        AreaCase{"Utm", areaArguments("outline-utm.txt", "utm"), pointLocale,
                 QStringLiteral("Area calculated:  6.702633Hectares\n")},
        AreaCase{
            "LongitudeLatitudeWgs84",
            areaArguments("outline-lonlat.txt", "lonlat") << QStringLiteral("--datum") << QStringLiteral("WGS 84"),
            pointLocale, QStringLiteral("Area calculated:  6.702633Hectares\n"),
            QStringLiteral("Geodesic area on WGS 84: 6.70299 hectares; the UTM area differs from it by -0.0053 %\n")},
        AreaCase{"LongitudeLatitudeNad27",
                 areaArguments("outline-lonlat.txt", "lonlat") << QStringLiteral("--datum") << QStringLiteral("NAD 27"),
                 pointLocale, QStringLiteral("Area calculated:  6.702808Hectares\n"),
                 QStringLiteral("Geodesic area on Clarke 1866 (NAD 27): 6.703165 hectares; the UTM area differs from "
                                "it by -0.0053 %\n")}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lignovar::testing
