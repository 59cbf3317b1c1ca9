// Per-tree biomass, biomass per hectare of every plot, and the mean with its
// standard error and t value: the plots are a simple random sample, without
// replacement, of the N plots that fit in the land.

#include "bushland/DataStrctUnCultived.h"

#include "platform/Failure.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "stats/StatisticsUtilities.h"

namespace lignovar {
namespace {

// Built-in equations only: the caller comes here when CalculatingTreeBiomass returned 0. It only
// tells the user which tree is concerned; stopping is left to the caller.
void showingInvalidData(const QString& code, int plot, int tree)
{
    showWarning(BiomassUtilities::Choose(
                    QStringLiteral("Species code ") + code + QStringLiteral(" Plot:") + QString::number(plot)
                        + QStringLiteral(" Tree ") + QString::number(tree)
                        + QStringLiteral("\nDiameter mesurement type and/or height value entered are invalid for "
                                         "the equation of the biomass calculation."),
                    QStringLiteral("L'espèce code: ") + code + QStringLiteral(" parcelle: ") + QString::number(plot)
                        + QStringLiteral("  arbre") + QString::number(tree)
                        + QStringLiteral("\nLe type de mesure du diametre et/ou la hauteur ne sont pas valides pour "
                                         "l'équation du calcul de la biomasse.")),
                BiomassUtilities::Choose(QStringLiteral("Invalid data for the equation of the biomass calculation"),
                                         QStringLiteral("Données invalides pour l'équation du calcul de la biomasse")));
}

} // namespace

// Walks plots, then the species groups of each plot, then the trees of each group, and gathers the
// biomasses in a local table. That table reaches TreeBiomass only after the last tree, so a stop
// or a failure on the way leaves TreeBiomass empty and never half filled.
TreatCase DataStrctUnCultived::Filling_TreeBiomassUncult()
{
    return guarded(
        QStringLiteral("Error on method DataStrctUnCultived::Filling_TreeBiomassUncult():  "), TreatCase::Stopped, [&] {
            // Dropped first, so that a stop below cannot leave the values of an earlier run for
            // Calculating_TreeBiomassPerPlot and GetNbPlots to read.
            TreeBiomass.reset();
            if (!UnicultDataDic)
                return TreatCase::Stopped;
            // The result table is built on the key store of the inventory itself, so one position
            // t names the same tree in treeNumbers, diameters, heights and the results.
            BiomassTable results(UnicultDataDic->shared());
            const InventoryStore& keys = results.keys();
            const qsizetype treeCount = static_cast<qsizetype>(keys.treeNumbers.size());
            qsizetype done = 0;
            // Called once after each computed tree, so treeCount is at least 1 when the division
            // runs. The counter moves only when a progress callback is set, because the && stops
            // before ++done otherwise.
            const auto computed = [&] {
                if (progress && ++done % ProgressStride == 0)
                    progress(static_cast<double>(done) / static_cast<double>(treeCount));
            };
            // The equation of each code, decided once: nothing here can
            // change the custom store.
            enum class Equation : std::uint8_t { undecided, custom, builtIn, unknown };
            // Both vectors are indexed by the position of the code in keys.codes. A species
            // present in 40 plots has 40 groups but is looked up once, at the first of them; the
            // other 39 reuse the entry.
            std::vector<Equation> equations(keys.codes.size(), Equation::undecided);
            std::vector<const BuiltInSpecies*> builtIns(keys.codes.size(), nullptr);
            for (const InventoryStore::Plot& plot : keys.plots) {
                for (std::uint32_t g = plot.firstGroup; g != InventoryStore::none; g = keys.groups[g].nextGroup) {
                    const InventoryStore::Group& group = keys.groups[g];
                    const QString& code = keys.codes[group.code];
                    Equation& equation = equations[group.code];
                    if (equation == Equation::undecided) {
                        // A custom equation overrides the built-in one of the same code.
                        equation = BiomassUtilities::IsInCustomStore(code) ? Equation::custom
                                   : BiomassUtilities::sppDic && BiomassUtilities::sppDic->contains(code)
                                       ? Equation::builtIn
                                       : Equation::unknown;
                        // Looked up for built-in codes alone: the pointer of a custom code stays
                        // null, and the custom branch of the tree loop does not read it.
                        if (equation == Equation::builtIn)
                            builtIns[group.code] = FindingBuiltInSpecies(code);
                    }
                    if (equation == Equation::unknown) {
                        // Only when the editor dropped the custom equations after loading.
                        showPlain(BiomassUtilities::Choose(QStringLiteral("Scpecie code: ") + code
                                                               + QStringLiteral(" is not in the database."),
                                                           QStringLiteral("Le Code de l'espèce: ") + code
                                                               + QStringLiteral("n'est pas dans la base de données.")));
                        // The trees computed so far go with the local table; TreeBiomass was
                        // already reset at the start.
                        return TreatCase::Stopped;
                    }
                    const BuiltInSpecies* builtIn = builtIns[group.code];
                    for (std::uint32_t t = group.firstTree; t != InventoryStore::none; t = keys.nextTree[t]) {
                        // A custom result is stored as it comes, 0 included. The test for 0 in the
                        // other branch applies to built-in equations only.
                        if (equation == Equation::custom) {
                            results.byPosition(t) = CalculatingTreeBiomCustomized(
                                code, NoeudTreeData::text(keys.diameterCodes[t]), keys.diameters[t], keys.heights[t]);
                        } else {
                            const double biomass =
                                CalculatingTreeBiomass(builtIn, code, plot.number, keys.treeNumbers[t],
                                                       keys.diameterCodes[t], keys.diameters[t], keys.heights[t]);
                            // Here 0 stands for data the equation cannot take, and one such tree
                            // stops the whole run. NaN does not compare equal to 0, so a result
                            // that is not finite passes this test and is stored.
                            if (biomass == 0) {
                                showingInvalidData(code, plot.number, keys.treeNumbers[t]);
                                return TreatCase::Stopped;
                            }
                            results.byPosition(t) = biomass;
                        }
                        computed();
                    }
                }
            }
            // Moved in as the last step, which makes a filled TreeBiomass the sign of a complete
            // run.
            TreeBiomass.emplace(std::move(results));
            return TreatCase::Completed;
        });
}

// Sums the tree biomasses of each plot and divides by the plot area in hectares: trees adding up
// to 50 kg on a plot of 0.05 ha give 50 / 0.05 = 1000 kg per hectare. plotArea must be above 0,
// which is not tested here. Needs Filling_TreeBiomassUncult to have completed first.
std::optional<DataStrctUnCultived::PlotBiomass> DataStrctUnCultived::Calculating_TreeBiomassPerPlot(double plotArea)
{
    return guarded(
        QStringLiteral("Error: DataStrctUnCultived::Calculating_TreeBiomassPerPlot(...) :  "),
        std::optional<PlotBiomass>(), [&] {
            // Starts as an existing but empty table, so that a call without tree biomass differs
            // from a failure, which gives no table at all.
            std::optional<PlotBiomass> perPlot(std::in_place);
            if (!TreeBiomass)
                return perPlot;
            const InventoryStore& keys = TreeBiomass->keys();
            perPlot->reserve(keys.plots.size());
            for (const InventoryStore::Plot& plot : keys.plots) {
                double plotSum = 0;
                for (std::uint32_t g = plot.firstGroup; g != InventoryStore::none; g = keys.groups[g].nextGroup) {
                    // Each species is summed apart before it joins the plot sum. Floating-point
                    // addition depends on the order of the terms, so one running sum over the plot
                    // could change the last digits.
                    double speciesSum = 0;
                    for (std::uint32_t t = keys.groups[g].firstTree; t != InventoryStore::none; t = keys.nextTree[t])
                        speciesSum += TreeBiomass->byPosition(t);
                    plotSum += speciesSum;
                }
                perPlot->emplace(plot.number, plotSum / plotArea);
            }
            return perPlot;
        });
}

// Returns the t value and hands back the mean and its standard error through the two references. N
// is the number of plots the land can hold, n the number measured: 100 ha in plots of 0.05 ha make
// N = 2000, while perPlot may hold only 10 entries.
double DataStrctUnCultived::CalculatingBiomassValues_Simple(double& mean, double& standardError, int N,
                                                            const PlotBiomass& perPlot)
{
    // Cleared before any work, so the caller's old values do not survive. With no plot at all the
    // mean, the error and the returned t value are all 0.
    mean = 0;
    standardError = 0;
    return guarded(QStringLiteral("Error: DataStrctUnCultived::CalculatingBiomassValues_Simple(...) :  "), 0.0, [&] {
        if (perPlot.empty())
            return 0.0;
        const int n = static_cast<int>(perPlot.size());
        mean = StatisticsUtilities::Calculating_TreeBiomassMean(perPlot);
        // Takes the mean computed just above, so the mean must come first; the standard error in
        // turn needs this variance.
        const double variance = StatisticsUtilities::Calculating_TreeBiomassVariance(perPlot, mean);
        standardError = StatisticsUtilities::Calculating_TreeBiomassSD_of_Mean(n, N, variance);
        // One degree of freedom is spent on the mean: 10 measured plots ask for the t value at 9.
        return StatisticsUtilities::Calculating_t_value(n - 1);
    });
}

// Tells which equation a tree gets and the measures in that equation's units, without computing a
// biomass. If the order of choice here and in Filling_TreeBiomassUncult drifted apart, the
// description would name another equation than the one used.
std::optional<DataStrctUnCultived::EquationUse> DataStrctUnCultived::Describing_TreeEquation(const QString& code,
                                                                                             const QString& typeDiam,
                                                                                             double diameter,
                                                                                             double height) const
{
    // The same choice as Filling_TreeBiomassUncult: a custom equation first.
    if (BiomassUtilities::IsInCustomStore(code))
        return Describing_CustomEquation(code, diameter, height);
    // Reached by every code outside the custom store, known or not. Only this path needs typeDiam,
    // as custom equations ignore the diameter code.
    return Describing_BuiltInEquation(code, typeDiam, diameter, height);
}

} // namespace lignovar
