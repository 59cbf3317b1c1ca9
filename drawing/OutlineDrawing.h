#pragma once
// The drawing of a vertex list, on the screen of the area window and on the
// paper of its PDF: the outline in list order with its vertices numbered,
// the closing edge from the last vertex back to the first dashed, crossings
// marked, equal scale on both axes, north up, with a north arrow clear of
// the outline and a scale bar in mm, cm, m or km. Longitude/latitude
// outlines are drawn from their UTM metres.

#include "area/OutlineCheck.h"
#include "drawing/Canvas.h"

#include <QTransform>

#include <vector>

class QPainter;

namespace lignovar {

// Plane metres to device units of the canvas: equal scale on both axes,
// north up, the outline centred in the room left of the north arrow. The
// identity when there is nothing to draw.
QTransform outlineToCanvas(const OutlineCheck& check, const Canvas& canvas);

// Length of the scale bar in metres (1, 2 or 5 times a power of ten, about
// a quarter of the canvas's width); 0 when there is nothing to draw.
double outlineScaleBarMetres(const OutlineCheck& check, const Canvas& canvas);

// The text under the scale bar: "100 km" from 1000 m on, "500 m", "50 cm"
// under 1 m and "5 mm" under 1 cm (regional decimal separator).
QString outlineScaleBarText(double metres);

// What the north arrow with its N takes of the canvas, and the number
// written beside vertex (0-based).
QRectF outlineNorthArrowRect(const Canvas& canvas);
QRectF outlineVertexLabelRect(const OutlineCheck& check, const Canvas& canvas, size_t vertex);

// The vertices (0-based, in order) whose number is written: the first, then
// every k-th one and the last of the ring, each only where its number does
// not run into one already written, so that the numbers of a dense track
// stay legible.
std::vector<size_t> outlineNumberedVertices(const OutlineCheck& check, const Canvas& canvas);

// Draws the outline of check into the canvas; nothing when it has no vertex.
void paintingOutline(QPainter& painter, const OutlineCheck& check, const Canvas& canvas, const Ink& ink);

} // namespace lignovar
