#pragma once
// The bushland data set of one window: the tree table loaded from the
// inventory text, the units of its diameters and heights, the built-in and
// custom biomass equations and the per-tree, per-plot and stand estimates.
// Every question and message goes through the platform message boxes.

#include "bushland/InventoryTable.h"
#include "bushland/NoeudTreeData.h"
#include "platform/OrderedMap.h"
#include "platform/Progress.h"
#include "reference/Units.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace lignovar {

// Result of the loading and computing steps: Completed, Stopped (a message
// was shown or the user declined; nothing usable was produced), NothingDone
// (the data box held no line).
enum class TreatCase : std::int32_t { Completed = 1, Stopped = 0, NothingDone = -1 };

// What a tree without a measured height ("NA" or "-" in the height field)
// does: Stop refuses it as a bad height, as any height that is not a
// number; Estimate loads it for an estimate from the measured trees.
enum class MissingHeights { Stop, Estimate };

struct HeightEstimation;

// Opens the custom equation editor modally for an unknown species code and
// returns once it is closed: true when the user defined an equation for it.
using CustomEquationEditor = std::function<bool(const QString& code)>;

class DataStrctUnCultived {
public:
    using TreeTable = InventoryTreeTable;        // plot number -> species code -> tree number -> stem
    using BiomassTable = InventoryBiomassTable;  // plot number -> species code -> tree number -> kg
    using PlotBiomass = OrderedMap<int, double>; // plot number -> kg per hectare

    // The equation a stem is computed with, as a detail export shows it.
    struct EquationUse {
        QString equation;                // "SAB DBH", "BOJ DBH large stems", "custom form 8"
        double diameter = 0;             // diameter in diameterUnit
        Units diameterUnit = Units::cm;  // mm or cm
        std::optional<double> height;    // in heightUnit; none when the equation uses no height
        std::optional<Units> heightUnit; // cm or m
        bool outOfRange = false;         // outside the valid diameter range of a built-in equation
    };

    // editor: opens the custom equation editor for an unknown code; without
    // one the unknown-code question is not asked and the code is refused.
    explicit DataStrctUnCultived(CustomEquationEditor editor = {});

    // The tree table; absent until loaded and after cleannigDictonaries.
    std::optional<TreeTable> UnicultDataDic;
    // Biomass of every tree in kg, same keys and order as the tree table.
    std::optional<BiomassTable> TreeBiomass;

    // Unit of every diameter of the table: mm or cm (cm at construction).
    Units DiameterUnits() const { return _DiameterUnits; }
    void setDiameterUnits(Units units) { _DiameterUnits = units; }
    // Unit of every height of the table: cm or m (m at construction).
    Units HeightUnits() const { return _HeightUnits; }
    void setHeightUnits(Units units) { _HeightUnits = units; }
    // Whether the loader takes trees without a height (Stop at construction).
    MissingHeights MissingHeightsRead() const { return _MissingHeights; }
    void setMissingHeightsRead(MissingHeights reading) { _MissingHeights = reading; }
    // How the heights of the tree table were had, once missing ones were
    // estimated; released with the tables.
    std::shared_ptr<const HeightEstimation> EstimatedHeights;

    // --- Loading ---

    // Replaces the tree table by the data lines (plot, species code, tree,
    // diameter code, diameter, height; fields cut at tabs, commas and
    // blanks). Empty lines are skipped. Stops at the first bad line with its
    // message; the table then holds the lines loaded before it. The lines
    // hold no line break.
    TreatCase Filling_UnicultDataDic(const QList<QStringView>& lines);
    // The same for the lines of a UTF-8 text, cut at every line break (LF,
    // CR LF, CR, U+2028, U+2029) and read in place.
    TreatCase Filling_UnicultDataDic(std::string_view utf8Text);
    // The field that stopped the last loading with the bad-key or bad-data
    // message: its line (from 1, in the text loaded), its number (1 plot ...
    // 6 height) and its text. None after a loading that did not stop so.
    struct RefusedField {
        qsizetype line = 0;
        int field = 0;
        QString text;
    };
    std::optional<RefusedField> refusedField;
    // Checks fields 4 to 6 of one line (all its fields, at least six) and
    // builds the stem; on a bad field shows the bad-data message, nothing.
    std::optional<NoeudTreeData> ValidatingAndCreatingNoued(std::span<const QStringView> fields);
    // True when the custom store or the species table holds the code.
    bool Verifying_CodeSpp_inDB(const QString& code) const;
    // Asks whether to define an equation for an unknown code, opening the
    // editor on Yes until the store holds the code; No: refusal message.
    bool _Asking_ToCustomizeCodeSPP(const QString& code);
    // Opens the editor for the code; true when it says an equation was
    // defined (false without an editor).
    bool Showing_CustomEqForm(const QString& code);
    // Releases the tree table and the biomass table.
    void cleannigDictonaries();
    // Number of plots of the biomass table, 0 when it is absent.
    int GetNbPlots() const;

    // --- Built-in species equations ---

    // Biomass of one stem in kg by the species' built-in equation, or
    // exactly 0 when there is none for this diameter code, the height is
    // not above 0 where the equation needs it, or the user declines an
    // out-of-range diameter. diameter and height in the data's units; plot
    // and tree only name the stem in the question.
    double CalculatingTreeBiomass(const QString& code, int plot, int tree, const QString& typeDiam, double diameter,
                                  double height);
    // The built-in equations of one species code, found once for all its
    // stems; null when the code is not a built-in species.
    struct BuiltInSpecies;
    static const BuiltInSpecies* FindingBuiltInSpecies(const QString& code);
    // The same as above for a stem of a species found before. Failures
    // other than memory exhaustion are not caught here: nothing but the
    // out-of-range question, which catches its own, can fail.
    double CalculatingTreeBiomass(const BuiltInSpecies* species, const QString& code, int plot, int tree,
                                  NoeudTreeData::Code typeDiam, double diameter, double height);
    // Whether the equation of a stem uses its height: the custom equation
    // of the code when the store holds it, else the built-in row the
    // diameter code and diameter (in the data's unit) choose. False when
    // there is no equation for the stem.
    bool EquationUsesHeight(const QString& code, NoeudTreeData::Code typeDiam, double diameter) const;
    // Diameter from the data's unit into target (mm or cm).
    double ConvertingDiamterUnits(Units target, double diameter) const;
    // Height from the data's unit into target (cm or m).
    double ConvertingHeightUnits(Units target, double height) const;
    // Asks whether to compute with a diameter outside the equation's range;
    // true only for Yes. rawDiameter in the data's unit, convertedDiameter in
    // equationUnit; rangeText e.g. "5.7 - 27.4".
    bool _Asking_ToAcceptDataDim(const QString& code, int plot, int tree, double rawDiameter, double convertedDiameter,
                                 Units equationUnit, const QString& rangeText);

    // The equation the built-in table gives a stem (the same choice as
    // CalculatingTreeBiomass), its diameter and height in the units of that
    // equation and whether the diameter lies outside its valid range; none
    // when the species has no equation for typeDiam or is not built in.
    std::optional<EquationUse> Describing_BuiltInEquation(const QString& code, const QString& typeDiam, double diameter,
                                                          double height) const;

    // --- Custom equations ---

    // Biomass in kg of one stem by the custom equation of spp (a key of the
    // custom store); 0 when a height-using form gets a height not above 0 or
    // the equation cannot be evaluated. typeDiam is not used by custom forms.
    double CalculatingTreeBiomCustomized(const QString& spp, const QString& typeDiam, double diam, double height);
    // Forms 13 to 19 use the height, forms 1 to 12 the diameter only.
    static bool FormUsesHeight(int form);
    // The custom equation of spp with the diameter and height in its units;
    // none when the store does not hold spp.
    std::optional<EquationUse> Describing_CustomEquation(const QString& spp, double diam, double height) const;

    // --- Estimates ---

    // Fills TreeBiomass from the tree table; stops at the first tree whose
    // built-in equation gives no result, with its message.
    TreatCase Filling_TreeBiomassUncult();
    // Biomass per hectare of every plot (kg per hectare); plotArea in ha.
    std::optional<PlotBiomass> Calculating_TreeBiomassPerPlot(double plotArea);
    // Mean (kg per hectare) and standard error of the mean of the per-plot
    // values for N plots in the land; gives the 95 % t value (0 and both
    // outputs 0 for an empty map).
    static double CalculatingBiomassValues_Simple(double& mean, double& standardError, int N,
                                                  const PlotBiomass& perPlot);
    // The equation Filling_TreeBiomassUncult uses for one stem with the
    // store as it is now: the custom one when the store holds the code, else
    // the built-in one.
    std::optional<EquationUse> Describing_TreeEquation(const QString& code, const QString& typeDiam, double diameter,
                                                       double height) const;

    // Told how far Filling_UnicultDataDic and Filling_TreeBiomassUncult have
    // come, each from 0 to 1, every ProgressStride lines or trees; may be
    // empty.
    ProgressReport progress;

private:
    Units _DiameterUnits = Units::cm;
    Units _HeightUnits = Units::m;
    MissingHeights _MissingHeights = MissingHeights::Stop;
    // Opens the custom equation editor for an unknown code (may be empty).
    CustomEquationEditor custoEqForm;
    // Times the editor was opened: the custom store may have changed since.
    unsigned editorOpenings_ = 0;
};

} // namespace lignovar
