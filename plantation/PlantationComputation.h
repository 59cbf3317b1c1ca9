#pragma once
// The plantation window's computation without the window: the live-plant
// counts, the loading step (text to data set, units, plausibility
// questions), the derived values and the whole Compute road to the report
// texts. The window (and the batch front end) pass their controls' state as
// plain values and show what comes back.

#include "plantation/DataStrctPlantation.h"
#include "plantation/PlantationReport.h"
#include "platform/DataText.h"
#include "stats/NextInventoryPlan.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace lignovar {

// The boxes of one stratum: the typed number of plants and the mortality.
struct StratumEntry {
    QString TreeNbText;
    double Mortality = 0; // percent, 0 to 40
};

// A number-of-trees box: digits only (surrounding blanks ignored), within
// the 32-bit range; nothing otherwise.
std::optional<int> Reading_NbTrees(const QString& text);

// Live plants of a simple random sampling plantation: TotalNbTrees × (1 −
// Mortality / 100) rounded half up. Mortality in percent, 0 to 40 (refused
// otherwise).
int Calculating_LiveNbTrees(int TotalNbTrees, double Mortality);

// Saves the live plants of strata 1 to strata.size() (each count × (1 −
// mortality / 100) truncated) into StratdataDic and their sum into
// LiveNbTrees. An empty or malformed count shows the stratum-count message,
// discards StratdataDic and gives Stopped.
ResultCase SavingStratumdata(DataStrctPlantation& plantData, std::span<const StratumEntry> strata, int& LiveNbTrees);

// The loading step: the tree-data text (any line terminators) into the data
// set, then unit conversion and the plausibility questions. Empty lines are
// skipped; the first non-empty line is dropped when it is a heading.
// NothingDone when no data line is left.
ResultCase getCloneTreeData_from_DiamHeightRichTextBox(DataStrctPlantation& plantData, const DataText& treeData,
                                                       bool IsSimpleRS, int CloneSelected, bool cmDiamUnit,
                                                       bool mtHeightUnit);

// The printed values from an estimate: mean (kg), SDMean (standard error of
// the mean, kg), TotalBiom (kg), t, the live plants and the area (ha).
PlantationBiomassValues Calculating_DerivedValues(double mean, double SDMean, double TotalBiom, double t,
                                                  int LiveNbTrees, double Area);

// The window's checks before a Compute: "Select a Clone on the list " when
// no clone of the clone table is chosen, then "Enter the area value" when
// the area is 0 (or not a positive number). True when both are set.
bool Verifying_CloneAndArea(int CloneSelected, double Area);

// Everything a Compute reads from the window.
struct PlantationComputeInput {
    bool IsSimpleRS = true;
    int CloneSelected = 0; // clone number, 1 to 18
    QString Location;
    double Area = 0;                  // hectares
    DataText TreeData;                // text of the tree-data area
    bool cmDiamUnit = false;          // diameters typed in cm (else mm)
    bool mtHeightUnit = false;        // heights typed in m (else cm)
    int TotalNbTrees = 0;             // simple sampling: plants of the plantation
    double Mortality = 0;             // simple sampling: percent
    std::vector<StratumEntry> Strata; // stratified sampling: strata 1, 2, ...
    // Told how far the Compute has come (reading, then plant biomass); may
    // be empty.
    ProgressReport progress;
};

// What the result window shows after a Compute.
struct PlantationComputeResult {
    ResultCase Result = ResultCase::Stopped; // Completed: a report was made
    int LiveNbTrees = 0;
    QString Title;       // result window title
    QString Explanation; // footnote (stratified), empty for simple sampling
    QString ScreenText;  // report shown
    QString ExportText;  // report written on export (the same for simple sampling)
    // The estimate the report prints (kg), the half-width of the 95 %
    // interval of the mean per plant (kg), and the stratum rows (stratified).
    PlantationBiomassValues Values;
    double ICMean = 0;
    StratumStatisticsMap Strata;
    // What the next inventory's plan is made from.
    StatisticsUtilities::SamplePlanBasis Plan;
    // Plant lines refused while reading (each said in its message): the
    // report, although made, does not hold the whole sample.
    int RefusedLines = 0;
    // One line naming the first plant whose biomass is not a finite number,
    // or saying that the results are not; empty when every result is.
    QString NonFinite;
};

// The whole road of a Compute after Verifying_CloneAndArea: the question
// about decimal commas in the tree data (No stops, before anything else),
// counts, loading,
// plant biomasses, estimates and the report in the current language. The
// data set is rebuilt; on a stop its plant data are discarded.
PlantationComputeResult ProcessingBiomass(DataStrctPlantation& plantData, const PlantationComputeInput& input);
// The same for a caller that needs the tree-data text no more (the batch
// front end, which read it from a file): input.TreeData is let go as soon as
// the plants have been read from it, so that the text is never held together
// with the plant biomasses.
PlantationComputeResult ProcessingBiomassReleasingTreeData(DataStrctPlantation& plantData,
                                                           PlantationComputeInput& input);

} // namespace lignovar
