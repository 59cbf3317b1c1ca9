#pragma once
// What the module's readers and writers (of tables and of outlines) share in
// calling GDAL: its drivers registered once, its errors kept instead of
// printed, WGS 84 longitude/latitude.

#include <QString>
#include <QStringList>

#include <cpl_error.h>
#include <ogr_spatialref.h>

namespace lignovar::gdal {

// Registers GDAL's drivers, once per process.
void registeringDrivers();

// While it lives, GDAL's warnings and errors of this thread are kept instead
// of printed; the caller turns the last failure into its own message.
class QuietErrors {
public:
    QuietErrors();
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

    // Whether GDAL reported a failure (CE_Failure or worse) since
    // construction.
    bool failed() const { return !failures_.isEmpty(); }
    // The last failure's message; empty when there was none.
    QString reason() const { return failures_.isEmpty() ? QString() : failures_.constLast(); }

private:
    static void CPL_STDCALL keeping(CPLErr level, CPLErrorNum number, const char* message);
    QStringList failures_;
};

// WGS 84 longitude/latitude, longitude first (GIS order).
OGRSpatialReference wgs84LongitudeLatitude();

} // namespace lignovar::gdal
