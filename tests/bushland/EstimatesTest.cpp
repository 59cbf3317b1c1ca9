// Per-tree biomass, per-plot biomass per hectare, and mean, standard error
// and t of the plots.

#include "tests/bushland/BushlandTestSupport.h"

#include <cmath>

namespace lignovar::testing {
namespace {

// Ends in a newline so that a test can append its tree lines directly. The text runs plot,
// species, tree, type of measurement, diameter, height.
const QString heading = QStringLiteral("Plot Species Tree Type Diameter Height\n");

// Plots, species and trees keep the order in which the text first names them, not a sorted one.
// The third line joins the CUS group that the first line opened, so tree 1 of CUS comes before the
// SAB tree although its line stands later.
TEST_F(BushlandTest, TreeBiomassFollowsTheTableOrder)
{
    definingEquation("CUS", 16, {1}); // D² H kg
    DataStrctUnCultived data;
    // Loading has to come first, because the biomass step works on the tree table that loading
    // leaves in data.
    ASSERT_EQ(loading(data, heading
                                + "3 CUS 2 DBH 2 1\n"
                                  "3 SAB 1 DBH 12 9\n"
                                  "3 CUS 1 DBH 1 1\n"
                                  "1 CUS 5 DBH 3 1\n"),
              TreatCase::Completed);
    ASSERT_EQ(data.Filling_TreeBiomassUncult(), TreatCase::Completed);
    std::vector<std::string> visited;
    for (const auto& [plot, species] : *data.TreeBiomass)
        for (const auto& [code, trees] : species)
            for (const auto& [tree, biomass] : trees)
                visited.push_back(std::to_string(plot) + " " + code.toStdString() + " " + std::to_string(tree));
    // Sorting at one of the three levels would break this: plot 3 stands before 1, CUS tree 2
    // before tree 1, and CUS before SAB.
    EXPECT_EQ(visited, (std::vector<std::string>{"3 CUS 2", "3 CUS 1", "3 SAB 1", "1 CUS 5"}));
    // With the coefficient 1 the custom equation gives D²·H, here 2²·1 = 4, which a double holds
    // exactly. The SAB value below comes from the built-in equation and needs a tolerance.
    EXPECT_EQ(data.TreeBiomass->at(3).at("CUS").at(2), 4.0);
    EXPECT_EQ(data.TreeBiomass->at(1).at("CUS").at(5), 9.0);
    EXPECT_NEAR(data.TreeBiomass->at(3).at("SAB").at(1), 20.8008, 1e-12);
    EXPECT_EQ(data.GetNbPlots(), 2);

    // Two species in one plot: their sum divided by the plot area.
    const auto perPlot = data.Calculating_TreeBiomassPerPlot(0.01);
    ASSERT_TRUE(perPlot.has_value());
    ASSERT_EQ(perPlot->size(), 2u);
    EXPECT_EQ(perPlot->begin()->first, 3);
    // The sum is 25.8008 kg on 0.01 ha, so 2580.08 kg per hectare; plot 1 has one tree of 9 kg and
    // gives 900.
    EXPECT_NEAR(perPlot->at(3), (4.0 + 1.0 + 20.8008) / 0.01, 1e-9);
    EXPECT_EQ(perPlot->at(1), 9.0 / 0.01);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BushlandTest, CustomEquationOverridesTheBuiltInOne)
{
    definingEquation("SAB", 16, {0.5});
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, heading + "1 SAB 1 DRC 2 3"), TreatCase::Completed);
    ASSERT_EQ(data.Filling_TreeBiomassUncult(), TreatCase::Completed);
    // Built in, SAB has no root-collar equation; the custom one gives 0.5·4·3.
    EXPECT_EQ(data.TreeBiomass->at(1).at("SAB").at(1), 6.0);
}

// A height of 0 gives 0.5·4·0 = 0, which counts as a result when the equation is custom. A zero
// from a built-in equation stops the computation instead, as the next table of cases shows.
TEST_F(BushlandTest, CustomZeroIsKeptAndTheComputationGoesOn)
{
    definingEquation("CUS", 16, {0.5});
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, heading + "1 CUS 1 DBH 2 0\n1 CUS 2 DBH 2 1"), TreatCase::Completed);
    ASSERT_EQ(data.Filling_TreeBiomassUncult(), TreatCase::Completed);
    EXPECT_EQ(data.TreeBiomass->at(1).at("CUS").at(1), 0.0);
    EXPECT_EQ(data.TreeBiomass->at(1).at("CUS").at(2), 2.0);
    EXPECT_TRUE(platform().messages.empty());
}

// The two stops of the per-tree step: a built-in equation without result
// (here a balsam fir measured at the root collar, after a good tree), and a
// code whose custom equation was dropped after loading (only possible when
// the editor opened during loading deletes every custom equation).
TEST_F(BushlandTest, TreeBiomassStopsWithItsMessage)
{
    struct Row {
        const char* name;
        bool french;
        QString lines;
        // Clears the custom equations between loading and the biomass step.
        bool dropCustomStore;
        MessageRecord expected;
    };
    // The built-in cases hold two firs that would fail, trees 17 and 18, but expect one message
    // naming 17: the step ends at the first failure. The plot number -4 must come through with its
    // sign.
    const Row rows[] = {
        {"built-in zero, English", false, "-4 SAB 2 DBH 12 9\n-4 SAB 17 DRC 12 9\n-4 SAB 18 DRC 12 9", false,
         warningBox(QStringLiteral("Species code SAB Plot:-4 Tree 17\nDiameter mesurement type and/or height value "
                                   "entered are invalid for the equation of the biomass calculation."),
                    QStringLiteral("Invalid data for the equation of the biomass calculation"))},
        {"built-in zero, French", true, "-4 SAB 2 DBH 12 9\n-4 SAB 17 DRC 12 9\n-4 SAB 18 DRC 12 9", false,
         warningBox(QStringLiteral("L'espèce code: SAB parcelle: -4  arbre17\nLe type de mesure du diametre et/ou la "
                                   "hauteur ne sont pas valides pour l'équation du calcul de la biomasse."),
                    QStringLiteral("Données invalides pour l'équation du calcul de la biomasse"))},
        {"equation lost, English", false, "1 CUS 1 DBH 2 1", true,
         plainBox(QStringLiteral("Scpecie code: CUS is not in the database."))},
        {"equation lost, French", true, "1 CUS 1 DBH 2 1", true,
         plainBox(QStringLiteral("Le Code de l'espèce: CUSn'est pas dans la base de données."))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The language is static state shared by the tests, so it is set for both kinds of row
        // rather than just for the French ones.
        BiomassUtilities::Lng = row.french ? BiomassUtilities::Francais : BiomassUtilities::English;
        platform().messages.clear();
        // Defined again in each pass, because an earlier row may have cleared the custom equations
        // and loading needs CUS to be known.
        definingEquation("CUS", 16, {0.5});
        DataStrctUnCultived data;
        ASSERT_EQ(loading(data, heading + row.lines), TreatCase::Completed);
        // Has to wait until loading has succeeded, so that the tree table holds a code whose
        // equation is then gone.
        if (row.dropCustomStore)
            BiomassUtilities::cleannigCustomDictonaries();
        EXPECT_EQ(data.Filling_TreeBiomassUncult(), TreatCase::Stopped);
        EXPECT_EQ(platform().messages, std::vector<MessageRecord>{row.expected});
    }
}

// Without a loaded table the step returns Stopped and leaves TreeBiomass unset instead of making
// an empty map.
TEST_F(BushlandTest, TreeBiomassWithoutTreeTableStopsSilently)
{
    DataStrctUnCultived data;
    EXPECT_EQ(data.Filling_TreeBiomassUncult(), TreatCase::Stopped);
    EXPECT_FALSE(data.TreeBiomass.has_value());
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BushlandTest, CleaningReleasesBothTables)
{
    DataStrctUnCultived data;
    ASSERT_EQ(loading(data, heading + "1 SAB 1 DBH 12 9"), TreatCase::Completed);
    ASSERT_EQ(data.Filling_TreeBiomassUncult(), TreatCase::Completed);
    data.cleannigDictonaries();
    EXPECT_FALSE(data.UnicultDataDic.has_value());
    EXPECT_FALSE(data.TreeBiomass.has_value());
    // The plot count falls back to 0 along with the tables.
    EXPECT_EQ(data.GetNbPlots(), 0);
}

DataStrctUnCultived::PlotBiomass plots(std::initializer_list<std::pair<int, double>> values)
{
    DataStrctUnCultived::PlotBiomass map;
    for (const auto& [plot, value] : values)
        map.emplace(plot, value);
    return map;
}

TEST_F(BushlandTest, MeanStandardErrorAndT)
{
    // Both are output arguments. Starting at -1, a value no case expects, shows whether the
    // function wrote them.
    double mean = -1;
    double standardError = -1;
    // The worked example: 200 and 400 kg per hectare, 100 plots in the land.
    const double t =
        DataStrctUnCultived::CalculatingBiomassValues_Simple(mean, standardError, 100, plots({{1, 200}, {2, 400}}));
    EXPECT_EQ(mean, 300.0);
    // The deviations of ±100 give a variance of 20000 / (2 - 1). Divided by 2 plots and multiplied
    // by the share of the land not sampled, (100 - 2) / 100, this is 9800, whose root is about
    // 98.99.
    EXPECT_EQ(standardError, std::sqrt(98.0 / 100 * (20000.0 / 2)));
    // The 0.975 quantile for 1 degree of freedom is 12.7062047361747.
    EXPECT_NEAR(t, 12.7062047361747, 1e-6);

    // Plots covering the whole land: no sampling error.
    DataStrctUnCultived::CalculatingBiomassValues_Simple(mean, standardError, 2, plots({{1, 200}, {2, 400}}));
    // The unsampled share is (2 - 2) / 2 = 0, which cancels the variance however far apart the
    // plots lie.
    EXPECT_EQ(standardError, 0.0);

    // One plot: no variance and no t.
    const double single =
        DataStrctUnCultived::CalculatingBiomassValues_Simple(mean, standardError, 10, plots({{1, 250}}));
    EXPECT_EQ(mean, 250.0);
    // One plot leaves 0 degrees of freedom, so both come out as NaN while the mean stays valid. A
    // caller has to test for NaN before printing them.
    EXPECT_TRUE(std::isnan(standardError));
    EXPECT_TRUE(std::isnan(single));

    // No plot: all zero.
    mean = standardError = -1;
    // An empty map gives plain zeros, not the NaN of the single plot; the -1 set just before
    // replaces what that case left behind.
    EXPECT_EQ(DataStrctUnCultived::CalculatingBiomassValues_Simple(mean, standardError, 10, {}), 0.0);
    EXPECT_EQ(mean, 0.0);
    EXPECT_EQ(standardError, 0.0);
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
} // namespace lignovar::testing
