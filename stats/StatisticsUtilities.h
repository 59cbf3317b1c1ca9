#pragma once
// Estimation and sample-size formulas over a sample of biomass values: mean,
// sample variance, standard error of the mean with the finite population
// correction, the 95 % critical value of Student's t, and the smallest
// sample size for a wanted 95 % half-width, for simple random sampling
// (infinite or finite population) and for stratified random sampling.
// The formulas are unit-free: a mean and an allowable error share one unit
// (grams per plant in the sample-size windows), a variance is in that unit
// squared.

#include "platform/OrderedMap.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace lignovar::StatisticsUtilities {

// Tree (or plot) number -> biomass of that tree (or plot); only the values
// count, summed in the map's order.
using BiomassDic = OrderedMap<int, double>;

// Arithmetic mean (not a number for an empty map). Any table that iterates
// as (key, value) pairs in a fixed order and gives its size() will do.
template <class Biomasses = BiomassDic>
double Calculating_TreeBiomassMean(const Biomasses& treeBiomassDic)
{
    double sum = 0;
    for (const auto& [tree, biomass] : treeBiomassDic)
        sum += biomass;
    return sum / static_cast<double>(treeBiomassDic.size());
}
// Sample variance (divisor n - 1; not a number for fewer than two values).
// `mean` does not enter the result.
template <class Biomasses = BiomassDic>
double Calculating_TreeBiomassVariance(const Biomasses& treeBiomassDic, [[maybe_unused]] double mean)
{
    const double n = static_cast<double>(treeBiomassDic.size());
    double S = 0;
    double SS = 0;
    for (const auto& [tree, biomass] : treeBiomassDic) {
        S += biomass;
        SS += biomass * biomass;
    }
    return (SS - S * S / n) / (n - 1);
}
// Standard error of the mean of nb_treeSample values drawn from TotalTree
// units, with the finite population correction: sqrt((N - n) / N * var / n).
double Calculating_TreeBiomassSD_of_Mean(int nb_treeSample, int TotalTree, double var);
// Two-sided 95 % critical value of t with nu degrees of freedom: T(nu, 0.975).
double Calculating_t_value(int nu);
// Normal 97.5 % quantile (1.959963984540054) rounded down: every t value
// of T(nu, 0.975) exceeds it, by at least 1e-9 even at 2^31 degrees of
// freedom, so a half-width computed with it bounds the true one from below.
inline constexpr double NormalQuantileBelow = 1.95996;

// Smallest n >= 2 whose 95 % half-width t(n - 1) * sqrt(var / n) does not
// exceed AEtarget (in the unit of the mean; var in that unit squared).
// AEtarget not above 0 or not finite, var negative or not finite, or an n
// beyond 2147483647 are reported (" StatisticsUtilities::Calculataling_n",
// a blank and a description in the current language) and give 0.
int Calculating_n(double AEtarget, double var);
// Sample size for a population of N units: passes of
// 1 / (AE^2 / (t^2 var) + 1 / N) with t of the previous pass, from the
// normal value 1.96, until two passes give degrees of freedom at most 1
// apart or the size exceeds 100. A pass that gives 1 or less gives 2 (at
// most N); the result never exceeds N. Bad arguments (those of
// Calculating_n, and N < 1) are reported and give 0.
int Calculating_n_with_N(double AEtarget, double var, int N);

// One stratum of a stratified sample as typed: number of trees, mortality
// rate (percent), mean biomass of a plant (grams) and its variance (grams
// squared).
struct NoeudStratumEntry {
    int NbTrees = 0;
    double MortalityRate = 0;
    double Mean = 0;
    double Variance = 0;
};

// Sample sizes of a stratified sample, the strata in the order given.
struct StratifiedSampleSizes {
    std::vector<int> LiveTrees; // per stratum: trees x (1 - mortality / 100), rounded half up
    int TotNbTrees = 0;         // sum of the trees
    int TotLivNbTrees = 0;      // sum of the rounded live counts
    double n = 0;               // total sample size raised for mortality, before rounding
    std::vector<int>
        StratumN;   // per stratum: share of n proportional to live trees x standard deviation, rounded half up
    int TotalN = 0; // sum of StratumN (can differ from n rounded)
};

// Sample sizes for stratified random sampling with allocation proportional
// to (live trees x standard deviation) and the critical value 2, for an
// allowable error of precision percent of the weighted mean:
// n0 = (S1^2 x 4) / (L^2 E^2 + S2 x 4) with S1 = sum s_k L_k,
// S2 = sum L_k var_k, L the live total; n = total trees x n0 / L.
// When nothing can be computed (no live trees, every stratum with live
// trees of variance 0, a negative count or variance, a mortality rate
// outside 0 to 100, a value that is not finite, totals beyond 2147483647)
// a plain message in the current language says why, and nothing comes back.
std::optional<StratifiedSampleSizes> Calculating_n_Stratified(const std::vector<NoeudStratumEntry>& strata,
                                                              double precision);
// The same without a message: why nothing comes back is put in `why`
// instead.
std::optional<StratifiedSampleSizes> Calculating_n_Stratified(const std::vector<NoeudStratumEntry>& strata,
                                                              double precision, QString& why);

// One line per stratum whose sample size exceeds its number of trees, in
// the current language: "stratum 3: n is larger than its 10 trees: sample
// them all". Strata numbered from 1, in the order of strata.
QStringList Describing_OversampledStrata(const std::vector<NoeudStratumEntry>& strata,
                                         const StratifiedSampleSizes& sizes);

} // namespace lignovar::StatisticsUtilities
