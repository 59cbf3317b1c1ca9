/*
 * Registers GDAL's drivers through a once flag and silences its error output for a scope, keeping
 * the last error readable.
 */
#include "sheets/GdalSupport.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace lignovar::gdal {

void registeringDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

QuietErrors::QuietErrors()
{
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // Without this, failed() could report an error from before construction.
    CPLErrorReset();
}

QuietErrors::~QuietErrors() { CPLPopErrorHandler(); }

bool QuietErrors::failed() const { return CPLGetLastErrorType() >= CE_Failure; }

QString QuietErrors::reason() const { return QString::fromUtf8(CPLGetLastErrorMsg()); }

} // namespace lignovar::gdal
