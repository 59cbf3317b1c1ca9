/*
 * Checks the statistics behind the estimates against figures worked out by hand, without reading
 * typed data. The fixture puts biomasses, and live counts per stratum, straight into the maps that
 * the estimates read; the tests then call the estimate for one sampling or the other, which writes
 * through reference arguments and returns Student's t. For simple sampling,
 * Calculating_DerivedValues turns these into totals, values per hectare and confidence
 * half-widths. Degenerate samples must give NaN without a message, while absent maps must give 0
 * and a report.
 */
#include "plantation/DataStrctPlantation.h"
#include "plantation/PlantationComputation.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <cmath>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

// Two-sided 95 % Student t quantiles.
// 2 degrees of freedom: 0.95 / sqrt(2 × 0.975 × 0.025); the quantile is refined to 1e-6.
constexpr double t2 = 4.302652729749462;
constexpr double tTolerance = 1e-6;
constexpr double tolerance = 1e-12; // relative rounding of the sums

class PlantationEstimatesTest : public LignovarTest {
protected:
    DataStrctPlantation data;

    void simpleBiomass(std::initializer_list<double> values)
    {
        // emplace on the optional discards an earlier map, so the trees are numbered from 1 in an
        // empty one.
        data.plantTreeBiomass.emplace();
        int tree = 0;
        for (const double value : values)
            data.plantTreeBiomass->emplace(++tree, value);
    }
    // stratum -> (live plants, biomasses)
    void stratifiedBiomass(std::initializer_list<std::pair<int, std::pair<int, std::vector<double>>>> strata)
    {
        // Both maps start afresh, so a test can call this twice. They are given the same strata,
        // since each stratum's mean is weighted by its live count.
        data.StratplantTreeBiomass.emplace();
        data.StratdataDic.emplace();
        for (const auto& [stratum, content] : strata) {
            data.StratdataDic->emplace(stratum, content.first);
            TreeBiomassMap trees;
            int tree = 0;
            for (const double value : content.second)
                trees.emplace(++tree, value);
            data.StratplantTreeBiomass->emplace(stratum, std::move(trees));
        }
    }
};

TEST_F(PlantationEstimatesTest, SimpleRandomSampling)
{
    simpleBiomass({1, 2, 3});
    double mean = -1, sd = -1, var = -1, total = -1;
    // The sample 1, 2, 3 has mean 2 and variance (1 + 0 + 1) / 2 = 1. With 3 of 100 plants
    // sampled, the standard error is √(0.97 × 1/3), about 0.569.
    const double t = data.CalculatingBiomassValues_Simple(mean, sd, var, total, 100);
    EXPECT_EQ(mean, 2);
    EXPECT_EQ(var, 1);
    EXPECT_NEAR(sd, std::sqrt(97.0 / 100 * (1.0 / 3)), tolerance);
    EXPECT_EQ(total, 200);
    EXPECT_NEAR(t, t2, tTolerance);

    const PlantationBiomassValues values = Calculating_DerivedValues(mean, sd, total, t, 100, 2);
    EXPECT_EQ(values.mean, 2);
    EXPECT_EQ(values.TotalBiom, 200);
    EXPECT_EQ(values.biomHa, 100);
    // The half-width is about 244.7, t being multiplied by some 57. An error of 1e-6 in t can thus
    // reach 6e-5 here, hence the wider tolerance.
    EXPECT_NEAR(values.ICTotalBiom, 100 * std::sqrt(0.97 / 3) * t2, 1e-4);
    EXPECT_NEAR(values.ICBiomPerHa, values.ICTotalBiom / 2, tolerance * values.ICBiomPerHa);
}

TEST_F(PlantationEstimatesTest, SimpleEdgesGiveValuesThatAreNotNumbers)
{
    // One plant leaves 0 degrees of freedom and a variance of 0/0. With 3 sampled of 2 live, the
    // factor (2 - 3)/2 is negative under the root; with 0 live it divides by zero. The mean and
    // the total stay defined.
    const struct {
        const char* name;
        std::vector<double> biomass;
        int live;
        bool meanDefined;
    } cases[] = {
        {"a single sample plant", {2}, 100, true},
        {"fewer live plants than sample plants", {1, 2, 3}, 2, true},
        {"no live plant typed", {1, 2, 3}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.plantTreeBiomass.emplace();
        int tree = 0;
        for (const double value : c.biomass)
            data.plantTreeBiomass->emplace(++tree, value);
        double mean = 0, sd = 0, var = 0, total = 0;
        const double t = data.CalculatingBiomassValues_Simple(mean, sd, var, total, c.live);
        const PlantationBiomassValues values = Calculating_DerivedValues(mean, sd, total, t, c.live, 2);
        EXPECT_FALSE(std::isnan(values.mean));
        EXPECT_EQ(values.TotalBiom, c.live * mean);
        EXPECT_TRUE(std::isnan(values.ICTotalBiom));
        EXPECT_TRUE(std::isnan(values.ICBiomPerHa));
    }
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(PlantationEstimatesTest, StratifiedRandomSampling)
{
    // The weights are 0.6 and 0.4, so the mean is 0.6 × 2 + 0.4 × 4 = 2.8 and the total 60 × 2 +
    // 40 × 4 = 280.
    stratifiedBiomass({{1, {60, {1, 3}}}, {2, {40, {2, 4, 6}}}});
    double mean = -1, sd = -1, total = -1;
    StratumStatisticsMap rows;
    const double t = data.CalculatingBiomassValues_Strat(mean, sd, total, 100, rows);
    EXPECT_NEAR(mean, 2.8, tolerance);
    EXPECT_EQ(total, 280);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(1), (StratumStatistics{0.6, 2, 2, 120}));
    EXPECT_EQ(rows.at(2), (StratumStatistics{0.4, 4, 4, 160}));
    // SE_1² = (100 - 2)/100 × 2/2, SE_2² = (100 - 3)/100 × 4/3: the plantation's
    // live total in both finite-population factors.
    const double g1 = 0.98 * 0.36, g2 = 0.97 * 4 / 3 * 0.16;
    EXPECT_NEAR(sd, std::sqrt(g1 + g2), tolerance);
    // ν = (g1 + g2)² / (g1² / 1 + g2² / 2) ≈ 2.15, rounded to 2.
    EXPECT_NEAR(t, t2, tTolerance);
}

TEST_F(PlantationEstimatesTest, StratifiedEdges)
{
    double mean = 0, sd = 0, total = 0;
    StratumStatisticsMap rows;
    // Stratum 2 has a single plant and hence no variance, which makes the error of the whole
    // plantation NaN. The total needs no variance: 60 × 2 + 40 × 5 = 320.
    stratifiedBiomass({{1, {60, {1, 3}}}, {2, {40, {5}}}});
    double t = data.CalculatingBiomassValues_Strat(mean, sd, total, 100, rows);
    EXPECT_NEAR(mean, 0.6 * 2 + 0.4 * 5, tolerance) << "a single sample plant: mean still defined";
    EXPECT_EQ(total, 320);
    EXPECT_TRUE(std::isnan(sd));
    EXPECT_TRUE(std::isnan(t));

    // The first call filled rows, so the map is emptied before the next layout is computed.
    rows.clear();
    stratifiedBiomass({{1, {60, {1, 3}}}, {2, {40, {1, 3}}}});
    t = data.CalculatingBiomassValues_Strat(mean, sd, total, 100, rows);
    EXPECT_NEAR(mean, 2, tolerance);
    // Equal variances: ν = 0.5096² / (0.3528² + 0.1568²) ≈ 1.74, rounded to 2.
    EXPECT_NEAR(t, t2, tTolerance);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(PlantationEstimatesTest, MissingMapsAreReported)
{
    double mean = 0, sd = 0, var = 0, total = 0;
    EXPECT_EQ(data.CalculatingBiomassValues_Simple(mean, sd, var, total, 10), 0.0);
    StratumStatisticsMap rows;
    EXPECT_EQ(data.CalculatingBiomassValues_Strat(mean, sd, total, 10, rows), 0.0);
    stratifiedBiomass({{1, {60, {1, 3}}}});
    // Here the map of counts exists but lacks stratum 1, a different case from an absent map. Of
    // this report only the prefix is compared below.
    data.StratdataDic->clear();
    EXPECT_EQ(data.CalculatingBiomassValues_Strat(mean, sd, total, 10, rows), 0.0);
    const QStringList texts = platform().texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0],
              QStringLiteral("Error on method of Filling of  Tree Biomass dictionary:  the plant biomasses were "
                             "not computed"));
    EXPECT_EQ(texts[1],
              QStringLiteral("Error on method of Filling of  Tree Biomass dictionary:  the plant biomasses of "
                             "the strata were not computed"));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Error on method of Filling of  Tree Biomass dictionary:  ")));
}

} // namespace
