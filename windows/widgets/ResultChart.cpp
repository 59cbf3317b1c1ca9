/*
 * Draws a bar chart and answers the mouse about its bars. Tool tips, clicks and painting use a
 * canvas built from the widget's present rectangle, so a bar is hit where it is drawn. A click
 * stores the index in selected_, repaints and emits barSelected; setChart resets the index without
 * a signal, as it would point into the old bars.
 */
#include "windows/widgets/ResultChart.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace lignovar {

ResultChart::ResultChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResultChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ResultChart::setChart(ChartDrawing chart)
{
    chart_ = std::move(chart);
    selected_ = -1;
    setAccessibleName(chart_.valueTitle());
    setAccessibleDescription(chart_.summaryText());
    update();
}

QSize ResultChart::sizeHint() const { return {640, 260}; }

QSize ResultChart::minimumSizeHint() const { return {320, 160}; }

Canvas ResultChart::canvas() const { return {QRectF(rect()), font(), nullptr, 1}; }

QRectF ResultChart::barRect(int index) const { return chart_.barRect(index, canvas()); }

QRectF ResultChart::valueRect(int index) const { return chart_.valueRect(index, canvas()); }

int ResultChart::barAt(QPointF point) const { return chart_.barAt(point, canvas()); }

bool ResultChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = barAt(help->pos());
        // The rectangle ties the tip to its bar: it goes away when the pointer leaves the bar.
        if (index >= 0)
            QToolTip::showText(help->globalPos(), barText(index), this, barRect(index).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ResultChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int index = barAt(event->position());
    // A second click on the same bar emits nothing. A click beside the bars gives -1, which clears
    // the selection and is emitted too.
    if (index == selected_)
        return;
    selected_ = index;
    update();
    emit barSelected(index);
}

void ResultChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    chart_.paint(painter, canvas(), screenInk(palette()), selected_);
}

} // namespace lignovar
