#include "stats/SampleSizePlanning.h"

#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <algorithm>
#include <array>

namespace lignovar::StatisticsUtilities {
namespace {

// Mean (g) and variance (g²) of a plant, clones 1 to 18, as the window's
// labels write them.
constexpr std::array<NoeudCloneMeanVar, NbSampleSizeClones> cloneMeanVar{{
    {1699.9525, 3179233.068},
    {577.8808, 78811.80334},
    {1823.8507, 2747845.295},
    {1026.2707, 660098.0763},
    {2855.994, 4243746.673},
    {4199.7353, 1087956.223},
    {2069.9193, 4652136.511},
    {1405.198, 2806553.362},
    {1486.7295, 3400605.229},
    {1327.5489, 2369554.089},
    {3107.860, 4333850.437},
    {1029.180, 852594.7976},
    {2120.290, 3268860.746},
    {2155.550, 1646857.863},
    {2143.797, 2093736.651},
    {2844.540, 7086811.55},
    {811.640, 379987.7942},
    {1103.860, 566407.9642},
}};

int roundedHalfUp(double value) { return BiomassUtilities::RoundingToInt(value, static_cast<int>(value)); }

} // namespace

std::optional<NoeudCloneMeanVar> GettingCloneMeanVar(int clone)
{
    if (clone < 1 || clone > NbSampleSizeClones)
        return std::nullopt;
    return cloneMeanVar[static_cast<std::size_t>(clone - 1)];
}

std::optional<int> Calculating_SampleSize_SimpleRS(double mean, double variance, double precision,
                                                   std::optional<int> population, double mortality)
{
    // Only a pasted own value can hold a sign: a mean or variance below 0 is
    // as invalid as a missing one.
    if (!(mean > 0) || !(variance > 0)) {
        showPlain(BiomassUtilities::Choose(QStringLiteral("Variance  and/or  Mean value entered are invalid"),
                                           QStringLiteral("La valeur saisie de la variance et/ou de la moyenne n'est "
                                                          "pas valide")));
        return std::nullopt;
    }
    const double AE = (precision / 100) * mean;
    if (!population) {
        const int n = Calculating_n(AE, variance);
        return n > 0 ? std::optional<int>(n) : std::nullopt;
    }
    if (*population <= 0) {
        showPlain(BiomassUtilities::Choose(QStringLiteral("N value is invalid"),
                                           QStringLiteral("La valuer de N n'est pas valide.")));
        return std::nullopt;
    }
    const double live = *population * (1 - mortality / 100);
    const int nLive = Calculating_n_with_N(AE, variance, roundedHalfUp(live));
    if (nLive <= 0)
        return std::nullopt;
    // Raised for mortality with the unrounded live population, but never
    // beyond the population: a live count rounded up (0.6 plants counted as 1)
    // would otherwise ask for more plants than there are.
    return roundedHalfUp(std::min((*population / live) * nLive, static_cast<double>(*population)));
}

std::optional<std::vector<NoeudStratumEntry>> Reading_StratumRows(const std::vector<NoeudStratumRowText>& rows)
{
    std::vector<NoeudStratumEntry> strata;
    for (const NoeudStratumRowText& row : rows) {
        const std::optional<int> trees = Numbers::readInt(row.TreeNbText);
        const std::optional<double> mean = Numbers::readDouble(row.MeanText);
        const std::optional<double> variance = Numbers::readDouble(row.VarianceText);
        if (!trees || !mean || !variance) {
            showPlain(BiomassUtilities::Choose(
                QStringLiteral("Error in data entered, wrong data format or missing data"),
                QStringLiteral("Erreur dans les données entrées, format de données invalides ou manquantes")));
            return std::nullopt;
        }
        strata.push_back({*trees, row.MortalityRate, *mean, *variance});
    }
    return strata;
}

} // namespace lignovar::StatisticsUtilities
