#pragma once
// The bar chart under a result report (see drawing/ChartDrawing): hovering
// a bar names it in a tool tip; clicking it names it above the bars.

#include "drawing/ChartDrawing.h"

#include <QWidget>

namespace lignovar {

class ResultChart : public QWidget {
    Q_OBJECT
public:
    using Bar = ChartBar;

    explicit ResultChart(QWidget* parent = nullptr);

    // What the chart draws; the selection is cleared.
    void setChart(ChartDrawing chart);
    const ChartDrawing& chart() const { return chart_; }
    const std::vector<Bar>& bars() const { return chart_.bars(); }
    // The rectangle of bar index in widget coordinates (empty when the bar
    // is not drawn).
    QRectF barRect(int index) const;
    // Where the value of bar index is written (empty when it finds no room).
    QRectF valueRect(int index) const;
    // The bar under point, -1 for none.
    int barAt(QPointF point) const;
    // What hovering or clicking bar index says: "Plot 3: 0.512".
    QString barText(int index) const { return chart_.barText(index); }
    // The bar last clicked, -1 for none.
    int selectedBar() const { return selected_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void barSelected(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Canvas canvas() const;

    ChartDrawing chart_;
    int selected_ = -1;
};

} // namespace lignovar
