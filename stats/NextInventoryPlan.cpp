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
    if (basis.Measured == 0)
        return noSample(basis);
    if (!basis.Stratified && basis.Measured == 1)
        return singleSample(basis);
    for (const PlanStratum& stratum : basis.Strata)
        if (stratum.Measured < 2)
            return singleStratumSample(stratum.Stratum);
    if (basis.N < basis.Measured)
        return populationTooSmall(basis);
    bool finite = std::isfinite(basis.Mean) && std::isfinite(basis.Variance);
    // Equal values can leave a variance a few units in the last place below
    // 0 after the cancellation of the sums.
    bool varies = basis.Variance > 0;
    for (const PlanStratum& stratum : basis.Strata) {
        finite = finite && std::isfinite(stratum.Mean) && std::isfinite(stratum.Variance);
        varies = varies || (stratum.Variance > 0 && stratum.LiveTrees > 0);
    }
    if (!finite)
        return notFinite();
    if (!varies)
        return noVariance(basis);
    if (!(basis.Mean > 0))
        return meanNotAboveZero();
    return QString();
}

QString measuredWord(const SamplePlanBasis& basis)
{
    if (isPlot(basis))
        return BiomassUtilities::Choose(QStringLiteral("plots"), QStringLiteral("parcelles"));
    return QStringLiteral("plants");
}

} // namespace

SamplePlanBasis Basing_SamplePlan_Strat(std::vector<PlanStratum> strata)
{
    SamplePlanBasis basis;
    basis.Unit = PlanSampleUnit::Plant;
    basis.Stratified = true;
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
    if (L > 0)
        for (const PlanStratum& stratum : strata)
            basis.Mean += stratum.Mean * (stratum.LiveTrees / L);
    basis.Strata = std::move(strata);
    return basis;
}

PlannedSample Planning_NextInventory(const SamplePlanBasis& basis, double precision)
{
    if (!(precision > 0) || !std::isfinite(precision))
        throw std::invalid_argument("a plan needs a precision above 0 %: "
                                    + Numbers::roundTrip(precision).toStdString());
    PlannedSample planned;
    planned.Precision = precision;
    planned.Refusal = refusalOf(basis);
    if (!planned.Refusal.isEmpty())
        return planned;

    if (!basis.Stratified) {
        // The allowable error of the sample-size window: precision / 100 × mean.
        const int n = Calculating_n_with_N((precision / 100) * basis.Mean, basis.Variance, basis.N);
        planned.n = n;
        planned.More = std::max(0, n - basis.Measured);
        return planned;
    }

    std::vector<NoeudStratumEntry> entries;
    entries.reserve(basis.Strata.size());
    for (const PlanStratum& stratum : basis.Strata)
        entries.push_back({stratum.LiveTrees, 0, stratum.Mean, std::max(0.0, stratum.Variance)});
    QString why;
    const std::optional<StratifiedSampleSizes> sizes = Calculating_n_Stratified(entries, precision, why);
    if (!sizes) {
        planned.Refusal = why;
        return planned;
    }
    // A stratum of live plants needs two sample plants for its variance (and
    // the estimate refuses a stratum without any), so its share is raised to
    // two, as the simple random sample never plans fewer; a share beyond the
    // stratum's live plants is all of them. A stratum's surplus does not make
    // up for another's shortfall.
    std::int64_t total = 0;
    std::int64_t more = 0;
    for (std::size_t k = 0; k < basis.Strata.size(); ++k) {
        const int live = basis.Strata[k].LiveTrees;
        const int n_k = std::min(std::max(sizes->StratumN[k], std::min(2, live)), live);
        planned.StratumN.push_back(n_k);
        total += n_k;
        more += std::max(0, n_k - basis.Strata[k].Measured);
    }
    planned.n = static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
    planned.More = static_cast<int>(std::min<std::int64_t>(more, INT32_MAX));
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
    for (std::size_t k = 0; k < planned.StratumN.size() && k < basis.Strata.size(); ++k)
        strata += BiomassUtilities::Choose(QStringLiteral("stratum %1: %2, "), QStringLiteral("strate %1 : %2, "))
                      .arg(basis.Strata[k].Stratum)
                      .arg(planned.StratumN[k]);
    if (!strata.isEmpty())
        strata.replace(strata.size() - 2, 2, BiomassUtilities::Choose(QStringLiteral("; "), QStringLiteral(" ; ")));
    const QString measured = isPlot(basis)
                                 ? BiomassUtilities::Choose(QStringLiteral("measured"), QStringLiteral("mesurées"))
                                 : BiomassUtilities::Choose(QStringLiteral("measured"), QStringLiteral("mesurés"));
    return head + QString::number(*planned.n) + QLatin1Char(' ') + measuredWord(basis) + QStringLiteral(" (") + strata
           + QString::number(basis.Measured) + QLatin1Char(' ') + measured + QLatin1Char(')');
}

QString Writing_SamplePlan(const SamplePlanBasis& basis, const std::vector<double>& precisions)
{
    const QString end = QStringLiteral("\r\n");
    QString text = PlanHeading() + end;
    for (const double precision : precisions)
        text += Writing_PlanLine(basis, Planning_NextInventory(basis, precision)) + end;
    return text;
}

} // namespace lignovar::StatisticsUtilities
