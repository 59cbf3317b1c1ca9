// The stand table against a computation written here with plain loops over
// the trees of small inventories, for every class width, in mm and in cm;
// its biomass against the report's mean; its texts in both languages.

#include "bushland/StandTable.h"
#include "platform/Numbers.h"
#include "stats/StatisticsUtilities.h"
#include "tests/bushland/BushlandTestSupport.h"

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

namespace lignovar::testing {
namespace {

struct Tree {
    int plot;
    const char* code;
    int tree;
    const char* typeDiam;
    double diameter; // in the inventory's unit
};

struct Inventory {
    const char* name;
    Units diameterUnits;
    double plotArea; // ha
    double landArea; // ha
    std::vector<Tree> trees;
};

// Plot 1: balsam fir, red maple and ash (one ash measured at the root
// collar); plot 2: balsam fir and a D15 thuja; plot 3: red maple and the
// only XYZ, a code the species table does not know; one balsam fir of
// 31 cm stands alone in its class, far from the others.
std::vector<Tree> mixedStand(double scale)
{
    return {
        {1, "SAB", 1, "DBH", 12.4 * scale}, {1, "SAB", 2, "DBH", 8.7 * scale},  {1, "ERR", 3, "DBH", 9 * scale},
        {1, "FRA", 4, "DRC", 3.1 * scale},  {1, "FRA", 5, "DBH", 11 * scale},   {2, "SAB", 1, "DBH", 14.8 * scale},
        {2, "THO", 2, "D15", 2.2 * scale},  {2, "SAB", 3, "DBH", 31 * scale},   {2, "ERR", 4, "DBH", 9.5 * scale},
        {3, "ERR", 1, "DBH", 22.6 * scale}, {3, "XYZ", 2, "DBH", 7.5 * scale},  {3, "ERR", 3, "DBH", 2.5 * scale},
        {3, "SAB", 4, "DRC", 1.4 * scale},  {4, "SAB", 1, "DBH", 10.5 * scale}, {4, "ERR", 2, "DBH", 0.4 * scale},
    };
}

std::vector<Inventory> inventories()
{
    return {
        {"cm data", Units::cm, 0.01, 5, mixedStand(1)},
        {"mm data", Units::mm, 0.04, 20, mixedStand(10)},
        {"one plot", Units::cm, 0.02, 1, {{7, "SAB", 1, "DBH", 5}, {7, "SAB", 2, "DRC", 6}, {7, "ERR", 3, "DBH", 19}}},
    };
}

class StandTableTest : public BushlandTest {
protected:
    struct Computed {
        BushlandResult result;
        DataStrctUnCultived data;
    };

    // The crafted inventories are computed with D² H in kg whatever the
    // diameter code, for every code used; the example inventory with the
    // built-in equations.
    static void computing(const Inventory& inventory, Computed& computed)
    {
        for (const char* code : {"SAB", "ERR", "FRA", "THO", "XYZ"})
            definingEquation(code, 16, {0.01});
        QString text = QStringLiteral("Plot Species Tree Code Diameter Height\n");
        for (const Tree& tree : inventory.trees)
            text += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                        .arg(tree.plot)
                        .arg(QString::fromLatin1(tree.code))
                        .arg(tree.tree)
                        .arg(QString::fromLatin1(tree.typeDiam))
                        .arg(Numbers::roundTrip(tree.diameter))
                        .arg(tree.tree + 2);
        BushlandRequest request;
        request.landArea = inventory.landArea;
        request.plotArea = inventory.plotArea;
        request.dataText = text;
        request.diameterUnits = inventory.diameterUnits;
        computed.result = ComputingBushlandReport(computed.data, request);
        ASSERT_EQ(computed.result.result, TreatCase::Completed);
    }

    // The example inventory on plots of ExamplePlotArea ha in 12.5 ha.
    static constexpr double ExamplePlotArea = 0.04;
    static void computingExample(Computed& computed)
    {
        BushlandRequest request;
        request.landArea = 12.5;
        request.plotArea = ExamplePlotArea;
        request.dataText = exampleText("bushland-inventory.txt");
        computed.result = ComputingBushlandReport(computed.data, request);
        ASSERT_EQ(computed.result.result, TreatCase::Completed);
    }
};

// What the table should hold, from the trees one by one: class k holds
// k w - w/2 <= D < k w + w/2 (cm), found by walking up the classes.
struct Expected {
    std::int64_t firstClass = 0;
    int classCount = 0;
    std::map<std::pair<std::string, std::int64_t>, StandValues> cells; // (code, class) -> per ha
    std::map<std::string, StandValues> species;
    std::map<std::int64_t, StandValues> classes;
    StandValues total;
    std::map<std::string, double> stemsHalfWidth, basalAreaHalfWidth, quadraticMeanDiameter;
    std::map<std::string, int> plots;
};

std::int64_t classOf(double diameterCm, int width)
{
    std::int64_t k = 0;
    while (!(diameterCm < k * width + width / 2.0))
        ++k;
    return k;
}

Expected expecting(const Inventory& inventory, const DataStrctUnCultived& data, int N, int width)
{
    Expected expected;
    const double unitsPerCm = inventory.diameterUnits == Units::mm ? 10 : 1;
    std::set<int> plotNumbers;
    std::int64_t least = std::numeric_limits<std::int64_t>::max(), most = 0;
    for (const Tree& tree : inventory.trees) {
        plotNumbers.insert(tree.plot);
        const std::int64_t k = classOf(tree.diameter / unitsPerCm, width);
        least = std::min(least, k);
        most = std::max(most, k);
    }
    const double n = static_cast<double>(plotNumbers.size());
    const double perHectare = 1 / (n * inventory.plotArea);
    expected.firstClass = least;
    expected.classCount = static_cast<int>(most - least + 1);
    // Per species and plot, stems and basal area per hectare, for the half-widths.
    std::map<std::string, std::map<int, std::pair<double, double>>> perPlot;
    std::map<std::string, std::pair<double, int>> squares;
    for (const Tree& tree : inventory.trees) {
        const double cm = tree.diameter / unitsPerCm;
        const bool dbh = std::string(tree.typeDiam) == "DBH";
        const double basalArea = dbh ? std::numbers::pi / 4 * (cm / 100) * (cm / 100) : 0;
        const double tons = data.TreeBiomass->at(tree.plot).at(QString::fromLatin1(tree.code)).at(tree.tree) / 1000;
        const StandValues stem{perHectare, basalArea * perHectare, tons * perHectare};
        for (StandValues* sum : {&expected.cells[{tree.code, classOf(cm, width)}], &expected.species[tree.code],
                                 &expected.classes[classOf(cm, width)], &expected.total}) {
            sum->stems += stem.stems;
            sum->basalArea += stem.basalArea;
            sum->biomass += stem.biomass;
        }
        auto& plot = perPlot[tree.code][tree.plot];
        plot.first += 1 / inventory.plotArea;
        plot.second += basalArea / inventory.plotArea;
        if (dbh) {
            squares[tree.code].first += cm * cm;
            squares[tree.code].second += 1;
        }
    }
    const double t = StatisticsUtilities::Calculating_t_value(static_cast<int>(n) - 1);
    for (const auto& [code, plotsOfCode] : perPlot) {
        // A structured binding is named again for the lambda: clang 14
        // refuses to capture one.
        const auto& plots = plotsOfCode;
        expected.plots[code] = static_cast<int>(plots.size());
        const auto halfWidth = [&](auto value, double mean) {
            double deviations = 0;
            for (const int plot : plotNumbers) {
                const auto found = plots.find(plot);
                const double y = found == plots.end() ? 0 : value(found->second);
                deviations += (y - mean) * (y - mean);
            }
            return std::sqrt((N - n) / N * (deviations / (n - 1)) / n) * t;
        };
        expected.stemsHalfWidth[code] =
            halfWidth([](const std::pair<double, double>& v) { return v.first; }, expected.species[code].stems);
        expected.basalAreaHalfWidth[code] =
            halfWidth([](const std::pair<double, double>& v) { return v.second; }, expected.species[code].basalArea);
        expected.quadraticMeanDiameter[code] = squares.count(code)
                                                   ? std::sqrt(squares[code].first / squares[code].second)
                                                   : std::numeric_limits<double>::quiet_NaN();
    }
    return expected;
}

// Values per hectare agree to rounding: the table sums per plot first.
void expectValues(const StandValues& actual, const StandValues& expected, const std::string& where)
{
    SCOPED_TRACE(where);
    const auto near = [](double a, double e) { EXPECT_NEAR(a, e, 1e-12 * std::max(1.0, std::fabs(e))); };
    near(actual.stems, expected.stems);
    near(actual.basalArea, expected.basalArea);
    near(actual.biomass, expected.biomass);
}

void expectNearOrBothNotANumber(double actual, double expected, const char* what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    else
        EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST_F(StandTableTest, EveryColumnMatchesPlainLoopsOverTheTrees)
{
    for (const Inventory& inventory : inventories()) {
        Computed computed;
        computing(inventory, computed);
        const int N = computed.result.plan.N;
        for (const int width : StandClassWidths) {
            SCOPED_TRACE(std::string(inventory.name) + ", classes of " + std::to_string(width) + " cm");
            const Expected expected = expecting(inventory, computed.data, N, width);
            const StandTable table =
                Computing_StandTable(*computed.data.TreeBiomass, inventory.diameterUnits, inventory.plotArea, N, width);
            EXPECT_TRUE(table.refusal.isEmpty());
            ASSERT_EQ(table.firstClass, expected.firstClass);
            ASSERT_EQ(table.classCount, expected.classCount);
            ASSERT_EQ(table.species.size(), expected.species.size());
            for (const StandSpecies& species : table.species) {
                const std::string code = species.code.toStdString();
                ASSERT_TRUE(expected.species.count(code)) << code;
                for (int k = 0; k < table.classCount; ++k) {
                    const auto cell = expected.cells.find({code, table.firstClass + k});
                    expectValues(species.classes[static_cast<size_t>(k)],
                                 cell == expected.cells.end() ? StandValues{} : cell->second,
                                 code + " in class " + std::to_string(table.classCentre(k)));
                }
                expectValues(species.total, expected.species.at(code), code + " total");
                expectNearOrBothNotANumber(species.stemsHalfWidth, expected.stemsHalfWidth.at(code),
                                           "stems half-width");
                expectNearOrBothNotANumber(species.basalAreaHalfWidth, expected.basalAreaHalfWidth.at(code),
                                           "basal area half-width");
                expectNearOrBothNotANumber(species.quadraticMeanDiameter, expected.quadraticMeanDiameter.at(code),
                                           "quadratic mean diameter");
                EXPECT_EQ(species.plots, expected.plots.at(code)) << code;
            }
            for (int k = 0; k < table.classCount; ++k) {
                const auto found = expected.classes.find(table.firstClass + k);
                expectValues(table.classTotals[static_cast<size_t>(k)],
                             found == expected.classes.end() ? StandValues{} : found->second,
                             "class " + std::to_string(table.classCentre(k)));
            }
            expectValues(table.total, expected.total, "stand");
        }
    }
}

// The classes are centred on multiples of the width; a diameter on a bound
// goes to the class above it, in mm as in cm.
TEST_F(StandTableTest, DiametersOnClassBoundsGoToTheClassAbove)
{
    struct Row {
        const char* name;
        double diameter;
        Units unit;
        int width;
        double centre; // cm
    };
    const Row rows[] = {
        {"9 cm, width 2", 9, Units::cm, 2, 10},          {"just below 11 cm, width 2", 10.999, Units::cm, 2, 10},
        {"11 cm, width 2", 11, Units::cm, 2, 12},        {"110 mm, width 2", 110, Units::mm, 2, 12},
        {"9.5 cm, width 1", 9.5, Units::cm, 1, 10},      {"95 mm, width 1", 95, Units::mm, 1, 10},
        {"94.9 mm, width 1", 94.9, Units::mm, 1, 9},     {"7.5 cm, width 5", 7.5, Units::cm, 5, 10},
        {"74.999 mm, width 5", 74.999, Units::mm, 5, 5}, {"15 cm, width 10", 15, Units::cm, 10, 20},
        {"4.9 cm, width 10", 4.9, Units::cm, 10, 0},     {"0.4 cm, width 1", 0.4, Units::cm, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Computed computed;
        computing({row.name, row.unit, 0.01, 1, {{1, "SAB", 1, "DBH", row.diameter}}}, computed);
        const StandTable table =
            Computing_StandTable(*computed.data.TreeBiomass, row.unit, 0.01, computed.result.plan.N, row.width);
        ASSERT_EQ(table.classCount, 1);
        EXPECT_EQ(table.classCentre(0), row.centre);
    }
}

// The stand's biomass is the report's mean: the same number, and the same
// digits where both print it, in both regional settings.
TEST_F(StandTableTest, BiomassTotalIsTheReportsMeanPerHectare)
{
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        usingLanguage(french);
        Computed computed;
        computingExample(computed);
        const StandTable table = Computing_StandTable(*computed.data.TreeBiomass, Units::cm, ExamplePlotArea,
                                                      computed.result.plan.N, DefaultStandClassWidth);
        EXPECT_EQ(table.total.biomass, computed.result.estimates.mean / 1000);
        // "... : 0.542  ±  0.123": the printed mean in the report and the
        // stand total in the table's summary line.
        const QString report = computed.result.report;
        const qsizetype colon = report.indexOf(QStringLiteral("ha⁻¹) : ")) + 8;
        const QString printedMean = report.mid(colon, report.indexOf(QStringLiteral("  ±"), colon) - colon);
        const QStringList lines = Writing_StandTable(table).split(QStringLiteral("\r\n"));
        const QString allSpecies = french ? QStringLiteral("Toutes essences") : QStringLiteral("All species");
        QString summary;
        for (const QString& line : lines)
            if (line.startsWith(allSpecies + QLatin1Char(' ')))
                summary = line.simplified();
        EXPECT_EQ(summary.split(QLatin1Char(' ')).at(allSpecies.count(QLatin1Char(' ')) + 3), printedMean)
            << summary.toStdString();
        EXPECT_FALSE(printedMean.isEmpty());
    }
}

// One DBH stem of 10 cm in a plot of 0.01 ha: 100 stems and pi/4 x 0.1² /
// 0.01 = 0.785 m² per hectare, written with the decimal comma in French.
TEST_F(StandTableTest, FrenchTableUsesTheDecimalComma)
{
    useFrench();
    useFrenchRegionalSettings();
    Computed computed;
    computing({"one stem", Units::cm, 0.01, 1, {{1, "SAB", 1, "DBH", 10}}}, computed);
    const QString text = Writing_StandTable(
        Computing_StandTable(*computed.data.TreeBiomass, Units::cm, 0.01, computed.result.plan.N, 2));
    EXPECT_TRUE(text.contains(QStringLiteral("Sapin baumier (SAB)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("100,0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0,785"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0.785"))) << text.toStdString();
}

TEST_F(StandTableTest, TextsAndCsvMatchTheirGoldenFiles)
{
    struct Row {
        const char* name;
        bool french;
        int width;
        const char* golden;
    };
    const Row rows[] = {
        {"English, 2 cm", false, 2, "tests/bushland/golden/stand-table-en.txt"},
        {"French, 5 cm", true, 5, "tests/bushland/golden/stand-table-fr.txt"},
        {"CSV, 2 cm", false, 2, "tests/bushland/golden/stand-table.csv"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        usingLanguage(row.french);
        Computed computed;
        computingExample(computed);
        const StandTable table = Computing_StandTable(*computed.data.TreeBiomass, Units::cm, ExamplePlotArea,
                                                      computed.result.plan.N, row.width);
        const QString text = QString::fromLatin1(row.golden).endsWith(QStringLiteral(".csv"))
                                 ? StandTableCsv(table)
                                 : Writing_StandTable(table);
        expectGolden(text.toUtf8(), QString::fromLatin1(row.golden));
    }
}

// A mistyped diameter spreads the classes over more than can be shown: no
// classes, a reason, the species' totals still there.
TEST_F(StandTableTest, TooManyClassesAreRefusedWithTheTotalsKept)
{
    Computed computed;
    computing({"a mistyped diameter", Units::cm, 0.01, 1, {{1, "SAB", 1, "DBH", 12}, {1, "SAB", 2, "DBH", 1500}}},
              computed);
    const StandTable table =
        Computing_StandTable(*computed.data.TreeBiomass, Units::cm, 0.01, computed.result.plan.N, 1);
    EXPECT_EQ(table.classCount, 0);
    EXPECT_EQ(table.refusal,
              QStringLiteral("The diameters range from 12 to 1500 cm: more than 1000 classes of 1 cm. Choose wider "
                             "classes, or check the largest diameters."));
    ASSERT_EQ(table.species.size(), 1u);
    EXPECT_EQ(table.species[0].total.stems, 200);
    EXPECT_EQ(Computing_StandTable(*computed.data.TreeBiomass, Units::cm, 0.01, computed.result.plan.N, 2).classCount,
              745);
}

} // namespace
} // namespace lignovar::testing
