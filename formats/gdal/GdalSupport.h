#pragma once
// What the module's readers and writers (of tables and of outlines) share in
// calling GDAL: its drivers registered once, its errors kept instead of
// printed, WGS 84 longitude/latitude.

#include <QString>
#include <QStringList>

#include <cpl_error.h>
#include <ogr_spatialref.h>

#include <algorithm>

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
    // Whether a failure or warning of GDAL's held the text: a driver that
    // cut what it read short at one of its bounds may only warn.
    bool reported(QLatin1StringView text) const
    {
        const auto holding = [&](const QString& message) { return message.contains(text); };
        return std::any_of(failures_.begin(), failures_.end(), holding)
               || std::any_of(warnings_.begin(), warnings_.end(), holding);
    }

private:
    static void CPL_STDCALL keeping(CPLErr level, CPLErrorNum number, const char* message);
    QStringList failures_;
    QStringList warnings_;
};

// WGS 84 longitude/latitude, longitude first (GIS order).
OGRSpatialReference wgs84LongitudeLatitude();

// The bytes the entries of the file at path (absolute, in the file system's
// encoding) unpack to when it is a ZIP file (a KMZ file, a workbook), as its
// directory gives them; 0 for any other file.
qint64 unpackedBytes(const QByteArray& path);

} // namespace lignovar::gdal
