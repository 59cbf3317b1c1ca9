#include "formats/gdal/GdalOperations.h"

#include "formats/gdal/GdalSupport.h"
#include "geodata/OutlineFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gdal_priv.h>
#include <ogr_srs_api.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace lignovar::gdal {
namespace {

using Vertex = std::array<double, 2>;

// Vector drivers that do not read a file of the local disk: databases, web
// services, a program run (GPSBabel), files that pull in other sources
// (VRT). Drivers with a connection prefix ("PG:", "WFS:") are left out too.
const char* const DriversNotForFiles[] = {"OGR_VRT", "HTTP", "Memory", "MEM", "GPSBabel", "OGR_OGDI"};

// The names of the vector drivers the reader may use, for GDALOpenEx.
const CPLStringList& fileDrivers()
{
    // Built on the first call and kept, so registeringDrivers must have run before it; otherwise
    // the list would stay empty for the rest of the process.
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
            // EQUAL ignores case, so the spelling of the excluded names need not match GDAL's
            // capitals.
            if (std::any_of(std::begin(DriversNotForFiles), std::end(DriversNotForFiles),
                            [name](const char* excluded) { return EQUAL(name, excluded); }))
                continue;
            names.AddString(name);
        }
        return names;
    }();
    return drivers;
}

// Open options of the drivers that would otherwise write beside the file
// they read (GML: the .gfs file of the classes it found) or read a table of
// a GeoPackage the file does not declare as one of its contents (a virtual
// table of SpatiaLite reads any file it names).
const char* const ReadingOptions[] = {"WRITE_GFS=NO", "LIST_ALL_TABLES=NO", nullptr};

// Lets unique_ptr close the dataset through GDALClose on every way out of the reader. The layers
// belong to the dataset, so their pointers end with it.
struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// One ring or line of a feature's geometry, before any conversion.
struct Part {
    OutlineKind kind;
    // Already open: a closing vertex equal to the first has been dropped.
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
    // The comparison is exact. A triangle stored as A B C A becomes A B C, while a single vertex
    // is kept, being its own first and last.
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
    case wkbLinearRing: parts.push_back({OutlineKind::Line, openRing(*geometry.toSimpleCurve()), {}}); break;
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

// A GPX track comes in segments where the receiver lost its fix and found
// it again; they are one walk: its points in file order, a point that
// repeats the one before it (where a segment starts at the end of the last)
// taken once.
std::vector<Vertex> joinedSegments(const OGRMultiLineString& track)
{
    std::vector<Vertex> vertices;
    for (const OGRLineString* segment : track)
        for (int i = 0; i < segment->getNumPoints(); ++i) {
            const Vertex vertex{segment->getX(i), segment->getY(i)};
            if (vertices.empty() || vertices.back() != vertex)
                vertices.push_back(vertex);
        }
    if (vertices.size() > 1 && vertices.front() == vertices.back())
        vertices.pop_back();
    return vertices;
}

// The name field of a feature ("name", "Name", "NAME"), if any.
QString featureName(const OGRFeature& feature)
{
    const int field = feature.GetFieldIndex("name");
    // A field that is unset or null gives an empty name, just as a missing field does.
    if (field < 0 || !feature.IsFieldSetAndNotNull(field))
        return {};
    return QString::fromUtf8(feature.GetFieldAsString(field)).trimmed();
}

bool isLongitudeLatitude(const Vertex& vertex) { return std::abs(vertex[0]) <= 180.0 && std::abs(vertex[1]) <= 90.0; }

// How the coordinates of a layer become outline vertices.
struct LayerConversion {
    CoordinateUnits units = CoordinateUnits::LongitudeLatitude;
    std::unique_ptr<OGRCoordinateTransformation> toWgs84; // none: taken as they are
    QString planeSystem;
    bool assumed = false; // no coordinate system; WGS 84 taken if the values allow
    bool convertible = true;
};

QString systemName(const OGRSpatialReference& system)
{
    const char* name = system.GetName();
    return name && *name ? QString::fromUtf8(name) : QString();
}

// The grid files a coordinate system names (+nadgrids, +geoidgrids, a
// PARAMETERFILE of its WKT), as written there.
QStringList gridsNamed(const OGRSpatialReference& system)
{
    QString definitions;
    char* text = nullptr;
    if (system.exportToProj4(&text) == OGRERR_NONE && text)
        definitions += QString::fromUtf8(text);
    CPLFree(text);
    text = nullptr;
    const char* const wkt2[] = {"FORMAT=WKT2_2019", "MULTILINE=NO", nullptr};
    if (system.exportToWkt(&text, wkt2) == OGRERR_NONE && text)
        definitions += QLatin1Char('\n') + QString::fromUtf8(text);
    CPLFree(text);
    static const QRegularExpression named(QStringLiteral(R"((?:grids=|PARAMETERFILE\["[^"]*",")([^\s"\]]+))"));
    QStringList grids;
    for (auto found = named.globalMatch(definitions); found.hasNext();)
        for (QString grid : found.next().captured(1).split(QLatin1Char(','))) {
            if (grid.startsWith(QLatin1Char('@')))
                grid.remove(0, 1);
            if (!grid.isEmpty() && grid != QLatin1String("null") && !grids.contains(grid))
                grids.append(grid);
        }
    return grids;
}

// The first grid the coordinate system names outside PROJ's data folders
// (a path elsewhere: any file, a device, a FIFO that never ends); empty when
// there is none. PROJ looks a bare name up in those folders only.
QString gridOutsideProjData(const OGRSpatialReference& system)
{
    QStringList folders;
    const CPLStringList searchPaths(OSRGetPROJSearchPaths(), TRUE);
    for (int i = 0; i < searchPaths.size(); ++i)
        folders.append(QDir::cleanPath(QString::fromUtf8(searchPaths[i])) + QLatin1Char('/'));
    for (const QString& grid : gridsNamed(system)) {
        if (!grid.contains(QLatin1Char('/')))
            continue;
        const QString path = QDir::cleanPath(grid);
        const bool inside = QDir::isAbsolutePath(path)
                            && std::any_of(folders.begin(), folders.end(),
                                           [&](const QString& folder) { return path.startsWith(folder); });
        if (!inside)
            return grid;
    }
    return {};
}

LayerConversion conversionOf(const OGRSpatialReference* system)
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
    const OGRSpatialReference wgs84 = wgs84LongitudeLatitude();
    const char* const sameOptions[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES",
                                       "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr};
    if (system->IsGeographic() && system->IsSame(&wgs84, sameOptions))
        return conversion;
    conversion.toWgs84.reset(OGRCreateCoordinateTransformation(system, &wgs84));
    conversion.convertible = conversion.toWgs84 != nullptr;
    return conversion;
}

// Converts the vertices in place; false when a vertex cannot be converted.
bool converting(const LayerConversion& conversion, std::vector<Vertex>& vertices)
{
    // UTM, WGS 84 and assumed layers have no transformation, so they succeed here unchanged.
    if (!conversion.toWgs84 || vertices.empty())
        return true;
    // Transform works in place on separate x and y arrays, hence the copies out of the vertices
    // and back.
    std::vector<double> x(vertices.size());
    std::vector<double> y(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        x[i] = vertices[i][0];
        y[i] = vertices[i][1];
    }
    if (!conversion.toWgs84->Transform(vertices.size(), x.data(), y.data()))
        return false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // A point can come back infinite or NaN, so success of the call is not enough. Vertices
        // before the bad one have been overwritten by then, and the caller must not use the list
        // after false.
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

// The outlines of a layer in the coordinate system, converted, into the
// layer; the layer's refusal when they cannot be.
void placingConverted(const OGRSpatialReference* system, std::vector<FileOutline>& outlines,
                      std::vector<FileOutline>& segments, OutlineLayer& layer)
{
    const LayerConversion conversion = conversionOf(system);
    using Refusal = OutlineLayerRefusal::Kind;
    if (!conversion.convertible) {
        layer.refusal = {Refusal::SystemNotConvertible, systemName(*system), {}};
        return;
    }
    if (conversion.assumed) {
        const bool everyVertexInRange = std::all_of(outlines.begin(), outlines.end(), [](const FileOutline& o) {
            return std::all_of(o.vertices.begin(), o.vertices.end(), isLongitudeLatitude);
        });
        if (!everyVertexInRange) {
            layer.refusal = {Refusal::NoSystemNotLongitudeLatitude, {}, {}};
            return;
        }
    }
    const auto convertingOutline = [&](FileOutline& outline) {
        if (!converting(conversion, outline.vertices)) {
            layer.refusal = {Refusal::VerticesNotConvertible, systemName(*system), {}};
            return false;
        }
        // A GeoJSON file without "crs" is WGS 84 for GDAL, whatever its
        // numbers: metres there are no longitude and latitude.
        const auto outside = std::find_if_not(outline.vertices.begin(), outline.vertices.end(), isLongitudeLatitude);
        if (conversion.units == CoordinateUnits::LongitudeLatitude && outside != outline.vertices.end()) {
            layer.refusal = {Refusal::OutsideRanges, {}, *outside};
            return false;
        }
        outline.units = conversion.units;
        outline.planeSystem = conversion.planeSystem;
        if (conversion.units == CoordinateUnits::LongitudeLatitude)
            outline.coordinateSystem = CoordinateSystem::WGS84;
        outline.wgs84Assumed = conversion.assumed;
        return true;
    };
    for (FileOutline& segment : segments) {
        if (!convertingOutline(segment))
            return;
        layer.segments.push_back(std::move(segment));
    }
    for (FileOutline& outline : outlines) {
        if (!convertingOutline(outline))
            return;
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
}

// Everything one layer gives, converted; the segments of its multi-line
// features are joined when they are those of GPS tracks. Gives false with
// the failure in damaged when GDAL stops reading the layer.
bool readingLayer(OGRLayer& source, OutlineLayer& layer, bool trackSegments, const ProgressReport& progress,
                  double progressStart, double progressShare, QString& damaged)
{
    QuietErrors errors;
    const GIntBig expected = source.GetFeatureCount(FALSE);
    std::vector<FileOutline> outlines;
    std::vector<FileOutline> segments;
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
        const bool splitTrack =
            trackSegments && parts.size() > 1 && wkbFlatten(geometry->getGeometryType()) == wkbMultiLineString;
        if (splitTrack) {
            FileOutline walk;
            walk.layer = layer.name;
            walk.feature = position;
            walk.partCount = static_cast<int>(parts.size());
            walk.name = name;
            walk.kind = OutlineKind::Line;
            walk.vertices = joinedSegments(*geometry->toMultiLineString());
            outlines.push_back(std::move(walk));
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            FileOutline outline;
            outline.layer = layer.name;
            outline.feature = position;
            outline.part = parts.size() > 1 ? static_cast<int>(i) + 1 : 0;
            outline.partCount = static_cast<int>(parts.size());
            outline.name = name;
            outline.kind = parts[i].kind;
            outline.vertices = std::move(parts[i].vertices);
            outline.holeSizes = std::move(parts[i].holeSizes);
            (splitTrack ? segments : outlines).push_back(std::move(outline));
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

    placingConverted(source.GetSpatialRef(), outlines, segments, layer);
    return true;
}

// Reads what GDAL opens at gdalPath (a file of the disk, or a file of an
// archive read in place) into contents.
void readingDataset(const QByteArray& gdalPath, bool namedAsGisFile, const ProgressReport& progress,
                    OutlineFileContents& contents)
{
    // Whatever GDAL reports while it opens the file or lists its layers
    // refuses the file: a driver that met a damaged part or an unsafe
    // schema may still open it, with a part of its contents.
    QuietErrors errors;
    Dataset dataset(GDALDataset::Open(gdalPath.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, fileDrivers().List(),
                                      ReadingOptions));
    const auto refusing = [&](const QString& reason) {
        contents.status = OutlineFileStatus::Refused;
        contents.refusal = {OutlineFileRefusal::Kind::Damaged, reason, {}, {}};
        contents.layers.clear();
    };
    if (!dataset) {
        // A driver that took a text file for its own and failed says
        // nothing about a vertex list.
        if (errors.failed() && namedAsGisFile)
            refusing(errors.reason());
        return;
    }
    contents.format = QString::fromUtf8(dataset->GetDriver()->GetDescription());

    std::vector<OGRLayer*> sources;
    for (OGRLayer* layer : dataset->GetLayers()) {
        const QString name = QString::fromUtf8(layer->GetName());
        if (layer->GetLayerDefn()->GetGeomFieldCount() == 0 || repeatsOtherLayer(contents.format, name))
            continue;
        sources.push_back(layer);
    }
    // Before any conversion is made, which would open the grid again, and
    // before GDAL's complaint about it.
    for (OGRLayer* layer : sources)
        if (const OGRSpatialReference* system = layer->GetSpatialRef())
            if (const QString grid = gridOutsideProjData(*system); !grid.isEmpty()) {
                contents.status = OutlineFileStatus::Refused;
                contents.refusal = {
                    OutlineFileRefusal::Kind::GridOutsideProjData, {}, QString::fromUtf8(layer->GetName()), grid};
                return;
            }
    if (errors.failed()) {
        refusing(errors.reason());
        return;
    }
    // Tables without geometry (a CSV of numbers, a spreadsheet) are text
    // for the vertex box, not outlines.
    if (sources.empty())
        return;

    contents.status = OutlineFileStatus::Read;
    const double share = 1.0 / static_cast<double>(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        OutlineLayer layer;
        layer.name = QString::fromUtf8(sources[i]->GetName());
        QString damaged;
        if (!readingLayer(*sources[i], layer, contents.format == QLatin1String("GPX"), progress,
                          share * static_cast<double>(i), share, damaged)) {
            refusing(damaged);
            return;
        }
        contents.layers.push_back(std::move(layer));
    }
    if (progress)
        progress(1.0);
}

// The layer and every outline of it under another name.
void renamingLayer(OutlineLayer& layer, const QString& name)
{
    layer.name = name;
    for (std::vector<FileOutline>* outlines : {&layer.outlines, &layer.tooShort, &layer.segments})
        for (FileOutline& outline : *outlines)
            outline.layer = name;
    if (layer.points)
        layer.points->layer = name;
}

// A .zip archive of GIS files, each read in place through GDAL's /vsizip/
// (nothing is unpacked on the disk); the files of other kinds in it (a
// shapefile's companions, a read-me) are not opened on their own.
void readingArchive(const QByteArray& path, const ProgressReport& progress, OutlineFileContents& contents)
{
    const QByteArray archive = "/vsizip/{" + path + '}';
    const auto refusing = [&](const OutlineFileRefusal& refusal) {
        contents.status = OutlineFileStatus::Refused;
        contents.refusal = refusal;
        contents.layers.clear();
    };
    QStringList members;
    {
        QuietErrors errors;
        const CPLStringList entries(VSIReadDirRecursive(archive.constData()), TRUE);
        if (errors.failed()) {
            refusing({OutlineFileRefusal::Kind::Damaged, errors.reason(), {}, {}});
            return;
        }
        for (int i = 0; i < entries.size(); ++i) {
            const QString name = QString::fromUtf8(entries[i]);
            const QFileInfo member(name);
            // The resource forks a Mac adds to the archives it makes, and
            // archives in the archive.
            if (name.startsWith(QLatin1String("__MACOSX/")) || member.fileName().startsWith(QLatin1Char('.'))
                || member.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0
                || !HasOutlineFileExtension(name))
                continue;
            VSIStatBufL stat;
            if (VSIStatL((archive + '/' + entries[i]).constData(), &stat) == 0 && VSI_ISREG(stat.st_mode))
                members.append(name);
        }
    }
    std::vector<std::pair<QString, OutlineFileContents>> read;
    for (qsizetype i = 0; i < members.size(); ++i) {
        OutlineFileContents member;
        ProgressReport memberProgress;
        if (progress) {
            const double share = 1.0 / static_cast<double>(members.size());
            memberProgress = [&progress, share, i](double done) { progress(share * (static_cast<double>(i) + done)); };
        }
        readingDataset(archive + '/' + members[i].toUtf8(), true, memberProgress, member);
        if (member.status == OutlineFileStatus::Refused) {
            refusing(member.refusal);
            return;
        }
        if (member.status == OutlineFileStatus::Read)
            read.emplace_back(members[i], std::move(member));
    }
    if (read.empty()) {
        refusing({OutlineFileRefusal::Kind::NoGisFileInArchive, {}, {}, {}});
        return;
    }
    contents.status = OutlineFileStatus::Read;
    contents.format = read.front().second.format;
    for (auto& [member, memberContents] : read)
        for (OutlineLayer& layer : memberContents.layers) {
            if (read.size() > 1)
                renamingLayer(layer, member + QStringLiteral(": ") + layer.name);
            contents.layers.push_back(std::move(layer));
        }
    if (progress)
        progress(1.0);
}

} // namespace

void readingOutlineFile(const QString& path, bool namedAsGisFile, const ProgressReport& progress,
                        OutlineFileContents& contents)
{
    const QFileInfo info(path);
    registeringDrivers();
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    // A KMZ or zipped file is read as it unpacks: under the bound of every
    // input.
    if (unpackedBytes(name) > MaximumInputBytes) {
        contents.status = OutlineFileStatus::Refused;
        contents.refusal.kind = OutlineFileRefusal::Kind::TooLargeUnpacked;
        return;
    }
    if (info.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0)
        readingArchive(name, progress, contents);
    else
        readingDataset(name, namedAsGisFile, progress, contents);
}

} // namespace lignovar::gdal
