#pragma once
// Outlines from the files of GPS receivers and GIS programs (GPX, KML, KMZ,
// GeoJSON, Shapefile, GeoPackage and any other vector file GDAL opens), read
// with GDAL/OGR and turned into the vertex text the area window's box and
// lignovar-cli read: longitude and latitude on WGS 84, or UTM metres when the
// file is in a UTM coordinate system. From there the area is the one of the
// typed vertex list.
//
// A polygon gives its outer ring, a line or track its points (the ring closes
// from the last one back to the first), a multi-part geometry one outline per
// part, except the segments of a GPX track, which are joined into one (each
// is still there to choose on its own); the points of a layer of points (GPX waypoints) give one outline in
// file order, offered only when the file holds no line or polygon.

#include "area/PolygonArea.h"
#include "formats/GdalModule.h"
#include "platform/Progress.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace lignovar {

enum class OutlineKind { Polygon, Line, Points };

// One outline a file offers.
struct FileOutline {
    QString layer;
    // 1-based position of the feature in its layer; 0 for the points of a
    // whole layer.
    qint64 feature = 0;
    // 1-based part of a multi-part geometry, of partCount; 0 when the
    // feature has one part, and for a track joined from its partCount
    // segments.
    int part = 0;
    int partCount = 0;
    // The feature's name field, if it has one.
    QString name;
    OutlineKind kind = OutlineKind::Polygon;
    // LongitudeLatitude (on WGS 84) or UTM.
    CoordinateUnits units = CoordinateUnits::LongitudeLatitude;
    std::optional<CoordinateSystem> coordinateSystem;
    // The coordinate system of UTM metres (WKT), to save them in it again;
    // empty for longitude and latitude.
    QString planeSystem;
    // Longitude and latitude in degrees, or easting and northing in metres,
    // in file order; a last vertex repeating the first is left out.
    std::vector<std::array<double, 2>> vertices;
    // The vertices of each hole of a polygon, not subtracted.
    std::vector<int> holeSizes;
    // The layer gives no coordinate system; its values were taken as WGS 84.
    bool wgs84Assumed = false;
    // In the current language, from the above: segments joined, holes not
    // subtracted, WGS 84 assumed.
    QStringList warnings;

    bool joinsSegments() const { return part == 0 && partCount > 1; }
};

// A layer of the file and what it gives.
struct OutlineLayer {
    QString name;
    // Why the layer gives no outline (a coordinate system that cannot be
    // converted, coordinates without one), and its words in the current
    // language.
    gdal::OutlineLayerRefusal refusal;
    QString problem;
    // Outlines of at least three vertices, in file order.
    std::vector<FileOutline> outlines;
    // The points of the layer taken together (feature 0); kept apart because
    // they count only when the file has no line or polygon.
    std::optional<FileOutline> points;
    // Lines and polygons of fewer than three vertices, which enclose no area.
    std::vector<FileOutline> tooShort;
    // The segments of the tracks joined in outlines, in file order, also
    // those of fewer than three vertices: what a part number names in such a track.
    std::vector<FileOutline> segments;
    qint64 featureCount = 0;
};

enum class OutlineFileStatus {
    Read,      // a vector file; layers holds what it gives
    NotVector, // GDAL does not take it as a vector file with geometries
    Refused    // a vector file that cannot be read: problem says why
};

struct OutlineFileContents {
    OutlineFileStatus status = OutlineFileStatus::NotVector;
    // What the GDAL module refused the file for (Refused), when it did.
    gdal::OutlineFileRefusal refusal;
    // Why the file is Refused, in the current language.
    QString problem;
    // GDAL's short name of the format ("GPX", "ESRI Shapefile", ...).
    QString format;
    std::vector<OutlineLayer> layers;

    QStringList layerNames() const;
    // Every outline the user may choose from: the lines and polygons of all
    // layers or, when there is none, the points of each layer of points.
    std::vector<const FileOutline*> choices() const;
};

// Reads every outline of the file at path. Only files on the local disk are
// opened, and only with GDAL's file formats (no database, web service or
// program runs). A file that is missing, that GDAL does not take, or that
// is larger than 1 GiB, is NotVector unless its extension names a GIS format
// (then Refused, with the reason). progress gets the fraction of features read.
//
// A .zip archive is read in place (nothing is unpacked on the disk), under
// the same bound counted on what it unpacks to: one GIS file in it (a
// shapefile with its companions) is read as that file; the layers of
// several are named "<file in the archive>: <layer>", to choose from as
// layers.
OutlineFileContents ReadingOutlineFile(const QString& path, const ProgressReport& progress = {});

// The extensions of the GIS formats the file chooser names, .zip for an
// archive of them.
inline constexpr const char* GisExtensions[] = {"gpx", "kml", "kmz", "geojson", "json", "shp", "gpkg", "zip"};

// Whether the file name ends with one of them. Inline: the GDAL module picks
// the files of an archive with it.
inline bool HasOutlineFileExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* extension : GisExtensions)
        if (suffix == QLatin1String(extension))
            return true;
    return false;
}

// The filter of the area window's file chooser, in the "Label|*.ext" form
// of the platform's choosers: first every file the window reads (vertex
// texts and GIS files), then each kind, then every file.
QString OutlineOpenFilter();

// "The file ... is not a vector file ..." in the current language, for a
// file that should have been one.
QString Describing_NotVectorFile(const QString& path);

// One line naming an outline for a choice: layer, feature, part, name, kind
// and vertices, in the current language.
QString Describing_FileOutline(const FileOutline& outline);

// The vertex text of an outline as the vertex box reads it: one vertex per
// line, the two values separated by a comma, with the decimal point and as
// many digits as give back the same doubles.
QString outlineVerticesText(const FileOutline& outline);

// An outline named by its layer, feature and part, as a front end lets the user name it.
struct OutlineSelection {
    std::optional<QString> layer;
    std::optional<qint64> feature; // 1-based
    std::optional<int> part;       // 1-based
};

// The one outline a selection names among the contents of a read file, or
// why there is none: no such layer (the layers listed), an empty layer, a
// feature or part out of range, a feature with fewer than three vertices, a
// feature named among points that form one outline, or several outlines
// left. Each front end says the last two in its own terms (its options, its
// list).
struct OutlineChoice {
    enum class Fault {
        None,
        InFile,          // the file or the layer named gives no outline
        NotInFile,       // the selection names no layer, feature or part of the file
        FeatureOfPoints, // a feature named in a layer whose points form its one outline
        SeveralLeft,     // several outlines left
    };
    const FileOutline* outline = nullptr;
    Fault fault = Fault::None;
    // Why, in the current language, for InFile and NotInFile.
    QString problem;
    // The outlines left: the one of the points (FeatureOfPoints), those to
    // choose from (SeveralLeft).
    std::vector<const FileOutline*> candidates;
    // The fault lies in the selection, not in the file.
    bool selectionProblem() const { return fault != Fault::None && fault != Fault::InFile; }
};
OutlineChoice ChoosingOutline(const OutlineFileContents& contents, const OutlineSelection& selection);

} // namespace lignovar
