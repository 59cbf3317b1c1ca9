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
#include "platform/SafeFileSystemCalls.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <map>
#include <optional>

#include <stdio.h>

namespace lignovar::testing {
namespace {

using Vertex = std::array<double, 2>;

// Fixture behind every test here: outlines are built or read, passed to SavingOutline under the
// scratch folder, then judged by reading the files back. An empty string from SavingOutline means
// success; otherwise it is the message for the user.
class OutlineSavingTest : public LignovarTest {
protected:
    // The example outline as the area window computes it on WGS 84.
    OutlineToSave exampleOutline()
    {
        // Vertices and hectares come from the same computation, so the area attribute belongs to
        // the ring it is saved with.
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

    // Builds a path only; nothing is created on disk, so a test can also ask whether a refused
    // file exists.
    QString inScratch(const QString& name) { return QDir(scratchDirectory()).filePath(name); }

    // The one outline of a file read back; fails the test when there is none.
    FileOutline readingBack(const QString& path)
    {
        const OutlineFileContents contents = ReadingOutlineFile(path);
        EXPECT_EQ(contents.status, OutlineFileStatus::Read) << contents.problem.toStdString();
        // EXPECT is used rather than ASSERT because GoogleTest's fatal assertions cannot stand in
        // a function that returns a value.
        const OutlineChoice choice = ChoosingOutline(contents, {});
        EXPECT_NE(choice.outline, nullptr) << choice.problem.toStdString();
        // The outline is copied out before the local contents and choice go away. Without one, an
        // empty outline is returned, so the caller continues with no vertices instead of
        // dereferencing null.
        return choice.outline ? *choice.outline : FileOutline{};
    }
};

// One row per format. The name becomes the end of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct SavedCase {
    const char* name;
    const char* fileName;
    const char* areaField; // as ogrinfo names it
    // The kind expected on reading back: a GPX track can only hold a line, so the ring saved there
    // does not return as a polygon.
    OutlineKind kind;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name in its output;
// otherwise it would dump the bytes of the struct.
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the fixture, so the tests with and without parameters share the same
// helpers.
class EverySavedFormat : public OutlineSavingTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(EverySavedFormat, ReadsBackWithTheSameVerticesNameAndArea)
{
    const SavedCase& c = GetParam();
    const OutlineToSave outline = exampleOutline();
    const QString path = inScratch(QLatin1String(c.fileName));
    // Fatal on failure, since everything below reads this file.
    ASSERT_EQ(SavingOutline(path, outline), QString());

    const FileOutline back = readingBack(path);
    EXPECT_EQ(back.kind, c.kind);
    EXPECT_EQ(back.units, CoordinateUnits::LongitudeLatitude);
    EXPECT_EQ(back.name, QStringLiteral("Lot 14"));
    // The formats written as text keep 15 significant digits at least.
    expectSameRing(back.vertices, outline.vertices, 1e-12);

    // -al prints the features of every layer and -q leaves out the layer's description, which
    // leaves the attributes and geometry to search.
    const QString info =
        runningGdalTool(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), QStringLiteral("-q"), path});
    // The hectares of the Compute, 7 significant digits as its message shows them.
    EXPECT_TRUE(info.contains(
        QStringLiteral("%1 (Real) = %2").arg(QLatin1String(c.areaField), Numbers::roundTrip(outline.hectares))))
        << info.toStdString();
    // Only the value is matched, because the field that holds the name may be called differently
    // from format to format.
    EXPECT_TRUE(info.contains(QStringLiteral(" = Lot 14"))) << info.toStdString();
}

// A format added to the saving needs a row here to be covered by the read-back test. The GPX row
// expects the prefix \"ogr_\" because GDAL writes extra GPX fields as extensions in its own
// \"ogr\" namespace.
INSTANTIATE_TEST_SUITE_P(Formats, EverySavedFormat,
                         ::testing::Values(SavedCase{"GeoJSON", "saved.geojson", "area_ha", OutlineKind::Polygon},
                                           SavedCase{"KML", "saved.kml", "area_ha", OutlineKind::Polygon},
                                           SavedCase{"KMZ", "saved.kmz", "area_ha", OutlineKind::Polygon},
                                           SavedCase{"GpxTrack", "saved.gpx", "ogr_area_ha", OutlineKind::Line},
                                           SavedCase{"GeoPackage", "saved.gpkg", "area_ha", OutlineKind::Polygon},
                                           SavedCase{"Shapefile", "saved.shp", "area_ha", OutlineKind::Polygon}),
                         [](const ::testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

// The listing includes hidden files and is compared whole, so a leftover temporary file fails the
// test just as a missing or additional companion does.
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
    // Fatal, because the plane system taken over below means something only if the file was read
    // as UTM.
    ASSERT_EQ(utm.units, CoordinateUnits::UTM);

    OutlineToSave outline;
    outline.vertices = utm.vertices;
    outline.units = CoordinateUnits::UTM;
    // The zone travels in the plane system: the units alone say UTM but not which zone the metres
    // belong to.
    outline.planeSystem = utm.planeSystem;
    outline.hectares = 6.7;
    ASSERT_EQ(SavingOutline(inScratch(QStringLiteral("again.gpkg")), outline), QString());
    // The ring is compared with a tolerance of 0 since GeoPackage stores coordinates as binary
    // doubles, so no digits are lost to text.
    const FileOutline again = readingBack(inScratch(QStringLiteral("again.gpkg")));
    EXPECT_EQ(again.units, CoordinateUnits::UTM);
    expectSameRing(again.vertices, utm.vertices, 0);

    // GeoJSON, KML and GPX hold WGS 84 longitude and latitude only.
    for (const char* name : {"utm.kml", "utm.geojson", "utm.gpx"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(SavingOutline(inScratch(QLatin1String(name)), outline), QString());
        // The tolerance below is in degrees: a degree of latitude is about 111 km, so 1e-8 of it
        // is about 1 mm.
        const FileOutline converted = readingBack(inScratch(QLatin1String(name)));
        EXPECT_EQ(converted.units, CoordinateUnits::LongitudeLatitude);
        // Projected and back: within a millimetre.
        expectSameRing(converted.vertices, lonlat, 1e-8);
    }
}

// GDAL takes every GeoJSON file for WGS 84: metres in one written without
// "crs" are refused, not read as degrees.
// The vertices of the one polygon or line ogrinfo prints, in order.
std::vector<Vertex> ogrinfoVertices(const QString& info)
{
    // Takes the text between the opening parentheses and the first closing one, that is, the outer
    // ring. From \"POLYGON ((1 2,3 4,1 2))\" it captures \"1 2,3 4,1 2\"; \\(+ accepts the single
    // parenthesis of a LINESTRING as well.
    static const QRegularExpression geometry(QStringLiteral(R"((?:POLYGON|LINESTRING) \(+([^)]*)\))"));
    const QRegularExpressionMatch match = geometry.match(info);
    std::vector<Vertex> vertices;
    // Without a match the capture is empty, the loop does not run and the result is an empty list,
    // which the caller's size check catches.
    for (const QString& point : match.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList values = point.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Values after the second, such as a height, are ignored.
        if (values.size() >= 2)
            vertices.push_back({values[0].toDouble(), values[1].toDouble()});
    }
    // A polygon's text repeats its first vertex at the end, while the outlines to save do not, so
    // the repeat is dropped to make the counts comparable. Both ends parse from the same digits,
    // so exact equality works.
    if (vertices.size() > 1 && vertices.front() == vertices.back())
        vertices.pop_back();
    return vertices;
}

// NAD 27 longitude and latitude stay NAD 27 in the formats that name a
// datum; the WGS 84-only formats get them shifted to WGS 84 (some 30 m at
// the example), so that every file read back gives the same WGS 84 ring.
TEST_F(OutlineSavingTest, Nad27OutlineKeepsItsDatumWhereTheFormatHoldsOne)
{
    OutlineToSave outline = exampleOutline();
    // Only the label changes: the numbers stay those of the example, now understood as NAD 27
    // degrees.
    outline.coordinateSystem = CoordinateSystem::NAD27;
    // Filled by the first file of the loop, nad27.gpkg; the three later files are compared with
    // that ring.
    std::optional<std::vector<Vertex>> onWgs84;
    for (const auto& [name, keepsNad27] : {std::pair("nad27.gpkg", true), std::pair("nad27.shp", true),
                                           std::pair("nad27.geojson", false), std::pair("nad27.kml", false)}) {
        SCOPED_TRACE(name);
        const QString path = inScratch(QLatin1String(name));
        ASSERT_EQ(SavingOutline(path, outline), QString());
        // No -q here, as it would suppress the coordinate system that the next checks look for.
        const QString info = runningGdalTool(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), path});
        const bool nad27 = info.contains(QStringLiteral("GEOGCRS[\"NAD27\""));
        EXPECT_EQ(nad27, keepsNad27) << info.toStdString();
        // Both names are checked, so a file that states neither datum fails too.
        EXPECT_EQ(info.contains(QStringLiteral("GEOGCRS[\"WGS 84\"")), !keepsNad27) << info.toStdString();
        const std::vector<Vertex> written = ogrinfoVertices(info);
        // Fatal, since the loop below uses one index for both lists.
        ASSERT_EQ(written.size(), outline.vertices.size()) << info.toStdString();
        if (keepsNad27) {
            expectSameRing(written, outline.vertices, 1e-12);
        } else {
            // Vertices are compared one by one in saved order. 1e-4 degree of latitude is about 11
            // m, well under the shift of some 30 m, whereas a ring written without the shift would
            // differ by about 0.
            for (size_t i = 0; i < written.size(); ++i)
                EXPECT_GT(std::hypot(written[i][0] - outline.vertices[i][0], written[i][1] - outline.vertices[i][1]),
                          1e-4)
                    << "vertex " << i; // degrees: the datum shift
        }
        // ogrinfo showed the coordinates as stored; this reader is expected to deliver WGS 84
        // whichever datum the file names, which makes the four rings comparable.
        const FileOutline back = readingBack(path);
        EXPECT_EQ(back.coordinateSystem, CoordinateSystem::WGS84);
        if (!onWgs84)
            onWgs84 = back.vertices;
        else
            expectSameRing(back.vertices, *onWgs84, 1e-9);
    }
}

TEST_F(OutlineSavingTest, GeoJsonOfMetresWithoutCoordinateSystemIsRefused)
{
    const QString path = inScratch(QStringLiteral("metres.geojson"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written by hand because SavingOutline refuses to put such metres into GeoJSON. The ring is
    // closed and well formed, so only its coordinates are out of place.
    file.write(R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {},
        "geometry": {"type": "Polygon", "coordinates": [[[500000, 5183141], [500150, 5183141],
        [500150, 5183300], [500000, 5183141]]]}}]})");
    // Closing flushes QFile's buffer; before that the reader could find the file empty.
    file.close();
    const OutlineFileContents contents = ReadingOutlineFile(path);
    // Reading itself succeeds; the refusal comes from ChoosingOutline, whose message names the
    // layer after the file and quotes the first vertex.
    ASSERT_EQ(contents.status, OutlineFileStatus::Read) << contents.problem.toStdString();
    const OutlineChoice choice = ChoosingOutline(contents, {});
    EXPECT_EQ(choice.outline, nullptr);
    EXPECT_EQ(choice.problem, QStringLiteral("The layer \"metres\" gives longitude and latitude outside their ranges "
                                             "(500000, 5183141): save it with the coordinate system of its "
                                             "coordinates."));
}

TEST_F(OutlineSavingTest, WhatCannotBeSavedSaysWhyAndWritesNothing)
{
    // No plane system is set, so nothing tells where on Earth these metres lie.
    OutlineToSave metres;
    metres.vertices = {{0, 0}, {152.4, 0}, {160.25, 98.6}, {75.5, 130.1}};
    metres.units = CoordinateUnits::Meters;
    metres.hectares = 1.5;
    OutlineToSave two = exampleOutline();
    // Two vertices, one short of the smallest ring that encloses an area.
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
        {"MetresToGeoJson", QStringLiteral("stand.geojson"), metres,
         QStringLiteral("The vertices are metres of no known coordinate system, and a GeoJSON file holds longitude "
                        "and latitude: save them as .gpkg or .shp.")},
        {"MetresToGpx", QStringLiteral("stand.gpx"), metres,
         QStringLiteral("The vertices are metres of no known coordinate system, and a GPX file holds longitude and "
                        "latitude: save them as .gpkg or .shp.")},
        {"TwoVertices", QStringLiteral("stand.geojson"), two,
         QStringLiteral("An outline of fewer than three vertices encloses no area: nothing was saved.")},
    };
    for (const Refused& c : cases) {
        EXPECT_EQ(SavingOutline(inScratch(c.fileName), c.outline), c.problem) << c.name;
        // Two rows share stand.geojson, so this check also ensures that the first leaves nothing
        // for the second to find.
        EXPECT_FALSE(QFile::exists(inScratch(c.fileName))) << c.name;
    }
    // Switched only after the table has run, since its messages are expected in English.
    useFrench();
    EXPECT_EQ(SavingOutline(inScratch(QStringLiteral("stand.kml")), metres),
              QStringLiteral("Les sommets sont des mètres d'un système de coordonnées inconnu, et un fichier KML "
                             "contient des longitudes et latitudes : enregistrez-les en .gpkg ou .shp."));
    // Metres of no known system go where a file may lack one.
    EXPECT_EQ(SavingOutline(inScratch(QStringLiteral("stand.gpkg")), metres), QString());
}

TEST_F(OutlineSavingTest, FullDiskKeepsTheOldFileAndSaysWhy)
{
    const QString mountPoint = inScratch(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QByteArray oldBytes = "{\"type\": \"FeatureCollection\", \"features\": []}\n";
    // The old file is placed on the small disk from the start, so the save has something to
    // replace once no room is left.
    const FullFileSystem disk(mountPoint, {{QStringLiteral("stand.geojson"), oldBytes}});
    // Where such a disk cannot be mounted the test is skipped; a disk that is mounted but still
    // reports a reason fails it on the next check.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    ASSERT_TRUE(disk.whyNot().isEmpty()) << disk.whyNot().toStdString();

    const QString path = disk.path(QStringLiteral("stand.geojson"));
    // Only the destination is full here, so the message is the one for writing the file, with the
    // system's text for ENOSPC, and not the one for GDAL.
    EXPECT_EQ(SavingOutline(path, exampleOutline()),
              QStringLiteral("the file cannot be written: ") + path
                  + QStringLiteral(" (No space left on device). The previous file is unchanged."));
    EXPECT_EQ(fileBytes(path), oldBytes);
}

// GDAL writes into the temporary folder first; when that folder fills, a
// text format is cut short without an error of GDAL's.
TEST_F(OutlineSavingTest, FullTemporaryFolderKeepsTheOldFileInEveryFormat)
{
    const QString mountPoint = inScratch(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const FullFileSystem temporaryFolder(mountPoint, {});
    if (!temporaryFolder.mounted())
        GTEST_SKIP() << temporaryFolder.whyNot().toStdString();
    ASSERT_TRUE(temporaryFolder.whyNot().isEmpty()) << temporaryFolder.whyNot().toStdString();
    const QByteArray oldBytes = "the outline saved before\n";
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the restoring step below relies on that difference.
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(mountPoint));
    for (const char* name : {"stand.geojson", "stand.kml", "stand.kmz", "stand.gpx", "stand.gpkg", "stand.shp"}) {
        SCOPED_TRACE(name);
        const QString path = inScratch(QLatin1String(name));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content need not be valid in any format, as it is only compared byte for byte.
        old.write(oldBytes);
        old.close();
        const QString problem = SavingOutline(path, exampleOutline());
        // Only the start is fixed; what follows may differ between formats.
        EXPECT_TRUE(problem.startsWith(QStringLiteral("GDAL cannot write the outline: "))) << problem.toStdString();
        EXPECT_EQ(fileBytes(path), oldBytes);
    }
    // Puts the environment of the process back, removing TMPDIR if it was not set before, so later
    // tests do not write to the full folder.
    temporary.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporary);
    // The mount point lies in the same folder but is a directory, so QDir::Files leaves it out.
    // For the shapefile only the old .shp may remain, with no new companions beside it.
    QStringList left = QDir(scratchDirectory()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left,
              (QStringList{QStringLiteral("stand.geojson"), QStringLiteral("stand.gpkg"), QStringLiteral("stand.gpx"),
                           QStringLiteral("stand.kml"), QStringLiteral("stand.kmz"), QStringLiteral("stand.shp")}));
}

// The companions of a shapefile are replaced together: when one cannot be,
// every one written before it gets its old content back.
TEST_F(OutlineSavingTest, ShapefileThatCannotBeReplacedWholeKeepsEveryOldCompanion)
{
    const QString path = inScratch(QStringLiteral("stand.shp"));
    ASSERT_EQ(SavingOutline(path, exampleOutline()), QString());
    // Maps each file name to its bytes, so a single comparison at the end covers changed, missing
    // and additional files.
    std::map<QString, QByteArray> before;
    for (const QString& name : QDir(scratchDirectory()).entryList(QDir::Files | QDir::Hidden))
        before[name] = fileBytes(inScratch(name));
    ASSERT_EQ(before.size(), 4u);

    // One vertex fewer and another name, so both geometry and attributes differ from the first
    // save and a partial replacement would show.
    OutlineToSave other = exampleOutline();
    other.vertices.pop_back();
    other.name = QStringLiteral("Lot 15");
    // Static because a lambda converted to a plain function pointer cannot capture. It is reset
    // below since a static keeps its value when the test is repeated in one process.
    static int renames;
    renames = 0;
    // A copy of the whole table, taken before the replacement, so the real calls can be put back.
    const SafeFileSystemCalls system = safeFileSystemCalls();
    // The third file of the four cannot take its place.
    safeFileSystemCalls().rename = [](const char* from, const char* to) {
        // Calls 1 and 2 really rename, call 3 fails with EIO and touches nothing, and calls from 4
        // on work again, so renames made while restoring can succeed.
        if (++renames == 3) {
            errno = EIO;
            return -1;
        }
        return ::rename(from, to);
    };
    const QString problem = SavingOutline(path, other);
    // Restored before any check, so the later steps and tests use the real rename.
    safeFileSystemCalls() = system;
    // Only the folder is fixed, as which companion comes third is left open.
    EXPECT_TRUE(problem.startsWith(QStringLiteral("the file cannot be written: ") + scratchDirectory()))
        << problem.toStdString();
    EXPECT_TRUE(problem.endsWith(QStringLiteral(" (Input/output error). The previous files are unchanged.")))
        << problem.toStdString();
    std::map<QString, QByteArray> after;
    for (const QString& name : QDir(scratchDirectory()).entryList(QDir::Files | QDir::Hidden))
        after[name] = fileBytes(inScratch(name));
    EXPECT_TRUE(after == before) << "every companion as it was, no temporary file left";
    // The old files also still work together as a shapefile: the count is that of the first
    // outline, not one fewer.
    EXPECT_EQ(readingBack(path).vertices.size(), exampleOutline().vertices.size());
}

} // namespace
} // namespace lignovar::testing
