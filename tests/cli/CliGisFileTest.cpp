// lignovar-cli area on GIS files that ogr2ogr writes from the example
// outline: the result line of the typed list, the choice of an outline with
// --layer, --feature and --part, warnings, refused files and options, and
// --save-outline.

#include "tests/geodata/GeodataTestSupport.h"
#include "tests/support/CliProcess.h"
#include "tests/support/GisFiles.h"
#include "tests/support/LignovarTest.h"
#include "tests/support/ZipPackage.h"

#include "area/PolygonArea.h"

#include <QDir>
#include <QFile>

namespace lignovar::testing {
namespace {

// Each test writes its GIS files into the scratch directory, then compares the run on them with
// typedExample(), the same outline given as a vertex list, or with an exact text.
class CliGisFile : public LignovarTest {
protected:
    // Returns the path of the file written. The arguments choose how ogr2ogr writes it, such as
    // GPX tracks or the format that the extension stands for.
    QString make(const QString& fileName, const std::vector<GisFeature>& features, const QStringList& arguments)
    {
        return makingGisFile(scratchDirectory(), fileName, features, arguments);
    }

    // The run of the typed example list on WGS 84.
    CliRun typedExample(const QStringList& more = {})
    {
        // The list needs --units and --datum because plain text does not say what its numbers
        // mean. The extra options go last, for example --save-outline with its path.
        return runCli(QStringList{QStringLiteral("area"), QStringLiteral("examples/outline-lonlat.txt"),
                                  QStringLiteral("--units"), QStringLiteral("lonlat"), QStringLiteral("--datum"),
                                  QStringLiteral("WGS 84")}
                      + more);
    }
};

// No units or datum here: a GIS file gives its own, and options that contradict it are refused.
QStringList area(const QString& path, const QStringList& more = {})
{
    return QStringList{QStringLiteral("area"), path} + more;
}

TEST_F(CliGisFile, TrackPolygonAndWaypointsGiveTheLineOfTheTypedList)
{
    const std::vector<std::array<double, 2>> vertices = exampleVertices();
    // One point feature per vertex, in the order of the outline, since the points of the layer are
    // to be joined into one outline in that order.
    std::vector<GisFeature> waypoints;
    for (const auto& vertex : vertices)
        waypoints.push_back({QStringLiteral("POINT(%1)").arg(wktPoints({vertex}, false)), {}});
    const CliRun typed = typedExample();
    ASSERT_EQ(typed.exitCode, 0);
    // The same vertices as a line, a polygon and separate points. The files are all written before
    // the first pass of the loop, side by side under different names.
    for (const QString& path :
         {make(QStringLiteral("track.gpx"), {{wktLine(vertices), QStringLiteral("Walk")}}, gpxTracks()),
          make(QStringLiteral("lot.gpkg"), {{wktPolygon(vertices), {}}}, byExtension(QStringLiteral("lot.gpkg"))),
          make(QStringLiteral("corners.gpx"), waypoints, gpxWaypoints())}) {
        const CliRun run = runCli(area(path));
        EXPECT_EQ(run.exitCode, 0) << path.toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, typed.out) << path.toStdString();
        // The same geodesic check as the typed list.
        EXPECT_EQ(run.err, typed.err) << path.toStdString();
    }
}

// A GeoPackage zipped as it was downloaded, and a GPX track whose receiver
// lost its fix on the way: the result line of the typed list, the track's
// note on standard error.
TEST_F(CliGisFile, ZippedFileAndSplitTrackGiveTheLineOfTheTypedList)
{
    const std::vector<std::array<double, 2>> vertices = exampleVertices();
    const CliRun typed = typedExample();
    ASSERT_EQ(typed.exitCode, 0);
    const QString lot =
        make(QStringLiteral("lot.gpkg"), {{wktPolygon(vertices), {}}}, byExtension(QStringLiteral("lot.gpkg")));
    QFile zip(QDir(scratchDirectory()).filePath(QStringLiteral("lot.zip")));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    // The GeoPackage sits in a folder inside the archive, so it has to be found below the top
    // level.
    zip.write(zipPackage({{QStringLiteral("download/lot.gpkg"), fileBytes(lot)}}));
    // Closing writes out the buffered bytes; without it the program could read an incomplete
    // archive.
    zip.close();
    const CliRun zipped = runCli(area(zip.fileName()));
    EXPECT_EQ(zipped.exitCode, 0) << zipped.err.toStdString();
    EXPECT_EQ(zipped.out, typed.out);
    EXPECT_EQ(zipped.err, typed.err);

    // The example has 5 vertices, so the segments hold 3 and 2. No vertex is repeated or lost at
    // the cut, which is why joining them in file order must give the typed outline again.
    const std::vector<std::array<double, 2>> firstHalf(vertices.begin(), vertices.begin() + 3);
    const std::vector<std::array<double, 2>> secondHalf(vertices.begin() + 3, vertices.end());
    const QString split = make(
        QStringLiteral("split.gpx"),
        {{QStringLiteral("MULTILINESTRING((%1),(%2))").arg(wktPoints(firstHalf, false), wktPoints(secondHalf, false)),
          QStringLiteral("Walk")}},
        gpxTracks());
    const CliRun walked = runCli(area(split));
    EXPECT_EQ(walked.exitCode, 0) << walked.err.toStdString();
    EXPECT_EQ(walked.out, typed.out);
    // The note about the joined segments comes first, then the same lines as for the typed list.
    EXPECT_EQ(walked.err, "The 2 segments of the track (its receiver lost the fix between them) were joined in file "
                          "order into one outline.\n"
                              + typed.err);
}

TEST_F(CliGisFile, TwoPlacemarksNeedFeature)
{
    std::vector<std::array<double, 2>> vertices = exampleVertices();
    // The square comes first in the file, so the example outline is feature 2 and a program that
    // took the first feature would give another area.
    std::vector<std::array<double, 2>> square{{-71.3, 46.8}, {-71.299, 46.8}, {-71.299, 46.801}, {-71.3, 46.801}};
    const QString path =
        make(QStringLiteral("lots.kml"),
             {{wktPolygon(square), QStringLiteral("Square")}, {wktPolygon(vertices), QStringLiteral("Lot 14")}},
             byExtension(QStringLiteral("lots.kml")));
    // With two outlines and no option the program does not pick one: it prints no result and lists
    // the options that name each outline. The layer "lots" has its name from the file.
    const CliRun choice = runCli(area(path));
    EXPECT_EQ(choice.exitCode, 2);
    EXPECT_EQ(choice.out, QByteArray());
    EXPECT_EQ(QString::fromUtf8(choice.err),
              QStringLiteral("The file holds 2 outlines: name one with --layer and --feature (and --part for a part "
                             "of a multi-part feature):\n"
                             "  --layer lots --feature 1  lots, feature 1 \"Square\": polygon of 4 vertices\n"
                             "  --layer lots --feature 2  lots, feature 2 \"Lot 14\": polygon of 5 vertices\n"));

    // --feature is enough without --layer, as the file has a single layer. Features count from 1,
    // in file order.
    const CliRun second = runCli(area(path, {QStringLiteral("--feature"), QStringLiteral("2")}));
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, typedExample().out);

    const CliRun french =
        runCli(area(path, {QStringLiteral("--layer"), QStringLiteral("lots"), QStringLiteral("--feature"),
                           QStringLiteral("1"), QStringLiteral("--lang"), QStringLiteral("fr")}),
               commaLocale);
    EXPECT_EQ(french.exitCode, 0) << french.err.toStdString();
    // The start of the line is enough here: the square has no typed list to compare with, and the
    // point is that the full choice works in French.
    EXPECT_TRUE(french.out.startsWith("La suface calculée est:  ")) << french.out.toStdString();
}

// The options that name each part of a multi-part feature, and a feature
// named where the points of a layer form its one outline.
TEST_F(CliGisFile, OutlinesAreNamedByTheOptions)
{
    // A WKT ring repeats its first point at the end. The listing does not count it, so the rings
    // of 4 and 5 points are shown as 3 and 4 vertices.
    const QString parts =
        make(QStringLiteral("parts.geojson"),
             {{QStringLiteral("MULTIPOLYGON(((0 0,0.001 0,0.001 0.001,0 0)),((1 1,1.002 1,1.002 1.002,1 1.002,1 1)))"),
               QStringLiteral("Two lots")}},
             byExtension(QStringLiteral("parts.geojson")));
    const CliRun several = runCli(area(parts));
    EXPECT_EQ(several.exitCode, 2);
    // Only the end is compared; the heading above the listing is checked in full with the two
    // placemarks.
    EXPECT_TRUE(QString::fromUtf8(several.err)
                    .endsWith(QStringLiteral("  --layer parts --feature 1 --part 1  parts, feature 1 \"Two lots\", "
                                             "part 1 of 2: polygon of 3 vertices\n"
                                             "  --layer parts --feature 1 --part 2  parts, feature 1 \"Two lots\", "
                                             "part 2 of 2: polygon of 4 vertices\n")))
        << several.err.toStdString();

    std::vector<GisFeature> waypoints;
    for (const auto& vertex : exampleVertices())
        waypoints.push_back({QStringLiteral("POINT(%1)").arg(wktPoints({vertex}, false)), {}});
    const QString corners = make(QStringLiteral("corners.gpx"), waypoints, gpxWaypoints());
    // The layer exists and holds a point number 2, so what is refused is not a wrong name or
    // number: a single point of the layer is not an outline.
    const QStringList feature{QStringLiteral("--layer"), QStringLiteral("waypoints"), QStringLiteral("--feature"),
                              QStringLiteral("2")};
    const CliRun english = runCli(area(corners, feature));
    EXPECT_EQ(english.exitCode, 2);
    EXPECT_EQ(QString::fromUtf8(english.err),
              QStringLiteral("The points of the layer \"waypoints\" form one outline: leave out --feature.\n"));
    const CliRun french = runCli(area(corners, feature + QStringList{QStringLiteral("--lang"), QStringLiteral("fr")}));
    EXPECT_EQ(french.exitCode, 2);
    EXPECT_EQ(QString::fromUtf8(french.err),
              QStringLiteral("Les points de la couche « waypoints » forment un seul contour : retirez --feature.\n"));
}

TEST_F(CliGisFile, HoleIsWarnedBeforeTheResult)
{
    // The hole is written with 4 points, the last one closing the ring, and is reported as 3
    // vertices.
    const QString path = make(QStringLiteral("hole.geojson"),
                              {{QStringLiteral("POLYGON((0 0,0.01 0,0.01 0.01,0 0.01,0 0),(0.002 0.002,0.004 0.002,"
                                               "0.004 0.004,0.002 0.002))"),
                                {}}},
                              byExtension(QStringLiteral("hole.geojson")));
    const CliRun run = runCli(area(path));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Area calculated:  ")) << run.out.toStdString();
    // The warning must be the first text on standard error. Other lines, such as the geodesic
    // check, may follow it. The status stays 0, as the area of the outer ring is a valid result.
    EXPECT_TRUE(run.err.startsWith("Outer ring only: the hole of 3 vertices is not subtracted.\n"))
        << run.err.toStdString();
}

TEST_F(CliGisFile, RefusedFilesAndOptionsSayWhy)
{
    const QString lot = make(QStringLiteral("lot.geojson"), {{wktPolygon(exampleVertices()), {}}},
                             byExtension(QStringLiteral("lot.geojson")));
    const QString notes = QDir(scratchDirectory()).filePath(QStringLiteral("notes.gpx"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain words under a .gpx name: the extension sends the file to the GIS reader, and its
    // content is then refused.
    file.write("Walked the boundary on Monday.\n");
    file.close();
    const QString usage = QStringLiteral("Usage: lignovar-cli area VERTICES");

    // The error is only the start of standard error, so a case that ends with the usage line does
    // not need to repeat the rest of the help.
    struct Refused {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString error; // what standard error starts with
    };
    // Two kinds of refusal are mixed on purpose. Wrong or missing options are followed by the
    // usage, while a file that cannot be read or a layer it does not have gets a message alone.
    // All of them exit with 2 and print no result.
    const std::vector<Refused> cases{
        {"NotVector", area(notes), 2,
         QStringLiteral("The file \"notes.gpx\" is not a vector file that GDAL can read (GPX, KML, KMZ, GeoJSON, "
                        "Shapefile, GeoPackage).\n")},
        {"VertexListWithoutUnits", area(QStringLiteral("examples/outline-metres.txt")), 2,
         QStringLiteral("lignovar-cli: option '--units' is needed\n") + usage},
        {"NoSuchLayer", area(lot, {QStringLiteral("--layer"), QStringLiteral("stands")}), 2,
         QStringLiteral("The file has no layer \"stands\"; its layers: \"lot\".\n")},
        {"FeatureNotANumber", area(lot, {QStringLiteral("--feature"), QStringLiteral("first")}), 2,
         QStringLiteral("lignovar-cli: --feature takes a whole number from 1 to 2147483647, not 'first'\n") + usage},
        {"UnitsAgainstTheFile", area(lot, {QStringLiteral("--units"), QStringLiteral("utm")}), 2,
         QStringLiteral("lignovar-cli: the file gives its vertices as --units lonlat --datum \"WGS 84\": leave out "
                        "--units and --datum\n")
             + usage},
        {"LayerOfAVertexList",
         {QStringLiteral("area"), QStringLiteral("examples/outline-metres.txt"), QStringLiteral("--units"),
          QStringLiteral("metres"), QStringLiteral("--layer"), QStringLiteral("lot")},
         2,
         QStringLiteral("lignovar-cli: --layer, --feature and --part choose an outline of a GIS file, not of a "
                        "vertex list\n")
             + usage},
    };
    for (const Refused& c : cases) {
        const CliRun run = runCli(c.arguments);
        // The name of the case goes into each message because the loop sets no trace of its own.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.out, QByteArray()) << c.name;
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(c.error)) << c.name << ": " << run.err.toStdString();
    }
    // The units the file gives, repeated, are no conflict.
    const CliRun agreeing = runCli(area(lot, {QStringLiteral("--units"), QStringLiteral("lonlat"),
                                              QStringLiteral("--datum"), QStringLiteral("WGS 84")}));
    EXPECT_EQ(agreeing.exitCode, 0) << agreeing.err.toStdString();
}

TEST_F(CliGisFile, SaveOutlineWritesThePolygonWithItsArea)
{
    const QString saved = QDir(scratchDirectory()).filePath(QStringLiteral("lot.gpkg"));
    const CliRun run = typedExample({QStringLiteral("--save-outline"), saved});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Area calculated:  ")) << run.out.toStdString();
    // Takes the number out of the result line: what follows the first double space, up to the "H"
    // of the unit. "Area calculated:  176285.4Hectares" gives "176285.4".
    const QString hectares =
        QString::fromUtf8(run.out).section(QStringLiteral("  "), 1).section(QLatin1Char('H'), 0, 0);
    // An independent GDAL tool reads the saved file, so the attributes are checked without relying
    // on the program's own reader.
    const QString info =
        runningGdalTool(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), QStringLiteral("-q"), saved});
    // The printed area has to be the beginning of the stored value, so digits that ogrinfo adds
    // after it do not matter.
    EXPECT_TRUE(info.contains(QStringLiteral("area_ha (Real) = ") + hectares)) << info.toStdString();
    // The outline takes its name from the vertex file, without the folder and the extension.
    EXPECT_TRUE(info.contains(QStringLiteral("name (String) = outline-lonlat"))) << info.toStdString();
    // Read again, the saved outline gives the same line.
    EXPECT_EQ(runCli(area(saved)).out, run.out);

    // The folder "missing" is not there, so the file cannot be created.
    const QString nowhere = QDir(scratchDirectory()).filePath(QStringLiteral("missing/lot.kml"));
    const CliRun failed = typedExample({QStringLiteral("--save-outline"), nowhere});
    EXPECT_EQ(failed.exitCode, 2);
    // The area is still printed when saving fails; only the status and standard error tell the
    // difference.
    EXPECT_EQ(failed.out, run.out);
    EXPECT_TRUE(failed.err.contains("lignovar-cli: the file cannot be created: " + nowhere.toUtf8()))
        << failed.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(CliGisFile, OutlineAcrossAZoneEdgeIsProjectedInOneZoneAndSavedWithThatArea)
{
    // A forest of southern Quebec across 72 W, in zones 18 and 19.
    const std::vector<std::array<double, 2>> forest{{-72.35, 45.95}, {-71.80, 45.90}, {-71.70, 46.25}, {-72.30, 46.30}};
    // UTM zones are 6 degrees wide and meet at 72 W. The vertices at -72.35 and -72.30 lie in zone
    // 18, those at -71.80 and -71.70 in zone 19.
    const QString path = make(QStringLiteral("forest.geojson"), {{wktPolygon(forest), QStringLiteral("Forest")}},
                              byExtension(QStringLiteral("forest.geojson")));
    const QString saved = QDir(scratchDirectory()).filePath(QStringLiteral("saved.gpkg"));
    const CliRun run = runCli(area(path, {QStringLiteral("--save-outline"), saved}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray("Area calculated:  176285.4Hectares\n"));
    // The two areas explain the percentage: 176285.4 - 176199.1 = 86.3 hectares, and 86.3 /
    // 176199.1 is +0.0490 %. A projection with each vertex in its own zone would put the corners
    // in two unrelated grids.
    EXPECT_EQ(run.err, QByteArray("vertices in zones 18 and 19: all projected in zone 18\n"
                                  "Geodesic area on WGS 84: 176199.1 hectares; the UTM area differs from it by "
                                  "+0.0490 %\n"));
    // The same lines as the typed list.
    const CliRun typed = runCli({QStringLiteral("area"), QStringLiteral("-"), QStringLiteral("--units"),
                                 QStringLiteral("lonlat"), QStringLiteral("--datum"), QStringLiteral("WGS 84")},
                                pointLocale, "-72.35,45.95\n-71.80,45.90\n-71.70,46.25\n-72.30,46.30\n");
    // The same four corners typed by hand must give the same bytes, so the choice of the zone does
    // not depend on where the vertices come from.
    EXPECT_EQ(typed.out, run.out);
    EXPECT_EQ(typed.err, run.err);
    const QString info =
        runningGdalTool(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), QStringLiteral("-q"), saved});
    // The stored area is the projected one that was printed, 176285.4, and not the geodesic
    // 176199.1.
    EXPECT_TRUE(info.contains(QStringLiteral("area_ha (Real) = 176285.4"))) << info.toStdString();
}

} // namespace
} // namespace lignovar::testing
