// What the program asks the module for by name.

#include "formats/gdal/GdalOperations.h"

namespace {

// Filled by position, so the order must follow Module's fields; static storage keeps the exported
// pointer valid.
const lignovar::gdal::Module functions{
    &lignovar::gdal::openingWorkbook,
    &lignovar::gdal::writingWorkbook,
    &lignovar::gdal::readingOutlineFile,
    &lignovar::gdal::writingOutline,
};

} // namespace

extern "C" {

int lignovar_gdal_module_interface() { return lignovar::gdal::ModuleInterfaceVersion; }

// Fixed when the module is compiled, for the host's comparison.
const char* lignovar_gdal_module_program_version() { return LIGNOVAR_VERSION; }

const lignovar::gdal::Module* lignovar_gdal_module() { return &functions; }
}
