#pragma once
// The heights figure of a bushland result whose missing heights were
// estimated: for one species, the height of each tree against its diameter
// (measured trees as dots, estimated ones as crosses on the curve) with the
// curve of the estimates, from 0 to the largest diameter and height. The
// result window shows it with a species picker.

#include "bushland/HeightEstimation.h"
#include "drawing/Canvas.h"

#include <QString>

class QPainter;
class QPointF;

namespace lignovar {

class HeightFigureDrawing {
public:
    HeightFigureDrawing() = default;
    explicit HeightFigureDrawing(SpeciesHeightFigure figure);

    const SpeciesHeightFigure& figure() const { return figure_; }
    // "SAB: Näslund fitted on all measured trees (pooled), RSE 0.625 m".
    QString titleText() const;
    // What a screen reader says of the figure: the title, then "3 measured
    // and 3 estimated heights against the diameter".
    QString summaryText() const;
    // Where a tree of this diameter (cm) and height (m) is drawn.
    QPointF pointOf(double diameter, double height, const Canvas& canvas) const;

    void paint(QPainter& painter, const Canvas& canvas, const Ink& ink) const;

private:
    struct Layout {
        QRectF area;        // of the points
        double maxDiameter; // right end of the diameter axis, cm
        double diameterStep;
        double maxHeight; // top of the height axis, m
        double heightStep;
    };
    Layout layout(const Canvas& canvas) const;

    SpeciesHeightFigure figure_;
};

} // namespace lignovar
