/*
 * Supports GDAL calls with once-only driver registration and a handler pushed on GDAL's per-thread
 * stack, so QuietErrors objects must end on their own thread, in reverse order of construction.
 */
#include "formats/gdal/GdalSupport.h"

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
    CPLPushErrorHandlerEx(&QuietErrors::keeping, this);
    CPLErrorReset();
}

QuietErrors::~QuietErrors() { CPLPopErrorHandler(); }

void CPL_STDCALL QuietErrors::keeping(CPLErr level, CPLErrorNum, const char* message)
{
    auto* self = static_cast<QuietErrors*>(CPLGetErrorHandlerUserData());
    // Warnings are swallowed here and never make failed() true.
    if (self && level >= CE_Failure)
        self->failures_.append(QString::fromUtf8(message).trimmed());
}

OGRSpatialReference wgs84LongitudeLatitude()
{
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    // Otherwise WGS 84 would put latitude first.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return wgs84;
}

} // namespace lignovar::gdal
