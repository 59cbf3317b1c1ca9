// What a plantation Compute tells besides its report: how far it has come,
// and the estimate behind the report (for the result window's chart).

#include "plantation/PlantationComputation.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <cmath>

using namespace lignovar;
using namespace lignovar::testing;

namespace {

class ComputeProgressTest : public LignovarTest {};

// Plants with four stems within the limits, "stratum tree stems d h ..." when
// stratified (two strata).
QString manyPlants(int plants, bool stratified)
{
    QString text;
    for (int i = 1; i <= plants; ++i) {
        if (stratified)
            text += QString::number(i % 2 + 1) + QLatin1Char(' ');
        text += QString::number(i) + QStringLiteral(" 6 30 400 28 380 25 350 20 300\n");
    }
    return text;
}

TEST_F(ComputeProgressTest, ReadingFirstThenPlantBiomass)
{
    for (const bool stratified : {false, true}) {
        SCOPED_TRACE(stratified ? "Stratified" : "Simple");
        constexpr int plants = 3 * ProgressStride + 10;
        PlantationComputeInput input =
            stratified
                ? stratifiedInput(5, manyPlants(plants, true), {QStringLiteral("100000"), QStringLiteral("100000")})
                : simpleInput(5, manyPlants(plants, false));
        input.TotalNbTrees = 100000;
        std::vector<double> told;
        input.progress = [&told](double fraction) { told.push_back(fraction); };
        DataStrctPlantation data;
        ASSERT_EQ(ProcessingBiomass(data, input).Result, ResultCase::Completed);
        // Three reports while reading (of plants + 1 lines with the last
        // empty one) and three while computing the plant biomasses.
        ASSERT_EQ(told.size(), 6u);
        const double lines = plants + 1;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(told[k], (k + 1) * ProgressStride / lines / 2);
            EXPECT_EQ(told[k + 3], 0.5 + (k + 1) * ProgressStride / static_cast<double>(plants) / 2);
        }
        EXPECT_FALSE(data.progress) << "nobody watches the data set after the Compute";
    }
}

TEST_F(ComputeProgressTest, TheResultCarriesTheEstimateItPrinted)
{
    // Strata of 100 and 50 live plants; biomass of each plant by clone 8.
    PlantationComputeInput input = stratifiedInput(
        8, QStringLiteral("1 1 3 30 400 25 350\n1 2 2 28 380 22 330\n2 1 2 20 300 18 280\n2 2 4 26 360 24 340\n"),
        {QStringLiteral("100"), QStringLiteral("50")});
    DataStrctPlantation data;
    const PlantationComputeResult result = ProcessingBiomass(data, input);
    ASSERT_EQ(result.Result, ResultCase::Completed);
    ASSERT_EQ(result.Strata.size(), 2u);
    const TreeBiomassMap& first = data.StratplantTreeBiomass->at(1);
    const TreeBiomassMap& second = data.StratplantTreeBiomass->at(2);
    EXPECT_EQ(result.Strata.at(1).Mean, (first.at(1) + first.at(2)) / 2);
    EXPECT_EQ(result.Strata.at(2).Mean, (second.at(1) + second.at(2)) / 2);
    EXPECT_EQ(result.Values.mean, 100.0 / 150 * result.Strata.at(1).Mean + 50.0 / 150 * result.Strata.at(2).Mean);
    EXPECT_EQ(result.Values.TotalBiom, 100 * result.Strata.at(1).Mean + 50 * result.Strata.at(2).Mean);
    ASSERT_TRUE(std::isfinite(result.ICMean));
    // N × (SE × t) against (N × SE) × t: the last bits may differ.
    EXPECT_NEAR(result.ICMean * 150, result.Values.ICTotalBiom, 1e-12 * result.Values.ICTotalBiom);

    const PlantationComputeResult stopped = ProcessingBiomass(
        data, stratifiedInput(8, QStringLiteral("1 1 3 30"), {QStringLiteral("100"), QStringLiteral("50")}));
    EXPECT_EQ(stopped.Result, ResultCase::Stopped);
    EXPECT_TRUE(stopped.Strata.empty()) << "nothing of a stopped Compute is shown";
    EXPECT_EQ(stopped.Values, PlantationBiomassValues{});
}

} // namespace
