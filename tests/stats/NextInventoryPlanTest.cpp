// The plan of the next inventory: sample sizes from an estimate's own mean
// and variance, the reasons when the sample gives none, and its text lines.

#include "stats/NextInventoryPlan.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lignovar::testing {
namespace {

using namespace StatisticsUtilities;

class NextInventoryPlan : public LignovarTest {
protected:
    void TearDown() override
    {
        // The plan tells why in its rows; it never shows a box.
        EXPECT_TRUE(platform().messages.empty());
        LignovarTest::TearDown();
    }
};

BiomassDic valuesOf(std::initializer_list<double> values)
{
    BiomassDic dic;
    int key = 0;
    for (const double value : values)
        dic.emplace(++key, value);
    return dic;
}

const std::vector<double> precisions{5, 10, 15, 20, 33.5};

TEST_F(NextInventoryPlan, SimpleSamplePlansWithTheFiniteSampleSizeOfItsMeanAndVariance)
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SamplePlanBasis basis = Basing_SamplePlan_Simple(row.unit, row.values, row.N);
        const double mean = Calculating_TreeBiomassMean(row.values);
        const double variance = Calculating_TreeBiomassVariance(row.values, mean);
        EXPECT_EQ(basis.Measured, static_cast<int>(row.values.size()));
        for (const double precision : precisions) {
            SCOPED_TRACE(precision);
            const PlannedSample planned = Planning_NextInventory(basis, precision);
            const int n = Calculating_n_with_N((precision / 100) * mean, variance, row.N);
            ASSERT_TRUE(planned.n) << planned.Refusal.toStdString();
            EXPECT_EQ(*planned.n, n);
            EXPECT_LE(*planned.n, row.N);
            EXPECT_EQ(planned.More, std::max(0, n - basis.Measured));
            EXPECT_TRUE(planned.Refusal.isEmpty());
        }
    }
}

TEST_F(NextInventoryPlan, APrecisionTheSampleAlreadyMeetsNeedsNoMore)
{
    // Twelve plants that vary little: ±50 % needs fewer than were measured.
    const SamplePlanBasis basis = Basing_SamplePlan_Simple(
        PlanSampleUnit::Plant, valuesOf({2.0, 2.1, 1.9, 2.2, 1.8, 2.05, 1.95, 2.15, 1.85, 2.0, 2.1, 1.9}), 5000);
    const PlannedSample wide = Planning_NextInventory(basis, 50);
    ASSERT_TRUE(wide.n);
    EXPECT_LT(*wide.n, basis.Measured);
    EXPECT_EQ(wide.More, 0);
    const PlannedSample narrow = Planning_NextInventory(basis, 1);
    ASSERT_TRUE(narrow.n);
    EXPECT_EQ(narrow.More, *narrow.n - basis.Measured);
    EXPECT_GT(narrow.More, 0);
}

struct RefusalCase {
    const char* name;
    SamplePlanBasis basis;
    const char* english;
    const char* french;
};

PlanStratum stratum(int number, int live, BiomassDic values)
{
    const double mean = Calculating_TreeBiomassMean(values);
    return {number, live, static_cast<int>(values.size()), mean, Calculating_TreeBiomassVariance(values, mean)};
}

TEST_F(NextInventoryPlan, ASampleThatCannotBePlannedFromSaysWhy)
{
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
        useEnglish();
        const PlannedSample english = Planning_NextInventory(c.basis, 10);
        EXPECT_FALSE(english.n);
        EXPECT_EQ(english.Refusal, QString::fromUtf8(c.english));
        useFrench();
        EXPECT_EQ(Planning_NextInventory(c.basis, 10).Refusal, QString::fromUtf8(c.french));
    }
}

TEST_F(NextInventoryPlan, StratifiedSamplePlansWithTheStratifiedSampleSizeOfItsLiveStrata)
{
    const std::vector<PlanStratum> strata{stratum(1, 1140, valuesOf({1.80, 1.87, 1.62, 2.10})),
                                          stratum(2, 2500, valuesOf({1.2, 0.7, 1.5, 0.9, 1.35})),
                                          stratum(3, 780, valuesOf({0.55, 0.62, 0.48, 0.71}))};
    const SamplePlanBasis basis = Basing_SamplePlan_Strat(strata);
    EXPECT_EQ(basis.N, 1140 + 2500 + 780);
    EXPECT_EQ(basis.Measured, 13);
    for (const double precision : precisions) {
        SCOPED_TRACE(precision);
        std::vector<NoeudStratumEntry> entries;
        for (const PlanStratum& s : strata)
            entries.push_back({s.LiveTrees, 0, s.Mean, s.Variance});
        const std::optional<StratifiedSampleSizes> sizes = Calculating_n_Stratified(entries, precision);
        ASSERT_TRUE(sizes);
        const PlannedSample planned = Planning_NextInventory(basis, precision);
        ASSERT_TRUE(planned.n) << planned.Refusal.toStdString();
        ASSERT_EQ(planned.StratumN.size(), strata.size());
        int total = 0;
        int more = 0;
        for (std::size_t k = 0; k < strata.size(); ++k) {
            // Two plants at least in a stratum: its variance needs them.
            EXPECT_EQ(planned.StratumN[k], std::max(sizes->StratumN[k], 2)) << k;
            total += planned.StratumN[k];
            more += std::max(0, planned.StratumN[k] - strata[k].Measured);
        }
        EXPECT_EQ(*planned.n, total);
        EXPECT_EQ(planned.More, more);
    }
}

TEST_F(NextInventoryPlan, AStratumAheadOfItsShareDoesNotMakeUpForAnotherBehind)
{
    // Stratum 1 measured 40 plants of little spread, stratum 2 two plants of a
    // wide one: stratum 2 is short whatever stratum 1 has to spare.
    BiomassDic flat;
    for (int tree = 1; tree <= 40; ++tree)
        flat.emplace(tree, tree % 2 == 0 ? 2.0 : 2.02);
    const SamplePlanBasis basis =
        Basing_SamplePlan_Strat({stratum(1, 5000, flat), stratum(2, 5000, valuesOf({0.5, 4.5}))});
    const PlannedSample planned = Planning_NextInventory(basis, 10);
    ASSERT_TRUE(planned.n);
    ASSERT_EQ(planned.StratumN.size(), 2u);
    EXPECT_LT(planned.StratumN[0], 40);
    EXPECT_GT(planned.StratumN[1], 2);
    EXPECT_EQ(planned.More, planned.StratumN[1] - 2);
}

TEST_F(NextInventoryPlan, AShareBeyondItsStratumIsTheWholeStratum)
{
    // Ten live plants of variance 100 beside ten of variance 1, mean about 10:
    // ±1 % gives stratum 1 a share of about 10.9 plants of its 10.
    const SamplePlanBasis basis =
        Basing_SamplePlan_Strat({stratum(1, 10, valuesOf({10 - std::sqrt(50.0), 10 + std::sqrt(50.0)})),
                                 stratum(2, 10, valuesOf({10 - std::sqrt(0.5), 10 + std::sqrt(0.5)}))});
    const std::optional<StratifiedSampleSizes> sizes =
        Calculating_n_Stratified({{10, 0, basis.Strata[0].Mean, basis.Strata[0].Variance},
                                  {10, 0, basis.Strata[1].Mean, basis.Strata[1].Variance}},
                                 1);
    ASSERT_TRUE(sizes);
    ASSERT_GT(sizes->StratumN[0], 10) << "the case no longer shows the fault";
    const PlannedSample planned = Planning_NextInventory(basis, 1);
    ASSERT_TRUE(planned.n);
    const int second = std::max(2, sizes->StratumN[1]);
    EXPECT_EQ(planned.StratumN, (std::vector<int>{10, second}));
    EXPECT_EQ(*planned.n, 10 + second);
}

TEST_F(NextInventoryPlan, PrecisionsOfThePanelAndCommandLine)
{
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
    const SamplePlanBasis plantation = Basing_SamplePlan_Simple(PlanSampleUnit::Plant, plots, 1250);
    const QString n = QString::number(*Planning_NextInventory(bushland, 33.5).n);
    const SamplePlanBasis strat = Basing_SamplePlan_Strat(
        {stratum(1, 1140, valuesOf({1.80, 1.87, 1.62, 2.10})), stratum(4, 2500, valuesOf({1.2, 0.7, 1.5, 0.9}))});
    const PlannedSample planned = Planning_NextInventory(strat, 33.5);
    const QString n1 = QString::number(planned.StratumN.at(0));
    const QString n4 = QString::number(planned.StratumN.at(1));
    const QString total = QString::number(*planned.n);
    const SamplePlanBasis single = Basing_SamplePlan_Simple(PlanSampleUnit::Plot, valuesOf({5}), 1250);

    useEnglish();
    EXPECT_EQ(Writing_SamplePlan(bushland, {33.5}),
              QStringLiteral("Sampling plan (95 % confidence, from the variance of this inventory)\r\n"
                             "Precision ±33.5 %: ")
                  + n + QStringLiteral(" plots (6 measured)\r\n"));
    EXPECT_EQ(Writing_PlanLine(plantation, Planning_NextInventory(plantation, 33.5)),
              QStringLiteral("Precision ±33.5 %: ") + n + QStringLiteral(" plants (6 measured)"));
    EXPECT_EQ(Writing_PlanLine(strat, planned),
              QStringLiteral("Precision ±33.5 %: ") + total + QStringLiteral(" plants (stratum 1: ") + n1
                  + QStringLiteral(", stratum 4: ") + n4 + QStringLiteral("; 8 measured)"));
    EXPECT_EQ(Writing_PlanLine(single, Planning_NextInventory(single, 10)),
              QStringLiteral("Precision ±10 %: no plan, a single plot was measured: its variance is unknown"));

    useFrench();
    useFrenchRegionalSettings();
    EXPECT_EQ(Writing_SamplePlan(bushland, {33.5}),
              QStringLiteral("Plan d'échantillonnage (confiance de 95 %, d'après la variance de cet inventaire)\r\n"
                             "Précision ±33,5 % : ")
                  + n + QStringLiteral(" parcelles (6 mesurées)\r\n"));
    EXPECT_EQ(Writing_PlanLine(plantation, Planning_NextInventory(plantation, 33.5)),
              QStringLiteral("Précision ±33,5 % : ") + n + QStringLiteral(" plants (6 mesurés)"));
    EXPECT_EQ(Writing_PlanLine(strat, planned),
              QStringLiteral("Précision ±33,5 % : ") + total + QStringLiteral(" plants (strate 1 : ") + n1
                  + QStringLiteral(", strate 4 : ") + n4 + QStringLiteral(" ; 8 mesurés)"));
    EXPECT_EQ(Writing_PlanLine(single, Planning_NextInventory(single, 10)),
              QStringLiteral("Précision ±10 % : pas de plan, une seule parcelle a été mesurée : sa variance est "
                             "inconnue"));
}

} // namespace
} // namespace lignovar::testing
