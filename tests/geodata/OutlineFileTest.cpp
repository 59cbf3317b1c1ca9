// Outlines read from GIS files that GDAL's ogr2ogr writes from the example
// outline: the vertices and hectares of the typed list from every format,
// coordinate systems converted or kept as UTM metres, the choice among
// several outlines, holes, waypoints, and every refused file with its
// message.

#include "tests/geodata/GeodataTestSupport.h"
#include "tests/support/GisFiles.h"
#include "tests/support/LignovarTest.h"
#include "tests/support/ZipPackage.h"

#include "area/PolygonArea.h"
#include "geodata/OutlineFile.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace lignovar::testing {
namespace {

using Vertex = std::array<double, 2>;

// Computes hectares with the same code for typed text and for text made from a file, so that the
// two can be compared. The coordinate system is given for longitude and latitude only; UTM metres
// are measured in the plane and take none.
double hectaresOf(const QString& verticeText, CoordinateUnits units)
{
    // The explicit std::optional is needed: a bare enumerator and std::nullopt have no common type
    // for the conditional.
    const std::optional<CoordinateSystem> system =
        units == CoordinateUnits::LongitudeLatitude ? std::optional(CoordinateSystem::WGS84) : std::nullopt;
    return ComputingArea(verticeText, units, system).hectares;
}

// Fixture that writes GIS files into the test's scratch folder and reduces a file's contents to
// its single outline.
class OutlineFileTest : public LignovarTest {
protected:
    QString make(const QString& fileName, const std::vector<GisFeature>& features, const QStringList& arguments)
    {
        return makingGisFile(scratchDirectory(), fileName, features, arguments);
    }

    // The one outline of a file that needs no choice; fails the test when
    // there is none.
    const FileOutline* onlyOutline(const OutlineFileContents& contents)
    {
        // An ASSERT cannot stand in a function that returns a value, so this goes on after a
        // failure and may return null; a test that goes on to use the pointer has to check it
        // first.
        EXPECT_EQ(contents.status, OutlineFileStatus::Read) << contents.problem.toStdString();
        // The empty selection asks for no particular layer, feature or part, so it succeeds only
        // where the file leaves nothing to choose.
        choice_ = ChoosingOutline(contents, {});
        EXPECT_EQ(choice_.problem, QString());
        return choice_.outline;
    }

    // Kept in the fixture so that the choice outlives the helper; the next call of onlyOutline
    // replaces it.
    OutlineChoice choice_;
};

// Compares vertex by vertex from the same start and in the same direction, where expectSameRing
// also accepts the opposite direction. A tolerance of 0 demands equal doubles. The size check
// returns from this helper only, not from the test, and keeps the indexes in range.
void expectVertices(const std::vector<Vertex>& read, const std::vector<Vertex>& expected, double tolerance)
{
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_NEAR(read[i][0], expected[i][0], tolerance) << "vertex " << i;
        EXPECT_NEAR(read[i][1], expected[i][1], tolerance) << "vertex " << i;
    }
}

struct FormatCase {
    const char* name;
    const char* fileName;
    bool line; // written as a line (GPX tracks and routes), else a polygon
    QStringList (*arguments)(const QString& fileName);
    OutlineKind kind;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// The fixture already descends from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class EveryFormat : public OutlineFileTest, public ::testing::WithParamInterface<FormatCase> {};

// Writes the example outline in one format, reads it back and expects the same ring, name and area
// as the typed list gives.
TEST_P(EveryFormat, GivesTheVerticesAndHectaresOfTheTypedList)
{
    const FormatCase& c = GetParam();
    const std::vector<Vertex> vertices = exampleVertices();
    // GPX tracks and routes hold lines only, so the same vertices go in as a line there and as a
    // polygon elsewhere.
    const QString wkt = c.line ? wktLine(vertices) : wktPolygon(vertices);
    const QString path =
        make(QLatin1String(c.fileName), {{wkt, QStringLiteral("Lot 14")}}, c.arguments(QLatin1String(c.fileName)));
    const OutlineFileContents contents = ReadingOutlineFile(path);
    const FileOutline* outline = onlyOutline(contents);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->kind, c.kind);
    EXPECT_EQ(outline->units, CoordinateUnits::LongitudeLatitude);
    EXPECT_EQ(outline->coordinateSystem, CoordinateSystem::WGS84);
    EXPECT_EQ(outline->name, QStringLiteral("Lot 14"));
    // No warning may appear here: a missing coordinate system, for one, would be assumed to be WGS
    // 84 and still give the right vertices.
    EXPECT_TRUE(outline->warnings.isEmpty()) << outline->warnings.join(QLatin1Char('\n')).toStdString();
    // Text formats keep at least 15 significant digits.
    expectSameRing(outline->vertices, vertices, 1e-12);
    // No tolerance: small differences in the last digits of the vertices, or a ring walked the
    // other way round, must not change the hectares.
    EXPECT_EQ(hectaresOf(outlineVerticesText(*outline), CoordinateUnits::LongitudeLatitude),
              hectaresOf(exampleText("outline-lonlat.txt"), CoordinateUnits::LongitudeLatitude));
}

QStringList tracks(const QString&) { return gpxTracks(); }
QStringList routes(const QString&) { return gpxRoutes(); }

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores. Track and route share a file name and differ in the
// arguments.
INSTANTIATE_TEST_SUITE_P(
    Formats, EveryFormat,
    ::testing::Values(FormatCase{"GeoJSON", "outline.geojson", false, byExtension, OutlineKind::Polygon},
                      FormatCase{"KML", "outline.kml", false, byExtension, OutlineKind::Polygon},
                      FormatCase{"KMZ", "outline.kmz", false, byExtension, OutlineKind::Polygon},
                      FormatCase{"Shapefile", "outline.shp", false, byExtension, OutlineKind::Polygon},
                      FormatCase{"GeoPackage", "outline.gpkg", false, byExtension, OutlineKind::Polygon},
                      FormatCase{"GpxTrack", "outline.gpx", true, tracks, OutlineKind::Line},
                      FormatCase{"GpxRoute", "outline.gpx", true, routes, OutlineKind::Line}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(OutlineFileTest, WritesTheVertexTextWithThePointAndEveryDigit)
{
    FileOutline outline;
    // 0.1 + 0.2 is not the double 0.3 and needs 17 digits to be read back unchanged, while -1e-7
    // comes out in exponent form. Lines are parted by a line feed, with none after the last.
    outline.vertices = {{-71.284996, 46.779001}, {-71.2835, 46.78165}, {0.1 + 0.2, -1e-7}};
    EXPECT_EQ(outlineVerticesText(outline),
              QStringLiteral("-71.284996,46.779001\n-71.2835,46.78165\n0.30000000000000004,-1e-07"));
    // The regional decimal comma does not change the text the box reads.
    useFrenchRegionalSettings();
    // A decimal comma would run into the comma between longitude and latitude:
    // "-71,284996,46,779001" would no longer be two numbers.
    EXPECT_EQ(outlineVerticesText(outline).section(QLatin1Char('\n'), 0, 0), QStringLiteral("-71.284996,46.779001"));
}

// UTM metres stay metres (the area is then the plane area of the file's own
// projection); another projection is converted to WGS 84. Both give the
// area of the longitude/latitude list within the error of the UTM series,
// which stays under 1 cm here: 1e-4 of the area of an outline some 300 m
// across.
TEST_F(OutlineFileTest, UtmAndNationalProjectionsGiveTheLongitudeLatitudeArea)
{
    const std::vector<Vertex> vertices = exampleVertices();
    const double expected = hectaresOf(exampleText("outline-lonlat.txt"), CoordinateUnits::LongitudeLatitude);
    // The list ends with -t_srs on purpose: each use appends the target system as its value.
    // EPSG:4326 is WGS 84 longitude and latitude.
    const QStringList fromWgs84{QStringLiteral("-s_srs"), QStringLiteral("EPSG:4326"), QStringLiteral("-t_srs")};

    // EPSG:32619 is WGS 84 / UTM zone 19N, in metres, the case in which coordinates are kept as
    // they are.
    const OutlineFileContents utm = ReadingOutlineFile(
        make(QStringLiteral("utm19n.shp"), {{wktPolygon(vertices), {}}}, QStringList(fromWgs84) << "EPSG:32619"));
    const FileOutline* inUtm = onlyOutline(utm);
    ASSERT_NE(inUtm, nullptr);
    EXPECT_EQ(inUtm->units, CoordinateUnits::UTM);
    EXPECT_EQ(inUtm->coordinateSystem, std::nullopt);
    EXPECT_TRUE(inUtm->planeSystem.contains(QStringLiteral("UTM zone 19N"))) << inUtm->planeSystem.toStdString();
    // Eastings count from 500 000 at the zone's central meridian, so 325 569.67 lies some 174 km
    // west of it. The tolerance of 1 m tells these metres from degrees or from swapped axes.
    EXPECT_NEAR(inUtm->vertices[0][0], 325569.67, 1.0);
    EXPECT_NEAR(inUtm->vertices[0][1], 5183141.05, 1.0);
    EXPECT_NEAR(hectaresOf(outlineVerticesText(*inUtm), CoordinateUnits::UTM), expected, 1e-4 * expected);

    // EPSG:32198 is a Lambert projection in metres on NAD 83, so this file has to be converted and
    // not kept as it is.
    const OutlineFileContents lambert = ReadingOutlineFile(
        make(QStringLiteral("quebec.shp"), {{wktPolygon(vertices), {}}}, QStringList(fromWgs84) << "EPSG:32198"));
    const FileOutline* inLambert = onlyOutline(lambert);
    ASSERT_NE(inLambert, nullptr);
    EXPECT_EQ(inLambert->units, CoordinateUnits::LongitudeLatitude);
    EXPECT_EQ(inLambert->coordinateSystem, CoordinateSystem::WGS84);
    EXPECT_TRUE(inLambert->planeSystem.isEmpty());
    // Back to longitude and latitude within a few metres (the datum shift
    // between NAD 83 and WGS 84 included).
    expectSameRing(inLambert->vertices, vertices, 1e-4);
    EXPECT_NEAR(hectaresOf(outlineVerticesText(*inLambert), CoordinateUnits::LongitudeLatitude), expected,
                1e-4 * expected);
}

// UTM in feet is no UTM in metres: its vertices come back as longitude and
// latitude, with the area of the list.
TEST_F(OutlineFileTest, UtmInFeetIsConvertedNotTakenAsMetres)
{
    const std::vector<Vertex> vertices = exampleVertices();
    const double expected = hectaresOf(exampleText("outline-lonlat.txt"), CoordinateUnits::LongitudeLatitude);
    // Both systems are UTM zone 19 in everything but the unit. Feet taken as metres would make
    // each length 3.28 times and the area about 10.8 times too large.
    const struct {
        const char* name;
        const char* fileName;
        const char* system;
    } cases[] = {
        {"US survey foot", "us-feet.shp", "+proj=utm +zone=19 +datum=WGS84 +units=us-ft +no_defs"},
        {"international foot", "feet.gpkg", "+proj=utm +zone=19 +datum=WGS84 +units=ft +no_defs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineFileContents contents =
            ReadingOutlineFile(make(QLatin1String(c.fileName), {{wktPolygon(vertices), {}}},
                                    {QStringLiteral("-s_srs"), QStringLiteral("EPSG:4326"), QStringLiteral("-t_srs"),
                                     QString::fromLatin1(c.system)}));
        const FileOutline* outline = onlyOutline(contents);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->units, CoordinateUnits::LongitudeLatitude);
        EXPECT_EQ(outline->coordinateSystem, CoordinateSystem::WGS84);
        // Much tighter than the 1e-4 degrees allowed for Lambert, because the datum stays WGS 84
        // and no shift between datums comes in.
        expectSameRing(outline->vertices, vertices, 1e-9);
        EXPECT_NEAR(hectaresOf(outlineVerticesText(*outline), outline->units), expected, 1e-6 * expected);
    }
}

TEST_F(OutlineFileTest, SeveralPlacemarksAreListedAndNamedByFeature)
{
    const std::vector<Vertex> vertices = exampleVertices();
    // Moved 0.01 degree east, so that the vertices as well as the name tell which placemark was
    // chosen.
    std::vector<Vertex> shifted = vertices;
    for (Vertex& vertex : shifted)
        vertex[0] += 0.01;
    const OutlineFileContents contents = ReadingOutlineFile(
        make(QStringLiteral("two.kml"),
             {{wktPolygon(vertices), QStringLiteral("North")}, {wktPolygon(shifted), QStringLiteral("South")}},
             byExtension(QStringLiteral("two.kml"))));
    ASSERT_EQ(contents.status, OutlineFileStatus::Read);
    EXPECT_EQ(contents.choices().size(), 2u);
    // With two features and an empty selection nothing is picked by default: the outline is null
    // and both stand as candidates in file order.
    const OutlineChoice none = ChoosingOutline(contents, {});
    EXPECT_EQ(none.outline, nullptr);
    EXPECT_EQ(none.fault, OutlineChoice::Fault::SeveralLeft);
    EXPECT_TRUE(none.selectionProblem());
    ASSERT_EQ(none.candidates.size(), 2u);
    EXPECT_EQ(none.candidates[0]->name, QStringLiteral("North"));
    EXPECT_EQ(none.candidates[1]->name, QStringLiteral("South"));

    // The selection gives layer, feature and part in this order. Features count from 1, so 2 is
    // "South", and the part may stay open because the feature has only one.
    const OutlineChoice second = ChoosingOutline(contents, {std::nullopt, 2, std::nullopt});
    ASSERT_NE(second.outline, nullptr);
    EXPECT_EQ(second.outline->name, QStringLiteral("South"));
    expectVertices(second.outline->vertices, shifted, 1e-12);

    useFrench();
    // The contents were read in English, yet the message is French: problems of a choice are
    // worded when the choice is made.
    const OutlineChoice third = ChoosingOutline(contents, {QStringLiteral("two"), 3, std::nullopt});
    EXPECT_EQ(third.problem, QStringLiteral("La couche « two » n'a pas d'entité 3 qui donne un contour (elle "
                                            "a 2 entités)."));
    EXPECT_EQ(Describing_FileOutline(*second.outline),
              QStringLiteral("two, entité 2 « South » : polygone de 5 sommets"));
}

TEST_F(OutlineFileTest, MultiPartFeatureIsChosenByPart)
{
    // WKT repeats the first point at the end of a ring. The two rings have four and five points
    // and so give three and four vertices.
    const OutlineFileContents contents = ReadingOutlineFile(
        make(QStringLiteral("parts.geojson"),
             {{QStringLiteral("MULTIPOLYGON(((0 0,0.001 0,0.001 0.001,0 0)),((1 1,1.002 1,1.002 1.002,1 1.002,1 1)))"),
               QStringLiteral("Two lots")}},
             byExtension(QStringLiteral("parts.geojson"))));
    const OutlineChoice none = ChoosingOutline(contents, {});
    EXPECT_EQ(none.fault, OutlineChoice::Fault::SeveralLeft);
    ASSERT_EQ(none.candidates.size(), 2u);
    EXPECT_EQ(Describing_FileOutline(*none.candidates.back()),
              QStringLiteral("parts, feature 1 \"Two lots\", part 2 of 2: polygon of 4 vertices"));
    const OutlineChoice second = ChoosingOutline(contents, {std::nullopt, 1, 2});
    ASSERT_NE(second.outline, nullptr);
    expectVertices(second.outline->vertices, {{1, 1}, {1.002, 1}, {1.002, 1.002}, {1, 1.002}}, 0);
    // The feature exists and only the part does not, so the message gives the number of parts
    // there are.
    EXPECT_EQ(ChoosingOutline(contents, {std::nullopt, 1, 3}).problem,
              QStringLiteral("Feature 1 of the layer \"parts\" has 2 parts: there is no part 3."));
}

// A GPX track as a receiver writes it when it lost its fix twice: three
// segments, the second of one point, the third starting where it ends.
QString splitTrackGpx(const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("lost-fix.gpx")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The first and third segments have three points each and the second has one. The second's
    // point is repeated as the start of the third, and the last point of all equals the very
    // first.
    file.write("<?xml version=\"1.0\"?>\n"
               "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
               "<trk><name>Walk</name>\n"
               "<trkseg><trkpt lat=\"46.78\" lon=\"-71.29\"/><trkpt lat=\"46.78\" lon=\"-71.28\"/>"
               "<trkpt lat=\"46.785\" lon=\"-71.275\"/></trkseg>\n"
               "<trkseg><trkpt lat=\"46.79\" lon=\"-71.28\"/></trkseg>\n"
               "<trkseg><trkpt lat=\"46.79\" lon=\"-71.28\"/><trkpt lat=\"46.79\" lon=\"-71.29\"/>"
               "<trkpt lat=\"46.78\" lon=\"-71.29\"/></trkseg>\n"
               "</trk></gpx>\n");
    // The QFile is closed by its destructor on return, so the file is complete before a caller
    // reads it.
    return file.fileName();
}

// The segments of a track are one walk, joined in file order with a note;
// --part still takes one segment, counted from 1.
TEST_F(OutlineFileTest, SegmentsOfAGpxTrackAreJoinedIntoOneWalk)
{
    const OutlineFileContents contents = ReadingOutlineFile(splitTrackGpx(scratchDirectory()));
    const FileOutline* walk = onlyOutline(contents);
    ASSERT_NE(walk, nullptr);
    // Seven points are read: 3 + 1 + 3. The point shared by the second and third segments is taken
    // once and the closing point is dropped, which leaves five vertices.
    expectVertices(walk->vertices,
                   {{-71.29, 46.78}, {-71.28, 46.78}, {-71.275, 46.785}, {-71.28, 46.79}, {-71.29, 46.79}}, 0);
    EXPECT_EQ(walk->warnings, QStringList(QStringLiteral("The 3 segments of the track (its receiver lost the fix "
                                                         "between them) were joined in file order into one outline.")));
    EXPECT_EQ(Describing_FileOutline(*walk),
              QStringLiteral("tracks, feature 1 \"Walk\", 3 segments joined: line of 5 vertices"));
    EXPECT_EQ(hectaresOf(outlineVerticesText(*walk), CoordinateUnits::LongitudeLatitude),
              hectaresOf(QStringLiteral("-71.29,46.78\n-71.28,46.78\n-71.275,46.785\n-71.28,46.79\n-71.29,46.79"),
                         CoordinateUnits::LongitudeLatitude));

    // The part alone is enough to select here, since the file leaves a single feature. Taken by
    // itself, the segment is an open line of its three points.
    const OutlineChoice first = ChoosingOutline(contents, {std::nullopt, std::nullopt, 1});
    ASSERT_NE(first.outline, nullptr) << first.problem.toStdString();
    expectVertices(first.outline->vertices, {{-71.29, 46.78}, {-71.28, 46.78}, {-71.275, 46.785}}, 0);
    EXPECT_EQ(Describing_FileOutline(*first.outline),
              QStringLiteral("tracks, feature 1 \"Walk\", part 1 of 3: line of 3 vertices"));
    const OutlineChoice third = ChoosingOutline(contents, {QStringLiteral("tracks"), 1, 3});
    ASSERT_NE(third.outline, nullptr) << third.problem.toStdString();
    // The point that joining drops is part of this segment when it is taken alone, hence three
    // vertices.
    EXPECT_EQ(third.outline->vertices.size(), 3u);
    // The second segment exists but holds one point, so the fault named is its length and not its
    // absence.
    EXPECT_EQ(ChoosingOutline(contents, {std::nullopt, std::nullopt, 2}).problem,
              QStringLiteral("tracks, feature 1 \"Walk\", part 2 of 3: line of 1 vertices has fewer than three "
                             "vertices: an outline needs at least three."));
    // By contrast part 4 does not exist: the fault is NotInFile, and selectionProblem() reports it
    // as one that lies in the selection.
    const OutlineChoice fourth = ChoosingOutline(contents, {std::nullopt, 1, 4});
    EXPECT_EQ(fourth.fault, OutlineChoice::Fault::NotInFile);
    EXPECT_TRUE(fourth.selectionProblem());
    EXPECT_EQ(fourth.problem, QStringLiteral("Feature 1 of the layer \"tracks\" has 3 parts: there is no part 4."));

    useFrench();
    // Warnings are worded while the file is read, unlike the problems of a choice, so the file has
    // to be read again after the change of language.
    const OutlineFileContents inFrench = ReadingOutlineFile(splitTrackGpx(scratchDirectory()));
    ASSERT_EQ(inFrench.choices().size(), 1u);
    EXPECT_EQ(inFrench.choices().front()->warnings,
              QStringList(QStringLiteral("Les 3 segments de la trace (le récepteur a perdu la position entre eux) ont "
                                         "été réunis dans l'ordre du fichier en un seul contour.")));
}

// A part too short to enclose an area is named so, not said to be missing.
TEST_F(OutlineFileTest, TooShortPartIsNamedAsSuch)
{
    const OutlineFileContents contents = ReadingOutlineFile(
        make(QStringLiteral("lines.geojson"),
             {{QStringLiteral("MULTILINESTRING((0 0,0.001 0),(1 1,1.002 1,1.002 1.002,1 1.002))"), {}}},
             byExtension(QStringLiteral("lines.geojson"))));
    EXPECT_EQ(ChoosingOutline(contents, {std::nullopt, std::nullopt, 1}).problem,
              QStringLiteral("lines, feature 1, part 1 of 2: line of 2 vertices has fewer than three vertices: an "
                             "outline needs at least three."));
    const OutlineChoice second = ChoosingOutline(contents, {std::nullopt, std::nullopt, 2});
    ASSERT_NE(second.outline, nullptr) << second.problem.toStdString();
    EXPECT_EQ(second.outline->vertices.size(), 4u);
}

// The files the test wrote in the scratch folder, as entries of an archive
// under the same names.
std::vector<ZipEntry> archiveEntries(const QString& folder, const QStringList& names)
{
    std::vector<ZipEntry> entries;
    for (const QString& name : names)
        entries.push_back({name, fileBytes(QDir(folder).filePath(name))});
    return entries;
}

QString writingArchive(const QString& folder, const QString& name, const std::vector<ZipEntry>& entries)
{
    QFile file(QDir(folder).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(zipPackage(entries));
    return file.fileName();
}

// A shapefile zipped with its companions, as GIS portals hand them out, is
// read as the shapefile; what a Mac or a read-me adds is passed over.
TEST_F(OutlineFileTest, ZippedShapefileIsReadAsTheShapefile)
{
    const std::vector<Vertex> vertices = exampleVertices();
    const QString shp = make(QStringLiteral("lots.shp"), {{wktPolygon(vertices), QStringLiteral("Lot 14")}},
                             byExtension(QStringLiteral("lots.shp")));
    std::vector<ZipEntry> entries =
        archiveEntries(scratchDirectory(), {QStringLiteral("lots.shp"), QStringLiteral("lots.shx"),
                                            QStringLiteral("lots.dbf"), QStringLiteral("lots.prj")});
    for (ZipEntry& entry : entries)
        entry.name.prepend(QStringLiteral("parcels/"));
    // The name ends in .shp as well, so a reader that went by the extension alone would find two
    // shapefiles in the archive.
    entries.push_back({QStringLiteral("__MACOSX/parcels/._lots.shp"), "\0\5\26\7"});
    entries.push_back({QStringLiteral("parcels/read-me.txt"), "Lots of the 2024 survey\n"});
    const QString zip = writingArchive(scratchDirectory(), QStringLiteral("parcels.zip"), entries);

    const OutlineFileContents direct = ReadingOutlineFile(shp);
    const OutlineFileContents zipped = ReadingOutlineFile(zip);
    const FileOutline* outline = onlyOutline(zipped);
    ASSERT_NE(outline, nullptr);
    // With one GIS file in the archive the layer keeps its plain name; the file name is put in
    // front only where several files are packed.
    EXPECT_EQ(zipped.layerNames(), QStringList(QStringLiteral("lots")));
    EXPECT_EQ(outline->name, QStringLiteral("Lot 14"));
    EXPECT_EQ(outline->vertices, onlyOutline(direct)->vertices);
    EXPECT_EQ(outline->coordinateSystem, CoordinateSystem::WGS84);
    // A lost .prj file would show up here, since a layer without a coordinate system is read with
    // a warning.
    EXPECT_TRUE(outline->warnings.isEmpty()) << outline->warnings.join(QLatin1Char('\n')).toStdString();
}

// Several GIS files in one archive: their layers are named by file, to
// choose from as layers are.
TEST_F(OutlineFileTest, ArchiveOfSeveralFilesNamesTheLayersByFile)
{
    const std::vector<Vertex> vertices = exampleVertices();
    make(QStringLiteral("lots.shp"), {{wktPolygon(vertices), {}}}, byExtension(QStringLiteral("lots.shp")));
    make(QStringLiteral("walk.gpx"), {{wktLine(vertices), QStringLiteral("Walk")}}, gpxTracks());
    const QString zip =
        writingArchive(scratchDirectory(), QStringLiteral("survey.zip"),
                       archiveEntries(scratchDirectory(), {QStringLiteral("lots.shp"), QStringLiteral("lots.shx"),
                                                           QStringLiteral("lots.dbf"), QStringLiteral("lots.prj"),
                                                           QStringLiteral("walk.gpx")}));
    const OutlineFileContents contents = ReadingOutlineFile(zip);
    ASSERT_EQ(contents.status, OutlineFileStatus::Read) << contents.problem.toStdString();
    // The name of a layer is the file name, a colon and the layer's own name, which keeps layers
    // apart when two files use the same one.
    EXPECT_TRUE(contents.layerNames().contains(QStringLiteral("lots.shp: lots")));
    EXPECT_TRUE(contents.layerNames().contains(QStringLiteral("walk.gpx: tracks")));
    const OutlineChoice none = ChoosingOutline(contents, {});
    EXPECT_EQ(none.fault, OutlineChoice::Fault::SeveralLeft);
    QStringList layers;
    for (const FileOutline* candidate : none.candidates)
        layers.append(candidate->layer);
    EXPECT_EQ(layers, QStringList({QStringLiteral("lots.shp: lots"), QStringLiteral("walk.gpx: tracks")}));
    const OutlineChoice walk = ChoosingOutline(contents, {QStringLiteral("walk.gpx: tracks"), {}, {}});
    ASSERT_NE(walk.outline, nullptr) << walk.problem.toStdString();
    EXPECT_EQ(walk.outline->name, QStringLiteral("Walk"));
    EXPECT_EQ(walk.outline->kind, OutlineKind::Line);
}

TEST_F(OutlineFileTest, ArchivesThatGiveNoOutlineSayWhy)
{
    const QString folder = scratchDirectory();
    // In the first archive the text is a good vertex list, but a .txt entry is no GIS file. In the
    // second the padding alone is 1 << 30 bytes, exactly 1 GiB; the few bytes of walk.gpx carry
    // the sum past the limit, which shows that the entries are counted together.
    const struct {
        const char* name;
        QString fileName;
        std::vector<ZipEntry> entries;
        QString english;
        QString french;
    } cases[] = {
        {"no GIS file",
         QStringLiteral("notes.zip"),
         {{QStringLiteral("notes.txt"), "0,0\n1,0\n1,1\n"}},
         QStringLiteral("The archive \"notes.zip\" holds no GIS file (GPX, KML, KMZ, GeoJSON, Shapefile, GeoPackage)."),
         QStringLiteral("L'archive « notes.zip » ne contient aucun fichier SIG (GPX, KML, KMZ, GeoJSON, Shapefile, "
                        "GeoPackage).")},
        // Counted on what it unpacks to, not on the few bytes it takes.
        {"more than 1 GiB unpacked",
         QStringLiteral("big.zip"),
         {{QStringLiteral("walk.gpx"), "<gpx/>"}, {QStringLiteral("padding.bin"), {}, (qint64{1} << 30)}},
         QStringLiteral("The file \"big.zip\" is larger than 1 GiB once unpacked."),
         QStringLiteral("Le fichier « big.zip » dépasse 1 Gio une fois décompressé.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString zip = writingArchive(folder, c.fileName, c.entries);
        // English comes first because useFrench() stays in force until useEnglish() after the
        // loop. The archive is read anew for each language, since the message is worded during
        // reading.
        for (const bool french : {false, true}) {
            if (french)
                useFrench();
            const OutlineFileContents contents = ReadingOutlineFile(zip);
            EXPECT_EQ(contents.status, OutlineFileStatus::Refused);
            EXPECT_EQ(contents.problem, french ? c.french : c.english);
        }
        useEnglish();
    }
    // Not an archive at all, or missing: refused, since the name says it is one.
    QFile notZip(QDir(folder).filePath(QStringLiteral("plain.zip")));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("0,0\n1,0\n1,1\n");
    notZip.close();
    // Other text files give NotVector, so that they can be taken as typed vertices; with the .zip
    // extension the same kind of text is Refused.
    EXPECT_EQ(ReadingOutlineFile(notZip.fileName()).status, OutlineFileStatus::Refused);
    EXPECT_EQ(ReadingOutlineFile(QDir(folder).filePath(QStringLiteral("missing.zip"))).status,
              OutlineFileStatus::Refused);
}

TEST_F(OutlineFileTest, HolesAreNamedAndNotSubtracted)
{
    // Rings are written with the first point repeated, so the hole has four vertices and the
    // triangle three, the numbers the warnings give. Different counts show which warning belongs
    // to which hole.
    const QString ring = QStringLiteral("(0 0,0.01 0,0.01 0.01,0 0.01,0 0)");
    const QString hole = QStringLiteral("(0.002 0.002,0.004 0.002,0.004 0.004,0.002 0.004,0.002 0.002)");
    const QString triangle = QStringLiteral("(0.006 0.006,0.008 0.006,0.008 0.008,0.006 0.006)");
    const OutlineFileContents contents = ReadingOutlineFile(
        make(QStringLiteral("hole.gpkg"), {{QStringLiteral("POLYGON(%1,%2,%3)").arg(ring, hole, triangle), {}}},
             byExtension(QStringLiteral("hole.gpkg"))));
    const FileOutline* outline = onlyOutline(contents);
    ASSERT_NE(outline, nullptr);
    // The outer ring comes back untouched; the area therefore includes the holes, and each hole
    // has its own warning, in ring order.
    expectVertices(outline->vertices, {{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}}, 0);
    EXPECT_EQ(outline->warnings, QStringList({QStringLiteral("Outer ring only: the hole of 4 vertices is not "
                                                             "subtracted."),
                                              QStringLiteral("Outer ring only: the hole of 3 vertices is not "
                                                             "subtracted.")}));
}

TEST_F(OutlineFileTest, WaypointsWithoutTrackGiveTheirPointsInFileOrder)
{
    // Not sorted in any direction, so a reader that sorts or groups them fails.
    const std::vector<Vertex> points{
        {-71.2835, 46.78165}, {-71.284996, 46.779001}, {-71.2854, 46.7814}, {-71.2817, 46.7798}};
    // One point feature for each vertex, named P1 to P4, so that the outline has to be put
    // together from features.
    std::vector<GisFeature> waypoints;
    for (size_t i = 0; i < points.size(); ++i)
        waypoints.push_back(
            {QStringLiteral("POINT(%1)").arg(wktPoints({points[i]}, false)), QStringLiteral("P%1").arg(i + 1)});
    const OutlineFileContents contents =
        ReadingOutlineFile(make(QStringLiteral("waypoints.gpx"), waypoints, gpxWaypoints()));
    const FileOutline* outline = onlyOutline(contents);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->kind, OutlineKind::Points);
    // Features count from 1; 0 marks an outline that belongs to the whole layer and not to one
    // feature.
    EXPECT_EQ(outline->feature, 0);
    expectVertices(outline->vertices, points, 1e-12);
    EXPECT_EQ(Describing_FileOutline(*outline), QStringLiteral("waypoints: 4 points in file order"));
    // Asking for feature 2 would give a single point. The fault says so, and the candidates still
    // offer the outline of all points, the same object as before, as the comparison of pointers
    // shows.
    const OutlineChoice feature = ChoosingOutline(contents, {QStringLiteral("waypoints"), 2, std::nullopt});
    EXPECT_EQ(feature.fault, OutlineChoice::Fault::FeatureOfPoints);
    EXPECT_EQ(feature.candidates, std::vector<const FileOutline*>{outline});
}

TEST_F(OutlineFileTest, WaypointsBesideATrackAreNotAnOutline)
{
    // A GeoPackage with a tracks and a waypoints layer, written as one GPX.
    const QString tracks =
        make(QStringLiteral("walk.gpkg"), {{wktLine(exampleVertices()), QStringLiteral("Walk")}},
             {QStringLiteral("-nln"), QStringLiteral("tracks"), QStringLiteral("-nlt"),
              QStringLiteral("MULTILINESTRING"), QStringLiteral("-a_srs"), QStringLiteral("EPSG:4326")});
    const QString waypoints = make(QStringLiteral("points.gpkg"),
                                   {{QStringLiteral("POINT(-71.28 46.78)"), QStringLiteral("Car")},
                                    {QStringLiteral("POINT(-71.29 46.78)"), QStringLiteral("Gate")},
                                    {QStringLiteral("POINT(-71.29 46.79)"), QStringLiteral("Oak")}},
                                   {QStringLiteral("-nln"), QStringLiteral("waypoints"), QStringLiteral("-nlt"),
                                    QStringLiteral("POINT"), QStringLiteral("-a_srs"), QStringLiteral("EPSG:4326")});
    // -update -append adds the second file's layer to the first, so walk.gpkg then holds both
    // tracks and waypoints.
    runningGdalTool(QStringLiteral("ogr2ogr"),
                    {QStringLiteral("-update"), QStringLiteral("-append"), tracks, waypoints});
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("walk.gpx"));
    // GPX puts waypoints before tracks.
    runningGdalTool(QStringLiteral("ogr2ogr"), {QStringLiteral("-f"), QStringLiteral("GPX"), path, tracks,
                                                QStringLiteral("waypoints"), QStringLiteral("tracks")});

    const OutlineFileContents contents = ReadingOutlineFile(path);
    // Without this check the test would also pass on a file that had lost its waypoints and so had
    // nothing to pass over.
    ASSERT_TRUE(contents.layerNames().contains(QStringLiteral("waypoints")));
    const FileOutline* outline = onlyOutline(contents);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->layer, QStringLiteral("tracks"));
    EXPECT_EQ(outline->name, QStringLiteral("Walk"));
    // Named, the waypoints are an outline of their own.
    const OutlineChoice named = ChoosingOutline(contents, {QStringLiteral("waypoints"), {}, {}});
    ASSERT_NE(named.outline, nullptr);
    EXPECT_EQ(named.outline->vertices.size(), 3u);
}

TEST_F(OutlineFileTest, FileWithoutCoordinateSystemIsTakenAsWgs84OnlyWithinLongitudeLatitudeRanges)
{
    // No -a_srs and no -t_srs, so ogr2ogr writes the shapefile without a .prj file.
    const QStringList noSystem{QStringLiteral("-f"), QStringLiteral("ESRI Shapefile")};
    const OutlineFileContents degrees =
        ReadingOutlineFile(make(QStringLiteral("degrees.shp"), {{wktPolygon(exampleVertices()), {}}}, noSystem));
    const FileOutline* outline = onlyOutline(degrees);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->units, CoordinateUnits::LongitudeLatitude);
    EXPECT_EQ(outline->warnings,
              QStringList(QStringLiteral("The layer \"degrees\" gives no coordinate system; its coordinates lie within "
                                         "the ranges of longitude and latitude, so WGS 84 was assumed.")));

    // The x values, up to 160.25, would pass for longitudes; it is 98.6, beyond the 90 degrees of
    // latitude, that shows these are not degrees.
    const OutlineFileContents metres = ReadingOutlineFile(
        make(QStringLiteral("metres.shp"), {{QStringLiteral("POLYGON((0 0,152.4 0,160.25 98.6,0 0))"), {}}}, noSystem));
    // The file itself is readable, so the status is Read and the problem appears only when the
    // layer's outline is asked for.
    ASSERT_EQ(metres.status, OutlineFileStatus::Read);
    EXPECT_EQ(ChoosingOutline(metres, {}).problem,
              QStringLiteral("The layer \"metres\" gives no coordinate system and its coordinates are not longitude "
                             "and latitude: save it with its coordinate system (for a Shapefile, its .prj file)."));
}

TEST_F(OutlineFileTest, RefusedInputsSayWhy)
{
    const QString directory = scratchDirectory();
    const auto writing = [&](const QString& name, const QByteArray& bytes) {
        QFile file(QDir(directory).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Keeps the first bytes and writes them under a new name; the whole file stays in place,
    // because the row with the missing index copies it later.
    const auto cutting = [&](const QString& path, qint64 keep) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.read(keep);
        file.close();
        return writing(QStringLiteral("cut-") + QFileInfo(path).fileName(), bytes);
    };
    const std::vector<Vertex> vertices = exampleVertices();
    const QString gpkg =
        make(QStringLiteral("lot.gpkg"), {{wktPolygon(vertices), {}}}, byExtension(QStringLiteral("lot.gpkg")));
    const QString geojson =
        make(QStringLiteral("lot.geojson"), {{wktPolygon(vertices), {}}}, byExtension(QStringLiteral("lot.geojson")));

    // A shapefile whose .shp lost its second record.
    const QString shp =
        make(QStringLiteral("lots.shp"), {{wktPolygon(vertices), {}}, {wktPolygon({{0, 0}, {1, 0}, {1, 1}}), {}}},
             byExtension(QStringLiteral("lots.shp")));
    // The shortened .shp gets the other three files under its own name. Without the .shx the
    // reader would stop at the missing index and never reach the lost record.
    for (const char* sidecar : {".shx", ".dbf", ".prj"})
        QFile::copy(QDir(directory).filePath(QStringLiteral("lots") + QLatin1String(sidecar)),
                    QDir(directory).filePath(QStringLiteral("cut-lots") + QLatin1String(sidecar)));

    struct Refused {
        const char* name;
        QString path;
        OutlineFileStatus status;
        QString problem; // what it starts with for the GDAL reason that names byte offsets
    };
    // Building the table writes the files. Text that is no GIS file is not refused but NotVector,
    // with an empty problem. The cut shapefile loses its last 10 bytes, which belong to the second
    // record. The KMZ also holds a doc.kml with real stands, so its unpacked size of more than 1
    // << 30 bytes is what refuses it.
    const std::vector<Refused> cases{
        {"NotVector", writing(QStringLiteral("notes.gpx"), "Walked the boundary on Monday.\n"),
         OutlineFileStatus::NotVector, QString()},
        {"Missing", QDir(directory).filePath(QStringLiteral("gone.kml")), OutlineFileStatus::Refused,
         QStringLiteral("The file \"gone.kml\" does not exist.")},
        {"CutGeoPackage", cutting(gpkg, 40000), OutlineFileStatus::Refused,
         QStringLiteral("The file \"cut-lot.gpkg\" is damaged or cut short: database disk image is malformed")},
        {"CutGeoJson", cutting(geojson, 200), OutlineFileStatus::Refused,
         QStringLiteral("The file \"cut-lot.geojson\" is damaged or cut short: Failed to read GeoJSON data")},
        {"CutShapefile", cutting(shp, QFileInfo(shp).size() - 10), OutlineFileStatus::Refused,
         QStringLiteral("The file \"cut-lots.shp\" is damaged or cut short: Error in fread() reading object")},
        {"ShapefileWithoutItsIndex", writing(QStringLiteral("alone.shp"), fileBytes(shp)), OutlineFileStatus::Refused,
         QStringLiteral("The shapefile \"alone.shp\" has no \"alone.shx\" file beside it: copy it with its "
                        ".shx, .dbf and .prj files.")},
        // 600 KiB that unpack past the bound of every input.
        {"KmzUnpackingPastTheBound",
         writing(QStringLiteral("large.kmz"),
                 zipPackage({{QStringLiteral("doc.kml"), exampleText("stands.kml").toUtf8()},
                             {QStringLiteral("files/padding.bin"), {}, (qint64{1} << 30) + 1}})),
         OutlineFileStatus::Refused, QStringLiteral("The file \"large.kmz\" is larger than 1 GiB once unpacked.")},
    };
    for (const Refused& c : cases) {
        const OutlineFileContents contents = ReadingOutlineFile(c.path);
        EXPECT_EQ(contents.status, c.status) << c.name;
        // Only the cut shapefile's expected text ends in "object"; the rest of that message holds
        // byte offsets, so the beginning alone is compared. The other rows must match in full.
        if (c.problem.endsWith(QLatin1String("object")))
            EXPECT_TRUE(contents.problem.startsWith(c.problem)) << c.name << ": " << contents.problem.toStdString();
        else
            EXPECT_EQ(contents.problem, c.problem) << c.name;
        // Nothing read before the damage is handed on, not even the first, whole record of the cut
        // shapefile: a partial list of outlines would look complete.
        EXPECT_TRUE(contents.layers.empty()) << c.name;
    }
    // cases[0] has to stay the row of the text file, since its path is used here.
    EXPECT_EQ(Describing_NotVectorFile(cases[0].path),
              QStringLiteral("The file \"notes.gpx\" is not a vector file that GDAL can read (GPX, KML, KMZ, GeoJSON, "
                             "Shapefile, GeoPackage)."));
}

TEST_F(OutlineFileTest, OutlinesThatCannotBeUsedSayWhy)
{
    const QString empty = QDir(scratchDirectory()).filePath(QStringLiteral("empty.geojson"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The layer takes its name from the "name" member, "stands", and not from the file name; the
    // rows below rely on it.
    file.write(R"({"type": "FeatureCollection", "name": "stands", "features": []})");
    file.close();
    const QString twoPoints = make(QStringLiteral("short.kml"),
                                   {{QStringLiteral("LINESTRING(-71.28 46.78,-71.29 46.78)"), QStringLiteral("Gate")}},
                                   byExtension(QStringLiteral("short.kml")));
    const QString local = make(QStringLiteral("local.shp"), {{QStringLiteral("POLYGON((0 0,100 0,100 100,0 0))"), {}}},
                               {QStringLiteral("-f"), QStringLiteral("ESRI Shapefile")});
    // ogr2ogr gets no coordinate system, so the .prj is written by hand. LOCAL_CS describes a grid
    // with no tie to the globe, which leaves nothing to convert to WGS 84.
    QFile prj(QDir(scratchDirectory()).filePath(QStringLiteral("local.prj")));
    ASSERT_TRUE(prj.open(QIODevice::WriteOnly));
    prj.write(R"(LOCAL_CS["Stand grid",LOCAL_DATUM["Stake 0",0],UNIT["metre",1],AXIS["X",EAST],AXIS["Y",NORTH]])");
    prj.close();

    struct Unusable {
        const char* name;
        QString path;
        OutlineSelection selection;
        QString problem;
    };
    // The empty file appears three times: with no selection, with its layer and with a layer it
    // does not have, and each gives a message of its own.
    const std::vector<Unusable> cases{
        {"EmptyFile", empty, {}, QStringLiteral("The file holds no outline (no line, polygon or point).")},
        {"EmptyLayer",
         empty,
         {QStringLiteral("stands"), {}, {}},
         QStringLiteral("The layer \"stands\" holds no outline (no line, polygon or point).")},
        {"NoSuchLayer",
         empty,
         {QStringLiteral("lots"), {}, {}},
         QStringLiteral("The file has no layer \"lots\"; its layers: \"stands\".")},
        {"TwoVertices",
         twoPoints,
         {},
         QStringLiteral("short, feature 1 \"Gate\": line of 2 vertices has fewer than three vertices: an "
                        "outline needs at least three.")},
        {"LocalSystem",
         local,
         {},
         QStringLiteral("The coordinate system of the layer \"local\" (Stand grid) cannot be converted to WGS 84 "
                        "longitude and latitude.")},
    };
    for (const Unusable& c : cases) {
        const OutlineFileContents contents = ReadingOutlineFile(c.path);
        // All these files can be read; what is missing is a usable outline, so the fault comes
        // from the choice and not from the status.
        EXPECT_EQ(contents.status, OutlineFileStatus::Read) << c.name << ": " << contents.problem.toStdString();
        const OutlineChoice choice = ChoosingOutline(contents, c.selection);
        EXPECT_EQ(choice.outline, nullptr) << c.name;
        EXPECT_NE(choice.fault, OutlineChoice::Fault::SeveralLeft) << c.name;
        EXPECT_EQ(choice.problem, c.problem) << c.name;
    }
}

TEST_F(OutlineFileTest, TablesWithoutGeometryAreVertexText)
{
    // A vertex list saved as .csv opens in GDAL's CSV driver, without any
    // geometry: it stays text for the vertex box.
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("outline.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(readSourceFile(QStringLiteral("examples/outline-metres.txt")));
    file.close();
    // NotVector leaves the file to be read as typed vertices, so neither a .csv nor a .txt list
    // may be Refused.
    EXPECT_EQ(ReadingOutlineFile(path).status, OutlineFileStatus::NotVector);
    EXPECT_EQ(ReadingOutlineFile(sourcePath(QStringLiteral("examples/outline-utm.txt"))).status,
              OutlineFileStatus::NotVector);
}

} // namespace
} // namespace lignovar::testing
