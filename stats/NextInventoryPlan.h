#pragma once
// The sampling plan of the next inventory from the estimate just made: how
// many plots (bushland) or plants (plantation) give the mean within a
// precision, in percent of the mean at 95 % confidence, when the next
// inventory varies as this one did. The plan is the smallest sample whose
// half-width, as the report of that inventory will compute it, does not
// exceed the precision: simple random sampling the smallest n (2 to N) with
// t(n - 1) s sqrt((1 - n / N) / n) at most precision / 100 x mean;
// stratified random sampling the smallest total shared over the strata in
// proportion to live plants x standard deviation (at least two plants and at
// most the live plants of a stratum) whose half-width, with t of the
// Satterthwaite degrees of freedom, is at most that. Not the sample-size
// windows' formulas: those stop short of the precision by a few plots.

#include "stats/StatisticsUtilities.h"

#include <QString>

#include <optional>
#include <vector>

namespace lignovar::StatisticsUtilities {

// What was sampled: the words of the plan's texts.
enum class PlanSampleUnit { Plot, Plant };

// One stratum of a stratified estimate.
struct PlanStratum {
    int Stratum = 0;     // stratum number, as in the report
    int LiveTrees = 0;   // live plants of the stratum
    int Measured = 0;    // sample plants of the stratum
    double Mean = 0;     // mean biomass of a sample plant (kg)
    double Variance = 0; // their sample variance (kg²)
};

// What an estimate holds for planning. Simple: the mean and variance of the
// sampled values (plots in kg per hectare, plants in kg) and N, the units of
// the population; stratified: the strata.
struct SamplePlanBasis {
    PlanSampleUnit Unit = PlanSampleUnit::Plot;
    bool Stratified = false;
    int Measured = 0; // plots or plants of this inventory (every stratum)
    double Mean = 0;
    double Variance = 0;
    int N = 0;
    std::vector<PlanStratum> Strata;
};

// The basis of a simple random sample: mean and variance of values computed
// as the estimates compute them, N the plots of the land or the live plants.
// The values: a BiomassDic or any table that iterates as it does.
template <class Biomasses = BiomassDic>
SamplePlanBasis Basing_SamplePlan_Simple(PlanSampleUnit unit, const Biomasses& values, int N)
{
    SamplePlanBasis basis;
    basis.Unit = unit;
    basis.Measured = static_cast<int>(values.size());
    basis.N = N;
    if (values.empty())
        return basis;
    basis.Mean = Calculating_TreeBiomassMean(values);
    basis.Variance = Calculating_TreeBiomassVariance(values, basis.Mean);
    return basis;
}
// The basis of a stratified sample of plants, the strata in report order.
SamplePlanBasis Basing_SamplePlan_Strat(std::vector<PlanStratum> strata);

// The plan for one precision.
struct PlannedSample {
    double Precision = 0;      // percent of the mean
    std::optional<int> n;      // plots or plants needed; nothing when Refusal says why
    std::vector<int> StratumN; // stratified: needed per stratum, in the basis's order (at least two
                               // in a stratum of live plants, at most its live plants); n is their sum
    int More = 0;              // still to measure beyond this inventory (stratified: summed over the
                               // strata short of their share); 0: the precision is already reached
    double HalfWidth = 0;      // the 95 % half-width n gives, percent of the mean (at most Precision)
    QString Refusal;           // why the sample gives no plan, in the current language
};

// The plan for precision percent (above 0). No plan, and why, for a sample
// of fewer than two plots or plants (in a stratum, for stratified
// sampling), a variance of 0 (in every stratum), a mean not above 0, a
// population smaller than the sample, or values that are not finite.
PlannedSample Planning_NextInventory(const SamplePlanBasis& basis, double precision);

// The precisions of the plan panel, percent.
inline constexpr double PlanPrecisions[] = {5, 10, 15, 20};
inline constexpr double PlanMinimumPrecision = 1;  // percent
inline constexpr double PlanMaximumPrecision = 50; // percent

// Whether precision can be planned by the panel and the command line: 1 to
// 50 % with at most two decimals.
bool IsPlanPrecision(double precision);

// The heading of a plan printed after a report, in the current language.
QString PlanHeading();
// "37 plots give ±9.8 %": the plan and the half-width it gives (F1), in the
// current language and regional decimal separator; empty without a plan.
QString Writing_PlanGives(const SamplePlanBasis& basis, const PlannedSample& planned);
// "Precision ±10 %: 37 plots give ±9.8 % (6 measured)", or the reason after
// the precision, in the current language and regional decimal separator.
QString Writing_PlanLine(const SamplePlanBasis& basis, const PlannedSample& planned);
// The heading and one line per precision, each ended by CR LF like the
// reports.
QString samplePlanText(const SamplePlanBasis& basis, const std::vector<double>& precisions);

} // namespace lignovar::StatisticsUtilities
