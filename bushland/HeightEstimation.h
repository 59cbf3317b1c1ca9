#pragma once
// Heights of a bushland inventory measured on a subsample: the missing ones
// estimated from a height-diameter model (stats/HeightModels.h) fitted on
// the measured trees of their species, or on all measured trees of the
// inventory (pooled) where the species has too few, and the block of the
// report that says what was estimated and how.

#include "bushland/DataStrctUnCultived.h"
#include "stats/HeightModels.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lignovar {

struct BushlandDetail;

// A species fits its own curve from this many measured trees on.
inline constexpr int MeasuredTreesForACurve = 10;

struct SpeciesHeights {
    QString code;
    int measured = 0;     // trees with a height in the data
    int estimated = 0;    // trees whose missing height was estimated
    int unestimated = 0;  // trees left without a height: their equation uses none
    int fit = -1;         // in HeightEstimation::fits; -1 when nothing was estimated
    bool pooled = false;  // the fit is that of all measured trees
    int outsideRange = 0; // estimated trees outside the diameters of the fit
};

struct HeightEstimation {
    // The fits the estimates come from.
    std::vector<HeightModels::HeightFit> fits;
    // Every species of the inventory, in the order of first appearance.
    std::vector<SpeciesHeights> species;
    // By tree position in the tree table: Measured, Unestimated, or the
    // index of the fit in fits of an estimated height.
    static constexpr std::int16_t Measured = -1;
    static constexpr std::int16_t Unestimated = -2;
    std::vector<std::int16_t> treeSources;
    // The model asked for, if any; where it is not usable the lowest RSE
    // is used.
    std::optional<HeightModels::HeightModel> named;
};

// Estimates every missing height of the loaded tree table of uncultData in
// place (in the data's height unit), records how in its EstimatedHeights
// (none when no height is missing) and gives Completed. Trees of a species
// with at least MeasuredTreesForACurve measured trees whose diameter range
// holds at least half of its trees to estimate get the species' curve; the
// others the pooled curve on the same condition. The curve of lowest RSE
// is used, or the named one where it is usable. Stopped with a message
// naming the counts, nothing changed, when a tree whose equation uses the
// height cannot be given one: fewer than MeasuredTreesForACurve measured
// heights in all, or no curve whose diameters span its species' trees.
// Trees whose equation uses no height are estimated where a curve serves
// them and otherwise left without one.
TreatCase EstimatingMissingHeights(DataStrctUnCultived& uncultData,
                                   std::optional<HeightModels::HeightModel> named = std::nullopt);

// The block after the report, in the language of Lng, lines ended by CR LF
// and the first line empty: "Heights", a line per species, and the line
// saying that the half-widths leave out the error of the height model.
QString BuildingHeightsBlock(const HeightEstimation& heights);

// What the heights figure of the result window draws for a species whose
// heights were estimated: its trees (diameter in cm, height in m, whether
// the height was estimated) and its curve, sampled from the smallest to the
// largest diameter of the fit and of the species' trees.
struct HeightFigureTree {
    double diameter = 0;
    double height = 0;
    bool estimated = false;
};
struct SpeciesHeightFigure {
    QString code;
    HeightModels::HeightFit fit;
    bool pooled = false;
    std::vector<HeightFigureTree> trees;          // in data order
    std::vector<std::pair<double, double>> curve; // (cm, m), rising diameters
};
// One figure per species with estimated heights, in the order of the block.
std::vector<SpeciesHeightFigure> HeightFiguresOf(const HeightEstimation& heights, const BushlandDetail& detail);

// How the height of the tree at this position was had: "measured", the
// model's name, or empty for a tree left without a height.
QString HeightSourceName(const HeightEstimation* heights, std::uint32_t tree);

} // namespace lignovar
