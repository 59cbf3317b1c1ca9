// lignovar-cli prints the very bytes of the core operations the windows
// call, for the same inputs: the window tests compare their result windows
// with these operations in the same way.

#include "area/OutlineCheck.h"
#include "area/PolygonArea.h"
#include "bushland/BushlandComputation.h"
#include "plantation/PlantationComputation.h"
#include "reference/BiomassUtilities.h"
#include "stats/SampleSizePlanning.h"
#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// Computes every expected output by calling the core operations in the test's own process, then
// compares it with the bytes lignovar-cli prints for the same inputs. printed runs the program and
// returns its standard output, while bushlandReport and plantation call the core and check that it
// completed. The program does not see the state of the test process: language, regional settings
// and imported equations have to be set on both sides, here by calls made before the core computes
// and there by options and locale.
class CliMatchesCore : public LignovarTest {
protected:
    // The CLI run must succeed with nothing on standard error.
    static QByteArray printed(const QStringList& arguments, const QString& locale = pointLocale,
                              const QByteArray& input = {})
    {
        const CliRun run = runCli(arguments, locale, input);
        // EXPECT rather than ASSERT, here and in the two helpers below: ASSERT returns without a
        // value, which a function with a result does not allow.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        return run.out;
    }

    // dataText is the content of the inventory, not its path. The areas are in hectares, so a plot
    // the program gets as 100 m2 is passed here as 0.01.
    QByteArray bushlandReport(const QString& dataText, double landArea, double plotArea, const QString& location)
    {
        DataStrctUnCultived uncultData;
        BushlandRequest request;
        request.location = location;
        request.landArea = landArea;
        request.plotArea = plotArea;
        request.dataText = dataText;
        const BushlandResult result = ComputingBushlandReport(uncultData, request);
        EXPECT_EQ(result.result, TreatCase::Completed);
        return result.report.toUtf8();
    }

    // The input is taken by value so that the location can be filled in here; the tests leave it
    // out.
    PlantationComputeResult plantation(PlantationComputeInput input)
    {
        // Called before each ProcessingBiomass, so no test has to remember this step or depend on
        // another having done it.
        BiomassUtilities::Filling_CloneDic();
        input.Location = plantationLocation;
        DataStrctPlantation plantData;
        const PlantationComputeResult result = ProcessingBiomass(plantData, input);
        EXPECT_EQ(result.Result, ResultCase::Completed);
        // A computation that left a message fails the test even when its result is Completed.
        EXPECT_TRUE(platform().messages.empty());
        return result;
    }
};

TEST_F(CliMatchesCore, BushlandReport)
{
    // The numbers on the right repeat the defaults of bushlandArguments; a change to one needs the
    // same change to the other.
    EXPECT_EQ(printed(bushlandArguments()),
              bushlandReport(exampleText("bushland-inventory.txt"), 12.5, 0.01, bushlandLocation));
}

TEST_F(CliMatchesCore, BushlandReportInFrenchWithTheDecimalComma)
{
    // These two calls set the test's side, --lang fr and commaLocale the program's. 12,5 on the
    // command line and 12.5 in the request are the same area.
    useFrench();
    useFrenchRegionalSettings();
    EXPECT_EQ(printed(bushlandArguments(QStringLiteral("12,5"), QStringLiteral("0,01"))
                          << QStringLiteral("--lang") << QStringLiteral("fr"),
                      commaLocale),
              bushlandReport(exampleText("bushland-inventory.txt"), 12.5, 0.01, bushlandLocation));
}

TEST_F(CliMatchesCore, BushlandReportWithImportedEquations)
{
    // Goes to the program through standard input, which the argument "-" asks for.
    const QByteArray inventory = "1\tXYZ\t1\tDBH\t10\t8\n2\tXYZ\t1\tDBH\t12\t9\n";
    const QString parameters = sourcePath(QStringLiteral("tests/cli/data/equations-xyz.txt"));
    const QByteArray cli =
        printed({QStringLiteral("bushland"), QStringLiteral("-"), QStringLiteral("--land-area"), QStringLiteral("1"),
                 QStringLiteral("--plot-area"), QStringLiteral("100"), QStringLiteral("--plot-unit"),
                 QStringLiteral("m2"), QStringLiteral("--equations"), parameters},
                pointLocale, inventory);
    // The program received the equations by --equations in its own process. This call brings them
    // into the test's process and must come before bushlandReport, whose request has no place for
    // them.
    BiomassUtilities::ImportingTxtFile_CustomParams(parameters);
    EXPECT_EQ(cli, bushlandReport(QString::fromUtf8(inventory), 1, 0.01, QString()));
}

TEST_F(CliMatchesCore, SimplePlantationReport)
{
    // Clone 5 as in the examples, and both ends of the clone list: --clone K
    // is clone K of the list, the last one included.
    for (const int clone : {5, 1, 18}) {
        PlantationComputeInput input;
        input.CloneSelected = clone;
        input.Area = 2.5;
        input.TreeData = exampleText("plantation-simple.txt");
        input.TotalNbTrees = 10000;
        input.Mortality = 2.5;
        QStringList arguments = simpleArguments();
        // Replaces the argument after --clone. simpleArguments must contain that option: indexOf
        // would otherwise give -1, and index 0, the subcommand, would be overwritten.
        arguments[arguments.indexOf(QStringLiteral("--clone")) + 1] = QString::number(clone);
        EXPECT_EQ(printed(arguments), plantation(input).ScreenText.toUtf8()) << "clone " << clone;
    }
}

TEST_F(CliMatchesCore, StratifiedPlantationScreenAndExportLayouts)
{
    // Only the language is changed. Both sides keep the decimal point, since printed uses
    // pointLocale unless told otherwise.
    useFrench();
    PlantationComputeInput input;
    input.IsSimpleRS = false;
    input.CloneSelected = 12;
    input.Area = 4;
    input.TreeData = exampleText("plantation-stratified.txt");
    // The strata have to match those of stratifiedArguments in value and in order.
    input.Strata = {{QStringLiteral("1200"), 5}, {QStringLiteral("2500"), 0}, {QStringLiteral("800"), 2.5}};
    const PlantationComputeResult core = plantation(input);

    const QString exported = scratchDirectory() + QStringLiteral("/export.txt");
    // One run gives both layouts: the screen text on standard output and the export text in the
    // file.
    const QByteArray screen = printed(stratifiedArguments() << QStringLiteral("--lang") << QStringLiteral("fr")
                                                            << QStringLiteral("--export") << exported);
    EXPECT_EQ(screen, core.ScreenText.toUtf8());
    QFile file(exported);
    // Opened without the Text flag, so line ends are compared as they were written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), core.ExportText.toUtf8());
}

TEST_F(CliMatchesCore, AreaResultMessage)
{
    const AreaComputation core =
        ComputingArea(exampleText("outline-lonlat.txt"), CoordinateUnits::LongitudeLatitude, CoordinateSystem::NAD27);
    // runCli is called directly because printed requires an empty standard error, and this command
    // writes its geodesic check there.
    const CliRun run =
        runCli({QStringLiteral("area"), QStringLiteral("examples/outline-lonlat.txt"), QStringLiteral("--units"),
                QStringLiteral("lonlat"), QStringLiteral("--datum"), QStringLiteral("NAD 27")});
    EXPECT_EQ(run.exitCode, 0);
    // The core message has no line end; the program adds one.
    EXPECT_EQ(run.out, (core.message + QLatin1Char('\n')).toUtf8());
    // Standard error holds the geodesic check of the same outline.
    const OutlineCheck check =
        CheckingOutline(core.polygonArea, CoordinateUnits::LongitudeLatitude, CoordinateSystem::NAD27);
    EXPECT_EQ(run.err, (Describing_GeodesicArea(check) + QLatin1Char('\n')).toUtf8());
}

TEST_F(CliMatchesCore, SampleSizes)
{
    using namespace StatisticsUtilities;
    // The command below gives --variance but no --mean, so the mean is that of clone 1 while its
    // stored variance is replaced by 2000000.
    const NoeudCloneMeanVar clone1 = *GettingCloneMeanVar(1);
    // After the mean and the variance come precision, population and mortality. They are plain
    // numbers, so the compiler would not notice two of them exchanged.
    const std::optional<int> simple = Calculating_SampleSize_SimpleRS(clone1.Mean, 2000000, 7.5, 5000, 12.25);
    ASSERT_TRUE(simple);
    EXPECT_EQ(printed({QStringLiteral("sample-size"), QStringLiteral("--clone"), QStringLiteral("1"),
                       QStringLiteral("--variance"), QStringLiteral("2000000"), QStringLiteral("--precision"),
                       QStringLiteral("7.5"), QStringLiteral("--population"), QStringLiteral("5000"),
                       QStringLiteral("--mortality"), QStringLiteral("12.25")}),
              QByteArray::number(*simple) + '\n');

    // Each group holds the four numbers of one --stratum in the same order: 1000:0:1500:2000000 is
    // the first.
    const std::optional<StratifiedSampleSizes> stratified =
        Calculating_n_Stratified({{1000, 0, 1500, 2000000}, {500, 10, 2500, 4000000}, {250, 25, 900, 300000}}, 10);
    ASSERT_TRUE(stratified);
    QByteArray lines;
    // One line for each stratum in the order given, then the total: three strata make four lines.
    for (const int n : stratified->StratumN)
        lines += QByteArray::number(n) + '\n';
    lines += QByteArray::number(stratified->TotalN) + '\n';
    EXPECT_EQ(printed({QStringLiteral("sample-size"), QStringLiteral("--precision"), QStringLiteral("10"),
                       QStringLiteral("--stratum"), QStringLiteral("1000:0:1500:2000000"), QStringLiteral("--stratum"),
                       QStringLiteral("500:10:2500:4000000"), QStringLiteral("--stratum"),
                       QStringLiteral("250:25:900:300000")}),
              lines);
}

} // namespace
} // namespace lignovar::testing
