#pragma once
// The Compute of the two sample-size planning windows without the windows:
// the built-in mean and variance of the 18 clones, the simple random
// sampling sample size with its population and mortality adjustment, and the
// reading of the typed stratum rows of stratified random sampling. The
// windows and lignovar-cli call these, so both give the same numbers and
// messages.

#include "stats/StatisticsUtilities.h"

#include <QString>

#include <optional>
#include <vector>

namespace lignovar::StatisticsUtilities {

// Built-in values of one clone of the simple random sampling window: mean
// biomass of a plant in grams and its variance in grams squared.
struct NoeudCloneMeanVar {
    double Mean;
    double Variance;
};

inline constexpr int NbSampleSizeClones = 18;

// The values of clone 1 to 18 (the numbers its labels show); nothing for
// any other number.
std::optional<NoeudCloneMeanVar> GettingCloneMeanVar(int clone);

// Sample size n of simple random sampling, as the window's Compute gives it.
// mean (g) and variance (g²): 0 stands for an empty or unreadable own value
// and, like a value below 0, shows "Variance  and/or  Mean value entered are
// invalid". precision in percent of the mean (the allowable error).
// population: absent when no population size is given; 0 (empty or
// unreadable) shows "N value is invalid". mortality in percent (0 to 40)
// applies with a population: n′ is the size for the rounded live population
// and n = population / live × n′, rounded half up, and never more than the
// population. Nothing after a message (also when the search itself reports a
// failure).
std::optional<int> Calculating_SampleSize_SimpleRS(double mean, double variance, double precision,
                                                   std::optional<int> population, double mortality);

// One row of the stratified window as typed: its number-of-trees, mean and
// variance boxes and its mortality rate (percent).
struct NoeudStratumRowText {
    QString TreeNbText;
    double MortalityRate = 0;
    QString MeanText;
    QString VarianceText;
};

// The rows read with the regional settings (a whole number of trees, decimal
// mean and variance, none empty), for Calculating_n_Stratified. The first
// bad row shows "Error in data entered, wrong data format or missing data"
// and gives nothing.
std::optional<std::vector<NoeudStratumEntry>> Reading_StratumRows(const std::vector<NoeudStratumRowText>& rows);

} // namespace lignovar::StatisticsUtilities
