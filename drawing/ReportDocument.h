#pragma once
// What the PDF and the printout of a result hold, built from a finished
// computation the same way by the windows and by lignovar-cli, so that both
// give the same document.

#include "area/OutlineCheck.h"
#include "bushland/StandTable.h"
#include "drawing/ChartDrawing.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lignovar {

struct AreaComputation;
struct BushlandDetail;
struct BushlandResult;
struct PlantationComputeResult;

struct ReportDocument {
    // Program name and kind of computation: "LIGNOVAR - Bushland biomass".
    QString title;
    // As typed; its first line goes under the title. Empty: no location line.
    QString location;
    // The report as the result window shows it, lines as they are (CR LF or
    // LF).
    QString report;
    // Under the report (the stratified footnote, the estimated heights),
    // broken between words to the width of the page; may be empty.
    QString footnote;
    std::optional<ChartDrawing> chart;
    // For a bushland: the stand table at the class width chosen, drawn after
    // the chart with its diameter distribution.
    std::optional<StandTable> standTable;
    // For an area: the outline as the area window draws it, and what the
    // window writes under the drawing: its warnings and the geodesic area
    // (empty when there is none).
    std::optional<OutlineCheck> outline;
    QStringList outlineWarnings;
    QString geodesicArea;
};

// The chart of the bushland result window: the biomass per hectare of each
// plot in metric tons per hectare, with the mean and its half-width.
ChartDrawing BushlandChart(const BushlandResult& result, const BushlandDetail& detail);
// The chart of a stratified plantation result: the mean biomass per plant
// of each stratum in kg, with the mean and its half-width.
ChartDrawing PlantationChart(const PlantationComputeResult& result);

// The documents of a completed Compute, in the language of Lng; a bushland's
// with its stand table.
ReportDocument BushlandReportDocument(const BushlandResult& result, const BushlandDetail& detail,
                                      const QString& location, StandTable standTable);
ReportDocument PlantationReportDocument(const PlantationComputeResult& result, bool stratified,
                                        const QString& location);
// The area of a successful Compute (result message, outline, its warnings
// and geodesic area).
ReportDocument AreaReportDocument(const AreaComputation& result, const OutlineCheck& check);

} // namespace lignovar
