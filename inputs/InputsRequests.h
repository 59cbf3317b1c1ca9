#pragma once
// From the values of an inputs file to what a Compute reads, the same way the
// windows read their boxes: lignovar-cli runs a saved file through these, so
// that it prints the bytes the window's Compute shows; the windows write their
// boxes back from the same values.

#include "bushland/BushlandComputation.h"
#include "inputs/InputsFile.h"
#include "plantation/PlantationComputation.h"
#include "stats/SampleSizePlanning.h"

#include <QString>

#include <optional>
#include <vector>

namespace lignovar {

// The text a decimal box shows for a value (general format, regional
// settings; more digits when 15 do not read back to the value); empty for
// none.
QString boxTextOf(const std::optional<double>& value);
// The value a decimal box holds: its text read as a regional decimal number;
// nothing when it is empty or does not read.
std::optional<double> boxValueOf(const QString& text);
// The text of a digits-only box; empty for none.
QString digitsTextOf(const std::optional<qint64>& value);
// The value of a digits-only box: its digits (surrounding blanks ignored) as
// a whole number up to 2^53; nothing otherwise.
std::optional<qint64> digitsValueOf(const QString& text);

// Hectares of an area box with its unit, read as the window reads the box.
double hectaresOf(const AreaEntry& area);

BushlandRequest BushlandRequestOf(const BushlandInputs& inputs);
PlantationComputeInput PlantationComputeInputOf(const PlantationInputs& inputs);

// The sample size the simple random sampling window shows after Compute;
// nothing after its message.
std::optional<int> ComputingSimpleSampleSize(const SimpleSampleSizeInputs& inputs);
// The stratum rows of the stratified window as typed.
std::vector<StatisticsUtilities::NoeudStratumRowText> StratumRowsOf(const StratifiedSampleSizeInputs& inputs);

} // namespace lignovar
