// A module as a later build of the program would make it: the entry points
// of the GDAL module, a newer interface behind them.

#include "formats/GdalModule.h"

extern "C" {

int lignovar_gdal_module_interface() { return lignovar::gdal::ModuleInterfaceVersion + 1; }

const char* lignovar_gdal_module_program_version() { return "99.0.0"; }

// Never to be called: the host refuses the module before.
const lignovar::gdal::Module* lignovar_gdal_module() { return nullptr; }
}
