#pragma once
// The per-tree and per-plot values behind a bushland report, for a
// spreadsheet or R: which equation each tree was computed with, its
// diameter and height in that equation's units, its biomass, and the
// biomass per hectare of each plot. Written as a CSV file.

#include "bushland/DataStrctUnCultived.h"
#include "platform/Progress.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lignovar {

struct BushlandTreeDetail {
    int plot = 0;
    QString code; // species code, upper case
    int tree = 0;
    QString typeDiam;    // "DBH", "DRC" or "D15"
    double diameter = 0; // as entered, in the data's diameter unit
    // As entered or as estimated, in the data's height unit; MissingHeight
    // for a tree left without one.
    double height = 0;
    // "measured", the name of the model that estimated the height, or empty
    // for a tree left without one.
    QString heightSource;
    // The equation used; none only when the store changed after the Compute.
    std::optional<DataStrctUnCultived::EquationUse> equation;
    double biomass = 0; // kg
};

struct BushlandPlotDetail {
    int plot = 0;
    double biomassPerHectare = 0; // kg per hectare, as the estimates used it
};

struct BushlandDetail {
    QString location;
    Units diameterUnits = Units::cm;       // of every entered diameter
    Units heightUnits = Units::m;          // of every entered height
    std::vector<BushlandTreeDetail> trees; // in data order
    std::vector<BushlandPlotDetail> plots; // in data order
    // The label of plot n at n - 1 when the plots of a sheet were labels
    // numbered in order of first appearance; empty otherwise.
    QStringList plotLabels;
    // The label of a plot, empty when it has none.
    QString plotLabel(int plot) const
    {
        return plot >= 1 && plot <= plotLabels.size() ? plotLabels[plot - 1] : QString();
    }
};

// The detail of the Compute that just completed on uncultData (its tree and
// biomass tables present, the custom store as the Compute used it); plotArea
// in hectares. Empty lists when the tables are absent. progress, if given,
// is told how far the trees have come.
BushlandDetail CollectingBushlandDetail(DataStrctUnCultived& uncultData, const QString& location, double plotArea,
                                        const ProgressReport& progress = {});

// The CSV text: a header record, one "tree" record per tree in data order,
// then one "plot" record per plot; with a last column plot_label when the
// plots have labels.
QString BushlandDetailCsv(const BushlandDetail& detail);

} // namespace lignovar
