/*
 * Builds the ReportDocument that the page painter lays out, one builder for each kind of
 * computation. Each builder copies text the computation has already written and adds a title; the
 * optional parts it leaves unset are skipped on the pages. Titles and chart labels are chosen in
 * the language of Lng at the time of the call, so Lng should not change between the computation
 * and the call.
 */
#include "drawing/ReportDocument.h"

#include "area/PolygonArea.h"
#include "bushland/BushlandComputation.h"
#include "bushland/DetailExport.h"
#include "plantation/PlantationComputation.h"
#include "reference/BiomassUtilities.h"

namespace lignovar {

ChartDrawing BushlandChart(const BushlandResult& result, const BushlandDetail& detail)
{
    std::vector<ChartBar> bars;
    bars.reserve(detail.plots.size());
    // Ends in a space because the number is appended directly: plot 3 becomes "Plot 3".
    const QString plotName = BiomassUtilities::Choose(QStringLiteral("Plot "), QStringLiteral("Parcelle "));
    for (const BushlandPlotDetail& plot : detail.plots) {
        const QString number = QString::number(plot.plot);
        // Dividing by 1000 turns kilograms into metric tons, 85000 into 85; the mean and its
        // half-width below need the same divisor to stay on the bars' scale.
        bars.push_back({number, plotName + number, plot.biomassPerHectare / 1000});
    }
    // Metric tons per hectare, as in the report.
    return ChartDrawing(BiomassUtilities::Choose(QStringLiteral("Biomass per hectare (metric ton ha⁻¹)"),
                                                 QStringLiteral("Biomasse par hectare (tonne métrique ha⁻¹)")),
                        BiomassUtilities::Choose(QStringLiteral("Plot"), QStringLiteral("Parcelle")), std::move(bars),
                        result.estimates.mean / 1000, result.estimates.ICBiomPerHa / 1000);
}

ChartDrawing PlantationChart(const PlantationComputeResult& result)
{
    std::vector<ChartBar> bars;
    bars.reserve(result.Strata.size());
    const QString stratumName = BiomassUtilities::Choose(QStringLiteral("Stratum "), QStringLiteral("Strate "));
    // Bars keep the iteration order of Strata; nothing is sorted here.
    for (const auto& [stratum, row] : result.Strata) {
        const QString number = QString::number(stratum);
        bars.push_back({number, stratumName + number, row.Mean});
    }
    // Kilograms per plant, as the stratum rows of the report.
    return ChartDrawing(BiomassUtilities::Choose(QStringLiteral("Mean biomass per plant (kg)"),
                                                 QStringLiteral("Biomasse moyenne par plante (kg)")),
                        BiomassUtilities::Choose(QStringLiteral("Stratum"), QStringLiteral("Strate")), std::move(bars),
                        result.Values.mean, result.ICMean);
}

namespace {

// The same pair of names stands in ReportPages.cpp for the PDF's creator, so change both together.
QString programName() { return BiomassUtilities::Choose(QStringLiteral("LIGNOVAR"), QStringLiteral("SYLVANOR")); }

} // namespace

// The heights text is trimmed so that one holding only line breaks becomes empty, and the pages
// then leave out the footnote with its gap.
ReportDocument BushlandReportDocument(const BushlandResult& result, const BushlandDetail& detail,
                                      const QString& location, StandTable standTable)
{
    ReportDocument document;
    document.title = programName()
                     + BiomassUtilities::Choose(QStringLiteral(" - Bushland biomass"),
                                                QStringLiteral(" - Biomasse d'un terrain en friche"));
    document.location = location;
    document.report = result.report;
    // How missing heights were estimated, under the report.
    document.footnote = result.heightsBlock.trimmed();
    document.chart = BushlandChart(result, detail);
    document.standTable = std::move(standTable);
    return document;
}

ReportDocument PlantationReportDocument(const PlantationComputeResult& result, bool stratified, const QString& location)
{
    ReportDocument document;
    // The pages shrink a title to fit one line, down to 8 points, and never wrap it, so keep the
    // wording short.
    document.title =
        programName()
        + (stratified ? BiomassUtilities::Choose(
               QStringLiteral(" - Plantation biomass, stratified random sampling"),
               QStringLiteral(" - Biomasse d'une plantation, échantillonnage aléatoire stratifié"))
                      : BiomassUtilities::Choose(
                          QStringLiteral(" - Plantation biomass, simple random sampling"),
                          QStringLiteral(" - Biomasse d'une plantation, échantillonnage aléatoire simple")));
    document.location = location;
    document.report = result.ScreenText;
    document.footnote = result.Explanation;
    // Simple random sampling leaves chart unset, which the pages test before drawing.
    if (stratified)
        document.chart = PlantationChart(result);
    return document;
}

// Only the message comes from result; the drawing, warnings and geodesic area come from check, so
// both must describe the same outline. Location stays empty, which drops its line.
ReportDocument AreaReportDocument(const AreaComputation& result, const OutlineCheck& check)
{
    ReportDocument document;
    document.title =
        programName()
        + BiomassUtilities::Choose(QStringLiteral(" - Area of an outline"), QStringLiteral(" - Surface d'un contour"));
    document.report = result.message;
    document.outline = check;
    document.outlineWarnings = Describing_OutlineWarnings(check);
    document.geodesicArea = Describing_GeodesicArea(check);
    return document;
}

} // namespace lignovar
