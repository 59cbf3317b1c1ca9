#pragma once
// The plantation result texts: the simple and stratified random sampling
// reports in English and French (lines ended by CR LF), the stratified
// footnote and the result window's title.

#include "plantation/DataStrctPlantation.h"

#include <QString>
#include <QStringList>

namespace lignovar {

// Descriptive head of a report, from the window's fields.
struct PlantationReportHead {
    QString CloneName;
    QString Location;    // as typed, line breaks included
    double Area = 0;     // hectares
    int LiveNbTrees = 0; // live plants of the plantation
};

// The five printed values, in kilograms (the builders print the last four
// in metric tons).
struct PlantationBiomassValues {
    double mean = 0;        // mean biomass per plant, kg
    double TotalBiom = 0;   // total biomass, kg
    double ICTotalBiom = 0; // half-width of the total's 95 % interval, kg
    double biomHa = 0;      // biomass per hectare, kg/ha
    double ICBiomPerHa = 0; // its half-width, kg/ha
    bool operator==(const PlantationBiomassValues&) const = default;
};

QString BuildingStringBiomValues_SimpleRSamplingEN(const PlantationReportHead& head,
                                                   const PlantationBiomassValues& values);
QString BuildingStringBiomValues_SimpleRSamplingFR(const PlantationReportHead& head,
                                                   const PlantationBiomassValues& values);
// Two texts: the screen layout, then the export layout (wider columns).
QStringList BuildingStringBiomValues_StratRSamplingEN(const PlantationReportHead& head,
                                                      const PlantationBiomassValues& values,
                                                      const StratumStatisticsMap& statisValues);
QStringList BuildingStringBiomValues_StratRSamplingFR(const PlantationReportHead& head,
                                                      const PlantationBiomassValues& values,
                                                      const StratumStatisticsMap& statisValues);

// In the current language.
QString StratifiedFootnote();
QString ResultsTitle();

} // namespace lignovar
