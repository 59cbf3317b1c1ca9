/*
 * Runs whole plantation Computes, from typed input to finished report, and checks the outcome, the
 * live tree count, the messages and the texts. Each test fills a PlantationComputeInput from an
 * example or a few literal lines and hands it to ProcessingBiomass with a DataStrctPlantation,
 * which holds the plants read. Reports of the examples are compared with golden files, while other
 * tests compare two runs with each other. Language and regional settings are switched before the
 * Compute they should affect, and an answer is queued before the question that needs it.
 */
#include "plantation/DetailExport.h"
#include "plantation/PlantationComputation.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

using namespace lignovar;
using namespace lignovar::testing;

namespace {

// Salix dasyclados on the simple example.
PlantationComputeInput simpleExample()
{
    // The qualification is needed: the bare name would find this function itself, which takes no
    // arguments.
    return lignovar::testing::simpleExample(12, QStringLiteral("Rang Saint-Joseph, lot 12"));
}

// The stratified example in three strata.
PlantationComputeInput stratifiedExample()
{
    PlantationComputeInput input = stratifiedInput(12, exampleText("plantation-stratified.txt"), {});
    input.Location = QStringLiteral("Rang Saint-Joseph, lot 12");
    input.Area = 2.5;
    // Each entry is a typed count and a mortality in percent. The rates 5 and 12.5 are there to
    // make the live counts differ from the typed ones: 3500 gives 3325, and 2500 gives 2187.5, cut
    // to 2187.
    input.Strata = {{QStringLiteral("4000"), 0}, {QStringLiteral("3500"), 5}, {QStringLiteral("2500"), 12.5}};
    return input;
}

class PlantationComputeTest : public LignovarTest {
protected:
    // Hides the support function of the same name, hence the qualified call inside. It adds the
    // golden directory and passes the report as UTF-8, so accented letters are compared in their
    // encoded form.
    void expectGolden(const QString& text, const char* name)
    {
        lignovar::testing::expectGolden(text.toUtf8(),
                                        QStringLiteral("tests/plantation/golden/") + QLatin1String(name));
    }
};

TEST_F(PlantationComputeTest, SimpleExampleReports)
{
    // The order of the rows matters, because settings are switched on and not switched back in the
    // loop: English must come first and the decimal comma last.
    const struct {
        const char* name;
        bool french;
        bool decimalComma;
        const char* golden;
    } cases[] = {
        {"English", false, false, "simple-en.txt"},
        {"French", true, false, "simple-fr.txt"},
        {"French with the decimal comma", true, true, "simple-fr-comma.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.french)
            useFrench();
        if (c.decimalComma)
            useFrenchRegionalSettings();
        DataStrctPlantation data;
        const PlantationComputeResult result = ProcessingBiomass(data, simpleExample());
        EXPECT_EQ(result.Result, ResultCase::Completed);
        EXPECT_TRUE(platform().messages.empty());
        EXPECT_EQ(result.LiveNbTrees, 9750);
        EXPECT_EQ(result.Title, c.french ? QStringLiteral("Résultats") : QStringLiteral("Results"));
        EXPECT_TRUE(result.Explanation.isEmpty());
        // In simple sampling the exported text is the one on screen. The stratified reports differ
        // and have a golden file for each.
        EXPECT_EQ(result.ExportText, result.ScreenText);
        expectGolden(result.ScreenText, c.golden);
    }
}

TEST_F(PlantationComputeTest, StratifiedExampleReports)
{
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        if (french)
            useFrench();
        DataStrctPlantation data;
        const PlantationComputeResult result = ProcessingBiomass(data, stratifiedExample());
        EXPECT_EQ(result.Result, ResultCase::Completed);
        EXPECT_TRUE(platform().messages.empty());
        // 4000 + 3325 + 2187 (truncated).
        EXPECT_EQ(result.LiveNbTrees, 9512);
        // Stratified results carry the footnote as their explanation, where simple ones leave it
        // empty. It is fetched after the language switch, in the same language setting as the
        // report.
        EXPECT_EQ(result.Explanation, StratifiedFootnote());
        expectGolden(result.ScreenText, french ? "stratified-fr-screen.txt" : "stratified-en-screen.txt");
        expectGolden(result.ExportText, french ? "stratified-fr-export.txt" : "stratified-en-export.txt");
    }
}

TEST_F(PlantationComputeTest, ConsecutiveComputesGiveTheSameBytes)
{
    // One data set serves both Computes on purpose. Anything the first leaves behind that the
    // second adds to, such as plants or strata, would change the second report.
    DataStrctPlantation data;
    const PlantationComputeInput input = stratifiedExample();
    const PlantationComputeResult first = ProcessingBiomass(data, input);
    const PlantationComputeResult second = ProcessingBiomass(data, input);
    EXPECT_EQ(first.ScreenText, second.ScreenText);
    EXPECT_EQ(first.ExportText, second.ExportText);
}

TEST_F(PlantationComputeTest, TheTreeDataLetGoAfterTheReadingGivesTheSameReport)
{
    // The input is taken by value because the releasing variant empties its TreeData. For the same
    // reason the ordinary Compute has to run first.
    for (PlantationComputeInput input : {simpleExample(), stratifiedExample()}) {
        SCOPED_TRACE(input.IsSimpleRS ? "simple" : "stratified");
        DataStrctPlantation kept, released;
        const PlantationComputeResult expected = ProcessingBiomass(kept, input);
        ASSERT_EQ(expected.Result, ResultCase::Completed);
        const PlantationComputeResult result = ProcessingBiomassReleasingTreeData(released, input);
        EXPECT_EQ(result.Result, ResultCase::Completed);
        EXPECT_TRUE(input.TreeData.isEmpty());
        EXPECT_EQ(result.ScreenText, expected.ScreenText);
        EXPECT_EQ(result.ExportText, expected.ExportText);
        // The report alone would not show whether plants were lost with the text, so the plant
        // details gathered from both data sets are compared too.
        EXPECT_EQ(CollectingPlantationDetail(released, input.Location, input.IsSimpleRS).plants,
                  CollectingPlantationDetail(kept, input.Location, input.IsSimpleRS).plants);
    }
}

// The same three plants are typed twice, in mm and cm, then in cm and m: 2.5 cm is 25 mm and 3.5 m
// is 350 cm. Equal reports mean that the units leave no trace in the result.
TEST_F(PlantationComputeTest, CentimetresAndMetresAreConverted)
{
    DataStrctPlantation inMillimetres;
    const PlantationComputeResult reference = ProcessingBiomass(
        inMillimetres, simpleInput(8, QStringLiteral("1 3 25 350 30 400\n2 2 20 300 22 310\n3 4 35 450 31 420")));
    PlantationComputeInput typed =
        simpleInput(8, QStringLiteral("1 3 2.5 3.5 3 4\n2 2 2 3 2.2 3.1\n3 4 3.5 4.5 3.1 4.2"));
    typed.cmDiamUnit = true;
    typed.mtHeightUnit = true;
    DataStrctPlantation inCentimetres;
    const PlantationComputeResult converted = ProcessingBiomass(inCentimetres, typed);
    EXPECT_TRUE(platform().messages.empty());
    ASSERT_EQ(converted.Result, ResultCase::Completed);
    EXPECT_EQ(converted.ScreenText, reference.ScreenText);
    // The data set holds the converted values, not the typed ones, so later steps need not know
    // the units.
    EXPECT_EQ(inCentimetres.plantDataDic->at(1).second.front().Diameter(), 25);
    EXPECT_EQ(inCentimetres.plantDataDic->at(1).second.front().Height(), 350);
}

// With both unit flags left unset, 3.5 stays 3.5 mm. It lies below the 5 mm limit and raises the
// range question, and the queued yes keeps the value as typed.
TEST_F(PlantationComputeTest, MillimetresAndCentimetresAreNotConverted)
{
    platform().answers = {true};
    DataStrctPlantation data;
    EXPECT_EQ(ProcessingBiomass(data, simpleInput(11, QStringLiteral("1 1 3.5 400"))).Result, ResultCase::Completed);
    EXPECT_EQ(platform().texts(),
              QStringList{QStringLiteral("Tree number: 1\nthe diameter value: 3.5 mm\nis out of the "
                                         "range: 5 mm - 100 mm.\nIs this valid data? ")});
    EXPECT_EQ(data.plantDataDic->at(1).second.front().Diameter(), 3.5);
}

// Having nothing to read is NothingDone, not Stopped, and comes without a message. The stratum
// counts are valid, so the missing tree lines are the sole reason.
TEST_F(PlantationComputeTest, EmptyTreeDataEndsSilently)
{
    for (const bool simple : {true, false}) {
        DataStrctPlantation data;
        PlantationComputeInput input =
            simple ? simpleInput(3, QString())
                   : stratifiedInput(3, QStringLiteral("\n"), {QStringLiteral("5"), QStringLiteral("5")});
        const PlantationComputeResult result = ProcessingBiomass(data, input);
        EXPECT_EQ(result.Result, ResultCase::NothingDone);
        EXPECT_TRUE(result.ScreenText.isEmpty());
        EXPECT_TRUE(platform().messages.empty());
    }
}

// Checks the upper bound itself in both sampling modes, together with their different rounding:
// simple sampling rounds half up, whereas a stratum truncates, so 999 × 0.6 = 599.4 gives 599.
TEST_F(PlantationComputeTest, FortyPercentMortalityIsTheLargestAccepted)
{
    DataStrctPlantation data;
    PlantationComputeInput simple = simpleInput(11, QStringLiteral("1 1 30 400\n2 1 25 350"));
    simple.TotalNbTrees = 10000;
    simple.Mortality = 40;
    const PlantationComputeResult simpleResult = ProcessingBiomass(data, simple);
    EXPECT_EQ(simpleResult.Result, ResultCase::Completed);
    EXPECT_EQ(simpleResult.LiveNbTrees, 6000) << "10000 plants, 40 % dead, rounded half up";

    PlantationComputeInput stratified =
        stratifiedInput(11, QStringLiteral("1 1 1 30 400\n1 2 1 25 350\n2 1 1 30 400\n2 2 1 20 300"),
                        {QStringLiteral("999"), QStringLiteral("5")});
    stratified.Strata[0].Mortality = 40;
    const PlantationComputeResult stratifiedResult = ProcessingBiomass(data, stratified);
    EXPECT_EQ(stratifiedResult.Result, ResultCase::Completed);
    EXPECT_EQ(stratifiedResult.LiveNbTrees, 599 + 5) << "999 × 0.6 truncated, and 5 without mortality";
    EXPECT_TRUE(platform().messages.empty());
}

// Covers one value beyond each end of the range, 41 and -1. Simple sampling and strata report the
// error under different names, and both texts are collected in the order of the two Computes.
TEST_F(PlantationComputeTest, MortalityOutsideItsBoxIsReported)
{
    DataStrctPlantation data;
    PlantationComputeInput simple = simpleInput(11, QStringLiteral("1 1 30 400"));
    simple.Mortality = 41;
    EXPECT_EQ(ProcessingBiomass(data, simple).Result, ResultCase::Stopped);
    PlantationComputeInput stratified =
        stratifiedInput(11, QStringLiteral("1 1 1 30 400\n2 1 1 30 400"), {QStringLiteral("5"), QStringLiteral("5")});
    // Stratum 1 stays valid, so the check has to reach beyond the first entry.
    stratified.Strata[1].Mortality = -1;
    EXPECT_EQ(ProcessingBiomass(data, stratified).Result, ResultCase::Stopped);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(
        platform().texts(),
        (QStringList{
            QStringLiteral("Error: GlobalPlantInfoForm::Calculatebutton_Click:   mortality outside 0 to 40 %: 41"),
            QStringLiteral("Error: GlobalPlantInfoForm::SavingStratumdata:   mortality outside 0 to 40 %: -1")}));
}

} // namespace
