#include "geodata/OutlineFile.h"

#include "formats/GdalSupport.h"
#include "platform/InputFile.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QFileInfo>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace lignovar {
namespace {

QString quoted(const QString& text)
{
    return BiomassUtilities::Lng == BiomassUtilities::Francais ? QStringLiteral("« %1 »").arg(text)
                                                                : QStringLiteral("\"%1\"").arg(text);
}

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

using Vertex = std::array<double, 2>;

// Vector drivers that do not read a file of the local disk: databases, web
// services, a program run (GPSBabel), files that pull in other sources
// (VRT). Drivers with a connection prefix ("PG:", "WFS:") are left out too.
const char* const DriversNotForFiles[] = {"OGR_VRT", "HTTP", "Memory", "MEM", "GPSBabel", "OGR_OGDI"};

// The names of the vector drivers the reader may use, for GDALOpenEx.
const CPLStringList& fileDrivers()
{
    static const CPLStringList drivers = [] {
        CPLStringList names;
        GDALDriverManager* manager = GetGDALDriverManager();
        for (int i = 0; i < manager->GetDriverCount(); ++i) {
            GDALDriver* driver = manager->GetDriver(i);
            if (!CPLFetchBool(driver->GetMetadata(), GDAL_DCAP_VECTOR, false))
                continue;
            if (driver->GetMetadataItem(GDAL_DMD_CONNECTION_PREFIX))
                continue;
            const char* name = driver->GetDescription();
            if (std::any_of(std::begin(DriversNotForFiles), std::end(DriversNotForFiles),
                            [name](const char* excluded) { return EQUAL(name, excluded); }))
                continue;
            names.AddString(name);
        }
        return names;
    }();
    return drivers;
}

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// One ring or line of a feature's geometry, before any conversion.
struct Part {
    OutlineKind kind;
    std::vector<Vertex> vertices;
    std::vector<int> holeSizes; // vertices of each hole of a polygon
};

// A ring or line without its last vertex when that repeats the first.
std::vector<Vertex> openRing(const OGRSimpleCurve& curve)
{
    std::vector<Vertex> vertices;
    const int count = curve.getNumPoints();
    vertices.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        vertices.push_back({curve.getX(i), curve.getY(i)});
    if (vertices.size() > 1 && vertices.front() == vertices.back())
        vertices.pop_back();
    return vertices;
}

// The parts of a geometry, in order; its points go to points.
void collectingParts(const OGRGeometry& geometry, std::vector<Part>& parts, std::vector<Vertex>& points)
{
    if (geometry.IsEmpty())
        return;
    if (geometry.hasCurveGeometry()) {
        const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
        if (linear && !linear->hasCurveGeometry())
            collectingParts(*linear, parts, points);
        return;
    }
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPoint: {
        const auto& point = *geometry.toPoint();
        points.push_back({point.getX(), point.getY()});
        break;
    }
    case wkbLineString:
    case wkbLinearRing:
        parts.push_back({OutlineKind::Line, openRing(*geometry.toSimpleCurve()), {}});
        break;
    case wkbPolygon: {
        const OGRPolygon& polygon = *geometry.toPolygon();
        Part part{OutlineKind::Polygon, {}, {}};
        if (const OGRLinearRing* outer = polygon.getExteriorRing())
            part.vertices = openRing(*outer);
        for (int i = 0; i < polygon.getNumInteriorRings(); ++i)
            part.holeSizes.push_back(static_cast<int>(openRing(*polygon.getInteriorRing(i)).size()));
        parts.push_back(std::move(part));
        break;
    }
    case wkbMultiPoint:
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
        for (const OGRGeometry* member : *geometry.toGeometryCollection())
            collectingParts(*member, parts, points);
        break;
    default:
        // Surfaces of triangles and the like: not an outline.
        break;
    }
}

QString holeWarning(int vertices)
{
    return choose(u"Outer ring only: the hole of %1 vertices is not subtracted.",
                  u"Contour extérieur seul : le trou de %1 sommets n'est pas soustrait.")
        .arg(vertices);
}

// The name field of a feature ("name", "Name", "NAME"), if any.
QString featureName(const OGRFeature& feature)
{
    const int field = feature.GetFieldIndex("name");
    if (field < 0 || !feature.IsFieldSetAndNotNull(field))
        return {};
    return QString::fromUtf8(feature.GetFieldAsString(field)).trimmed();
}

bool isLongitudeLatitude(const Vertex& vertex)
{
    return std::abs(vertex[0]) <= 180.0 && std::abs(vertex[1]) <= 90.0;
}

// How the coordinates of a layer become outline vertices.
struct LayerConversion {
    CoordinateUnits units = CoordinateUnits::LongitudeLatitude;
    std::unique_ptr<OGRCoordinateTransformation> toWgs84; // none: taken as they are
    QString planeSystem;
    bool assumed = false; // no coordinate system; WGS 84 taken if the values allow
    QString problem;
};

QString systemName(const OGRSpatialReference& system)
{
    const char* name = system.GetName();
    return name && *name ? QString::fromUtf8(name) : choose(u"unnamed", u"sans nom");
}

LayerConversion conversionOf(const QString& layer, const OGRSpatialReference* system)
{
    LayerConversion conversion;
    if (!system) {
        conversion.assumed = true;
        return conversion;
    }
    int north = 0;
    if (system->IsProjected() && system->GetUTMZone(&north) != 0 && system->GetLinearUnits() == 1.0) {
        conversion.units = CoordinateUnits::UTM;
        char* wkt = nullptr;
        if (system->exportToWkt(&wkt) == OGRERR_NONE)
            conversion.planeSystem = QString::fromUtf8(wkt);
        CPLFree(wkt);
        return conversion;
    }
    const OGRSpatialReference wgs84 = gdal::wgs84LongitudeLatitude();
    const char* const sameOptions[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES",
                                       "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr};
    if (system->IsGeographic() && system->IsSame(&wgs84, sameOptions))
        return conversion;
    conversion.toWgs84.reset(OGRCreateCoordinateTransformation(system, &wgs84));
    if (!conversion.toWgs84)
        conversion.problem = choose(u"The coordinate system of the layer %1 (%2) cannot be converted to WGS 84 "
                                    u"longitude and latitude.",
                                    u"Le système de coordonnées de la couche %1 (%2) ne peut pas être converti en "
                                    u"longitude et latitude WGS 84.")
                                 .arg(quoted(layer), systemName(*system));
    return conversion;
}

// Converts the vertices in place; false when a vertex cannot be converted.
bool converting(const LayerConversion& conversion, std::vector<Vertex>& vertices)
{
    if (!conversion.toWgs84 || vertices.empty())
        return true;
    std::vector<double> x(vertices.size());
    std::vector<double> y(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        x[i] = vertices[i][0];
        y[i] = vertices[i][1];
    }
    if (!conversion.toWgs84->Transform(vertices.size(), x.data(), y.data()))
        return false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return false;
        vertices[i] = {x[i], y[i]};
    }
    return true;
}

// Features of a GPX file's track_points and route_points layers repeat the
// points of its tracks and routes one by one.
bool repeatsOtherLayer(const QString& format, const QString& layer)
{
    return format == QLatin1String("GPX")
           && (layer == QLatin1String("track_points") || layer == QLatin1String("route_points"));
}

// Everything one layer gives, converted. Gives false with the failure in
// damaged when GDAL stops reading the layer.
bool readingLayer(OGRLayer& source, OutlineLayer& layer, const ProgressReport& progress, double progressStart,
                  double progressShare, QString& damaged)
{
    gdal::QuietErrors errors;
    const GIntBig expected = source.GetFeatureCount(FALSE);
    std::vector<FileOutline> outlines;
    std::vector<Vertex> layerPoints;
    source.ResetReading();
    qint64 position = 0;
    while (true) {
        std::unique_ptr<OGRFeature> feature(source.GetNextFeature());
        if (!feature)
            break;
        ++position;
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (!geometry)
            continue;
        std::vector<Part> parts;
        collectingParts(*geometry, parts, layerPoints);
        const QString name = featureName(*feature);
        for (size_t i = 0; i < parts.size(); ++i) {
            FileOutline outline;
            outline.layer = layer.name;
            outline.feature = position;
            outline.part = parts.size() > 1 ? static_cast<int>(i) + 1 : 0;
            outline.partCount = static_cast<int>(parts.size());
            outline.name = name;
            outline.kind = parts[i].kind;
            outline.vertices = std::move(parts[i].vertices);
            for (const int holeSize : parts[i].holeSizes)
                outline.warnings.append(holeWarning(holeSize));
            outlines.push_back(std::move(outline));
        }
        if (progress && expected > 0 && position % 64 == 0)
            progress(progressStart + progressShare * std::min(1.0, static_cast<double>(position) / expected));
    }
    layer.featureCount = position;
    if (errors.failed()) {
        damaged = errors.reason();
        return false;
    }
    if (!layerPoints.empty()) {
        FileOutline points;
        points.layer = layer.name;
        points.kind = OutlineKind::Points;
        points.vertices = std::move(layerPoints);
        if (points.vertices.size() > 1 && points.vertices.front() == points.vertices.back())
            points.vertices.pop_back();
        outlines.push_back(std::move(points));
    }
    if (outlines.empty())
        return true;

    const LayerConversion conversion = conversionOf(layer.name, source.GetSpatialRef());
    if (!conversion.problem.isEmpty()) {
        layer.problem = conversion.problem;
        return true;
    }
    QString assumedWarning;
    if (conversion.assumed) {
        const bool everyVertexInRange = std::all_of(outlines.begin(), outlines.end(), [](const FileOutline& o) {
            return std::all_of(o.vertices.begin(), o.vertices.end(), isLongitudeLatitude);
        });
        if (!everyVertexInRange) {
            layer.problem = choose(u"The layer %1 gives no coordinate system and its coordinates are not longitude "
                                   u"and latitude: save it with its coordinate system (for a Shapefile, its .prj "
                                   u"file).",
                                   u"La couche %1 ne donne pas de système de coordonnées et ses coordonnées ne sont "
                                   u"pas des longitudes et latitudes : enregistrez-la avec son système de "
                                   u"coordonnées (pour un Shapefile, son fichier .prj).")
                                .arg(quoted(layer.name));
            return true;
        }
        assumedWarning = choose(u"The layer %1 gives no coordinate system; its coordinates lie within the ranges "
                                u"of longitude and latitude, so WGS 84 was assumed.",
                                u"La couche %1 ne donne pas de système de coordonnées ; ses coordonnées sont dans "
                                u"les limites de la longitude et de la latitude : WGS 84 a été supposé.")
                             .arg(quoted(layer.name));
    }
    for (FileOutline& outline : outlines) {
        if (!converting(conversion, outline.vertices)) {
            layer.problem = choose(u"Some coordinates of the layer %1 cannot be converted from %2 to WGS 84 "
                                   u"longitude and latitude.",
                                   u"Des coordonnées de la couche %1 ne peuvent pas être converties de %2 en "
                                   u"longitude et latitude WGS 84.")
                                .arg(quoted(layer.name), systemName(*source.GetSpatialRef()));
            return true;
        }
        outline.units = conversion.units;
        outline.planeSystem = conversion.planeSystem;
        if (conversion.units == CoordinateUnits::LongitudeLatitude)
            outline.coordinateSystem = CoordinateSystem::WGS84;
        if (!assumedWarning.isEmpty())
            outline.warnings.append(assumedWarning);
        if (outline.kind == OutlineKind::Points)
            layer.points = std::move(outline);
        else if (outline.vertices.size() < 3)
            layer.tooShort.push_back(std::move(outline));
        else
            layer.outlines.push_back(std::move(outline));
    }
    if (layer.points && layer.points->vertices.size() < 3) {
        layer.tooShort.push_back(std::move(*layer.points));
        layer.points.reset();
    }
    return true;
}

QString damagedFile(const QString& path, const QString& reason)
{
    return choose(u"The file %1 is damaged or cut short: %2", u"Le fichier %1 est endommagé ou tronqué : %2")
        .arg(quoted(fileName(path)), reason);
}

QString listedNames(const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        shown.append(quoted(name));
    return shown.join(QStringLiteral(", "));
}

QString vertexCount(qsizetype count)
{
    return choose(u"%1 vertices", u"%1 sommets").arg(count);
}

QString shortFeature(const FileOutline& outline)
{
    return choose(u"%1 has fewer than three vertices: an outline needs at least three.",
                  u"%1 a moins de trois sommets : un contour en demande au moins trois.")
        .arg(Describing_FileOutline(outline));
}

// How lignovar-cli names an outline.
QString namingOptions(const FileOutline& outline)
{
    const bool plain = std::all_of(outline.layer.begin(), outline.layer.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
    });
    QString options = QStringLiteral("--layer ") + (plain ? outline.layer : QLatin1Char('"') + outline.layer + QLatin1Char('"'));
    if (outline.feature > 0)
        options += QStringLiteral(" --feature %1").arg(outline.feature);
    if (outline.part > 0)
        options += QStringLiteral(" --part %1").arg(outline.part);
    return options;
}

} // namespace

QStringList OutlineFileContents::layerNames() const
{
    QStringList names;
    for (const OutlineLayer& layer : layers)
        names.append(layer.name);
    return names;
}

std::vector<const FileOutline*> OutlineFileContents::choices() const
{
    std::vector<const FileOutline*> found;
    for (const OutlineLayer& layer : layers)
        for (const FileOutline& outline : layer.outlines)
            found.push_back(&outline);
    if (found.empty()) {
        for (const OutlineLayer& layer : layers)
            if (layer.points)
                found.push_back(&*layer.points);
    }
    return found;
}

bool HasOutlineFileExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* extension : {"gpx", "kml", "kmz", "geojson", "json", "shp", "gpkg"})
        if (suffix == QLatin1String(extension))
            return true;
    return false;
}

QString Describing_NotVectorFile(const QString& path)
{
    return choose(u"The file %1 is not a vector file that GDAL can read (GPX, KML, KMZ, GeoJSON, Shapefile, "
                  u"GeoPackage).",
                  u"Le fichier %1 n'est pas un fichier vectoriel que GDAL sait lire (GPX, KML, KMZ, GeoJSON, "
                  u"Shapefile, GeoPackage).")
        .arg(quoted(fileName(path)));
}

OutlineFileContents ReadingOutlineFile(const QString& path, const ProgressReport& progress)
{
    OutlineFileContents contents;
    const QFileInfo info(path);
    // Only what names a file or folder of the disk: no "PG:" connection,
    // no /vsicurl/ address.
    if (!info.exists()) {
        if (!HasOutlineFileExtension(path))
            return contents;
        contents.status = OutlineFileStatus::Refused;
        contents.problem = choose(u"The file %1 does not exist.", u"Le fichier %1 n'existe pas.")
                               .arg(quoted(info.fileName()));
        return contents;
    }
    // Past the bound of every input, a vertex list is refused by its reader;
    // a GIS file here.
    if (info.isFile() && info.size() > MaximumInputBytes) {
        if (HasOutlineFileExtension(path)) {
            contents.status = OutlineFileStatus::Refused;
            contents.problem = choose(u"The file %1 is larger than 1 GiB.", u"Le fichier %1 dépasse 1 Gio.")
                                   .arg(quoted(info.fileName()));
        }
        return contents;
    }
    gdal::registeringDrivers();
    Dataset dataset;
    {
        gdal::QuietErrors errors;
        dataset.reset(GDALDataset::Open(info.absoluteFilePath().toUtf8().constData(),
                                        GDAL_OF_VECTOR | GDAL_OF_READONLY, fileDrivers().List()));
        if (!dataset) {
            // A driver that took a text file for its own and failed says
            // nothing about a vertex list.
            if (errors.failed() && HasOutlineFileExtension(path)) {
                contents.status = OutlineFileStatus::Refused;
                contents.problem = damagedFile(path, errors.reason());
            }
            return contents;
        }
    }
    contents.format = QString::fromUtf8(dataset->GetDriver()->GetDescription());

    std::vector<OGRLayer*> sources;
    for (OGRLayer* layer : dataset->GetLayers()) {
        const QString name = QString::fromUtf8(layer->GetName());
        if (layer->GetLayerDefn()->GetGeomFieldCount() == 0 || repeatsOtherLayer(contents.format, name))
            continue;
        sources.push_back(layer);
    }
    // Tables without geometry (a CSV of numbers, a spreadsheet) are text
    // for the vertex box, not outlines.
    if (sources.empty())
        return contents;

    contents.status = OutlineFileStatus::Read;
    const double share = 1.0 / static_cast<double>(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        OutlineLayer layer;
        layer.name = QString::fromUtf8(sources[i]->GetName());
        QString damaged;
        if (!readingLayer(*sources[i], layer, progress, share * static_cast<double>(i), share, damaged)) {
            contents.status = OutlineFileStatus::Refused;
            contents.problem = damagedFile(path, damaged);
            contents.layers.clear();
            return contents;
        }
        contents.layers.push_back(std::move(layer));
    }
    if (progress)
        progress(1.0);
    return contents;
}

QString Describing_FileOutline(const FileOutline& outline)
{
    QString text = outline.layer;
    if (outline.feature > 0)
        text += choose(u", feature %1", u", entité %1").arg(outline.feature);
    if (!outline.name.isEmpty())
        text += QLatin1Char(' ') + quoted(outline.name);
    if (outline.part > 0)
        text += choose(u", part %1 of %2", u", partie %1 sur %2").arg(outline.part).arg(outline.partCount);
    text += choose(u": ", u" : ");
    const qsizetype count = static_cast<qsizetype>(outline.vertices.size());
    switch (outline.kind) {
    case OutlineKind::Polygon:
        text += choose(u"polygon of %1", u"polygone de %1").arg(vertexCount(count));
        break;
    case OutlineKind::Line:
        text += choose(u"line of %1", u"ligne de %1").arg(vertexCount(count));
        break;
    case OutlineKind::Points:
        text += choose(u"%1 points in file order", u"%1 points dans l'ordre du fichier").arg(count);
        break;
    }
    return text;
}

QString Writing_OutlineVertices(const FileOutline& outline)
{
    QString text;
    text.reserve(static_cast<qsizetype>(outline.vertices.size()) * 40);
    for (const Vertex& vertex : outline.vertices) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += Numbers::roundTrip(vertex[0]);
        text += QLatin1Char(',');
        text += Numbers::roundTrip(vertex[1]);
    }
    return text;
}

OutlineChoice ChoosingOutline(const OutlineFileContents& contents, const OutlineSelection& selection)
{
    OutlineChoice choice;
    std::vector<const FileOutline*> candidates;
    std::vector<const OutlineLayer*> layers;
    if (selection.layer) {
        const auto named = std::find_if(contents.layers.begin(), contents.layers.end(),
                                        [&](const OutlineLayer& layer) { return layer.name == *selection.layer; });
        if (named == contents.layers.end()) {
            choice.problem = choose(u"The file has no layer %1; its layers: %2.",
                                    u"Le fichier n'a pas de couche %1 ; ses couches : %2.")
                                 .arg(quoted(*selection.layer), listedNames(contents.layerNames()));
            choice.selectionProblem = true;
            return choice;
        }
        layers.push_back(&*named);
        for (const FileOutline& outline : named->outlines)
            candidates.push_back(&outline);
        if (candidates.empty() && named->points)
            candidates.push_back(&*named->points);
    } else {
        for (const OutlineLayer& layer : contents.layers)
            layers.push_back(&layer);
        candidates = contents.choices();
    }

    if (candidates.empty()) {
        for (const OutlineLayer* layer : layers)
            if (!layer->problem.isEmpty()) {
                choice.problem = layer->problem;
                return choice;
            }
        for (const OutlineLayer* layer : layers)
            if (!layer->tooShort.empty()) {
                choice.problem = shortFeature(layer->tooShort.front());
                return choice;
            }
        choice.problem = selection.layer
                             ? choose(u"The layer %1 holds no outline (no line, polygon or point).",
                                      u"La couche %1 ne contient aucun contour (ni ligne, ni polygone, ni point).")
                                   .arg(quoted(*selection.layer))
                             : choose(u"The file holds no outline (no line, polygon or point).",
                                      u"Le fichier ne contient aucun contour (ni ligne, ni polygone, ni point).");
        return choice;
    }

    const auto keeping = [&candidates](auto&& keep) {
        std::vector<const FileOutline*> kept;
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(kept), keep);
        return kept;
    };
    if (selection.feature) {
        const qint64 feature = *selection.feature;
        std::vector<const FileOutline*> kept =
            keeping([feature](const FileOutline* outline) { return outline->feature == feature; });
        if (kept.empty()) {
            for (const OutlineLayer* layer : layers)
                for (const FileOutline& outline : layer->tooShort)
                    if (outline.feature == feature) {
                        choice.problem = shortFeature(outline);
                        return choice;
                    }
            choice.selectionProblem = true;
            if (candidates.front()->kind == OutlineKind::Points && candidates.size() == 1)
                choice.problem = choose(u"The points of the layer %1 form one outline: leave out --feature.",
                                        u"Les points de la couche %1 forment un seul contour : retirez --feature.")
                                     .arg(quoted(candidates.front()->layer));
            else if (layers.size() == 1)
                choice.problem = choose(u"The layer %1 has no feature %2 that gives an outline (it has %3 "
                                        u"features).",
                                        u"La couche %1 n'a pas d'entité %2 qui donne un contour (elle a %3 "
                                        u"entités).")
                                     .arg(quoted(layers.front()->name))
                                     .arg(feature)
                                     .arg(layers.front()->featureCount);
            else
                choice.problem = choose(u"No layer has a feature %1 that gives an outline.",
                                        u"Aucune couche n'a d'entité %1 qui donne un contour.")
                                     .arg(feature);
            return choice;
        }
        candidates = std::move(kept);
    }
    if (selection.part) {
        const int part = *selection.part;
        std::vector<const FileOutline*> kept = keeping([part](const FileOutline* outline) {
            return outline->part == part || (outline->part == 0 && part == 1);
        });
        if (kept.empty()) {
            choice.selectionProblem = true;
            const FileOutline& first = *candidates.front();
            choice.problem = choose(u"Feature %1 of the layer %2 has %3 parts: there is no part %4.",
                                    u"L'entité %1 de la couche %2 a %3 parties : il n'y a pas de partie %4.")
                                 .arg(first.feature)
                                 .arg(quoted(first.layer))
                                 .arg(std::max(1, first.partCount))
                                 .arg(part);
            return choice;
        }
        candidates = std::move(kept);
    }
    if (candidates.size() == 1) {
        choice.outline = candidates.front();
        return choice;
    }
    choice.severalLeft = true;
    choice.selectionProblem = true;
    QStringList lines;
    lines.append(choose(u"The file holds %1 outlines: name one with --layer and --feature (and --part for a part "
                        u"of a multi-part feature):",
                        u"Le fichier contient %1 contours : nommez-en un avec --layer et --feature (et --part pour "
                        u"une partie d'une entité en plusieurs parties) :")
                     .arg(candidates.size()));
    for (const FileOutline* outline : candidates)
        lines.append(QStringLiteral("  ") + namingOptions(*outline) + QStringLiteral("  ")
                     + Describing_FileOutline(*outline));
    choice.problem = lines.join(QLatin1Char('\n'));
    return choice;
}

} // namespace lignovar
