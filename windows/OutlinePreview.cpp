#include "windows/OutlinePreview.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lignovar {
namespace {

// Room in pixels around the outline for the vertex numbers, and below it
// for the scale bar.
constexpr double Margin = 26;
constexpr double ScaleBarRoom = 30;
// Width in pixels kept free along the right side for the north arrow, so
// that no vertex or its number comes under it.
constexpr double NorthArrowRoom = 28;
// Where a vertex number is written, from its vertex in pixels.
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

} // namespace

OutlinePreview::OutlinePreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, palette().color(QPalette::Base));
    setPalette(paper);
}

void OutlinePreview::setOutline(OutlineCheck check)
{
    check_ = std::move(check);
    update();
}

void OutlinePreview::setNote(const QString& note)
{
    note_ = note;
    update();
}

QSize OutlinePreview::sizeHint() const { return {360, 320}; }

QSize OutlinePreview::minimumSizeHint() const { return {220, 200}; }

QTransform OutlinePreview::planeToWidget() const
{
    const std::vector<PlanePoint>& vertices = check_.vertices;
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
    const double room = std::max(1.0, width() - 2 * Margin - NorthArrowRoom);
    const double roomUp = std::max(1.0, height() - 2 * Margin - ScaleBarRoom);
    const double scale = std::min(room / across, roomUp / up);
    const double centreX = (west + east) / 2;
    const double centreY = (south + north) / 2;
    QTransform transform;
    transform.translate(Margin + room / 2.0, Margin + roomUp / 2.0);
    transform.scale(scale, -scale);
    transform.translate(-centreX, -centreY);
    return transform;
}

double OutlinePreview::scaleBarMetres() const
{
    if (check_.vertices.empty())
        return 0;
    const double pixelsPerMetre = planeToWidget().m11();
    return roundLength(width() / 4.0 / pixelsPerMetre);
}

QString OutlinePreview::scaleBarText(double metres)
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

QFont OutlinePreview::labelFont() const
{
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    return small;
}

QRectF OutlinePreview::northArrowRect() const
{
    // The arrow's triangle from 10 px down and the N under it.
    return {width() - 28.0, 10.0, 20.0, 31.0};
}

QRectF OutlinePreview::vertexLabelRect(size_t vertex) const
{
    if (vertex >= check_.vertices.size())
        return {};
    const PlanePoint& v = check_.vertices[vertex];
    const QPointF at = planeToWidget().map(QPointF(v.x, v.y)) + LabelOffset;
    const QFontMetricsF metrics(labelFont());
    const QRectF text = metrics.boundingRect(QString::number(vertex + 1));
    return text.translated(at);
}

void OutlinePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const std::vector<PlanePoint>& vertices = check_.vertices;
    if (vertices.empty()) {
        const QString note =
            note_.isEmpty() ? BiomassUtilities::Choose(QStringLiteral("The outline of the vertices is drawn here."),
                                                       QStringLiteral("Le contour des sommets est dessiné ici."))
                            : note_;
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, note);
        return;
    }

    const QTransform toWidget = planeToWidget();
    std::vector<QPointF> points;
    points.reserve(vertices.size());
    for (const PlanePoint& v : vertices)
        points.push_back(toWidget.map(QPointF(v.x, v.y)));

    // Edges in list order, then the closing edge dashed.
    QPen edge(OutlineColour, 2);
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

    // Vertices and their numbers; a last vertex that closes the ring on the
    // first is not numbered again.
    painter.setPen(Qt::NoPen);
    painter.setBrush(OutlineColour);
    for (const QPointF& p : points)
        painter.drawEllipse(p, 3.0, 3.0);
    painter.setFont(labelFont());
    painter.setPen(palette().color(QPalette::Text));
    const size_t step = (points.size() + NumberedAtMost - 1) / NumberedAtMost;
    const size_t numbered = check_.ringSize < points.size() ? check_.ringSize : points.size();
    for (size_t i = 0; i < numbered; ++i) {
        if (i % step != 0 && i + 1 != numbered)
            continue;
        painter.drawText(points[i] + LabelOffset, QString::number(i + 1));
    }

    // Crossings.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(CrossingColour, 2));
    for (const EdgeCrossing& crossing : check_.crossings) {
        const QPointF p = toWidget.map(QPointF(crossing.point.x, crossing.point.y));
        painter.drawEllipse(p, 7.0, 7.0);
        painter.drawLine(p + QPointF(-4, -4), p + QPointF(4, 4));
        painter.drawLine(p + QPointF(-4, 4), p + QPointF(4, -4));
    }

    // Scale bar, bottom left.
    const double metres = scaleBarMetres();
    const double length = metres * toWidget.m11();
    const QPointF start(Margin, height() - ScaleBarRoom / 2.0);
    const QPointF end = start + QPointF(length, 0);
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.drawLine(start, end);
    painter.drawLine(start + QPointF(0, -4), start + QPointF(0, 4));
    painter.drawLine(end + QPointF(0, -4), end + QPointF(0, 4));
    painter.drawText(QRectF(end.x() + 6, start.y() - 10, width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                     scaleBarText(metres));

    // North arrow, top right, in the room kept free for it.
    const QRectF arrowRoom = northArrowRect();
    const QPointF tip(arrowRoom.center().x(), arrowRoom.top());
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(-6, 14));
    arrow.lineTo(tip + QPointF(6, 14));
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Text));
    painter.drawPath(arrow);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(arrowRoom.left(), tip.y() + 15, arrowRoom.width(), 16), Qt::AlignCenter,
                     QStringLiteral("N"));
}

} // namespace lignovar
