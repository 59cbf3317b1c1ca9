#pragma once
// The subcommands of lignovar-cli; each gives the exit status.

#include "cli/CommandLine.h"

namespace lignovar::cli {

int runBushland(const Invocation& invocation);
int runPlantation(const Invocation& invocation);
int runArea(const Invocation& invocation);
int runSampleSize(const Invocation& invocation);
// run FILE.lignovar: the computation an inputs file describes.
int runInputs(const Invocation& invocation);
// The listings of the species codes with their equations, and of the clones.
int runSpecies(const Invocation& invocation);
int runClones(const Invocation& invocation);

} // namespace lignovar::cli
