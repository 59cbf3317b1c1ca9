// The whole road of a Compute, from the inventory text to the report, and
// the report builders.

#include "tests/bushland/BushlandTestSupport.h"

#include <cmath>

namespace lignovar::testing {
namespace {

// Runs ComputingBushlandReport on small inventories and checks the outcome, the estimates, the
// report text and the message boxes. A test fills a BushlandRequest and passes it with a
// DataStrctUnCultived; the result carries the report and figures, while the data object shows
// which tables are still held afterwards. Inventories that use WRK need that equation in the
// custom store before the computation starts. Boxes gather in platform().messages, which is
// compared with the exact content expected or must stay empty. The last test calls the two report
// builders directly with made-up estimates.
const QString heading = QStringLiteral("Plot Species Tree Type Diameter Height\n");

// Two plots of 0.01 ha whose trees weigh 2 kg and 4 kg (form 16 with a = 1:
// D² H), in a land of 1 ha.
BushlandRequest workedExample()
{
    // Building this request also writes to the shared equation store, and the WRK rows below
    // depend on that entry. With D² H, plot 1 weighs 1·1·2 = 2 kg and plot 2 weighs 1·1·1 + 1·1·3
    // = 4 kg.
    definingEquation("WRK", 16, {1});
    BushlandRequest request;
    request.location = QStringLiteral("Rivière-aux-Pins");
    request.landArea = 1;
    request.plotArea = 0.01;
    request.dataText = heading + "1 WRK 1 DBH 1 2\n2 WRK 1 DBH 1 1\n2 WRK 2 DBH 1 3\n";
    return request;
}

// The land is not 1 ha here, so the total differs from the value per hectare. Also 12.5 / 0.04 =
// 312.5, so the land does not divide into a whole number of plots.
BushlandRequest exampleInventory()
{
    BushlandRequest request;
    request.location = QStringLiteral("Lac-Vert, lot 14");
    request.landArea = 12.5;
    request.plotArea = 0.04;
    request.dataText = exampleText("bushland-inventory.txt");
    return request;
}

// The whole report, byte for byte, in both languages and regional settings.
TEST_F(BushlandTest, ReportsMatchTheirGoldenFiles)
{
    struct Row {
        const char* name;
        // A function pointer rather than a ready request: the builder then runs inside the loop,
        // after the language is set, and WRK enters the store just before the computation that
        // reads it.
        BushlandRequest (*request)();
        bool french;
        const char* golden;
        int plots;
    };
    const Row rows[] = {
        {"worked example, English", workedExample, false, "tests/bushland/golden/worked-example-en.txt", 2},
        {"worked example, French", workedExample, true, "tests/bushland/golden/worked-example-fr.txt", 2},
        {"example inventory, English", exampleInventory, false, "tests/bushland/golden/inventory-en.txt", 6},
        {"example inventory, French", exampleInventory, true, "tests/bushland/golden/inventory-fr.txt", 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        usingLanguage(row.french);
        DataStrctUnCultived data;
        const BushlandResult result = ComputingBushlandReport(data, row.request());
        ASSERT_EQ(result.result, TreatCase::Completed);
        // Compared as UTF-8 because the report holds characters outside ASCII, such as ± and the
        // superscript in ha⁻¹. A changed space or line end is enough to fail.
        expectGolden(result.report.toUtf8(), QString::fromLatin1(row.golden));
        EXPECT_EQ(result.nbPlots, row.plots);
        EXPECT_EQ(data.GetNbPlots(), row.plots);
    }
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BushlandTest, WorkedExampleEstimates)
{
    DataStrctUnCultived data;
    const BushlandResult result = ComputingBushlandReport(data, workedExample());
    ASSERT_EQ(result.result, TreatCase::Completed);
    // Each plot is scaled to a hectare: 2 / 0.01 = 200 and 4 / 0.01 = 400 kg, so the mean is 300.
    // The estimates are in kg; the report divides them by 1000 and shows 0.300 metric tons.
    EXPECT_EQ(result.estimates.mean, 300.0);
    EXPECT_EQ(result.estimates.TotalBiom, 300.0);
    // sqrt(98/100 · 20000/2) · t(1), t(1) = 12.7062047361747 within 1e-6.
    EXPECT_NEAR(result.estimates.ICBiomPerHa, std::sqrt(9800.0) * 12.7062047361747, 1e-4);
    // The land is 1 ha, so scaling from one hectare to the whole land multiplies by 1 and both
    // half-widths must be identical, not just close.
    EXPECT_EQ(result.estimates.ICTotalBiom, result.estimates.ICBiomPerHa);
}

// Mean, half-widths and the last two report lines for the edge inventories.
TEST_F(BushlandTest, EdgeInventories)
{
    struct Row {
        const char* name;
        double landArea, plotArea;
        QString lines;
        int plots;
        QString perHectare; // end of line 12
        QString total;      // end of line 13
    };
    // One plot leaves no degree of freedom for the variance, hence NaN, yet the mean 2 / 0.01 =
    // 200 kg is still reported. In the second row 0.02 / 0.01 = 2 plots are all measured, so the
    // sampling error vanishes although the plots differ; the total is 300 · 0.02 = 6 kg. In the
    // third, 0.3 / 0.1 comes out just below 3 in doubles: cutting it down to 2 would make the land
    // look smaller than its three plots.
    const std::vector<Row> rows = {
        {"one plot: half-widths are not a number", 1, 0.01, "1 WRK 1 DBH 1 2", 1, "0.200  ±  NaN", "0.200  ±  NaN"},
        {"plots cover the whole land", 0.02, 0.01, "1 WRK 1 DBH 1 2\n2 WRK 1 DBH 2 1", 2, "0.300  ±  0.000",
         "0.006  ±  0.000"},
        {"areas given as decimals: 0.3 ha of 0.1 ha plots holds 3 plots", 0.3, 0.1,
         "1 WRK 1 DBH 1 1\n2 WRK 1 DBH 1 1\n3 WRK 1 DBH 1 1", 3, "0.010  ±  0.000", "0.003  ±  0.000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        definingEquation("WRK", 16, {1});
        BushlandRequest request;
        request.landArea = row.landArea;
        request.plotArea = row.plotArea;
        request.dataText = heading + row.lines;
        DataStrctUnCultived data;
        const BushlandResult result = ComputingBushlandReport(data, request);
        ASSERT_EQ(result.result, TreatCase::Completed);
        const QStringList lines = result.report.split(QStringLiteral("\r\n"));
        // Stops the test here if the line count is wrong, since the indexes 7, 11 and 12 below
        // would otherwise point at other lines or past the end.
        ASSERT_EQ(lines.size(), 14); // 13 lines and the empty rest after the last line end
        EXPECT_EQ(lines[7], "Number of plots:   " + QString::number(row.plots));
        EXPECT_EQ(lines[11], "Biomass per hectare (metric ton ha⁻¹) : " + row.perHectare);
        EXPECT_EQ(lines[12], "Total biomass of the bushland (metric Ton) : " + row.total);
    }
    EXPECT_TRUE(platform().messages.empty());
}

// A heading alone is no inventory: no report of zero plots.
TEST_F(BushlandTest, HeadingAloneComputesNothing)
{
    BushlandRequest request;
    request.landArea = 1;
    request.plotArea = 0.01;
    // The blank lines after the heading must not count as trees or plots. The areas are valid, so
    // the missing rows alone lead to NothingDone.
    request.dataText = heading + "\n\n";
    DataStrctUnCultived data;
    const BushlandResult result = ComputingBushlandReport(data, request);
    EXPECT_EQ(result.result, TreatCase::NothingDone);
    EXPECT_TRUE(result.report.isEmpty());
    EXPECT_TRUE(platform().messages.empty());
}

// Areas that leave no usable sample stop before anything is computed.
TEST_F(BushlandTest, UnusableAreasStopWithAMessage)
{
    struct Row {
        const char* name;
        double landArea, plotArea;
        QString english;
        QString french;
    };
    // Two plots of 0.01 ha take 0.02 ha, the figure quoted in the messages. A land of 0.015 ha is
    // too small for both plots, and 0.005 ha for even one. At the other end, 100000000 / 0.01
    // gives 10000000000 plots, far above the limit of 2147483647.
    const QString twoPlots = QStringLiteral("1 SAB 1 DBH 12 9\n2 SAB 1 DBH 12 9");
    const std::vector<Row> rows = {
        {"no land area", 0, 0.01, "Enter area value", "Veuillez saisir la valeur de la surface "},
        {"no plot area", 1, 0, "Enter area value", "Veuillez saisir la valeur de la surface "},
        {"negative land area", -1, 0.01, "Enter area value", "Veuillez saisir la valeur de la surface "},
        {"land smaller than the plots", 0.015, 0.01,
         "The total land area (0.015 Ha) is smaller than the area of the 2 plots measured (0.02 Ha).\nThe "
         "calculation can not be executed. Check the total land area and the plot area.",
         "La surface totale du terrain (0.015 Ha) est plus petite que la surface des 2 parcelles mesurées (0.02 "
         "Ha).\nLes calculs ne peuvent pas être effectués. Vérifiez la surface totale du terrain et la surface des "
         "parcelles."},
        {"land smaller than one plot", 0.005, 0.01,
         "The total land area (0.005 Ha) is smaller than the area of the 2 plots measured (0.02 Ha).\nThe "
         "calculation can not be executed. Check the total land area and the plot area.",
         "La surface totale du terrain (0.005 Ha) est plus petite que la surface des 2 parcelles mesurées (0.02 "
         "Ha).\nLes calculs ne peuvent pas être effectués. Vérifiez la surface totale du terrain et la surface des "
         "parcelles."},
        {"more plots than a 32-bit count", 100000000, 0.01,
         "The total land area (100000000 Ha) divided by the plot area (0.01 Ha) gives more plots than can be counted "
         "(at most 2147483647).\nThe calculation can not be executed. Check the total land area and the plot area.",
         "La surface totale du terrain (100000000 Ha) divisée par la surface des parcelles (0.01 Ha) donne plus de "
         "parcelles qu'il n'est possible de compter (au plus 2147483647).\nLes calculs ne peuvent pas être effectués. "
         "Vérifiez la surface totale du terrain et la surface des parcelles."},
    };
    for (const bool french : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (french ? " (French)" : " (English)"));
            // Sets only the language of the texts, not the regional settings that usingLanguage
            // would change as well. The French messages therefore expect 0.015 with a decimal
            // point.
            BiomassUtilities::Lng = french ? BiomassUtilities::Francais : BiomassUtilities::English;
            // One fixture serves all passes of both loops, so boxes from the previous row must go
            // before the list is compared with a single expected box.
            platform().messages.clear();
            BushlandRequest request;
            request.landArea = row.landArea;
            request.plotArea = row.plotArea;
            request.dataText = heading + twoPlots;
            DataStrctUnCultived data;
            const BushlandResult result = ComputingBushlandReport(data, request);
            EXPECT_EQ(result.result, TreatCase::Stopped);
            EXPECT_TRUE(result.report.isEmpty());
            // A stop must leave neither table behind in the data object, so a caller cannot
            // mistake leftovers for results.
            EXPECT_FALSE(data.UnicultDataDic.has_value());
            EXPECT_FALSE(data.TreeBiomass.has_value());
            EXPECT_EQ(platform().messages, std::vector<MessageRecord>{plainBox(french ? row.french : row.english)});
        }
    }
}

TEST_F(BushlandTest, EmptyDataBoxDoesNothingVisible)
{
    // dataText stays empty while both areas are valid, so no area message can hide the case under
    // test: the outcome is NothingDone, without a report or a box.
    BushlandRequest request;
    request.landArea = 1;
    request.plotArea = 0.01;
    DataStrctUnCultived data;
    const BushlandResult result = ComputingBushlandReport(data, request);
    EXPECT_EQ(result.result, TreatCase::NothingDone);
    EXPECT_TRUE(result.report.isEmpty());
    EXPECT_TRUE(platform().messages.empty());
}

// Declining an out-of-range diameter ends the computation with the
// invalid-data message, and the tables are released.
TEST_F(BushlandTest, DecliningAnOutOfRangeDiameterStops)
{
    // Queues the answer No for the one question expected. The tree with diameter 12 passes without
    // a box; the one with diameter 30 raises the question, and declining it adds the warning that
    // names plot 2, tree 4.
    platform().answers = {false};
    BushlandRequest request;
    request.landArea = 1;
    request.plotArea = 0.01;
    request.dataText = heading + "1 SAB 1 DBH 12 9\n2 SAB 4 DBH 30 9";
    DataStrctUnCultived data;
    const BushlandResult result = ComputingBushlandReport(data, request);
    EXPECT_EQ(result.result, TreatCase::Stopped);
    EXPECT_FALSE(data.UnicultDataDic.has_value());
    EXPECT_FALSE(data.TreeBiomass.has_value());
    // Must hold before the two boxes are read by index. The order matters too: the question comes
    // first, then the warning that ends the computation.
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_EQ(platform().messages[0].caption, QStringLiteral("Diameter out of range"));
    EXPECT_EQ(platform().messages[1],
              warningBox(QStringLiteral("Species code SAB Plot:2 Tree 4\nDiameter mesurement type and/or height value "
                                        "entered are invalid for the equation of the biomass calculation."),
                         QStringLiteral("Invalid data for the equation of the biomass calculation")));
}

// The species table is filled by the Compute itself when absent.
TEST_F(BushlandTest, ComputeFillsTheSpeciesTable)
{
    // SetUp has already filled the table, so it is emptied here to make the computation meet an
    // absent one.
    BiomassUtilities::sppDic.reset();
    BushlandRequest request;
    request.landArea = 1;
    request.plotArea = 0.01;
    request.dataText = heading + "1 SAB 1 DBH 12 9\n2 SAB 1 DBH 12 9";
    DataStrctUnCultived data;
    EXPECT_EQ(ComputingBushlandReport(data, request).result, TreatCase::Completed);
    EXPECT_TRUE(BiomassUtilities::sppDic.has_value());
}

TEST_F(BushlandTest, ReportBuilders)
{
    // The order is mean, its half-width, total, its half-width, all in kg. The builder only
    // formats: it accepts an empty location, zero plots and a plot area larger than the land.
    const BushlandEstimates estimates{300, 36, 300, 36};
    const QString rule(117, QLatin1Char('-'));
    EXPECT_EQ(BuildingStringBiomValues_SimpleRSamplingEN(QString(), 1.0 / 3, 10, 0, estimates),
              "      *** Results *** \r\n\r\n\r\n\r\nLocation :   \r\nTotal land area:   0.333333333333333  Ha\r\n"
              "Plot area:   10  Ha\r\nNumber of plots:   0\r\n\r\n"
                  + rule
                  + "\r\n\r\nBiomass per hectare (metric ton ha⁻¹) : 0.300  ±  0.036\r\n"
                    "Total biomass of the bushland (metric Ton) : 0.300  ±  0.036\r\n");
    // Values are divided by 1000 and rounded to three decimals: 12345.6785 becomes 12.346 and
    // 0.0125 becomes 0.000. The half-width -0.4 becomes -0.0004 and must print as 0.000, without a
    // minus sign.
    EXPECT_EQ(BuildingStringBiomValues_SimpleRSamplingFR(QStringLiteral("Lot 3"), 1, 0.01, 2,
                                                         BushlandEstimates{2, 0.0125, 12345.6785, -0.4}),
              "     *** Résultats *** \r\n\r\n\r\n\r\nLocalisation :   Lot 3\r\nSurface totale du terrain:   1  Ha\r\n"
              "Surface des parcelles:   0.01  Ha\r\nNombre de parcelles:   2\r\n\r\n"
                  + rule
                  + "\r\n\r\nBiomasse par hectare (tonne métrique ha⁻¹) : 0.002  ±  0.000\r\n"
                    "Biomasse Totale de la terre en friche (tonne métrique) : 12.346  ±  0.000\r\n");
}

} // namespace
} // namespace lignovar::testing
