/*
 * Draws one species' tree heights against their diameters, with the fitted curve, two axes, a
 * title and a legend. layout() derives both axis ends from the trees and the curve together, and
 * pointOf() maps a diameter and a height into the resulting area. paint() places the diameter
 * ticks, the curve and the marks through pointOf(), so they share one scale. It works from back to
 * front: grid and axes, curve, trees, then the texts above the area.
 */
#include "drawing/HeightFigureDrawing.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lignovar {
namespace {

// Screen pixels around and between the parts of the drawing.
constexpr double Gap = 6;
// Leaves room for the label of the last diameter tick, which is centred on the right end of the
// axis and so sticks out by half its width.
constexpr double RightMargin = 14;
// Half the size of a tree's mark, screen pixels.
constexpr double MarkRadius = 3.5;
// Width of the legend's sample of a mark or of the curve.
constexpr double LegendSample = 18;

// The figure and its legend both take these colours, so the samples match what is drawn.
const QColor MeasuredColour(70, 120, 170);
const QColor EstimatedColour(230, 120, 20);
const QColor CurveColour(170, 30, 30);

// The end of an axis over 0 to value and its step.
std::pair<double, double> axisEnd(double value)
{
    // With no trees, or values that are not finite, the axis runs to 1. The end must stay above 0
    // because pointOf() divides by it.
    if (!(value > 0) || !std::isfinite(value))
        value = 1;
    const double step = valueAxisStep(value);
    // Rounds up to a whole number of steps: 23 with a step of 5 ends at 25, so the highest value
    // stays on the axis.
    return {std::ceil(value / step) * step, step};
}

// Leaves its own pen on the painter, none at all after a dot, so a caller must set the pen again
// before it draws text or lines.
void drawingMark(QPainter& painter, QPointF at, bool estimated, double unit)
{
    const double r = MarkRadius * unit;
    if (estimated) {
        painter.setPen(QPen(EstimatedColour, 2 * unit));
        painter.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        painter.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(MeasuredColour);
        painter.drawEllipse(at, r, r);
        painter.setBrush(Qt::NoBrush);
    }
}

} // namespace

HeightFigureDrawing::HeightFigureDrawing(SpeciesHeightFigure figure) : figure_(std::move(figure)) {}

QString HeightFigureDrawing::titleText() const
{
    // One arg() call with all four texts replaces the markers in a single pass, so a "%2" inside a
    // species code would not be taken for a marker.
    return BiomassUtilities::Choose(QStringLiteral("%1: %2 fitted on %3, RSE %4 m"),
                                    QStringLiteral("%1 : %2 ajusté sur %3, RSE %4 m"))
        .arg(figure_.code, HeightModels::modelName(figure_.fit.model),
             figure_.pooled ? BiomassUtilities::Choose(QStringLiteral("all measured trees (pooled)"),
                                                       QStringLiteral("tous les arbres mesurés (commun)"))
                            : BiomassUtilities::Choose(QStringLiteral("the trees of the species"),
                                                       QStringLiteral("les arbres de l'espèce")),
             Numbers::fixed(figure_.fit.rse, 3));
}

QString HeightFigureDrawing::summaryText() const
{
    const auto estimated = std::count_if(figure_.trees.begin(), figure_.trees.end(),
                                         [](const HeightFigureTree& tree) { return tree.estimated; });
    // Every tree not flagged as estimated counts as measured, so the two numbers add up to the
    // number of trees.
    const auto measured = static_cast<qsizetype>(figure_.trees.size()) - estimated;
    return titleText()
           + BiomassUtilities::Choose(QStringLiteral(". %1 measured and %2 estimated heights against the diameter"),
                                      QStringLiteral(". %1 hauteurs mesurées et %2 estimées selon le diamètre"))
                 .arg(measured)
                 .arg(estimated);
}

HeightFigureDrawing::Layout HeightFigureDrawing::layout(const Canvas& canvas) const
{
    double widest = 0;
    double tallest = 0;
    for (const HeightFigureTree& tree : figure_.trees) {
        widest = std::max(widest, tree.diameter);
        tallest = std::max(tallest, tree.height);
    }
    for (const auto& [diameter, height] : figure_.curve) {
        widest = std::max(widest, diameter);
        // The curve may hold points without a finite height; these must not stretch the height
        // axis, and paint() skips them too. Their diameter still counts for the other axis.
        if (std::isfinite(height))
            tallest = std::max(tallest, height);
    }
    const auto [maxDiameter, diameterStep] = axisEnd(widest);
    const auto [maxHeight, heightStep] = axisEnd(tallest);

    const QFontMetricsF metrics = canvas.metrics();
    const double gap = Gap * canvas.unit;
    double widestTick = 0;
    // The half step of slack keeps the top tick despite the rounding of repeated additions;
    // paint() walks the diameter ticks the same way.
    for (double tick = 0; tick <= maxHeight + heightStep / 2; tick += heightStep)
        widestTick = std::max(widestTick, metrics.horizontalAdvance(Numbers::general(tick)));
    // From the edge inwards: a gap, the upright axis title, a gap, the widest tick label and a
    // last gap before the points.
    const double left = gap + metrics.height() + gap + widestTick + gap;
    // Two lines above the points: the title and the legend.
    const double top = gap + 2 * metrics.height() + gap;
    const double bottom = gap + 2 * metrics.height() + gap;
    const QRectF& bounds = canvas.bounds;
    const QRectF area(bounds.left() + left, bounds.top() + top,
                      std::max(canvas.unit, bounds.width() - left - RightMargin * canvas.unit),
                      std::max(canvas.unit, bounds.height() - top - bottom));
    return {area, maxDiameter, diameterStep, maxHeight, heightStep};
}

QPointF HeightFigureDrawing::pointOf(double diameter, double height, const Canvas& canvas) const
{
    const Layout l = layout(canvas);
    // Heights grow upwards while y grows downwards, hence the subtraction from the bottom. With
    // 400 pixels for 20 cm, a diameter of 5 cm lies 100 pixels right of the axis. Values beyond an
    // axis end are not clamped and fall outside the area.
    return {l.area.left() + diameter / l.maxDiameter * l.area.width(),
            l.area.bottom() - height / l.maxHeight * l.area.height()};
}

void HeightFigureDrawing::paint(QPainter& painter, const Canvas& canvas, const Ink& ink) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(canvas.font);
    painter.fillRect(canvas.bounds, ink.paper);
    const QFontMetricsF metrics = canvas.metrics();
    const double unit = canvas.unit;
    const double gap = Gap * unit;
    const Layout l = layout(canvas);
    const QRectF& area = l.area;
    const QPen gridPen(ink.grid, 0.75 * unit);

    // Height axis: grid lines, ticks and title.
    paintingValueAxis(painter, canvas, ink, area, l.maxHeight, l.heightStep, gap,
                      BiomassUtilities::Choose(QStringLiteral("Height (m)"), QStringLiteral("Hauteur (m)")));

    // Diameter axis: ticks under the points and title.
    for (double tick = 0; tick <= l.maxDiameter + l.diameterStep / 2; tick += l.diameterStep) {
        // Only x is used here, so the height passed is arbitrary.
        const double x = pointOf(tick, 0, canvas).x();
        painter.setPen(gridPen);
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        painter.setPen(ink.text);
        const QString label = Numbers::general(tick);
        const double width = metrics.horizontalAdvance(label);
        painter.drawText(QRectF(x - width / 2 - unit, area.bottom() + 2 * unit, width + 2 * unit, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    // Uses the text pen set by the tick loop, which runs at least once, for tick 0.
    painter.drawText(
        QRectF(area.left(), area.bottom() + 2 * unit + metrics.height(), area.width(), metrics.height() + gap),
        Qt::AlignHCenter | Qt::AlignBottom,
        BiomassUtilities::Choose(QStringLiteral("Diameter (cm)"), QStringLiteral("Diamètre (cm)")));
    painter.setPen(QPen(ink.text, unit));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());

    // The curve, then the trees over it.
    QPainterPath curve;
    // The first finite point must open the path with moveTo(), and it need not be the first of the
    // list. After a skipped point the line goes straight on to the next finite one.
    bool started = false;
    for (const auto& [diameter, height] : figure_.curve) {
        if (!std::isfinite(height))
            continue;
        const QPointF at = pointOf(diameter, height, canvas);
        if (started)
            curve.lineTo(at);
        else
            curve.moveTo(at);
        started = true;
    }
    // The inner save confines the clip to the curve and the trees. Without its restore, the title
    // and legend, which lie above the area, would be cut away.
    painter.save();
    painter.setClipRect(area);
    painter.setPen(QPen(CurveColour, 2 * unit));
    painter.drawPath(curve);
    // Drawn after the curve so that the crosses of estimated trees stay visible on it.
    for (const HeightFigureTree& tree : figure_.trees)
        drawingMark(painter, pointOf(tree.diameter, tree.height, canvas), tree.estimated, unit);
    painter.restore();

    // Title, then the legend: the two marks and the curve.
    painter.setPen(ink.text);
    const double right = canvas.bounds.right() - RightMargin * unit;
    painter.drawText(QRectF(area.left(), canvas.bounds.top() + gap, right - area.left(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(titleText(), Qt::ElideRight, right - area.left()));
    const double legendTop = canvas.bounds.top() + gap + metrics.height();
    const double legendY = legendTop + metrics.height() / 2;
    double x = area.left();
    // Writes a legend text at x and moves x past it, so the calls below must stay in reading
    // order. It sets the text pen itself because a mark or the curve's sample was drawn just
    // before.
    const auto legendText = [&](const QString& text) {
        painter.setPen(ink.text);
        const double width = metrics.horizontalAdvance(text);
        // Once x has passed the right margin the width is held at 0 rather than turning negative.
        painter.drawText(QRectF(x, legendTop, std::max(0.0, right - x), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width + 2 * gap;
    };
    drawingMark(painter, QPointF(x + MarkRadius * unit, legendY), false, unit);
    // Past the mark and a gap: 2 times 3.5 plus 6 makes 13 screen pixels from the mark's left edge
    // to its text.
    x += 2 * MarkRadius * unit + gap;
    legendText(BiomassUtilities::Choose(QStringLiteral("measured"), QStringLiteral("mesurée")));
    drawingMark(painter, QPointF(x + MarkRadius * unit, legendY), true, unit);
    x += 2 * MarkRadius * unit + gap;
    legendText(BiomassUtilities::Choose(QStringLiteral("estimated"), QStringLiteral("estimée")));
    painter.setPen(QPen(CurveColour, 2 * unit));
    painter.drawLine(QPointF(x, legendY), QPointF(x + LegendSample * unit, legendY));
    x += LegendSample * unit + gap;
    legendText(HeightModels::modelName(figure_.fit.model));
    painter.restore();
}

} // namespace lignovar
