#include "stats/StatisticsUtilities.h"

#include "platform/Failure.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "stats/StudentT.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace lignovar::StatisticsUtilities {

namespace {

// The fixed prefixes, each followed by a blank before the description (the
// second one ends with its own).
const QString prefix_n = QStringLiteral(" StatisticsUtilities::Calculataling_n") + QLatin1Char(' ');
const QString prefix_n_with_N = QStringLiteral(" StatisticsUtilities::Calculataling_n_with_N ");

// Why an allowable error and a variance cannot enter a sample-size search,
// in the current language, or nothing when they can.
std::optional<QString> refusal(double AEtarget, double var)
{
    if (std::isnan(AEtarget))
        return choose(u"the allowable error is not a number", u"l'erreur admissible n'est pas un nombre");
    if (!(AEtarget > 0))
        return choose(u"the allowable error must be greater than 0", u"l'erreur admissible doit être supérieure à 0");
    if (std::isinf(AEtarget))
        return choose(u"the allowable error must be a finite number", u"l'erreur admissible doit être un nombre fini");
    if (!std::isfinite(var))
        return choose(u"the variance must be a finite number", u"la variance doit être un nombre fini");
    if (var < 0)
        return choose(u"the variance must not be negative", u"la variance ne doit pas être négative");
    return std::nullopt;
}

constexpr double z_below = NormalQuantileBelow;
// T lies less than 1e-6 above the exact quantile; a half-width therefore
// exceeds its exact value by a factor below this one (rounding included).
constexpr double band_factor = 1 + 1e-6 / z_below + 1e-12;

// The smallest n >= 2 whose half-width sqrt(t^2 var / n), t = T(n - 1,
// 0.975), does not exceed AEtarget, as a search over n = 2, 3, ... defines
// it; nothing when no n up to 2147483647 qualifies. AEtarget > 0, var >= 0,
// both finite.
std::optional<int> searchSampleSize(double AEtarget, double var)
{
    // The exponent is read at run time: the compiler would otherwise turn
    // pow(t, 2.0) into t * t, which differs from it in the last bit in a few
    // cases in a thousand and then changes the sample size by one.
    volatile double two = 2.0;
    auto meets = [&](int n) {
        const double t = T(n - 1, 0.975);
        const double h = std::sqrt(std::pow(t, two) * var / n);
        return !(h > AEtarget);
    };

    // No n at or below z^2 var / AEtarget^2 qualifies, since every t exceeds
    // z (the margin of z_below covers the rounding).
    const double below = z_below * z_below * (var / AEtarget / AEtarget);
    if (!(below < static_cast<double>(INT_MAX)))
        return std::nullopt;
    const int first = std::max(2, static_cast<int>(below) + 1);

    // Gallop up from the first possible size, then bisect: `failing` never
    // qualifies, `meeting` does.
    int failing = first - 1;
    int meeting = first;
    if (!meets(first)) {
        failing = first;
        for (std::int64_t step = 1;; step *= 2) {
            const int candidate = static_cast<int>(std::min<std::int64_t>(failing + step, INT_MAX));
            if (meets(candidate)) {
                meeting = candidate;
                break;
            }
            if (candidate == INT_MAX)
                return std::nullopt;
            failing = candidate;
        }
        while (meeting - failing > 1) {
            const int middle = failing + (meeting - failing) / 2;
            if (meets(middle))
                meeting = middle;
            else
                failing = middle;
        }
    }

    // The half-width decreases with n except for the 1e-6 play of T, which
    // outweighs the decrease of sqrt(1 / n) only beyond about a million: a
    // smaller n can then qualify only within a factor band_factor^2 of the
    // failing one, and those are tried in order.
    const double lowest = std::floor(static_cast<double>(failing) / (band_factor * band_factor)) + 1;
    for (int n = std::max(first, static_cast<int>(lowest)); n < failing; ++n)
        if (meets(n))
            return n;
    return meeting;
}

} // namespace

double Calculating_TreeBiomassSD_of_Mean(int nb_treeSample, int TotalTree, double var)
{
    // N - n as a whole number first (64 bits: no overflow at the extremes).
    const double unsampled = static_cast<double>(static_cast<std::int64_t>(TotalTree) - nb_treeSample);
    return std::sqrt((unsampled / TotalTree) * (var / nb_treeSample));
}

double Calculating_t_value(int nu) { return T(nu, 0.975); }

int Calculating_n(double AEtarget, double var)
{
    return guarded(prefix_n, 0, [&] {
        if (const std::optional<QString> why = refusal(AEtarget, var)) {
            reportFailure(prefix_n, *why);
            return 0;
        }
        if (const std::optional<int> n = searchSampleSize(AEtarget, var))
            return *n;
        reportFailure(prefix_n,
                      choose(u"the sample size exceeds 2147483647", u"la taille de l'échantillon dépasse 2147483647"));
        return 0;
    });
}

int Calculating_n_with_N(double AEtarget, double var, int N)
{
    return guarded(prefix_n_with_N, 0, [&] {
        if (const std::optional<QString> why = refusal(AEtarget, var)) {
            reportFailure(prefix_n_with_N, *why);
            return 0;
        }
        if (N < 1) {
            reportFailure(prefix_n_with_N, choose(u"the population size must be greater than 0",
                                                  u"la taille de la population doit être supérieure à 0"));
            return 0;
        }
        double t = 1.96;
        bool previous = false;
        int previous_nu = 0;
        int passes = 0;
        for (;;) {
            const double q = 1 / ((AEtarget * AEtarget) / ((t * t) * var) + 1.0 / N);
            // 0 <= q <= N, so the truncation fits.
            const int n = BiomassUtilities::RoundingToInt(q, static_cast<int>(q));
            const int nu = n - 1;
            passes = passes + 1;
            // No t value below one degree of freedom: the smallest sample.
            if (n <= 1)
                return std::min(2, N);
            if (previous && std::abs(nu - previous_nu) <= 1)
                return n;
            if (passes > 10000)
                return std::min(searchSampleSize(AEtarget, var).value_or(N), N);
            if (n > 100)
                return n;
            previous_nu = nu;
            previous = true;
            t = Calculating_t_value(nu);
        }
    });
}

std::optional<StratifiedSampleSizes> Calculating_n_Stratified(const std::vector<NoeudStratumEntry>& strata,
                                                              double precision)
{
    QString why;
    std::optional<StratifiedSampleSizes> sizes = Calculating_n_Stratified(strata, precision, why);
    if (!sizes)
        showPlain(why);
    return sizes;
}

std::optional<StratifiedSampleSizes> Calculating_n_Stratified(const std::vector<NoeudStratumEntry>& strata,
                                                              double precision, QString& why)
{
    auto refuse = [&why](const QString& english, const QString& french) {
        why = BiomassUtilities::Choose(QStringLiteral("The sample size cannot be computed: ") + english,
                                       QStringLiteral("La taille de l'échantillon ne peut pas être calculée : ")
                                           + french);
        return std::nullopt;
    };
    auto refuseRange = [&] {
        return refuse(QStringLiteral("a value is out of range (negative number of trees or variance, mortality "
                                     "rate outside 0 to 100 %, precision not above 0, or a number that is not "
                                     "finite)."),
                      QStringLiteral("une valeur est hors limites (nombre d'arbres ou variance négatif, taux de "
                                     "mortalité hors de 0 à 100 %, précision non supérieure à 0, ou nombre non "
                                     "fini)."));
    };

    if (!(precision > 0) || !std::isfinite(precision))
        return refuseRange();
    StratifiedSampleSizes sizes;
    std::int64_t trees = 0;
    std::int64_t live = 0;
    for (const NoeudStratumEntry& stratum : strata) {
        if (stratum.NbTrees < 0 || !(stratum.MortalityRate >= 0 && stratum.MortalityRate <= 100)
            || !std::isfinite(stratum.Mean) || !std::isfinite(stratum.Variance) || stratum.Variance < 0)
            return refuseRange();
        const double alive = stratum.NbTrees * (1 - stratum.MortalityRate / 100);
        const int liveTrees = BiomassUtilities::RoundingToInt(alive, static_cast<int>(alive));
        sizes.LiveTrees.push_back(liveTrees);
        trees += stratum.NbTrees;
        live += liveTrees;
    }
    auto refuseSize = [&] {
        return refuse(QStringLiteral("the number of trees exceeds 2147483647."),
                      QStringLiteral("le nombre d'arbres dépasse 2147483647."));
    };
    if (trees > INT_MAX)
        return refuseSize();
    sizes.TotNbTrees = static_cast<int>(trees);
    sizes.TotLivNbTrees = static_cast<int>(live);
    if (sizes.TotLivNbTrees == 0)
        return refuse(QStringLiteral("the strata have no live trees."),
                      QStringLiteral("les strates n'ont aucun arbre vivant."));

    const double L = sizes.TotLivNbTrees;
    std::vector<double> deviations;
    double mean = 0;
    double S1 = 0;
    double S2 = 0;
    for (std::size_t k = 0; k < strata.size(); ++k) {
        const int L_k = sizes.LiveTrees[k];
        const double s_k = std::sqrt(strata[k].Variance);
        deviations.push_back(s_k);
        mean += strata[k].Mean * (L_k / L);
        S1 += s_k * L_k;
        S2 += L_k * strata[k].Variance;
    }
    if (S1 == 0)
        return refuse(QStringLiteral("every stratum with live trees has a variance of 0."),
                      QStringLiteral("la variance est nulle dans toutes les strates ayant des arbres vivants."));

    const double E = (precision / 100) * mean;
    // L x L in floating point: 2.5e9 for two strata of 25 000 trees.
    const double n0 = (S1 * S1 * 4) / (L * L * E * E + S2 * 4);
    sizes.n = sizes.TotNbTrees * n0 / sizes.TotLivNbTrees;
    // Overflow of the sums (variances near the largest double).
    if (!std::isfinite(sizes.n))
        return refuseRange();
    // n does not exceed the number of trees (by Cauchy-Schwarz n0 <= L), so
    // the shares fit an int but for rounding at the very end of the range.
    std::int64_t total = 0;
    for (std::size_t k = 0; k < strata.size(); ++k) {
        const double share = (deviations[k] * sizes.LiveTrees[k] / S1) * sizes.n;
        if (!(share < static_cast<double>(INT_MAX)))
            return refuseSize();
        const int n_k = BiomassUtilities::RoundingToInt(share, static_cast<int>(share));
        sizes.StratumN.push_back(n_k);
        total += n_k;
    }
    if (total > INT_MAX)
        return refuseSize();
    sizes.TotalN = static_cast<int>(total);
    return sizes;
}

QStringList Describing_OversampledStrata(const std::vector<NoeudStratumEntry>& strata,
                                         const StratifiedSampleSizes& sizes)
{
    QStringList lines;
    for (size_t k = 0; k < strata.size() && k < sizes.StratumN.size(); ++k) {
        const int trees = strata[k].NbTrees;
        if (sizes.StratumN[k] <= trees)
            continue;
        const QString stratum = QString::number(k + 1);
        lines.append(trees == 1 ? choose(u"stratum %1: n is larger than its 1 tree: sample it",
                                         u"strate %1 : n est plus grand "
                                         u"que son unique arbre : "
                                         u"échantillonnez-le")
                                      .arg(stratum)
                                : choose(u"stratum %1: n is larger than its %2 trees: sample them all",
                                         u"strate %1 : n est plus grand que ses %2 arbres : échantillonnez-les tous")
                                      .arg(stratum)
                                      .arg(trees));
    }
    return lines;
}

} // namespace lignovar::StatisticsUtilities
