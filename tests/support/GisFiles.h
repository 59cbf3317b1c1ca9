#pragma once
// GIS files made at test time by GDAL's own ogr2ogr (Debian's gdal-bin) from
// a CSV whose WKT column holds each feature's geometry: the files come from
// the tool GIS programs use, not from this program's writer.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace lignovar::testing {

struct GisFeature {
    QString wkt;  // geometry, longitude first for longitude/latitude
    QString name; // the name field
};

// Runs ogr2ogr to write `fileName` in `directory` from the features, with
// the given further arguments (format, layer name, coordinate systems, e.g.
// {"-a_srs", "EPSG:4326"}). Gives the path; fails the test with ogr2ogr's
// messages when it does not succeed.
QString makingGisFile(const QString& directory, const QString& fileName, const std::vector<GisFeature>& features,
                      const QStringList& arguments);

// The usual arguments for each kind of file, longitude/latitude on WGS 84:
// a GPX track or route, GPX waypoints, or the format GDAL takes from the
// extension (KML with the KML driver, KMZ with LIBKML).
QStringList gpxTracks();
QStringList gpxRoutes();
QStringList gpxWaypoints();
QStringList byExtension(const QString& fileName);

// Runs a GDAL command-line program (ogrinfo, ogr2ogr); its standard output,
// or a test failure with its messages.
QString runningGdalTool(const QString& program, const QStringList& arguments);

// WKT of a ring or line of vertices (longitude, latitude or metres), with as
// many digits as give back the same doubles; closed repeats the first vertex
// at the end.
QString wktPoints(const std::vector<std::array<double, 2>>& vertices, bool closed);
QString wktPolygon(const std::vector<std::array<double, 2>>& vertices);
QString wktLine(const std::vector<std::array<double, 2>>& vertices);

} // namespace lignovar::testing
