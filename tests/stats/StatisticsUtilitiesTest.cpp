/*
 * Checks the sampling statistics from the mean, variance and t values up to the sample size
 * searches for an unlimited population, a finite one and several strata. A size fits when the
 * half-width sqrt(t² × var / n) is not above the allowable error, and the searches are checked
 * against that definition or against a plain search that serves as reference. Refused input must
 * give 0 or an empty optional together with one message in the current language. Those messages
 * gather in the shared platform() record, so a test that provokes several has to clear it between
 * cases.
 */
#include "stats/StatisticsUtilities.h"
#include "stats/StudentT.h"
#include "tests/support/LignovarTest.h"
#include "tests/support/PlainSearches.h"

#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace lignovar::testing {
namespace {

using namespace StatisticsUtilities;

// Fixture for all tests below; its helper both checks and empties the record, so loops can call it
// once after each refusal.
class Statistics : public LignovarTest {
protected:
    // The one plain box the failure helper shows, and its debug line.
    void expectFailureReport(const QString& text)
    {
        // Protects messages[0] below. A failed ASSERT leaves only this helper, so the calling loop
        // goes on with its next case.
        ASSERT_EQ(platform().messages.size(), 1u) << text.toStdString();
        EXPECT_EQ(platform().messages[0], (MessageRecord{text, QString(), MessageIcon::None, MessageButtons::Ok}));
        EXPECT_EQ(platform().debugLines, QStringList{text});
        platform().messages.clear();
        platform().debugLines.clear();
    }
};

// Half-width of the 95 % interval at sample size n, as the search defines it.
double halfWidth(int n, double var)
{
    // Read at run time, so the compiler cannot replace pow with a constant exponent by a
    // multiplication, which might round differently.
    volatile double two = 2.0;
    // n must be at least 2, as t needs one degree of freedom. The quantile 0.975 leaves 2.5 % in
    // each tail, hence the 95 % interval.
    return std::sqrt(std::pow(T(n - 1, 0.975), two) * var / n);
}

TEST_F(Statistics, MeanAndVarianceOfASample)
{
    const BiomassDic sample = {{1, 1.0}, {2, 2.0}, {3, 3.0}, {4, 4.0}};
    EXPECT_EQ(Calculating_TreeBiomassMean(sample), 2.5);
    // The squared deviations from 2.5 add up to 5 and are divided by n - 1 = 3. The mean passed in
    // has no influence: wrong ones give the same variance.
    for (double mean : {2.5, 0.0, -1e6})
        EXPECT_EQ(Calculating_TreeBiomassVariance(sample, mean), 5.0 / 3) << "mean passed " << mean;

    // No values, or a single one for the variance, give NaN and no message, so callers have to
    // test for it.
    EXPECT_TRUE(std::isnan(Calculating_TreeBiomassMean({})));
    EXPECT_TRUE(std::isnan(Calculating_TreeBiomassVariance({{7, 3.5}}, 3.5)));
    EXPECT_TRUE(platform().messages.empty());
}

// The values are summed in the order their keys were first added: in key
// order 1 would survive the cancellation, in insertion order it is lost.
TEST_F(Statistics, SumsFollowTheOrderOfInsertion)
{
    // Doubles near 1e16 lie 2 apart, so 1e16 + 1 rounds back to 1e16 and the total is 0. Key order
    // would give a mean of 1/3.
    const BiomassDic sample = {{2, 1e16}, {3, 1.0}, {1, -1e16}};
    EXPECT_EQ(Calculating_TreeBiomassMean(sample), 0.0);
}

TEST_F(Statistics, StandardErrorOfTheMean)
{
    // Arguments are n, N and the variance: (100 - 10) / 100 = 0.9 is the finite population factor
    // and 50 / 10 = 5 the variance of the mean.
    EXPECT_EQ(Calculating_TreeBiomassSD_of_Mean(10, 100, 50), std::sqrt(0.9 * 5));
    // A sample of the whole population leaves no error.
    EXPECT_EQ(Calculating_TreeBiomassSD_of_Mean(100, 100, 50), 0.0);
    // More sampled than exist makes the factor negative, and its root is NaN.
    EXPECT_TRUE(std::isnan(Calculating_TreeBiomassSD_of_Mean(101, 100, 50)));
    EXPECT_TRUE(std::isnan(Calculating_TreeBiomassSD_of_Mean(10, 0, 50)));
    // N - n beyond 32 bits.
    EXPECT_EQ(Calculating_TreeBiomassSD_of_Mean(1, INT_MIN, 50), std::sqrt((-2147483649.0 / -2147483648.0) * 50.0));
}

TEST_F(Statistics, CriticalValuesOfT)
{
    for (int nu : {1, 30}) {
        // Boost supplies the reference value independently of the code under test.
        const double exact = boost::math::quantile(boost::math::students_t(static_cast<double>(nu)), 0.975);
        const double t = Calculating_t_value(nu);
        // The value may lie above the exact one by less than 1e-6 but not below it, so a size
        // found with it is not too small on that account.
        EXPECT_GE(t, exact) << nu;
        EXPECT_LT(t - exact, 1e-6) << nu;
    }
    // Zero degrees of freedom have no t value.
    EXPECT_TRUE(std::isnan(Calculating_t_value(0)));
}

// AEtarget is an absolute error in the unit of the mean, so the cases multiply the percentage by
// the mean first.
struct SampleSizeCase {
    const char* name;
    double AEtarget;
    double var;
    int n;
};

TEST_F(Statistics, SampleSizesOfTheLinearSearch)
{
    // For clone 6 at 5 % the error allowed is 209.99: 97 plants give a half-width of about 210.2,
    // 98 give about 209.1. The smallest answer is 2, even without variance, because one plant
    // leaves no degree of freedom.
    const std::vector<SampleSizeCase> cases = {
        {"clone 6 at 5 %", 0.05 * 4199.7353, 1087956.223, 98},
        {"clone 6 at 50 %", 0.5 * 4199.7353, 1087956.223, 4},
        {"clone 2 at 5 %", 0.05 * 577.8808, 78811.80334, 366},
        {"two already meet it", 100, 100, 2},
        {"no variance", 1, 0, 2},
    };
    for (const SampleSizeCase& c : cases)
        EXPECT_EQ(Calculating_n(c.AEtarget, c.var), c.n) << c.name;
    EXPECT_TRUE(platform().messages.empty());
}

// The 18 built-in clones at several precisions: the same n as trying every
// sample size in turn (the clone-1 default passes 337 to 342 degrees of
// freedom, where the gamma arguments come close to 171).
TEST_F(Statistics, SameSizeAsTryingEverySampleSize)
{
    // Pairs of mean and variance in clone order, so index k is clone k + 1.
    const std::vector<std::pair<double, double>> clones = {
        {1699.9525, 3179233.068}, {577.8808, 78811.80334},  {1823.8507, 2747845.295}, {1026.2707, 660098.0763},
        {2855.994, 4243746.673},  {4199.7353, 1087956.223}, {2069.9193, 4652136.511}, {1405.198, 2806553.362},
        {1486.7295, 3400605.229}, {1327.5489, 2369554.089}, {3107.860, 4333850.437},  {1029.180, 852594.7976},
        {2120.290, 3268860.746},  {2155.550, 1646857.863},  {2143.797, 2093736.651},  {2844.540, 7086811.55},
        {811.640, 379987.7942},   {1103.860, 566407.9642},
    };
    for (std::size_t k = 0; k < clones.size(); ++k)
        for (double precision : {5.0, 7.5, 20.0, 50.0}) {
            const double AE = precision / 100 * clones[k].first;
            EXPECT_EQ(Calculating_n(AE, clones[k].second), plainCalculating_n(AE, clones[k].second))
                << "clone " << k + 1 << " at " << precision << " %";
        }
    // Makes sure the comparison above includes a search that runs past a thousand plants.
    EXPECT_GT(Calculating_n(0.05 * 1699.9525, 3179233.068), 1000);
}

// Far beyond what a linear search can try: the size found meets the
// allowable error and the sizes just below it do not (beyond a million
// plants T's play of up to 1e-6 could outweigh the decrease of sqrt(var / n)).
TEST_F(Statistics, LargeSampleSizesAreTheSmallestThatMeetTheError)
{
    // The sizes found run from about 10 million to about 2.1 billion, the last close to the limit
    // of int.
    for (double var : {2.6e6, 1.04e7, 2.3e8, 5.47e8}) {
        const int found = Calculating_n(1, var);
        // Written as "not above" because a half-width equal to the error already meets it.
        EXPECT_FALSE(halfWidth(found, var) > 1) << "var " << var;
        // Checks the 300 sizes directly below, so an answer slightly too large is caught as well.
        for (int m = found - 300; m < found; ++m)
            ASSERT_GT(halfWidth(m, var), 1) << "smaller size " << m << " meets it too, var " << var;
    }
    EXPECT_TRUE(platform().messages.empty());
}

// description is the English text and is read as Latin-1, so it should stay plain ASCII; the
// accented French is kept as UTF-16.
struct RefusalCase {
    const char* name;
    double AEtarget;
    double var;
    const char* description;
    const char16_t* french;
};

// Shared by the tests of both searches, so only refusals that do not depend on a population size
// or on the size found belong here.
const std::vector<RefusalCase> refusals = {
    {"no allowable error", 0, 1, "the allowable error must be greater than 0",
     u"l'erreur admissible doit être supérieure à 0"},
    {"negative allowable error", -3, 1, "the allowable error must be greater than 0",
     u"l'erreur admissible doit être supérieure à 0"},
    {"allowable error not a number", std::nan(""), 1, "the allowable error is not a number",
     u"l'erreur admissible n'est pas un nombre"},
    {"infinite allowable error", HUGE_VAL, 1, "the allowable error must be a finite number",
     u"l'erreur admissible doit être un nombre fini"},
    {"negative variance", 1, -2, "the variance must not be negative", u"la variance ne doit pas être négative"},
    {"variance not a number", 1, std::nan(""), "the variance must be a finite number",
     u"la variance doit être un nombre fini"},
    {"infinite variance", 1, HUGE_VAL, "the variance must be a finite number", u"la variance doit être un nombre fini"},
};

// The prefix as given, a blank, the description in the current language.
TEST_F(Statistics, SampleSizeSearchRefusesWhatItCannotSearch)
{
    // A copy, so the overflow cases added below stay out of the shared table.
    std::vector<RefusalCase> cases = refusals;
    // The size would be about 3.84 × 1e12 / 1e-12, far above what an int holds.
    cases.push_back({"far beyond 32 bits", 1e-6, 1e12, "the sample size exceeds 2147483647",
                     u"la taille de l'échantillon dépasse 2147483647"});
    // Just beyond: the normal bound lies under 2^31 - 1, the size above it.
    cases.push_back({"just beyond 32 bits", 1, 2147483000.0 / (1.95996 * 1.95996), "the sample size exceeds 2147483647",
                     u"la taille de l'échantillon dépasse 2147483647"});
    for (const bool french : {false, true}) {
        french ? useFrench() : useEnglish();
        for (const RefusalCase& c : cases) {
            // 0 signals the refusal and cannot be mistaken for a result, as sizes from this search
            // start at 2.
            EXPECT_EQ(Calculating_n(c.AEtarget, c.var), 0) << c.name;
            // The leading blank belongs to the text. The call also empties the record for the next
            // case.
            expectFailureReport(QStringLiteral(" StatisticsUtilities::Calculataling_n ")
                                + (french ? QString::fromUtf16(c.french) : QLatin1String(c.description)));
        }
    }
}

TEST_F(Statistics, SampleSizeNearTheTopOfThe32BitRange)
{
    // Chosen so that the normal value alone gives 2146000000. As t is slightly larger, the true
    // size lies a little higher, yet still below 2147483647.
    const double var = 2146000000.0 / (1.959964 * 1.959964);
    const int n = Calculating_n(1, var);
    EXPECT_GT(n, 2146000000);
    // The size found fits and the one before it does not, which makes it the smallest.
    EXPECT_FALSE(halfWidth(n, var) > 1);
    EXPECT_GT(halfWidth(n - 1, var), 1);
    EXPECT_TRUE(platform().messages.empty());
}

// N counts the live plants, and n is the size expected for them.
struct PopulationCase {
    const char* name;
    double AEtarget;
    double var;
    int N;
    int n;
};

TEST_F(Statistics, SampleSizesForAPopulation)
{
    const double clone1AE = 0.05 * 1699.9525;
    const double clone1Var = 3179233.068;
    // The expected sizes agree with n0 / (1 + n0 / N), rounded, where n0 = t² × var / AE². The
    // first pass takes 1.96 for t and later ones take t at n - 1. For "passes 6, 9, 8", var / AE²
    // is 1.542: 1.96 gives 5.6, so 6; t of 5 degrees gives 9.2, so 9; t of 8 gives 7.6, so 8; t of
    // 7 gives 7.9, so 8 again, and the passes settle. A first estimate above 100 is kept as it is.
    const std::vector<PopulationCase> cases = {
        {"first estimate above 100", clone1AE, clone1Var, 1000, 628},
        {"900 live plants", clone1AE, clone1Var, 900, 587},
        {"600 live plants", clone1AE, clone1Var, 600, 443},
        {"50 plants", clone1AE, clone1Var, 50, 49},
        {"100 plants", clone1AE, clone1Var, 100, 95},
        {"passes 6, 9, 8", 0.2 * 4199.7353, 1087956.223, 100, 8},
        {"75 live plants", 0.2 * 4199.7353, 1087956.223, 75, 8},
        // A pass that gives 1 or less has no t value to go on with.
        {"large allowable error", 1e6, 1, 1000, 2},
        {"first pass exactly 1", 1.96, 1, 1000, 2},
        {"no variance", 1, 0, 1000, 2},
        {"a single plant", 1e6, 1, 1, 1},
        // 2 and 80 alternate (t of 1 and of 79 degrees of freedom) until
        // the passes give up for the infinite-population search.
        {"passes that never settle", 1, 0.4957, 1000000, 5},
    };
    for (const PopulationCase& c : cases)
        EXPECT_EQ(Calculating_n_with_N(c.AEtarget, c.var, c.N), c.n) << c.name;
    // Confirms that the 5 expected for the unsettled case is the size for an infinite population.
    EXPECT_EQ(plainCalculating_n(1, 0.4957), 5);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(Statistics, SampleSizeForAPopulationRefusesWhatItCannotUse)
{
    std::vector<RefusalCase> cases = refusals;
    for (const RefusalCase& c : cases) {
        // The population of 100 is valid, so the refusal can only come from the error or the
        // variance.
        EXPECT_EQ(Calculating_n_with_N(c.AEtarget, c.var, 100), 0) << c.name;
        // The prefix names the population variant, not the plain search, so the user sees which
        // calculation refused.
        expectFailureReport(QStringLiteral(" StatisticsUtilities::Calculataling_n_with_N ")
                            + QLatin1String(c.description));
    }
    // Zero and negative populations share one message.
    for (int N : {0, -40}) {
        EXPECT_EQ(Calculating_n_with_N(10, 100, N), 0) << N;
        expectFailureReport(
            QStringLiteral(" StatisticsUtilities::Calculataling_n_with_N the population size must be greater than 0"));
    }
    // French stays in force to the end of the test, so both checks below expect French text.
    useFrench();
    EXPECT_EQ(Calculating_n_with_N(0, 100, 100), 0);
    expectFailureReport(
        QStringLiteral(" StatisticsUtilities::Calculataling_n_with_N l'erreur admissible doit être supérieure à 0"));
    EXPECT_EQ(Calculating_n_with_N(10, 100, 0), 0);
    expectFailureReport(QStringLiteral(
        " StatisticsUtilities::Calculataling_n_with_N la taille de la population doit être supérieure à 0"));
}

// live and n hold one entry per stratum, in the order of strata.
struct StratifiedCase {
    const char* name;
    std::vector<NoeudStratumEntry> strata;
    double precision;
    std::vector<int> live;
    std::vector<int> n;
    int total;
};

TEST_F(Statistics, StratifiedSampleSizes)
{
    // The total is the sum of the rounded stratum sizes: 161 + 102 = 263. In the 32-bit case L is
    // 50000, whose square of 2.5e9 no longer fits an int.
    const std::vector<StratifiedCase> cases = {
        {"two strata, one with mortality",
         {{1000, 0, 1500, 2000000}, {500, 10, 2500, 4000000}},
         10,
         {1000, 450},
         {161, 102},
         263},
        {"two identical strata",
         {{1000, 0, 1500, 2000000}, {1000, 0, 1500, 2000000}},
         5,
         {1000, 1000},
         {416, 416},
         832},
        {"L x L beyond 32 bits",
         {{25000, 0, 1500, 2000000}, {25000, 0, 1500, 2000000}},
         5,
         {25000, 25000},
         {691, 691},
         1382},
        {"7.5 live trees count 8, a stratum without variance gets 0",
         {{10, 25, 1500, 2000000}, {400, 0, 1500, 0}, {600, 0, 1200, 1000000}},
         5,
         {8, 400, 600},
         {4, 0, 213},
         217},
    };
    for (const StratifiedCase& c : cases) {
        const std::optional<StratifiedSampleSizes> sizes = Calculating_n_Stratified(c.strata, c.precision);
        ASSERT_TRUE(sizes) << c.name;
        EXPECT_EQ(sizes->LiveTrees, c.live) << c.name;
        EXPECT_EQ(sizes->StratumN, c.n) << c.name;
        EXPECT_EQ(sizes->TotalN, c.total) << c.name;
    }
    EXPECT_TRUE(platform().messages.empty());

    // The totals, and n before rounding (a little above 831 for the two
    // identical strata: the total 832 is one more than n rounded).
    const std::optional<StratifiedSampleSizes> first =
        Calculating_n_Stratified({{1000, 0, 1500, 2000000}, {500, 10, 2500, 4000000}}, 10);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->TotNbTrees, 1500);
    EXPECT_EQ(first->TotLivNbTrees, 1450);
    // Rebuilds n by hand for the first case: each stratum weighs in with its share of the 1450
    // live trees, and 10 % of the weighted mean is the error allowed.
    const double L = 1450;
    const double mean = 1500 * (1000 / L) + 2500 * (450 / L);
    const double S1 = std::sqrt(2000000.0) * 1000 + std::sqrt(4000000.0) * 450;
    const double S2 = 1000 * 2000000.0 + 450 * 4000000.0;
    const double E = 0.1 * mean;
    // Comes to about 263.5. The factor 1500 / 1450 raises the size from live trees to all trees.
    // Exact equality depends on the same order of operations, so regrouping the terms could change
    // the last bit.
    EXPECT_EQ(first->n, 1500 * ((S1 * S1 * 4) / (L * L * E * E + S2 * 4)) / 1450);
    const std::optional<StratifiedSampleSizes> identical =
        Calculating_n_Stratified({{1000, 0, 1500, 2000000}, {1000, 0, 1500, 2000000}}, 5);
    ASSERT_TRUE(identical);
    // n is about 831.2; half of it, 415.6, rounds to 416 in each stratum, which makes 832.
    EXPECT_GT(identical->n, 831);
    EXPECT_LT(identical->n, 831.5);
}

// Both texts are UTF-8 here, unlike the UTF-16 French of RefusalCase.
struct StratifiedRefusal {
    const char* name;
    std::vector<NoeudStratumEntry> strata;
    double precision;
    const char* english;
    const char* french;
};

TEST_F(Statistics, StratifiedSampleSizeSaysWhyItHasNone)
{
    // One text covers every value out of range, so these cases differ in input but not in message.
    const char* range = "The sample size cannot be computed: a value is out of range (negative number of trees or "
                        "variance, mortality rate outside 0 to 100 %, precision not above 0, or a number that is not "
                        "finite).";
    const char* rangeFr = "La taille de l'échantillon ne peut pas être calculée : une valeur est hors limites (nombre "
                          "d'arbres ou variance négatif, taux de mortalité hors de 0 à 100 %, précision non "
                          "supérieure à 0, ou nombre non fini).";
    // Live trees decide, not planted ones: 1 tree at 80 % mortality leaves 0.2, which counts as 0,
    // and a stratum at 100 % adds no variance. In the last case each input is finite, but 1000 ×
    // 1e307 exceeds the range of a double.
    const std::vector<StratifiedRefusal> cases = {
        {"every variance 0",
         {{1000, 0, 1500, 0}, {500, 10, 2500, 0}},
         5,
         "The sample size cannot be computed: every stratum with live trees has a variance of 0.",
         "La taille de l'échantillon ne peut pas être calculée : la variance est nulle dans toutes les strates ayant "
         "des arbres vivants."},
        {"variance only where no tree lives",
         {{1000, 0, 1500, 0}, {500, 100, 2500, 4000000}},
         5,
         "The sample size cannot be computed: every stratum with live trees has a variance of 0.",
         "La taille de l'échantillon ne peut pas être calculée : la variance est nulle dans toutes les strates ayant "
         "des arbres vivants."},
        {"no live tree",
         {{0, 0, 1500, 2000000}, {1, 80, 2500, 4000000}},
         5,
         "The sample size cannot be computed: the strata have no live trees.",
         "La taille de l'échantillon ne peut pas être calculée : les strates n'ont aucun arbre vivant."},
        {"too many trees",
         {{2000000000, 0, 1500, 2000000}, {2000000000, 0, 2500, 4000000}},
         5,
         "The sample size cannot be computed: the number of trees exceeds 2147483647.",
         "La taille de l'échantillon ne peut pas être calculée : le nombre d'arbres dépasse 2147483647."},
        {"negative trees", {{-10, 0, 1500, 2000000}, {500, 0, 2500, 4000000}}, 5, range, rangeFr},
        {"negative variance", {{10, 0, 1500, -2}, {500, 0, 2500, 4000000}}, 5, range, rangeFr},
        {"mortality above 100", {{10, 120, 1500, 2}, {500, 0, 2500, 4000000}}, 5, range, rangeFr},
        {"mean not finite", {{10, 0, HUGE_VAL, 2}, {500, 0, 2500, 4000000}}, 5, range, rangeFr},
        {"variance not a number", {{10, 0, 1500, std::nan("")}, {500, 0, 2500, 4000000}}, 5, range, rangeFr},
        {"precision 0", {{10, 0, 1500, 2}, {500, 0, 2500, 4000000}}, 0, range, rangeFr},
        {"sums overflow", {{1000, 0, 1500, 1e307}, {500, 0, 2500, 1e307}}, 5, range, rangeFr},
    };
    for (const StratifiedRefusal& c : cases) {
        for (bool french : {false, true}) {
            french ? useFrench() : useEnglish();
            EXPECT_FALSE(Calculating_n_Stratified(c.strata, c.precision).has_value()) << c.name;
            // Exactly one box per refusal; the check also protects messages[0] below.
            ASSERT_EQ(platform().messages.size(), 1u) << c.name;
            const QString text = QString::fromUtf8(french ? c.french : c.english);
            EXPECT_EQ(platform().messages[0], (MessageRecord{text, QString(), MessageIcon::None, MessageButtons::Ok}))
                << c.name;
            // Empties the record, so the next language again starts from zero messages.
            platform().messages.clear();
        }
    }
}

TEST_F(Statistics, StrataWithMoreSampleThanTreesAreNamed)
{
    const std::vector<NoeudStratumEntry> strata = {{1, 0, 10, 1}, {40, 0, 10, 1}, {10, 0, 10, 1}, {7, 0, 10, 1}};
    StratifiedSampleSizes sizes;
    // Strata 1 and 3 ask for more than they have, 2 of 1 and 16 of 10, while 2 and 4 ask for
    // exactly as many.
    sizes.StratumN = {2, 40, 16, 7};
    // Strata are numbered from 1, and a stratum with a single tree gets its own singular wording.
    EXPECT_EQ(Describing_OversampledStrata(strata, sizes),
              (QStringList{"stratum 1: n is larger than its 1 tree: sample it",
                           "stratum 3: n is larger than its 10 trees: sample them all"}));
    useFrench();
    EXPECT_EQ(Describing_OversampledStrata(strata, sizes),
              (QStringList{QStringLiteral("strate 1 : n est plus grand que son unique arbre : échantillonnez-le"),
                           QStringLiteral("strate 3 : n est plus grand que ses 10 arbres : échantillonnez-les tous")}));
    // Sizes equal to the number of trees, and a size of 0, give no line.
    sizes.StratumN = {1, 40, 10, 0};
    EXPECT_TRUE(Describing_OversampledStrata(strata, sizes).isEmpty()) << "as many as the trees is not more";
}

} // namespace
} // namespace lignovar::testing
