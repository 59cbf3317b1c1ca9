/*
 * Checks the biomass equations from several sides: rounded worked results, a second calculation of
 * each clone from its constants, single models with plain coefficients, and edge cases.
 * Calculating_TreeBiomass takes a clone number and a plant, which carries a declared stem count N
 * beside its list of kept stems; the two numbers may differ and enter the equations separately.
 * The last test covers the filling methods, which read the plant maps and the clone table and
 * write biomass maps, so there the order of calls matters. Messages sent during a test are read
 * back through platform().
 */
#include "plantation/DataStrctPlantation.h"
#include "reference/BiomassUtilities.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <cmath>
#include <limits>
#include <utility>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

class CloneEquationsTest : public LignovarTest {
protected:
    // Builds the list in the order given, each pair being diameter in mm and then height in cm. It
    // neither sorts nor drops stems, so callers list the largest first where that matters.
    static StemList stems(std::initializer_list<std::pair<double, double>> pairs)
    {
        StemList list;
        for (const auto& [d, h] : pairs)
            list.emplace_back(d, h);
        return list;
    }
};

// Clone 1 as an example: the means are 25 mm and 350 cm and N is 3, so ln 4 × 0.5881 × 25^2.3639 ×
// 350^-0.063 / 1000 is about 1.137, which lies within 0.005 of 1.14.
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

TEST_F(CloneEquationsTest, EveryCloneHasItsOwnModelAndConstants)
{
    // One plant for every clone, worked out here from the clones' table:
    // N = 5 declared stems, the M largest kept of (34, 420), (28, 380),
    // (22, 310), (18, 260) (d in mm, h in cm). A slip of one digit in any
    // constant moves the biomass by far more than the tolerance.
    const std::pair<double, double> largest[] = {{34, 420}, {28, 380}, {22, 310}, {18, 260}};
    const int declared = 5;
    struct Model5 {
        double a, b, c;
    };
    struct Model6 {
        double a, b;
    };
    struct Model7 {
        int n;
        double CF, Ca, Cb, A, B, C, D;
    };
    // The model number decides which of m5, m6 and m7 is read; the other two stay zero and unused.
    const struct {
        int clone;
        int used; // M
        int model;
        Model5 m5;
        Model6 m6;
        Model7 m7;
    } table[] = {
        {1, 3, 5, {0.5881, 2.3639, -0.063}, {}, {}},
        {2, 3, 5, {0.0055, 0.811, 1.6333}, {}, {}},
        {3, 4, 7, {}, {}, {23, 1.0203, -4.4792, 0.8422, 3.5726, -0.0237, 0.0025, -0.1848}},
        {4, 3, 6, {}, {94.0522, 0.0026}, {}},
        {5, 4, 7, {}, {}, {46, 1.0151, -4.9661, 0.8755, 2.8218, 0.0025, 0.0001, -0.1393}},
        {6, 4, 7, {}, {}, {24, 1.0143, -4.8874, 0.8724, 1.5345, 0.0797, -0.0021, -0.0955}},
        {7, 4, 5, {0.0888, 1.0111, 0.9934}, {}, {}},
        {8, 2, 5, {0.0648, 1.2975, 0.8281}, {}, {}},
        {9, 2, 5, {0.0485, 1.195, 0.9362}, {}, {}},
        {10, 2, 5, {1.0562, 2.5382, -0.3548}, {}, {}},
        {11, 1, 7, {}, {}, {10, 1.0095, -3.8801, 0.8233, 5.0406, 0.1257, -0.014, -0.9274}},
        {12, 4, 5, {0.0066, 0.729, 1.6073}, {}, {}},
        {13, 4, 6, {}, {94.05264, 0.00362}, {}},
        {14, 2, 5, {3365.3397, 2.4646, -1.4839}, {}, {}},
        {15, 2, 5, {1977.8989, 2.4233, -1.3784}, {}, {}},
        {16, 3, 7, {}, {}, {10, 1.0094, -6.5944, 0.9974, 2.5079, -0.0221, 0.0063, -0.8237}},
        {17, 2, 7, {}, {}, {10, 1.0652, -5.2763, 0.9248, 2.3693, -0.2221, 0.016, -0.3588}},
        {18, 3, 5, {2.035, 2.2138, -0.1781}, {}, {}},
    };
    for (const auto& row : table) {
        StemList kept;
        double sumD = 0, sumH = 0;
        // The stems are listed from largest to smallest, so the first M are the ones kept. Clone 8
        // keeps two: the means are (34 + 28) / 2 = 31 and (420 + 380) / 2 = 400, which gives about
        // 1.43 kg with N = 5.
        for (int i = 0; i < row.used; ++i) {
            kept.emplace_back(largest[i].first, largest[i].second);
            sumD += largest[i].first;
            sumH += largest[i].second;
        }
        const double meanD = sumD / row.used, meanH = sumH / row.used;
        double expected = 0;
        if (row.model == 5) {
            expected =
                std::log(declared + 1.0) * row.m5.a * std::pow(meanD, row.m5.b) * std::pow(meanH, row.m5.c) / 1000;
        } else if (row.model == 6) {
            expected = std::log(declared + 1.0) * (row.m6.a + row.m6.b * meanD * meanD * meanH) / 1000;
        } else {
            // Unlike the other two models, this one sums an estimate for each stem from its own d
            // and h. The means are used only in the correction that follows.
            const Model7& m = row.m7;
            double sum = 0;
            for (int i = 0; i < row.used; ++i) {
                const double d = largest[i].first, h = largest[i].second;
                sum += m.CF * std::exp(m.Ca + m.Cb * std::log(d * d * h));
            }
            // For clone 11, with one stem of 34 mm and 420 cm and N = 5, eta is 5.0406 + 4.2738 -
            // 5.88 - 4.637 = -1.2026. Then p is about 0.231 and q = (2.31 - 0.5) / 9 about 0.201,
            // so dividing by q raises the sum nearly fivefold.
            const double eta = m.A + m.B * meanD + m.C * meanH + m.D * declared;
            const double p = std::exp(eta) / (std::exp(eta) + 1);
            const double q = (m.n * p - 0.5) / (m.n - 1);
            expected = sum / q / 1000;
        }
        EXPECT_EQ(DataStrctPlantation::DeterminingMaxStemNumberEq(row.clone), row.used) << "clone " << row.clone;
        // The tolerance is relative, because two correct orders of evaluation may differ in the
        // last bits of a double.
        EXPECT_NEAR(DataStrctPlantation::Calculating_TreeBiomass(row.clone, {declared, kept}), expected,
                    1e-12 * std::abs(expected))
            << "clone " << row.clone << ", model " << row.model;
    }
}

// Coefficients of 0 and 1 reduce each equation to a term or two, so a failure points at the part
// that is wrong. The two stems have means of 25 and 350, and the factor 1000 in some coefficients
// cancels the division by 1000.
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
    // Here eta is D × N = 2, so p is about 0.881, q about 0.923 and the result about 390, against
    // 720 for the same stem at eta = 0.
    const double p = std::exp(2.0) / (std::exp(2.0) + 1);
    EXPECT_NEAR(withN, 30.0 * 30 * 400 / ((10 * p - 0.5) / 9) / 1000, 1e-9);
}

TEST_F(CloneEquationsTest, SameMeansGiveTheSameBiomassInModelsFiveAndSix)
{
    // Clone 8 uses model 5 and clone 4 model 6, which see the stems only through their means. Both
    // lists average 25 and 350 exactly, as their sums are whole numbers, so even EXPECT_EQ holds.
    for (const int clone : {8, 4}) {
        const double spread = DataStrctPlantation::Calculating_TreeBiomass(clone, {6, stems({{30, 400}, {20, 300}})});
        const double even = DataStrctPlantation::Calculating_TreeBiomass(clone, {6, stems({{25, 350}, {25, 350}})});
        EXPECT_EQ(spread, even) << "clone " << clone;
    }
}

TEST_F(CloneEquationsTest, MoreDeclaredStemsChangeTheBiomass)
{
    // Four stems, because clones 12, 13 and 3 each use four. The same list serves both counts, so
    // only N changes.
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
        // All factors but the logarithm cancel in the quotient, leaving ln 10 / ln 5, about 1.431.
        EXPECT_NEAR(nine / four, c.ratio, 1e-13) << c.name;
    }
    // Model 7 of clone 3 has D < 0: more stems lower p and q, raising the biomass.
    EXPECT_GT(DataStrctPlantation::Calculating_TreeBiomass(3, {9, kept}),
              DataStrctPlantation::Calculating_TreeBiomass(3, {4, kept}));
}

TEST_F(CloneEquationsTest, LargestDeclaredCountDoesNotOverflow)
{
    // N + 1 doesn't fit in an int here, so the sum has to be made in floating point. Dividing by
    // the plant with N = 1 leaves only the ratio of the logarithms.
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
    // An unknown clone gives zero silently, whereas a plant without stems also leaves a message.
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(CloneEquationsTest, PlantWithoutStemsIsReportedAndCountsZero)
{
    EXPECT_EQ(DataStrctPlantation::Calculating_TreeBiomass(1, {3, {}}), 0.0);
    // The whole list is compared, so the message must come exactly once and any rewording of it
    // has to be made here too.
    EXPECT_EQ(
        platform().texts(),
        QStringList{QStringLiteral("Error on Error on method of Calculating_TreeBiomass of Biomass:  a plant without "
                                   "any kept stem")});
}

// The steps build on each other: no plant data leaves the biomass map unset, plant data without
// the clone table gives a map that is set but empty, and both together give entries.
// Filling_CloneDic must therefore not run before the empty map has been checked.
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
    // Tree 7 was inserted before tree 2 and must come first, so a container that sorts by key
    // would fail here.
    EXPECT_EQ(data.plantTreeBiomass->begin()->first, 7);
    EXPECT_EQ(data.plantTreeBiomass->at(7), DataStrctPlantation::Calculating_TreeBiomass(11, data.plantDataDic->at(7)));
    EXPECT_EQ(data.plantTreeBiomass->at(2), DataStrctPlantation::Calculating_TreeBiomass(11, data.plantDataDic->at(2)));

    data.StratplantDataDic.emplace();
    (*data.StratplantDataDic)[3].emplace(1, PlantStems{1, stems({{30, 400}})});
    (*data.StratplantDataDic)[1].emplace(5, PlantStems{1, stems({{20, 300}})});
    (*data.StratplantDataDic)[1].emplace(4, PlantStems{1, stems({{25, 350}})});
    data.Filling_TreeBiomassPlantStrat(11);
    ASSERT_TRUE(data.StratplantTreeBiomass.has_value());
    // Flattening the nested maps shows both orders at once: stratum 3 stays before 1, and within
    // stratum 1 tree 5 stays before 4, as inserted.
    std::vector<std::pair<int, int>> order;
    for (const auto& [stratum, trees] : *data.StratplantTreeBiomass)
        for (const auto& [tree, biomass] : trees)
            order.emplace_back(stratum, tree);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3, 1}, {1, 5}, {1, 4}}));
    EXPECT_EQ(data.StratplantTreeBiomass->at(1).at(4),
              DataStrctPlantation::Calculating_TreeBiomass(11, {1, stems({{25, 350}})}));
}

} // namespace
