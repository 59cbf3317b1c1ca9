#include "formats/gdal/GdalSupport.h"

#include <cpl_conv.h>
#include <cpl_http.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cstring>
#include <mutex>

namespace lignovar::gdal {

namespace {

// Every HTTP request of GDAL comes here instead of reaching the network: a
// GeoJSON "crs" link, a GML schema of a web service, a coordinate system
// given by its address.
CPLHTTPResult* refusingRequest(const char*, CSLConstList, GDALProgressFunc, void*, CPLHTTPFetchWriteFunc, void*, void*)
{
    auto* result = static_cast<CPLHTTPResult*>(CPLCalloc(1, sizeof(CPLHTTPResult)));
    result->nStatus = 1;
    result->pszErrBuf = CPLStrdup("this program makes no network request");
    return result;
}

} // namespace

void registeringDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Outside files are untrusted: whatever they name, GDAL and PROJ
        // reach no network.
        CPLHTTPSetFetchCallback(&refusingRequest, nullptr);
        CPLSetConfigOption("GDAL_HTTP_MAX_RETRY", "0");
        CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
        CPLSetConfigOption("GDAL_HTTP_CONNECTTIMEOUT", "1");
        CPLSetConfigOption("GML_DOWNLOAD_WFS_SCHEMA", "NO");
        CPLSetConfigOption("PROJ_NETWORK", "OFF");
        OSRSetPROJEnableNetwork(FALSE);
        // SQLite-based files (GeoPackage, SpatiaLite): the schema of the
        // file is not trusted to run virtual tables or functions with side
        // effects (a view over a virtual table reading a file of the disk),
        // and no extension is loaded, SpatiaLite's (with its virtual tables
        // over files) included: GDAL reads their geometries itself.
        CPLSetConfigOption("OGR_SQLITE_PRAGMA", "trusted_schema=OFF");
        CPLSetConfigOption("OGR_SQLITE_LOAD_EXTENSIONS", "");
        CPLSetConfigOption("SPATIALITE_LOAD", "NO");
        GDALAllRegister();
    });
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
    if (self && level >= CE_Failure)
        self->failures_.append(QString::fromUtf8(message).trimmed());
    else if (self && level == CE_Warning && self->warnings_.size() < 100)
        self->warnings_.append(QString::fromUtf8(message).trimmed());
}

qint64 unpackedBytes(const QByteArray& path)
{
    VSILFILE* file = VSIFOpenL(path.constData(), "rb");
    if (!file)
        return 0;
    char lead[4] = {};
    const size_t read = VSIFReadL(lead, 1, sizeof lead, file);
    VSIFCloseL(file);
    if (read != sizeof lead || std::memcmp(lead, "PK\x03\x04", sizeof lead) != 0)
        return 0;
    const QByteArray root = "/vsizip/" + path;
    const CPLStringList entries(VSIReadDirRecursive(root.constData()));
    qint64 total = 0;
    for (int i = 0; i < entries.size(); ++i) {
        VSIStatBufL status;
        if (VSIStatL((root + '/' + entries[i]).constData(), &status) == 0 && VSI_ISREG(status.st_mode))
            total += status.st_size;
    }
    return total;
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
