#pragma once
// The stand table of a bushland inventory: stems, basal area and biomass
// per hectare of every species in every diameter class, with the totals of
// each species, of each class and of the stand, the quadratic mean
// diameter of each species and the 95 % half-widths of its stems and basal
// area per hectare over the plots.
//
// Every value per hectare is taken as the report takes its mean: the sum of
// each plot divided by the plot area, summed over the plots in table order,
// then divided by the number of plots; the biomass of a plot sums its
// species, each summed over its trees. The stand's biomass is therefore the
// report's mean per hectare bit for bit. Basal area (g = pi/4 D², D in m)
// and the quadratic mean diameter count the stems measured at breast
// height only; stems measured at the root collar or at 15 cm count in the
// stems and the biomass.

#include "bushland/InventoryTable.h"
#include "reference/Units.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace lignovar {

// The class widths offered, in cm, and the one shown first.
inline constexpr int StandClassWidths[] = {1, 2, 5, 10};
inline constexpr int DefaultStandClassWidth = 2;
// More classes than this (diameters spread over 1000 widths) are refused:
// such a range comes from a mistyped diameter, not from a stand.
inline constexpr int StandMostClasses = 1000;

struct StandValues {
    double stems = 0;     // stems per hectare
    double basalArea = 0; // m² per hectare, breast-height stems only
    double biomass = 0;   // metric tons per hectare
};

struct StandSpecies {
    QString code; // upper case, as loaded
    // The species table's name in the current language; empty for a code
    // that only the custom equation store knows.
    QString name;
    std::vector<StandValues> classes; // one per class of the table
    StandValues total;
    // 95 % half-widths of total.stems and total.basalArea over the plots (a
    // plot without the species counts 0), with the report's Student t; not
    // a number for a single plot.
    double stemsHalfWidth = 0;
    double basalAreaHalfWidth = 0;
    // sqrt(mean D²) of the breast-height stems in cm; not a number when the
    // species has none.
    double quadraticMeanDiameter = 0;
    int plots = 0;                   // plots holding the species
    std::int64_t otherCodeStems = 0; // stems measured at the root collar or at 15 cm
};

struct StandTable {
    int classWidth = DefaultStandClassWidth; // cm
    // The first class is centred on firstClass * classWidth cm; the classes
    // follow without a gap up to the class of the largest diameter.
    std::int64_t firstClass = 0;
    int classCount = 0;
    int nbPlots = 0;
    std::vector<StandSpecies> species; // in the order of first appearance
    std::vector<StandValues> classTotals;
    StandValues total;
    std::int64_t otherCodeStems = 0;
    // Why there are no classes (diameters spread over too many), in the
    // current language; empty for a table.
    QString refusal;

    // Centre and bounds of class index, cm: from <= D < to.
    double classCentre(int index) const { return static_cast<double>((firstClass + index) * classWidth); }
    double classFrom(int index) const { return classCentre(index) - classWidth / 2.0; }
    double classTo(int index) const { return classCentre(index) + classWidth / 2.0; }
};

// The stand table of biomass (a completed Compute's biomass table, whose
// keys hold the trees), diameters in diameterUnits (mm or cm; the classes
// are in cm whatever it is), plots of plotArea ha, N plots in the land;
// classWidth one of StandClassWidths. Species names are looked up in the
// species table when it is filled. No trees: a table without classes.
StandTable Computing_StandTable(const InventoryBiomassTable& biomass, Units diameterUnits, double plotArea, int N,
                                int classWidth);

// "Balsam fir (SAB)", or the code alone when it has no name.
QString StandSpeciesLabel(const StandSpecies& species);
// "Stand table per hectare, diameter classes of 2 cm" and the note on the
// class bounds and the diameter codes, in the current language, regional
// decimal separator.
QString StandTableTitle(const StandTable& table);
QString StandTableNote(const StandTable& table);

// One block of the table as text cells in the current language (values
// with the regional decimal separator): a heading (none for the last), then
// rows whose first cell names the row, the first row holding the column
// headings. The stems, the basal area and the biomass per hectare (species
// down, classes across, then the total; a class without a stem shows "-"),
// when there are classes, then the species' totals with their half-widths,
// quadratic mean diameters and plots.
struct StandTextBlock {
    QString heading;
    std::vector<QStringList> rows;
};
std::vector<StandTextBlock> StandTableBlocks(const StandTable& table);
// What "±95 %" and "QMD" under the blocks stand for.
QString StandTableLegend();
// The rows as lines ended by CR LF: the first column to the left, the
// others to the right of columns as wide as their widest cell, two blanks
// apart, no blank at a line's end.
QString AligningColumns(const std::vector<QStringList>& rows);

// The table as aligned text in the current language (values with the
// regional decimal separator), lines ended by CR LF like the reports: the
// title and the note, the stems, the basal area and the biomass per
// hectare (species down, classes across, totals at the right and at the
// bottom), then a line per species with its totals, half-widths and
// quadratic mean diameter.
QString Writing_StandTable(const StandTable& table);

// One record of the table as files hold it: a species (or the stand, code
// empty) in a class (or in all, no class).
struct StandTableRecord {
    QString code;
    QString name;                                          // the species' name, "All species" for the stand
    std::optional<double> classCentre, classFrom, classTo; // cm
    StandValues values;
    // On a species' total only.
    std::optional<double> stemsHalfWidth, basalAreaHalfWidth, quadraticMeanDiameter;
    std::optional<int> plots;
};
// The column headings of the records, in their order.
inline constexpr const char* StandTableColumns[] = {"species",
                                                    "species_name",
                                                    "diameter_class_cm",
                                                    "class_from_cm",
                                                    "class_to_cm",
                                                    "stems_per_ha",
                                                    "stems_per_ha_half_width",
                                                    "basal_area_m2_per_ha",
                                                    "basal_area_m2_per_ha_half_width",
                                                    "biomass_t_per_ha",
                                                    "quadratic_mean_diameter_cm",
                                                    "plots"};
// Each species in each class, then its total; then the stand in each
// class, then its total.
std::vector<StandTableRecord> StandTableRecords(const StandTable& table);

// The records as CSV (decimal point, comma separator, CR LF), headed by
// StandTableColumns; a value that is not a number (no half-width from a
// single plot, no quadratic mean diameter without a DBH stem) is an empty
// field.
QString StandTableCsv(const StandTable& table);

} // namespace lignovar
