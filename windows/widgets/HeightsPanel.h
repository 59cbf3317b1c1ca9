#pragma once
// The "Heights" figure of a bushland result window whose missing heights
// were estimated: a species picker over the heights of the species picked
// against their diameters with the curve that estimated them (see
// drawing/HeightFigureDrawing).

#include "drawing/HeightFigureDrawing.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;

namespace lignovar {

// The figure of one species on the screen.
class HeightCurveChart : public QWidget {
    Q_OBJECT
public:
    explicit HeightCurveChart(QWidget* parent = nullptr);

    void setDrawing(HeightFigureDrawing drawing);
    const HeightFigureDrawing& drawing() const { return drawing_; }
    // Where a tree of this diameter (cm) and height (m) is drawn, in widget
    // coordinates.
    QPointF pointOf(double diameter, double height) const { return drawing_.pointOf(diameter, height, canvas()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Canvas canvas() const;
    HeightFigureDrawing drawing_;
};

class HeightsPanel : public QWidget {
    Q_OBJECT
public:
    // figures: one per species with estimated heights, at least one.
    explicit HeightsPanel(std::vector<SpeciesHeightFigure> figures, QWidget* parent = nullptr);

    QLabel* HeightSpeciesLabel;
    // The species codes of the figures, in their order.
    QComboBox* HeightSpeciesComboBox;
    HeightCurveChart* HeightChart;

private:
    // Draws the figure of the species picked.
    void HeightSpeciesComboBox_SelectedIndexChanged(int index);

    std::vector<SpeciesHeightFigure> figures_;
};

} // namespace lignovar
