#pragma once
// The inputs file of a working window (".lignovar"): everything one Compute
// of the bushland, plantation, sample-size or area window reads, kept as one
// versioned JSON document (UTF-8, numbers with the decimal point whatever the
// regional settings) that the window reopens and lignovar-cli runs to the
// same report bytes.
//
// The values are those of the window's controls: a decimal box as the number
// it reads (in the box's own unit, nothing for an empty or unreadable box), a
// digits-only box as its whole number, an up-down box as its value, the data
// text exactly as the box holds it. Reading checks every entry and gives
// either the whole inputs or the first bad entry; a window is never half
// filled from a bad file.

#include "area/PolygonArea.h"
#include "bushland/DataStrctUnCultived.h"
#include "reference/BiomassUtilities.h"
#include "stats/HeightModels.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace lignovar {

// "lignovar-inputs", the value of the "format" entry.
extern const QString InputsFormatName;
// The version this program writes; a file of a higher version is refused.
inline constexpr int InputsFormatVersion = 1;
// ".lignovar"
extern const QString InputsFileSuffix;

// Where a data or vertex text came from, kept as a reminder only: the file
// is never read again (the text itself is in the inputs). Empty entries are
// not written.
struct DataSource {
    QString file;               // the path chosen
    QString sheet;              // the sheet of a workbook
    QString layer;              // the layer of a GIS file
    std::optional<int> feature; // the feature (from 1) of that layer
    bool operator==(const DataSource&) const = default;
};

// A decimal box with its unit choice: the number it reads, in that unit
// (square metres when squareMetres, else hectares).
struct AreaEntry {
    std::optional<double> value;
    bool squareMetres = false;
    bool operator==(const AreaEntry&) const = default;
};

// One equation of the custom store, inline so that the file runs where the
// store lacks it.
struct CustomEquation {
    QString code; // upper case, as the store keys it
    int form = 0; // 1 to 19
    BiomassUtilities::NouedUnits units{Units::cm, Units::m, Units::kg};
    std::vector<double> parameters;
    bool operator==(const CustomEquation&) const = default;
};

struct BushlandInputs {
    QString location;
    AreaEntry landArea;
    AreaEntry plotArea;
    Units diameterUnits = Units::cm; // mm or cm
    Units heightUnits = Units::m;    // cm or m
    // Trees without a height: stopped (as a file without these entries
    // says) or estimated, with the model named or the lowest RSE. Written
    // only when they differ from the stop, so that a file of a run that
    // estimates nothing reads as it did before them.
    MissingHeights missingHeights = MissingHeights::Stop;
    std::optional<HeightModels::HeightModel> heightModel;
    QString dataText;
    DataSource source;
    // The custom equations of the species codes the data text names.
    std::vector<CustomEquation> customEquations;
    bool operator==(const BushlandInputs&) const = default;
};

// A stratum row of the plantation window: its number-of-trees box and its
// mortality (percent).
struct PlantationStratumInputs {
    std::optional<qint64> trees;
    double mortality = 0;
    bool operator==(const PlantationStratumInputs&) const = default;
};

struct PlantationInputs {
    std::optional<int> clone; // 1 to 18; nothing when no clone is chosen
    QString location;
    AreaEntry area;
    bool stratified = false;
    // Simple random sampling: the plant-count box and the mortality.
    std::optional<qint64> trees;
    double mortality = 0;
    // Stratified random sampling: 2 to 10 rows (none for simple sampling).
    std::vector<PlantationStratumInputs> strata;
    bool cmDiameters = false; // else mm
    bool mHeights = false;    // else cm
    QString dataText;
    DataSource source;
    bool operator==(const PlantationInputs&) const = default;
};

struct SimpleSampleSizeInputs {
    int clone = 1;          // 1 to 18
    double precision = 5;   // percent, 5 to 50
    bool otherMean = false; // Other Mean checked: mean is the selected clone's box
    std::optional<double> mean;
    bool otherVariance = false;
    std::optional<double> variance;
    bool populationGiven = false; // Give Population Size (N) checked
    std::optional<qint64> population;
    double mortality = 0; // percent, 0 to 40; 0 without a population
    bool operator==(const SimpleSampleSizeInputs&) const = default;
};

struct SampleStratumInputs {
    std::optional<qint64> trees;
    double mortality = 0;
    std::optional<double> mean;
    std::optional<double> variance;
    bool operator==(const SampleStratumInputs&) const = default;
};

struct StratifiedSampleSizeInputs {
    double precision = 5;                    // percent, 5 to 50
    std::vector<SampleStratumInputs> strata; // 2 to 10 rows
    bool operator==(const StratifiedSampleSizeInputs&) const = default;
};

struct AreaInputs {
    CoordinateUnits units = CoordinateUnits::Meters;
    std::optional<CoordinateSystem> coordinateSystem; // nothing when none is selected
    QString vertexText;
    DataSource source;
    bool operator==(const AreaInputs&) const = default;
};

// The inputs of one window; the alternative held is the window's kind.
using WindowInputs =
    std::variant<BushlandInputs, PlantationInputs, SimpleSampleSizeInputs, StratifiedSampleSizeInputs, AreaInputs>;

enum class InputsKind { Bushland, Plantation, SimpleSampleSize, StratifiedSampleSize, Area };

InputsKind kindOf(const WindowInputs& inputs);
// "bushland", "plantation", "simple-sample-size", "stratified-sample-size",
// "area": the value of the "window" entry.
QString kindName(InputsKind kind);
// "bushland", "sample size, simple random sampling"...: the kind in words,
// in the current language.
QString kindTitle(InputsKind kind);

// The JSON document of the inputs, indented, UTF-8.
QByteArray WritingInputsFile(const WindowInputs& inputs);

// What reading an inputs file gave: the inputs, or why they were refused.
struct InputsReading {
    std::optional<WindowInputs> inputs;
    // In the current language, naming the first bad entry ("entry
    // "landArea": a number or null is expected"); empty when read.
    QString problem;
};

// Reads the bytes of an inputs file, checking the format, the version (a
// higher one is refused with its number) and every entry.
InputsReading ReadingInputsFile(const QByteArray& bytes);
// The same from a file (at most 1 GiB); a file that cannot be read gives
// the system's reason.
InputsReading ReadingInputsFileAt(const QString& path);

// Writes the inputs to path through the safe writer; throws FileWriteError.
void SavingInputsFile(const QString& path, const WindowInputs& inputs);

// "The inputs file NAME cannot be opened: PROBLEM": the message of a refused
// file, in the current language.
QString refusedInputsFile(const QString& path, const QString& problem);
// The message of a file that holds the inputs of another kind of window.
QString otherKindOfInputs(const QString& path, InputsKind found);

// The equations of the custom store whose codes the bushland data text
// names as species codes (second field of a line), in store order.
std::vector<CustomEquation> CustomEquationsUsedBy(const QString& dataText);

// Puts the equations of an inputs file into the custom store: one the store
// lacks is added; one that differs from the store's asks whether to use the
// file's (Yes) or keep the store's (No).
void AddingCustomEquations(const std::vector<CustomEquation>& equations);

} // namespace lignovar
