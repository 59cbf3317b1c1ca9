// The biomass of each sample plant by its clone's equation: the three models,
// the constants of the 18 clones, and the filling of the biomass maps.

#include "plantation/DataStrctPlantation.h"
#include "plantation/PlantationFailures.h"

#include "platform/Failure.h"
#include "platform/Progress.h"
#include "reference/BiomassUtilities.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace lignovar {
namespace {

// Mean diameter (mm) and mean height (cm) of the kept stems.
std::pair<double, double> meanDiameterHeight(std::span<const NoeudStemData> stems)
{
    // Without this stop the division below would be 0.0 / 0.0, and the resulting NaN would run
    // through the equations into the biomass.
    if (stems.empty())
        throw std::invalid_argument("a plant without any kept stem");
    double diameters = 0;
    double heights = 0;
    for (const NoeudStemData& stem : stems) {
        diameters += stem.Diameter();
        heights += stem.Height();
    }
    const auto count = static_cast<double>(stems.size());
    return {diameters / count, heights / count};
}

// ln(N + 1), the 1 added as a whole number (without overflow at the top of
// the 32-bit range).
double logStemsPlusOne(int declared) { return std::log(static_cast<double>(static_cast<std::int64_t>(declared) + 1)); }

} // namespace

// Both filling methods take their error prefix from here, so a failure reads the same for simple
// and stratified sampling. The string is built once and the reference stays valid between calls.
const QString& biomassFillingPrefix()
{
    static const QString prefix = QStringLiteral("Error on method of Filling of  Tree Biomass dictionary:  ");
    return prefix;
}

// Picks the model and constants of the clone. The view carries two counts that may differ: the
// declared number of stems, which enters the equations as N, and the list of kept stems, which
// supplies diameters and heights. A number outside 1 to 18 gives 0.0 without looking at the stems,
// so an empty list raises nothing there.
double DataStrctPlantation::Calculating_TreeBiomass(int IDClone, const PlantStemsView& ValueStem)
{
    return guarded(QStringLiteral("Error on Error on method of Calculating_TreeBiomass of Biomass:  "), 0.0, [&] {
        const std::span<const NoeudStemData> stems = ValueStem.second;
        const int declared = ValueStem.first;
        switch (IDClone) {
        case 1: return CalculatingEqModel_5(stems, declared, 0.5881, 2.3639, -0.063);
        case 2: return CalculatingEqModel_5(stems, declared, 0.0055, 0.811, 1.6333);
        case 3:
            return CalculatingEqModel_7(stems, declared, 23, 1.0203, -4.4792, 0.8422, 3.5726, -0.0237, 0.0025, -0.1848);
        case 4: return CalculatingEqModel_6(stems, declared, 94.0522, 0.0026);
        case 5:
            return CalculatingEqModel_7(stems, declared, 46, 1.0151, -4.9661, 0.8755, 2.8218, 0.0025, 0.0001, -0.1393);
        case 6:
            return CalculatingEqModel_7(stems, declared, 24, 1.0143, -4.8874, 0.8724, 1.5345, 0.0797, -0.0021, -0.0955);
        case 7: return CalculatingEqModel_5(stems, declared, 0.0888, 1.0111, 0.9934);
        case 8: return CalculatingEqModel_5(stems, declared, 0.0648, 1.2975, 0.8281);
        case 9: return CalculatingEqModel_5(stems, declared, 0.0485, 1.195, 0.9362);
        case 10: return CalculatingEqModel_5(stems, declared, 1.0562, 2.5382, -0.3548);
        case 11:
            return CalculatingEqModel_7(stems, declared, 10, 1.0095, -3.8801, 0.8233, 5.0406, 0.1257, -0.014, -0.9274);
        case 12: return CalculatingEqModel_5(stems, declared, 0.0066, 0.729, 1.6073);
        case 13: return CalculatingEqModel_6(stems, declared, 94.05264, 0.00362);
        case 14: return CalculatingEqModel_5(stems, declared, 3365.3397, 2.4646, -1.4839);
        case 15: return CalculatingEqModel_5(stems, declared, 1977.8989, 2.4233, -1.3784);
        case 16:
            return CalculatingEqModel_7(stems, declared, 10, 1.0094, -6.5944, 0.9974, 2.5079, -0.0221, 0.0063, -0.8237);
        case 17:
            return CalculatingEqModel_7(stems, declared, 10, 1.0652, -5.2763, 0.9248, 2.3693, -0.2221, 0.016, -0.3588);
        case 18: return CalculatingEqModel_5(stems, declared, 2.035, 2.2138, -0.1781);
        default: return 0.0;
        }
    });
}

// Gives callers the same means that the equations use, including the exception for an empty list.
std::pair<double, double> DataStrctPlantation::Calculating_MeanDiameterHeight(std::span<const NoeudStemData> stems)
{
    return meanDiameterHeight(stems);
}

// Computes ln(N + 1) * A * D^B * H^C / 1000 from the mean diameter D and mean height H, not stem
// by stem. For clone 7 with N = 1, D = 20 and H = 200 this is 0.6931 * 0.0888 * 20.68 * 193.1 /
// 1000, about 0.246. Where C is negative, as for clone 1, the mean height must be above 0.
double DataStrctPlantation::CalculatingEqModel_5(std::span<const NoeudStemData> stemDataList, int Total_nb_stem,
                                                 double ParamA, double ParamB, double ParamC)
{
    const auto [meanDiameter, meanHeight] = meanDiameterHeight(stemDataList);
    return logStemsPlusOne(Total_nb_stem) * ParamA * std::pow(meanDiameter, ParamB) * std::pow(meanHeight, ParamC)
           / 1000;
}

// Here A is added to the size term instead of multiplying it. For clone 4 with N = 1, D = 20 and H
// = 200, D * D * H is 80000, the bracket is 94.0522 + 208 = 302.0522, and the result is about
// 0.209.
double DataStrctPlantation::CalculatingEqModel_6(std::span<const NoeudStemData> stemDataList, int Total_nb_stem,
                                                 double ParamA, double ParamB)
{
    const auto [meanDiameter, meanHeight] = meanDiameterHeight(stemDataList);
    return logStemsPlusOne(Total_nb_stem) * (ParamA + ParamB * (meanDiameter * meanDiameter) * meanHeight) / 1000;
}

// Unlike the other two models, this one sums an estimate for each kept stem and then divides by a
// share q. The means and the declared count act only through q, and ln(N + 1) is not used.
double DataStrctPlantation::CalculatingEqModel_7(std::span<const NoeudStemData> stemDataList, int Total_nb_stem,
                                                 int n_obs, double CF, double Ca, double Cb, double ParamA,
                                                 double ParamB, double ParamC, double ParamD)
{
    const auto [meanDiameter, meanHeight] = meanDiameterHeight(stemDataList);
    double stemSum = 0;
    for (const NoeudStemData& stem : stemDataList)
        stemSum += CF * std::exp(Ca + Cb * std::log(stem.Diameter() * stem.Diameter() * stem.Height()));
    const double eta = ParamA + ParamB * meanDiameter + ParamC * meanHeight + ParamD * Total_nb_stem;
    // The logistic function turns eta into a share between 0 and 1. For clone 11 with D = 20, H =
    // 200 and N = 3, eta is 1.9724 and p about 0.878.
    const double p = std::exp(eta) / (std::exp(eta) + 1);
    // Undoes the squeeze (y * (n - 1) + 0.5) / n, which moves shares towards one half. With n_obs
    // = 10, p = 0.878 becomes q = 0.92, and p = 0.5 stays 0.5.
    const double q = (n_obs * p - 0.5) / (n_obs - 1);
    return stemSum / q / 1000;
}

void DataStrctPlantation::Filling_TreeBiomassPlant(int IDClone)
{
    guardedVoid(biomassFillingPrefix(), [&] {
        // Clearing first keeps the biomass of an earlier clone from surviving an early return. The
        // result then has distinct states: no map without plant data, an empty map without the
        // clone table, otherwise one filled plant by plant.
        plantTreeBiomass.reset();
        if (!plantDataDic)
            return;
        plantTreeBiomass.emplace();
        if (!BiomassUtilities::CloneDic)
            return;
        const PlantStore& plants = plantDataDic->store();
        const std::uint32_t count = plants.plantCount();
        plantTreeBiomass->reserve(count);
        for (std::uint32_t plant = 0; plant < count; ++plant) {
            plantTreeBiomass->emplaceNew(plants.tree(plant), Calculating_TreeBiomass(IDClone, plants.plant(plant)));
            reportingProgress(progress, plant + 1, count);
        }
    });
}

// Follows the same steps as Filling_TreeBiomassPlant, with one inner table for each stratum.
void DataStrctPlantation::Filling_TreeBiomassPlantStrat(int IDClone)
{
    guardedVoid(biomassFillingPrefix(), [&] {
        StratplantTreeBiomass.reset();
        if (!StratplantDataDic)
            return;
        StratplantTreeBiomass.emplace();
        if (!BiomassUtilities::CloneDic)
            return;
        // The strata in table order first, then the plants in reading
        // order, each into its stratum's table.
        const PlantStore& plants = StratplantDataDic->store();
        StratplantTreeBiomass->reserve(plants.strata().size());
        // The subscript creates the stratum's table, so a stratum has one even before a plant is
        // put into it.
        for (const PlantStore::Stratum& stratum : plants.strata())
            (*StratplantTreeBiomass)[stratum.number].reserve(stratum.count);
        // Adding a stratum later could move the tables and leave these pointers dangling, so they
        // are gathered after the loop above. stratumOf indexes this list, so the map must iterate
        // in the order of plants.strata() and stratum numbers must not repeat.
        std::vector<TreeBiomassMap*> strata; // by stratum position, once none is added any more
        for (auto it = StratplantTreeBiomass->begin(); it != StratplantTreeBiomass->end(); ++it)
            strata.push_back(&it.value());
        const std::uint32_t count = plants.plantCount();
        for (std::uint32_t plant = 0; plant < count; ++plant) {
            strata[plants.stratumOf(plant)]->emplaceNew(plants.tree(plant),
                                                        Calculating_TreeBiomass(IDClone, plants.plant(plant)));
            reportingProgress(progress, plant + 1, count);
        }
    });
}

} // namespace lignovar
