/*
 * Flattens a computed data set into one row per sample plant, then writes those rows as CSV text.
 * The collecting step walks the plants in their stored order, recomputes each plant's mean
 * diameter and height from its kept stems, and joins the biomass by tree number. It relies on the
 * biomass tables having been filled beforehand, and on both tables of the chosen sampling method
 * being present.
 */
#include "plantation/DetailExport.h"

#include "platform/Csv.h"

namespace lignovar {
namespace {

// The biomass table was filled in the plants' order: read side by side,
// looked up only where the two part.
void collectingPlants(const StratumPlants& plants, const TreeBiomassMap& biomass, int stratum,
                      std::vector<PlantationPlantDetail>& into)
{
    // Moves forward only on a match, so after a mismatch it waits for its own tree to come up
    // while the other plants go through at(), which throws when a tree has no biomass.
    auto computed = biomass.begin();
    for (const auto& [tree, plant] : plants) {
        const auto [meanDiameter, meanHeight] = DataStrctPlantation::Calculating_MeanDiameterHeight(plant.second);
        const bool sideBySide = computed != biomass.end() && computed->first == tree;
        into.push_back({stratum, tree, plant.first, static_cast<int>(plant.second.size()), meanDiameter, meanHeight,
                        sideBySide ? computed->second : biomass.at(tree)});
        if (sideBySide)
            ++computed;
    }
}

} // namespace

PlantationDetail CollectingPlantationDetail(const DataStrctPlantation& plantData, const QString& location,
                                            bool IsSimpleRS)
{
    PlantationDetail detail;
    detail.location = location;
    detail.stratified = !IsSimpleRS;
    if (IsSimpleRS) {
        if (plantData.plantDataDic && plantData.plantTreeBiomass)
            collectingPlants(*plantData.plantDataDic, *plantData.plantTreeBiomass, 0, detail.plants);
    } else if (plantData.StratplantDataDic && plantData.StratplantTreeBiomass) {
        // Tree numbers are unique only within a stratum, so each stratum is joined with its own
        // biomass table.
        for (const auto& [stratum, plants] : *plantData.StratplantDataDic)
            collectingPlants(plants, plantData.StratplantTreeBiomass->at(stratum), stratum, detail.plants);
    }
    return detail;
}

QString PlantationDetailCsv(const PlantationDetail& detail)
{
    QString text;
    // A size hint of 80 characters per record, plus one record for the header; longer records
    // still fit.
    text.reserve(static_cast<qsizetype>(detail.plants.size() + 1) * 80);
    Csv::appendRecord(text, {QStringLiteral("location"), QStringLiteral("stratum"), QStringLiteral("tree"),
                             QStringLiteral("declared_stems"), QStringLiteral("kept_stems"),
                             QStringLiteral("mean_diameter_mm"), QStringLiteral("mean_height_cm"),
                             QStringLiteral("biomass_kg")});
    for (const PlantationPlantDetail& plant : detail.plants)
        Csv::appendRecord(text, {detail.location, detail.stratified ? QString::number(plant.stratum) : QString(),
                                 QString::number(plant.tree), QString::number(plant.declaredStems),
                                 QString::number(plant.keptStems), Csv::number(plant.meanDiameter),
                                 Csv::number(plant.meanHeight), Csv::number(plant.biomass)});
    return text;
}

} // namespace lignovar
