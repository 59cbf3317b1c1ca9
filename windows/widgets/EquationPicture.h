#pragma once
// The two pictures of the equation editor: the 19 forms of the custom
// equations, numbered, written with "Biom.", "diam.", "height" and the
// parameters a to e. Each form is held as a formula tree, so that the
// picture draws exactly what the evaluation of the bushland core computes,
// and is typeset with QPainter, scaled to fit its box.

#include <QString>
#include <QWidget>

#include <vector>

namespace lignovar {

struct Formula {
    enum class Kind {
        Symbol,   // text: "Biom.", "diam.", "height", "a" ... "e", "π"
        Number,   // text: the digits
        Sum,      // parts added, written with " + "
        Product,  // parts multiplied, written with "·"
        Quotient, // parts[0] / parts[1] on one line
        Fraction, // parts[0] over parts[1]
        Power,    // parts[0] raised to parts[1], written as a superscript
        Function, // text: "ln", "exp" or "log" (base: its subscript); parts[0] in parentheses
        Group,    // parts[0] in parentheses
        Equation, // parts[0] = parts[1]
    };
    Kind kind;
    QString text;
    QString base;
    std::vector<Formula> parts;
};

// The picture line of equation form 1 to 19 (Biom. = ..., or the logarithm
// of Biom. = ... for the logarithmic forms).
Formula pictureFormula(int form);

// A picture box: the forms firstForm to lastForm, one numbered line each,
// scaled to fit the box while keeping their proportions.
class EquationPicture : public QWidget {
public:
    EquationPicture(int firstForm, int lastForm, QWidget* parent = nullptr);

    int firstForm() const { return firstForm_; }
    int lastForm() const { return lastForm_; }
    // The factor the lines are drawn with at the present size (1 = the size
    // of the window's text).
    double scaleFactor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF naturalSize() const;

    int firstForm_;
    int lastForm_;
};

} // namespace lignovar
