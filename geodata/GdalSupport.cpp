/*
 * Adapts GDAL's process-wide driver list and per-thread error handler stack to this program, and
 * builds the one WGS 84 reference with longitude first.
 */
#include "geodata/GdalSupport.h"

#include <gdal.h>

#include <mutex>

namespace lignovar::gdal {

void registeringDrivers()
{
    // call_once makes concurrent first callers wait until registration has finished.
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
}

CollectedErrors::CollectedErrors() { CPLPushErrorHandlerEx(&CollectedErrors::collecting, this); }

// Pops the top handler, so nested collectors must end in reverse order, on their own thread.
CollectedErrors::~CollectedErrors() { CPLPopErrorHandler(); }

QString CollectedErrors::lastFailure(const QString& fallback) const
{
    return failures_.isEmpty() ? fallback : failures_.constLast();
}

void CPL_STDCALL CollectedErrors::collecting(CPLErr level, CPLErrorNum, const char* message)
{
    auto* self = static_cast<CollectedErrors*>(CPLGetErrorHandlerUserData());
    if (self && level >= CE_Failure)
        self->failures_.append(QString::fromUtf8(message).trimmed());
}

OGRSpatialReference wgs84LongitudeLatitude()
{
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    // Without this, GDAL 3 would take latitude as the first axis.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return wgs84;
}

} // namespace lignovar::gdal
