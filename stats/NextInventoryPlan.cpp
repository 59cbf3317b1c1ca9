/*
 * Works out how many plots or plants the next inventory must measure for its mean to reach a
 * wanted precision, from the variance of the present one. A basis is first checked for reasons
 * that rule out a plan; then a search finds the smallest sample whose confidence half-width is
 * within the allowable error. A simple sample uses one variance, while a stratified one shares
 * each trial total over the strata and combines their errors. The writing functions turn the
 * outcome, a plan or a refusal, into lines of text in the current language.
 */
#include "stats/NextInventoryPlan.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace lignovar::StatisticsUtilities {
namespace {

bool isPlot(const SamplePlanBasis& basis) { return basis.Unit == PlanSampleUnit::Plot; }

// This and the other reasons below are put after "no plan, " by Writing_PlanLine, hence the lower
// case and the missing full stop.
QString noSample(const SamplePlanBasis& basis)
{
    return isPlot(basis) ? BiomassUtilities::Choose(QStringLiteral("no plot was measured"),
                                                    QStringLiteral("aucune parcelle n'a été mesurée"))
                         : BiomassUtilities::Choose(QStringLiteral("no plant was measured"),
                                                    QStringLiteral("aucun plant n'a été mesuré"));
}

QString singleSample(const SamplePlanBasis& basis)
{
    return isPlot(basis)
               ? BiomassUtilities::Choose(QStringLiteral("a single plot was measured: its variance is unknown"),
                                          QStringLiteral("une seule parcelle a été mesurée : sa variance est inconnue"))
               : BiomassUtilities::Choose(QStringLiteral("a single plant was measured: its variance is unknown"),
                                          QStringLiteral("un seul plant a été mesuré : sa variance est inconnue"));
}

QString singleStratumSample(int stratum)
{
    return BiomassUtilities::Choose(
        QStringLiteral("stratum %1 has a single sample plant: its variance is unknown").arg(stratum),
        QStringLiteral("la strate %1 n'a qu'un plant échantillon : sa variance est inconnue").arg(stratum));
}

QString notFinite()
{
    return BiomassUtilities::Choose(QStringLiteral("the mean or the variance is not a finite number"),
                                    QStringLiteral("la moyenne ou la variance n'est pas un nombre fini"));
}

QString noVariance(const SamplePlanBasis& basis)
{
    return isPlot(basis) ? BiomassUtilities::Choose(QStringLiteral("the plots measured do not vary (variance 0)"),
                                                    QStringLiteral("les parcelles mesurées ne varient pas (variance "
                                                                   "nulle)"))
                         : BiomassUtilities::Choose(QStringLiteral("the plants measured do not vary (variance 0)"),
                                                    QStringLiteral("les plants mesurés ne varient pas (variance "
                                                                   "nulle)"));
}

QString meanNotAboveZero()
{
    return BiomassUtilities::Choose(QStringLiteral("the mean is not above 0"),
                                    QStringLiteral("la moyenne n'est pas supérieure à 0"));
}

QString populationTooSmall(const SamplePlanBasis& basis)
{
    return isPlot(basis)
               ? BiomassUtilities::Choose(QStringLiteral("the land holds fewer plots than were measured"),
                                          QStringLiteral("le terrain compte moins de parcelles que de parcelles "
                                                         "mesurées"))
               : BiomassUtilities::Choose(QStringLiteral("fewer plants live in the plantation than were measured"),
                                          QStringLiteral("la plantation compte moins de plants vivants que de plants "
                                                         "mesurés"));
}

// Why the basis gives no plan, whatever the precision; empty when it gives one.
QString refusalOf(const SamplePlanBasis& basis)
{
    // The first reason found is the one reported. Counts come before values, because a mean or
    // variance from too few samples says nothing.
    if (basis.Measured == 0)
        return noSample(basis);
    if (!basis.Stratified && basis.Measured == 1)
        return singleSample(basis);
    for (const PlanStratum& stratum : basis.Strata)
        if (stratum.Measured < 2)
            return singleStratumSample(stratum.Stratum);
    // A sample larger than the population would make the finite-population correction negative.
    // Past this test a simple sample has N of at least 2, the size at which its search starts.
    if (basis.N < basis.Measured)
        return populationTooSmall(basis);
    bool finite = std::isfinite(basis.Mean) && std::isfinite(basis.Variance);
    // Equal values can leave a variance a few units in the last place below
    // 0 after the cancellation of the sums.
    bool varies = basis.Variance > 0;
    // Spread in a stratum without live trees does not count, as such a stratum has no weight in
    // the mean.
    for (const PlanStratum& stratum : basis.Strata) {
        finite = finite && std::isfinite(stratum.Mean) && std::isfinite(stratum.Variance);
        varies = varies || (stratum.Variance > 0 && stratum.LiveTrees > 0);
    }
    // Tested before the spread and the mean: a NaN fails both comparisons and would be reported as
    // plants that do not vary.
    if (!finite)
        return notFinite();
    // For a stratified basis this also keeps the sum that StratifiedAllocation divides by above 0.
    if (!varies)
        return noVariance(basis);
    // The allowable error and the half-width in percent are both relative to the mean.
    if (!(basis.Mean > 0))
        return meanNotAboveZero();
    return QString();
}

QString unreachable()
{
    return BiomassUtilities::Choose(QStringLiteral("no sample size reaches this precision"),
                                    QStringLiteral("aucune taille d'échantillon n'atteint cette précision"));
}

QString measuredWord(const SamplePlanBasis& basis)
{
    if (isPlot(basis))
        return BiomassUtilities::Choose(QStringLiteral("plots"), QStringLiteral("parcelles"));
    // The word is the same in both languages.
    return QStringLiteral("plants");
}

// The smallest m of first to last that meets, where `bound` holds wherever
// meets does and, once it holds, for every larger m: its first m is found by
// bisection, and the sizes from there on are tried in order, so a half-width
// that does not fall strictly with m (the t value of the degrees of freedom)
// still gives the first size that meets. Nothing when none does.
template <class Bound, class Meets>
std::optional<std::int64_t> smallestMeeting(std::int64_t first, std::int64_t last, Bound bound, Meets meets)
{
    // If the bound fails at the largest size it fails at every size, and so does the real
    // condition.
    if (first > last || !bound(last))
        return std::nullopt;
    std::int64_t low = first;
    std::int64_t high = last;
    // The bound holds at high throughout and fails for every size below low. The middle rounds
    // down and stays below high, so each turn narrows the range.
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (bound(middle))
            high = middle;
        else
            low = middle + 1;
    }
    // The bound is necessary but not sufficient. If it first holds at 16 while 18 is the first
    // size that meets, the loop tries 16 and 17 and returns 18.
    for (std::int64_t m = low; m <= last; ++m)
        if (meets(m))
            return m;
    return std::nullopt;
}

// The allocation of a stratified sample of a total m over the strata, in
// proportion to live plants × standard deviation as the sample-size window
// shares it, at least two plants in a stratum of live plants (its variance
// needs them) and at most its live plants, and the half-width it gives:
// t of the Satterthwaite degrees of freedom of the report (rounded half up)
// × the standard error of the stratified mean, each stratum with its own
// finite-population correction.
class StratifiedAllocation {
public:
    explicit StratifiedAllocation(const SamplePlanBasis& basis) : basis_(basis)
    {
        for (const PlanStratum& stratum : basis.Strata) {
            // Rounding can leave a variance just below 0, whose square root would be NaN.
            deviations_.push_back(std::sqrt(std::max(0.0, stratum.Variance)));
            S1_ += deviations_.back() * stratum.LiveTrees;
        }
    }

    // The plants of each stratum for a total m.
    std::vector<int> Shares(std::int64_t m) const
    {
        std::vector<int> shares;
        shares.reserve(deviations_.size());
        for (std::size_t k = 0; k < deviations_.size(); ++k) {
            const int live = basis_.Strata[k].LiveTrees;
            // Two strata of 100 and 300 live plants with deviations 2 and 1 give S1_ = 200 + 300 =
            // 500, and a total of 50 is shared as 20 and 30. S1_ must be above 0.
            const double share = (deviations_[k] * live / S1_) * static_cast<double>(m);
            // Comparing with live first keeps the conversion to int in range, since the search may
            // try totals far above it.
            const int rounded = share < live ? BiomassUtilities::RoundingToInt(share, static_cast<int>(share)) : live;
            // A share of 0.3 among 40 live plants becomes 2, a lone plant gives 1 and an empty
            // stratum 0. The shares may therefore add up to something other than m.
            shares.push_back(std::min(std::max(rounded, std::min(2, live)), live));
        }
        return shares;
    }

    // A total at which every stratum that varies is measured whole (below
    // 2^53, where a total still converts exactly).
    std::int64_t Whole() const
    {
        constexpr double largest = 9007199254740992.0; // 2^53
        double whole = 1;
        // A share reaches the whole stratum once m is S1_ / deviation; the 1 added covers
        // rounding. With S1_ = 500 and deviations 2 and 1 the totals are 251 and 501, and 501 is
        // returned.
        for (std::size_t k = 0; k < deviations_.size(); ++k)
            if (deviations_[k] > 0 && basis_.Strata[k].LiveTrees > 0)
                whole = std::max(whole, std::ceil(S1_ / deviations_[k]) + 1);
        // Capped while still a double, because converting a larger value to 64 bits could
        // overflow.
        return static_cast<std::int64_t>(std::min(whole, largest));
    }

    struct StratifiedSpread {
        double Variance = 0; // of the stratified mean (kg²)
        double Freedom = 0;  // Satterthwaite: Variance² / sum of (its stratum part)² / (n_h - 1)
    };
    StratifiedSpread Spread(const std::vector<int>& shares) const
    {
        StratifiedSpread spread;
        const double L = basis_.N;
        double forFreedom = 0;
        for (std::size_t k = 0; k < shares.size(); ++k) {
            const int live = basis_.Strata[k].LiveTrees;
            // Skipping an empty stratum keeps its share of 0 out of the standard error and the
            // degrees of freedom.
            if (live == 0)
                continue;
            const double weight = live / L;
            const double se =
                Calculating_TreeBiomassSD_of_Mean(shares[k], live, std::max(0.0, basis_.Strata[k].Variance));
            const double g = se * se * (weight * weight);
            // A stratum measured whole, or without spread, adds nothing.
            if (g == 0)
                continue;
            spread.Variance += g;
            // Shares() gives at least two plants wherever two live, so the divisor is then at
            // least 1.
            forFreedom += g * g / (shares[k] - 1);
        }
        // Two strata of 11 plants, each adding 0.04, give 0.08^2 / (2 × 0.0016 / 10) = 20 degrees
        // of freedom. Without variance this is 0 / 0, so HalfWidth() tests the variance before it
        // reads the value.
        spread.Freedom = spread.Variance * spread.Variance / forFreedom;
        return spread;
    }

    // In the unit of the mean, not in percent.
    double HalfWidth(const std::vector<int>& shares) const
    {
        const StratifiedSpread spread = Spread(shares);
        if (spread.Variance == 0)
            return 0;
        const int freedom = BiomassUtilities::RoundingToInt(spread.Freedom, static_cast<int>(spread.Freedom));
        return Calculating_t_value(freedom) * std::sqrt(spread.Variance);
    }

private:
    // Only a reference: the basis must outlive the allocation.
    const SamplePlanBasis& basis_;
    std::vector<double> deviations_;
    double S1_ = 0;
};

} // namespace

// Pools the strata into one basis. The overall variance is not set, since the checks and the plan
// take the spread of a stratified basis from its strata.
SamplePlanBasis Basing_SamplePlan_Strat(std::vector<PlanStratum> strata)
{
    SamplePlanBasis basis;
    basis.Unit = PlanSampleUnit::Plant;
    basis.Stratified = true;
    // Summed in 64 bits and capped afterwards, so that many large strata cannot overflow an int.
    std::int64_t live = 0;
    std::int64_t measured = 0;
    for (const PlanStratum& stratum : strata) {
        live += stratum.LiveTrees;
        measured += stratum.Measured;
    }
    // The strata's counts are 32-bit counts of the same plantation.
    basis.N = static_cast<int>(std::min<std::int64_t>(live, INT32_MAX));
    basis.Measured = static_cast<int>(std::min<std::int64_t>(measured, INT32_MAX));
    // The weighted mean of the stratified sample size, in its order.
    const double L = basis.N;
    // Without live plants there are no weights. Means of 2 and 4 kg over 100 and 300 live plants
    // give 0.5 + 3 = 3.5 kg.
    if (L > 0)
        for (const PlanStratum& stratum : strata)
            basis.Mean += stratum.Mean * (stratum.LiveTrees / L);
    // Moved last, as the loops above still read the strata.
    basis.Strata = std::move(strata);
    return basis;
}

// A precision that is not a positive finite number throws, whereas a basis that allows no plan
// returns normally with Refusal filled and n empty. Callers must test n before they use it.
PlannedSample Planning_NextInventory(const SamplePlanBasis& basis, double precision)
{
    // Written as a negation so that NaN is caught too.
    if (!(precision > 0) || !std::isfinite(precision))
        throw std::invalid_argument("a plan needs a precision above 0 %: "
                                    + Numbers::roundTrip(precision).toStdString());
    PlannedSample planned;
    planned.Precision = precision;
    planned.Refusal = refusalOf(basis);
    if (!planned.Refusal.isEmpty())
        return planned;
    // The allowable error of the sample-size window: precision / 100 × mean.
    const double allowable = (precision / 100) * basis.Mean;

    if (!basis.Stratified) {
        const double deviation = std::sqrt(basis.Variance);
        // The part of the standard error that depends on n. It falls steadily to 0 at n = N; with
        // N = 100 and n = 20 it is sqrt(0.8 / 20) = 0.2.
        auto rest = [&](std::int64_t n) {
            return std::sqrt((1 - static_cast<double>(n) / basis.N) / static_cast<double>(n));
        };
        // The t value needs n - 1 of at least 1, hence the search from 2. The bound below puts
        // NormalQuantileBelow in place of t, which is right only while that constant does not
        // exceed a t value.
        auto halfWidth = [&](std::int64_t n) {
            return Calculating_t_value(static_cast<int>(n - 1)) * deviation * rest(n);
        };
        // N meets any precision: the correction is 0 there.
        const std::optional<std::int64_t> n = smallestMeeting(
            2, basis.N, [&](std::int64_t m) { return !(NormalQuantileBelow * deviation * rest(m) > allowable); },
            [&](std::int64_t m) { return !(halfWidth(m) > allowable); });
        if (!n) {
            planned.Refusal = unreachable();
            return planned;
        }
        planned.n = static_cast<int>(*n);
        planned.HalfWidth = 100 * halfWidth(*n) / basis.Mean;
        // An inventory that already measured enough needs no more, not a negative number.
        planned.More = std::max(0, *planned.n - basis.Measured);
        return planned;
    }

    const StratifiedAllocation allocation(basis);
    // The total searched for is the one fed to Shares(), not the plants it yields. Shares do not
    // shrink as it grows, so the variance in the bound does not rise, as the bisection requires.
    const std::optional<std::int64_t> m = smallestMeeting(
        1, allocation.Whole(),
        [&](std::int64_t total) {
            return !(NormalQuantileBelow * std::sqrt(allocation.Spread(allocation.Shares(total)).Variance) > allowable);
        },
        [&](std::int64_t total) { return !(allocation.HalfWidth(allocation.Shares(total)) > allowable); });
    if (!m) {
        planned.Refusal = unreachable();
        return planned;
    }
    planned.StratumN = allocation.Shares(*m);
    std::int64_t total = 0;
    std::int64_t more = 0;
    for (std::size_t k = 0; k < basis.Strata.size(); ++k) {
        // Added up from the shares, because rounding and the limits per stratum can move the sum
        // away from *m.
        total += planned.StratumN[k];
        // A surplus in one stratum does not make up for a lack in another. Shares of 20 and 30
        // with 25 and 10 measured need 0 + 20 = 20 more, not 50 - 35 = 15.
        more += std::max(0, planned.StratumN[k] - basis.Strata[k].Measured);
    }
    planned.n = static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
    planned.More = static_cast<int>(std::min<std::int64_t>(more, INT32_MAX));
    planned.HalfWidth = 100 * allocation.HalfWidth(planned.StratumN) / basis.Mean;
    return planned;
}

bool IsPlanPrecision(double precision)
{
    return precision >= PlanMinimumPrecision && precision <= PlanMaximumPrecision
           && Numbers::readDouble(Numbers::fixed(precision, 2)) == precision;
}

QString PlanHeading()
{
    return BiomassUtilities::Choose(
        QStringLiteral("Sampling plan (95 % confidence, from the variance of this inventory)"),
        QStringLiteral("Plan d'échantillonnage (confiance de 95 %, d'après la variance de cet inventaire)"));
}

QString Writing_PlanGives(const SamplePlanBasis& basis, const PlannedSample& planned)
{
    if (!planned.n)
        return QString();
    // The count fills %1 first; the word and the half-width then go in together. The closing % has
    // no digit after it and stays as it is.
    return BiomassUtilities::Choose(QStringLiteral("%1 %2 give ±%3 %"), QStringLiteral("%1 %2 donnent ±%3 %"))
        .arg(*planned.n)
        .arg(measuredWord(basis), Numbers::fixed(planned.HalfWidth, 1));
}

QString Writing_PlanLine(const SamplePlanBasis& basis, const PlannedSample& planned)
{
    const QString precision = Numbers::general(planned.Precision);
    const QString head =
        BiomassUtilities::Choose(QStringLiteral("Precision ±%1 %: "), QStringLiteral("Précision ±%1 % : "))
            .arg(precision);
    if (!planned.n)
        return head + BiomassUtilities::Choose(QStringLiteral("no plan, "), QStringLiteral("pas de plan, "))
               + planned.Refusal;
    QString strata;
    // A simple sample has no shares, so the text stays empty and the brackets hold only the count
    // measured.
    for (std::size_t k = 0; k < planned.StratumN.size() && k < basis.Strata.size(); ++k)
        strata += BiomassUtilities::Choose(QStringLiteral("stratum %1: %2, "), QStringLiteral("strate %1 : %2, "))
                      .arg(basis.Strata[k].Stratum)
                      .arg(planned.StratumN[k]);
    // The last ", " becomes the separator before that count, as in "(stratum 1: 20, stratum 2: 30;
    // 35 measured)".
    if (!strata.isEmpty())
        strata.replace(strata.size() - 2, 2, BiomassUtilities::Choose(QStringLiteral("; "), QStringLiteral(" ; ")));
    // French needs the feminine for plots and the masculine for plants.
    const QString measured = isPlot(basis)
                                 ? BiomassUtilities::Choose(QStringLiteral("measured"), QStringLiteral("mesurées"))
                                 : BiomassUtilities::Choose(QStringLiteral("measured"), QStringLiteral("mesurés"));
    return head + Writing_PlanGives(basis, planned) + QStringLiteral(" (") + strata + QString::number(basis.Measured)
           + QLatin1Char(' ') + measured + QLatin1Char(')');
}

QString samplePlanText(const SamplePlanBasis& basis, const std::vector<double>& precisions)
{
    const QString end = QStringLiteral("\r\n");
    QString text = PlanHeading() + end;
    // Each precision is planned afresh, so a reason that lies in the basis is repeated on each
    // line. An invalid precision throws, and no text is returned.
    for (const double precision : precisions)
        text += Writing_PlanLine(basis, Planning_NextInventory(basis, precision)) + end;
    return text;
}

} // namespace lignovar::StatisticsUtilities
