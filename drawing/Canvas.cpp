/*
 * Supplies a drawing's colours, either from a widget's palette or as fixed shades for paper.
 */
#include "drawing/Canvas.h"

#include <QPalette>

namespace lignovar {

Ink screenInk(const QPalette& palette)
{
    return {palette.color(QPalette::Base), palette.color(QPalette::Text), palette.color(QPalette::Mid)};
}

Ink paperInk() { return {Qt::white, Qt::black, QColor(150, 150, 150)}; }

} // namespace lignovar
