#pragma once
// What the readers and writers of geodata/ share in talking to GDAL: its
// drivers registered once, its error messages collected instead of printed,
// and the spatial reference of WGS 84 longitude/latitude.

#include <QString>
#include <QStringList>

#include <cpl_error.h>
#include <ogr_spatialref.h>

namespace lignovar::gdal {

// Registers GDAL's drivers the first time it is called.
void registeringDrivers();

// While it lives, GDAL's warnings and errors of this thread are kept here
// instead of going to standard error.
class CollectedErrors {
public:
    CollectedErrors();
    ~CollectedErrors();
    CollectedErrors(const CollectedErrors&) = delete;
    CollectedErrors& operator=(const CollectedErrors&) = delete;

    // Messages of level CE_Failure and above, in order.
    const QStringList& failures() const { return failures_; }
    // The last failure, or the fallback when there was none.
    QString lastFailure(const QString& fallback) const;

private:
    static void CPL_STDCALL collecting(CPLErr level, CPLErrorNum number, const char* message);
    QStringList failures_;
};

// WGS 84 longitude/latitude, longitude first (GIS order).
OGRSpatialReference wgs84LongitudeLatitude();

} // namespace lignovar::gdal
