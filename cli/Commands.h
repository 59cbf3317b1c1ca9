#pragma once
// The five subcommands of lignovar-cli; each gives the exit status.

#include "cli/CommandLine.h"

namespace lignovar::cli {

int runBushland(const Invocation& invocation);
int runPlantation(const Invocation& invocation);
int runArea(const Invocation& invocation);
int runSampleSize(const Invocation& invocation);
// run FILE.lignovar: the computation an inputs file describes.
int runInputs(const Invocation& invocation);

} // namespace lignovar::cli
