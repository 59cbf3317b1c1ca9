// The plan of the next inventory: sample sizes from an estimate's own mean
// and variance, the reasons when the sample gives none, and its text lines.

#include "stats/NextInventoryPlan.h"
#include "tests/support/LignovarTest.h"
#include "tests/support/PlainSearches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace lignovar::testing {
namespace {

using namespace StatisticsUtilities;

// Tests on this fixture also fail if a message was shown during them, whatever else they check.
class NextInventoryPlan : public LignovarTest {
protected:
    void TearDown() override
    {
        // The plan tells why in its rows; it never shows a box.
        EXPECT_TRUE(platform().messages.empty());
        // Comes after the check, so the messages are read before the base class clears up.
        LignovarTest::TearDown();
    }
};

// Numbers the values 1, 2, 3 and so on, so equal values remain separate entries: {300, 300, 300,
// 300} counts as four plots, not one.
BiomassDic valuesOf(std::initializer_list<double> values)
{
    BiomassDic dic;
    int key = 0;
    for (const double value : values)
        dic.emplace(++key, value);
    return dic;
}

// Half-widths in percent of the mean; 33.5 brings in one that is not whole.
const std::vector<double> precisions{5, 10, 15, 20, 33.5};

// Compares the plan with a plain search over the same mean and variance. Sizes and half-widths
// must agree exactly, at loose and tight precisions alike.
TEST_F(NextInventoryPlan, SimpleSamplePlansTheFirstSizeWhoseHalfWidthMeetsThePrecision)
{
    // Plots in kg per hectare of a land of 1250 plots, and plants in kg of 9750 live plants.
    struct Row {
        const char* name;
        PlanSampleUnit unit;
        BiomassDic values;
        int N;
    };
    const Row rows[] = {
        {"plots", PlanSampleUnit::Plot, valuesOf({13192.38, 21367.81, 9120.5, 30111.0, 15007.25, 13717.2}), 1250},
        {"plants", PlanSampleUnit::Plant, valuesOf({1.8, 2.4, 3.1, 0.9, 2.2, 2.75, 1.6, 2.05}), 9750},
        // A land of 7 plots, 6 measured: the plan cannot ask for more than the land holds.
        {"nearly every plot", PlanSampleUnit::Plot, valuesOf({1, 9, 2, 8, 3, 7}), 7},
    };
    TValues t;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SamplePlanBasis basis = Basing_SamplePlan_Simple(row.unit, row.values, row.N);
        // The mean comes first because the variance is taken about it. Both are computed here from
        // the values, not read from the basis, so a wrong basis shows up as a different plan.
        const double mean = Calculating_TreeBiomassMean(row.values);
        const double variance = Calculating_TreeBiomassVariance(row.values, mean);
        EXPECT_EQ(basis.Measured, static_cast<int>(row.values.size()));
        for (const double precision : precisions) {
            SCOPED_TRACE(precision);
            const PlannedSample planned = Planning_NextInventory(basis, precision);
            // The search takes the half-width in the unit of the values, not in percent. The eight
            // plants have a mean of 2.1 kg, so ±10 % is 0.21 kg.
            const PlainPlan plain = plainSimplePlan(t, (precision / 100) * mean, variance, row.N);
            ASSERT_TRUE(planned.n) << planned.Refusal.toStdString();
            EXPECT_EQ(*planned.n, plain.n);
            // Compared without tolerance, so the percent must be worked out in this order, 100
            // times the half-width and then over the mean; another order could differ in the last
            // bit.
            EXPECT_EQ(planned.HalfWidth, 100 * plain.halfWidth / mean);
            EXPECT_LE(planned.HalfWidth, precision);
            EXPECT_LE(*planned.n, row.N);
            // A plan smaller than the sample leaves nothing to add, never a negative count.
            EXPECT_EQ(planned.More, std::max(0, *planned.n - basis.Measured));
            EXPECT_TRUE(planned.Refusal.isEmpty());
        }
    }
}

TEST_F(NextInventoryPlan, AFourPlotPilotNeverPlansFewerPlotsThanItsOwnPrecisionNeeds)
{
    // Four plots of a land of 1250 give ±16.96 % (t(3) = 3.18); three plots
    // would give ±26 %, two ±96 %: ±17, ±19 and ±20 % all need the four,
    // ±16 % needs more. The first pass at 1.96 once planned 2.
    const SamplePlanBasis basis =
        Basing_SamplePlan_Simple(PlanSampleUnit::Plot, valuesOf({8760, 10840, 9460, 10940}), 1250);
    // The mean is 10000 and the standard deviation about 1067. Four plots give 3.18 * 1067 / 2,
    // about 1699, and the factor for a land of 1250 plots brings it to 1696, or 16.96 %. The
    // tolerance of 0.01 is narrow enough to notice if that factor were dropped.
    for (const double precision : {17.0, 19.0, 20.0}) {
        const PlannedSample planned = Planning_NextInventory(basis, precision);
        ASSERT_TRUE(planned.n) << precision;
        EXPECT_EQ(*planned.n, 4) << precision;
        EXPECT_NEAR(planned.HalfWidth, 16.96, 0.01) << precision;
    }
    // With five plots t(4) is 2.78 and the half-width about ±13.2 %, so five is the first size
    // within ±16 %. A refusal would read as 0 and fail the comparison.
    EXPECT_EQ(Planning_NextInventory(basis, 16).n.value_or(0), 5);
}

// A pilot drawn at random: 2 to 200 plants or plots, a coefficient of
// variation of 5 % to 300 %, a population of the sample's size to a
// million, 1 (simple) to 10 strata.
struct Pilot {
    SamplePlanBasis basis;
    // Live plants and variance of each stratum for the plain search; stays empty for a simple
    // sample, which is searched from the basis alone.
    std::vector<PlainStratum> plain;
};

// The seed fixes the pilots, but the standard leaves the distributions' method to the library, so
// a draw number names the same pilot only on the same library. Adding or moving a draw changes the
// pilots after it.
Pilot randomPilot(std::mt19937_64& random)
{
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto logUniform = [&](double low, double high) { return std::exp(uniform(std::log(low), std::log(high))); };
    auto whole = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Half the pilots are simple; the others have 2 to 10 strata with equal chance.
    const int strata = whole(0, 1) == 0 ? 1 : whole(2, 10);
    Pilot pilot;
    if (strata == 1) {
        const int measured = whole(2, 200);
        const double mean = logUniform(0.5, 20000);
        const double cv = logUniform(0.05, 3);
        pilot.basis.Unit = whole(0, 1) == 0 ? PlanSampleUnit::Plot : PlanSampleUnit::Plant;
        pilot.basis.Measured = measured;
        pilot.basis.Mean = mean;
        // A coefficient of variation is the standard deviation over the mean, so its product with
        // the mean is squared: 0.5 at a mean of 20 gives a variance of 100.
        pilot.basis.Variance = (cv * mean) * (cv * mean);
        // Drawn from the sample's size upwards, since a population smaller than its sample is
        // refused. The upper end is one above a million so that rounding down can still give the
        // million.
        pilot.basis.N = static_cast<int>(std::min(1e6, std::floor(logUniform(measured, 1e6 + 1))));
        return pilot;
    }
    std::vector<PlanStratum> planned;
    for (int k = 1; k <= strata; ++k) {
        // The 200 plants are shared out among the strata, at most 20 in each of ten, and at least
        // two, since one gives no variance.
        const int measured = whole(2, std::max(2, 200 / strata));
        const int live = static_cast<int>(std::min(1e6 / strata, std::floor(logUniform(measured, 1e6 / strata + 1))));
        const double mean = logUniform(0.5, 20);
        const double cv = logUniform(0.05, 3);
        planned.push_back({k, live, measured, mean, (cv * mean) * (cv * mean)});
        // The same live count and variance go to the plain search, so both sides plan from
        // identical numbers. This has to happen before planned is moved into the basis below.
        pilot.plain.push_back({live, planned.back().Variance});
    }
    pilot.basis = Basing_SamplePlan_Strat(std::move(planned));
    return pilot;
}

TEST_F(NextInventoryPlan, PlansOfRandomPilotsAreTheFirstSizesThatMeetTheirPrecision)
{
    std::mt19937_64 random(20261231);
    TValues t;
    int simple = 0;
    int stratified = 0;
    for (int draw = 0; draw < 3000; ++draw) {
        const Pilot pilot = randomPilot(random);
        // Rounded to two decimals, the finest precision IsPlanPrecision accepts in the cases
        // further down.
        const double precision = std::round(std::uniform_real_distribution<double>(1, 50)(random) * 100) / 100;
        SCOPED_TRACE(::testing::Message() << "draw " << draw << ", ±" << precision << " %");
        // For strata too this is a share of the mean held in the basis, so both searches aim at
        // the same absolute half-width.
        const double allowable = (precision / 100) * pilot.basis.Mean;
        const PlannedSample planned = Planning_NextInventory(pilot.basis, precision);
        ASSERT_TRUE(planned.n) << planned.Refusal.toStdString();
        EXPECT_LE(planned.HalfWidth, precision);
        if (!pilot.basis.Stratified) {
            ++simple;
            const PlainPlan plain = plainSimplePlan(t, allowable, pilot.basis.Variance, pilot.basis.N);
            // A wrong size stops the test at the draw named in the trace, since the half-width of
            // another size could not agree anyway.
            ASSERT_EQ(*planned.n, plain.n);
            EXPECT_EQ(planned.HalfWidth, 100 * plain.halfWidth / pilot.basis.Mean);
        } else {
            ++stratified;
            const PlainPlan plain = plainStratifiedPlan(t, allowable, pilot.plain);
            ASSERT_EQ(*planned.n, plain.n);
            // The total alone could match while the plants were shared out differently, so the
            // strata are compared one by one.
            EXPECT_EQ(planned.StratumN, plain.strata);
            EXPECT_EQ(planned.HalfWidth, 100 * plain.halfWidth / pilot.basis.Mean);
        }
    }
    // Both kinds were drawn often enough to mean something.
    EXPECT_GT(simple, 1000);
    // At even odds about 1500 of the 3000 draws are of each kind, so this fails only if the
    // drawing itself is changed.
    EXPECT_GT(stratified, 1000);
}

TEST_F(NextInventoryPlan, ATighterPrecisionNeverPlansFewer)
{
    std::mt19937_64 random(31122026);
    for (int draw = 0; draw < 300; ++draw) {
        const Pilot pilot = randomPilot(random);
        SCOPED_TRACE(::testing::Message() << "draw " << draw);
        // Starts again for each pilot, as sizes of different pilots cannot be compared. Steps of
        // 0.25 are exact in a double, so the loop does reach ±1 %, after 197 plans.
        int previous = 0;
        // From ±50 % down to ±1 % by a quarter percent.
        for (double precision = 50; precision >= 1; precision -= 0.25) {
            const PlannedSample planned = Planning_NextInventory(pilot.basis, precision);
            ASSERT_TRUE(planned.n) << precision;
            // Equal sizes are allowed: a quarter percent often asks for no further plant.
            ASSERT_GE(*planned.n, previous) << precision;
            previous = *planned.n;
        }
    }
}

TEST_F(NextInventoryPlan, APrecisionTheSampleAlreadyMeetsNeedsNoMore)
{
    // Twelve plants that vary little: ±50 % needs fewer than were measured.
    const SamplePlanBasis basis = Basing_SamplePlan_Simple(
        PlanSampleUnit::Plant, valuesOf({2.0, 2.1, 1.9, 2.2, 1.8, 2.05, 1.95, 2.15, 1.85, 2.0, 2.1, 1.9}), 5000);
    // The plants vary by about 6 % of their mean of 2.0 kg. Two would give about ±56 %, because
    // t(1) is 12.7, and three about ±15 %, so three are planned where twelve were measured.
    const PlannedSample wide = Planning_NextInventory(basis, 50);
    ASSERT_TRUE(wide.n);
    EXPECT_LT(*wide.n, basis.Measured);
    EXPECT_EQ(wide.More, 0);
    const PlannedSample narrow = Planning_NextInventory(basis, 1);
    ASSERT_TRUE(narrow.n);
    EXPECT_EQ(narrow.More, *narrow.n - basis.Measured);
    EXPECT_GT(narrow.More, 0);
}

// One basis with the reason expected in both languages; the texts are UTF-8 and must be read as
// such for the accents to match.
struct RefusalCase {
    const char* name;
    SamplePlanBasis basis;
    const char* english;
    const char* french;
};

// Takes the measured count, the mean and the variance from the same values, so they cannot
// disagree. The live count is the caller's and is not checked against them here.
PlanStratum stratum(int number, int live, BiomassDic values)
{
    const double mean = Calculating_TreeBiomassMean(values);
    return {number, live, static_cast<int>(values.size()), mean, Calculating_TreeBiomassVariance(values, mean)};
}

TEST_F(NextInventoryPlan, ASampleThatCannotBePlannedFromSaysWhy)
{
    // Where two reasons hold, the expected text fixes which is told: three plants of 0 kg have a
    // mean of 0 as well as no variance, and the variance is named. For 1e200 and 3e200 the squared
    // deviations pass the range of a double and the variance becomes infinite.
    const RefusalCase cases[] = {
        {"heading only", Basing_SamplePlan_Simple(PlanSampleUnit::Plot, BiomassDic(), 1250), "no plot was measured",
         "aucune parcelle n'a été mesurée"},
        {"single plot", Basing_SamplePlan_Simple(PlanSampleUnit::Plot, valuesOf({17086}), 1250),
         "a single plot was measured: its variance is unknown",
         "une seule parcelle a été mesurée : sa variance est inconnue"},
        {"single plant", Basing_SamplePlan_Simple(PlanSampleUnit::Plant, valuesOf({2.5}), 900),
         "a single plant was measured: its variance is unknown",
         "un seul plant a été mesuré : sa variance est inconnue"},
        {"equal plots", Basing_SamplePlan_Simple(PlanSampleUnit::Plot, valuesOf({300, 300, 300, 300}), 100),
         "the plots measured do not vary (variance 0)", "les parcelles mesurées ne varient pas (variance nulle)"},
        {"equal plants", Basing_SamplePlan_Simple(PlanSampleUnit::Plant, valuesOf({0, 0, 0}), 100),
         "the plants measured do not vary (variance 0)", "les plants mesurés ne varient pas (variance nulle)"},
        // Negative built-in results can cancel the positive ones.
        {"mean of 0", Basing_SamplePlan_Simple(PlanSampleUnit::Plot, valuesOf({-150, 150}), 100),
         "the mean is not above 0", "la moyenne n'est pas supérieure à 0"},
        {"no live plants", Basing_SamplePlan_Simple(PlanSampleUnit::Plant, valuesOf({1, 2, 3}), 0),
         "fewer plants live in the plantation than were measured",
         "la plantation compte moins de plants vivants que de plants mesurés"},
        {"variance beyond a double", Basing_SamplePlan_Simple(PlanSampleUnit::Plant, valuesOf({1e200, 3e200}), 100),
         "the mean or the variance is not a finite number", "la moyenne ou la variance n'est pas un nombre fini"},
        {"stratum of one plant",
         Basing_SamplePlan_Strat({stratum(1, 600, valuesOf({1, 3})), stratum(2, 400, valuesOf({2}))}),
         "stratum 2 has a single sample plant: its variance is unknown",
         "la strate 2 n'a qu'un plant échantillon : sa variance est inconnue"},
        {"no stratum varies",
         Basing_SamplePlan_Strat({stratum(1, 600, valuesOf({2, 2})), stratum(3, 400, valuesOf({4, 4, 4}))}),
         "the plants measured do not vary (variance 0)", "les plants mesurés ne varient pas (variance nulle)"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before planning because the reason is worded when the plan is made. The bases were
        // built earlier and serve both languages, so they must not hold any wording.
        useEnglish();
        const PlannedSample english = Planning_NextInventory(c.basis, 10);
        // A refusal leaves n empty; callers must look at it before they read a size.
        EXPECT_FALSE(english.n);
        EXPECT_EQ(english.Refusal, QString::fromUtf8(c.english));
        useFrench();
        EXPECT_EQ(Planning_NextInventory(c.basis, 10).Refusal, QString::fromUtf8(c.french));
    }
}

TEST_F(NextInventoryPlan, StratifiedSamplePlansTheFirstTotalWhoseHalfWidthMeetsThePrecision)
{
    // Different live counts, spreads and sample sizes (4, 5 and 4 plants), so strata taken in the
    // wrong order would give another plan.
    const std::vector<PlanStratum> strata{stratum(1, 1140, valuesOf({1.80, 1.87, 1.62, 2.10})),
                                          stratum(2, 2500, valuesOf({1.2, 0.7, 1.5, 0.9, 1.35})),
                                          stratum(3, 780, valuesOf({0.55, 0.62, 0.48, 0.71}))};
    const SamplePlanBasis basis = Basing_SamplePlan_Strat(strata);
    EXPECT_EQ(basis.N, 1140 + 2500 + 780);
    EXPECT_EQ(basis.Measured, 13);
    std::vector<PlainStratum> plainStrata;
    for (const PlanStratum& s : strata)
        plainStrata.push_back({s.LiveTrees, s.Variance});
    TValues t;
    for (const double precision : precisions) {
        SCOPED_TRACE(precision);
        const PlannedSample planned = Planning_NextInventory(basis, precision);
        // The basis supplies the mean over the strata; the plain search needs only the live counts
        // and variances besides.
        const PlainPlan plain = plainStratifiedPlan(t, (precision / 100) * basis.Mean, plainStrata);
        ASSERT_TRUE(planned.n) << planned.Refusal.toStdString();
        EXPECT_EQ(planned.StratumN, plain.strata);
        EXPECT_EQ(*planned.n, plain.n);
        EXPECT_EQ(planned.HalfWidth, 100 * plain.halfWidth / basis.Mean);
        int more = 0;
        for (std::size_t k = 0; k < strata.size(); ++k) {
            // Two plants at least in a stratum: its variance needs them.
            EXPECT_GE(planned.StratumN[k], 2) << k;
            // Shortfalls are added stratum by stratum. Planned 3 and 6 against 4 and 5 measured
            // gives 0 + 1 = 1, though both totals are 9.
            more += std::max(0, planned.StratumN[k] - strata[k].Measured);
        }
        EXPECT_EQ(planned.More, more);
    }
}

TEST_F(NextInventoryPlan, AStratumAheadOfItsShareDoesNotMakeUpForAnotherBehind)
{
    // Stratum 1 measured 40 plants of little spread, stratum 2 two plants of a
    // wide one: stratum 2 is short whatever stratum 1 has to spare.
    BiomassDic flat;
    // Alternates two close values, for a variance of about 0.0001, while 0.5 and 4.5 in the other
    // stratum give (4 + 4) / 1 = 8.
    for (int tree = 1; tree <= 40; ++tree)
        flat.emplace(tree, tree % 2 == 0 ? 2.0 : 2.02);
    const SamplePlanBasis basis =
        Basing_SamplePlan_Strat({stratum(1, 5000, flat), stratum(2, 5000, valuesOf({0.5, 4.5}))});
    const PlannedSample planned = Planning_NextInventory(basis, 10);
    ASSERT_TRUE(planned.n);
    ASSERT_EQ(planned.StratumN.size(), 2u);
    EXPECT_LT(planned.StratumN[0], 40);
    EXPECT_GT(planned.StratumN[1], 2);
    // The plants stratum 1 has to spare are not subtracted: the result is the shortfall of stratum
    // 2 alone.
    EXPECT_EQ(planned.More, planned.StratumN[1] - 2);
}

TEST_F(NextInventoryPlan, AShareBeyondItsStratumIsTheWholeStratum)
{
    // Ten live plants of variance 100 beside ten of variance 1, mean about 10:
    // ±1 % needs stratum 1 whole (its share of the totals tried goes past
    // 10), and measured whole it adds nothing to the half-width.
    const SamplePlanBasis basis =
        Basing_SamplePlan_Strat({stratum(1, 10, valuesOf({10 - std::sqrt(50.0), 10 + std::sqrt(50.0)})),
                                 stratum(2, 10, valuesOf({10 - std::sqrt(0.5), 10 + std::sqrt(0.5)}))});
    const PlannedSample planned = Planning_NextInventory(basis, 1);
    ASSERT_TRUE(planned.n);
    TValues t;
    // The variances are given as round numbers: two values at 10 ± the root of 50 give (50 + 50) /
    // 1 = 100. Those computed from the roots may differ by rounding, so the sizes are compared
    // here but not the half-widths.
    const PlainPlan plain = plainStratifiedPlan(t, 0.01 * basis.Mean, {{10, 100}, {10, 1}});
    EXPECT_EQ(planned.StratumN, plain.strata);
    ASSERT_EQ(planned.StratumN.size(), 2u);
    EXPECT_EQ(planned.StratumN[0], 10);
    EXPECT_LE(planned.StratumN[1], 10);
    // The total has to count the capped 10 of stratum 1, not the larger share that was cut.
    EXPECT_EQ(*planned.n, 10 + planned.StratumN[1]);
}

TEST_F(NextInventoryPlan, PrecisionsOfThePanelAndCommandLine)
{
    // Both limits, 1 and 50, are accepted, and up to two decimals. 12.34 passes although no double
    // holds it exactly, while 10.125 fails for its third decimal.
    const std::pair<double, bool> cases[] = {{1, true},       {50, true},    {33.5, true},
                                             {12.34, true},   {0.99, false}, {50.01, false},
                                             {10.125, false}, {0, false},    {-10, false}};
    for (const auto& [precision, accepted] : cases)
        EXPECT_EQ(IsPlanPrecision(precision), accepted) << precision;
}

TEST_F(NextInventoryPlan, LinesInEnglishAndInFrenchWithTheDecimalComma)
{
    const BiomassDic plots = valuesOf({13192.38, 21367.81, 9120.5, 30111.0, 15007.25, 13717.2});
    const SamplePlanBasis bushland = Basing_SamplePlan_Simple(PlanSampleUnit::Plot, plots, 1250);
    // The same six values as plants, so the two lines differ in their words and not in their
    // numbers; in French the ending of the participle changes too.
    const SamplePlanBasis plantation = Basing_SamplePlan_Simple(PlanSampleUnit::Plant, plots, 1250);
    const PlannedSample plots33 = Planning_NextInventory(bushland, 33.5);
    // The counts come from the plans themselves: this test is about the wording, and the sizes are
    // checked elsewhere.
    const QString n = QString::number(*plots33.n);
    const PlannedSample plants33 = Planning_NextInventory(plantation, 33.5);
    // The strata are numbered 1 and 4, so a line that printed positions instead of stratum numbers
    // would say 2 and fail.
    const SamplePlanBasis strat = Basing_SamplePlan_Strat(
        {stratum(1, 1140, valuesOf({1.80, 1.87, 1.62, 2.10})), stratum(4, 2500, valuesOf({1.2, 0.7, 1.5, 0.9}))});
    const PlannedSample planned = Planning_NextInventory(strat, 33.5);
    const QString n1 = QString::number(planned.StratumN.at(0));
    const QString n4 = QString::number(planned.StratumN.at(1));
    const QString total = QString::number(*planned.n);
    // The half-width each plan gives, F1 with the decimal point or comma.
    auto gives = [](const PlannedSample& p, QChar point) {
        // QString::number writes a point whatever the locale, so the comma is put in by hand for
        // the French lines.
        return QString::number(p.HalfWidth, 'f', 1).replace(QLatin1Char('.'), point);
    };
    const QChar dot = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    const SamplePlanBasis single = Basing_SamplePlan_Simple(PlanSampleUnit::Plot, valuesOf({5}), 1250);

    useEnglish();
    // Plans by itself from the basis and the list of precisions, and ends its heading and its line
    // with CR LF; Writing_PlanLine takes a finished plan and adds no line end.
    EXPECT_EQ(samplePlanText(bushland, {33.5}),
              QStringLiteral("Sampling plan (95 % confidence, from the variance of this inventory)\r\n"
                             "Precision ±33.5 %: ")
                  + n + QStringLiteral(" plots give ±") + gives(plots33, dot) + QStringLiteral(" % (6 measured)\r\n"));
    EXPECT_EQ(Writing_PlanLine(plantation, plants33),
              QStringLiteral("Precision ±33.5 %: ") + QString::number(*plants33.n) + QStringLiteral(" plants give ±")
                  + gives(plants33, dot) + QStringLiteral(" % (6 measured)"));
    EXPECT_EQ(Writing_PlanLine(strat, planned),
              QStringLiteral("Precision ±33.5 %: ") + total + QStringLiteral(" plants give ±") + gives(planned, dot)
                  + QStringLiteral(" % (stratum 1: ") + n1 + QStringLiteral(", stratum 4: ") + n4
                  + QStringLiteral("; 8 measured)"));
    // A refused plan gives its reason in place of the sizes. A whole precision is written without
    // decimals, ±10 and not ±10.0.
    EXPECT_EQ(Writing_PlanLine(single, Planning_NextInventory(single, 10)),
              QStringLiteral("Precision ±10 %: no plan, a single plot was measured: its variance is unknown"));

    useFrench();
    // Needed besides the language for the decimal comma. The plans made before the switch are
    // written again below, so sizes and half-widths must be turned into text at writing.
    useFrenchRegionalSettings();
    EXPECT_EQ(samplePlanText(bushland, {33.5}),
              QStringLiteral("Plan d'échantillonnage (confiance de 95 %, d'après la variance de cet inventaire)\r\n"
                             "Précision ±33,5 % : ")
                  + n + QStringLiteral(" parcelles donnent ±") + gives(plots33, comma)
                  + QStringLiteral(" % (6 mesurées)\r\n"));
    EXPECT_EQ(Writing_PlanLine(plantation, plants33),
              QStringLiteral("Précision ±33,5 % : ") + QString::number(*plants33.n)
                  + QStringLiteral(" plants donnent ±") + gives(plants33, comma) + QStringLiteral(" % (6 mesurés)"));
    EXPECT_EQ(Writing_PlanLine(strat, planned),
              QStringLiteral("Précision ±33,5 % : ") + total + QStringLiteral(" plants donnent ±")
                  + gives(planned, comma) + QStringLiteral(" % (strate 1 : ") + n1 + QStringLiteral(", strate 4 : ")
                  + n4 + QStringLiteral(" ; 8 mesurés)"));
    // Planned again after the switch, because a refusal keeps the language in which it was made;
    // an English plan would put an English reason into the French line.
    EXPECT_EQ(Writing_PlanLine(single, Planning_NextInventory(single, 10)),
              QStringLiteral("Précision ±10 % : pas de plan, une seule parcelle a été mesurée : sa variance est "
                             "inconnue"));
}

} // namespace
} // namespace lignovar::testing
