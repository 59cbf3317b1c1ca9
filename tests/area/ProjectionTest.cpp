#include "area/PolygonArea.h"
#include "tests/area/AreaTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <GeographicLib/TransverseMercatorExact.hpp>

#include <cmath>
#include <iostream>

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
    for (int latitudeStep = -139; latitudeStep <= 139; ++latitudeStep) // -69.5 to 69.5 degrees
        for (int offsetStep = -60; offsetStep <= 59; ++offsetStep)     // -3 to 2.95 degrees
            rows.push_back({-69.0 + offsetStep * 0.05, latitudeStep * 0.5});
    rows.push_back({-72.0, 69.9});    // 3 degrees west of -69, near 70 degrees
    rows.push_back({-66.001, -69.9}); // almost 3 degrees east, south
    rows.push_back({177.0, 0.0});     // on a central meridian, at the equator

    double largest = 0.0;
    for (CoordinateSystem system : coordinateSystems) {
        const Ellipsoid ellipsoid = ellipsoidOf(system);
        PolygonArea polygon = withRows(rows);
        ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(ellipsoid.a, ellipsoid.f));
        ASSERT_EQ(polygon.coordUTM->size(), rows.size());
        const GeographicLib::TransverseMercatorExact reference(ellipsoid.a, ellipsoid.f, 0.9996);
        double largestHere = 0.0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const double longitude = rows[i][0];
            const double latitude = rows[i][1];
            double x = 0;
            double y = 0;
            reference.Forward(PolygonArea::getUTM_meridien_refe(longitude), latitude, longitude, x, y);
            const auto [easting, northing] = (*polygon.coordUTM)[i];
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
    RecordProperty("largest_difference_micrometres", static_cast<int>(std::lround(largest * 1e6)));
}

TEST_F(ProjectionTest, WorkedExampleLiesInTheZoneOfMeridianMinus69)
{
    PolygonArea polygon = withRows({{-71.284996, 46.779001}});
    const Ellipsoid wgs84 = ellipsoidOf(CoordinateSystem::WGS84);
    ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(wgs84.a, wgs84.f));
    // About 174 km west of the false easting, 5183 km north of the equator.
    EXPECT_NEAR(500000.0 - (*polygon.coordUTM)[0][0], 174430.0, 1.0);
    EXPECT_NEAR((*polygon.coordUTM)[0][1], 5183141.0, 1.0);
}

TEST_F(ProjectionTest, EachVertexUsesTheZoneOfItsOwnLongitude)
{
    PolygonArea polygon = withRows({{-71.9, 46.0}, {-72.1, 46.0}});
    const Ellipsoid wgs84 = ellipsoidOf(CoordinateSystem::WGS84);
    ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(wgs84.a, wgs84.f));
    EXPECT_LT((*polygon.coordUTM)[0][0], 300000.0); // 2.9 degrees west of -69
    EXPECT_GT((*polygon.coordUTM)[1][0], 700000.0); // 2.9 degrees east of -75
}

TEST_F(ProjectionTest, EllipsoidsOfTheCoordinateSystems)
{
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
    EXPECT_EQ(coordinateSystemFromName(QStringLiteral("WGS84")), std::nullopt);
    EXPECT_EQ(static_cast<int>(CoordinateSystem::NAD27), 2); // position in the list
}

TEST_F(ProjectionTest, RowWithOneValueStopsTheConversion)
{
    PolygonArea polygon = withRows({{-71.0, 46.0}, {5.0}, {-71.0, 47.0}});
    const Ellipsoid wgs84 = ellipsoidOf(CoordinateSystem::WGS84);
    EXPECT_FALSE(polygon.Converting_Long_Lat_to_UTM(wgs84.a, wgs84.f));
    ASSERT_TRUE(polygon.coordUTM.has_value());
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
    EXPECT_TRUE(polygon.Converting_Long_Lat_to_UTM(6378137.0, 0.0033528106647474805));
    EXPECT_FALSE(polygon.coordUTM.has_value());

    polygon.coordArray = std::vector<PolygonArea::Row>{{-71.0, 46.0}, {-71.0, 46.1}, {-71.1, 46.1}};
    ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(6378137.0, 0.0033528106647474805));
    polygon.coordArray = std::vector<PolygonArea::Row>{{-71.0, 46.0}};
    ASSERT_TRUE(polygon.Converting_Long_Lat_to_UTM(6378137.0, 0.0033528106647474805));
    EXPECT_EQ(polygon.coordUTM->size(), 1u);
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
