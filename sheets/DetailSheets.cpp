/*
 * Turns a bushland result, a plantation result or a stand table into the bytes of an export file.
 * Each public function gets the format from the path and writes nothing to that path itself. For
 * CSV it hands the data to the matching CSV function and returns at once. For a workbook it first
 * builds SheetTable values, with typed columns and one row of cells per record, then passes them
 * to WritingWorkbookBytes. Cells belong to columns by position alone, so a column list and the
 * rows under it must change together.
 */
#include "sheets/DetailSheets.h"

#include "reference/Units.h"
#include "sheets/SheetWriting.h"

#include <cmath>

namespace lignovar {
namespace {

SheetColumn text(const char* heading) { return {QString::fromLatin1(heading), SheetColumnType::Text}; }
SheetColumn whole(const char* heading) { return {QString::fromLatin1(heading), SheetColumnType::Integer}; }
SheetColumn real(const char* heading) { return {QString::fromLatin1(heading), SheetColumnType::Real}; }

// Returns the trees sheet first, then the plots sheet. Each tree row has seventeen cells, in the
// order of the headings below, and an eighteenth when plots carry labels.
std::vector<SheetTable> bushlandTables(const BushlandDetail& detail)
{
    SheetTable trees{QStringLiteral("trees"),
                     {text("location"), whole("plot"), text("species"), whole("tree"), text("diameter_code"),
                      real("diameter"), text("diameter_unit"), real("height"), text("height_unit"),
                      text("height_source"), text("equation"), real("equation_diameter"),
                      text("equation_diameter_unit"), real("equation_height"), text("equation_height_unit"),
                      real("biomass_kg"), text("out_of_range_accepted")},
                     {}};
    // The measured diameters and heights have one unit each for the whole export, so both names
    // are looked up once. The units of the equation are looked up tree by tree.
    const QString diameterUnit = unitName(detail.diameterUnits);
    const QString heightUnit = unitName(detail.heightUnits);
    trees.rows.reserve(detail.trees.size());
    for (const BushlandTreeDetail& tree : detail.trees) {
        // A tree may have no equation: every read through use is guarded, and its six equation
        // cells then stay empty while its biomass is still written. An equation without a height
        // leaves only equation_height and its unit empty.
        const auto& use = tree.equation;
        // A missing height gives an empty cell instead of the value that marks it as missing, but
        // the height unit and source are still written.
        trees.rows.push_back(
            {detail.location, tree.plot, tree.code, tree.tree, tree.typeDiam, tree.diameter, diameterUnit,
             isMissingHeight(tree.height) ? SheetCell() : SheetCell(tree.height), heightUnit, tree.heightSource,
             use ? SheetCell(use->equation) : SheetCell(), use ? SheetCell(use->diameter) : SheetCell(),
             use ? SheetCell(unitName(use->diameterUnit)) : SheetCell(),
             use && use->height ? SheetCell(*use->height) : SheetCell(),
             use && use->heightUnit ? SheetCell(unitName(*use->heightUnit)) : SheetCell(), tree.biomass,
             use ? SheetCell(use->outOfRange ? QStringLiteral("yes") : QStringLiteral("no")) : SheetCell()});
    }
    SheetTable plots{QStringLiteral("plots"), {text("location"), whole("plot"), real("biomass_kg_per_ha")}, {}};
    for (const BushlandPlotDetail& plot : detail.plots)
        plots.rows.push_back({detail.location, plot.plot, plot.biomassPerHectare});
    // The labels of plots numbered from labels, in a last column.
    if (!detail.plotLabels.isEmpty()) {
        // The label goes in after the rows are built, which works because the loop above adds
        // exactly one row per tree in the same order: row i is tree i. Skipping or sorting rows
        // there would put labels on the wrong trees.
        trees.columns.push_back(text("plot_label"));
        for (size_t i = 0; i < detail.trees.size(); ++i)
            trees.rows[i].emplace_back(detail.plotLabel(detail.trees[i].plot));
        plots.columns.push_back(text("plot_label"));
        // The same pairing holds here: plots.rows[i] was made from detail.plots[i], and the label
        // becomes its fourth cell.
        for (size_t i = 0; i < detail.plots.size(); ++i)
            plots.rows[i].emplace_back(detail.plotLabel(detail.plots[i].plot));
    }
    return {std::move(trees), std::move(plots)};
}

SheetTable standTableSheet(const StandTable& table)
{
    SheetTable sheet{QStringLiteral("stand table"), {}, {}};
    for (const char* column : StandTableColumns) {
        const QString heading = QString::fromLatin1(column);
        // The type follows from the heading: Text if it starts with "species", Integer if it is
        // exactly "plots", Real otherwise. A new text or whole-number column in StandTableColumns
        // needs its own case here, or it is declared Real.
        sheet.columns.push_back({heading, heading.startsWith(QLatin1String("species")) ? SheetColumnType::Text
                                          : heading == QLatin1String("plots")          ? SheetColumnType::Integer
                                                                                       : SheetColumnType::Real});
    }
    // What is not a number stays an empty cell, as in the CSV file.
    const auto number = [](const std::optional<double>& value) {
        // The presence test comes first because an empty optional must not be dereferenced. An
        // absent value and a NaN both end as an empty cell.
        return value && !std::isnan(*value) ? SheetCell(*value) : SheetCell();
    };
    // Each record fills twelve cells that must follow the order of StandTableColumns. The plot
    // count is tested separately, so that it is not turned into a double by number.
    for (const StandTableRecord& record : StandTableRecords(table))
        sheet.rows.push_back({record.code, record.name, number(record.classCentre), number(record.classFrom),
                              number(record.classTo), record.values.stems, number(record.stemsHalfWidth),
                              record.values.basalArea, number(record.basalAreaHalfWidth), record.values.biomass,
                              number(record.quadraticMeanDiameter),
                              record.plots ? SheetCell(*record.plots) : SheetCell()});
    return sheet;
}

std::vector<SheetTable> plantationTables(const PlantationDetail& detail)
{
    SheetTable plants{QStringLiteral("plants"),
                      {text("location"), whole("stratum"), whole("tree"), whole("declared_stems"), whole("kept_stems"),
                       real("mean_diameter_mm"), real("mean_height_cm"), real("biomass_kg")},
                      {}};
    plants.rows.reserve(detail.plants.size());
    // Without strata the stratum cell is left empty but its column stays, so the other seven cells
    // keep their places.
    for (const PlantationPlantDetail& plant : detail.plants)
        plants.rows.push_back({detail.location, detail.stratified ? SheetCell(plant.stratum) : SheetCell(), plant.tree,
                               plant.declaredStems, plant.keptStems, plant.meanDiameter, plant.meanHeight,
                               plant.biomass});
    return {std::move(plants)};
}

} // namespace

// The stand table is used for workbooks only, as the third sheet; the CSV branch returns before
// looking at it. A null standTable leaves the trees and plots sheets alone.
QByteArray BushlandDetailFile(const BushlandDetail& detail, const QString& path, const StandTable* standTable)
{
    const SheetFileFormat format = sheetFileFormat(path);
    if (format == SheetFileFormat::Csv)
        return BushlandDetailCsv(detail).toUtf8();
    std::vector<SheetTable> tables = bushlandTables(detail);
    if (standTable)
        tables.push_back(standTableSheet(*standTable));
    return WritingWorkbookBytes(format, tables);
}

QByteArray StandTableFile(const StandTable& table, const QString& path)
{
    const SheetFileFormat format = sheetFileFormat(path);
    if (format == SheetFileFormat::Csv)
        return StandTableCsv(table).toUtf8();
    return WritingWorkbookBytes(format, {standTableSheet(table)});
}

QByteArray PlantationDetailFile(const PlantationDetail& detail, const QString& path)
{
    const SheetFileFormat format = sheetFileFormat(path);
    if (format == SheetFileFormat::Csv)
        return PlantationDetailCsv(detail).toUtf8();
    return WritingWorkbookBytes(format, plantationTables(detail));
}

} // namespace lignovar
