// Mean, total and standard error of the plant biomasses, with the t value of
// their 95 % interval, for simple and stratified random sampling.

#include "plantation/DataStrctPlantation.h"
#include "plantation/PlantationFailures.h"

#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"
#include "stats/StatisticsUtilities.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace lignovar {
namespace {

// Two-sided 95 % t value; not a number where the degrees of freedom are
// undefined or below 1.
double tValueOf(int degreesOfFreedom)
{
    if (degreesOfFreedom < 1)
        return std::numeric_limits<double>::quiet_NaN();
    return StatisticsUtilities::Calculating_t_value(degreesOfFreedom);
}

} // namespace

double DataStrctPlantation::CalculatingBiomassValues_Simple(double& mean, double& SDMean, double& var,
                                                            double& TotalBiom, int Current_Nb_plant) const
{
    mean = SDMean = var = TotalBiom = 0;
    return guarded(biomassFillingPrefix(), 0.0, [&] {
        if (!plantTreeBiomass)
            throw std::logic_error("the plant biomasses were not computed");
        const int sampled = static_cast<int>(plantTreeBiomass->size());
        mean = StatisticsUtilities::Calculating_TreeBiomassMean(*plantTreeBiomass);
        var = StatisticsUtilities::Calculating_TreeBiomassVariance(*plantTreeBiomass, mean);
        SDMean = StatisticsUtilities::Calculating_TreeBiomassSD_of_Mean(sampled, Current_Nb_plant, var);
        TotalBiom = Current_Nb_plant * mean;
        return tValueOf(sampled - 1);
    });
}

double DataStrctPlantation::CalculatingBiomassValues_Strat(double& meanWnn, double& SDMean, double& TotalBiom,
                                                           int Current_Nb_plant,
                                                           StratumStatisticsMap& statisValues) const
{
    meanWnn = SDMean = TotalBiom = 0;
    return guarded(biomassFillingPrefix(), 0.0, [&] {
        if (!StratplantTreeBiomass || !StratdataDic)
            throw std::logic_error("the plant biomasses of the strata were not computed");
        double sumOfG = 0;        // V: sum of SE_h² W_h²
        double sumForFreedom = 0; // Q: sum of (SE_h² W_h²)² / (n_h - 1)
        for (const auto& [stratum, biomass] : *StratplantTreeBiomass) {
            const int live = StratdataDic->at(stratum);
            const double weight = static_cast<double>(live) / Current_Nb_plant;
            const int sampled = static_cast<int>(biomass.size());
            const double stratumMean = StatisticsUtilities::Calculating_TreeBiomassMean(biomass);
            const double stratumVar = StatisticsUtilities::Calculating_TreeBiomassVariance(biomass, stratumMean);
            // The finite-population factor uses the plantation's live total.
            const double se =
                StatisticsUtilities::Calculating_TreeBiomassSD_of_Mean(sampled, Current_Nb_plant, stratumVar);
            const double stratumTotal = live * stratumMean;
            statisValues.insert_or_assign(stratum, StratumStatistics{weight, stratumMean, stratumVar, stratumTotal});
            meanWnn += weight * stratumMean;
            TotalBiom += stratumTotal;
            const double g = se * se * (weight * weight);
            sumOfG += g;
            sumForFreedom += g * g / (sampled - 1);
        }
        SDMean = std::sqrt(sumOfG);
        // Satterthwaite effective degrees of freedom, rounded half up.
        const double freedom = sumOfG * sumOfG / sumForFreedom;
        if (!(freedom >= 0 && freedom < std::numeric_limits<int>::max()))
            return tValueOf(0);
        return tValueOf(BiomassUtilities::RoundingToInt(freedom, static_cast<int>(freedom)));
    });
}

} // namespace lignovar
