#pragma once
// Where a drawing of a result goes: a widget on the screen, or a page of a
// PDF or printout. The drawings (chart, outline) are written in screen
// pixels; unit says how many device units one of them is, so that paper
// gets the same picture at its own resolution.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

class QPaintDevice;
class QPainter;
class QPalette;

namespace lignovar {

struct Canvas {
    QRectF bounds;                        // device units
    QFont font;                           // of the texts of the drawing
    const QPaintDevice* device = nullptr; // whose resolution the font is measured at; none: the screen
    double unit = 1;                      // device units per screen pixel

    QFontMetricsF metrics() const { return device ? QFontMetricsF(font, device) : QFontMetricsF(font); }
};

// The colours a drawing uses besides its own: the widget's palette on the
// screen, black on white on paper.
struct Ink {
    QColor paper;
    QColor text;
    QColor grid;
};

Ink paperInk();

// The step between the ticks of a value axis over span (above 0): 1, 2, 5
// or 10 times a power of ten, for about five ticks.
double valueAxisStep(double span);
// Base, text and mid colours of a widget's palette.
Ink screenInk(const QPalette& palette);

// The value axis of area, from 0 at its bottom to high at its top: at each
// step a grid line across area and the value before it, right-aligned gap
// (device units) left of area; title turned along the axis, gap from the
// left of the canvas.
void paintingValueAxis(QPainter& painter, const Canvas& canvas, const Ink& ink, const QRectF& area, double high,
                       double step, double gap, const QString& title);

} // namespace lignovar
