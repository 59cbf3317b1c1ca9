#pragma once
// The bar chart of a result: one bar per plot (biomass per hectare) or per
// stratum (mean biomass per plant), in data order, each with its value when
// there is room, and the mean of the estimate with its 95 % confidence band
// drawn across. The result window shows it, the PDF and the printout draw
// the very same picture.
//
// Drawn with QPainter: a few rectangles and lines need no chart library,
// and the drawing is the same on every platform, headless included.

#include "drawing/Canvas.h"

#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPointF;

namespace lignovar {

struct ChartBar {
    QString label; // under the bar, e.g. "3"
    QString name;  // what pointing at it says, e.g. "Plot 3"
    double value;  // in the unit of the value axis
};

// A title of the chart as it is laid out: its font (the chart's, or smaller
// down to a floor), its lines (one, or two broken at a blank) and the length
// each line may take.
struct ChartText {
    QFont font;
    QStringList lines;
    double room = 0;
};

class ChartDrawing {
public:
    ChartDrawing() = default;
    // valueTitle: title of the value axis with its unit; categoryTitle: of
    // the bars' axis; mean and the half-width of its 95 % band in the unit
    // of the bars. A value or half-width that is not finite is not drawn.
    ChartDrawing(QString valueTitle, QString categoryTitle, std::vector<ChartBar> bars, double mean, double halfWidth);

    const std::vector<ChartBar>& bars() const { return bars_; }
    const QString& valueTitle() const { return valueTitle_; }
    const QString& categoryTitle() const { return categoryTitle_; }
    double mean() const { return mean_; }
    double halfWidth() const { return halfWidth_; }

    // The rectangle of bar index (empty when the bar is not drawn).
    QRectF barRect(int index, const Canvas& canvas) const;
    // The bar whose slot holds point, -1 for none.
    int barAt(QPointF point, const Canvas& canvas) const;
    // Where the value of bar index is written: above a bar that stands up,
    // below one that hangs down, inside its top when the bar reaches the
    // edge of the chart or the mean line runs where it would stand; empty
    // when the value is wider than the bar's slot or finds no room clear of
    // the mean line.
    QRectF valueRect(int index, const Canvas& canvas) const;
    // What pointing at or clicking bar index says: "Plot 3: 0.512".
    QString barText(int index) const;
    // The value written on bar index: "0.512".
    QString valueText(int index) const;
    // "Mean 1.202  ±  0.182  (95 % confidence band)".
    QString legendText() const;
    // What a screen reader says of the whole chart: "Biomass per hectare
    // (metric ton ha⁻¹), one bar a plot: 6 bars. Mean 1.202  ±  0.182  (95 %
    // confidence band)".
    QString summaryText() const;

    // The title of the value axis, written upwards along the left edge of
    // the canvas, and the legend above the bars: whole, in a smaller font or
    // on two lines where one line of the chart's font does not fit; elided
    // only past the floor of the font.
    ChartText valueTitleLayout(const Canvas& canvas) const;
    ChartText legendLayout(const Canvas& canvas) const;

    // Draws the chart into the canvas; selected (-1 for none) is drawn in
    // the colour of a clicked bar, and named above the bars.
    void paint(QPainter& painter, const Canvas& canvas, const Ink& ink, int selected = -1) const;

private:
    struct Scale {
        double low = 0;
        double high = 1;
        double step = 1; // between two ticks
    };
    Scale valueScale() const;
    QRectF plotArea(const Canvas& canvas) const;
    // The plot area beside a value title laid out as title.
    QRectF plotArea(const Canvas& canvas, const ChartText& title) const;
    static double yOf(double value, const Scale& scale, const QRectF& area);

    QString valueTitle_;
    QString categoryTitle_;
    std::vector<ChartBar> bars_;
    double mean_ = 0;
    double halfWidth_ = 0;
};

} // namespace lignovar
