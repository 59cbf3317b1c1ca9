/*
 * Picks the colours for drawing on screen or paper and draws a vertical axis with its grid, tick
 * values and turned title. valueAxisStep gives a round distance between ticks, which a caller
 * passes on as step to paintingValueAxis. Sizes and positions are in device units, with pen widths
 * scaled by the canvas's unit.
 */
#include "drawing/Canvas.h"

#include "platform/Numbers.h"

#include <QPainter>
#include <QPalette>

#include <cmath>

namespace lignovar {

Ink screenInk(const QPalette& palette)
{
    return {palette.color(QPalette::Base), palette.color(QPalette::Text), palette.color(QPalette::Mid)};
}

Ink paperInk() { return {Qt::white, Qt::black, QColor(150, 150, 150)}; }

double valueAxisStep(double span)
{
    // A span of 23 gives raw 4.6, magnitude 1 and a step of 5. A span of 0 would give a step of 0,
    // with which a tick loop never ends.
    constexpr int TicksWanted = 5;
    const double raw = span / TicksWanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normed = raw / magnitude;
    return (normed <= 1 ? 1 : normed <= 2 ? 2 : normed <= 5 ? 5 : 10) * magnitude;
}

void paintingValueAxis(QPainter& painter, const Canvas& canvas, const Ink& ink, const QRectF& area, double high,
                       double step, double gap, const QString& title)
{
    // Text is measured with the canvas's font but drawn with the painter's, so the caller must set
    // that font first.
    const QFontMetricsF metrics = canvas.metrics();
    const QPen gridPen(ink.grid, 0.75 * canvas.unit);
    // The extra half step keeps the top tick when repeated adding has drifted slightly past high.
    for (double tick = 0; tick <= high + step / 2; tick += step) {
        const double y = area.bottom() - tick / high * area.height();
        painter.setPen(gridPen);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(ink.text);
        painter.drawText(QRectF(canvas.bounds.left(), y - metrics.height() / 2,
                                area.left() - gap - canvas.bounds.left(), metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Numbers::general(tick));
    }
    painter.save();
    painter.translate(canvas.bounds.left() + gap, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, 0, area.height(), metrics.height()), Qt::AlignCenter,
                     metrics.elidedText(title, Qt::ElideRight, area.height()));
    painter.restore();
}

} // namespace lignovar
