#include "geodata/OutlineSaving.h"

#include "formats/GdalSupport.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>

namespace lignovar {
namespace {

struct Format {
    const char* extension;
    const char* driver;
    bool wgs84Only; // the format holds WGS 84 longitude/latitude and nothing else
};

const Format formats[] = {
    {"geojson", "GeoJSON", false}, {"json", "GeoJSON", false}, {"kml", "KML", true},
    {"kmz", "LIBKML", true},       {"gpx", "GPX", true},       {"gpkg", "GPKG", false},
    {"shp", "ESRI Shapefile", false},
};

const Format* formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Format& format : formats)
        if (suffix == QLatin1String(format.extension))
            return &format;
    return nullptr;
}

// The coordinate system of the vertices; none for metres of no known one.
std::optional<OGRSpatialReference> systemOf(const OutlineToSave& outline)
{
    OGRSpatialReference system;
    system.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (outline.units != CoordinateUnits::LongitudeLatitude) {
        if (outline.planeSystem.isEmpty() || system.importFromWkt(outline.planeSystem.toUtf8().constData()) != OGRERR_NONE)
            return std::nullopt;
        return system;
    }
    switch (outline.coordinateSystem.value_or(CoordinateSystem::WGS84)) {
    case CoordinateSystem::WGS84:
        system.importFromEPSG(4326);
        break;
    case CoordinateSystem::NAD27:
        system.importFromEPSG(4267);
        break;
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

// Writes the outline with GDAL at path (in the temporary folder); nothing
// when done, else why not.
QString writingWithGdal(const QString& path, const Format& format, const OutlineToSave& outline)
{
    gdal::registeringDrivers();
    gdal::QuietErrors errors;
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
        const OGRSpatialReference wgs84 = gdal::wgs84LongitudeLatitude();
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

} // namespace

std::vector<std::array<double, 2>> outlineVertices(const PolygonArea& polygon)
{
    std::vector<std::array<double, 2>> vertices;
    if (polygon.coordArray)
        for (const PolygonArea::Row& row : *polygon.coordArray)
            if (row.size() >= 2)
                vertices.push_back({row[0], row[1]});
    return vertices;
}

QString OutlineSaveFilter()
{
    return choose(u"GeoJSON (*.geojson)|*.geojson|KML (*.kml)|*.kml|KMZ (*.kmz)|*.kmz|GPX (*.gpx)|*.gpx|"
                  u"GeoPackage (*.gpkg)|*.gpkg|Shapefile (*.shp)|*.shp",
                  u"GeoJSON (*.geojson)|*.geojson|KML (*.kml)|*.kml|KMZ (*.kmz)|*.kmz|GPX (*.gpx)|*.gpx|"
                  u"GeoPackage (*.gpkg)|*.gpkg|Shapefile (*.shp)|*.shp");
}

QString SavingOutline(const QString& path, const OutlineToSave& outline)
{
    const Format* format = formatOf(path);
    if (!format)
        return choose(u"Save the outline as .geojson, .kml, .kmz, .gpx, .gpkg or .shp: \"%1\" is none of them.",
                      u"Enregistrez le contour en .geojson, .kml, .kmz, .gpx, .gpkg ou .shp : « %1 » n'en est "
                      u"aucun.")
            .arg(QFileInfo(path).fileName());
    if (outline.vertices.size() < 3)
        return choose(u"An outline of fewer than three vertices encloses no area: nothing was saved.",
                      u"Un contour de moins de trois sommets n'entoure aucune surface : rien n'a été enregistré.");
    QTemporaryDir folder;
    if (!folder.isValid())
        return choose(u"No temporary folder for the outline: %1", u"Pas de dossier temporaire pour le contour : %1")
            .arg(folder.errorString());
    const QString fileName = QFileInfo(path).fileName();
    if (QString problem = writingWithGdal(QDir(folder.path()).filePath(fileName), *format, outline);
        !problem.isEmpty())
        return problem;

    // The file named last, so that its companions (.shx, .dbf, .prj) are in
    // place when it appears.
    QStringList made = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    made.removeOne(fileName);
    made.append(fileName);
    const QDir target = QFileInfo(path).absoluteDir();
    try {
        for (const QString& name : made) {
            QFile file(QDir(folder.path()).filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                return choose(u"GDAL cannot write the outline: %1", u"GDAL ne peut pas écrire le contour : %1")
                    .arg(file.errorString());
            writeFileSafely(target.filePath(name), file.readAll());
        }
    } catch (const FileWriteError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace lignovar
