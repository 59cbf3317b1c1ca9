#pragma once
// The computing half of the subcommands of lignovar-cli: from what a window's
// Compute reads to the report on standard output and the files beside it.
// The subcommands come here from their options, `run` from an inputs file,
// so that both print the same bytes; and --save-inputs, which every
// subcommand takes, writes the inputs file of the run.

#include "bushland/BushlandComputation.h"
#include "bushland/StandTable.h"
#include "cli/AreaInput.h"
#include "cli/CommandLine.h"
#include "inputs/InputsFile.h"
#include "plantation/PlantationComputation.h"
#include "platform/DataText.h"
#include "sheets/SheetDataText.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace lignovar::cli {

// The files and additions a run writes beside its report (--plan, --details,
// --pdf, --export, --stand-table with --class-width), read from the options.
struct ResultFiles {
    std::vector<double> plan;
    std::optional<QString> details;
    std::optional<QString> pdf;
    std::optional<QString> exportFile;
    std::optional<QString> standTable; // "-": after the report
    int classWidth = DefaultStandClassWidth;
};

// file: the input named in messages ("-" for standard input); sheet: what
// the reading of a sheet found (its rows, for a field refused, and its plot
// labels, for the details).
int computingBushland(const BushlandRequest& request, const ResultFiles& files, const QString& file,
                      const SheetDataText& sheet = {});
int computingPlantation(PlantationComputeInput& input, const ResultFiles& files, const QString& file);
int computingSimpleSampleSize(const SimpleSampleSizeInputs& inputs);
int computingStratifiedSampleSize(const StratifiedSampleSizeInputs& inputs);
int computingArea(const AreaInput& input, const std::optional<QString>& pdf, const QString& file);

// The data text of an input file as a data box holds it (line feeds), for
// the inputs file.
QString boxTextOfData(const DataText& text);
// Where a data file came from, for the inputs file: its name as given
// (nothing for standard input) and its sheet.
DataSource dataSourceOf(const QString& file, const std::optional<QString>& sheet);

// --save-inputs FILE, when given: writes inputs() to FILE through the safe
// writer. Printed, or Usage after saying why it could not be written.
int savingInputsOption(const Invocation& invocation, const std::function<WindowInputs()>& inputs);

} // namespace lignovar::cli
