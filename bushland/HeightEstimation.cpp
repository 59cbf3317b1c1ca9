/*
 * Fills in the missing heights of a loaded inventory from height-diameter curves, then describes
 * the result as report text, per-tree source names and figure data. The estimation walks the tree
 * table once to sort trees by species, chooses a curve for each species that lacks heights, and
 * writes heights back after the last choice is made, so a refusal leaves the table as it was.
 * Fitting, range checks and prediction work in centimetres and metres, whatever units the data
 * use. The resulting HeightEstimation ties the parts together: its species lines and tree sources
 * refer to curves by index in fits, and the report and figure functions follow those indexes.
 */
#include "bushland/HeightEstimation.h"

#include "bushland/DetailExport.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <QStringList>

#include <algorithm>

namespace lignovar {
namespace {

using HeightModels::HeightFit;
using HeightModels::HeightModel;

// Marks the end of a plot's chain of groups and of a group's chain of trees.
constexpr std::uint32_t none = InventoryStore::none;

// The trees of one species: measured ones for its curve, missing ones to
// estimate.
struct SpeciesTrees {
    // Counts zero heights too, so it can exceed diameters.size(), which is the number that decides
    // whether the species gets its own curve.
    int measured = 0;                     // heights in the data
    std::vector<double> diameters;        // cm, trees measured above 0
    std::vector<double> heights;          // m
    // This vector and the three after it are parallel: index i describes the same tree in each, so
    // they must grow together.
    std::vector<std::uint32_t> missing;   // tree positions
    std::vector<double> missingDiameters; // cm
    std::vector<NoeudTreeData::Code> missingCodes;
    // Kept beside the converted diameter because EquationUsesHeight is asked with the value as it
    // stands in the data.
    std::vector<double> missingRaw; // diameters in the data's unit
};

// Whether the curve's diameters hold at least half of the trees to estimate.
bool spanning(const HeightFit& fit, const std::vector<double>& diameters)
{
    // Both ends of the range count as inside.
    const auto inside = std::count_if(diameters.begin(), diameters.end(),
                                      [&](double D) { return fit.minDiameter <= D && D <= fit.maxDiameter; });
    // Doubling the count avoids the rounding of an integer half: 3 of 6 passes (6 >= 6), 2 of 5
    // does not (4 < 5). An empty list would pass, but the caller skips species without missing
    // heights first.
    return 2 * static_cast<size_t>(inside) >= diameters.size();
}

std::pair<double, double> rangeOf(const std::vector<double>& values)
{
    // minmax_element gives the end iterator for an empty range, which must not be dereferenced.
    // The case arises when the inventory holds no height above 0; the message then shows 0 to 0.
    if (values.empty())
        return {0, 0};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

void refusingTooFewMeasured(int measured, int lacking, const QStringList& species)
{
    // The values go in through one arg call with several strings, which replaces all markers in a
    // single pass, so a percent sign inside a species code is not taken for a marker.
    showPlain(BiomassUtilities::Choose(
                  QStringLiteral("Missing heights cannot be estimated: %1 trees of species %2 have no height and "
                                 "their equation uses it, but the inventory holds %3 measured heights (at least "
                                 "%4 are needed).\nThe calculation can not be executed."),
                  QStringLiteral("Les hauteurs manquantes ne peuvent pas être estimées : %1 arbres des espèces %2 "
                                 "n'ont pas de hauteur et leur équation l'utilise, mais l'inventaire compte %3 "
                                 "hauteurs mesurées (il en faut au moins %4).\nLes calculs ne peuvent pas être "
                                 "effectués."))
                  .arg(QString::number(lacking), species.join(QStringLiteral(", ")), QString::number(measured),
                       QString::number(MeasuredTreesForACurve)));
}

// Tells the user why neither curve would do for one species. The measured count shown is that of
// heights above 0, the one compared with MeasuredTreesForACurve, and not trees.measured.
void refusingUnspanned(const QString& code, const SpeciesTrees& trees, int pooledCount,
                       std::pair<double, double> pooled)
{
    const auto [low, high] = rangeOf(trees.missingDiameters);
    showPlain(BiomassUtilities::Choose(
                  QStringLiteral("Missing heights of species %1 cannot be estimated: %2 of its trees have no height "
                                 "(diameters %3 to %4 cm). Neither its %5 measured trees (at least %6 are needed) "
                                 "nor the %7 measured trees of the inventory (diameters %8 to %9 cm) give a rising "
                                 "height curve whose diameters hold at least half of them.\nThe calculation can not "
                                 "be executed."),
                  QStringLiteral("Les hauteurs manquantes de l'espèce %1 ne peuvent pas être estimées : %2 de ses "
                                 "arbres n'ont pas de hauteur (diamètres %3 à %4 cm). Ni ses %5 arbres mesurés (il "
                                 "en faut au moins %6) ni les %7 arbres mesurés de l'inventaire (diamètres %8 à %9 "
                                 "cm) ne donnent une courbe de hauteur croissante dont les diamètres en contiennent "
                                 "au moins la moitié.\nLes calculs ne peuvent pas être effectués."))
                  .arg(code, QString::number(trees.missing.size()), Numbers::general(low), Numbers::general(high),
                       QString::number(trees.diameters.size()), QString::number(MeasuredTreesForACurve),
                       QString::number(pooledCount), Numbers::general(pooled.first), Numbers::general(pooled.second)));
}

// French counts take the plural from 2 on.
QString frenchCount(int count, const char16_t* singular, const char16_t* plural)
{
    // Zero and one take the singular: "0 estimé", "1 estimé", "2 estimés".
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf16(count >= 2 ? plural : singular);
}

QString parameterText(const HeightFit& fit)
{
    // One letter per parameter in the order of fit.parameters, so a model with more than three
    // parameters needs a longer list here.
    static const char* const names[] = {"a", "b", "c"};
    QStringList parts;
    for (size_t j = 0; j < fit.parameters.size(); ++j)
        parts.append(QLatin1String(names[j]) + QStringLiteral(" = ") + Numbers::generalDigits(fit.parameters[j], 6));
    // The two logarithmic models carry one more figure, the error on the log scale, listed after
    // the parameters as in "a = ..., b = ..., s = ...".
    if (fit.model == HeightModel::LogLog || fit.model == HeightModel::LogLog2)
        parts.append(QStringLiteral("s = ") + Numbers::generalDigits(fit.logScaleError, 6));
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Works in three stages: gather the trees by species, decide on a curve for each species, write
// the heights. A stop can come only in the first two stages, before any height is written.
TreatCase EstimatingMissingHeights(DataStrctUnCultived& uncultData, std::optional<HeightModel> named)
{
    return guarded(
        QStringLiteral("Error: DataStrctUnCultived::EstimatingMissingHeights(...) :  "), TreatCase::Stopped, [&] {
            // Cleared first, so that a stop or an inventory without missing heights does not keep
            // the record of an earlier run.
            uncultData.EstimatedHeights.reset();
            if (!uncultData.UnicultDataDic)
                return TreatCase::Completed;
            InventoryStore& store = uncultData.UnicultDataDic->filling();
            // Indexed by position in store.codes, so the trees of a species are gathered over all
            // plots.
            std::vector<SpeciesTrees> species(store.codes.size());
            std::vector<double> pooledDiameters;
            std::vector<double> pooledHeights;
            size_t missingCount = 0;
            for (const InventoryStore::Plot& plot : store.plots)
                for (std::uint32_t g = plot.firstGroup; g != none; g = store.groups[g].nextGroup) {
                    SpeciesTrees& trees = species[store.groups[g].code];
                    for (std::uint32_t t = store.groups[g].firstTree; t != none; t = store.nextTree[t]) {
                        const double D = uncultData.ConvertingDiamterUnits(Units::cm, store.diameters[t]);
                        const double height = store.heights[t];
                        // A missing height is set aside before the conversion below and never
                        // reaches the lists used for fitting.
                        if (isMissingHeight(height)) {
                            trees.missing.push_back(t);
                            trees.missingDiameters.push_back(D);
                            trees.missingCodes.push_back(store.diameterCodes[t]);
                            trees.missingRaw.push_back(store.diameters[t]);
                            ++missingCount;
                            continue;
                        }
                        ++trees.measured;
                        // A height of 0 counts as measured and stays as it is, but takes no part
                        // in a curve.
                        if (height > 0) {
                            const double H = uncultData.ConvertingHeightUnits(Units::m, height);
                            trees.diameters.push_back(D);
                            trees.heights.push_back(H);
                            pooledDiameters.push_back(D);
                            pooledHeights.push_back(H);
                        }
                    }
                }
            // EstimatedHeights stays empty here, which HeightSourceName, given a null pointer,
            // reads as every height being measured.
            if (missingCount == 0)
                return TreatCase::Completed;

            // Trees of the species whose equation uses the height they lack.
            const auto lacking = [&](std::uint32_t code) {
                // Asked tree by tree with its diameter code and diameter, so a species can have
                // some trees that need the height and others that do not. Each true answer adds 1.
                const SpeciesTrees& trees = species[code];
                int count = 0;
                for (size_t i = 0; i < trees.missing.size(); ++i)
                    count +=
                        uncultData.EquationUsesHeight(store.codes[code], trees.missingCodes[i], trees.missingRaw[i]);
                return count;
            };
            const int pooledCount = static_cast<int>(pooledDiameters.size());
            // With 9 usable heights, for example, no species can reach 10 either, so no curve
            // exists at all. That stops the calculation only if some tree's equation needs its
            // height; otherwise the run goes on and the trees end up unestimated.
            if (pooledCount < MeasuredTreesForACurve) {
                int count = 0;
                QStringList codes;
                for (std::uint32_t code = 0; code < species.size(); ++code)
                    if (const int lack = lacking(code); lack > 0) {
                        count += lack;
                        codes.append(store.codes[code]);
                    }
                if (count > 0) {
                    refusingTooFewMeasured(pooledCount, count, codes);
                    return TreatCase::Stopped;
                }
            }

            // Built apart from uncultData and handed over at the end, so an early return simply
            // drops it.
            auto estimation = std::make_shared<HeightEstimation>();
            estimation->named = named;
            // The pooled curve, fitted when first needed.
            std::optional<std::optional<HeightFit>> pooled;
            // The outer optional tells whether the fit was tried, the inner one whether it gave a
            // usable curve. A failed attempt is thus remembered and not repeated for the next
            // species.
            const auto pooledCurve = [&]() -> const std::optional<HeightFit>& {
                if (!pooled)
                    pooled = pooledCount >= MeasuredTreesForACurve ? HeightModels::choosingHeightFit(
                                 HeightModels::fittingHeightModels(pooledDiameters, pooledHeights), named)
                                                                   : std::nullopt;
                return *pooled;
            };
            // Position of the pooled curve in fits, -1 until a species takes it. It is appended
            // once, and later species share the same index.
            int pooledFit = -1;
            // Dereferences the pooled curve, so it may be called only after pooledCurve() was
            // found to hold one.
            const auto takingPooled = [&](SpeciesHeights& line) {
                if (pooledFit < 0) {
                    pooledFit = static_cast<int>(estimation->fits.size());
                    estimation->fits.push_back(*pooledCurve());
                }
                line.fit = pooledFit;
                line.pooled = true;
            };
            const auto takingOwn = [&](SpeciesHeights& line, const HeightFit& own) {
                line.fit = static_cast<int>(estimation->fits.size());
                estimation->fits.push_back(own);
            };
            // Adds a line for each code, even one without missing heights, so that
            // estimation->species and species keep the same indexes; the writing loop below relies
            // on this. The reference line stays valid through the pass because only fits grows
            // meanwhile.
            for (std::uint32_t code = 0; code < species.size(); ++code) {
                const SpeciesTrees& trees = species[code];
                SpeciesHeights& line = estimation->species.emplace_back();
                line.code = store.codes[code];
                line.measured = trees.measured;
                if (trees.missing.empty())
                    continue;
                // Stays empty with too few heights above 0, or when no model can be chosen from
                // the fits.
                std::optional<HeightFit> own;
                if (static_cast<int>(trees.diameters.size()) >= MeasuredTreesForACurve)
                    own = HeightModels::choosingHeightFit(
                        HeightModels::fittingHeightModels(trees.diameters, trees.heights), named);
                // The order sets the preference: own curve, then pooled curve, each if it spans
                // the missing trees. Say the own curve covers 5 to 20 cm and the missing trees
                // measure 8, 25 and 30 cm: one of three is inside, 2 < 3, so it is passed over. A
                // pooled curve from 4 to 40 cm holds all three and is taken.
                if (own && spanning(*own, trees.missingDiameters)) {
                    takingOwn(line, *own);
                } else if (pooledCurve() && spanning(*pooledCurve(), trees.missingDiameters)) {
                    takingPooled(line);
                } else if (lacking(code) > 0) {
                    // One tree that needs its height is enough to stop the whole run. Choices
                    // already made for earlier species are in estimation alone and vanish with it.
                    refusingUnspanned(line.code, trees, pooledCount, rangeOf(pooledDiameters));
                    return TreatCase::Stopped;
                } else if (own) {
                    // The biomass of these trees does not depend on their
                    // height: a curve outside their diameters still shows one.
                    takingOwn(line, *own);
                } else if (pooledCurve()) {
                    // Likewise outside the pooled range, and acceptable for the same reason:
                    // lacking(code) was 0.
                    takingPooled(line);
                } else {
                    // No curve of either kind exists and no equation here needs the height. fit
                    // stays -1, which the writing loop takes as the sign to leave these trees
                    // alone.
                    line.unestimated = static_cast<int>(trees.missing.size());
                }
            }

            // Every decision made: the heights are written only now.
            estimation->treeSources.assign(store.heights.size(), HeightEstimation::Measured);
            // Predictions come in metres, the unit the curves were fitted in, while the table must
            // stay in the unit of its data.
            const bool inCentimetres = uncultData.HeightUnits() == Units::cm;
            for (std::uint32_t code = 0; code < species.size(); ++code) {
                const SpeciesTrees& trees = species[code];
                SpeciesHeights& line = estimation->species[code];
                // Also true of species with nothing missing; their list is empty, so the loop
                // marks no tree and they keep the Measured mark.
                if (line.fit < 0) {
                    for (const std::uint32_t t : trees.missing)
                        estimation->treeSources[t] = HeightEstimation::Unestimated;
                    continue;
                }
                const HeightFit& fit = estimation->fits[static_cast<size_t>(line.fit)];
                for (size_t i = 0; i < trees.missing.size(); ++i) {
                    const double D = trees.missingDiameters[i];
                    const double metres = fit.predicting(D);
                    // A prediction of 12.5 m is stored as 1250 in an inventory kept in
                    // centimetres.
                    store.heights[trees.missing[i]] = inCentimetres ? metres * 100 : metres;
                    // Indexes of fits are 0 or more, which keeps them apart from the negative
                    // marks Measured and Unestimated.
                    estimation->treeSources[trees.missing[i]] = static_cast<std::int16_t>(line.fit);
                    // Adds 1 for an extrapolated tree. A diameter equal to either end counts as
                    // within the range, as in spanning.
                    line.outsideRange += D < fit.minDiameter || D > fit.maxDiameter;
                }
                line.estimated = static_cast<int>(trees.missing.size());
            }
            // Handed over once the heights and their sources agree, so readers never see a
            // half-filled record.
            uncultData.EstimatedHeights = std::move(estimation);
            return TreatCase::Completed;
        });
}

// Builds each species line by appending: the counts, then the curve if there is one, then the
// trees left without a height.
QString BuildingHeightsBlock(const HeightEstimation& heights)
{
    const QString endOfLine = QStringLiteral("\r\n");
    const bool french = BiomassUtilities::Lng == BiomassUtilities::Francais;
    QString text = endOfLine;
    text += (french ? QStringLiteral("Hauteurs") : QStringLiteral("Heights")) + endOfLine;
    for (const SpeciesHeights& line : heights.species) {
        QString entry = french ? line.code + QStringLiteral(" : ") + frenchCount(line.measured, u"mesuré", u"mesurés")
                                     + QStringLiteral(", ") + frenchCount(line.estimated, u"estimé", u"estimés")
                               : line.code
                                     + QStringLiteral(": %1 measured, %2 estimated")
                                           .arg(QString::number(line.measured), QString::number(line.estimated));
        // Species with nothing to estimate and species without a curve show their counts alone.
        if (line.fit >= 0) {
            const HeightFit& fit = heights.fits[static_cast<size_t>(line.fit)];
            const QString source = line.pooled ? (french ? QStringLiteral("tous les arbres mesurés (commun)")
                                                         : QStringLiteral("all measured trees (pooled)"))
                                               : (french ? QStringLiteral("les arbres de l'espèce")
                                                         : QStringLiteral("the trees of the species"));
            entry +=
                (french ? QStringLiteral(" par %1 ajusté sur %2 : %3 ; RSE %4 m, n = %5, diamètres %6 à %7 cm ; "
                                         "%8 hors de cet intervalle")
                        : QStringLiteral(" by %1 fitted on %2: %3; RSE %4 m, n = %5, diameters %6 to %7 cm; %8 "
                                         "estimated outside that range"))
                    .arg(HeightModels::modelName(fit.model), source, parameterText(fit), Numbers::fixed(fit.rse, 3),
                         QString::number(fit.n), Numbers::general(fit.minDiameter), Numbers::general(fit.maxDiameter),
                         french ? frenchCount(line.outsideRange, u"estimé", u"estimés")
                                : QString::number(line.outsideRange));
            // Says when the requested model gave way to another. This is decided per species,
            // since the request may be usable on the trees of one curve and not on those of
            // another.
            if (heights.named && fit.model != *heights.named)
                entry += (french ? QStringLiteral(" ; le modèle demandé, %1, n'est pas utilisable sur ces arbres")
                                 : QStringLiteral("; the model asked for, %1, is not usable on these trees"))
                             .arg(HeightModels::modelName(*heights.named));
        }
        if (line.unestimated > 0)
            entry += (french ? QStringLiteral(", %1 sans hauteur (leur équation n'en utilise pas)")
                             : QStringLiteral(", %1 without a height (their equation uses none)"))
                         .arg(QString::number(line.unestimated));
        text += entry + endOfLine;
    }
    text += (french ? QStringLiteral("Les demi-intervalles de confiance à 95 % ne comprennent pas l'erreur du modèle "
                                     "de hauteur.")
                    : QStringLiteral("The 95 % half-widths do not include the error of the height model."))
            + endOfLine;
    return text;
}

QString HeightSourceName(const HeightEstimation* heights, std::uint32_t tree)
{
    // A null record means no estimation took place, so the height is the one in the data.
    if (!heights || heights->treeSources[tree] == HeightEstimation::Measured)
        return QStringLiteral("measured");
    // Both negative marks must be dealt with before the last line, where the value serves as an
    // index into fits.
    if (heights->treeSources[tree] == HeightEstimation::Unestimated)
        return QString();
    return HeightModels::modelName(heights->fits[static_cast<size_t>(heights->treeSources[tree])].model);
}

// Goes through the trees of detail for each species with estimates, converts them to centimetres
// and metres, and widens the drawn range to take them all in.
std::vector<SpeciesHeightFigure> HeightFiguresOf(const HeightEstimation& heights, const BushlandDetail& detail)
{
    // Points of the curve drawn.
    constexpr int CurvePoints = 80;
    // A diameter of 120 mm becomes 12 cm, the unit of the curve's own range.
    const double toCentimetres = detail.diameterUnits == Units::mm ? 0.1 : 1.0;
    const double toMetres = detail.heightUnits == Units::cm ? 0.01 : 1.0;
    std::vector<SpeciesHeightFigure> figures;
    for (const SpeciesHeights& species : heights.species) {
        if (species.fit < 0 || species.estimated == 0)
            continue;
        SpeciesHeightFigure figure;
        figure.code = species.code;
        figure.fit = heights.fits[static_cast<size_t>(species.fit)];
        figure.pooled = species.pooled;
        double low = figure.fit.minDiameter;
        double high = figure.fit.maxDiameter;
        for (const BushlandTreeDetail& tree : detail.trees) {
            // Trees left without a height have no point to draw and do not widen the range.
            if (tree.code != species.code || isMissingHeight(tree.height))
                continue;
            // Compares with the same fixed word that HeightSourceName returns for a height from
            // the data; the two must change together.
            const HeightFigureTree point{tree.diameter * toCentimetres, tree.height * toMetres,
                                         tree.heightSource != QLatin1String("measured")};
            // The range starts as that of the fit and only grows. A pooled curve may cover other
            // diameters than this species has, and the drawn line must reach both.
            low = std::min(low, point.diameter);
            high = std::max(high, point.diameter);
            figure.trees.push_back(point);
        }
        for (int i = 0; i < CurvePoints; ++i) {
            // Dividing by one less than the number of points puts the last one exactly at the far
            // end: from 5 to 44.5 cm the step is 39.5 / 79 = 0.5 cm. The product is already a
            // double, so the division does not truncate.
            const double diameter = low + (high - low) * i / (CurvePoints - 1);
            figure.curve.emplace_back(diameter, figure.fit.predicting(diameter));
        }
        figures.push_back(std::move(figure));
    }
    return figures;
}

} // namespace lignovar
