/*
 * Lays out and paints a bar chart with a mean line, a confidence band, a legend and a value axis,
 * and finds the bar under a point. The geometry is worked out again from the canvas and the stored
 * data on each call, so painting and hit testing agree as long as both get the same canvas. The
 * value scale and the fitted title fix the sides of the plot area, its width fixes the legend's
 * layout, and the legend's height then fixes the top. Bars, values and pointer hits are placed
 * inside that final area.
 */
#include "drawing/ChartDrawing.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lignovar {
namespace {

// Screen pixels around and between the parts of the chart.
constexpr double Gap = 6;
constexpr double RightMargin = 14;
// Share of a bar's slot that the bar fills.
constexpr double BarShare = 0.7;
// Width of the legend's sample of the band and mean, screen pixels.
constexpr double LegendSample = 24;

// The smallest font a title is shrunk to, as a share of the chart's, and the
// steps of the shrinking.
constexpr double LeastTextShare = 0.8;
// From 1 down to 0.8 this gives five sizes to try: 1, 0.95, 0.9, 0.85 and 0.8.
constexpr double TextShareStep = 0.05;

const QColor BarColour(70, 120, 170);
const QColor SelectedColour(230, 140, 40);
const QColor MeanColour(170, 30, 30);
// The alpha of 45 lets the grid lines painted earlier show through the band.
const QColor BandColour(200, 60, 60, 45);

// Same choice of device as Canvas::metrics(), but for a font other than the canvas's own, such as
// a shrunk title.
QFontMetricsF metricsOf(const QFont& font, const Canvas& canvas)
{
    return canvas.device ? QFontMetricsF(font, canvas.device) : QFontMetricsF(font);
}

QFont scaledFont(const QFont& font, double share)
{
    QFont scaled = font;
    // A QFont sized in pixels reports a point size of -1, so its pixel size is scaled instead,
    // rounded and kept at 1 or more because Qt rejects a pixel size of 0.
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * share);
    else
        scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * share))));
    return scaled;
}

double widest(const QStringList& lines, const QFontMetricsF& metrics)
{
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// The two lines of text broken at the blank that makes the longer one
// shortest; the text alone when it holds no blank.
QStringList twoLines(const QString& text, const QFontMetricsF& metrics)
{
    QStringList best{text};
    // Starting at infinity, the first usable break replaces the unbroken text without comparing
    // widths; later breaks must be strictly narrower, so the first of equals stays.
    double bestWidth = std::numeric_limits<double>::infinity();
    for (qsizetype i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const QStringList lines{text.left(i).trimmed(), text.mid(i + 1).trimmed()};
        // A blank at the start or end of the text would leave one line empty, so it is no place to
        // break.
        if (lines[0].isEmpty() || lines[1].isEmpty())
            continue;
        if (const double width = widest(lines, metrics); width < bestWidth) {
            bestWidth = width;
            best = lines;
        }
    }
    return best;
}

// text in the largest font, from the canvas's down to the floor, at which
// one line, then two, fit room; elided at the floor when nothing fits.
ChartText fittingText(const QString& text, const Canvas& canvas, double room)
{
    // The break is chosen once at full size and kept for the smaller fonts.
    const QStringList broken = twoLines(text, metricsOf(canvas.font, canvas));
    // One line is tried at all sizes before two lines are tried at full size, so a title that fits
    // on one line at 0.8 stays on one line.
    for (const QStringList& lines : {QStringList{text}, broken}) {
        // The half step of slack makes sure that 0.8 is still tried when repeated subtraction
        // lands just below it.
        for (double share = 1; share >= LeastTextShare - TextShareStep / 2; share -= TextShareStep) {
            const QFont font = scaledFont(canvas.font, share);
            if (widest(lines, metricsOf(font, canvas)) <= room)
                return {font, lines, room};
        }
    }
    const QFont least = scaledFont(canvas.font, LeastTextShare);
    const QFontMetricsF metrics = metricsOf(least, canvas);
    QStringList elided;
    // Each of the two lines is shortened on its own, so the start of both stays readable.
    for (const QString& line : broken)
        elided.append(metrics.elidedText(line, Qt::ElideRight, room));
    return {least, elided, room};
}

// The height of the lines of a laid out text.
double heightOf(const ChartText& text, const Canvas& canvas)
{
    return static_cast<double>(text.lines.size()) * metricsOf(text.font, canvas).height();
}

} // namespace

// A mean or half width that is not finite stands for none: it is left out of the scale and its
// line or band is not painted.
ChartDrawing::ChartDrawing(QString valueTitle, QString categoryTitle, std::vector<ChartBar> bars, double mean,
                           double halfWidth)
        : valueTitle_(std::move(valueTitle)), categoryTitle_(std::move(categoryTitle)), bars_(std::move(bars)),
          mean_(mean), halfWidth_(halfWidth)
{
}

// The ends are whole multiples of the step and always enclose 0, since the bars grow from there.
// Bars of -3 and 12 with a mean of 5 and no half width span 15, which gives a step of 5 and a
// scale from -5 to 15.
ChartDrawing::Scale ChartDrawing::valueScale() const
{
    double low = 0;
    double high = 0;
    const auto include = [&](double value) {
        // A single NaN or infinity would otherwise spoil the scale for all the bars.
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    };
    for (const ChartBar& bar : bars_)
        include(bar.value);
    include(mean_);
    if (std::isfinite(halfWidth_)) {
        include(mean_ - halfWidth_);
        include(mean_ + halfWidth_);
    }
    // Happens when there are no finite values or all of them are 0; a span of 0 would make the
    // step 0 and yOf divide by 0.
    if (!(high > low))
        high = low + 1;
    const double step = valueAxisStep(high - low);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

ChartText ChartDrawing::valueTitleLayout(const Canvas& canvas) const
{
    // The title is turned, so its room is the height of the canvas less a gap at each end, not a
    // width.
    return fittingText(valueTitle_, canvas, std::max(0.0, canvas.bounds.height() - 2 * Gap * canvas.unit));
}

ChartText ChartDrawing::legendLayout(const Canvas& canvas) const
{
    // Uses the plotArea that takes a title, because the other one needs the legend's height
    // itself. Both give the same left edge and width, so this layout matches the one
    // plotArea(canvas) made room for.
    const QRectF area = plotArea(canvas, valueTitleLayout(canvas));
    return fittingText(legendText(), canvas, std::max(0.0, area.width() - (LegendSample + Gap) * canvas.unit));
}

QRectF ChartDrawing::plotArea(const Canvas& canvas) const
{
    const ChartText title = valueTitleLayout(canvas);
    // Only the sides and the bottom of this first area are kept; its top assumes a legend of one
    // line.
    const QRectF beside = plotArea(canvas, title);
    const ChartText legend =
        fittingText(legendText(), canvas, std::max(0.0, beside.width() - (LegendSample + Gap) * canvas.unit));
    // The legend's lines and the name of the clicked bar above the bars.
    const double top = Gap * canvas.unit + heightOf(legend, canvas) + canvas.metrics().height() + Gap * canvas.unit;
    const double lower = canvas.bounds.top() + top;
    // A legend of two lines pushes the top down while the bottom stays. At least one unit of
    // height remains on a tiny canvas.
    return QRectF(beside.left(), lower, beside.width(), std::max(canvas.unit, beside.bottom() - lower));
}

QRectF ChartDrawing::plotArea(const Canvas& canvas, const ChartText& title) const
{
    const QFontMetricsF metrics = canvas.metrics();
    const double gap = Gap * canvas.unit;
    const Scale scale = valueScale();
    double widestTick = 0;
    for (double tick = scale.low; tick <= scale.high + scale.step / 2; tick += scale.step)
        widestTick = std::max(widestTick, metrics.horizontalAdvance(Numbers::general(tick)));
    // From the left: gap, the lines of the turned title, gap, the widest tick value, gap.
    const double left = gap + heightOf(title, canvas) + gap + widestTick + gap;
    // Two lines above the bars: the legend and the name of the clicked bar.
    const double top = gap + 2 * metrics.height() + gap;
    // Room for the bar labels and, below them, the category title.
    const double bottom = gap + 2 * metrics.height() + gap;
    const QRectF& bounds = canvas.bounds;
    return QRectF(bounds.left() + left, bounds.top() + top,
                  std::max(canvas.unit, bounds.width() - left - RightMargin * canvas.unit),
                  std::max(canvas.unit, bounds.height() - top - bottom));
}

// Larger values lie higher, so y falls as value grows. On a scale from 0 to 20 in an area from y
// 100 to 300, the value 15 lies at 300 - 15 / 20 * 200 = 150. The scale must have high above low,
// as valueScale ensures.
double ChartDrawing::yOf(double value, const Scale& scale, const QRectF& area)
{
    return area.bottom() - (value - scale.low) / (scale.high - scale.low) * area.height();
}

// An index out of range or a value that is not finite gives an empty rectangle, which paint and
// valueRect take as no bar.
QRectF ChartDrawing::barRect(int index, const Canvas& canvas) const
{
    if (index < 0 || index >= static_cast<int>(bars_.size()) || !std::isfinite(bars_[index].value))
        return {};
    const QRectF area = plotArea(canvas);
    const Scale scale = valueScale();
    const double slot = area.width() / static_cast<double>(bars_.size());
    const double barWidth = std::max(canvas.unit, slot * BarShare);
    // Centres the bar in its slot: 5 bars over a width of 400 have slots of 80 and bars of 56, so
    // 12 stay free on each side.
    const double x = area.left() + slot * index + (slot - barWidth) / 2;
    const double value = bars_[index].value;
    // The bar runs between its value and the zero line, so a negative one hangs below that line.
    const double top = yOf(std::max(value, 0.0), scale, area);
    const double bottom = yOf(std::min(value, 0.0), scale, area);
    // A bar of 0 stays visible as a line.
    return QRectF(x, top, barWidth, std::max(canvas.unit, bottom - top));
}

// The point must be in the units of the canvas that was painted. The result is -1 outside the plot
// area, with no bars, or over a slot whose value is not finite; paint takes -1 as no selection.
int ChartDrawing::barAt(QPointF point, const Canvas& canvas) const
{
    if (bars_.empty())
        return -1;
    const QRectF area = plotArea(canvas);
    if (point.x() < area.left() || point.x() >= area.right() || point.y() < area.top() || point.y() > area.bottom())
        return -1;
    // The whole slot of a bar answers, so thin bars are easy to point at.
    const double slot = area.width() / static_cast<double>(bars_.size());
    // The clamp catches a point just inside the right edge whose division rounds up to the number
    // of bars.
    const int index =
        std::clamp(static_cast<int>((point.x() - area.left()) / slot), 0, static_cast<int>(bars_.size()) - 1);
    return std::isfinite(bars_[index].value) ? index : -1;
}

// Tries the place beyond the bar's free end first, then the one inside it, and gives an empty
// rectangle when neither works; paint then leaves the value out.
QRectF ChartDrawing::valueRect(int index, const Canvas& canvas) const
{
    const QRectF bar = barRect(index, canvas);
    if (bar.isEmpty())
        return {};
    const QFontMetricsF metrics = canvas.metrics();
    const QRectF area = plotArea(canvas);
    const double slot = area.width() / static_cast<double>(bars_.size());
    const double width = metrics.horizontalAdvance(valueText(index));
    const double height = metrics.height();
    const double room = 2 * canvas.unit;
    // A value wider than its slot would run into its neighbours.
    if (width + 2 * room > slot)
        return {};
    const double left = bar.center().x() - width / 2;
    // A value of 0 counts as upward, so its text goes above the line.
    const bool up = bars_[index].value >= 0;
    // Not across the mean line (its pen is two pixels wide).
    const double meanY = std::isfinite(mean_) ? yOf(mean_, valueScale(), area) : -1e300;
    const auto clearOfMean = [&](double top) {
        return top > meanY + canvas.unit || top + height < meanY - canvas.unit;
    };
    // Outside the bar, at its free end.
    const double outside = up ? bar.top() - room - height : bar.bottom() + room;
    if (outside >= area.top() && outside + height <= area.bottom() && clearOfMean(outside))
        return QRectF(left, outside, width, height);
    // Inside it, at the same end, when the bar is tall enough.
    const double inside = up ? bar.top() + room : bar.bottom() - room - height;
    if (bar.height() < height + 2 * room || !clearOfMean(inside))
        return {};
    return QRectF(left, inside, width, height);
}

QString ChartDrawing::barText(int index) const
{
    if (index < 0 || index >= static_cast<int>(bars_.size()))
        return {};
    return bars_[index].name + QStringLiteral(": ") + valueText(index);
}

QString ChartDrawing::valueText(int index) const
{
    if (index < 0 || index >= static_cast<int>(bars_.size()))
        return {};
    return Numbers::fixed(bars_[index].value, 3);
}

// Only the half width decides between the two endings. The length of this text matters to the
// layout, since a legend broken into two lines lowers the top of the plot area.
QString ChartDrawing::legendText() const
{
    QString text =
        BiomassUtilities::Choose(QStringLiteral("Mean "), QStringLiteral("Moyenne ")) + Numbers::fixed(mean_, 3);
    if (std::isfinite(halfWidth_))
        text += QStringLiteral("  ±  ") + Numbers::fixed(halfWidth_, 3)
                + BiomassUtilities::Choose(QStringLiteral("  (95 % confidence band)"),
                                           QStringLiteral("  (intervalle de confiance à 95 %)"));
    else
        text += BiomassUtilities::Choose(QStringLiteral("  (no confidence band)"),
                                         QStringLiteral("  (pas d'intervalle de confiance)"));
    return text;
}

QString ChartDrawing::summaryText() const
{
    // All four texts go into one arg call, so a percent sign followed by a digit inside a title is
    // not taken for a place to fill.
    return BiomassUtilities::Choose(QStringLiteral("%1, one bar a %2: %3 bars. %4"),
                                    QStringLiteral("%1, une barre par %2 : %3 barres. %4"))
        .arg(valueTitle_, categoryTitle_.toLower(), QString::number(bars_.size()), legendText());
}

// Later parts cover earlier ones, so the order matters: background, grid, band, bars, zero line
// and mean, then the values and the legend. The outer save and restore give the caller's painter
// back its font, pen and render hint.
void ChartDrawing::paint(QPainter& painter, const Canvas& canvas, const Ink& ink, int selected) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(canvas.font);
    painter.fillRect(canvas.bounds, ink.paper);
    const QFontMetricsF metrics = canvas.metrics();
    const double unit = canvas.unit;
    const double gap = Gap * unit;
    const QRectF area = plotArea(canvas);
    const Scale scale = valueScale();
    const QPen gridPen(ink.grid, 0.75 * unit);

    // Value axis: grid lines and tick labels.
    for (double tick = scale.low; tick <= scale.high + scale.step / 2; tick += scale.step) {
        const double y = yOf(tick, scale, area);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        // Adding steps of 0.2 from -0.6 can leave a tiny remainder where 0 is meant; it is
        // labelled as 0.
        const QString label = Numbers::general(std::abs(tick) < scale.step / 1e9 ? 0.0 : tick);
        const QRectF box(canvas.bounds.left(), y - metrics.height() / 2, area.left() - gap - canvas.bounds.left(),
                         metrics.height());
        painter.setPen(ink.text);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
    }
    const ChartText title = valueTitleLayout(canvas);
    // This inner save confines the rotation and the title's font, so the parts painted next use
    // the chart's font and upright coordinates again.
    painter.save();
    painter.setPen(ink.text);
    painter.setFont(title.font);
    painter.translate(canvas.bounds.left() + gap, canvas.bounds.center().y());
    // After the turn, x runs up the canvas and y to the right, so a second title line lands to the
    // right of the first, towards the tick values.
    painter.rotate(-90);
    const double titleLine = metricsOf(title.font, canvas).height();
    for (qsizetype k = 0; k < title.lines.size(); ++k)
        painter.drawText(QRectF(-title.room / 2, static_cast<double>(k) * titleLine, title.room, titleLine),
                         Qt::AlignCenter, title.lines[k]);
    painter.restore();

    // The 95 % band and the mean, under the bars.
    if (std::isfinite(mean_) && std::isfinite(halfWidth_)) {
        const double top = yOf(mean_ + halfWidth_, scale, area);
        const double bottom = yOf(mean_ - halfWidth_, scale, area);
        painter.fillRect(QRectF(area.left(), top, area.width(), bottom - top).intersected(area), BandColour);
    }

    // Bars, their values and their labels, as many labels as fit.
    const double slot = bars_.empty() ? 0 : area.width() / static_cast<double>(bars_.size());
    double widestLabel = 0;
    for (const ChartBar& bar : bars_)
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(bar.label));
    // With a widest label of 50, a gap of 6 and slots of 20, 56 / 20 rounds up to 3, so bars 0, 3,
    // 6 and so on are labelled, each in a box three slots wide.
    const int labelEvery = slot > 0 ? std::max(1, static_cast<int>(std::ceil((widestLabel + gap) / slot))) : 1;
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const QRectF bar = barRect(i, canvas);
        // Only the fill depends on there being a bar; the label below is drawn even for a value
        // that is not finite.
        if (!bar.isEmpty())
            painter.fillRect(bar, i == selected ? SelectedColour : BarColour);
        if (i % labelEvery == 0) {
            painter.setPen(ink.text);
            const double centre = area.left() + slot * (i + 0.5);
            painter.drawText(
                QRectF(centre - slot * labelEvery / 2, area.bottom() + 2 * unit, slot * labelEvery, metrics.height()),
                Qt::AlignHCenter | Qt::AlignTop, bars_[i].label);
        }
    }
    painter.setPen(ink.text);
    painter.drawText(
        QRectF(area.left(), area.bottom() + 2 * unit + metrics.height(), area.width(), metrics.height() + gap),
        Qt::AlignHCenter | Qt::AlignBottom, categoryTitle_);

    // Zero line and the mean across.
    painter.setPen(QPen(ink.text, unit));
    // The scale always holds 0, so this line falls within the area.
    painter.drawLine(QPointF(area.left(), yOf(0, scale, area)), QPointF(area.right(), yOf(0, scale, area)));
    if (std::isfinite(mean_)) {
        painter.setPen(QPen(MeanColour, 2 * unit));
        const double y = yOf(mean_, scale, area);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }

    // The values, over the band and the mean: inside a bar in the paper's
    // colour, elsewhere in the text's.
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const QRectF where = valueRect(i, canvas);
        if (where.isEmpty())
            continue;
        // valueRect does not say which place it chose, so containment in the bar tells the inside
        // one.
        painter.setPen(barRect(i, canvas).contains(where) ? ink.paper : ink.text);
        painter.drawText(where, Qt::AlignCenter, valueText(i));
    }

    // Legend, then the clicked bar's name.
    const double sample = LegendSample * unit;
    const double legendY = canvas.bounds.top() + gap + metrics.height() / 2;
    // The sample repeats the colours of the band and the mean line; legendLayout took its width
    // and one gap off the room for the text.
    painter.fillRect(QRectF(area.left(), legendY - 5 * unit, sample, 10 * unit), BandColour);
    painter.setPen(QPen(MeanColour, 2 * unit));
    painter.drawLine(QPointF(area.left(), legendY), QPointF(area.left() + sample, legendY));
    painter.setPen(ink.text);
    const ChartText legend = legendLayout(canvas);
    painter.setFont(legend.font);
    const double legendLine = metricsOf(legend.font, canvas).height();
    for (qsizetype k = 0; k < legend.lines.size(); ++k)
        painter.drawText(QRectF(area.left() + sample + gap,
                                canvas.bounds.top() + gap + static_cast<double>(k) * legendLine, legend.room,
                                legendLine),
                         Qt::AlignLeft | Qt::AlignVCenter, legend.lines[k]);
    if (selected >= 0) {
        QFont bold = canvas.font;
        bold.setBold(true);
        painter.setFont(bold);
        // Goes below the last legend line, in the line of height that plotArea keeps free there.
        // For an index beyond the bars barText is empty and nothing shows.
        painter.drawText(
            QRectF(area.left(), canvas.bounds.top() + gap + heightOf(legend, canvas), area.width(), metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, barText(selected));
    }
    painter.restore();
}

} // namespace lignovar
