/*
 * Drives the area computation on two levels: a PolygonArea whose row lists are filled by hand, and
 * ComputingArea, which takes vertex text through reading, projection for longitude-latitude, area
 * and message. Rows live in coordArray and projected pairs in coordUTM; each list has its own area
 * method, and the two must agree on equal values. The text cases compare the hectares and the
 * exact sequence of message boxes recorded by the scripted platform. One longitude-latitude
 * outline is also held against an exact projection from GeographicLib.
 */
#include "area/PolygonArea.h"
#include "platform/Numbers.h"
#include "tests/area/AreaTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <GeographicLib/TransverseMercatorExact.hpp>

#include <cmath>

using namespace lignovar;
using namespace lignovar::testing;

namespace {

class AreaTest : public LignovarTest {};

// Runs each outline through both area methods and expects the same square metres. For the figure
// eight the cross products are 0, 18, -6 and 0, and half their sum is 6: the difference of the
// lobes, not their total of 7.5. Coordinates are small whole numbers, so the sums are exact in
// double and need no tolerance.
TEST_F(AreaTest, ShoelaceOverTheRowsInListOrder)
{
    const struct {
        const char* name;
        std::vector<PolygonArea::Row> rows;
        double squareMetres;
    } cases[] = {
        {"square counter-clockwise", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10000},
        {"square clockwise", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 10000},
        {"first vertex repeated at the end", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 10000},
        {"extra values unused", {{0, 0, 7}, {100, 0, 7}, {100, 100, 7}, {0, 100, 7}}, 10000},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 6},
        {"two vertices", {{0, 0}, {100, 100}}, 0},
        {"one vertex", {{5, 5}}, 0},
        {"no vertex", {}, 0},
        // The lobes of 6.75 and 0.75 run in opposite directions.
        {"figure eight", {{0, 0}, {6, 0}, {0, 3}, {2, 3}}, 6},
        {"southern northings", {{0, -100}, {100, -100}, {100, 0}, {0, 0}}, 10000},
    };
    for (const auto& c : cases) {
        PolygonArea polygon;
        polygon.coordArray = c.rows;
        EXPECT_EQ(polygon.CalculatingPolygoArea(), c.squareMetres) << c.name;
        // An empty list is made first, so the outline without vertices checks a present but empty
        // list; absent lists have their own test. Only the first two values of a row are copied.
        polygon.coordUTM.emplace();
        for (const auto& row : c.rows)
            polygon.coordUTM->push_back({row[0], row[1]});
        EXPECT_EQ(polygon.CalculatingPolygoAreaUTM(), c.squareMetres) << c.name;
    }
}

// Absent lists count as an area of 0, while a row with fewer than two values gives no area at all.
// The single row {5} shows that the short row is noticed even where fewer than three vertices
// would otherwise give 0.
TEST_F(AreaTest, AbsentListsGiveZeroAndShortRowsNothing)
{
    PolygonArea polygon;
    EXPECT_EQ(polygon.CalculatingPolygoArea(), 0.0);
    EXPECT_EQ(polygon.CalculatingPolygoAreaUTM(), 0.0);
    polygon.coordArray = std::vector<PolygonArea::Row>{{0, 0}, {5}, {100, 100}};
    EXPECT_EQ(polygon.CalculatingPolygoArea(), std::nullopt);
    polygon.coordArray = std::vector<PolygonArea::Row>{{5}};
    EXPECT_EQ(polygon.CalculatingPolygoArea(), std::nullopt);
}

const QString clickFailure = QStringLiteral("Error: CalculateAreaForm::CalculAreaButton_Click():   ");

struct ComputeCase {
    const char* name;
    QString text;
    CoordinateUnits units;
    std::optional<CoordinateSystem> system;
    double hectares;
    // Every box expected, in order of appearance. At least one is needed, because the test reads
    // the last one to decide whether the computation failed.
    QStringList messages;
    bool french = false;
    bool decimalComma = false;
};

// Failures name the row instead of dumping its bytes.
void PrintTo(const ComputeCase& c, std::ostream* os) { *os << c.name; }

const QString square = QStringLiteral("0,0\n100,0\n100,100\n0,100");

// Hectares are the area rounded to the seven digits of the message: 1234.5678 by 1000 m is
// 1234567.8 m2 or 123.45678 ha, expected as 123.4568. A line that stops the reading still leaves
// an area from the rows before it, here two rows and so 0. A short row, or an area such as 1e60
// m2, far above the largest float of about 3.4e38, ends in a failure message and 0 hectares.
const ComputeCase computeCases[] = {
    {"square in metres", square, CoordinateUnits::Meters, std::nullopt, 1.0, {"Area calculated:  1Hectares"}},
    {"square in UTM clockwise",
     "0\t0\n0\t100\n100\t100\n100\t0",
     CoordinateUnits::UTM,
     std::nullopt,
     1.0,
     {"Area calculated:  1Hectares"}},
    {"square with the first vertex repeated",
     square + "\n0,0",
     CoordinateUnits::Meters,
     std::nullopt,
     1.0,
     {"Area calculated:  1Hectares"}},
    // Regression: 1.1 ha was handed back as 1.10000002384186.
    {"hectares as shown",
     "0,0\n110,0\n110,100\n0,100",
     CoordinateUnits::Meters,
     std::nullopt,
     1.1,
     {"Area calculated:  1.1Hectares"}},
    {"seven significant digits",
     "0,0\n1234.5678,0\n1234.5678,1000\n0,1000",
     CoordinateUnits::Meters,
     std::nullopt,
     123.4568,
     {"Area calculated:  123.4568Hectares"}},
    {"large area in exponent form",
     "0,0\n1e8,0\n1e8,1e8\n0,1e8",
     CoordinateUnits::Meters,
     std::nullopt,
     1e12,
     {"Area calculated:  1E+12Hectares"}},
    {"French with decimal comma",
     "0\t0\n110\t0\n110\t100\n0\t100",
     CoordinateUnits::Meters,
     std::nullopt,
     1.1,
     {QStringLiteral("La suface calculée est:  1,1Hectares")},
     true,
     true},
    {"empty text", "", CoordinateUnits::Meters, std::nullopt, 0.0, {"Area calculated:  0Hectares"}},
    {"fewer than three vertices",
     "0,0\n100,100",
     CoordinateUnits::UTM,
     std::nullopt,
     0.0,
     {"Area calculated:  0Hectares"}},
    {"figure eight",
     "0,0\n600,0\n0,300\n200,300",
     CoordinateUnits::Meters,
     std::nullopt,
     6.0,
     {"Area calculated:  6Hectares"}},
    {"empty line inside the list",
     "0,0\n100,0\n\n100,100\n0,100\n",
     CoordinateUnits::Meters,
     std::nullopt,
     1.0,
     {"Area calculated:  1Hectares"}},
    {"reading stopped, rows before it kept",
     "0,0\n100,0\nabc\n0,100",
     CoordinateUnits::Meters,
     std::nullopt,
     0.0,
     {loadingEnglish + "line 3: \"abc\" is not a number", "Area calculated:  0Hectares"}},
    {"one-value row in metres",
     "0,0\n5\n100,100",
     CoordinateUnits::Meters,
     std::nullopt,
     0.0,
     {clickFailure + "vertex 2 holds fewer than two values"}},
    {"one-value row in longitude-latitude",
     "-71,46\n-71.001,46\n5",
     CoordinateUnits::LongitudeLatitude,
     CoordinateSystem::WGS84,
     0.0,
     {loadingEnglish + "vertex 3 holds fewer than two values",
      clickFailure + "vertex 3 could not be converted to UTM"}},
    {"longitude-latitude without a coordinate system",
     "-71,46\n-71.01,46\n-71.01,46.01",
     CoordinateUnits::LongitudeLatitude,
     std::nullopt,
     0.0,
     {"You must select a coordinate system", "Area calculated:  0Hectares"}},
    {"French without a coordinate system",
     "-71,46\n-71.01,46\n-71.01,46.01",
     CoordinateUnits::LongitudeLatitude,
     std::nullopt,
     0.0,
     {QStringLiteral("Vous devez choisir un Système de Coordinnées"),
      QStringLiteral("La suface calculée est:  0Hectares")},
     true},
    {"empty longitude-latitude text",
     "",
     CoordinateUnits::LongitudeLatitude,
     CoordinateSystem::NAD27,
     0.0,
     {"Area calculated:  0Hectares"}},
    {"area beyond single precision",
     "0,0\n1e30,0\n1e30,1e30\n0,1e30",
     CoordinateUnits::Meters,
     std::nullopt,
     0.0,
     {clickFailure + "the area of these vertices is too large to compute"}},
};

class ComputeTest : public AreaTest, public ::testing::WithParamInterface<ComputeCase> {};

TEST_P(ComputeTest, GivesHectaresAndMessages)
{
    const ComputeCase& c = GetParam();
    if (c.french)
        useFrench();
    if (c.decimalComma)
        useFrenchRegionalSettings();
    const AreaComputation result = ComputingArea(c.text, c.units, c.system);
    // Compared without tolerance: 1.1 has to come back as the double nearest to 1.1, which a
    // widened float is not.
    EXPECT_EQ(result.hectares, c.hectares);
    EXPECT_EQ(platform().texts(), c.messages);
    // Only the last box counts. After a loading failure the computation can still finish and show
    // an area, as in the row where reading stops at abc; a click failure in last place must leave
    // the returned message empty.
    const bool failed = c.messages.back().startsWith(clickFailure);
    EXPECT_EQ(result.message, failed ? QString() : c.messages.back());
    expectPlainBoxes(platform());
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, so two rows whose names differ in punctuation alone would clash after caseName.
INSTANTIATE_TEST_SUITE_P(Table, ComputeTest, ::testing::ValuesIn(computeCases),
                         [](const auto& info) { return caseName(info.param.name); });

TEST_F(AreaTest, MetresExampleGivesTheAreaOfItsOutline)
{
    // 18229.255 m2 by exact arithmetic on the five vertices.
    const AreaComputation result =
        ComputingArea(QString::fromUtf8(lignovar::testing::readSourceFile("examples/outline-metres.txt")),
                      CoordinateUnits::Meters, std::nullopt);
    EXPECT_EQ(platform().texts(), QStringList{"Area calculated:  1.822926Hectares"});
    EXPECT_EQ(result.hectares, 1.822926);
    EXPECT_NEAR(*result.polygonArea.CalculatingPolygoArea(), 18229.255, 1e-9);
}

// The UTM example holds the WGS 84 projection of the longitude-latitude one.
TEST_F(AreaTest, LongitudeLatitudeExampleAgreesWithItsUtmExampleAndTheExactProjection)
{
    const QString lonLat = QString::fromUtf8(lignovar::testing::readSourceFile("examples/outline-lonlat.txt"));
    const QString utm = QString::fromUtf8(lignovar::testing::readSourceFile("examples/outline-utm.txt"));
    const AreaComputation fromLonLat =
        ComputingArea(lonLat, CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84);
    const AreaComputation fromUtm = ComputingArea(utm, CoordinateUnits::UTM, std::nullopt);
    EXPECT_EQ(fromLonLat.message, fromUtm.message);
    EXPECT_EQ(fromLonLat.hectares, fromUtm.hectares);

    ASSERT_TRUE(fromLonLat.polygonArea.coordUTM.has_value());
    const auto& projected = *fromLonLat.polygonArea.coordUTM;
    const auto& listed = *fromUtm.polygonArea.coordArray;
    ASSERT_EQ(projected.size(), 5u);
    ASSERT_EQ(listed.size(), 5u);
    const Ellipsoid wgs84 = ellipsoidOf(CoordinateSystem::WGS84);
    const GeographicLib::TransverseMercatorExact reference(wgs84.a, wgs84.f, 0.9996);
    PolygonArea exact;
    exact.coordArray.emplace();
    for (size_t i = 0; i < projected.size(); ++i) {
        EXPECT_NEAR(projected[i][0], listed[i][0], 1e-6) << "vertex " << i; // metres, 15 digits in the file
        EXPECT_NEAR(projected[i][1], listed[i][1], 1e-6) << "vertex " << i;
        const auto& vertex = (*fromLonLat.polygonArea.coordArray)[i];
        double x = 0;
        double y = 0;
        // Forward takes latitude before longitude, but the rows hold longitude first. -69 is the
        // central meridian of zone 19. No false easting of 500000 is added, since shifting a whole
        // outline leaves its area unchanged.
        reference.Forward(-69.0, vertex[1], vertex[0], x, y);
        exact.coordArray->push_back({x, y});
    }
    // Projection differences of a few millimetres move the area by well
    // under a square metre.
    EXPECT_NEAR(*fromLonLat.polygonArea.CalculatingPolygoAreaUTM(), *exact.CalculatingPolygoArea(), 0.5);
    EXPECT_EQ(fromLonLat.message, QStringLiteral("Area calculated:  6.702633Hectares"));
}

// Longitude -71.2 lies 2.2 degrees west of the meridian of zone 19, and 71.2 lies 2.2 degrees east
// of that of zone 42, so the projected outlines are mirror images. Mirroring reverses the
// direction of the vertices, which the area must ignore. The lower limit of 50 ha keeps two zero
// results from passing as equal.
TEST_F(AreaTest, MirroredLongitudesGiveTheSameArea)
{
    const QString west = QStringLiteral("-71.2,46.7\n-71.19,46.7\n-71.19,46.71\n-71.2,46.705");
    const QString east = QStringLiteral("71.2,46.7\n71.19,46.7\n71.19,46.71\n71.2,46.705");
    const AreaComputation a = ComputingArea(west, CoordinateUnits::LongitudeLatitude, CoordinateSystem::NAD27);
    const AreaComputation b = ComputingArea(east, CoordinateUnits::LongitudeLatitude, CoordinateSystem::NAD27);
    EXPECT_GT(a.hectares, 50.0);
    EXPECT_EQ(a.hectares, b.hectares);
}

// A triangle of 1.5 m2 is 0.00015 ha: a small value stays in plain decimals, where the 1E+12 of
// the table takes an exponent. Formatting the returned hectares again must give the same digits as
// the message.
TEST_F(AreaTest, HectaresPrintAsTheMessageShowsThem)
{
    const AreaComputation result = ComputingArea("0,0\n3,0\n0,1", CoordinateUnits::Meters, std::nullopt);
    EXPECT_EQ(result.message, QStringLiteral("Area calculated:  0.00015Hectares"));
    EXPECT_EQ(Numbers::general(result.hectares), QStringLiteral("0.00015"));
}

} // namespace
