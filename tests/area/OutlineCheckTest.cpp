// The outline check beside the area: crossings and where they lie, repeated
// vertices, UTM zones, fewer than three vertices, and the geodesic area of
// longitude/latitude outlines against their UTM area.

#include "area/OutlineCheck.h"
#include "tests/area/AreaTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>

#include <cmath>
#include <iostream>
#include <random>

using namespace lignovar;
using namespace lignovar::testing;

namespace {

class OutlineCheckTest : public LignovarTest {};

const QString Square = QStringLiteral("0,0\n100,0\n100,100\n0,100");
// Edges 2-3 and 4-1 cross at (150, 225).
const QString FigureEight = QStringLiteral("0,0\n600,0\n0,300\n200,300");

// The lines of text in reverse order.
QString reversed(const QString& text)
{
    // A final line break would turn into an empty first line, so text read from a file is trimmed
    // before it comes here.
    QStringList lines = text.split(QLatin1Char('\n'));
    std::reverse(lines.begin(), lines.end());
    return lines.join(QLatin1Char('\n'));
}

QString lonLatText(const std::vector<std::pair<double, double>>& points)
{
    QString text;
    // QString::number writes a decimal point whatever the locale, which matters because a comma
    // would cut the field. Twelve decimals of a degree are about 1e-7 m on the ground.
    for (const auto& [lon, lat] : points)
        text += QString::number(lon, 'f', 12) + QLatin1Char(',') + QString::number(lat, 'f', 12) + QLatin1Char('\n');
    return text;
}

// An outline with nothing to report: every list of findings is empty and both descriptions give no
// text. Zones and the geodesic area belong to longitude/latitude, so metres leave them unset. Both
// counts are 4 because no closing vertex is dropped.
TEST_F(OutlineCheckTest, SquareHasNoWarning)
{
    const OutlineCheck check = CheckingVerticeText(Square, CoordinateUnits::Meters, std::nullopt);
    EXPECT_EQ(check.vertexCount, 4u);
    EXPECT_EQ(check.ringSize, 4u);
    EXPECT_EQ(check.vertices, (std::vector<PlanePoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    EXPECT_EQ(check.planeArea, 10000.0);
    EXPECT_TRUE(check.crossings.empty());
    EXPECT_TRUE(check.repeats.empty());
    EXPECT_TRUE(check.zones.empty());
    EXPECT_FALSE(check.geodesicArea.has_value());
    EXPECT_EQ(Describing_OutlineWarnings(check), QStringList());
    EXPECT_EQ(Describing_GeodesicArea(check), QString());
}

TEST_F(OutlineCheckTest, FigureEightCrossingIsFoundWhereItLies)
{
    const OutlineCheck check = CheckingVerticeText(FigureEight, CoordinateUnits::UTM, std::nullopt);
    ASSERT_EQ(check.crossings.size(), 1u);
    // Edges are numbered from 0, and edge i starts at vertex i, with the last one returning to
    // vertex 0. The texts count from 1, so edges 1 and 3 of four appear as 2-3 and 4-1.
    EXPECT_EQ(check.crossings[0].firstEdge, 1u);
    EXPECT_EQ(check.crossings[0].secondEdge, 3u);
    EXPECT_NEAR(check.crossings[0].point.x, 150.0, 1e-9);
    EXPECT_NEAR(check.crossings[0].point.y, 225.0, 1e-9);
    EXPECT_EQ(Describing_OutlineWarnings(check),
              QStringList{"The outline crosses itself (marked on the drawing): edges 2-3 and 4-1. The area of a "
                          "crossing outline is not the area inside it."});
    // The check holds findings, not text, so the same object is described again in the language
    // now in force.
    useFrench();
    EXPECT_EQ(Describing_OutlineWarnings(check),
              QStringList{QStringLiteral("Le contour se croise (marqué sur le dessin) : côtés 2-3 et 4-1. La surface "
                                         "d'un contour qui se croise n'est pas la surface qu'il entoure.")});
}

TEST_F(OutlineCheckTest, CrossingsBeyondFiveAreCounted)
{
    // A seven-pointed star drawn with every second point: each edge crosses
    // two others.
    QString star;
    // Vertices take the circle positions 0, 2, 4, 6, 1, 3, 5. Seven edges with two crossings each
    // make 7 * 2 / 2 = 7 distinct crossings; the message names five and counts the other two.
    for (int i = 0; i < 7; ++i) {
        const double angle = 2.0 * M_PI * ((2 * i) % 7) / 7.0;
        star += QString::number(1000 * std::cos(angle), 'f', 6) + QLatin1Char(',')
                + QString::number(1000 * std::sin(angle), 'f', 6) + QLatin1Char('\n');
    }
    const OutlineCheck check = CheckingVerticeText(star, CoordinateUnits::Meters, std::nullopt);
    EXPECT_EQ(check.crossings.size(), 7u);
    EXPECT_EQ(Describing_OutlineWarnings(check),
              QStringList{"The outline crosses itself (marked on the drawing): edges 1-2 and 4-5; edges 1-2 and 5-6; "
                          "edges 2-3 and 5-6; edges 2-3 and 6-7; edges 3-4 and 6-7, and 2 more crossings. The area of "
                          "a crossing outline is not the area inside it."});
}

// Every pair of edges that are not neighbours, compared one by one: the
// definition the cell-by-cell search must agree with.
std::vector<EdgeCrossing> everyPairCrossing(const std::vector<PlanePoint>& ring)
{
    // Edge a is the lower one of each pair and the loops run upwards, so the result is sorted by
    // first and then by second edge. The test below compares two lists index by index and relies
    // on that order.
    std::vector<EdgeCrossing> crossings;
    const size_t n = ring.size();
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 2; b < n; ++b) {
            // Edges 0 and n - 1 are neighbours through vertex 0, which starting b at a + 2 does
            // not exclude.
            if (a == 0 && b == n - 1)
                continue;
            const PlanePoint &p1 = ring[a], &p2 = ring[(a + 1) % n], &q1 = ring[b], &q2 = ring[(b + 1) % n];
            // A vertex listed twice in a row gives an edge of no length, which counts as no edge.
            if (p1 == p2 || q1 == q2)
                continue;
            if (const std::optional<PlanePoint> point = edgesMeeting(p1, p2, q1, q2))
                crossings.push_back({a, b, *point});
        }
    return crossings;
}

TEST_F(OutlineCheckTest, CellByCellSearchFindsExactlyThePairsThatMeet)
{
    // Small random outlines: on a coarse lattice (shared vertices, collinear
    // overlaps, vertices on edges, long and short edges mixed) and with
    // real coordinates far from the origin, as UTM metres are.
    std::mt19937 random(20261220);
    // Even rounds draw from an 8 by 8 lattice with 25 between points, so vertices often coincide;
    // odd rounds use a strip 3000 by 50. The fixed seed repeats the generator's sequence, but the
    // standard leaves the mapping of uniform_real_distribution to the library, so odd outlines may
    // differ between platforms. Nothing depends on particular points, since the expected crossings
    // are computed from the same ring.
    for (int round = 0; round < 400; ++round) {
        const bool lattice = round % 2 == 0;
        const size_t n = 4 + static_cast<size_t>(random() % 60);
        std::vector<PlanePoint> ring;
        for (size_t i = 0; i < n; ++i) {
            if (lattice)
                ring.push_back({static_cast<double>(random() % 8) * 25, static_cast<double>(random() % 8) * 25});
            else
                ring.push_back({500000 + std::uniform_real_distribution<double>(0, 3000)(random),
                                5180000 + std::uniform_real_distribution<double>(0, 50)(random)});
        }
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << n << " vertices");
        // The check drops a last vertex equal to the first, while the pairwise reference does not.
        // Removing it beforehand keeps edge numbers and neighbours the same on both sides.
        if (ring.back() == ring.front())
            ring.pop_back();
        const OutlineCheck check = CheckingOutline(polygonOf(ring), CoordinateUnits::Meters, std::nullopt);
        const std::vector<EdgeCrossing> expected = everyPairCrossing(ring);
        // 63 vertices have at most 63 * 60 / 2 = 1890 pairs of edges that are not neighbours, far
        // below the 100000 where counting stops, so the count must be exact. The size comparison
        // of the lists also needs MarkedCrossingsAtMost to be no smaller than the crossings of any
        // round.
        EXPECT_TRUE(check.crossingCountExact);
        ASSERT_EQ(check.crossingCount, expected.size());
        ASSERT_EQ(check.crossings.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(check.crossings[i].firstEdge, expected[i].firstEdge);
            EXPECT_EQ(check.crossings[i].secondEdge, expected[i].secondEdge);
            EXPECT_EQ(check.crossings[i].point, expected[i].point);
        }
    }
}

TEST_F(OutlineCheckTest, LongTracksAreCheckedWithABoundedCount)
{
    // 4000 nearly diametral edges: about eight million crossings, counted
    // up to a bound.
    const size_t n = 4000;
    std::vector<PlanePoint> star;
    // Each step is 1999/4000 of a turn, just short of half. 1999 and 4000 have no common factor,
    // so the path visits all 4000 points once before closing. Each edge crosses 3996 others, which
    // makes 4000 * 3996 / 2 = 7992000 crossings.
    const double step = 2.0 * M_PI * static_cast<double>(n / 2 - 1) / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i)
        star.push_back({500 * std::cos(step * static_cast<double>(i)), 500 * std::sin(step * static_cast<double>(i))});
    const OutlineCheck crossing = CheckingOutline(polygonOf(star), CoordinateUnits::Meters, std::nullopt);
    // Three limits act together: counting ends at 100000, at most MarkedCrossingsAtMost crossings
    // are kept, and the text names five. Hence 100000 - 5 = 99995 more, worded as "at least"
    // because the count was cut.
    EXPECT_FALSE(crossing.crossingCountExact);
    EXPECT_EQ(crossing.crossingCount, 100000u);
    EXPECT_EQ(crossing.crossings.size(), MarkedCrossingsAtMost);
    ASSERT_EQ(Describing_OutlineWarnings(crossing).size(), 1);
    EXPECT_TRUE(Describing_OutlineWarnings(crossing)[0].endsWith(QStringLiteral(
        ", and at least 99995 more crossings. The area of a crossing outline is not the area inside it.")))
        << Describing_OutlineWarnings(crossing)[0].toStdString();

    // A GPS track of 50 000 points around a wavy field: no crossing at all.
    std::vector<PlanePoint> track;
    // The radius stays between 450 and 550 and each angle has one radius, so the track winds once
    // round its centre and cannot cross itself. Comparing every pair of its edges would take about
    // 1.25e9 steps.
    for (size_t i = 0; i < 50000; ++i) {
        const double angle = 2.0 * M_PI * static_cast<double>(i) / 50000.0;
        const double radius = 500 * (1 + 0.1 * std::sin(7 * angle));
        track.push_back({500000 + radius * std::cos(angle), 5180000 + radius * std::sin(angle)});
    }
    const OutlineCheck simple = CheckingOutline(polygonOf(track), CoordinateUnits::Meters, std::nullopt);
    EXPECT_TRUE(simple.crossingCountExact);
    EXPECT_EQ(simple.crossingCount, 0u);
    EXPECT_EQ(Describing_OutlineWarnings(simple), QStringList());
}

TEST_F(OutlineCheckTest, TheFirstCrossingsByEdgeAreNamedWhenTheCountStopsEarly)
{
    // Edges 1-2 and 3-4 cross at (50, 10050), far north of a star of 4000
    // nearly diametral edges (millions of crossings) that the later edges
    // draw: the count stops long before the search would reach the north
    // by position, yet the crossings named and marked are the first ones by
    // edge, in both languages.
    std::vector<PlanePoint> outline{{0, 10000}, {100, 10100}, {100, 10000}, {0, 10100}};
    const size_t n = 4000;
    const double step = 2.0 * M_PI * static_cast<double>(n / 2 - 1) / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i)
        outline.push_back(
            {500 * std::cos(step * static_cast<double>(i)), 500 * std::sin(step * static_cast<double>(i))});
    const OutlineCheck check = CheckingOutline(polygonOf(outline), CoordinateUnits::Meters, std::nullopt);
    EXPECT_FALSE(check.crossingCountExact);
    ASSERT_EQ(check.crossings.size(), MarkedCrossingsAtMost);
    EXPECT_EQ(check.crossings[0].firstEdge, 0u);
    EXPECT_EQ(check.crossings[0].secondEdge, 2u);
    EXPECT_EQ(check.crossings[0].point, (PlanePoint{50, 10050}));
    // Strictly rising pairs show both the order by edge and that no crossing is listed twice.
    for (size_t k = 1; k < check.crossings.size(); ++k)
        ASSERT_LT(std::pair(check.crossings[k - 1].firstEdge, check.crossings[k - 1].secondEdge),
                  std::pair(check.crossings[k].firstEdge, check.crossings[k].secondEdge))
            << k;
    // The second pair named comes from edge 4-5, which runs from (0, 10100) down to the first star
    // point (500, 0) and meets edge 1-2 near (4.7, 10004.7).
    ASSERT_EQ(Describing_OutlineWarnings(check).size(), 1);
    EXPECT_TRUE(Describing_OutlineWarnings(check)[0].startsWith(
        QStringLiteral("The outline crosses itself (marked on the drawing): edges 1-2 and 3-4; edges 1-2 and 4-5; ")))
        << Describing_OutlineWarnings(check)[0].toStdString();
    EXPECT_TRUE(Describing_OutlineWarnings(check)[0].contains(QStringLiteral(", and at least ")));
    useFrench();
    EXPECT_TRUE(Describing_OutlineWarnings(check)[0].contains(QStringLiteral("1-2 et 3-4")))
        << Describing_OutlineWarnings(check)[0].toStdString();
}

// Vertex (100, 0) is listed twice, so four edges end there and some that are not neighbours touch;
// such contact is reported as a repeat alone. The closing (0, 0) is dropped, so six lines make a
// ring of 5 and it is not called a repeat of vertex 1. Positions 1 and 3 count from 0 and become
// vertices 2 and 4 in the text.
TEST_F(OutlineCheckTest, TouchingAtARepeatedVertexIsARepeatNotACrossing)
{
    const OutlineCheck check = CheckingVerticeText(QStringLiteral("0,0\n100,0\n100,100\n100,0\n0,100\n0,0"),
                                                   CoordinateUnits::Meters, std::nullopt);
    EXPECT_EQ(check.ringSize, 5u) << "the last vertex closes the ring";
    ASSERT_EQ(check.repeats.size(), 1u);
    EXPECT_EQ(check.repeats[0].first, 1u);
    EXPECT_EQ(check.repeats[0].repeat, 3u);
    EXPECT_TRUE(check.crossings.empty());
    EXPECT_EQ(Describing_OutlineWarnings(check), QStringList{"Vertex 4 repeats vertex 2."});
    useFrench();
    EXPECT_EQ(Describing_OutlineWarnings(check), QStringList{QStringLiteral("Le sommet 4 répète le sommet 2.")});
}

// Edges 2 and 3 both end at (50, 0) and meet edge 0 there, so one touching vertex is reported as
// two crossings at the same point. Unlike a repeated vertex, (50, 0) is not an end of edge 0.
TEST_F(OutlineCheckTest, VertexOnAnotherEdgeIsACrossing)
{
    // Vertex 4 lies on the middle of edge 1-2.
    const OutlineCheck check =
        CheckingVerticeText(QStringLiteral("0,0\n100,0\n100,100\n50,0\n0,100"), CoordinateUnits::Meters, std::nullopt);
    ASSERT_EQ(check.crossings.size(), 2u);
    EXPECT_EQ(check.crossings[0].firstEdge, 0u);
    EXPECT_EQ(check.crossings[0].secondEdge, 2u);
    EXPECT_EQ(check.crossings[0].point, (PlanePoint{50, 0}));
    EXPECT_EQ(check.crossings[1].firstEdge, 0u);
    EXPECT_EQ(check.crossings[1].secondEdge, 3u);
    EXPECT_EQ(check.crossings[1].point, (PlanePoint{50, 0}));
}

struct FewCase {
    const char* name;
    QString text;
    bool warned;
};

// Vertices are counted after the closing one is dropped: 0,0 100,0 0,0 leaves two and is warned
// about, while a closed triangle leaves three and is not. Empty text has no vertex at all and gets
// no warning.
TEST_F(OutlineCheckTest, FewerThanThreeVerticesAreWarnedAbout)
{
    const FewCase cases[] = {
        {"two vertices", "0,0\n100,0", true},
        {"triangle closed on itself", "0,0\n100,0\n0,0", true},
        {"one vertex", "5,5", true},
        {"empty text", "", false},
        {"triangle", "0,0\n100,0\n0,100", false},
        {"closed triangle", "0,0\n100,0\n0,100\n0,0", false},
    };
    for (const FewCase& c : cases) {
        const OutlineCheck check = CheckingVerticeText(c.text, CoordinateUnits::Meters, std::nullopt);
        const QStringList warnings = Describing_OutlineWarnings(check);
        EXPECT_EQ(warnings.contains(QStringLiteral("Fewer than three vertices: the outline encloses no area.")),
                  c.warned)
            << c.name;
        // A last vertex equal to the first only closes the outline, so it must not be reported as
        // a repeat in any of these cases.
        EXPECT_FALSE(std::any_of(warnings.begin(), warnings.end(), [](const QString& w) {
            return w.contains(QStringLiteral("repeats"));
        })) << c.name;
    }
}

struct ZoneEdgeCase {
    const char* name;
    std::vector<std::pair<double, double>> lonLat;
    std::vector<int> zones;
    // The one zone in which all vertices are projected. It need not be among zones: with vertices
    // in 18 and 20 only, the middle can lie in 19.
    int sharedZone;
    const char* warnings; // English, then French, each warning on a line
};

// Area of the geodesic polygon on WGS 84, square metres.
double geodesicSquareMetres(const std::vector<std::pair<double, double>>& lonLat)
{
    GeographicLib::PolygonArea polygon(GeographicLib::Geodesic::WGS84());
    // The pairs hold longitude first, whereas AddPoint takes latitude first.
    for (const auto& [lon, lat] : lonLat)
        polygon.AddPoint(lat, lon);
    double perimeter = 0;
    double area = 0;
    // The arguments ask for a signed area, counter-clockwise positive, so a clockwise outline
    // comes out negative and the absolute value is taken. Without the sign, a clockwise outline
    // would give the area of the rest of the ellipsoid.
    polygon.Compute(false, true, perimeter, area);
    return std::fabs(area);
}

// The largest area scale of UTM on the meridian of a zone at the vertices:
// the UTM area of the outline exceeds the geodesic one by no more (the scale
// grows away from the meridian, and is 0.9996 squared at the least).
double largestAreaScale(const std::vector<std::pair<double, double>>& lonLat, int zone)
{
    const GeographicLib::TransverseMercatorExact utm(6378137.0, 1 / 298.257223563, 0.9996);
    double largest = 0;
    for (const auto& [lon, lat] : lonLat) {
        double x = 0;
        double y = 0;
        double gamma = 0;
        double k = 0;
        // The central meridian of a zone is 6 * zone - 183, so -75 for zone 18 and 177 for zone
        // 60. The projection keeps angles, so the point scale k is the same in all directions and
        // areas are multiplied by k squared.
        utm.Forward(6.0 * zone - 183.0, lat, lon, x, y, gamma, k);
        largest = std::max(largest, k * k);
    }
    return largest;
}

TEST_F(OutlineCheckTest, OutlineAcrossZoneEdgesIsProjectedInTheZoneOfItsMiddle)
{
    // The middle longitude of each outline decides its zone: -72.35 and -71.70 give -72.025, just
    // inside zone 18, while -108.20 and -107.70 give -107.95, in zone 13. Across the 180th
    // meridian, -179.88 has to be taken as 180.12; with 179.85 the middle is then 179.985, in zone
    // 60, and not a value near 0.
    const ZoneEdgeCase cases[] = {
        {"forest of southern Quebec across 72 W",
         {{-72.35, 45.95}, {-71.80, 45.90}, {-71.70, 46.25}, {-72.30, 46.30}},
         {18, 19},
         18,
         "vertices in zones 18 and 19: all projected in zone 18\n"
         "sommets dans les zones 18 et 19 : tous projetés dans la zone 18"},
        {"park across 6 W",
         {{-6.30, 39.40}, {-5.80, 39.42}, {-5.85, 39.70}, {-6.05, 39.75}, {-6.28, 39.68}},
         {29, 30},
         29,
         "vertices in zones 29 and 30: all projected in zone 29\n"
         "sommets dans les zones 29 et 30 : tous projetés dans la zone 29"},
        {"range across 108 W",
         {{-108.20, 38.30}, {-107.70, 38.30}, {-107.70, 38.60}, {-108.20, 38.60}},
         {12, 13},
         13,
         "vertices in zones 12 and 13: all projected in zone 13\n"
         "sommets dans les zones 12 et 13 : tous projetés dans la zone 13"},
        {"island across the 180th meridian",
         {{179.85, -16.95}, {-179.90, -16.90}, {-179.88, -16.70}, {179.87, -16.72}},
         {1, 60},
         60,
         "vertices in zones 1 and 60: all projected in zone 60\n"
         "sommets dans les zones 1 et 60 : tous projetés dans la zone 60"},
        {"watershed across 72 W and 66 W",
         {{-72.50, 46.00}, {-65.50, 46.00}, {-65.50, 47.50}, {-72.50, 47.50}},
         {18, 20}, // no vertex in zone 19
         19,
         "vertices in zones 18 and 20: all projected in zone 19\n"
         "The outline spans 7.00 degrees of longitude, more than a UTM zone: its UTM area (8909663 hectares) is "
         "far from its geodesic area (8912083 hectares).\n"
         "sommets dans les zones 18 et 20 : tous projetés dans la zone 19\n"
         "Le contour s'étend sur 7,00 degrés de longitude, plus qu'une zone UTM : sa surface UTM (8909663 "
         "hectares) est loin de sa surface géodésique (8912083 hectares)."},
    };
    std::vector<OutlineCheck> checks;
    std::vector<QStringList> warnings; // in English
    for (const ZoneEdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = lonLatText(c.lonLat);
        const AreaComputation computed =
            ComputingArea(text, CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84);
        const OutlineCheck check =
            CheckingOutline(computed.polygonArea, CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84);
        EXPECT_EQ(check.zones, c.zones);
        EXPECT_EQ(check.sharedZone, c.sharedZone);

        // The UTM area stands to the geodesic one as the projection's area
        // scale over the outline: under 0.2 % within 3 degrees of the
        // zone's meridian.
        const double geodesic = geodesicSquareMetres(c.lonLat);
        // The hectares are rounded to seven digits, a relative error of up to 5e-7, which the 1e-6
        // allowed at both limits covers.
        const double ratio = computed.hectares * 10000.0 / geodesic;
        EXPECT_GT(ratio, 0.9996 * 0.9996 - 1e-6);
        EXPECT_LT(ratio, largestAreaScale(c.lonLat, c.sharedZone) + 1e-6);
        if (largestAreaScale(c.lonLat, c.sharedZone) < 1.002) {
            EXPECT_LT(std::fabs(ratio - 1.0), 0.002);
        }
        std::cout << "[ figure   ] " << c.name << ": UTM " << computed.hectares << " ha, geodesic "
                  << geodesic / 10000.0 << " ha, ratio " << ratio << "\n";

        EXPECT_TRUE(Describing_GeodesicArea(check).startsWith(QStringLiteral("Geodesic area on WGS 84: ")));
        checks.push_back(check);
        warnings.push_back(Describing_OutlineWarnings(check));
    }
    // Language and separator are switched only after all English texts are collected; inside the
    // first loop the switch would change the texts of the outlines that follow. The same checks
    // are then described again, and the French lines are joined behind the English ones.
    useFrench();
    useFrenchRegionalSettings();
    for (size_t i = 0; i < checks.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ((warnings[i] + Describing_OutlineWarnings(checks[i])).join(QLatin1Char('\n')),
                  QString::fromUtf8(cases[i].warnings));
    }
}

TEST_F(OutlineCheckTest, ZoneUsedByAnOutlineOfSeveralZonesIsNamedBeforeAnyProjection)
{
    // Without a coordinate system nothing is projected, yet the zone the
    // projection will use is known.
    const OutlineCheck check = CheckingVerticeText(QStringLiteral("-71.9,46\n-72.1,46\n-72.1,46.01\n-71.9,46.01"),
                                                   CoordinateUnits::LongitudeLatitude, std::nullopt);
    EXPECT_EQ(Describing_OutlineWarnings(check),
              QStringList{QStringLiteral("vertices in zones 18 and 19: all projected in zone 19")});
}

TEST_F(OutlineCheckTest, ZoneOfALongitude)
{
    // A meridian between two zones belongs to the eastern one: -72 gives (-72 + 180) / 6 + 1 = 19.
    // 180 is the same meridian as -180 and wraps to zone 1 instead of giving 61.
    const struct {
        double longitude;
        int zone;
    } cases[] = {{-72.5, 18}, {-72.0, 19}, {-71.284996, 19}, {-0.5, 30},
                 {0.5, 31},   {-180.0, 1}, {179.9, 60},      {180.0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(utmZoneOf(c.longitude), c.zone) << c.longitude;
}

// A square of side metres in UTM zone 19 (central meridian -69), its
// south-west corner at easting and northing, given as longitude/latitude
// through the exact transverse Mercator.
QString utmSquareAsLonLat(double easting, double northing, double side)
{
    const GeographicLib::TransverseMercatorExact utm(6378137.0, 1 / 298.257223563, 0.9996);
    std::vector<std::pair<double, double>> points;
    for (const auto& [dx, dy] : {std::pair(0.0, 0.0), {side, 0.0}, {side, side}, {0.0, side}}) {
        double lat = 0;
        double lon = 0;
        // Reverse expects x measured from the central meridian, so the false easting of 500000
        // comes off; northings north of the equator have no offset. It returns latitude before
        // longitude, while the points are stored the other way round.
        utm.Reverse(-69.0, easting + dx - 500000.0, northing + dy, lat, lon);
        points.emplace_back(lon, lat);
    }
    return lonLatText(points);
}

// Area scale of the UTM projection at a point: the square of its point scale.
double areaScaleAt(double easting, double northing)
{
    const GeographicLib::TransverseMercatorExact utm(6378137.0, 1 / 298.257223563, 0.9996);
    double lat = 0;
    double lon = 0;
    double gamma = 0;
    double k = 0;
    utm.Reverse(-69.0, easting - 500000.0, northing, lat, lon, gamma, k);
    return k * k;
}

struct HectareCase {
    const char* name;
    double easting;
};

TEST_F(OutlineCheckTest, GeodesicAreaOfAHectareNear46NorthAgreesWithinTheUtmScale)
{
    // Near the centre of the worked example (174 km west of the central
    // meridian), and on the central meridian, where the scale is 0.9996.
    const HectareCase cases[] = {{"174 km west", 326000.0}, {"central meridian", 500000.0}};
    for (const HectareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double northing = 5183000.0; // about 46.78 N
        const OutlineCheck check = CheckingVerticeText(utmSquareAsLonLat(c.easting, northing, 100.0),
                                                       CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84);
        ASSERT_TRUE(check.geodesicArea.has_value());
        EXPECT_NEAR(check.planeArea, 10000.0, 1e-3); // square metres: the series agrees to well under a millimetre
        // Taken at the centre of the square, where the scale stands for the average over its 100
        // m. On the central meridian it is 0.9996 squared = 0.99920016, a difference of about
        // -0.08 %.
        const double scale = areaScaleAt(c.easting + 50.0, northing + 50.0);
        // The UTM area exceeds the real one by the area scale of the
        // projection there (to 1e-6 over 100 m).
        EXPECT_NEAR(*utmDifferencePercent(check), (scale - 1.0) * 100.0, 1e-4);
        EXPECT_EQ(check.zones, std::vector<int>{19});
        EXPECT_TRUE(Describing_OutlineWarnings(check).isEmpty());
        std::cout << "[ figure   ] " << c.name << ": geodesic " << *check.geodesicArea << " m2, UTM " << check.planeArea
                  << " m2, difference " << *utmDifferencePercent(check) << " %\n";
    }
}

TEST_F(OutlineCheckTest, ClockwiseAndCounterClockwiseGiveTheSameOutline)
{
    const QString lonLat = QString::fromUtf8(readSourceFile("examples/outline-lonlat.txt")).trimmed();
    for (const auto& [text, units] :
         {std::pair(lonLat, CoordinateUnits::LongitudeLatitude), std::pair(FigureEight, CoordinateUnits::Meters)}) {
        const OutlineCheck forward = CheckingVerticeText(text, units, CoordinateSystem::NAD27);
        const OutlineCheck backward = CheckingVerticeText(reversed(text), units, CoordinateSystem::NAD27);
        // Plane areas must agree exactly in both directions, while the geodesic ones below may
        // differ by rounding.
        EXPECT_EQ(forward.planeArea, backward.planeArea);
        // NAD27 is passed for the figure in metres too, and must not give it a geodesic area.
        EXPECT_EQ(forward.geodesicArea.has_value(), units == CoordinateUnits::LongitudeLatitude);
        if (forward.geodesicArea) {
            ASSERT_TRUE(backward.geodesicArea.has_value());
            EXPECT_NEAR(*forward.geodesicArea, *backward.geodesicArea, 1e-6);
        }
        // Vertex j of n becomes vertex n - 1 - j when the lines are reversed, so one list is
        // turned round for the comparison.
        std::vector<PlanePoint> backwardVertices = backward.vertices;
        std::reverse(backwardVertices.begin(), backwardVertices.end());
        EXPECT_EQ(forward.vertices, backwardVertices);
        ASSERT_EQ(forward.crossings.size(), backward.crossings.size());
        // Only the points are compared: in a reversed outline of n vertices, edge i becomes edge n
        // - 2 - i, so edge numbers need not agree.
        for (size_t i = 0; i < forward.crossings.size(); ++i) {
            EXPECT_NEAR(forward.crossings[i].point.x, backward.crossings[i].point.x, 1e-9);
            EXPECT_NEAR(forward.crossings[i].point.y, backward.crossings[i].point.y, 1e-9);
        }
    }
}

TEST_F(OutlineCheckTest, ReadingForThePreviewShowsNoMessage)
{
    useFrenchRegionalSettings();
    const OutlineCheck check =
        CheckingVerticeText(QStringLiteral("0\t0\n100,5\t0\n-71 1x\t46\nabc"), CoordinateUnits::Meters, std::nullopt);
    EXPECT_TRUE(platform().messages.empty());
    // The comma cuts fields whatever the decimal separator: "100,5" is two values.
    EXPECT_EQ(check.vertices, (std::vector<PlanePoint>{{0, 0}, {100, 5}, {-71, 46}}));
}

TEST_F(OutlineCheckTest, LongitudeLatitudeWithoutACoordinateSystemIsCheckedButNotProjected)
{
    const OutlineCheck check = CheckingVerticeText(QStringLiteral("-71.9,46\n-72.1,46\n-72.1,46.01\n-72.1,46"),
                                                   CoordinateUnits::LongitudeLatitude, std::nullopt);
    // Without a coordinate system there is no ellipsoid to project from, so no plane vertices
    // exist; count, zones and repeats are still found from the longitudes and latitudes.
    EXPECT_TRUE(check.vertices.empty());
    EXPECT_FALSE(check.geodesicArea.has_value());
    EXPECT_EQ(check.vertexCount, 4u);
    EXPECT_EQ(check.zones, (std::vector<int>{18, 19}));
    ASSERT_EQ(check.repeats.size(), 1u);
    EXPECT_EQ(check.repeats[0].repeat, 3u);
}

TEST_F(OutlineCheckTest, ShortRowEndsTheOutline)
{
    const OutlineCheck check =
        CheckingVerticeText(QStringLiteral("0,0\n100,0\n5\n100,100"), CoordinateUnits::Meters, std::nullopt);
    // The row holding only 5 ends the outline at two vertices, and 100,100 after it is not
    // counted, even though reading the text keeps both of these rows.
    EXPECT_EQ(check.vertexCount, 2u);
}

struct GeodesicTextCase {
    const char* name;
    bool french;
    CoordinateSystem system;
    double geodesic;
    double plane;
    QString text;
};

TEST_F(OutlineCheckTest, GeodesicAreaText)
{
    const GeodesicTextCase cases[] = {
        {"larger UTM", false, CoordinateSystem::WGS84, 20000, 20010,
         "Geodesic area on WGS 84: 2 hectares; the UTM area differs from it by +0.0500 %"},
        {"smaller UTM", false, CoordinateSystem::NoGPS, 123456.7, 123358.0,
         "Geodesic area on GRS 80 (No GPS): 12.34567 hectares; the UTM area differs from it by -0.0799 %"},
        {"French", true, CoordinateSystem::NAD27, 20000, 20010,
         QStringLiteral(
             "Surface géodésique sur Clarke 1866 (NAD 27) : 2 hectares ; la surface UTM en diffère de +0,0500 %")},
    };
    for (const GeodesicTextCase& c : cases) {
        // Nothing in the loop returns to English, so French cases have to stay behind the English
        // ones.
        if (c.french) {
            useFrench();
            useFrenchRegionalSettings();
        }
        // Filled by hand, so the wording is tested without any projection. The percentage is
        // relative to the geodesic area: (20010 - 20000) / 20000 is +0.0500 %, and (123358 -
        // 123456.7) / 123456.7 is -0.0799 %. The plus sign is written out.
        OutlineCheck check;
        check.units = CoordinateUnits::LongitudeLatitude;
        check.coordinateSystem = c.system;
        check.geodesicArea = c.geodesic;
        check.planeArea = c.plane;
        EXPECT_EQ(Describing_GeodesicArea(check), c.text) << c.name;
    }
}

} // namespace
