#pragma once
// The per-plant values behind a plantation report, for a spreadsheet or R:
// each sample plant's declared and kept stems, the mean diameter and height
// its clone equation used, and its biomass. Written as a CSV file.

#include "plantation/DataStrctPlantation.h"

#include <QString>

#include <vector>

namespace lignovar {

struct PlantationPlantDetail {
    int stratum = 0; // stratified sampling; 0 for simple random sampling
    int tree = 0;
    int declaredStems = 0;   // the plant's number of stems as typed
    int keptStems = 0;       // the stems its clone equation used
    double meanDiameter = 0; // mm, of the kept stems
    double meanHeight = 0;   // cm, of the kept stems
    double biomass = 0;      // kg
    bool operator==(const PlantationPlantDetail&) const = default;
};

struct PlantationDetail {
    QString location;
    bool stratified = false;
    // In the order of the report: simple sampling in data order; stratified
    // sampling stratum by stratum, each in the order of first appearance.
    std::vector<PlantationPlantDetail> plants;
};

// The detail of the Compute that just completed on plantData (its plant and
// biomass maps of the sampling method present). No plants when they are
// absent.
PlantationDetail CollectingPlantationDetail(const DataStrctPlantation& plantData, const QString& location,
                                            bool IsSimpleRS);

// The CSV text: a header record, then one record per plant; the stratum
// field is empty for simple random sampling.
QString PlantationDetailCsv(const PlantationDetail& detail);

} // namespace lignovar
