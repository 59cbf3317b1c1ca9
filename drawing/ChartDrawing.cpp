#include "drawing/ChartDrawing.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lignovar {
namespace {

// Screen pixels around and between the parts of the chart.
constexpr double Gap = 6;
constexpr double RightMargin = 14;
// Share of a bar's slot that the bar fills.
constexpr double BarShare = 0.7;
// Width of the legend's sample of the band and mean, screen pixels.
constexpr double LegendSample = 24;

const QColor BarColour(70, 120, 170);
const QColor SelectedColour(230, 140, 40);
const QColor MeanColour(170, 30, 30);
const QColor BandColour(200, 60, 60, 45);

} // namespace

ChartDrawing::ChartDrawing(QString valueTitle, QString categoryTitle, std::vector<ChartBar> bars, double mean,
                           double halfWidth)
        : valueTitle_(std::move(valueTitle)), categoryTitle_(std::move(categoryTitle)), bars_(std::move(bars)),
          mean_(mean), halfWidth_(halfWidth)
{
}

ChartDrawing::Scale ChartDrawing::valueScale() const
{
    double low = 0;
    double high = 0;
    const auto include = [&](double value) {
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
    if (!(high > low))
        high = low + 1;
    const double step = valueAxisStep(high - low);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

QRectF ChartDrawing::plotArea(const Canvas& canvas) const
{
    const QFontMetricsF metrics = canvas.metrics();
    const double gap = Gap * canvas.unit;
    const Scale scale = valueScale();
    double widestTick = 0;
    for (double tick = scale.low; tick <= scale.high + scale.step / 2; tick += scale.step)
        widestTick = std::max(widestTick, metrics.horizontalAdvance(Numbers::general(tick)));
    const double left = gap + metrics.height() + gap + widestTick + gap;
    // Two lines above the bars: the legend and the name of the clicked bar.
    const double top = gap + 2 * metrics.height() + gap;
    const double bottom = gap + 2 * metrics.height() + gap;
    const QRectF& bounds = canvas.bounds;
    return QRectF(bounds.left() + left, bounds.top() + top,
                  std::max(canvas.unit, bounds.width() - left - RightMargin * canvas.unit),
                  std::max(canvas.unit, bounds.height() - top - bottom));
}

double ChartDrawing::yOf(double value, const Scale& scale, const QRectF& area)
{
    return area.bottom() - (value - scale.low) / (scale.high - scale.low) * area.height();
}

QRectF ChartDrawing::barRect(int index, const Canvas& canvas) const
{
    if (index < 0 || index >= static_cast<int>(bars_.size()) || !std::isfinite(bars_[index].value))
        return {};
    const QRectF area = plotArea(canvas);
    const Scale scale = valueScale();
    const double slot = area.width() / static_cast<double>(bars_.size());
    const double barWidth = std::max(canvas.unit, slot * BarShare);
    const double x = area.left() + slot * index + (slot - barWidth) / 2;
    const double value = bars_[index].value;
    const double top = yOf(std::max(value, 0.0), scale, area);
    const double bottom = yOf(std::min(value, 0.0), scale, area);
    // A bar of 0 stays visible as a line.
    return QRectF(x, top, barWidth, std::max(canvas.unit, bottom - top));
}

int ChartDrawing::barAt(QPointF point, const Canvas& canvas) const
{
    if (bars_.empty())
        return -1;
    const QRectF area = plotArea(canvas);
    if (point.x() < area.left() || point.x() >= area.right() || point.y() < area.top() || point.y() > area.bottom())
        return -1;
    // The whole slot of a bar answers, so thin bars are easy to point at.
    const double slot = area.width() / static_cast<double>(bars_.size());
    const int index =
        std::clamp(static_cast<int>((point.x() - area.left()) / slot), 0, static_cast<int>(bars_.size()) - 1);
    return std::isfinite(bars_[index].value) ? index : -1;
}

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
    if (width + 2 * room > slot)
        return {};
    const double left = bar.center().x() - width / 2;
    const bool up = bars_[index].value >= 0;
    // Outside the bar, at its free end.
    const double outside = up ? bar.top() - room - height : bar.bottom() + room;
    if (outside >= area.top() && outside + height <= area.bottom())
        return QRectF(left, outside, width, height);
    // Inside it, at the same end, when the bar is tall enough.
    if (bar.height() < height + 2 * room)
        return {};
    return QRectF(left, up ? bar.top() + room : bar.bottom() - room - height, width, height);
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
    return BiomassUtilities::Choose(QStringLiteral("%1, one bar a %2: %3 bars. %4"),
                                    QStringLiteral("%1, une barre par %2 : %3 barres. %4"))
        .arg(valueTitle_, categoryTitle_.toLower(), QString::number(bars_.size()), legendText());
}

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
        const QString label = Numbers::general(std::abs(tick) < scale.step / 1e9 ? 0.0 : tick);
        const QRectF box(canvas.bounds.left(), y - metrics.height() / 2, area.left() - gap - canvas.bounds.left(),
                         metrics.height());
        painter.setPen(ink.text);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.save();
    painter.setPen(ink.text);
    painter.translate(canvas.bounds.left() + gap, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, 0, area.height(), metrics.height()), Qt::AlignCenter,
                     metrics.elidedText(valueTitle_, Qt::ElideRight, area.height()));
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
    const int labelEvery = slot > 0 ? std::max(1, static_cast<int>(std::ceil((widestLabel + gap) / slot))) : 1;
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const QRectF bar = barRect(i, canvas);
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
        painter.setPen(barRect(i, canvas).contains(where) ? ink.paper : ink.text);
        painter.drawText(where, Qt::AlignCenter, valueText(i));
    }

    // Legend, then the clicked bar's name.
    const double sample = LegendSample * unit;
    const double legendY = canvas.bounds.top() + gap + metrics.height() / 2;
    painter.fillRect(QRectF(area.left(), legendY - 5 * unit, sample, 10 * unit), BandColour);
    painter.setPen(QPen(MeanColour, 2 * unit));
    painter.drawLine(QPointF(area.left(), legendY), QPointF(area.left() + sample, legendY));
    painter.setPen(ink.text);
    painter.drawText(
        QRectF(area.left() + sample + gap, canvas.bounds.top() + gap, area.width() - sample - gap, metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(legendText(), Qt::ElideRight, area.width() - sample - gap));
    if (selected >= 0) {
        QFont bold = canvas.font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(
            QRectF(area.left(), canvas.bounds.top() + gap + metrics.height(), area.width(), metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, barText(selected));
    }
    painter.restore();
}

} // namespace lignovar
