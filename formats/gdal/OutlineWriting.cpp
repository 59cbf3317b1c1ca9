/*
 * Writes one outline as a vector file through GDAL, with its name and its area in hectares, then
 * opens the file again to check it. The vertices are converted to WGS84 when the format demands
 * it, joined into a closed ring, and stored as one polygon or, for GPX, one track. The dataset has
 * to be closed before the check, because a driver may finish the file only then. Problems are
 * returned as a kind of failure, not thrown.
 */
#include "formats/gdal/GdalOperations.h"

#include "formats/gdal/GdalSupport.h"
#include "geodata/OutlineSaveFormat.h"
#include "geodata/OutlineSaving.h"

#include <QFile>
#include <QFileInfo>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>

namespace lignovar::gdal {
namespace {

// The coordinate system of the vertices; none for metres of no known one.
std::optional<OGRSpatialReference> systemOf(const OutlineToSave& outline, const Ellipsoid& ellipsoid)
{
    OGRSpatialReference system;
    // GDAL would otherwise follow the authority's axis order, which for EPSG:4326 puts latitude
    // first; this keeps x as longitude and y as latitude.
    system.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (outline.units != CoordinateUnits::LongitudeLatitude) {
        if (outline.planeSystem.isEmpty()
            || system.importFromWkt(outline.planeSystem.toUtf8().constData()) != OGRERR_NONE)
            return std::nullopt;
        return system;
    }
    switch (outline.coordinateSystem.value_or(CoordinateSystem::WGS84)) {
    case CoordinateSystem::WGS84: system.importFromEPSG(4326); break;
    case CoordinateSystem::NAD27: system.importFromEPSG(4267); break;
    // SetGeogCS takes the inverse flattening, so an f of about 0.00335 is passed as about 298.
    case CoordinateSystem::NoGPS: {
        // The "No GPS" entry is the GRS 80 ellipsoid, on no named datum.
        system.SetGeogCS("GRS 80", "GRS 80", "GRS 1980", ellipsoid.a, 1.0 / ellipsoid.f);
        break;
    }
    }
    return system;
}

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// The points of the ring or track of the one feature of the layer written
// to the file at path, as GDAL reads it back; -1 when it holds no such
// feature.
int pointsReadBack(const QString& path, const char* driver, const QByteArray& layerName)
{
    // Only the driver that wrote the file may open it, so no other driver can claim it and give a
    // different reading.
    const char* const drivers[] = {driver, nullptr};
    const Dataset dataset(GDALDataset::Open(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(),
                                            GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers));
    // A lone layer is taken whatever its name; a GPX file shows several layers when read, so there
    // the name decides.
    OGRLayer* layer = !dataset                        ? nullptr
                      : dataset->GetLayerCount() == 1 ? dataset->GetLayer(0)
                                                      : dataset->GetLayerByName(layerName.constData());
    if (!layer)
        return -1;
    // The geometry belongs to the feature, which therefore has to live until the points are
    // counted.
    const std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
    const OGRGeometry* geometry = feature ? feature->GetGeometryRef() : nullptr;
    if (!geometry || std::unique_ptr<OGRFeature>(layer->GetNextFeature()))
        return -1;
    // wkbFlatten drops the Z and M variants, so a polygon read back with heights still counts as a
    // polygon.
    switch (wkbFlatten(geometry->getGeometryType())) {
    case wkbPolygon: {
        const OGRLinearRing* ring = geometry->toPolygon()->getExteriorRing();
        return ring ? ring->getNumPoints() : -1;
    }
    case wkbMultiLineString: {
        const OGRMultiLineString& lines = *geometry->toMultiLineString();
        return lines.getNumGeometries() == 1 ? lines.getGeometryRef(0)->getNumPoints() : -1;
    }
    default: return -1;
    }
}

} // namespace

OutlineWriteFailure writingOutline(const QString& path, const OutlineSaveFormat& format, const OutlineToSave& outline,
                                   const Ellipsoid& ellipsoid)
{
    registeringDrivers();
    QuietErrors errors;
    using Failure = OutlineWriteFailure::Kind;
    // The reason is read when the lambda is called, so it reflects the errors gathered up to that
    // return.
    const auto failed = [&] { return OutlineWriteFailure{Failure::Failed, errors.reason()}; };
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format.driver);
    if (!driver)
        return {Failure::NoDriver, {}};

    std::optional<OGRSpatialReference> system = systemOf(outline, ellipsoid);
    // A copy, because the transformation below overwrites the coordinates in place and the outline
    // is const.
    std::vector<std::array<double, 2>> vertices = outline.vertices;
    if (format.wgs84Only) {
        if (!system)
            return {Failure::MetresWithoutSystem, {}};
        const OGRSpatialReference wgs84 = wgs84LongitudeLatitude();
        // Vertices already in WGS84 keep their exact values. For others, one vertex that cannot be
        // converted ends the export before any file is created.
        if (!system->IsSame(&wgs84)) {
            const std::unique_ptr<OGRCoordinateTransformation> toWgs84(
                OGRCreateCoordinateTransformation(&*system, &wgs84));
            for (auto& vertex : vertices)
                if (!toWgs84 || !toWgs84->Transform(1, &vertex[0], &vertex[1]))
                    return failed();
        }
        // The layer must declare the system its vertices are now in, not the one they came from.
        system = wgs84;
    }

    CPLStringList datasetOptions;
    // area_ha is no standard GPX element, and the driver accepts such a field only as an
    // extension.
    if (QLatin1String(format.driver) == QLatin1String("GPX"))
        datasetOptions.SetNameValue("GPX_USE_EXTENSIONS", "YES");
    Dataset dataset(driver->Create(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), 0, 0, 0,
                                   GDT_Unknown, datasetOptions.List()));
    if (!dataset)
        return failed();
    const bool track = QLatin1String(format.driver) == QLatin1String("GPX");
    const QByteArray layerName = track ? QByteArray("tracks") : QFileInfo(path).completeBaseName().toUtf8();
    OGRLayer* layer = dataset->CreateLayer(layerName.constData(), system ? &*system : nullptr,
                                           track ? wkbMultiLineString : wkbPolygon, nullptr);
    if (!layer)
        return failed();
    OGRFieldDefn nameField("name", OFTString);
    OGRFieldDefn areaField("area_ha", OFTReal);
    if (layer->CreateField(&nameField) != OGRERR_NONE || layer->CreateField(&areaField) != OGRERR_NONE)
        return failed();

    OGRLinearRing ring;
    for (const auto& vertex : vertices)
        ring.addPoint(vertex[0], vertex[1]);
    // Repeating the first vertex closes the ring, so 4 vertices give 5 points, the count the final
    // check expects. The list must hold at least one vertex.
    ring.addPoint(vertices.front()[0], vertices.front()[1]);
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField("name", outline.name.toUtf8().constData());
    feature.SetField("area_ha", outline.hectares);
    if (track) {
        OGRLineString line;
        line.addSubLineString(&ring);
        OGRMultiLineString lines;
        lines.addGeometry(&line);
        // SetGeometry, like addGeometry and addRing, stores a copy, so these local shapes may go
        // out of scope before the feature is written.
        feature.SetGeometry(&lines);
    } else {
        OGRPolygon polygon;
        polygon.addRing(&ring);
        feature.SetGeometry(&polygon);
    }
    if (layer->CreateFeature(&feature) != OGRERR_NONE)
        return failed();
    // Closing writes what the driver kept back (GPX trailer, KMZ archive).
    dataset.reset();
    // reset() returns no status, so a failure while closing shows only in the collected errors.
    if (errors.failed())
        return failed();
    // Not every failed write reaches GDAL's errors (a full disk cuts a
    // GeoJSON file short without one): what was written must read back as
    // the outline, its ring closed, before it replaces anything.
    if (pointsReadBack(path, format.driver, layerName) != static_cast<int>(vertices.size()) + 1 || errors.failed())
        return {Failure::NotReadBack, {}};
    return {};
}

} // namespace lignovar::gdal
