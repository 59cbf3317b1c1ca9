#include "area/OutlineCheck.h"

#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include <algorithm>
#include <cmath>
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

class QuietScope {
public:
    QuietScope() : previous_(Platform::install(std::make_unique<QuietServices>(Platform::get().locale()))) {}
    ~QuietScope() { Platform::install(std::move(previous_)); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    std::unique_ptr<PlatformServices> previous_;
};

// Twice the signed area of the triangle a, b, c: positive when c lies left
// of a -> b.
double orientation(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether c, on the line through a and b, lies within the segment a-b.
bool withinSegment(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c)
{
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y
           && c.y <= std::max(a.y, b.y);
}

bool oppositeSides(double first, double second) { return (first > 0 && second < 0) || (first < 0 && second > 0); }

// Where segments p1-p2 and q1-q2 meet, if they do; a point they meet at only
// because an end of each lies there (a repeated vertex) does not count.
std::optional<PlanePoint> meeting(const PlanePoint& p1, const PlanePoint& p2, const PlanePoint& q1,
                                  const PlanePoint& q2)
{
    const double d1 = orientation(q1, q2, p1);
    const double d2 = orientation(q1, q2, p2);
    const double d3 = orientation(p1, p2, q1);
    const double d4 = orientation(p1, p2, q2);
    if (oppositeSides(d1, d2) && oppositeSides(d3, d4)) {
        const double t = d1 / (d1 - d2);
        return PlanePoint{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
    }
    const auto endOfQ = [&](const PlanePoint& point) { return point == q1 || point == q2; };
    const auto endOfP = [&](const PlanePoint& point) { return point == p1 || point == p2; };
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

// Every pair of non-neighbouring edges of the ring that meet, ordered by
// edge. Edges are swept from west to east so that only edges whose
// east-west extents overlap are compared.
std::vector<EdgeCrossing> findingCrossings(const std::vector<PlanePoint>& vertices, size_t ringSize)
{
    std::vector<EdgeCrossing> crossings;
    if (ringSize < 4)
        return crossings;
    const auto from = [&](size_t edge) { return vertices[edge]; };
    const auto to = [&](size_t edge) { return vertices[(edge + 1) % ringSize]; };
    std::vector<size_t> edges;
    for (size_t edge = 0; edge < ringSize; ++edge)
        if (!(from(edge) == to(edge)))
            edges.push_back(edge);
    const auto west = [&](size_t edge) { return std::min(from(edge).x, to(edge).x); };
    const auto east = [&](size_t edge) { return std::max(from(edge).x, to(edge).x); };
    std::sort(edges.begin(), edges.end(), [&](size_t a, size_t b) { return west(a) < west(b); });

    for (size_t i = 0; i < edges.size(); ++i) {
        const size_t a = edges[i];
        const double aEast = east(a);
        const double aSouth = std::min(from(a).y, to(a).y);
        const double aNorth = std::max(from(a).y, to(a).y);
        for (size_t j = i + 1; j < edges.size() && west(edges[j]) <= aEast; ++j) {
            const size_t b = edges[j];
            const size_t low = std::min(a, b);
            const size_t high = std::max(a, b);
            if (high == low + 1 || (low == 0 && high == ringSize - 1))
                continue; // neighbours share a vertex
            if (std::max(from(b).y, to(b).y) < aSouth || std::min(from(b).y, to(b).y) > aNorth)
                continue;
            if (const std::optional<PlanePoint> point = meeting(from(low), to(low), from(high), to(high)))
                crossings.push_back({low, high, *point});
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](const EdgeCrossing& x, const EdgeCrossing& y) {
        return std::pair(x.firstEdge, x.secondEdge) < std::pair(y.firstEdge, y.secondEdge);
    });
    return crossings;
}

// Vertices equal to an earlier one, by the order of the later one; the last
// vertex repeating the first is the closing of the ring, not a repeat.
std::vector<RepeatedVertex> findingRepeats(const std::vector<PlanePoint>& points)
{
    std::vector<size_t> order(points.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto key = [&](size_t i) { return std::pair(points[i].x, points[i].y); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    std::vector<RepeatedVertex> repeats;
    for (size_t start = 0; start < order.size();) {
        size_t end = start + 1;
        while (end < order.size() && points[order[end]] == points[order[start]])
            ++end;
        for (size_t k = start + 1; k < end; ++k) {
            const bool closing = order[start] == 0 && order[k] == points.size() - 1;
            if (!closing)
                repeats.push_back({order[start], order[k]});
        }
        start = end;
    }
    std::sort(repeats.begin(), repeats.end(),
              [](const RepeatedVertex& a, const RepeatedVertex& b) { return a.repeat < b.repeat; });
    return repeats;
}

double planeAreaOf(const std::vector<PlanePoint>& vertices)
{
    PolygonArea plane;
    plane.coordArray.emplace();
    for (const PlanePoint& vertex : vertices)
        plane.coordArray->push_back({vertex.x, vertex.y});
    return plane.CalculatingPolygoArea().value_or(0.0);
}

// Area in square metres of the geodesic polygon through the points
// (longitude, latitude in degrees) on the ellipsoid; either orientation.
std::optional<double> geodesicAreaOf(const std::vector<PlanePoint>& lonLat, const Ellipsoid& ellipsoid)
{
    const GeographicLib::Geodesic geodesic(ellipsoid.a, ellipsoid.f);
    GeographicLib::PolygonArea polygon(geodesic);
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
    return QStringLiteral("%1-%2").arg(edge + 1).arg((edge + 1) % ringSize + 1);
}

QString andMore(size_t listed, size_t total, const char16_t* englishWhat, const char16_t* frenchWhat)
{
    if (total <= listed)
        return {};
    return choose(u", and %1 more %2", u", et %1 %2 de plus").arg(total - listed).arg(choose(englishWhat, frenchWhat));
}

} // namespace

int utmZoneOf(double longitude)
{
    const int zone = static_cast<int>(std::lround((PolygonArea::getUTM_meridien_refe(longitude) + 183.0) / 6.0));
    return ((zone - 1) % 60 + 60) % 60 + 1;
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
    const bool finite = std::all_of(check.vertices.begin(), check.vertices.end(), [](const PlanePoint& v) {
        return std::isfinite(v.x) && std::isfinite(v.y);
    });
    if (!finite)
        check.vertices.clear();
    if (!check.vertices.empty()) {
        check.crossings = findingCrossings(check.vertices, check.ringSize);
        check.planeArea = planeAreaOf(check.vertices);
    }
    return check;
}

OutlineCheck CheckingVerticeText(const QString& verticeText, CoordinateUnits units,
                                 std::optional<CoordinateSystem> coordinateSystem)
{
    const QuietScope quiet;
    PolygonArea polygon;
    polygon.LoadingCoordData_from_CoordinaRichTextBox(verticeText);
    if (units == CoordinateUnits::LongitudeLatitude && coordinateSystem) {
        const Ellipsoid ellipsoid = ellipsoidOf(*coordinateSystem);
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
    if (!check.crossings.empty()) {
        QStringList pairs;
        for (size_t i = 0; i < std::min(check.crossings.size(), NamedAtMost); ++i)
            pairs.append(choose(u"edges %1 and %2", u"côtés %1 et %2")
                             .arg(edgeName(check.crossings[i].firstEdge, check.ringSize),
                                  edgeName(check.crossings[i].secondEdge, check.ringSize)));
        warnings.append(choose(u"The outline crosses itself (marked on the drawing): %1%2. The area of a crossing "
                               u"outline is not the area inside it.",
                               u"Le contour se croise (marqué sur le dessin) : %1%2. La surface d'un contour qui se "
                               u"croise n'est pas la surface qu'il entoure.")
                            .arg(pairs.join(QStringLiteral("; ")),
                                 andMore(NamedAtMost, check.crossings.size(), u"crossings", u"croisements")));
    }
    if (check.zones.size() > 1) {
        QStringList zones;
        for (const int zone : check.zones)
            zones.append(QString::number(zone));
        warnings.append(choose(u"The vertices lie in %1 UTM zones (%2): each vertex is projected in its own zone, so "
                               u"the area of this list is not meaningful.",
                               u"Les sommets sont dans %1 zones UTM (%2) : chaque sommet est projeté dans sa propre "
                               u"zone, la surface de cette liste n'a donc pas de sens.")
                            .arg(check.zones.size())
                            .arg(zones.join(QStringLiteral(", "))));
    }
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
    if (!check.geodesicArea || *check.geodesicArea == 0)
        return std::nullopt;
    return (check.planeArea - *check.geodesicArea) / *check.geodesicArea * 100.0;
}

QString Describing_GeodesicArea(const OutlineCheck& check)
{
    if (!check.geodesicArea || !check.coordinateSystem)
        return {};
    const QString hectares = Numbers::generalSingle(static_cast<float>(*check.geodesicArea / 10000.0));
    // The ellipsoid, and the list entry that chose it when its name differs.
    QString ellipsoid = ellipsoidNameOf(*check.coordinateSystem);
    if (const QString entry = coordinateSystemName(*check.coordinateSystem); entry != ellipsoid)
        ellipsoid += QStringLiteral(" (") + entry + QLatin1Char(')');
    QString text = choose(u"Geodesic area on %1: %2 hectares", u"Surface géodésique sur %1 : %2 hectares")
                       .arg(ellipsoid, hectares);
    if (const std::optional<double> difference = utmDifferencePercent(check)) {
        const QString sign = *difference > 0 ? QStringLiteral("+") : QString();
        text += choose(u"; the UTM area differs from it by %1 %", u" ; la surface UTM en diffère de %1 %")
                    .arg(sign + Numbers::fixed(*difference, 4));
    }
    return text;
}

} // namespace lignovar
