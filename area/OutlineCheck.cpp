#include "area/OutlineCheck.h"

#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace lignovar {
namespace {

// How many crossings or repeated vertices a warning names; the others are
// counted.
constexpr size_t NamedAtMost = 5;

// Drops every message while the vertex text is read for a preview, keeping
// the regional settings the numbers are read with.
class QuietServices final : public PlatformServices {
public:
    // Holds its own QLocale, so it stays usable once the services the locale came from are no
    // longer the installed ones.
    explicit QuietServices(QLocale regional) : regional_(std::move(regional)) {}
    void show(const MessageRecord&) override {}
    bool ask(const MessageRecord&) override { return false; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override { return std::nullopt; }
    const QLocale& locale() const override { return regional_; }
    void debug(const QString&) override {}

private:
    QLocale regional_;
};

// Puts silent services in place for the lifetime of the object and gives the earlier ones back on
// every way out, an exception included. Each scope holds the services it replaced, so nested
// scopes must end in reverse order.
class QuietScope {
public:
    // The locale is read from the current services before install replaces them, so a preview
    // parses numbers by the same regional settings as the real computation.
    QuietScope() : previous_(Platform::install(std::make_unique<QuietServices>(Platform::get().locale()))) {}
    ~QuietScope() { Platform::install(std::move(previous_)); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    // Owned here while the silent services are installed; the destructor moves them back.
    std::unique_ptr<PlatformServices> previous_;
};

// Twice the signed area of the triangle a, b, c: positive when c lies left
// of a -> b.
double orientation(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c)
{
    // Cross product of b - a and c - a. With a (0,0), b (4,0) and c (1,2) it is 4 * 2 - 0 * 1 = 8,
    // twice the triangle's area of 4. Zero means that the three points lie on one line.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether c, on the line through a and b, lies within the segment a-b.
bool withinSegment(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c)
{
    // Only the bounding box is tested, so the answer holds only once orientation has given 0 for
    // the three points. Both ends count as within.
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y
           && c.y <= std::max(a.y, b.y);
}

// Zero is on neither side, so an end lying exactly on the other line is no proper crossing here;
// edgesMeeting handles that touch separately.
bool oppositeSides(double first, double second) { return (first > 0 && second < 0) || (first < 0 && second > 0); }

// How many crossings are counted, and how many pairs of edges compared,
// before the count says "at least".
constexpr size_t CountedAtMost = 100000;
// Pairs are counted after neighbours are skipped but before the bounding boxes are compared, so a
// pair that is cheaply ruled out uses up the allowance too.
constexpr std::uint64_t ComparedAtMost = 100'000'000;
// Cells along the longer side of the outline at most.
constexpr double MaximumCellsPerSide = 4096;

// What the search hands to CheckingOutline. The count can exceed the size of the list, which stops
// growing at MarkedCrossingsAtMost, and countExact turns false as soon as either limit stops the
// search.
struct CrossingSearch {
    std::vector<EdgeCrossing> crossings; // the first by edge order
    size_t count = 0;
    bool countExact = true;
};

// The closed ring of the first size vertices, edge by edge.
struct Ring {
    const std::vector<PlanePoint>& vertices;
    size_t size;
    PlanePoint from(size_t edge) const { return vertices[edge]; }
    PlanePoint to(size_t edge) const { return vertices[(edge + 1) % size]; }
};

// The uniform grid the edges are bucketed in, over their bounds.
struct CrossingGrid {
    double minX;
    double minY;
    double cell;
    std::uint64_t columns;
    std::uint64_t rows;
    double margin; // widening of an edge against rounding
    std::uint64_t column(double x) const
    {
        return static_cast<std::uint64_t>(
            std::clamp(std::floor((x - minX) / cell), 0.0, static_cast<double>(columns - 1)));
    }
    std::uint64_t row(double y) const
    {
        return static_cast<std::uint64_t>(
            std::clamp(std::floor((y - minY) / cell), 0.0, static_cast<double>(rows - 1)));
    }
};

// The edges of the ring that are more than a point go to edges, and the
// grid is sized to them; none when fewer than two are.
std::optional<CrossingGrid> sizingGrid(const Ring& ring, std::vector<std::uint32_t>& edges)
{
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    double travel = 0; // sum of |dx| + |dy| of the edges, metres
    for (size_t edge = 0; edge < ring.size; ++edge) {
        const PlanePoint a = ring.from(edge);
        const PlanePoint b = ring.to(edge);
        if (a == b)
            continue;
        edges.push_back(static_cast<std::uint32_t>(edge));
        minX = std::min({minX, a.x, b.x});
        maxX = std::max({maxX, a.x, b.x});
        minY = std::min({minY, a.y, b.y});
        maxY = std::max({maxY, a.y, b.y});
        travel += std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
    }
    if (edges.size() < 2)
        return std::nullopt;

    // Cells of about half the mean edge length: an edge enters a few cells,
    // a cell holds a few edges.
    const double extent = std::max(maxX - minX, maxY - minY);
    double cell = std::max(travel / (2.0 * static_cast<double>(edges.size())), extent / MaximumCellsPerSide);
    if (!(cell > 0))
        cell = 1;
    const auto columns = static_cast<std::uint64_t>((maxX - minX) / cell) + 1;
    const auto rows = static_cast<std::uint64_t>((maxY - minY) / cell) + 1;
    // Far below a cell, far above the rounding of the coordinates.
    const double margin =
        cell * 1e-6 + std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)}) * 1e-12;
    return CrossingGrid{minX, minY, cell, columns, rows, margin};
}

// (cell, edge) for every cell each edge passes, in edge order.
std::vector<std::pair<std::uint64_t, std::uint32_t>> bucketingEdges(const Ring& ring, const CrossingGrid& grid,
                                                                    const std::vector<std::uint32_t>& edges)
{
    std::vector<std::pair<std::uint64_t, std::uint32_t>> entries;
    entries.reserve(edges.size() * 3);
    for (const std::uint32_t edge : edges) {
        const PlanePoint a = ring.from(edge);
        const PlanePoint b = ring.to(edge);
        const double west = std::min(a.x, b.x);
        const double east = std::max(a.x, b.x);
        const double slope = a.x == b.x ? 0 : (b.y - a.y) / (b.x - a.x);
        const auto yAt = [&](double x) { return a.x == b.x ? a.y : a.y + (x - a.x) * slope; };
        for (std::uint64_t c = grid.column(west - grid.margin), last = grid.column(east + grid.margin); c <= last;
             ++c) {
            // The part of the edge over this column.
            const double left = std::max(west, grid.minX + static_cast<double>(c) * grid.cell);
            const double right = std::min(east, grid.minX + static_cast<double>(c + 1) * grid.cell);
            double south = std::min(a.y, b.y);
            double north = std::max(a.y, b.y);
            if (a.x != b.x && left <= right) {
                south = std::min(yAt(left), yAt(right));
                north = std::max(yAt(left), yAt(right));
            }
            for (std::uint64_t r = grid.row(south - grid.margin), top = grid.row(north + grid.margin); r <= top; ++r)
                entries.emplace_back(r * grid.columns + c, edge);
        }
    }
    return entries;
}

// Edge by edge, each compared with the later edges it shares a cell with
// in ascending order: crossings come in edge order, so those found when a
// bound stops the search are the first ones.
void scanningPairs(const Ring& ring, const std::vector<std::pair<std::uint64_t, std::uint32_t>>& entries,
                   CrossingSearch& search)
{
    // The same entries by cell, then edge.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byCell = entries;
    std::sort(byCell.begin(), byCell.end());
    std::uint64_t compared = 0;
    std::vector<std::uint32_t> later;
    for (size_t start = 0; start < entries.size() && search.countExact;) {
        const std::uint32_t a = entries[start].second;
        size_t end = start + 1;
        while (end < entries.size() && entries[end].second == a)
            ++end;
        later.clear();
        for (size_t k = start; k < end; ++k) {
            // The edges of a cell ascend: those after a follow its entry.
            for (auto e = std::upper_bound(byCell.begin(), byCell.end(), entries[k]);
                 e != byCell.end() && e->first == entries[k].first; ++e)
                later.push_back(e->second);
        }
        std::sort(later.begin(), later.end());
        later.erase(std::unique(later.begin(), later.end()), later.end());
        for (const std::uint32_t b : later) {
            if (b == a + 1 || (a == 0 && b == ring.size - 1))
                continue; // neighbours share a vertex
            if (++compared > ComparedAtMost) {
                search.countExact = false;
                break;
            }
            if (std::max(ring.from(b).y, ring.to(b).y) < std::min(ring.from(a).y, ring.to(a).y)
                || std::min(ring.from(b).y, ring.to(b).y) > std::max(ring.from(a).y, ring.to(a).y)
                || std::max(ring.from(b).x, ring.to(b).x) < std::min(ring.from(a).x, ring.to(a).x)
                || std::min(ring.from(b).x, ring.to(b).x) > std::max(ring.from(a).x, ring.to(a).x))
                continue;
            const std::optional<PlanePoint> point = edgesMeeting(ring.from(a), ring.to(a), ring.from(b), ring.to(b));
            if (!point)
                continue;
            ++search.count;
            if (search.crossings.size() < MarkedCrossingsAtMost)
                search.crossings.push_back({a, b, *point});
            if (search.count == CountedAtMost) {
                search.countExact = false;
                break;
            }
        }
        start = end;
    }
}

// Where the edges of the ring meet, found cell by cell of a uniform grid:
// an edge enters every cell its segment passes (with a margin against
// rounding), and only edges that share a cell are compared, so a long GPS
// track costs about its number of edges. The count stops at
// CountedAtMost, and the pairs compared at ComparedAtMost (edges bunched
// far closer than their mean length); past either it says "at least".
CrossingSearch findingCrossings(const std::vector<PlanePoint>& vertices, size_t ringSize)
{
    CrossingSearch search;
    if (ringSize < 4)
        return search;
    const Ring ring{vertices, ringSize};
    std::vector<std::uint32_t> edges;
    if (const std::optional<CrossingGrid> grid = sizingGrid(ring, edges))
        scanningPairs(ring, bucketingEdges(ring, *grid, edges), search);
    return search;
}

// Vertices equal to an earlier one, by the order of the later one; the last
// vertex repeating the first is the closing of the ring, not a repeat.
std::vector<RepeatedVertex> findingRepeats(const std::vector<PlanePoint>& points)
{
    std::vector<size_t> order(points.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto key = [&](size_t i) { return std::pair(points[i].x, points[i].y); };
    // Sorting positions rather than points keeps the list numbers. The sort is stable, so the
    // first position in a group of equal points is the earliest occurrence.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    std::vector<RepeatedVertex> repeats;
    for (size_t start = 0; start < order.size();) {
        size_t end = start + 1;
        while (end < order.size() && points[order[end]] == points[order[start]])
            ++end;
        for (size_t k = start + 1; k < end; ++k) {
            // For the points A, B, A, C, A the group of A is 0, 2, 4. Position 2 is reported as a
            // repeat of 0, while 4 is the last vertex and repeats vertex 0, so it only closes the
            // ring.
            const bool closing = order[start] == 0 && order[k] == points.size() - 1;
            if (!closing)
                repeats.push_back({order[start], order[k]});
        }
        start = end;
    }
    // The groups come out by coordinate; this restores the order of the list.
    std::sort(repeats.begin(), repeats.end(),
              [](const RepeatedVertex& a, const RepeatedVertex& b) { return a.repeat < b.repeat; });
    return repeats;
}

double planeAreaOf(const std::vector<PlanePoint>& vertices)
{
    // Rows built by polygonOf hold two values each, so the fallback of 0 is not reached here.
    return polygonOf(vertices).CalculatingPolygoArea().value_or(0.0);
}

// Area in square metres of the geodesic polygon through the points
// (longitude, latitude in degrees) on the ellipsoid; either orientation.
std::optional<double> geodesicAreaOf(const std::vector<PlanePoint>& lonLat, const Ellipsoid& ellipsoid)
{
    const GeographicLib::Geodesic geodesic(ellipsoid.a, ellipsoid.f);
    GeographicLib::PolygonArea polygon(geodesic);
    // GeographicLib takes the latitude first, while the points carry the longitude in x, hence the
    // swapped arguments. A closing vertex that repeats the first adds an edge of length 0 and
    // leaves the area as it was.
    for (const PlanePoint& point : lonLat)
        polygon.AddPoint(point.y, point.x);
    double perimeter = 0;
    double area = 0;
    // Signed, so that a clockwise list gives minus its area rather than the
    // rest of the ellipsoid.
    polygon.Compute(false, true, perimeter, area);
    if (!std::isfinite(area))
        return std::nullopt;
    return std::fabs(area);
}

// "2-3": the vertices an edge joins, numbered from 1.
QString edgeName(size_t edge, size_t ringSize)
{
    // In a ring of 5, edge 1 gives "2-3" and edge 4 gives "5-1", since (4 + 1) % 5 + 1 = 1.
    return QStringLiteral("%1-%2").arg(edge + 1).arg((edge + 1) % ringSize + 1);
}

// The tail of a shortened list: 7 repeats with 5 listed give ", and 2 more repeated vertices". The
// early return also keeps the unsigned subtraction from wrapping when fewer than the allowed
// number exist.
QString andMore(size_t listed, size_t total, const char16_t* englishWhat, const char16_t* frenchWhat)
{
    if (total <= listed)
        return {};
    return choose(u", and %1 more %2", u", et %1 %2 de plus").arg(total - listed).arg(choose(englishWhat, frenchWhat));
}

} // namespace

std::optional<PlanePoint> edgesMeeting(const PlanePoint& p1, const PlanePoint& p2, const PlanePoint& q1,
                                       const PlanePoint& q2)
{
    // Each value tells on which side of one segment's line an end of the other lies. The segments
    // cross properly when the ends are on opposite sides both ways.
    const double d1 = orientation(q1, q2, p1);
    const double d2 = orientation(q1, q2, p2);
    const double d3 = orientation(p1, p2, q1);
    const double d4 = orientation(p1, p2, q2);
    if (oppositeSides(d1, d2) && oppositeSides(d3, d4)) {
        // The orientation changes linearly along p1-p2, so its zero gives the share of the way.
        // For (0,0)-(4,4) against (0,4)-(4,0), d1 = -16 and d2 = 16, so t = -16 / -32 = 0.5 and
        // the point is (2,2). Opposite signs keep the divisor from being 0.
        const double t = d1 / (d1 - d2);
        return PlanePoint{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
    }
    const auto endOfQ = [&](const PlanePoint& point) { return point == q1 || point == q2; };
    const auto endOfP = [&](const PlanePoint& point) { return point == p1 || point == p2; };
    // From here one end lies exactly on the other segment. An end that is also an end of the other
    // segment is passed over, so a shared vertex is no crossing, while a vertex resting inside
    // another edge is.
    if (d1 == 0 && withinSegment(q1, q2, p1) && !endOfQ(p1))
        return p1;
    if (d2 == 0 && withinSegment(q1, q2, p2) && !endOfQ(p2))
        return p2;
    if (d3 == 0 && withinSegment(p1, p2, q1) && !endOfP(q1))
        return q1;
    if (d4 == 0 && withinSegment(p1, p2, q2) && !endOfP(q2))
        return q2;
    return std::nullopt;
}

PolygonArea polygonOf(const std::vector<PlanePoint>& points)
{
    // Only the coordinate rows are filled. coordNumbersGiven stays empty, which is why
    // CheckingOutline falls back on the row size when that list is shorter.
    PolygonArea polygon;
    polygon.coordArray.emplace();
    for (const PlanePoint& point : points)
        polygon.coordArray->push_back({point.x, point.y});
    return polygon;
}

OutlineCheck CheckingOutline(const PolygonArea& polygon, CoordinateUnits units,
                             std::optional<CoordinateSystem> coordinateSystem)
{
    OutlineCheck check;
    check.units = units;
    check.coordinateSystem = coordinateSystem;

    const bool longitudeLatitude = units == CoordinateUnits::LongitudeLatitude;
    // The pairs of the list up to the first row too short to be a vertex,
    // where the projection stops too.
    std::vector<PlanePoint> pairs;
    if (polygon.coordArray) {
        const std::vector<PolygonArea::Row>& rows = *polygon.coordArray;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].size() < 2 && !check.shortRow)
                check.shortRow = i;
            if (!check.shortRow)
                pairs.push_back({rows[i][0], rows[i][1]});
            // Metres take one number per coordinate; a longitude or latitude
            // may take degrees, minutes and seconds, so its fields count.
            const int values = !longitudeLatitude && i < polygon.coordNumbersGiven.size()
                                   ? polygon.coordNumbersGiven[i]
                                   : static_cast<int>(rows[i].size());
            if (values > 2)
                check.overfull.push_back({i, values});
        }
    }
    if (longitudeLatitude) {
        if (polygon.coordUTM) {
            pairs.resize(std::min(pairs.size(), polygon.coordUTM->size()));
            for (size_t i = 0; i < pairs.size(); ++i)
                check.vertices.push_back({(*polygon.coordUTM)[i][0], (*polygon.coordUTM)[i][1]});
        }
        std::vector<int> zones;
        for (const PlanePoint& pair : pairs)
            zones.push_back(utmZoneOf(pair.x));
        std::sort(zones.begin(), zones.end());
        zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
        check.zones = std::move(zones);
        if (const std::optional<double> meridian = polygon.sharedCentralMeridian())
            check.sharedZone = utmZoneOf(*meridian);
        if (const std::optional<LongitudeRange> range = polygon.longitudeRange())
            check.longitudeSpan = range->span();
        if (coordinateSystem && pairs.size() >= 3)
            check.geodesicArea = geodesicAreaOf(pairs, ellipsoidOf(*coordinateSystem));
    } else {
        check.vertices = pairs;
    }
    check.vertexCount = pairs.size();
    check.ringSize = pairs.size() >= 2 && pairs.back() == pairs.front() ? pairs.size() - 1 : pairs.size();
    check.repeats = findingRepeats(pairs);
    // A projection far outside its domain gives infinities: such an outline
    // cannot be drawn nor swept.
    const bool finite = std::all_of(check.vertices.begin(), check.vertices.end(),
                                    [](const PlanePoint& v) { return std::isfinite(v.x) && std::isfinite(v.y); });
    if (!finite)
        check.vertices.clear();
    if (!check.vertices.empty()) {
        CrossingSearch search = findingCrossings(check.vertices, check.ringSize);
        check.crossings = std::move(search.crossings);
        check.crossingCount = search.count;
        check.crossingCountExact = search.countExact;
        check.planeArea = planeAreaOf(check.vertices);
    }
    return check;
}

OutlineCheck CheckingVerticeText(const QString& verticeText, CoordinateUnits units,
                                 std::optional<CoordinateSystem> coordinateSystem)
{
    // Must stand before the reading and the projection, both of which report trouble through the
    // platform services.
    const QuietScope quiet;
    PolygonArea polygon;
    polygon.LoadingCoordData_from_CoordinaRichTextBox(verticeText);
    if (units == CoordinateUnits::LongitudeLatitude && coordinateSystem) {
        const Ellipsoid ellipsoid = ellipsoidOf(*coordinateSystem);
        // The result can be ignored: the projection stops at a row that is too short, and
        // CheckingOutline finds that row again by itself.
        polygon.Converting_Long_Lat_to_UTM(ellipsoid.a, ellipsoid.f);
    }
    return CheckingOutline(polygon, units, coordinateSystem);
}

QStringList Describing_OutlineWarnings(const OutlineCheck& check)
{
    QStringList warnings;
    if (check.shortRow)
        warnings.append(choose(u"vertex %1 has fewer than two values", u"le sommet %1 a moins de deux valeurs")
                            .arg(*check.shortRow + 1));
    else if (check.vertexCount > 0 && check.ringSize < 3)
        warnings.append(choose(u"Fewer than three vertices: the outline encloses no area.",
                               u"Moins de trois sommets : le contour n'entoure aucune surface."));
    if (check.crossingCount > 0) {
        QStringList pairs;
        for (size_t i = 0; i < std::min(check.crossings.size(), NamedAtMost); ++i)
            pairs.append(choose(u"edges %1 and %2", u"côtés %1 et %2")
                             .arg(edgeName(check.crossings[i].firstEdge, check.ringSize),
                                  edgeName(check.crossings[i].secondEdge, check.ringSize)));
        warnings.append(
            choose(u"The outline crosses itself (marked on the drawing): %1%2. The area of a crossing "
                   u"outline is not the area inside it.",
                   u"Le contour se croise (marqué sur le dessin) : %1%2. La surface d'un contour qui se "
                   u"croise n'est pas la surface qu'il entoure.")
                .arg(pairs.join(QStringLiteral("; ")),
                     check.crossingCountExact
                         ? andMore(NamedAtMost, check.crossingCount, u"crossings", u"croisements")
                         : choose(u", and at least %1 more crossings", u", et au moins %1 croisements de plus")
                               .arg(check.crossingCount - std::min(check.crossingCount, NamedAtMost))));
    } else if (!check.crossingCountExact) {
        warnings.append(choose(u"The outline has too many edges close together for every crossing to be looked for.",
                               u"Le contour a trop de côtés serrés pour que tous les croisements soient cherchés."));
    }
    if (check.sharedZone) {
        QStringList zones;
        for (const int zone : check.zones)
            zones.append(QString::number(zone));
        const QString last = zones.takeLast();
        warnings.append(choose(u"vertices in zones %1 and %2: all projected in zone %3",
                               u"sommets dans les zones %1 et %2 : tous projetés dans la zone %3")
                            .arg(zones.join(QStringLiteral(", ")), last)
                            .arg(*check.sharedZone));
    }
    if (check.longitudeSpan && *check.longitudeSpan > 6.0 && check.geodesicArea)
        warnings.append(
            choose(u"The outline spans %1 degrees of longitude, more than a UTM zone: its UTM area (%2 hectares) is "
                   u"far from its geodesic area (%3 hectares).",
                   u"Le contour s'étend sur %1 degrés de longitude, plus qu'une zone UTM : sa surface UTM (%2 "
                   u"hectares) est loin de sa surface géodésique (%3 hectares).")
                .arg(Numbers::fixed(*check.longitudeSpan, 2),
                     Numbers::generalSingle(static_cast<float>(check.planeArea) / 10000.0f),
                     Numbers::generalSingle(static_cast<float>(*check.geodesicArea / 10000.0))));
    if (!check.repeats.empty()) {
        QStringList repeats;
        for (size_t i = 0; i < std::min(check.repeats.size(), NamedAtMost); ++i)
            repeats.append(choose(u"vertex %1 repeats vertex %2", u"le sommet %1 répète le sommet %2")
                               .arg(check.repeats[i].repeat + 1)
                               .arg(check.repeats[i].first + 1));
        QString text = repeats.join(QStringLiteral("; "))
                       + andMore(NamedAtMost, check.repeats.size(), u"repeated vertices", u"sommets répétés")
                       + QLatin1Char('.');
        text[0] = text[0].toUpper();
        warnings.append(text);
    }
    if (!check.overfull.empty()) {
        QStringList vertices;
        for (size_t i = 0; i < std::min(check.overfull.size(), NamedAtMost); ++i)
            vertices.append(choose(u"vertex %1 holds %2 values", u"le sommet %1 a %2 valeurs")
                                .arg(check.overfull[i].vertex + 1)
                                .arg(check.overfull[i].values));
        warnings.append(vertices.join(QStringLiteral(", "))
                        + andMore(NamedAtMost, check.overfull.size(), u"vertices", u"sommets")
                        + choose(u"; a decimal comma splits a number: use a point",
                                 u" ; une virgule décimale coupe un nombre : utilisez un point"));
    }
    return warnings;
}

std::optional<double> utmDifferencePercent(const OutlineCheck& check)
{
    // Dividing by a geodesic area of 0 would give an infinity or NaN instead of a percentage.
    if (!check.geodesicArea || *check.geodesicArea == 0)
        return std::nullopt;
    // Positive when the UTM area is the larger one: 10004 against 10000 square metres gives 0.04.
    return (check.planeArea - *check.geodesicArea) / *check.geodesicArea * 100.0;
}

QString Describing_GeodesicArea(const OutlineCheck& check)
{
    if (!check.geodesicArea || !check.coordinateSystem)
        return {};
    const QString hectares = Numbers::generalSingle(static_cast<float>(*check.geodesicArea / 10000.0));
    // The ellipsoid, and the list entry that chose it when its name differs.
    QString ellipsoid = ellipsoidNameOf(*check.coordinateSystem);
    // NoGPS reads "GRS 80 (No GPS)" and NAD27 "Clarke 1866 (NAD 27)", while WGS84 has the same
    // name in both lists and gets no brackets.
    if (const QString entry = coordinateSystemName(*check.coordinateSystem); entry != ellipsoid)
        ellipsoid += QStringLiteral(" (") + entry + QLatin1Char(')');
    QString text = choose(u"Geodesic area on %1: %2 hectares", u"Surface géodésique sur %1 : %2 hectares")
                       .arg(ellipsoid, hectares);
    if (const std::optional<double> difference = utmDifferencePercent(check)) {
        // A plus sign is added by hand so that the direction of the difference is plain; a
        // negative number carries its own sign.
        const QString sign = *difference > 0 ? QStringLiteral("+") : QString();
        text += choose(u"; the UTM area differs from it by %1 %", u" ; la surface UTM en diffère de %1 %")
                    .arg(sign + Numbers::fixed(*difference, 4));
    }
    return text;
}

} // namespace lignovar
