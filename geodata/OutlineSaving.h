#pragma once
// The outline of an area computation written for GIS programs: a polygon
// (a track in GPX) with its name and its area in hectares as attributes, in
// the format of the file's extension, through GDAL. GDAL writes into a
// temporary folder; every file it made there then goes through the one safe
// writer, so a failed save keeps the old files and says why.

#include "area/PolygonArea.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lignovar {

struct OutlineToSave {
    // Longitude and latitude in degrees, or metres, in list order; the ring
    // is closed when written.
    std::vector<std::array<double, 2>> vertices;
    CoordinateUnits units = CoordinateUnits::LongitudeLatitude;
    // The datum of longitude and latitude.
    std::optional<CoordinateSystem> coordinateSystem;
    // WKT of the coordinate system of metres, when known (the UTM zone of the
    // file they came from); metres without it are saved without any.
    QString planeSystem;
    double hectares = 0;
    QString name;
};

// The vertices of the area computation's list: the first two values of each
// row with at least two.
std::vector<std::array<double, 2>> outlineVertices(const PolygonArea& polygon);

// The file chooser's filter of the formats SavingOutline writes.
QString OutlineSaveFilter();

// Writes the outline to path as .geojson (or .json), .kml, .kmz, .gpx (a
// track; its area in the extensions), .gpkg or .shp (with its .shx, .dbf and
// .prj beside it). Longitude and latitude on NAD 27 or GRS 80 keep their
// datum where the format allows one; GeoJSON, KML and GPX, which hold WGS 84
// longitude and latitude only, get the vertices converted (UTM metres
// included). Gives nothing when saved, else the reason in the current
// language: an unknown extension, metres of no known coordinate system for
// GeoJSON, KML or GPX, fewer than three vertices, a failed write (what GDAL
// wrote is read back first).
QString SavingOutline(const QString& path, const OutlineToSave& outline);

} // namespace lignovar
