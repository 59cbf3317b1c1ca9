#include "drawing/Canvas.h"

#include <QPalette>

#include <cmath>

namespace lignovar {

Ink screenInk(const QPalette& palette)
{
    return {palette.color(QPalette::Base), palette.color(QPalette::Text), palette.color(QPalette::Mid)};
}

Ink paperInk() { return {Qt::white, Qt::black, QColor(150, 150, 150)}; }

double valueAxisStep(double span)
{
    constexpr int TicksWanted = 5;
    const double raw = span / TicksWanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normed = raw / magnitude;
    return (normed <= 1 ? 1 : normed <= 2 ? 2 : normed <= 5 ? 5 : 10) * magnitude;
}

} // namespace lignovar
