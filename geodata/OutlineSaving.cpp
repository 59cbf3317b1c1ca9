/*
 * Saves an outline for GIS programs by letting the GDAL module write it into a temporary folder
 * and then copying the result to the target. The extension of the path picks a row of the format
 * table, and that row tells the module which driver to use. Every file the driver made is read
 * into memory and handed over in one call, so an early failure leaves the target untouched. Each
 * way out returns a text in the current language, and an empty text means the outline was saved.
 */
#include "geodata/OutlineSaving.h"

#include "formats/GdalModule.h"
#include "geodata/OutlineSaveFormat.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace lignovar {
namespace {

// Extensions stay in lower case because formatOf lowers the suffix before comparing. Two
// extensions may share a driver, as geojson and json do.
const OutlineSaveFormat formats[] = {
    {"geojson", "GeoJSON", true},     {"json", "GeoJSON", true}, {"kml", "KML", true},
    {"kmz", "LIBKML", true},          {"gpx", "GPX", true},      {"gpkg", "GPKG", false},
    {"shp", "ESRI Shapefile", false},
};

const OutlineSaveFormat* formatOf(const QString& path)
{
    // Only what follows the last dot counts: "plot.v2.SHP" gives "shp". A name without a dot gives
    // an empty suffix, which matches no row.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const OutlineSaveFormat& format : formats)
        if (suffix == QLatin1String(format.extension))
            return &format;
    return nullptr;
}

// Why the GDAL module did not write the outline in the format, in the
// current language.
QString describingWriteFailure(const gdal::OutlineWriteFailure& failure, const OutlineSaveFormat& format)
{
    using Failure = gdal::OutlineWriteFailure::Kind;
    // Call this only for a kind other than None: None gives an empty text, which SavingOutline's
    // callers take as success.
    switch (failure.kind) {
    case Failure::None: break;
    case Failure::NoDriver:
        return choose(u"GDAL has no %1 driver.", u"GDAL n'a pas de pilote %1.").arg(QLatin1String(format.driver));
    case Failure::MetresWithoutSystem:
        // The message names the format as users know it: "GeoJSON" for .json too, and "KMZ" from
        // the extension instead of the driver name LIBKML.
        return choose(u"The vertices are metres of no known coordinate system, and a %1 file holds longitude "
                      u"and latitude: save them as .gpkg or .shp.",
                      u"Les sommets sont des mètres d'un système de coordonnées inconnu, et un fichier %1 "
                      u"contient des longitudes et latitudes : enregistrez-les en .gpkg ou .shp.")
            .arg(QLatin1String(format.driver) == QLatin1String("GeoJSON")
                     ? QStringLiteral("GeoJSON")
                     : QString::fromLatin1(format.extension).toUpper());
    case Failure::Failed:
        return choose(u"GDAL cannot write the outline: %1", u"GDAL ne peut pas écrire le contour : %1")
            .arg(failure.reason.isEmpty() ? choose(u"no reason given", u"sans raison donnée") : failure.reason);
    case Failure::NotReadBack:
        return choose(u"GDAL cannot write the outline: the file it wrote does not read back as the outline.",
                      u"GDAL ne peut pas écrire le contour : le fichier qu'il a écrit ne se relit pas comme le "
                      u"contour.");
    }
    return {};
}

} // namespace

std::vector<std::array<double, 2>> outlineVertices(const PolygonArea& polygon)
{
    std::vector<std::array<double, 2>> vertices;
    // An area without a coordinate list gives no vertices, which SavingOutline then refuses as
    // fewer than three.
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
    const OutlineSaveFormat* format = formatOf(path);
    if (!format)
        return choose(u"Save the outline as .geojson, .kml, .kmz, .gpx, .gpkg or .shp: \"%1\" is none of them.",
                      u"Enregistrez le contour en .geojson, .kml, .kmz, .gpx, .gpkg ou .shp : « %1 » n'en est "
                      u"aucun.")
            .arg(QFileInfo(path).fileName());
    if (outline.vertices.size() < 3)
        return choose(u"An outline of fewer than three vertices encloses no area: nothing was saved.",
                      u"Un contour de moins de trois sommets n'entoure aucune surface : rien n'a été enregistré.");
    // The folder and what is left in it go away when this object is destroyed, on every return
    // below.
    QTemporaryDir folder;
    if (!folder.isValid())
        return choose(u"No temporary folder for the outline: %1", u"Pas de dossier temporaire pour le contour : %1")
            .arg(folder.errorString());
    // The temporary file keeps the final name, so companions the driver names after it need no
    // renaming.
    const QString fileName = QFileInfo(path).fileName();
    const QString written = QDir(folder.path()).filePath(fileName);
    // GDAL writes into the temporary folder.
    try {
        // With no datum given, the ellipsoid of WGS 84 is used.
        const Ellipsoid ellipsoid = ellipsoidOf(outline.coordinateSystem.value_or(CoordinateSystem::WGS84));
        const gdal::OutlineWriteFailure failure = gdal::module().writingOutline(written, *format, outline, ellipsoid);
        if (failure.kind != gdal::OutlineWriteFailure::Kind::None)
            return describingWriteFailure(failure, *format);
    } catch (const gdal::ModuleError& error) {
        return error.message();
    }

    // The file named last, so that its companions (.shx, .dbf, .prj) are in
    // place when it appears.
    QStringList made = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    // For plot.shp the sorted list plot.dbf, plot.prj, plot.shp, plot.shx becomes plot.dbf,
    // plot.prj, plot.shx, plot.shp. The name is appended even if it was not found, so a main file
    // that was never written fails at the open below.
    made.removeOne(fileName);
    made.append(fileName);
    const QDir target = QFileInfo(path).absoluteDir();
    // All contents are loaded before the first write, so an unreadable temporary file ends the
    // save with the target folder unchanged.
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : made) {
        QFile file(QDir(folder.path()).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return choose(u"GDAL cannot write the outline: %1", u"GDAL ne peut pas écrire le contour : %1")
                .arg(file.errorString());
        files.emplace_back(target.filePath(name), file.readAll());
    }
    try {
        writeFilesSafely(files);
    } catch (const FileWriteError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace lignovar
