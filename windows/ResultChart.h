#pragma once
// A bar chart under a result report: one bar per plot (biomass per hectare)
// or per stratum (mean biomass per plant), in data order, with the mean of
// the estimate and its 95 % confidence band drawn across. Hovering a bar
// names it in a tool tip; clicking it names it above the bars.
//
// Drawn with QPainter: a few rectangles and lines need no chart library,
// and the drawing is the same on every platform, headless included.

#include <QString>
#include <QWidget>

#include <vector>

namespace lignovar {

class ResultChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label; // under the bar, e.g. "3"
        QString name;  // what hovering says, e.g. "Plot 3"
        double value;  // in the unit of the value axis
    };

    explicit ResultChart(QWidget* parent = nullptr);

    // valueTitle: title of the value axis with its unit; categoryTitle: of
    // the bars' axis; mean and the half-width of its 95 % band in the unit
    // of the bars. A value or half-width that is not finite is not drawn.
    void setBars(const QString& valueTitle, const QString& categoryTitle, std::vector<Bar> bars, double mean,
                 double halfWidth);

    const std::vector<Bar>& bars() const { return bars_; }
    // The rectangle of bar index in widget coordinates (empty when the bar
    // is not drawn).
    QRectF barRect(int index) const;
    // The bar under point, -1 for none.
    int barAt(QPointF point) const;
    // What hovering or clicking bar index says: "Plot 3: 0.512".
    QString barText(int index) const;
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
    struct Scale {
        double low = 0;
        double high = 1;
        double step = 1; // between two ticks
    };
    Scale valueScale() const;
    QRectF plotArea() const;
    double yOf(double value, const Scale& scale, const QRectF& area) const;
    QString legendText() const;

    QString valueTitle_;
    QString categoryTitle_;
    std::vector<Bar> bars_;
    double mean_ = 0;
    double halfWidth_ = 0;
    int selected_ = -1;
};

} // namespace lignovar
