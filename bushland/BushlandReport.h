#pragma once
// The plain-text result of a bushland computation, in English or French.
// Lines end with CR LF; estimates are printed in metric tons with three
// decimals, the areas in hectares in the general format.

#include <QString>

namespace lignovar {

// The four stand values, in kilogram units.
struct BushlandEstimates {
    double mean = 0;        // mean biomass per hectare, kg per hectare
    double ICBiomPerHa = 0; // its 95 % half-width, kg per hectare
    double TotalBiom = 0;   // total biomass of the land, kg
    double ICTotalBiom = 0; // its 95 % half-width, kg
};

// location: free text; landArea and plotArea in hectares; nbPlots: plots
// measured. Empty text after an unexpected failure (reported).
QString BuildingStringBiomValues_SimpleRSamplingEN(const QString& location, double landArea, double plotArea,
                                                   int nbPlots, const BushlandEstimates& estimates);
QString BuildingStringBiomValues_SimpleRSamplingFR(const QString& location, double landArea, double plotArea,
                                                   int nbPlots, const BushlandEstimates& estimates);

} // namespace lignovar
