#include "formats/gdal/GdalOperations.h"

#include "formats/gdal/GdalSupport.h"
#include "geodata/OutlineSaveFormat.h"
#include "geodata/OutlineSaving.h"
#include "reference/BiomassUtilities.h"

#include <QFileInfo>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>

namespace lignovar::gdal {
namespace {

// The coordinate system of the vertices; none for metres of no known one.
std::optional<OGRSpatialReference> systemOf(const OutlineToSave& outline)
{
    OGRSpatialReference system;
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
    case CoordinateSystem::NoGPS: {
        // The "No GPS" entry is the GRS 80 ellipsoid, on no named datum.
        const Ellipsoid grs80 = ellipsoidOf(CoordinateSystem::NoGPS);
        system.SetGeogCS("GRS 80", "GRS 80", "GRS 1980", grs80.a, 1.0 / grs80.f);
        break;
    }
    }
    return system;
}

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

} // namespace

QString writingOutline(const QString& path, const OutlineSaveFormat& format, const OutlineToSave& outline)
{
    registeringDrivers();
    QuietErrors errors;
    const auto failed = [&] {
        return choose(u"GDAL cannot write the outline: %1", u"GDAL ne peut pas écrire le contour : %1")
            .arg(errors.failed() ? errors.reason() : choose(u"no reason given", u"sans raison donnée"));
    };
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format.driver);
    if (!driver)
        return choose(u"GDAL has no %1 driver.", u"GDAL n'a pas de pilote %1.").arg(QLatin1String(format.driver));

    std::optional<OGRSpatialReference> system = systemOf(outline);
    std::vector<std::array<double, 2>> vertices = outline.vertices;
    if (format.wgs84Only) {
        if (!system)
            return choose(u"The vertices are metres of no known coordinate system, and a %1 file holds longitude "
                          u"and latitude: save them as .geojson, .gpkg or .shp.",
                          u"Les sommets sont des mètres d'un système de coordonnées inconnu, et un fichier %1 "
                          u"contient des longitudes et latitudes : enregistrez-les en .geojson, .gpkg ou .shp.")
                .arg(QString::fromLatin1(format.extension).toUpper());
        const OGRSpatialReference wgs84 = wgs84LongitudeLatitude();
        if (!system->IsSame(&wgs84)) {
            const std::unique_ptr<OGRCoordinateTransformation> toWgs84(
                OGRCreateCoordinateTransformation(&*system, &wgs84));
            for (auto& vertex : vertices)
                if (!toWgs84 || !toWgs84->Transform(1, &vertex[0], &vertex[1]))
                    return failed();
        }
        system = wgs84;
    }

    CPLStringList datasetOptions;
    if (QLatin1String(format.driver) == QLatin1String("GPX"))
        datasetOptions.SetNameValue("GPX_USE_EXTENSIONS", "YES");
    std::unique_ptr<GDALDataset, DatasetCloser> dataset(
        driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, datasetOptions.List()));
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
    ring.addPoint(vertices.front()[0], vertices.front()[1]);
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField("name", outline.name.toUtf8().constData());
    feature.SetField("area_ha", outline.hectares);
    if (track) {
        OGRLineString line;
        line.addSubLineString(&ring);
        OGRMultiLineString lines;
        lines.addGeometry(&line);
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
    if (errors.failed())
        return failed();
    return {};
}

} // namespace lignovar::gdal
