/*
 * Draws a stand table as stacked bars, one stack per diameter class with a colour per species,
 * between a value axis and a legend. The geometry comes from layout(), which turns the table and
 * the canvas into the bar area, the legend box and the scale of the value axis. stackRect(),
 * classAt() and paint() each call it afresh and nothing is cached, so hit testing matches the
 * picture as long as they are given the same canvas. A species is tied to its colour only by its
 * position in the table.
 */
#include "drawing/DistributionDrawing.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lignovar {
namespace {

// Screen pixels around and between the parts of the drawing.
constexpr double Gap = 6;
constexpr double SwatchSize = 10;
// Caps the legend so that one long species code cannot take the room of the bars; paint() elides a
// code that no longer fits.
constexpr double LegendMostWidth = 170;
// Share of a class's slot that its bar fills.
constexpr double BarShare = 0.8;

// Colours told apart at a glance, then hues spread by the golden angle.
const QColor Palette[] = {
    QColor(31, 119, 180),  QColor(255, 127, 14), QColor(44, 160, 44),   QColor(214, 39, 40),
    QColor(148, 103, 189), QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127),
    QColor(188, 189, 34),  QColor(23, 190, 207), QColor(174, 199, 232), QColor(255, 187, 120),
};

// Starts with a blank so that it can follow a number directly. The language is chosen at each
// call, not once at start-up.
QString stemsUnit() { return BiomassUtilities::Choose(QStringLiteral(" stems ha⁻¹"), QStringLiteral(" tiges ha⁻¹")); }

} // namespace

DistributionDrawing::DistributionDrawing(StandTable table) : table_(std::move(table)) {}

QColor DistributionDrawing::speciesColour(int index)
{
    if (index < static_cast<int>(std::size(Palette)))
        return Palette[index];
    // Past the twelve fixed colours, each index turns the hue by 137.508 degrees, which keeps
    // neighbours apart: index 12 gives 1650.096, wrapped to 210.096 degrees. fromHsvF takes the
    // hue from 0 to 1, hence the division by 360.
    return QColor::fromHsvF(std::fmod(index * 137.508, 360.0) / 360.0, 0.55, 0.8);
}

DistributionDrawing::Layout DistributionDrawing::layout(const Canvas& canvas) const
{
    const QFontMetricsF metrics = canvas.metrics();
    const double unit = canvas.unit;
    const double gap = Gap * unit;
    double high = 0;
    for (const StandValues& values : table_.classTotals)
        high = std::max(high, values.stems);
    // An empty table, or one without stems, would leave a top of 0, and stackRect() and paint()
    // divide by it. The negated test also catches NaN.
    if (!(high > 0) || !std::isfinite(high))
        high = 1;
    const double step = valueAxisStep(high);
    // Rounds the top up to a whole number of steps so that the axis ends on a tick: 47 with a step
    // of 10 becomes 50.
    high = std::ceil(high / step) * step;

    double widestTick = 0;
    // The half step of slack keeps the last tick when repeated addition ends slightly above high.
    for (double tick = 0; tick <= high + step / 2; tick += step)
        widestTick = std::max(widestTick, metrics.horizontalAdvance(Numbers::general(tick)));
    double widestName = 0;
    for (const StandSpecies& species : table_.species)
        widestName = std::max(widestName, metrics.horizontalAdvance(species.code));
    const QRectF& bounds = canvas.bounds;
    // Swatch, gap, widest code and a closing gap, which serves as the right margin because the
    // legend ends at the edge of the canvas.
    const double legendWidth = std::min(LegendMostWidth * unit, SwatchSize * unit + gap + widestName + gap);
    const double left = gap + metrics.height() + gap + widestTick + gap;
    const double top = gap + metrics.height() + gap;
    const double bottom = gap + 2 * metrics.height() + gap;
    // On a canvas too small for the margins, the area keeps at least one pixel each way, so that
    // slots never get a zero or negative width.
    const QRectF area(bounds.left() + left, bounds.top() + top,
                      std::max(unit, bounds.width() - left - legendWidth - 2 * gap),
                      std::max(unit, bounds.height() - top - bottom));
    const QRectF legend(area.right() + 2 * gap, area.top(), legendWidth, area.height());
    return {area, legend, high, step};
}

QRectF DistributionDrawing::stackRect(int index, const Canvas& canvas) const
{
    if (index < 0 || index >= table_.classCount)
        return {};
    // Relies on classTotals holding an entry for each of the classCount classes.
    const double stems = table_.classTotals[static_cast<size_t>(index)].stems;
    if (!(stems > 0))
        return {};
    const Layout l = layout(canvas);
    const double slot = l.area.width() / table_.classCount;
    const double width = std::max(canvas.unit, slot * BarShare);
    const double height = stems / l.high * l.area.height();
    // Centres the bar in its slot: with 500 pixels for 10 classes the slot is 50, the bar 40, and
    // 5 stay free on each side.
    return QRectF(l.area.left() + slot * index + (slot - width) / 2, l.area.bottom() - height, width, height);
}

int DistributionDrawing::classAt(QPointF point, const Canvas& canvas) const
{
    if (table_.classCount == 0)
        return -1;
    const Layout l = layout(canvas);
    // The whole height of the slot counts, not just the bar, so a class with a short stack or none
    // can still be pointed at.
    if (point.x() < l.area.left() || point.x() >= l.area.right() || point.y() < l.area.top()
        || point.y() > l.area.bottom())
        return -1;
    const double slot = l.area.width() / table_.classCount;
    // The clamp guards against rounding: a point just left of the right edge could otherwise
    // divide to classCount itself.
    return std::clamp(static_cast<int>((point.x() - l.area.left()) / slot), 0, table_.classCount - 1);
}

QString DistributionDrawing::classText(int index) const
{
    if (index < 0 || index >= table_.classCount)
        return {};
    const auto k = static_cast<size_t>(index);
    QString text = Numbers::general(table_.classCentre(index)) + QStringLiteral(" cm: ")
                   + Numbers::fixed(table_.classTotals[k].stems, 1) + stemsUnit();
    // Species without stems in this class get no line, so the text stays as short as the stack is
    // simple.
    for (const StandSpecies& species : table_.species)
        if (species.classes[k].stems > 0)
            text += QLatin1Char('\n') + StandSpeciesLabel(species) + QStringLiteral(": ")
                    + Numbers::fixed(species.classes[k].stems, 1);
    return text;
}

void DistributionDrawing::paint(QPainter& painter, const Canvas& canvas, const Ink& ink) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(canvas.font);
    painter.fillRect(canvas.bounds, ink.paper);
    const QFontMetricsF metrics = canvas.metrics();
    const double unit = canvas.unit;
    const double gap = Gap * unit;
    const Layout l = layout(canvas);
    const QRectF& area = l.area;
    const auto yOf = [&](double stems) { return area.bottom() - stems / l.high * area.height(); };

    painter.setPen(ink.text);
    painter.drawText(
        QRectF(area.left(), canvas.bounds.top() + gap, canvas.bounds.right() - area.left(), metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(BiomassUtilities::Choose(QStringLiteral("Diameter distribution"),
                                                    QStringLiteral("Distribution des diamètres")),
                           Qt::ElideRight, canvas.bounds.right() - area.left()));

    // Value axis: grid lines, ticks and its title.
    paintingValueAxis(
        painter, canvas, ink, area, l.high, l.step, gap,
        BiomassUtilities::Choose(QStringLiteral("Stems per hectare"), QStringLiteral("Tiges par hectare")));

    // The stacks, species in table order from the bottom; as many class
    // labels as fit under them.
    const double slot = table_.classCount > 0 ? area.width() / table_.classCount : 0;
    double widestLabel = 0;
    for (int k = 0; k < table_.classCount; ++k)
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(Numbers::general(table_.classCentre(k))));
    // Labels every k-th class so that neighbours keep a gap: a widest label of 30 pixels and a gap
    // of 6 over slots of 10 give 3.6, so every 4th class is labelled.
    const int labelEvery = slot > 0 ? std::max(1, static_cast<int>(std::ceil((widestLabel + gap) / slot))) : 1;
    for (int k = 0; k < table_.classCount; ++k) {
        const QRectF stack = stackRect(k, canvas);
        double stems = 0;
        for (size_t s = 0; s < table_.species.size(); ++s) {
            const double more = table_.species[s].classes[static_cast<size_t>(k)].stems;
            if (!(more > 0) || stack.isEmpty())
                continue;
            // stems holds what is already stacked below, so this species starts exactly where the
            // previous one ended. The stack reaches the height of stackRect() when the species add
            // up to the class total.
            const double top = yOf(stems + more);
            painter.fillRect(QRectF(stack.left(), top, stack.width(), yOf(stems) - top),
                             speciesColour(static_cast<int>(s)));
            stems += more;
        }
        if (k % labelEvery == 0) {
            painter.setPen(ink.text);
            const double centre = area.left() + slot * (k + 0.5);
            painter.drawText(
                QRectF(centre - slot * labelEvery / 2, area.bottom() + 2 * unit, slot * labelEvery, metrics.height()),
                Qt::AlignHCenter | Qt::AlignTop, Numbers::general(table_.classCentre(k)));
        }
    }
    // Drawn after the stacks so that the base line lies over their feet.
    painter.setPen(QPen(ink.text, unit));
    painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
    // Sits one text line below the class labels. It ends 2 pixels, two text lines and a gap under
    // the area, which fits the bottom margin that layout() reserves; a change to one needs the
    // other.
    painter.drawText(
        QRectF(area.left(), area.bottom() + 2 * unit + metrics.height(), area.width(), metrics.height() + gap),
        Qt::AlignHCenter | Qt::AlignBottom,
        BiomassUtilities::Choose(QStringLiteral("Diameter class (cm)"), QStringLiteral("Classe de diamètre (cm)")));

    // The legend: as many species as fit, then how many more.
    const double line = std::max(metrics.height(), SwatchSize * unit) + unit;
    const int room = std::max(1, static_cast<int>(l.legend.height() / line));
    const int count = static_cast<int>(table_.species.size());
    // When not all species fit, the last line is given up for the remainder: 8 species in room for
    // 5 lines show 4 and then "+4 more". With room for one line, only the remainder is written.
    const int shown = count > room ? room - 1 : count;
    for (int s = 0; s < shown; ++s) {
        const double y = l.legend.top() + s * line;
        painter.fillRect(
            QRectF(l.legend.left(), y + (line - SwatchSize * unit) / 2, SwatchSize * unit, SwatchSize * unit),
            speciesColour(s));
        painter.setPen(ink.text);
        const double textLeft = l.legend.left() + SwatchSize * unit + gap;
        painter.drawText(QRectF(textLeft, y, l.legend.right() - textLeft, line), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(table_.species[static_cast<size_t>(s)].code, Qt::ElideRight,
                                            l.legend.right() - textLeft));
    }
    if (shown < count) {
        painter.setPen(ink.text);
        painter.drawText(
            QRectF(l.legend.left(), l.legend.top() + shown * line, l.legend.width(), line),
            Qt::AlignLeft | Qt::AlignVCenter,
            BiomassUtilities::Choose(QStringLiteral("+%1 more"), QStringLiteral("+%1 autres")).arg(count - shown));
    }
    painter.restore();
}

} // namespace lignovar
