#pragma once
// The drawing of a vertex list in the area window (see
// drawing/OutlineDrawing), or a note where there is nothing to draw.

#include "area/OutlineCheck.h"
#include "drawing/Canvas.h"

#include <QTransform>
#include <QWidget>

namespace lignovar {

class OutlinePreview : public QWidget {
public:
    explicit OutlinePreview(QWidget* parent = nullptr);

    void setOutline(OutlineCheck check);
    const OutlineCheck& outline() const { return check_; }
    // Shown instead of a drawing when there is no outline to draw; empty
    // for the default note.
    void setNote(const QString& note);
    const QString& note() const { return note_; }

    // Plane metres to widget pixels at the present size: equal scale on
    // both axes, north up, the outline centred. The identity when there is
    // nothing to draw.
    QTransform planeToWidget() const;
    // Length of the scale bar in metres (1, 2 or 5 times a power of ten);
    // 0 when there is nothing to draw.
    double scaleBarMetres() const;
    // The text under the scale bar: "100 km" from 1000 m on, "500 m", "50 cm"
    // under 1 m and "5 mm" under 1 cm (regional decimal separator).
    static QString scaleBarText(double metres);
    // Widget pixels taken by the north arrow with its N, and by the number
    // written beside vertex i (0-based) at the present size.
    QRectF northArrowRect() const;
    QRectF vertexLabelRect(size_t vertex) const;
    // The vertices whose number is written at the present size (0-based).
    std::vector<size_t> numberedVertices() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Canvas canvas() const;

    OutlineCheck check_;
    QString note_;
};

} // namespace lignovar
