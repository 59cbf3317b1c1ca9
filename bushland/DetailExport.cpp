/*
 * Turns a computed bushland data set into a flat detail record and then into CSV text. The first
 * step reads the biomass table's key store, asks the data set which equation applies to each tree,
 * and takes the per-plot values from the data set's own calculation. The second step works on that
 * record alone, so it needs neither the tables nor the equation store. Collection must therefore
 * happen while the tables and the custom store are still as the computation left them. Plot labels
 * are not filled during collection, so a caller wanting the label column sets them between the two
 * steps.
 */
#include "bushland/DetailExport.h"

#include "bushland/HeightEstimation.h"
#include "platform/Csv.h"

#include <array>
#include <span>

namespace lignovar {

BushlandDetail CollectingBushlandDetail(DataStrctUnCultived& uncultData, const QString& location, double plotArea,
                                        const ProgressReport& progress)
{
    BushlandDetail detail;
    detail.location = location;
    detail.diameterUnits = uncultData.DiameterUnits();
    detail.heightUnits = uncultData.HeightUnits();
    // Without both tables the result still carries the location and units, but its tree and plot
    // lists stay empty.
    if (!uncultData.UnicultDataDic || !uncultData.TreeBiomass)
        return detail;
    const InventoryStore& keys = uncultData.TreeBiomass->keys();
    // Borrowed from the shared pointer in the data set, and null when no heights were estimated.
    const HeightEstimation* heights = uncultData.EstimatedHeights.get();
    const size_t treeCount = keys.treeNumbers.size();
    detail.trees.reserve(treeCount);
    for (const InventoryStore::Plot& plot : keys.plots) {
        // Groups and trees are chains of indexes ended by none, so the walk follows the links
        // instead of counting up.
        for (std::uint32_t g = plot.firstGroup; g != InventoryStore::none; g = keys.groups[g].nextGroup) {
            const QString& code = keys.codes[keys.groups[g].code];
            for (std::uint32_t t = keys.groups[g].firstTree; t != InventoryStore::none; t = keys.nextTree[t]) {
                const QString& typeDiam = NoeudTreeData::text(keys.diameterCodes[t]);
                // The position t indexes the parallel key arrays, the height sources and the
                // biomass values alike, so one index keeps every value on the same tree.
                detail.trees.push_back(
                    {plot.number, code, keys.treeNumbers[t], typeDiam, keys.diameters[t], keys.heights[t],
                     HeightSourceName(heights, t),
                     uncultData.Describing_TreeEquation(code, typeDiam, keys.diameters[t], keys.heights[t]),
                     uncultData.TreeBiomass->byPosition(t)});
                // The count already includes the tree just added, so the first report comes after
                // ProgressStride trees, and the last falls short of 1 unless the total is a
                // multiple of the stride.
                if (progress && detail.trees.size() % ProgressStride == 0)
                    progress(static_cast<double>(detail.trees.size()) / static_cast<double>(treeCount));
            }
        }
    }
    // The per-plot values come from the operation the estimates use.
    if (const auto perPlot = uncultData.Calculating_TreeBiomassPerPlot(plotArea))
        for (const auto& [plot, value] : *perPlot)
            detail.plots.push_back({plot, value});
    // If the per-hectare calculation gives no result, plots stays empty while the trees are kept.
    return detail;
}

QString BushlandDetailCsv(const BushlandDetail& detail)
{
    QString text;
    // A size estimate of 120 characters per record, header included: 100 trees and 4 plots reserve
    // 105 * 120 = 12600. Longer text still fits, at the cost of reallocation.
    text.reserve(static_cast<qsizetype>(detail.trees.size() + detail.plots.size() + 1) * 120);
    // The records end with the plot's label when the plots have labels.
    const size_t width = detail.plotLabels.isEmpty() ? 19 : 20;
    // plot 0 is the header's.
    auto record = [&](std::array<QString, 20>&& fields, int plot) {
        // Without the test for 0, the header's plot_label would be overwritten by an empty label.
        if (width == 20 && plot != 0)
            fields[19] = detail.plotLabel(plot);
        Csv::appendRecord(text, std::span<const QString>(fields.data(), width));
    };
    // Columns are matched by position only, so a new one must go at the same place in all three
    // record calls. A forgotten field still compiles, because the array fills its end with empty
    // strings.
    record({QStringLiteral("location"),
            QStringLiteral("record"),
            QStringLiteral("plot"),
            QStringLiteral("species"),
            QStringLiteral("tree"),
            QStringLiteral("diameter_code"),
            QStringLiteral("diameter"),
            QStringLiteral("diameter_unit"),
            QStringLiteral("height"),
            QStringLiteral("height_unit"),
            QStringLiteral("height_source"),
            QStringLiteral("equation"),
            QStringLiteral("equation_diameter"),
            QStringLiteral("equation_diameter_unit"),
            QStringLiteral("equation_height"),
            QStringLiteral("equation_height_unit"),
            QStringLiteral("biomass_kg"),
            QStringLiteral("out_of_range_accepted"),
            QStringLiteral("biomass_kg_per_ha"),
            QStringLiteral("plot_label")},
           0);
    const QString diameterUnit = unitName(detail.diameterUnits);
    const QString heightUnit = unitName(detail.heightUnits);
    for (const BushlandTreeDetail& tree : detail.trees) {
        const auto& use = tree.equation;
        // A missing height leaves its cell empty although the unit is still written. Without an
        // equation, its cells and the out-of-range cell are empty, which keeps "unknown" apart
        // from "no".
        record({detail.location,
                QStringLiteral("tree"),
                QString::number(tree.plot),
                tree.code,
                QString::number(tree.tree),
                tree.typeDiam,
                Csv::number(tree.diameter),
                diameterUnit,
                isMissingHeight(tree.height) ? QString() : Csv::number(tree.height),
                heightUnit,
                tree.heightSource,
                use ? use->equation : QString(),
                use ? Csv::number(use->diameter) : QString(),
                use ? unitName(use->diameterUnit) : QString(),
                use && use->height ? Csv::number(*use->height) : QString(),
                use && use->heightUnit ? unitName(*use->heightUnit) : QString(),
                Csv::number(tree.biomass),
                use ? (use->outOfRange ? QStringLiteral("yes") : QStringLiteral("no")) : QString(),
                QString(),
                QString()},
               tree.plot);
    }
    // Fifteen empty fields follow the plot number, which puts the value at index 18, under
    // biomass_kg_per_ha.
    for (const BushlandPlotDetail& plot : detail.plots)
        record({detail.location,
                QStringLiteral("plot"),
                QString::number(plot.plot),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                QString(),
                Csv::number(plot.biomassPerHectare),
                QString()},
               plot.plot);
    return text;
}

} // namespace lignovar
