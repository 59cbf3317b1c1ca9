// The outline saved for GIS programs: read back through GDAL (this
// program's reader and GDAL's ogrinfo) with the same vertices, the name and
// the area attribute, in every format; UTM metres keep their zone; what
// cannot be saved says why and writes nothing; a full disk keeps the old file.

#include "tests/geodata/GeodataTestSupport.h"
#include "tests/support/FullFileSystem.h"
#include "tests/support/GisFiles.h"
#include "tests/support/LignovarTest.h"

#include "area/PolygonArea.h"
#include "geodata/OutlineFile.h"
#include "geodata/OutlineSaving.h"
#include "platform/Numbers.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace lignovar::testing {
namespace {

using Vertex = std::array<double, 2>;

class OutlineSavingTest : public LignovarTest {
protected:
    // The example outline as the area window computes it on WGS 84.
    OutlineToSave exampleOutline()
    {
        const AreaComputation computed = ComputingArea(exampleText("outline-lonlat.txt"),
                                                       CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84);
        OutlineToSave outline;
        outline.vertices = outlineVertices(computed.polygonArea);
        outline.units = CoordinateUnits::LongitudeLatitude;
        outline.coordinateSystem = CoordinateSystem::WGS84;
        outline.hectares = computed.hectares;
        outline.name = QStringLiteral("Lot 14");
        return outline;
    }

    QString inScratch(const QString& name) { return QDir(scratchDirectory()).filePath(name); }

    // The one outline of a file read back; fails the test when there is none.
    FileOutline readingBack(const QString& path)
    {
        const OutlineFileContents contents = ReadingOutlineFile(path);
        EXPECT_EQ(contents.status, OutlineFileStatus::Read) << contents.problem.toStdString();
        const OutlineChoice choice = ChoosingOutline(contents, {});
        EXPECT_NE(choice.outline, nullptr) << choice.problem.toStdString();
        return choice.outline ? *choice.outline : FileOutline{};
    }
};

struct SavedCase {
    const char* name;
    const char* fileName;
    const char* areaField; // as ogrinfo names it
    OutlineKind kind;
};
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class EverySavedFormat : public OutlineSavingTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(EverySavedFormat, ReadsBackWithTheSameVerticesNameAndArea)
{
    const SavedCase& c = GetParam();
    const OutlineToSave outline = exampleOutline();
    const QString path = inScratch(QLatin1String(c.fileName));
    ASSERT_EQ(SavingOutline(path, outline), QString());

    const FileOutline back = readingBack(path);
    EXPECT_EQ(back.kind, c.kind);
    EXPECT_EQ(back.units, CoordinateUnits::LongitudeLatitude);
    EXPECT_EQ(back.name, QStringLiteral("Lot 14"));
    // The formats written as text keep 15 significant digits at least.
    expectSameRing(back.vertices, outline.vertices, 1e-12);

    const QString info =
        runningGdalTool(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), QStringLiteral("-q"), path});
    // The hectares of the Compute, 7 significant digits as its message shows them.
    EXPECT_TRUE(info.contains(
        QStringLiteral("%1 (Real) = %2").arg(QLatin1String(c.areaField), Numbers::roundTrip(outline.hectares))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral(" = Lot 14"))) << info.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, EverySavedFormat,
                         ::testing::Values(SavedCase{"GeoJSON", "saved.geojson", "area_ha", OutlineKind::Polygon},
                                           SavedCase{"KML", "saved.kml", "area_ha", OutlineKind::Polygon},
                                           SavedCase{"KMZ", "saved.kmz", "area_ha", OutlineKind::Polygon},
                                           SavedCase{"GpxTrack", "saved.gpx", "ogr_area_ha", OutlineKind::Line},
                                           SavedCase{"GeoPackage", "saved.gpkg", "area_ha", OutlineKind::Polygon},
                                           SavedCase{"Shapefile", "saved.shp", "area_ha", OutlineKind::Polygon}),
                         [](const ::testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

TEST_F(OutlineSavingTest, ShapefileComesWithItsCompanionsAndNothingStaysBehind)
{
    ASSERT_EQ(SavingOutline(inScratch(QStringLiteral("stand.shp")), exampleOutline()), QString());
    QStringList files = QDir(scratchDirectory()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("stand.dbf"), QStringLiteral("stand.prj"), QStringLiteral("stand.shp"),
                                  QStringLiteral("stand.shx")}));
}

TEST_F(OutlineSavingTest, UtmMetresKeepTheirZoneAndBecomeLongitudeLatitudeForKml)
{
    const std::vector<Vertex> lonlat = exampleVertices();
    // The example outline in UTM zone 19N, as ogr2ogr projects it.
    const QString utmFile = makingGisFile(scratchDirectory(), QStringLiteral("utm.shp"), {{wktPolygon(lonlat), {}}},
                                          {QStringLiteral("-s_srs"), QStringLiteral("EPSG:4326"),
                                           QStringLiteral("-t_srs"), QStringLiteral("EPSG:32619")});
    const FileOutline utm = readingBack(utmFile);
    ASSERT_EQ(utm.units, CoordinateUnits::UTM);

    OutlineToSave outline;
    outline.vertices = utm.vertices;
    outline.units = CoordinateUnits::UTM;
    outline.planeSystem = utm.planeSystem;
    outline.hectares = 6.7;
    ASSERT_EQ(SavingOutline(inScratch(QStringLiteral("again.gpkg")), outline), QString());
    const FileOutline again = readingBack(inScratch(QStringLiteral("again.gpkg")));
    EXPECT_EQ(again.units, CoordinateUnits::UTM);
    expectSameRing(again.vertices, utm.vertices, 0);

    ASSERT_EQ(SavingOutline(inScratch(QStringLiteral("utm.kml")), outline), QString());
    const FileOutline kml = readingBack(inScratch(QStringLiteral("utm.kml")));
    EXPECT_EQ(kml.units, CoordinateUnits::LongitudeLatitude);
    // Projected and back: within a millimetre.
    expectSameRing(kml.vertices, lonlat, 1e-8);
}

TEST_F(OutlineSavingTest, WhatCannotBeSavedSaysWhyAndWritesNothing)
{
    OutlineToSave metres;
    metres.vertices = {{0, 0}, {152.4, 0}, {160.25, 98.6}, {75.5, 130.1}};
    metres.units = CoordinateUnits::Meters;
    metres.hectares = 1.5;
    OutlineToSave two = exampleOutline();
    two.vertices.resize(2);

    struct Refused {
        const char* name;
        QString fileName;
        OutlineToSave outline;
        QString problem;
    };
    const std::vector<Refused> cases{
        {"UnknownExtension", QStringLiteral("stand.txt"), exampleOutline(),
         QStringLiteral("Save the outline as .geojson, .kml, .kmz, .gpx, .gpkg or .shp: \"stand.txt\" is none of "
                        "them.")},
        {"MetresToGpx", QStringLiteral("stand.gpx"), metres,
         QStringLiteral("The vertices are metres of no known coordinate system, and a GPX file holds longitude and "
                        "latitude: save them as .geojson, .gpkg or .shp.")},
        {"TwoVertices", QStringLiteral("stand.geojson"), two,
         QStringLiteral("An outline of fewer than three vertices encloses no area: nothing was saved.")},
    };
    for (const Refused& c : cases) {
        EXPECT_EQ(SavingOutline(inScratch(c.fileName), c.outline), c.problem) << c.name;
        EXPECT_FALSE(QFile::exists(inScratch(c.fileName))) << c.name;
    }
    useFrench();
    EXPECT_EQ(SavingOutline(inScratch(QStringLiteral("stand.kml")), metres),
              QStringLiteral("Les sommets sont des mètres d'un système de coordonnées inconnu, et un fichier KML "
                             "contient des longitudes et latitudes : enregistrez-les en .geojson, .gpkg ou .shp."));
    // Metres of no known system go where a file may lack one.
    EXPECT_EQ(SavingOutline(inScratch(QStringLiteral("stand.gpkg")), metres), QString());
}

TEST_F(OutlineSavingTest, FullDiskKeepsTheOldFileAndSaysWhy)
{
    const QString mountPoint = inScratch(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QByteArray oldBytes = "{\"type\": \"FeatureCollection\", \"features\": []}\n";
    const FullFileSystem disk(mountPoint, {{QStringLiteral("stand.geojson"), oldBytes}});
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    ASSERT_TRUE(disk.whyNot().isEmpty()) << disk.whyNot().toStdString();

    const QString path = disk.path(QStringLiteral("stand.geojson"));
    EXPECT_EQ(SavingOutline(path, exampleOutline()),
              QStringLiteral("the file cannot be written: ") + path
                  + QStringLiteral(" (No space left on device). The previous file is unchanged."));
    EXPECT_EQ(fileBytes(path), oldBytes);
}

} // namespace
} // namespace lignovar::testing
