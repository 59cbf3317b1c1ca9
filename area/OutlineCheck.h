#pragma once
// What the area of a vertex list cannot tell: whether the outline crosses
// itself, repeats a vertex, has fewer than three vertices or, for longitude
// and latitude, straddles UTM zones; and, for longitude and latitude, the
// geodesic area of the same outline on the chosen ellipsoid as a check of
// the UTM area. Nothing here changes the area computation or its messages.

#include "area/PolygonArea.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace lignovar {

// A point of the plane, in metres (easting, northing for projected
// longitude/latitude).
struct PlanePoint {
    double x = 0;
    double y = 0;
    bool operator==(const PlanePoint&) const = default;
};

// Two edges of the outline that meet although they are not neighbours.
// Edge i joins vertex i to vertex i + 1 (0-based); the last edge closes the
// ring back to vertex 0.
struct EdgeCrossing {
    size_t firstEdge = 0;
    size_t secondEdge = 0; // greater than firstEdge
    PlanePoint point;      // where they meet, metres
};

// A vertex that repeats an earlier one (0-based list positions). A last
// vertex repeating the first only closes the ring and is not listed.
struct RepeatedVertex {
    size_t first = 0;
    size_t repeat = 0;
};

// A vertex whose line gives more values than the area uses: more than two
// numbers in metres and UTM, more than two fields in longitude/latitude.
// Most often a decimal comma, which separates fields, cut a number in two.
struct OverfullVertex {
    size_t vertex = 0; // 0-based list position
    int values = 0;
};

struct OutlineCheck {
    CoordinateUnits units = CoordinateUnits::Meters;
    std::optional<CoordinateSystem> coordinateSystem;
    // Number of vertices read from the list (rows of at least two values).
    size_t vertexCount = 0;
    // The vertices as drawn, in list order: the metres as read, or the UTM
    // metres of longitude/latitude. Empty for longitude/latitude without a
    // coordinate system, which cannot be projected, and when a projected
    // vertex is not finite.
    std::vector<PlanePoint> vertices;
    // The ring as the edges join it: the vertices without a last one that
    // repeats the first.
    size_t ringSize = 0;
    // The first crossings by edge order (at most MarkedCrossingsAtMost),
    // and how many there are: exactly, or at least that many when the
    // search stopped early.
    std::vector<EdgeCrossing> crossings;
    size_t crossingCount = 0;
    bool crossingCountExact = true;
    std::vector<RepeatedVertex> repeats;
    std::vector<OverfullVertex> overfull;
    // The first row with fewer than two values (0-based), where the outline
    // stops; none when every row holds two.
    std::optional<size_t> shortRow;
    // UTM zones (1 to 60) of longitude/latitude vertices, ascending.
    std::vector<int> zones;
    // The zone every vertex is projected in when they lie in several.
    std::optional<int> sharedZone;
    // Degrees of longitude from the westmost vertex to the eastmost.
    std::optional<double> longitudeSpan;
    // Plane area of the vertices in square metres (the area the window
    // computes, before single precision).
    double planeArea = 0;
    // Geodesic area in square metres of the longitude/latitude outline on
    // the ellipsoid of the coordinate system; none for plane units or without
    // a coordinate system.
    std::optional<double> geodesicArea;
};

// How many crossings a check keeps to mark on the drawing.
inline constexpr size_t MarkedCrossingsAtMost = 1000;

// Where segments p1-p2 and q1-q2 meet, if they do; a point they meet at only
// because an end of each lies there (a repeated vertex) does not count.
std::optional<PlanePoint> edgesMeeting(const PlanePoint& p1, const PlanePoint& p2, const PlanePoint& q1,
                                       const PlanePoint& q2);

// The vertex list of the points, in order, as the area computation holds it.
PolygonArea polygonOf(const std::vector<PlanePoint>& points);

// Checks the vertex list read (and, for longitude/latitude, projected) by
// the area computation. Rows with fewer than two values and rows left
// unprojected are not part of the outline.
OutlineCheck CheckingOutline(const PolygonArea& polygon, CoordinateUnits units,
                             std::optional<CoordinateSystem> coordinateSystem);

// Reads the vertex text as the area computation does, projects it when the
// units are longitude/latitude and a coordinate system is given, and checks
// it, without showing any message (for a preview while the text is typed).
OutlineCheck CheckingVerticeText(const QString& verticeText, CoordinateUnits units,
                                 std::optional<CoordinateSystem> coordinateSystem);

// The warnings of a check, one text each, in the current language: a vertex
// with fewer than two values or else fewer than three vertices, crossing
// edges, several UTM zones (and the zone used) with, beyond the width of a
// zone, both areas, repeated vertices, vertices that give more values than
// they use.
QStringList Describing_OutlineWarnings(const OutlineCheck& check);

// The geodesic area of a longitude/latitude check in hectares on the named
// ellipsoid ("GRS 80 (No GPS)") beside the relative difference of the UTM
// area from it, in the current language; empty when there is no geodesic
// area.
QString Describing_GeodesicArea(const OutlineCheck& check);

// Relative difference of the UTM area from the geodesic one, in percent;
// none without a geodesic area or when it is 0.
std::optional<double> utmDifferencePercent(const OutlineCheck& check);

} // namespace lignovar
