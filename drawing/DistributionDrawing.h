#pragma once
// The diameter distribution of a stand table: one bar per diameter class,
// from the smallest to the largest, its stems per hectare stacked by
// species in the table's order, a colour per species named in the legend
// at the right. The result window shows it beside the table, the PDF and
// the printout draw the very same picture.

#include "bushland/StandTable.h"
#include "drawing/Canvas.h"

#include <QColor>
#include <QString>

class QPainter;
class QPointF;

namespace lignovar {

class DistributionDrawing {
public:
    DistributionDrawing() = default;
    explicit DistributionDrawing(StandTable table);

    const StandTable& table() const { return table_; }
    // The colour of the species at index in the table.
    static QColor speciesColour(int index);
    // The rectangle of the stack of class index (empty when it has no stem).
    QRectF stackRect(int index, const Canvas& canvas) const;
    // The class whose slot holds point, -1 for none.
    int classAt(QPointF point, const Canvas& canvas) const;
    // What pointing at class index says: "10 cm: 12.5 stems ha⁻¹", then a
    // line per species present in it.
    QString classText(int index) const;

    void paint(QPainter& painter, const Canvas& canvas, const Ink& ink) const;

private:
    struct Layout {
        QRectF area;   // of the bars
        QRectF legend; // right of them
        double high;   // top of the value axis, stems per hectare
        double step;   // between two ticks
    };
    Layout layout(const Canvas& canvas) const;

    StandTable table_;
};

} // namespace lignovar
