/*
 * Draws numbered equations as typeset pictures. pictureFormula builds a tree of Formula nodes,
 * Typesetter walks it recursively to size each part about a baseline, and layOut stacks the
 * measured lines of a range of forms. The widget takes its size hints from that layout and, when
 * painting, walks the trees again with a painter, scaled to fit and centred. Measuring and drawing
 * share one code path, and the widget caches no layout, so each call works from its current font.
 */
#include "windows/widgets/EquationPicture.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lignovar {
namespace {

using Kind = Formula::Kind;

// The builders below fill a node in the order kind, text, base, parts. The order of parts matters:
// Typesetter takes the first as numerator or base of a power, the second as denominator or
// exponent.
Formula symbol(const QString& name) { return {Kind::Symbol, name, {}, {}}; }
Formula number(const QString& digits) { return {Kind::Number, digits, {}, {}}; }
Formula sum(std::vector<Formula> terms) { return {Kind::Sum, {}, {}, std::move(terms)}; }
Formula product(std::vector<Formula> factors) { return {Kind::Product, {}, {}, std::move(factors)}; }
Formula quotient(Formula over, Formula under) { return {Kind::Quotient, {}, {}, {std::move(over), std::move(under)}}; }
Formula fraction(Formula over, Formula under) { return {Kind::Fraction, {}, {}, {std::move(over), std::move(under)}}; }
Formula power(Formula base, Formula exponent) { return {Kind::Power, {}, {}, {std::move(base), std::move(exponent)}}; }
Formula group(Formula inner) { return {Kind::Group, {}, {}, {std::move(inner)}}; }
Formula ln(Formula argument) { return {Kind::Function, QStringLiteral("ln"), {}, {std::move(argument)}}; }
Formula exp(Formula argument) { return {Kind::Function, QStringLiteral("exp"), {}, {std::move(argument)}}; }
// The "10" goes into the node's base, which Typesetter::function sets as a subscript; ln and exp
// leave it empty and get none.
Formula log10(Formula argument)
{
    return {Kind::Function, QStringLiteral("log"), QStringLiteral("10"), {std::move(argument)}};
}
Formula equation(Formula left, Formula right) { return {Kind::Equation, {}, {}, {std::move(left), std::move(right)}}; }

// Space around "+" and "=", as a fraction of the font's height.
constexpr double OperatorSpace = 0.22;
// Size of a superscript or subscript relative to the text it belongs to,
// and the smallest size scripts of scripts may reach.
constexpr double ScriptScale = 0.75;
// Reached at level 2 already, since 0.75 * 0.75 = 0.5625 is below it; deeper scripts all keep this
// size.
constexpr double SmallestScale = 0.62;
// Gap between lines and between the number and its formula, in heights of
// the font.
constexpr double LineGap = 0.45;
constexpr double NumberGap = 0.6;
// How much larger than the window's text the pictures are drawn at their
// natural size.
constexpr double PictureTextScale = 1.15;

// The font at factor times its size, whether it is set in points or pixels.
QFont scaledFont(QFont font, double factor)
{
    // Qt gives a point size of -1 for a font set in pixels, so only a positive one can be scaled;
    // the pixel size is whole and must stay at least 1.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    return font;
}

// The room a piece takes, measured from its left end on the baseline: ascent is the reach above it
// and descent the reach below, both counted positive.
struct Box {
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

// Lays formulas out from the baseline, left to right, and draws them when
// it is given a painter.
class Typesetter {
public:
    explicit Typesetter(QFont font) : font_(std::move(font)) {}

    // Sets f with its left end on the baseline at at and returns its box. Without a painter
    // nothing is drawn and at has no effect on the result, so the box is the same in both passes;
    // code that shifts a piece when drawing must count the shift in the box as well.
    Box set(const Formula& f, int level, QPainter* painter, QPointF at) const
    {
        switch (f.kind) {
        case Kind::Symbol:
            // Single-letter parameters are italic; words and π stay upright.
            return text(f.text, level, f.text.size() == 1 && f.text != QStringLiteral("π"), painter, at);
        case Kind::Number: return text(f.text, level, false, painter, at);
        case Kind::Sum: return joined(f.parts, spaced(QStringLiteral("+"), level), level, painter, at);
        case Kind::Product: return joined(f.parts, QStringLiteral("·"), level, painter, at);
        case Kind::Quotient: return joined(f.parts, QStringLiteral("/"), level, painter, at);
        case Kind::Equation: return joined(f.parts, spaced(QStringLiteral("="), level), level, painter, at);
        case Kind::Group: return grouped(f.parts.at(0), level, painter, at);
        case Kind::Function: return function(f, level, painter, at);
        case Kind::Power: return raised(f.parts.at(0), f.parts.at(1), level, painter, at);
        case Kind::Fraction: return stacked(f.parts.at(0), f.parts.at(1), level, painter, at);
        }
        return {};
    }

    // Level 0 is normal text and each script adds one: the factors are 1, 0.75, then 0.62 from
    // level 2 on.
    QFont fontAt(int level, bool italic = false, bool bold = false) const
    {
        QFont font = scaledFont(font_, std::max(std::pow(ScriptScale, level), SmallestScale));
        font.setItalic(italic);
        font.setBold(bold);
        return font;
    }

    // Ascent and descent are those of the font, not of the letters in s, so all text of one level
    // and style has the same height.
    Box text(const QString& s, int level, bool italic, QPainter* painter, QPointF at, bool bold = false) const
    {
        const QFont font = fontAt(level, italic, bold);
        const QFontMetricsF metrics(font);
        if (painter) {
            painter->setFont(font);
            painter->drawText(at, s);
        }
        // Italic letters lean past their advance.
        const double lean = italic ? metrics.height() * 0.08 : 0.0;
        return {metrics.horizontalAdvance(s) + lean, metrics.ascent(), metrics.descent()};
    }

private:
    QString spaced(const QString& op, int level) const
    {
        const QFontMetricsF metrics(fontAt(level));
        // Rounds the wanted space to whole thin spaces, at least one: at a height of 20 and a thin
        // space 3 wide, 20 * 0.22 / 3 = 1.47 gives one on each side of the operator.
        const int blanks = std::max(1, static_cast<int>(std::lround(metrics.height() * OperatorSpace
                                                                    / metrics.horizontalAdvance(QChar(0x2009)))));
        const QString space(blanks, QChar(0x2009)); // thin spaces
        return space + op + space;
    }

    // Appends part to the right of whole. Callers place part at the old whole.width, so the width
    // may grow only after part has been set.
    static void extend(Box& whole, const Box& part)
    {
        whole.width += part.width;
        whole.ascent = std::max(whole.ascent, part.ascent);
        whole.descent = std::max(whole.descent, part.descent);
    }

    // The operator goes between parts only: a single part stands alone, and an empty list gives an
    // empty box.
    Box joined(const std::vector<Formula>& parts, const QString& op, int level, QPainter* painter, QPointF at) const
    {
        Box whole;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0)
                extend(whole, text(op, level, false, painter, at + QPointF(whole.width, 0)));
            extend(whole, set(parts[i], level, painter, at + QPointF(whole.width, 0)));
        }
        return whole;
    }

    Box grouped(const Formula& inner, int level, QPainter* painter, QPointF at) const
    {
        // The parentheses keep the size of the text at this level; they do not grow with a tall
        // inner formula.
        Box whole = text(QStringLiteral("("), level, false, painter, at);
        extend(whole, set(inner, level, painter, at + QPointF(whole.width, 0)));
        extend(whole, text(QStringLiteral(")"), level, false, painter, at + QPointF(whole.width, 0)));
        return whole;
    }

    Box function(const Formula& f, int level, QPainter* painter, QPointF at) const
    {
        Box whole = text(f.text, level, false, painter, at);
        if (!f.base.isEmpty()) {
            // The subscript's baseline lies drop below the text's. Its box is restated about the
            // text's baseline, hence less ascent and more descent, before extend compares the two.
            const double drop = QFontMetricsF(fontAt(level)).xHeight() * 0.45;
            Box base = text(f.base, level + 1, false, painter, at + QPointF(whole.width, drop));
            base.ascent -= drop;
            base.descent += drop;
            extend(whole, base);
        }
        extend(whole, grouped(f.parts.at(0), level, painter, at + QPointF(whole.width, 0)));
        return whole;
    }

    // Sets the exponent one level smaller, its baseline rise above that of the base.
    Box raised(const Formula& base, const Formula& exponent, int level, QPainter* painter, QPointF at) const
    {
        Box whole = set(base, level, painter, at);
        const double rise = QFontMetricsF(fontAt(level)).xHeight() * 0.9;
        const double gap = QFontMetricsF(fontAt(level)).height() * 0.03;
        Box raisedPart = set(exponent, level + 1, painter, at + QPointF(whole.width + gap, -rise));
        raisedPart.width += gap;
        raisedPart.ascent += rise;
        // A raised exponent deepens the line only where it still reaches below the baseline: with
        // a rise of 9, a descent of 3 counts as 0 and one of 12 as 3.
        raisedPart.descent = std::max(0.0, raisedPart.descent - rise);
        extend(whole, raisedPart);
        return whole;
    }

    Box stacked(const Formula& over, const Formula& under, int level, QPainter* painter, QPointF at) const
    {
        const QFontMetricsF metrics(fontAt(level));
        // Both halves are measured before either is drawn, because centring needs the wider of the
        // two. They stay at the level of the surrounding text, so a fraction does not shrink its
        // terms.
        const Box top = set(over, level, nullptr, {});
        const Box bottom = set(under, level, nullptr, {});
        const double axis = metrics.xHeight() * 0.5; // height of the bar above the baseline
        const double gap = metrics.height() * 0.12;
        const double pad = metrics.height() * 0.15;
        const double thickness = std::max(1.0, metrics.height() * 0.06);
        // The padding keeps the bar from touching its neighbours: the bar is drawn width - pad
        // long, which leaves pad / 2 free at each end and lets it overhang the wider half by as
        // much.
        const double width = std::max(top.width, bottom.width) + 2 * pad;
        if (painter) {
            set(over, level, painter, at + QPointF((width - top.width) / 2, -axis - gap - top.descent));
            set(under, level, painter, at + QPointF((width - bottom.width) / 2, -axis + gap + bottom.ascent));
            // Filled with the pen's colour, so the bar matches the text.
            painter->fillRect(QRectF(at.x() + pad / 2, at.y() - axis - thickness / 2, width - pad, thickness),
                              painter->pen().color());
        }
        // Distances from the baseline, not from the bar. With axis 5, gap 2 and halves of ascent
        // 12 and descent 4, the ascent is 5 + 2 + 4 + 12 = 23 and the descent -5 + 2 + 12 + 4 =
        // 13.
        return {width, axis + gap + top.descent + top.ascent, -axis + gap + bottom.ascent + bottom.descent};
    }

    QFont font_;
};

// The font the pictures are set in at their natural size.
QFont pictureFont(const QWidget& widget) { return scaledFont(widget.font(), PictureTextScale); }

// Number column, formula lines and their sizes, for drawing or measuring.
struct PictureLayout {
    // Includes the gap after the numbers, so it is the offset from a number to its formula.
    double numberWidth = 0;
    double lineGap = 0;
    // One box per form in order, the first at index 0 whatever its number; the boxes cover the
    // formulas without their numbers.
    std::vector<Box> lines;
    QSizeF size;
};

// Measures the forms from firstForm to lastForm, both included, at natural size.
PictureLayout layOut(const Typesetter& typesetter, int firstForm, int lastForm)
{
    PictureLayout layout;
    const double height = QFontMetricsF(typesetter.fontAt(0)).height();
    layout.lineGap = height * LineGap;
    double widest = 0;
    for (int form = firstForm; form <= lastForm; ++form) {
        // Measured in bold at level 0, as paintEvent draws it; the two calls must agree or the
        // number column no longer fits.
        const Box number = typesetter.text(QString::number(form) + QLatin1Char('.'), 0, false, nullptr, {}, true);
        layout.numberWidth = std::max(layout.numberWidth, number.width);
        layout.lines.push_back(typesetter.set(pictureFormula(form), 0, nullptr, {}));
        widest = std::max(widest, layout.lines.back().width);
    }
    layout.numberWidth += height * NumberGap;
    double total = 0;
    for (const Box& line : layout.lines)
        total += line.ascent + line.descent;
    // One gap above each line and one below the last: three lines take four gaps. The same gap
    // serves as left and right margin in the width.
    total += layout.lineGap * static_cast<double>(layout.lines.size() + 1);
    layout.size = QSizeF(layout.numberWidth + widest + 2 * layout.lineGap, total);
    return layout;
}

} // namespace

// The tree for one form, 1 to 19; the case label is also the number shown beside it. Any other
// number throws, and since measuring and painting both come here, a widget's range must stay
// within these.
Formula pictureFormula(int form)
{
    const Formula biomass = symbol(QStringLiteral("Biom."));
    const Formula D = symbol(QStringLiteral("diam."));
    const Formula H = symbol(QStringLiteral("height"));
    const Formula a = symbol(QStringLiteral("a"));
    const Formula b = symbol(QStringLiteral("b"));
    const Formula c = symbol(QStringLiteral("c"));
    const Formula d = symbol(QStringLiteral("d"));
    const Formula e = symbol(QStringLiteral("e"));
    const Formula two = number(QStringLiteral("2"));
    switch (form) {
    case 1: return equation(log10(biomass), sum({a, product({b, log10(D)})}));
    case 2: return equation(log10(biomass), sum({a, product({b, log10(power(D, c))})}));
    case 3: return equation(biomass, power(number(QStringLiteral("100")), sum({a, product({b, log10(D)})})));
    case 4: return equation(ln(biomass), sum({a, product({b, ln(D)})}));
    case 5: return equation(ln(biomass), sum({ln(a), product({b, ln(D)})}));
    case 6: return equation(ln(biomass), sum({a, product({b, ln(D)}), product({c, ln(power(D, c))})}));
    case 7:
        return equation(ln(biomass), sum({a, product({b, ln(D)}), product({c, group(sum({d, product({e, ln(D)})}))})}));
    case 8: return equation(biomass, product({a, power(D, b)}));
    case 9: return equation(biomass, sum({a, product({b, D}), product({c, power(D, d)})}));
    case 10:
        return equation(biomass, sum({a, product({b, D}), product({c, power(D, two)}),
                                      product({d, power(D, number(QStringLiteral("3")))})}));
    case 11: return equation(biomass, sum({a, exp(sum({b, product({c, ln(D)}), product({d, D})}))}));
    case 12: return equation(biomass, sum({a, fraction(product({b, power(D, c)}), sum({power(D, c), d}))}));
    case 13:
        return equation(log10(biomass),
                        sum({a, product({b, log10(product({quotient(symbol(QStringLiteral("π")), two),
                                                           power(group(quotient(D, two)), two), H}))})}));
    case 14: return equation(log10(biomass), sum({a, product({b, log10(product({power(D, two), H}))})}));
    case 15: return equation(ln(biomass), sum({a, product({b, ln(D)}), product({c, ln(H)})}));
    case 16: return equation(biomass, product({a, power(D, two), H}));
    case 17: return equation(biomass, product({a, power(D, b), power(H, c)}));
    case 18: return equation(biomass, sum({a, product({b, D}), product({c, H}), product({d, power(D, two), H})}));
    case 19: return equation(biomass, sum({a, product({b, D}), product({c, power(D, two)}), product({d, D, H})}));
    default: throw std::out_of_range("no equation form " + std::to_string(form));
    }
}

EquationPicture::EquationPicture(int firstForm, int lastForm, QWidget* parent)
        : QWidget(parent), firstForm_(firstForm), lastForm_(lastForm)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    // The background is filled with the Window colour, so that role is given the Base colour, the
    // one text fields use.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, palette().color(QPalette::Base));
    setPalette(paper);
}

QSizeF EquationPicture::naturalSize() const
{
    return layOut(Typesetter(pictureFont(*this)), firstForm_, lastForm_).size;
}

QSize EquationPicture::sizeHint() const { return naturalSize().toSize(); }

// Below its natural size the picture is drawn smaller rather than cut off; this stops layouts at
// three quarters.
QSize EquationPicture::minimumSizeHint() const { return (naturalSize() * 0.75).toSize(); }

// The scale paintEvent uses, found the same way: the smaller ratio, so both directions fit. A
// natural size of 400 by 200 in a widget of 300 by 200 gives 0.75.
double EquationPicture::scaleFactor() const
{
    const QSizeF natural = naturalSize();
    return std::min(width() / natural.width(), height() / natural.height());
}

void EquationPicture::paintEvent(QPaintEvent*)
{
    const Typesetter typesetter(pictureFont(*this));
    const PictureLayout layout = layOut(typesetter, firstForm_, lastForm_);
    const double scale = std::min(width() / layout.size.width(), height() / layout.size.height());

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Must come before any formula is drawn, as fraction bars take their colour from the pen.
    painter.setPen(palette().color(QPalette::Text));
    // Centred in the box, the proportions kept.
    painter.translate((width() - layout.size.width() * scale) / 2, (height() - layout.size.height() * scale) / 2);
    // Scaling after the translation leaves the centring offset in widget units; from here on
    // coordinates are those of the natural size.
    painter.scale(scale, scale);

    // Top of the current line, starting one gap down as counted in the layout's height.
    double y = layout.lineGap;
    for (int form = firstForm_; form <= lastForm_; ++form) {
        const Box& line = layout.lines[static_cast<size_t>(form - firstForm_)];
        // Number and formula share this baseline; adding the line's ascent makes room for tall
        // formulas such as fractions.
        const QPointF baseline(layout.lineGap, y + line.ascent);
        typesetter.text(QString::number(form) + QLatin1Char('.'), 0, false, &painter, baseline, true);
        typesetter.set(pictureFormula(form), 0, &painter, baseline + QPointF(layout.numberWidth, 0));
        y += line.ascent + line.descent + layout.lineGap;
    }
}

} // namespace lignovar
