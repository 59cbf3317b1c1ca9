/*
 * Draws named values as a bar chart with their mean and confidence band, and reports which bar is
 * clicked. setBars replaces the data and asks for a repaint; nothing about the geometry is stored.
 * Painting, tooltips and clicks each derive it again from valueScale, plotArea and barRect, so
 * what is drawn and what answers the mouse agree at the current size and font. The only state the
 * user changes is the selected index, -1 for none.
 */
#include "windows/ResultChart.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace lignovar {
namespace {

// Pixels around and between the parts of the chart.
constexpr int Gap = 6;
constexpr int RightMargin = 14;
// Share of a bar's slot that the bar fills.
constexpr double BarShare = 0.7;
// Ticks wanted on the value axis (about).
constexpr int TicksWanted = 5;

const QColor BarColour(70, 120, 170);
const QColor SelectedColour(230, 140, 40);
const QColor MeanColour(170, 30, 30);
const QColor BandColour(200, 60, 60, 45);

} // namespace

ResultChart::ResultChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResultChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// A halfWidth that is not finite means there is no band. The old selection is dropped because its
// index may mean another bar in the new data; barSelected is not emitted for this, so the caller
// has to reset whatever it shows for the selected bar.
void ResultChart::setBars(const QString& valueTitle, const QString& categoryTitle, std::vector<Bar> bars, double mean,
                          double halfWidth)
{
    valueTitle_ = valueTitle;
    categoryTitle_ = categoryTitle;
    bars_ = std::move(bars);
    mean_ = mean;
    halfWidth_ = halfWidth;
    selected_ = -1;
    update();
}

QSize ResultChart::sizeHint() const { return {640, 260}; }

QSize ResultChart::minimumSizeHint() const { return {320, 160}; }

// Finds a round tick step and widens the range to whole steps. Example: values from 0 to 13 give
// raw 2.6, magnitude 1 and normed 2.6, so the step is 5 and the axis runs from 0 to 15. A top of
// 0.42 gives raw 0.084, normed 8.4, step 0.1 and an axis up to 0.5.
ResultChart::Scale ResultChart::valueScale() const
{
    // Both ends start at 0, so the zero line from which bars grow is always on the axis.
    double low = 0;
    double high = 0;
    const auto include = [&](double value) {
        // NaN and infinity are left out, as one of them would spoil the whole scale.
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    };
    for (const Bar& bar : bars_)
        include(bar.value);
    include(mean_);
    if (std::isfinite(halfWidth_)) {
        include(mean_ - halfWidth_);
        include(mean_ + halfWidth_);
    }
    // With no data or only zeros the range would be empty, and log10 here and the division in yOf
    // would fail. The axis then runs from 0 to 1 in steps of 0.2.
    if (!(high > low))
        high = low + 1;
    const double raw = (high - low) / TicksWanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normed = raw / magnitude;
    const double step = (normed <= 1 ? 1 : normed <= 2 ? 2 : normed <= 5 ? 5 : 10) * magnitude;
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// Leaves room on the left for the rotated title and the widest tick label, and below for the bar
// labels and the category title. It can call valueScale freely because the scale depends on the
// data alone, not on the widget's size.
QRectF ResultChart::plotArea() const
{
    const QFontMetricsF metrics(font());
    const Scale scale = valueScale();
    double widestTick = 0;
    // Half a step of tolerance keeps rounding in the repeated addition from losing the last tick.
    // The loop in paintEvent has the same bounds, so the labels measured are the ones drawn.
    for (double tick = scale.low; tick <= scale.high + scale.step / 2; tick += scale.step)
        widestTick = std::max(widestTick, metrics.horizontalAdvance(Numbers::general(tick)));
    const double left = Gap + metrics.height() + Gap + widestTick + Gap;
    // Two lines above the bars: the legend and the name of the clicked bar.
    const double top = Gap + 2 * metrics.height() + Gap;
    const double bottom = Gap + 2 * metrics.height() + Gap;
    // At least one pixel each way, so that slot widths stay positive in a very small widget.
    return QRectF(left, top, std::max(1.0, width() - left - RightMargin), std::max(1.0, height() - top - bottom));
}

// Pixel y grows downwards, hence the subtraction from the bottom. On an axis from 0 to 15 with the
// bottom at 200 and a height of 150, the value 5 lies at 200 - 50 = 150.
double ResultChart::yOf(double value, const Scale& scale, const QRectF& area) const
{
    return area.bottom() - (value - scale.low) / (scale.high - scale.low) * area.height();
}

// Empty for an index out of range or a value that is not finite, which paintEvent relies on to
// skip the bar. With slots of 20 pixels the bar is 14 wide and starts 3 pixels into its slot.
QRectF ResultChart::barRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(bars_.size()) || !std::isfinite(bars_[index].value))
        return {};
    const QRectF area = plotArea();
    const Scale scale = valueScale();
    const double slot = area.width() / static_cast<double>(bars_.size());
    const double barWidth = std::max(1.0, slot * BarShare);
    const double x = area.left() + slot * index + (slot - barWidth) / 2;
    const double value = bars_[index].value;
    // Taking the larger and the smaller of value and 0 lets one formula serve both signs: a
    // negative bar hangs from the zero line.
    const double top = yOf(std::max(value, 0.0), scale, area);
    const double bottom = yOf(std::min(value, 0.0), scale, area);
    // A bar of 0 stays visible as a line.
    return QRectF(x, top, barWidth, std::max(1.0, bottom - top));
}

int ResultChart::barAt(QPointF point) const
{
    if (bars_.empty())
        return -1;
    const QRectF area = plotArea();
    if (point.x() < area.left() || point.x() >= area.right() || point.y() < area.top() || point.y() > area.bottom())
        return -1;
    // The whole slot of a bar answers, so thin bars are easy to point at.
    const double slot = area.width() / static_cast<double>(bars_.size());
    // The clamp guards against rounding in the division giving an index just past the last bar.
    const int index = std::clamp(static_cast<int>((point.x() - area.left()) / slot), 0,
                                 static_cast<int>(bars_.size()) - 1);
    // A bar without a finite value is not drawn, so it cannot be pointed at either.
    return std::isfinite(bars_[index].value) ? index : -1;
}

QString ResultChart::barText(int index) const
{
    if (index < 0 || index >= static_cast<int>(bars_.size()))
        return {};
    return bars_[index].name + QStringLiteral(": ") + Numbers::fixed(bars_[index].value, 3);
}

QString ResultChart::legendText() const
{
    QString text = BiomassUtilities::Choose(QStringLiteral("Mean "), QStringLiteral("Moyenne "))
        + Numbers::fixed(mean_, 3);
    if (std::isfinite(halfWidth_))
        text += QStringLiteral("  ±  ") + Numbers::fixed(halfWidth_, 3)
            + BiomassUtilities::Choose(QStringLiteral("  (95 % confidence band)"),
                                       QStringLiteral("  (intervalle de confiance à 95 %)"));
    else
        text += BiomassUtilities::Choose(QStringLiteral("  (no confidence band)"),
                                         QStringLiteral("  (pas d'intervalle de confiance)"));
    return text;
}

bool ResultChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = barAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), barText(index), this, barRect(index).toAlignedRect());
        else
            QToolTip::hideText();
        // Handled in both cases, so the base class does not show a tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

// A left click beside the bars gives -1, which clears the selection and is emitted like any other
// change. A second click on the selected bar does nothing, so receivers hear of changes only.
void ResultChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int index = barAt(event->position());
    if (index == selected_)
        return;
    selected_ = index;
    update();
    emit barSelected(index);
}

// Paints from back to front: grid, band, bars, then zero line and mean, so that the mean stays
// visible across the bars. The legend and the selected bar's text come last, in the two lines
// plotArea keeps free at the top.
void ResultChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QFontMetricsF metrics(font());
    const QRectF area = plotArea();
    const Scale scale = valueScale();
    const QColor text = palette().color(QPalette::Text);

    // Value axis: grid lines and tick labels.
    painter.setPen(QPen(palette().color(QPalette::Mid), 0));
    for (double tick = scale.low; tick <= scale.high + scale.step / 2; tick += scale.step) {
        const double y = yOf(tick, scale, area);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        // Adding steps up from a negative low can miss 0 by a tiny remainder; such a tick is
        // labelled 0 instead of something like 1e-17.
        const QString label = Numbers::general(std::abs(tick) < scale.step / 1e9 ? 0.0 : tick);
        const QRectF box(0, y - metrics.height() / 2, area.left() - Gap, metrics.height());
        painter.setPen(text);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
        // Back to the grid pen, since the label above changed it and the next turn draws a line
        // first.
        painter.setPen(QPen(palette().color(QPalette::Mid), 0));
    }
    // The turned coordinates serve the axis title only; save and restore keep them from what
    // follows. After the turn the text runs upwards, so the plot height is its available width.
    painter.save();
    painter.setPen(text);
    painter.translate(Gap, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, 0, area.height(), metrics.height()), Qt::AlignCenter,
                     metrics.elidedText(valueTitle_, Qt::ElideRight, area.height()));
    painter.restore();

    // The 95 % band and the mean, under the bars' outlines.
    if (std::isfinite(mean_) && std::isfinite(halfWidth_)) {
        const double top = yOf(mean_ + halfWidth_, scale, area);
        const double bottom = yOf(mean_ - halfWidth_, scale, area);
        painter.fillRect(QRectF(area.left(), top, area.width(), bottom - top).intersected(area), BandColour);
    }

    // Bars and their labels, as many labels as fit.
    const double slot = bars_.empty() ? 0 : area.width() / static_cast<double>(bars_.size());
    double widestLabel = 0;
    for (const Bar& bar : bars_)
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(bar.label));
    // Labels are thinned out evenly when they are wider than a slot. With a widest label of 40
    // pixels, a gap of 6 and slots of 20, 46 / 20 rounds up to 3 and every third bar is labelled.
    const int labelEvery = slot > 0 ? std::max(1, static_cast<int>(std::ceil((widestLabel + Gap) / slot))) : 1;
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const QRectF bar = barRect(i);
        if (!bar.isEmpty())
            painter.fillRect(bar, i == selected_ ? SelectedColour : BarColour);
        if (i % labelEvery == 0) {
            painter.setPen(text);
            const double centre = area.left() + slot * (i + 0.5);
            // The box spans all the slots up to the next label, centred on its own bar, so
            // neighbouring labels do not overlap.
            painter.drawText(QRectF(centre - slot * labelEvery / 2, area.bottom() + 2, slot * labelEvery,
                                    metrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop, bars_[i].label);
        }
    }
    painter.setPen(text);
    painter.drawText(QRectF(area.left(), area.bottom() + 2 + metrics.height(), area.width(), metrics.height() + Gap),
                     Qt::AlignHCenter | Qt::AlignBottom, categoryTitle_);

    // Zero line and the mean across.
    painter.setPen(QPen(text, 1));
    painter.drawLine(QPointF(area.left(), yOf(0, scale, area)), QPointF(area.right(), yOf(0, scale, area)));
    if (std::isfinite(mean_)) {
        painter.setPen(QPen(MeanColour, 2));
        const double y = yOf(mean_, scale, area);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }

    // Legend, then the clicked bar's name.
    const double sample = 24;
    const double legendY = Gap + metrics.height() / 2;
    painter.fillRect(QRectF(area.left(), legendY - 5, sample, 10), BandColour);
    painter.setPen(QPen(MeanColour, 2));
    painter.drawLine(QPointF(area.left(), legendY), QPointF(area.left() + sample, legendY));
    painter.setPen(text);
    painter.drawText(QRectF(area.left() + sample + Gap, Gap, area.width() - sample - Gap, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(legendText(), Qt::ElideRight, area.width() - sample - Gap));
    if (selected_ >= 0) {
        // The bold font stays set on the painter, which is harmless only while this is the last
        // thing drawn.
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRectF(area.left(), Gap + metrics.height(), area.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, barText(selected_));
    }
}

} // namespace lignovar
