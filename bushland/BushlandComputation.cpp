/*
 * Turns the inventory text of a simple random sample of plots into biomass estimates with
 * confidence half-widths, a sample plan and a printed report. The request is checked first, then
 * the text is loaded into the shared DataStrctUnCultived object, whose dictionaries the later
 * steps read and fill: heights, tree biomass, biomass per plot, statistics. That order matters, as
 * each of these steps works on what the previous ones left there. A run that does not complete
 * empties the dictionaries and the texts of the result, while a completed one leaves the data
 * loaded.
 */
#include "bushland/BushlandComputation.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/TextFields.h"
#include "platform/TextLines.h"
#include "reference/BiomassUtilities.h"
#include "reference/DecimalComma.h"

#include <QScopeGuard>

#include <cmath>
#include <limits>

namespace lignovar {
namespace {

// Number of plots that fit in the land: landArea / plotArea truncated
// toward zero, after taking the ratio to the nearest whole number when it
// lies within rounding noise of it (0.3 ha / 0.1 ha gives
// 2.9999999999999996, which is 3 plots, not 2). Nothing when the ratio is
// beyond the 32-bit range.
std::optional<int> plotsInLand(double landArea, double plotArea)
{
    // Both areas must be above zero, which ComputingBushlandReport checks before it calls. The
    // tolerance below grows with the ratio: around 3 it is 3e-12, so 2.9999999999999996 becomes 3
    // while 2.95 is still cut to 2.
    double ratio = landArea / plotArea;
    const double nearest = std::round(ratio);
    if (std::fabs(ratio - nearest) <= 1e-12 * nearest)
        ratio = nearest;
    // Must come before the cast, since converting a double beyond the int range is undefined. The
    // negated form also catches an infinite ratio and one that is not a number.
    if (!(ratio < 2147483648.0))
        return std::nullopt;
    // Land smaller than one plot gives 0, which the later comparison with the number of plots
    // measured turns into a message.
    return static_cast<int>(ratio);
}

// The report prints what a value that is not a finite number gives; this
// line says where it comes from. A single plot has no variance, so its
// half-widths are not numbers either.
QString describingNonFiniteResults(const DataStrctUnCultived& uncultData, const BushlandEstimates& estimates,
                                   int nbPlots)
{
    // Goes from the most precise cause to the most general: one bad tree makes the sums bad too,
    // so naming that tree tells the user more. The search stops at the first one found.
    if (uncultData.TreeBiomass) {
        for (const auto& [plot, species] : *uncultData.TreeBiomass)
            for (const auto& [code, trees] : species)
                for (const auto& [tree, kg] : trees)
                    if (!std::isfinite(kg))
                        return BiomassUtilities::Choose(
                                   QStringLiteral("Plot: %1, species code: %2, tree: %3: the biomass of this tree "
                                                  "is not a finite number, nor are the results."),
                                   QStringLiteral("Parcelle : %1, code d'espèce : %2, arbre : %3 : la biomasse de "
                                                  "cet arbre n'est pas un nombre fini, les résultats non plus."))
                            .arg(plot)
                            .arg(code)
                            .arg(tree);
    }
    // With a single plot the half-widths are left out of the test, or their expected lack of a
    // value would be blamed on biomass values that are too large.
    const bool halfWidths = nbPlots > 1;
    if (!std::isfinite(estimates.mean) || !std::isfinite(estimates.TotalBiom)
        || (halfWidths && (!std::isfinite(estimates.ICBiomPerHa) || !std::isfinite(estimates.ICTotalBiom))))
        return BiomassUtilities::Choose(
            QStringLiteral("The results are not finite numbers: the biomass values are too large to compute with."),
            QStringLiteral("Les résultats ne sont pas des nombres finis : les valeurs de biomasse sont trop grandes "
                           "pour les calculs."));
    if (!halfWidths)
        return BiomassUtilities::Choose(
            QStringLiteral("A single plot gives no half-width: the confidence interval needs two plots or more."),
            QStringLiteral("Une seule parcelle ne donne pas de demi-largeur : l'intervalle de confiance demande au "
                           "moins deux parcelles."));
    // An empty text means that there is nothing to explain.
    return {};
}

} // namespace

// Finds where the data start, skipping a heading, then loads them and records their units.
// NothingDone means an empty box or a heading with no data below it.
TreatCase getUncultTreeData_from_DiamHeightRichTextBox(DataStrctUnCultived& uncultData, const DataText& boxText,
                                                       Units diameterUnits, Units heightUnits)
{
    return guarded(QStringLiteral("Error: GlobalUncultiInfoForm::getUncultTreeData_from_DiamHeightRichTextBox():    "),
                   TreatCase::Stopped, [&] {
                       if (boxText.isEmpty())
                           return TreatCase::NothingDone;
                       const std::string_view text = boxText.utf8();
                       // The heading test looks at the first line that holds anything.
                       Utf8Lines<LineBreaks::AsciiAndUnicode> lines(text);
                       std::string_view line;
                       // A byte offset into text. It stays 0 without a heading, so the loader then
                       // gets the whole text, leading blank lines included.
                       size_t dataStart = 0;
                       qsizetype linesBefore = 0;
                       bool heading = false;
                       // Runs up to the first line that is not empty and stops there, so a heading
                       // further down is not recognised and goes to the loader as data.
                       while (lines.next(line)) {
                           ++linesBefore;
                           if (line.empty())
                               continue;
                           heading = BiomassUtilities::IsTitle(textOf(line));
                           if (heading)
                               dataStart = lines.position();
                           break;
                       }
                       // A heading alone is no inventory: nothing to compute.
                       if (heading) {
                           // Carries on with the same reader, just after the heading, and stops at
                           // the first line with content.
                           bool dataLine = false;
                           while (!dataLine && lines.next(line))
                               dataLine = !line.empty();
                           if (!dataLine)
                               return TreatCase::NothingDone;
                       }
                       const TreatCase loaded = uncultData.Filling_UnicultDataDic(text.substr(dataStart));
                       if (heading && uncultData.refusedField)
                           uncultData.refusedField->line += linesBefore;
                       // Keeps diameters in mm or cm and heights in cm or m, whatever is passed
                       // in: anything but mm becomes cm here, anything but cm becomes m below. The
                       // unit conversions count on there being just these two choices.
                       uncultData.setDiameterUnits(diameterUnits == Units::mm ? Units::mm : Units::cm);
                       uncultData.setHeightUnits(heightUnits == Units::cm ? Units::cm : Units::m);
                       return loaded;
                   });
}

// Runs the whole calculation and returns the outcome. Callers should look at result first: after a
// run that did not complete, the estimates, the number of plots and the plan are not reset.
BushlandResult ComputingBushlandReport(DataStrctUnCultived& uncultData, const BushlandRequest& request)
{
    BushlandResult outcome;
    outcome.result =
        guarded(QStringLiteral("error: GlobalUncultiInfoForm::Calculatebutton_Click:   "), TreatCase::Stopped, [&] {
            if (!BiomassUtilities::sppDic)
                BiomassUtilities::Filling_SppDic();
            const double A = request.landArea;
            const double a = request.plotArea;
            // Written with ! so that an area that is not a number is refused along with zero and
            // negative ones.
            if (!(A > 0) || !(a > 0)) {
                showPlain(BiomassUtilities::Choose(QStringLiteral("Enter area value"),
                                                   QStringLiteral("Veuillez saisir la valeur de la surface ")));
                return TreatCase::Stopped;
            }
            const std::optional<int> N = plotsInLand(A, a);
            if (!N) {
                showPlain(BiomassUtilities::Choose(
                    QStringLiteral("The total land area (") + Numbers::general(A)
                        + QStringLiteral(" Ha) divided by the plot area (") + Numbers::general(a)
                        + QStringLiteral(" Ha) gives more plots than can be counted (at most "
                                         "2147483647).\nThe calculation can not be executed. Check the "
                                         "total land area and the plot area."),
                    QStringLiteral("La surface totale du terrain (") + Numbers::general(A)
                        + QStringLiteral(" Ha) divisée par la surface des parcelles (") + Numbers::general(a)
                        + QStringLiteral(" Ha) donne plus de parcelles qu'il n'est possible de compter (au "
                                         "plus 2147483647).\nLes calculs ne peuvent pas être effectués. "
                                         "Vérifiez la surface totale du terrain et la surface des "
                                         "parcelles.")));
                return TreatCase::Stopped;
            }
            if (!_Asking_ToComputeWithDecimalCommas(request.dataText, LineBreaks::AsciiAndUnicode))
                return TreatCase::Stopped;
            // Loading is the first half of the work, the tree biomass the second.
            const auto reportingFrom = [&](double start) {
                // Each half reports its own progress from 0 to 1, which is squeezed into half the
                // scale: 0.5 gives 0.25 while loading and 0.75 during the biomass step.
                if (request.progress)
                    uncultData.progress = [&request, start](double done) { request.progress(start + done / 2); };
            };
            // The progress function refers to request, which may not outlive this call, so it is
            // removed on every way out, early returns and exceptions included.
            const auto unwatched = qScopeGuard([&] { uncultData.progress = nullptr; });
            reportingFrom(0);
            uncultData.setMissingHeightsRead(request.missingHeights);
            const TreatCase loaded = getUncultTreeData_from_DiamHeightRichTextBox(
                uncultData, request.dataText, request.diameterUnits, request.heightUnits);
            // NothingDone is passed on as it is, so the caller can tell an empty inventory from a
            // calculation that was stopped.
            if (loaded != TreatCase::Completed)
                return loaded;
            // Sampling without replacement needs the plots measured to fit in the land.
            const int n = static_cast<int>(uncultData.UnicultDataDic->size());
            // Can be tested only now, since n is known after loading. 0.3 ha of land with plots of
            // 0.1 ha holds 3 plots, so 4 measured plots stop the run.
            if (*N < n) {
                showPlain(BiomassUtilities::Choose(
                    QStringLiteral("The total land area (") + Numbers::general(A)
                        + QStringLiteral(" Ha) is smaller than the area of the ") + QString::number(n)
                        + QStringLiteral(" plots measured (") + Numbers::general(n * a)
                        + QStringLiteral(" Ha).\nThe calculation can not be executed. Check the total land "
                                         "area and the plot area."),
                    QStringLiteral("La surface totale du terrain (") + Numbers::general(A)
                        + QStringLiteral(" Ha) est plus petite que la surface des ") + QString::number(n)
                        + QStringLiteral(" parcelles mesurées (") + Numbers::general(n * a)
                        + QStringLiteral(" Ha).\nLes calculs ne peuvent pas être effectués. Vérifiez la "
                                         "surface totale du terrain et la surface des parcelles.")));
                return TreatCase::Stopped;
            }
            // Comes before the biomass step because equations that use the height give 0 for a
            // tree without one.
            if (request.missingHeights == MissingHeights::Estimate
                && EstimatingMissingHeights(uncultData, request.heightModel) != TreatCase::Completed)
                return TreatCase::Stopped;
            reportingFrom(0.5);
            if (uncultData.Filling_TreeBiomassUncult() != TreatCase::Completed)
                return TreatCase::Stopped;
            const std::optional<DataStrctUnCultived::PlotBiomass> perPlot =
                uncultData.Calculating_TreeBiomassPerPlot(a);
            if (!perPlot)
                return TreatCase::Stopped;
            double mean = 0;
            double standardError = 0;
            // Returns t and fills mean and standardError through its reference parameters, so the
            // estimates below must be worked out after this call.
            const double t = DataStrctUnCultived::CalculatingBiomassValues_Simple(mean, standardError, *N, *perPlot);
            BushlandEstimates& estimates = outcome.estimates;
            estimates.mean = mean;
            // The half-width is the standard error times t; the totals are the values per hectare
            // times the land area. A standard error of 500 with t = 2 and 10 ha gives 1000 per
            // hectare and 10000 in total.
            estimates.ICBiomPerHa = standardError * t;
            estimates.TotalBiom = A * mean;
            estimates.ICTotalBiom = (standardError * t) * A;
            outcome.nbPlots = uncultData.GetNbPlots();
            // Explains odd results without stopping the run: the report is still built. It reads
            // the tree biomass, so the data must still be loaded.
            outcome.nonFinite = describingNonFiniteResults(uncultData, estimates, outcome.nbPlots);
            outcome.plan =
                StatisticsUtilities::Basing_SamplePlan_Simple(StatisticsUtilities::PlanSampleUnit::Plot, *perPlot, *N);
            // If the language is neither of the two, the report stays empty and the return below
            // turns that into Stopped.
            if (BiomassUtilities::Lng == BiomassUtilities::English)
                outcome.report =
                    BuildingStringBiomValues_SimpleRSamplingEN(request.location, A, a, outcome.nbPlots, estimates);
            else if (BiomassUtilities::Lng == BiomassUtilities::Francais)
                outcome.report =
                    BuildingStringBiomValues_SimpleRSamplingFR(request.location, A, a, outcome.nbPlots, estimates);
            if (uncultData.EstimatedHeights) {
                outcome.heights = uncultData.EstimatedHeights;
                outcome.heightsBlock = BuildingHeightsBlock(*outcome.heights);
            }
            return outcome.report.isEmpty() ? TreatCase::Stopped : TreatCase::Completed;
        });
    // Keeps a partial inventory or a half-built report from being taken for a finished one.
    // NothingDone passes through here as well.
    if (outcome.result != TreatCase::Completed) {
        uncultData.cleannigDictonaries();
        outcome.report.clear();
        outcome.nonFinite.clear();
        outcome.heights.reset();
        outcome.heightsBlock.clear();
    }
    return outcome;
}

} // namespace lignovar
