/*
 * Checks the conversion of longitude/latitude rows to UTM: which central meridian is taken, how
 * close the result comes to GeographicLib's exact projection, and what a short row or an absent
 * list leads to. Rows go into coordArray with the longitude first, Converting_Long_Lat_to_UTM
 * receives the a and f of an ellipsoid, and the easting and northing are read from the optional
 * coordUTM. That optional is empty until a conversion fills it, so the order is always rows,
 * conversion, result. Messages raised on the way are read back through platform().
 */
#include "area/PolygonArea.h"
#include "tests/area/AreaTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <GeographicLib/TransverseMercatorExact.hpp>

#include <cmath>
#include <iostream>
#include <optional>

using namespace lignovar;
using namespace lignovar::testing;

namespace {

class ProjectionTest : public LignovarTest {};

PolygonArea withRows(std::vector<PolygonArea::Row> rows)
{
    PolygonArea polygon;
    polygon.coordArray = std::move(rows);
    return polygon;
}

TEST_F(ProjectionTest, CentralMeridianOfTheSixDegreeZone)
{
    // The expected values follow 6 * floor(longitude / 6) + 3, so a zone owns its western edge:
    // -72.0 gives -72 + 3 = -69, while -72.5 gives -78 + 3 = -75. Rounding toward zero instead of
    // down would put -0.5 into the zone of 3.
    const struct {
        const char* name;
        double longitude;
        double meridian;
    } cases[] = {
        {"west of -72", -72.5, -75},
        {"zone edge -72", -72.0, -69},
        {"just west of Greenwich", -0.5, -3},
        {"just east of Greenwich", 0.5, 3},
        {"east", 69.5, 69},
        {"worked example", -71.284996, -69},
        {"antimeridian west", -180.0, -177},
        {"last zone", 179.9, 177},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PolygonArea::getUTM_meridien_refe(c.longitude), c.meridian) << c.name;
}

// GeographicLib's exact transverse Mercator with the UTM scale, false easting
// 500000 m and no false northing is the reference. Within 3 degrees of the
// central meridian and below 70 degrees of latitude the truncated series
// must agree to better than 1 cm.
TEST_F(ProjectionTest, AgreesWithExactTransverseMercatorNearTheCentralMeridian)
{
    std::vector<PolygonArea::Row> rows{{-71.284996, 46.779001}};
    // Whole-number steps keep rounding errors from adding up over the 279 by 120 grid. The offsets
    // stop at 2.95 degrees because -66.0 already belongs to the next zone, whose meridian is -63.
    for (int latitudeStep = -139; latitudeStep <= 139; ++latitudeStep) // -69.5 to 69.5 degrees
        for (int offsetStep = -60; offsetStep <= 59; ++offsetStep)     // -3 to 2.95 degrees
            rows.push_back({-69.0 + offsetStep * 0.05, latitudeStep * 0.5});
    rows.push_back({-72.0, 69.9});    // 3 degrees west of -69, near 70 degrees
    rows.push_back({-66.001, -69.9}); // almost 3 degrees east, south
    rows.push_back({177.0, 0.0});     // on a central meridian, at the equator

    double largest = 0.0;
    for (CoordinateSystem system : coordinateSystems) {
        const Ellipsoid ellipsoid = ellipsoidOf(system);
        const GeographicLib::TransverseMercatorExact reference(ellipsoid.a, ellipsoid.f, 0.9996);
        double largestHere = 0.0;
        for (const PolygonArea::Row& row : rows) {
            // Each vertex alone, in the zone of its own longitude.
            PolygonArea polygon = withRows({row});
            // ASSERT rather than EXPECT, because coordUTM is dereferenced below.
            ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(ellipsoid.a, ellipsoid.f));
            const double longitude = row[0];
            const double latitude = row[1];
            double x = 0;
            double y = 0;
            // Forward takes the central meridian, then latitude before longitude, the reverse of
            // the order in a row. Its x is measured from the meridian, hence the 500000 added in
            // the comparisons.
            reference.Forward(PolygonArea::getUTM_meridien_refe(longitude), latitude, longitude, x, y);
            const auto [easting, northing] = (*polygon.coordUTM)[0];
            EXPECT_NEAR(easting, x + 500000.0, 0.01)
                << coordinateSystemName(system).toStdString() << " at " << longitude << ", " << latitude;
            EXPECT_NEAR(northing, y, 0.01)
                << coordinateSystemName(system).toStdString() << " at " << longitude << ", " << latitude;
            largestHere = std::max({largestHere, std::fabs(easting - (x + 500000.0)), std::fabs(northing - y)});
        }
        std::cout << "largest difference from the exact projection, " << coordinateSystemName(system).toStdString()
                  << ": " << largestHere << " m\n";
        largest = std::max(largest, largestHere);
    }
    // The property is an integer, so metres are scaled to whole micrometres; the 1 cm tolerance
    // corresponds to 10000.
    RecordProperty("largest_difference_micrometres", static_cast<int>(std::lround(largest * 1e6)));
}

TEST_F(ProjectionTest, WorkedExampleLiesInTheZoneOfMeridianMinus69)
{
    // Written-out figures, independent of the reference library: the easting is about 500000 -
    // 174430 = 325570 m.
    PolygonArea polygon = withRows({{-71.284996, 46.779001}});
    const Ellipsoid wgs84 = ellipsoidOf(CoordinateSystem::WGS84);
    ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(wgs84.a, wgs84.f));
    // About 174 km west of the false easting, 5183 km north of the equator.
    EXPECT_NEAR(500000.0 - (*polygon.coordUTM)[0][0], 174430.0, 1.0);
    EXPECT_NEAR((*polygon.coordUTM)[0][1], 5183141.0, 1.0);
}

// The meridian serves twice: as the value sharedCentralMeridian() must return and as the origin of
// the reference projection.
struct SharedMeridianCase {
    const char* name;
    std::vector<PolygonArea::Row> rows;
    std::optional<double> meridian; // none: each vertex in the zone of its own longitude
};

TEST_F(ProjectionTest, VerticesOfSeveralZonesAllUseTheMeridianOfTheirMiddle)
{
    // The middle is halfway between the westernmost and easternmost longitude, not the mean of the
    // vertices. In the second case -71.9 and -72.1 give -72.0, which belongs to -69, whereas the
    // mean of the three, about -72.03, would give -75. Across 180 the longitudes are taken as
    // continuous: 179.9 and -179.7 (180.3) meet at 180.1, that is -179.9, in the zone of -177.
    const SharedMeridianCase cases[] = {
        {"one zone", {{-71.9, 46.0}, {-71.1, 46.2}, {-69.5, 46.1}}, std::nullopt},
        {"middle on the zone edge", {{-71.9, 46.0}, {-72.1, 46.0}, {-72.1, 46.01}}, -69.0},
        {"middle west of the zone edge", {{-72.3, 46.0}, {-71.9, 46.0}, {-72.0, 46.2}}, -75.0},
        {"southern hemisphere", {{-6.1, -39.0}, {-5.9, -39.0}, {-6.0, -38.8}}, -3.0},
        {"across 180, middle west of it", {{179.8, -16.9}, {-179.9, -16.8}, {179.9, -16.7}}, 177.0},
        {"across 180, middle east of it", {{179.9, -16.9}, {-179.7, -16.8}, {-179.8, -16.7}}, -177.0},
        {"180 and -180 lie in one zone", {{180.0, 10.0}, {-179.5, 10.0}, {-179.5, 10.1}}, std::nullopt},
        {"rows after a short row do not count", {{-71.9, 46.0}, {5.0}, {-72.1, 46.0}}, std::nullopt},
    };
    const Ellipsoid wgs84 = ellipsoidOf(CoordinateSystem::WGS84);
    const GeographicLib::TransverseMercatorExact reference(wgs84.a, wgs84.f, 0.9996);
    for (const SharedMeridianCase& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonArea polygon = withRows(c.rows);
        EXPECT_EQ(polygon.sharedCentralMeridian(), c.meridian);
        // The result is not tested because the case with a short row returns false.
        polygon.Converting_Long_Lat_to_UTM(wgs84.a, wgs84.f);
        // Bounded by the converted vertices, not by c.rows: after a short row coordUTM is shorter,
        // and row[1] would not exist for the row with one value.
        for (size_t i = 0; i < polygon.coordUTM->size(); ++i) {
            const PolygonArea::Row& row = c.rows[i];
            if (!c.meridian) {
                // As each vertex alone, to the last bit.
                PolygonArea alone = withRows({row});
                alone.Converting_Long_Lat_to_UTM(wgs84.a, wgs84.f);
                EXPECT_EQ((*polygon.coordUTM)[i], (*alone.coordUTM)[0]) << "vertex " << i;
                continue;
            }
            double x = 0;
            double y = 0;
            reference.Forward(*c.meridian, row[1], row[0], x, y);
            EXPECT_NEAR((*polygon.coordUTM)[i][0], x + 500000.0, 0.01) << "vertex " << i;
            EXPECT_NEAR((*polygon.coordUTM)[i][1], y, 0.01) << "vertex " << i;
        }
    }
    // The short row leaves a message behind, which is not the subject here.
    platform().messages.clear();
}

TEST_F(ProjectionTest, EllipsoidsOfTheCoordinateSystems)
{
    // a and f are compared exactly: No GPS and WGS 84 share the same a, and their f differs only
    // from the eleventh decimal on.
    const struct {
        CoordinateSystem system;
        const char* name;
        double a;
        double f;
    } cases[] = {
        {CoordinateSystem::NoGPS, "No GPS", 6378137.0, 0.003352810681182319},
        {CoordinateSystem::WGS84, "WGS 84", 6378137.0, 0.0033528106647474805},
        {CoordinateSystem::NAD27, "NAD 27", 6378206.4, 0.0033900753039276207},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coordinateSystemName(c.system), QString::fromLatin1(c.name));
        EXPECT_EQ(coordinateSystemFromName(QString::fromLatin1(c.name)), c.system) << c.name;
        EXPECT_EQ(ellipsoidOf(c.system).a, c.a) << c.name;
        EXPECT_EQ(ellipsoidOf(c.system).f, c.f) << c.name;
    }
    // The lookup needs the displayed spelling, blank included; an unknown name gives no value
    // instead of a default.
    EXPECT_EQ(coordinateSystemFromName(QStringLiteral("WGS84")), std::nullopt);
    EXPECT_EQ(static_cast<int>(CoordinateSystem::NAD27), 2); // position in the list
}

TEST_F(ProjectionTest, RowWithOneValueStopsTheConversion)
{
    PolygonArea polygon = withRows({{-71.0, 46.0}, {5.0}, {-71.0, 47.0}});
    const Ellipsoid wgs84 = ellipsoidOf(CoordinateSystem::WGS84);
    EXPECT_FALSE(polygon.Converting_Long_Lat_to_UTM(wgs84.a, wgs84.f));
    ASSERT_TRUE(polygon.coordUTM.has_value());
    // Only the vertex before the short row is kept; the valid third row is not converted either.
    EXPECT_EQ(polygon.coordUTM->size(), 1u);
    const QString expected = loadingEnglish + "vertex 2 holds fewer than two values";
    EXPECT_EQ(platform().texts(), QStringList{expected});
    EXPECT_EQ(platform().debugLines, QStringList{expected});
    // The area of a partly converted list is refused, not computed from
    // the converted rows alone.
    EXPECT_EQ(polygon.CalculatingPolygoAreaUTM(), std::nullopt);
}

TEST_F(ProjectionTest, AbsentListIsNotConvertedAndANewConversionReplacesTheOld)
{
    PolygonArea polygon;
    // An absent list counts as success although coordUTM stays empty, so a true result alone does
    // not allow dereferencing it.
    EXPECT_TRUE(polygon.Converting_Long_Lat_to_UTM(6378137.0, 0.0033528106647474805));
    EXPECT_FALSE(polygon.coordUTM.has_value());

    polygon.coordArray = std::vector<PolygonArea::Row>{{-71.0, 46.0}, {-71.0, 46.1}, {-71.1, 46.1}};
    ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(6378137.0, 0.0033528106647474805));
    polygon.coordArray = std::vector<PolygonArea::Row>{{-71.0, 46.0}};
    ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(6378137.0, 0.0033528106647474805));
    // One vertex, not four: the second conversion replaces the three earlier results instead of
    // appending to them.
    EXPECT_EQ(polygon.coordUTM->size(), 1u);
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
