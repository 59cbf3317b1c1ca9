#include "drawing/OutlineDrawing.h"

#include "platform/Numbers.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lignovar {
namespace {

// Room in screen pixels around the outline for the vertex numbers, and
// below it for the scale bar.
constexpr double Margin = 26;
constexpr double ScaleBarRoom = 30;
// Width in screen pixels kept free along the right side for the north
// arrow, so that no vertex or its number comes under it.
constexpr double NorthArrowRoom = 28;
// Where a vertex number is written, from its vertex in screen pixels.
const QPointF LabelOffset(5, -5);
// At most this many vertex numbers are written; beyond, every k-th vertex.
constexpr size_t NumberedAtMost = 60;

const QColor OutlineColour(0x1b, 0x5e, 0x20);
const QColor CrossingColour(0xc6, 0x28, 0x28);

// The largest 1, 2 or 5 times a power of ten not above metres.
double roundLength(double metres)
{
    const double power = std::pow(10.0, std::floor(std::log10(metres)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= metres)
            return step * power;
    return power;
}

QFont labelFont(const Canvas& canvas)
{
    QFont small = canvas.font;
    if (small.pointSizeF() > 0)
        small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    return small;
}

} // namespace

QTransform outlineToCanvas(const OutlineCheck& check, const Canvas& canvas)
{
    const std::vector<PlanePoint>& vertices = check.vertices;
    if (vertices.empty())
        return {};
    double west = vertices[0].x, east = west, south = vertices[0].y, north = south;
    for (const PlanePoint& v : vertices) {
        west = std::min(west, v.x);
        east = std::max(east, v.x);
        south = std::min(south, v.y);
        north = std::max(north, v.y);
    }
    // A straight line or a single point still gets a scale: the line's
    // length, or a millimetre, across.
    const double span = std::max({east - west, north - south, 1.0});
    const double across = std::max(east - west, span * 1e-3);
    const double up = std::max(north - south, span * 1e-3);
    const double unit = canvas.unit;
    const QRectF& bounds = canvas.bounds;
    const double room = std::max(unit, bounds.width() - (2 * Margin + NorthArrowRoom) * unit);
    const double roomUp = std::max(unit, bounds.height() - (2 * Margin + ScaleBarRoom) * unit);
    const double scale = std::min(room / across, roomUp / up);
    const double centreX = (west + east) / 2;
    const double centreY = (south + north) / 2;
    QTransform transform;
    transform.translate(bounds.left() + Margin * unit + room / 2.0, bounds.top() + Margin * unit + roomUp / 2.0);
    transform.scale(scale, -scale);
    transform.translate(-centreX, -centreY);
    return transform;
}

double outlineScaleBarMetres(const OutlineCheck& check, const Canvas& canvas)
{
    if (check.vertices.empty())
        return 0;
    const double unitsPerMetre = outlineToCanvas(check, canvas).m11();
    return roundLength(canvas.bounds.width() / 4.0 / unitsPerMetre);
}

QString outlineScaleBarText(double metres)
{
    if (metres >= 1000)
        return Numbers::general(metres / 1000) + QStringLiteral(" km");
    if (metres >= 1 || metres <= 0)
        return Numbers::general(metres) + QStringLiteral(" m");
    // 15 significant digits hide the last-bit noise of the products.
    if (metres >= 0.01)
        return Numbers::general(metres * 100) + QStringLiteral(" cm");
    return Numbers::general(metres * 1000) + QStringLiteral(" mm");
}

QRectF outlineNorthArrowRect(const Canvas& canvas)
{
    // The arrow's triangle from 10 px down and the N under it.
    const double unit = canvas.unit;
    return {canvas.bounds.right() - 28.0 * unit, canvas.bounds.top() + 10.0 * unit, 20.0 * unit, 31.0 * unit};
}

QRectF outlineVertexLabelRect(const OutlineCheck& check, const Canvas& canvas, size_t vertex)
{
    if (vertex >= check.vertices.size())
        return {};
    const PlanePoint& v = check.vertices[vertex];
    const QPointF at = outlineToCanvas(check, canvas).map(QPointF(v.x, v.y)) + LabelOffset * canvas.unit;
    Canvas labels = canvas;
    labels.font = labelFont(canvas);
    const QRectF text = labels.metrics().boundingRect(QString::number(vertex + 1));
    return text.translated(at);
}

std::vector<size_t> outlineNumberedVertices(const OutlineCheck& check, const Canvas& canvas)
{
    const size_t count = check.vertices.size();
    // A last vertex that closes the ring on the first is not numbered again.
    const size_t numbered = check.ringSize < count ? check.ringSize : count;
    const size_t step = std::max<size_t>(1, (count + NumberedAtMost - 1) / NumberedAtMost);
    std::vector<size_t> written;
    std::vector<QRectF> taken;
    for (size_t i = 0; i < numbered; ++i) {
        if (i % step != 0 && i + 1 != numbered)
            continue;
        const QRectF label = outlineVertexLabelRect(check, canvas, i);
        if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(label); }))
            continue;
        written.push_back(i);
        taken.push_back(label);
    }
    return written;
}

void paintingOutline(QPainter& painter, const OutlineCheck& check, const Canvas& canvas, const Ink& ink)
{
    const std::vector<PlanePoint>& vertices = check.vertices;
    if (vertices.empty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(canvas.font);
    const double unit = canvas.unit;
    const QRectF& bounds = canvas.bounds;
    const QTransform toCanvas = outlineToCanvas(check, canvas);
    std::vector<QPointF> points;
    points.reserve(vertices.size());
    for (const PlanePoint& v : vertices)
        points.push_back(toCanvas.map(QPointF(v.x, v.y)));

    // Edges in list order, then the closing edge dashed.
    QPen edge(OutlineColour, 2 * unit);
    edge.setJoinStyle(Qt::RoundJoin);
    painter.setPen(edge);
    if (points.size() > 1)
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    if (points.size() > 2) {
        QPen closing = edge;
        closing.setStyle(Qt::DashLine);
        painter.setPen(closing);
        painter.drawLine(points.back(), points.front());
    }

    // Vertices and their numbers.
    painter.setPen(Qt::NoPen);
    painter.setBrush(OutlineColour);
    for (const QPointF& p : points)
        painter.drawEllipse(p, 3.0 * unit, 3.0 * unit);
    painter.setFont(labelFont(canvas));
    painter.setPen(ink.text);
    for (const size_t i : outlineNumberedVertices(check, canvas))
        painter.drawText(points[i] + LabelOffset * unit, QString::number(i + 1));
    painter.setFont(canvas.font);

    // Crossings.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(CrossingColour, 2 * unit));
    for (const EdgeCrossing& crossing : check.crossings) {
        const QPointF p = toCanvas.map(QPointF(crossing.point.x, crossing.point.y));
        painter.drawEllipse(p, 7.0 * unit, 7.0 * unit);
        painter.drawLine(p + QPointF(-4, -4) * unit, p + QPointF(4, 4) * unit);
        painter.drawLine(p + QPointF(-4, 4) * unit, p + QPointF(4, -4) * unit);
    }

    // Scale bar, bottom left.
    const double metres = outlineScaleBarMetres(check, canvas);
    const double length = metres * toCanvas.m11();
    const QPointF start(bounds.left() + Margin * unit, bounds.bottom() - ScaleBarRoom * unit / 2.0);
    const QPointF end = start + QPointF(length, 0);
    painter.setPen(QPen(ink.text, 2 * unit));
    painter.drawLine(start, end);
    painter.drawLine(start + QPointF(0, -4) * unit, start + QPointF(0, 4) * unit);
    painter.drawLine(end + QPointF(0, -4) * unit, end + QPointF(0, 4) * unit);
    painter.drawText(QRectF(end.x() + 6 * unit, start.y() - 10 * unit, bounds.width(), 20 * unit),
                     Qt::AlignLeft | Qt::AlignVCenter, outlineScaleBarText(metres));

    // North arrow, top right, in the room kept free for it.
    const QRectF arrowRoom = outlineNorthArrowRect(canvas);
    const QPointF tip(arrowRoom.center().x(), arrowRoom.top());
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(-6, 14) * unit);
    arrow.lineTo(tip + QPointF(6, 14) * unit);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink.text);
    painter.drawPath(arrow);
    painter.setPen(ink.text);
    painter.drawText(QRectF(arrowRoom.left(), tip.y() + 15 * unit, arrowRoom.width(), 16 * unit), Qt::AlignCenter,
                     QStringLiteral("N"));
    painter.restore();
}

} // namespace lignovar
