/*
 * Runs one Compute of plantation biomass from plain input values to finished report texts. Both
 * public entry points lead to processingBiomass, which fills the clone table, asks about decimal
 * commas and then takes the simple or the stratified road. Each road gets the live-plant count,
 * loads the tree text, computes plant biomasses, derives the estimates and builds the report, in
 * that order, because each step reads what the one before left in the shared DataStrctPlantation.
 * Stops travel back as ResultCase values, and exceptions end in the guard of processingBiomass.
 */
#include "plantation/PlantationComputation.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "platform/TextFields.h"
#include "platform/TextLines.h"
#include "reference/BiomassUtilities.h"
#include "reference/DecimalComma.h"

#include <QScopeGuard>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace lignovar {
namespace {

// Mortality boxes hold 0 to 40 %.
void checkingMortality(double mortality)
{
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (!(mortality >= 0 && mortality <= 40))
        throw std::invalid_argument("mortality outside 0 to 40 %: " + Numbers::roundTrip(mortality).toStdString());
}

PlantationReportHead reportHeadOf(const PlantationComputeInput& input, int liveNbTrees)
{
    // Looks the clone up by number, so CloneDic must be filled before; processingBiomass sees to
    // that.
    return {BiomassUtilities::CloneDic->at(input.CloneSelected), input.Location, input.Area, liveNbTrees};
}

bool isFrench() { return BiomassUtilities::Lng == BiomassUtilities::Francais; }

// Reading is the first half of a Compute's work, the plant biomass the
// second: the data set's progress is told from start on.
void watchingFrom(DataStrctPlantation& plantData, const PlantationComputeInput& input, double start)
{
    // Each half reports 0 to 1 of its own, scaled to half the bar: with start 0.5, a done of 0.5
    // is told as 0.75. The lambda keeps a reference to input, so it must be taken off plantData
    // before input goes away.
    if (input.progress)
        plantData.progress = [&input, start](double done) { input.progress(start + done / 2); };
}

// The text the plants were read from, when the caller lets it go after the
// reading: nothing reads it again.
void releasing(DataText* treeData)
{
    // A null pointer means that the caller keeps its text.
    if (treeData != nullptr)
        *treeData = DataText();
}

// The first plant of biomass that is not a finite number, else the results
// that are not; empty when every printed value is a finite number.
QString describingNonFinite(const DataStrctPlantation& plantData, const PlantationBiomassValues& values)
{
    const auto plantLine = [](const QString& place) {
        return BiomassUtilities::Choose(
                   QStringLiteral("%1: the biomass of this plant is not a finite number, nor are the results."),
                   QStringLiteral("%1 : la biomasse de cette plante n'est pas un nombre fini, les résultats non "
                                  "plus."))
            .arg(place);
    };
    // Single plants are looked at before the results, since one bad plant spoils the mean and the
    // total too, and naming it tells the user which line to look at.
    if (plantData.plantTreeBiomass)
        for (const auto& [tree, kg] : *plantData.plantTreeBiomass)
            if (!std::isfinite(kg))
                return plantLine(
                    BiomassUtilities::Choose(QStringLiteral("Tree: %1"), QStringLiteral("Arbre : %1")).arg(tree));
    if (plantData.StratplantTreeBiomass)
        for (const auto& [stratum, plants] : *plantData.StratplantTreeBiomass)
            for (const auto& [tree, kg] : plants)
                if (!std::isfinite(kg))
                    return plantLine(BiomassUtilities::Choose(QStringLiteral("Stratum: %1, tree: %2"),
                                                              QStringLiteral("Strate : %1, arbre : %2"))
                                         .arg(stratum)
                                         .arg(tree));
    // Reached with finite plants only, so a failure here comes from the arithmetic, such as a sum
    // that overflows.
    if (!std::isfinite(values.mean) || !std::isfinite(values.TotalBiom) || !std::isfinite(values.biomHa))
        return BiomassUtilities::Choose(
            QStringLiteral("The results are not finite numbers: the biomass values are too large to compute with."),
            QStringLiteral("Les résultats ne sont pas des nombres finis : les valeurs de biomasse sont trop grandes "
                           "pour les calculs."));
    // Tested apart from the estimates, which can be finite without an interval: a simple sample of
    // one plant has 0 degrees of freedom, so t is NaN and both half-widths with it.
    if (!std::isfinite(values.ICTotalBiom) || !std::isfinite(values.ICBiomPerHa))
        return BiomassUtilities::Choose(
            QStringLiteral("The half-widths are not finite numbers: the sample plants give no confidence interval."),
            QStringLiteral("Les demi-largeurs ne sont pas des nombres finis : les plantes échantillons ne donnent pas "
                           "d'intervalle de confiance."));
    return {};
}

// Simple random sampling: one count and one mortality for the whole plantation. An exception from
// any step here is left to the guard in processingBiomass.
ResultCase processingSimple(DataStrctPlantation& plantData, const PlantationComputeInput& input,
                            PlantationComputeResult& result, DataText* releasable)
{
    // Set before the loading, so that the count is in the result even when the loading stops.
    result.LiveNbTrees = Calculating_LiveNbTrees(input.TotalNbTrees, input.Mortality);
    watchingFrom(plantData, input, 0);
    const ResultCase loaded = getCloneTreeData_from_DiamHeightRichTextBox(
        plantData, input.TreeData, true, input.CloneSelected, input.cmDiamUnit, input.mtHeightUnit);
    // Done before the outcome is looked at, so the text is let go after a stopped reading too, and
    // before the biomasses take up memory.
    releasing(releasable);
    if (loaded != ResultCase::Completed) {
        // Plants read before the stop must not stay behind as if they were a full data set.
        plantData.cleannigplantDataDic();
        return loaded;
    }
    watchingFrom(plantData, input, 0.5);
    plantData.Filling_TreeBiomassPlant(input.CloneSelected);
    double mean = 0, SDMean = 0, var = 0, TotalBiom = 0;
    // The count of live plants is the population size here: it scales the mean up to the total and
    // enters the standard error.
    const double t = plantData.CalculatingBiomassValues_Simple(mean, SDMean, var, TotalBiom, result.LiveNbTrees);
    const PlantationBiomassValues values =
        Calculating_DerivedValues(mean, SDMean, TotalBiom, t, result.LiveNbTrees, input.Area);
    result.Values = values;
    result.ICMean = SDMean * t;
    // Stands in when there is no biomass map, so that the plan step never dereferences an empty
    // pointer.
    const TreeBiomassMap none;
    result.Plan = StatisticsUtilities::Basing_SamplePlan_Simple(
        StatisticsUtilities::PlanSampleUnit::Plant, plantData.plantTreeBiomass ? *plantData.plantTreeBiomass : none,
        result.LiveNbTrees);
    const PlantationReportHead head = reportHeadOf(input, result.LiveNbTrees);
    result.ScreenText = isFrench() ? BuildingStringBiomValues_SimpleRSamplingFR(head, values)
                                   : BuildingStringBiomValues_SimpleRSamplingEN(head, values);
    result.ExportText = result.ScreenText;
    result.RefusedLines = plantData.refusedPlantLines;
    result.NonFinite = describingNonFinite(plantData, values);
    return ResultCase::Completed;
}

// Stratified sampling: the strata's live counts are saved before the plants are read, because the
// estimates weight each stratum by its live plants over their sum.
ResultCase processingStratified(DataStrctPlantation& plantData, const PlantationComputeInput& input,
                                PlantationComputeResult& result, DataText* releasable)
{
    if (SavingStratumdata(plantData, input.Strata, result.LiveNbTrees) != ResultCase::Completed)
        return ResultCase::Stopped;
    watchingFrom(plantData, input, 0);
    const ResultCase loaded = getCloneTreeData_from_DiamHeightRichTextBox(
        plantData, input.TreeData, false, input.CloneSelected, input.cmDiamUnit, input.mtHeightUnit);
    releasing(releasable);
    if (loaded != ResultCase::Completed) {
        // The stratum counts were saved before the reading, so a stop has to discard them along
        // with the plants.
        plantData.cleannigStratdataDic();
        plantData.StratplantDataDic.reset();
        return loaded;
    }
    watchingFrom(plantData, input, 0.5);
    plantData.Filling_TreeBiomassPlantStrat(input.CloneSelected);
    double meanWnn = 0, SDMean = 0, TotalBiom = 0;
    StratumStatisticsMap statisValues;
    const double t =
        plantData.CalculatingBiomassValues_Strat(meanWnn, SDMean, TotalBiom, result.LiveNbTrees, statisValues);
    const PlantationBiomassValues values =
        Calculating_DerivedValues(meanWnn, SDMean, TotalBiom, t, result.LiveNbTrees, input.Area);
    result.Values = values;
    result.ICMean = SDMean * t;
    result.Strata = statisValues;
    std::vector<StatisticsUtilities::PlanStratum> planStrata;
    // The rows were made from the strata of StratplantTreeBiomass, each looked up in StratdataDic,
    // so both at() calls find their key. A stratum without sample plants has no row and does not
    // enter the plan.
    for (const auto& [stratum, row] : statisValues)
        planStrata.push_back({stratum, plantData.StratdataDic->at(stratum),
                              static_cast<int>(plantData.StratplantTreeBiomass->at(stratum).size()), row.Mean,
                              row.Variance});
    result.Plan = StatisticsUtilities::Basing_SamplePlan_Strat(std::move(planStrata));
    const PlantationReportHead head = reportHeadOf(input, result.LiveNbTrees);
    const QStringList texts = isFrench() ? BuildingStringBiomValues_StratRSamplingFR(head, values, statisValues)
                                         : BuildingStringBiomValues_StratRSamplingEN(head, values, statisValues);
    result.ScreenText = texts.at(0);
    result.ExportText = texts.at(1);
    result.Explanation = StratifiedFootnote();
    result.RefusedLines = plantData.refusedPlantLines;
    result.NonFinite = describingNonFinite(plantData, values);
    return ResultCase::Completed;
}

} // namespace

std::optional<int> Reading_NbTrees(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Signs, inner blanks and digits of other scripts are refused here: "+5" and "1 000" give
    // nothing, while "0" is a valid count.
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return Numbers::readInt(trimmed);
}

int Calculating_LiveNbTrees(int TotalNbTrees, double Mortality)
{
    checkingMortality(Mortality);
    // 101 plants at 10 % give 90.9, hence 91. The mortality check keeps live between 60 % and 100
    // % of the total, so the cast to int cannot overflow.
    const double live = TotalNbTrees * (1 - Mortality / 100);
    return BiomassUtilities::RoundingToInt(live, static_cast<int>(live));
}

ResultCase SavingStratumdata(DataStrctPlantation& plantData, std::span<const StratumEntry> strata, int& LiveNbTrees)
{
    return guarded(QStringLiteral("Error: GlobalPlantInfoForm::SavingStratumdata:   "), ResultCase::Stopped, [&] {
        // Strata of an earlier Compute must go first, or a shorter list would leave some of them
        // in place.
        plantData.cleannigStratdataDic();
        std::int64_t total = 0;
        int stratum = 0;
        for (const StratumEntry& entry : strata) {
            ++stratum;
            // The typed count is tested, before mortality lowers it, and the sum is made in 64
            // bits so that the test itself cannot overflow.
            const std::optional<int> count = Reading_NbTrees(entry.TreeNbText);
            // The sum of the strata must stay a 32-bit count too.
            if (!count || total + *count > std::numeric_limits<int>::max()) {
                showPlain(BiomassUtilities::Choose(
                    QStringLiteral("Error on  saving data of strata, format  not correct"),
                    QStringLiteral("Erreur sur la sauvegarde des données de strates, format non correct")));
                plantData.cleannigStratdataDic();
                return ResultCase::Stopped;
            }
            checkingMortality(entry.Mortality);
            int live = *count;
            // Without mortality the typed count is kept exactly. Otherwise 101 plants at 10 % give
            // 90, where Calculating_LiveNbTrees gives 91.
            if (entry.Mortality != 0)
                live = static_cast<int>(*count * (1 - entry.Mortality / 100)); // truncated, not rounded
            plantData.AddingPairvalueStratdataDic(stratum, live);
            total += live;
        }
        // Written only once every stratum has passed, so a stop leaves the caller's value alone.
        // An empty list completes with 0.
        LiveNbTrees = static_cast<int>(total);
        return ResultCase::Completed;
    });
}

ResultCase getCloneTreeData_from_DiamHeightRichTextBox(DataStrctPlantation& plantData, const DataText& treeData,
                                                       bool IsSimpleRS, int CloneSelected, bool cmDiamUnit,
                                                       bool mtHeightUnit)
{
    return guarded(QStringLiteral("Error: GlobalPlantInfoForm::getCloneTreeData_from_DiamHeightRichTextBox():    "),
                   ResultCase::Stopped, [&] {
                       // A view into treeData's bytes, as are line and data below, so the text may
                       // be released only after this function has returned.
                       const std::string_view text = treeData.utf8();
                       // The first line that holds anything, dropped when it is a heading.
                       Utf8Lines<LineBreaks::Ascii> lines(text);
                       std::string_view line;
                       const auto nextNonEmpty = [&] {
                           while (lines.next(line))
                               if (!line.empty())
                                   return true;
                           return false;
                       };
                       if (!nextNonEmpty())
                           return ResultCase::NothingDone;
                       // Stays 0 without a heading, so the reader then gets the whole text,
                       // leading empty lines included.
                       size_t dataStart = 0;
                       if (BiomassUtilities::IsTitle(textOf(line))) {
                           // Taken before the next search moves on: that search only makes sure
                           // that some data follow the heading, and the line it finds must still
                           // reach the reader.
                           dataStart = lines.position();
                           if (!nextNonEmpty())
                               return ResultCase::NothingDone;
                       }
                       const std::string_view data = text.substr(dataStart);
                       const ResultCase read = IsSimpleRS ? plantData.Filling_plantDataDic(data, CloneSelected)
                                                          : plantData.Filling_StratplantDataDic(data, CloneSelected);
                       if (read != ResultCase::Completed)
                           return read;
                       // Conversion comes after a completed reading and before the range
                       // questions. With both flags false the values are already in mm and cm.
                       if (cmDiamUnit || mtHeightUnit) {
                           if (IsSimpleRS)
                               plantData.Converting_DataUnits(cmDiamUnit, mtHeightUnit);
                           else
                               plantData.Converting_StratDataUnits(cmDiamUnit, mtHeightUnit);
                       }
                       return IsSimpleRS ? plantData.Verifying_values_In_Range(cmDiamUnit, mtHeightUnit)
                                         : plantData.Verifying_Stratvalues_In_Range(cmDiamUnit, mtHeightUnit);
                   });
}

PlantationBiomassValues Calculating_DerivedValues(double mean, double SDMean, double TotalBiom, double t,
                                                  int LiveNbTrees, double Area)
{
    // With 1000 live plants, a mean of 50 kg, SDMean 2, t 2 and 10 ha, a total of 50000 kg gets a
    // half-width of 4000 kg, and 5000 kg/ha one of 400 kg/ha. Area must not be 0;
    // Verifying_CloneAndArea tests that beforehand.
    PlantationBiomassValues values;
    values.mean = mean;
    values.TotalBiom = TotalBiom;
    values.ICTotalBiom = LiveNbTrees * SDMean * t;
    values.biomHa = TotalBiom / Area;
    values.ICBiomPerHa = (LiveNbTrees * SDMean / Area) * t;
    return values;
}

bool Verifying_CloneAndArea(int CloneSelected, double Area)
{
    // This check can run before the first Compute, when the table has not been filled yet.
    if (!BiomassUtilities::CloneDic)
        BiomassUtilities::Filling_CloneDic();
    const bool cloneChosen = BiomassUtilities::CloneDic->contains(CloneSelected);
    // NaN fails the first comparison, infinity the second test.
    const bool areaSet = Area > 0 && std::isfinite(Area);
    if (!cloneChosen)
        showPlain(BiomassUtilities::Choose(QStringLiteral("Select a Clone on the list "),
                                           QStringLiteral("Veuillez choisir un Clone de la liste")));
    // Not an else branch: when both are missing the user sees both messages, the clone's first.
    if (!areaSet)
        showPlain(BiomassUtilities::Choose(QStringLiteral("Enter the area value"),
                                           QStringLiteral("Veuillez saisir la valeur de la surface")));
    return cloneChosen && areaSet;
}

namespace {

PlantationComputeResult processingBiomass(DataStrctPlantation& plantData, const PlantationComputeInput& input,
                                          DataText* releasable)
{
    PlantationComputeResult result;
    // The loading and stratum steps have guards of their own inside this one. Memory exhaustion
    // passes through them, so that the whole Compute stops with a single message.
    result.Result =
        guarded(QStringLiteral("Error: GlobalPlantInfoForm::Calculatebutton_Click:   "), ResultCase::Stopped, [&] {
            if (!BiomassUtilities::CloneDic)
                BiomassUtilities::Filling_CloneDic();
            // Asked before plantData is touched by either road, so a No leaves the earlier plant
            // data as they were.
            if (!_Asking_ToComputeWithDecimalCommas(input.TreeData, LineBreaks::Ascii))
                return ResultCase::Stopped;
            // Runs on each way out, exceptions included, because the progress callback refers to
            // input, which may not outlive this call.
            const auto unwatched = qScopeGuard([&] { plantData.progress = nullptr; });
            return input.IsSimpleRS ? processingSimple(plantData, input, result, releasable)
                                    : processingStratified(plantData, input, result, releasable);
        });
    if (result.Result == ResultCase::Completed) {
        result.Title = ResultsTitle();
        return result;
    }
    // Nothing of a stopped Compute is shown.
    PlantationComputeResult stopped;
    stopped.Result = result.Result;
    // The live count is the one figure kept; values or texts already filled in before the stop are
    // dropped with result.
    stopped.LiveNbTrees = result.LiveNbTrees;
    return stopped;
}

} // namespace

PlantationComputeResult ProcessingBiomass(DataStrctPlantation& plantData, const PlantationComputeInput& input)
{
    return processingBiomass(plantData, input, nullptr);
}

PlantationComputeResult ProcessingBiomassReleasingTreeData(DataStrctPlantation& plantData,
                                                           PlantationComputeInput& input)
{
    // The pointer and the const reference name the same input: once the plants are read,
    // input.TreeData is empty while the other fields are still used. Another Compute needs the
    // text set again.
    return processingBiomass(plantData, input, &input.TreeData);
}

} // namespace lignovar
