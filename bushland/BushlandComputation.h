#pragma once
// The whole road of one bushland Compute, shared by the bushland window and
// the batch front end so that both give the same report bytes: area checks,
// reading the inventory text, tree biomass, per-plot values, stand estimates
// and the report in the current language.

#include "bushland/BushlandReport.h"
#include "bushland/DataStrctUnCultived.h"
#include "bushland/HeightEstimation.h"
#include "platform/DataText.h"
#include "stats/NextInventoryPlan.h"

#include <QString>

namespace lignovar {

// The reader of the inventory box: drops the first non-empty line when it
// is a column heading, loads the rest into uncultData, then sets its units
// (diameters in mm when diameterUnits is mm, otherwise cm; heights in cm
// when heightUnits is cm, otherwise m). NothingDone for an empty text and
// for a heading alone. A refused field is numbered by its line in the whole
// text, the heading counted.
TreatCase getUncultTreeData_from_DiamHeightRichTextBox(DataStrctUnCultived& uncultData, const DataText& boxText,
                                                       Units diameterUnits, Units heightUnits);

// What a Compute needs from the window.
struct BushlandRequest {
    QString location;                // free text printed in the report
    double landArea = 0;             // hectares
    double plotArea = 0;             // area of one plot, hectares
    DataText dataText;               // the inventory text
    Units diameterUnits = Units::cm; // mm or cm
    Units heightUnits = Units::m;    // cm or m
    // A tree without a height ("NA" or "-"): refused as a bad height, or
    // estimated from the measured trees with the named model where it is
    // usable (otherwise the lowest RSE).
    MissingHeights missingHeights = MissingHeights::Stop;
    std::optional<HeightModels::HeightModel> heightModel;
    // Told how far the Compute has come (loading, then tree biomass); may be
    // empty.
    ProgressReport progress;
};

struct BushlandResult {
    TreatCase result = TreatCase::Stopped;
    BushlandEstimates estimates; // kg units; set when Completed
    int nbPlots = 0;             // plots measured
    QString report;              // the report text when Completed, else empty
    // One line naming the first tree whose biomass is not a finite number,
    // or saying that the results are not; empty when every result is.
    QString nonFinite;
    // The per-plot values and the plots of the land, for the next inventory's plan.
    StatisticsUtilities::SamplePlanBasis plan;
    // How missing heights were estimated, and the block that says so after
    // the report; none and empty when no height was missing.
    std::shared_ptr<const HeightEstimation> heights;
    QString heightsBlock;
};

// Runs a Compute: fills the species table if absent; refuses a land area or
// plot area that is not above 0, a land holding more than 2147483647 plots,
// and a land smaller than the plots measured, each with its message; asks
// before reading a text with decimal commas (No stops); loads the text,
// estimates missing heights when asked (refusals stop), computes and builds
// the report in the language of Lng. On any
// stop the tree and biomass tables of uncultData are released.
BushlandResult ComputingBushlandReport(DataStrctUnCultived& uncultData, const BushlandRequest& request);

} // namespace lignovar
