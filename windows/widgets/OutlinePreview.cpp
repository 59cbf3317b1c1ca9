/*
 * Paints a checked vertex list, or a centred note when it has no vertices. The geometry is left to
 * the outline functions, which get the stored check and a canvas made from the widget's present
 * rectangle and font. Painting and the position queries use the same canvas, so their answers
 * match the screen after a resize too.
 */
#include "windows/widgets/OutlinePreview.h"

#include "drawing/OutlineDrawing.h"
#include "reference/BiomassUtilities.h"

#include <QPainter>

namespace lignovar {

OutlinePreview::OutlinePreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A plain widget fills its background only when told to, and with the Window colour, so that
    // role is given the Base colour to put the drawing on the same ground as a text field.
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, palette().color(QPalette::Base));
    setPalette(paper);
}

void OutlinePreview::setOutline(OutlineCheck check)
{
    check_ = std::move(check);
    update();
}

void OutlinePreview::setNote(const QString& note)
{
    note_ = note;
    update();
}

QSize OutlinePreview::sizeHint() const { return {360, 320}; }

QSize OutlinePreview::minimumSizeHint() const { return {220, 200}; }

Canvas OutlinePreview::canvas() const { return {QRectF(rect()), font(), nullptr, 1}; }

QTransform OutlinePreview::planeToWidget() const { return outlineToCanvas(check_, canvas()); }

double OutlinePreview::scaleBarMetres() const { return outlineScaleBarMetres(check_, canvas()); }

QString OutlinePreview::scaleBarText(double metres) { return outlineScaleBarText(metres); }

QRectF OutlinePreview::northArrowRect() const { return outlineNorthArrowRect(canvas()); }

QRectF OutlinePreview::vertexLabelRect(size_t vertex) const { return outlineVertexLabelRect(check_, canvas(), vertex); }

std::vector<size_t> OutlinePreview::numberedVertices() const { return outlineNumberedVertices(check_, canvas()); }

void OutlinePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    // The outline of a rectangle reaches one pixel beyond its width and height; uncut, the right
    // and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    if (check_.vertices.empty()) {
        const QString note =
            note_.isEmpty() ? BiomassUtilities::Choose(QStringLiteral("The outline of the vertices is drawn here."),
                                                       QStringLiteral("Le contour des sommets est dessiné ici."))
                            : note_;
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, note);
        return;
    }
    paintingOutline(painter, check_, canvas(), screenInk(palette()));
}

} // namespace lignovar
