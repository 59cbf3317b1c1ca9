#include "plantation/DataStrctPlantation.h"
#include "reference/BiomassUtilities.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <cmath>
#include <limits>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

class CloneEquationsTest : public LignovarTest {
protected:
    static StemList stems(std::initializer_list<std::pair<double, double>> pairs)
    {
        StemList list;
        for (const auto& [d, h] : pairs)
            list.emplace_back(d, h);
        return list;
    }
};

TEST_F(CloneEquationsTest, WorkedPlantBiomasses)
{
    const struct {
        const char* name;
        int clone;
        PlantStems plant;
        double biomass;   // kg, as given to its last digit
        double tolerance; // half a unit of that digit
    } cases[] = {
        {"clone 1, model 5", 1, {3, stems({{30, 400}, {25, 350}, {20, 300}})}, 1.14, 0.005},
        {"clone 4, model 6", 4, {3, stems({{30, 400}, {25, 350}, {20, 300}})}, 0.919, 0.0005},
        {"clone 3, model 7", 3, {5, stems({{30, 400}, {25, 350}, {20, 300}, {15, 250}})}, 1.29, 0.005},
        {"clone 11, model 7", 11, {1, stems({{30, 400}})}, 0.821, 0.0005},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DataStrctPlantation::Calculating_TreeBiomass(c.clone, c.plant), c.biomass, c.tolerance) << c.name;
}

TEST_F(CloneEquationsTest, ModelsTakeTheDeclaredStemCountAndTheMeans)
{
    // Model 5 with a = b = c = 1: ln(N + 1) × D̄ × H̄ / 1000, N declared (6), not the two kept stems.
    EXPECT_NEAR(DataStrctPlantation::CalculatingEqModel_5(stems({{30, 400}, {20, 300}}), 6, 1, 1, 1),
                std::log(7.0) * 25 * 350 / 1000, 1e-15);
    // Model 6 with a = 1000, b = 0: ln(N + 1).
    EXPECT_NEAR(DataStrctPlantation::CalculatingEqModel_6(stems({{30, 400}, {20, 300}}), 6, 1000, 0), std::log(7.0),
                1e-15);
    // Model 6 with a = 0, b = 1000: ln(N + 1) × D̄² × H̄.
    EXPECT_NEAR(DataStrctPlantation::CalculatingEqModel_6(stems({{30, 400}, {20, 300}}), 3, 0, 1000),
                std::log(4.0) * 625 * 350, 1e-9);
    // Model 7 with CF = 1, Ca = 0, Cb = 1 and A = B = C = D = 0: S = Σ d²h,
    // p = 1/2, q = 1/2, so 2 S / 1000 (each stem its own d and h).
    EXPECT_NEAR(DataStrctPlantation::CalculatingEqModel_7(stems({{30, 400}, {20, 300}}), 2, 10, 1, 0, 1, 0, 0, 0, 0),
                2 * (30.0 * 30 * 400 + 20.0 * 20 * 300) / 1000, 1e-9);
    // Model 7 logistic correction: η = A + B D̄ + C H̄ + D N with only D = 1
    // and N = 0 gives p = 1/2 again; N enters through D × N.
    const double withN = DataStrctPlantation::CalculatingEqModel_7(stems({{30, 400}}), 2, 10, 1, 0, 1, 0, 0, 0, 1);
    const double p = std::exp(2.0) / (std::exp(2.0) + 1);
    EXPECT_NEAR(withN, 30.0 * 30 * 400 / ((10 * p - 0.5) / 9) / 1000, 1e-9);
}

TEST_F(CloneEquationsTest, SameMeansGiveTheSameBiomassInModelsFiveAndSix)
{
    for (const int clone : {8, 4}) {
        const double spread = DataStrctPlantation::Calculating_TreeBiomass(clone, {6, stems({{30, 400}, {20, 300}})});
        const double even = DataStrctPlantation::Calculating_TreeBiomass(clone, {6, stems({{25, 350}, {25, 350}})});
        EXPECT_EQ(spread, even) << "clone " << clone;
    }
}

TEST_F(CloneEquationsTest, MoreDeclaredStemsChangeTheBiomass)
{
    const StemList kept = stems({{30, 400}, {25, 350}, {20, 300}, {15, 250}});
    const struct {
        const char* name;
        int clone;
        double ratio; // biomass with N = 9 over biomass with N = 4
    } scaled[] = {
        {"model 5 through ln(N + 1)", 12, std::log(10.0) / std::log(5.0)},
        {"model 6 through ln(N + 1)", 13, std::log(10.0) / std::log(5.0)},
    };
    for (const auto& c : scaled) {
        const double four = DataStrctPlantation::Calculating_TreeBiomass(c.clone, {4, kept});
        const double nine = DataStrctPlantation::Calculating_TreeBiomass(c.clone, {9, kept});
        EXPECT_NEAR(nine / four, c.ratio, 1e-13) << c.name;
    }
    // Model 7 of clone 3 has D < 0: more stems lower p and q, raising the biomass.
    EXPECT_GT(DataStrctPlantation::Calculating_TreeBiomass(3, {9, kept}),
              DataStrctPlantation::Calculating_TreeBiomass(3, {4, kept}));
}

TEST_F(CloneEquationsTest, LargestDeclaredCountDoesNotOverflow)
{
    const double biomass = DataStrctPlantation::Calculating_TreeBiomass(
        8, {std::numeric_limits<int>::max(), stems({{30, 400}, {20, 300}})});
    const double reference = DataStrctPlantation::Calculating_TreeBiomass(8, {1, stems({{30, 400}, {20, 300}})});
    // ln(2^31) / ln(2)
    EXPECT_NEAR(biomass / reference, 31, 1e-12);
}

TEST_F(CloneEquationsTest, CloneOutsideTheTableGivesZero)
{
    for (const int clone : {0, 19, -3})
        EXPECT_EQ(DataStrctPlantation::Calculating_TreeBiomass(clone, {2, stems({{30, 400}})}), 0.0) << clone;
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(CloneEquationsTest, PlantWithoutStemsIsReportedAndCountsZero)
{
    EXPECT_EQ(DataStrctPlantation::Calculating_TreeBiomass(1, {3, {}}), 0.0);
    EXPECT_EQ(
        platform().texts(),
        QStringList{QStringLiteral("Error on Error on method of Calculating_TreeBiomass of Biomass:  a plant without "
                                   "any kept stem")});
}

TEST_F(CloneEquationsTest, FillingFollowsTheDataOrder)
{
    DataStrctPlantation data;
    data.Filling_TreeBiomassPlant(11);
    EXPECT_FALSE(data.plantTreeBiomass.has_value()) << "no plant data: no biomass map";

    data.plantDataDic.emplace();
    data.plantDataDic->emplace(7, PlantStems{1, stems({{30, 400}})});
    data.plantDataDic->emplace(2, PlantStems{1, stems({{20, 300}})});
    data.Filling_TreeBiomassPlant(11);
    ASSERT_TRUE(data.plantTreeBiomass.has_value());
    EXPECT_TRUE(data.plantTreeBiomass->empty()) << "clone table not filled: empty map";

    BiomassUtilities::Filling_CloneDic();
    data.Filling_TreeBiomassPlant(11);
    ASSERT_EQ(data.plantTreeBiomass->size(), 2u);
    EXPECT_EQ(data.plantTreeBiomass->begin()->first, 7);
    EXPECT_EQ(data.plantTreeBiomass->at(7), DataStrctPlantation::Calculating_TreeBiomass(11, data.plantDataDic->at(7)));
    EXPECT_EQ(data.plantTreeBiomass->at(2), DataStrctPlantation::Calculating_TreeBiomass(11, data.plantDataDic->at(2)));

    data.StratplantDataDic.emplace();
    (*data.StratplantDataDic)[3].emplace(1, PlantStems{1, stems({{30, 400}})});
    (*data.StratplantDataDic)[1].emplace(5, PlantStems{1, stems({{20, 300}})});
    (*data.StratplantDataDic)[1].emplace(4, PlantStems{1, stems({{25, 350}})});
    data.Filling_TreeBiomassPlantStrat(11);
    ASSERT_TRUE(data.StratplantTreeBiomass.has_value());
    std::vector<std::pair<int, int>> order;
    for (const auto& [stratum, trees] : *data.StratplantTreeBiomass)
        for (const auto& [tree, biomass] : trees)
            order.emplace_back(stratum, tree);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3, 1}, {1, 5}, {1, 4}}));
    EXPECT_EQ(data.StratplantTreeBiomass->at(1).at(4),
              DataStrctPlantation::Calculating_TreeBiomass(11, {1, stems({{25, 350}})}));
}

} // namespace
