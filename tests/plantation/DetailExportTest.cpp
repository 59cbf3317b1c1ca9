// The per-plant detail of a plantation Compute: golden CSV files of both
// examples, the quoting of the location, the stems and means of one plant,
// the per-plant biomasses against the estimates they gave, and the file
// writing.

#include "plantation/DetailExport.h"
#include "platform/Csv.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <QDir>
#include <QFile>

#include <charconv>
#include <string>

using namespace lignovar;
using namespace lignovar::testing;

namespace {

// The comma forces the CSV writer to quote this field, and the accent makes the golden comparison
// depend on the UTF-8 encoding too. The stratified test below relies on there being exactly one
// comma when it splits records.
const QString Location = QStringLiteral("Ferme Beauséjour, parcelle 3");

// The inputs of the command-line examples: the simple one with clone 5;
// clone 12, 4 ha, strata of 1200 (5 %), 2500 and 800 (2.5 %).
PlantationComputeInput simpleExample() { return lignovar::testing::simpleExample(5, Location); }

PlantationComputeInput stratifiedExample()
{
    PlantationComputeInput input = stratifiedInput(12, exampleText("plantation-stratified.txt"), {});
    input.Location = Location;
    input.Area = 4;
    input.Strata = {{QStringLiteral("1200"), 5}, {QStringLiteral("2500"), 0}, {QStringLiteral("800"), 2.5}};
    return input;
}

// from_chars ignores the locale, so a decimal comma would stop the parse. The whole field must be
// consumed: "12.5x" reads as 12.5 but fails the end check. After a failure the caller still gets a
// value, 0 when nothing could be read.
double readingCsvNumber(const QString& field)
{
    const std::string text = field.toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

class DetailExportTest : public LignovarTest {
protected:
    // The detail of a Compute that must complete.
    PlantationDetail computing(const PlantationComputeInput& input)
    {
        // The result stays in the fixture so that a test can compare the detail with the estimates
        // of the same Compute. Looping tests run their cases on one plantData, so each Compute
        // must replace what the one before left there.
        result = ProcessingBiomass(plantData, input);
        EXPECT_EQ(result.Result, ResultCase::Completed) << platform().texts().join(u'|').toStdString();
        return CollectingPlantationDetail(plantData, input.Location, input.IsSimpleRS);
    }

    DataStrctPlantation plantData;
    PlantationComputeResult result;
};

TEST_F(DetailExportTest, TheExamplesGiveTheirGoldenFiles)
{
    const struct {
        const char* name;
        PlantationComputeInput input;
        const char* golden;
    } cases[] = {
        {"Simple", simpleExample(), "detail-simple.csv"},
        {"Stratified", stratifiedExample(), "detail-stratified.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = PlantationDetailCsv(computing(c.input));
        expectGolden(csv.toUtf8(), QStringLiteral("tests/plantation/golden/") + QLatin1String(c.golden));
    }
}

TEST_F(DetailExportTest, TheLocationIsQuotedWhereItMustBe)
{
    // A comma, a quote or a line break puts the field in quotes, and a quote inside is doubled:
    // Lot "14" becomes "Lot ""14""". An empty location stays empty, without quotes.
    const struct {
        const char* name;
        QString location;
        QString field;
    } cases[] = {
        {"Plain", QStringLiteral("Lot 14"), QStringLiteral("Lot 14")},
        {"Comma", QStringLiteral("Lot 14, rang 3"), QStringLiteral("\"Lot 14, rang 3\"")},
        {"Quote", QStringLiteral("Lot \"14\""), QStringLiteral("\"Lot \"\"14\"\"\"")},
        {"LineBreak", QStringLiteral("Lot 14\nrang 3"), QStringLiteral("\"Lot 14\nrang 3\"")},
        {"Empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Plant 4 declares 3 stems but has two measured, 30 mm by 400 cm and 25 mm by 350 cm: 2
        // stems kept, means of 27.5 and 375. Its stratum field is blank, the sampling being
        // simple.
        PlantationComputeInput input = simpleInput(8, QStringLiteral("4 3 30 400 25 350\n"));
        input.Location = c.location;
        const QString csv = PlantationDetailCsv(computing(input));
        // The first CR LF ends the header even in the LineBreak case, whose location holds a bare
        // LF; the 2 skips the pair itself.
        const qsizetype header = csv.indexOf(QStringLiteral("\r\n")) + 2;
        const QString biomass = Csv::number(plantData.plantTreeBiomass->at(4));
        EXPECT_EQ(csv.mid(header), c.field + QStringLiteral(",,4,3,2,27.5,375,") + biomass + QStringLiteral("\r\n"));
    }
}

TEST_F(DetailExportTest, APlantShowsItsStemsAndTheMeansOfTheStemsKeptInEquationUnits)
{
    // Clone 12 uses the four largest of the five stems measured; the second
    // row types the same plant in cm and m.
    const struct {
        const char* name;
        const char* line;
        bool cmDiameters;
        bool metreHeights;
    } cases[] = {
        {"MillimetresAndCentimetres", "1 10 20 300 40 500 30 400 40 450 10 200", false, false},
        {"CentimetresAndMetres", "1 10 2 3 4 5 3 4 4 4.5 1 2", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // After tree 1 and its 10 declared stems come five pairs of diameter and height. The 10 mm
        // stem is dropped together with its height of 200 cm, and both units must give the same
        // means.
        PlantationComputeInput input = simpleInput(12, QString::fromLatin1(c.line));
        input.cmDiamUnit = c.cmDiameters;
        input.mtHeightUnit = c.metreHeights;
        const PlantationDetail detail = computing(input);
        ASSERT_EQ(detail.plants.size(), 1u);
        const PlantationPlantDetail& plant = detail.plants[0];
        EXPECT_EQ(plant.stratum, 0);
        EXPECT_EQ(plant.tree, 1);
        EXPECT_EQ(plant.declaredStems, 10);
        EXPECT_EQ(plant.keptStems, 4);
        EXPECT_EQ(plant.meanDiameter, 32.5); // (40 + 40 + 30 + 20) / 4 mm
        EXPECT_EQ(plant.meanHeight, 412.5);  // (500 + 450 + 400 + 300) / 4 cm
        EXPECT_EQ(plant.biomass, plantData.plantTreeBiomass->at(1));
    }
}

TEST_F(DetailExportTest, TheBiomassesOfEachStratumAverageToTheMeansOfTheEstimate)
{
    const PlantationDetail detail = computing(stratifiedExample());
    ASSERT_TRUE(detail.stratified);
    // The text ends with CR LF, so the split leaves an empty last piece, which SkipEmptyParts
    // removes.
    const QStringList records = PlantationDetailCsv(detail).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 14) << "a header and 13 plants";
    // The CSV is read back as R would read it; the location is the only
    // quoted field and holds one comma.
    OrderedMap<int, std::pair<double, int>> sums;
    for (qsizetype i = 1; i < records.size(); ++i) {
        // The header names 8 columns but this plain split gives 9 pieces, because the comma inside
        // the quoted location cuts it in two. The stratum is then piece 2 and the biomass piece 8.
        QStringList fields = records[i].split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 9) << records[i].toStdString();
        auto& [sum, count] = sums[fields[2].toInt()];
        // The text must read back to the very double that was written, or the exact comparison of
        // the means below fails.
        sum += readingCsvNumber(fields[8]);
        ++count;
    }
    ASSERT_EQ(sums.size(), result.Strata.size());
    for (const auto& [stratum, row] : result.Strata) {
        SCOPED_TRACE(stratum);
        ASSERT_TRUE(sums.contains(stratum));
        const auto [sum, count] = sums.at(stratum);
        // Summed in the same order as the estimate: the same double.
        EXPECT_EQ(sum / count, row.Mean);
    }
}

TEST_F(DetailExportTest, WithoutBiomassesThereAreNoPlants)
{
    // No Compute has run on this data, so there are no biomasses to list. The collector must give
    // an empty list for both samplings, and the CSV shrinks to its header.
    DataStrctPlantation empty;
    const PlantationDetail detail = CollectingPlantationDetail(empty, Location, true);
    EXPECT_TRUE(detail.plants.empty());
    EXPECT_EQ(PlantationDetailCsv(detail), QStringLiteral("location,stratum,tree,declared_stems,kept_stems,"
                                                          "mean_diameter_mm,mean_height_cm,biomass_kg\r\n"));
    EXPECT_TRUE(CollectingPlantationDetail(empty, Location, false).plants.empty());
}

} // namespace
