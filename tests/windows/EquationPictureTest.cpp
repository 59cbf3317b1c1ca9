// The equation pictures of the editor: every line evaluates to what the
// bushland core computes for its form (forms 6 and 11 included, whose older
// pictures differed from the evaluation), and the pictures fit the editor.

#include "tests/windows/ScreenAndFonts.h"
#include "tests/windows/WindowTest.h"

#include "bushland/DataStrctUnCultived.h"
#include "reference/BiomassUtilities.h"
#include "windows/CustomizeEqForm.h"
#include "windows/widgets/EquationPicture.h"

#include <QSet>

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace lignovar::testing {
namespace {

using Kind = Formula::Kind;

// Value of a picture's right-hand side or of a term, for the given values of
// "diam.", "height" and the parameters.
double valueOf(const Formula& f, const std::map<QString, double>& values)
{
    const auto part = [&](size_t i) { return valueOf(f.parts.at(i), values); };
    switch (f.kind) {
    case Kind::Symbol:
        if (f.text == QStringLiteral("π"))
            return std::numbers::pi;
        return values.at(f.text);
    case Kind::Number: return f.text.toDouble();
    case Kind::Sum: {
        double total = 0;
        for (size_t i = 0; i < f.parts.size(); ++i)
            total += part(i);
        return total;
    }
    case Kind::Product: {
        double total = 1;
        for (size_t i = 0; i < f.parts.size(); ++i)
            total *= part(i);
        return total;
    }
    case Kind::Quotient:
    case Kind::Fraction: return part(0) / part(1);
    case Kind::Power: return std::pow(part(0), part(1));
    case Kind::Group: return part(0);
    case Kind::Function:
        if (f.text == QStringLiteral("ln"))
            return std::log(part(0));
        if (f.text == QStringLiteral("exp"))
            return std::exp(part(0));
        if (f.text == QStringLiteral("log"))
            return std::log(part(0)) / std::log(f.base.toDouble());
        break;
    case Kind::Equation: break;
    }
    throw std::invalid_argument("not a term: " + f.text.toStdString());
}

// Biom. from a picture line "Biom. = ..." or "log(Biom.) = ...".
double biomassOf(const Formula& line, const std::map<QString, double>& values)
{
    EXPECT_EQ(line.kind, Kind::Equation);
    const Formula& left = line.parts.at(0);
    const double right = valueOf(line.parts.at(1), values);
    if (left.kind == Kind::Symbol && left.text == QStringLiteral("Biom."))
        return right;
    EXPECT_EQ(left.kind, Kind::Function);
    EXPECT_EQ(left.parts.at(0).text, QStringLiteral("Biom."));
    if (left.text == QStringLiteral("ln"))
        return std::exp(right);
    if (left.text == QStringLiteral("log"))
        return std::pow(left.base.toDouble(), right);
    throw std::invalid_argument("no inverse for " + left.text.toStdString());
}

// Every name a picture line uses.
void collectNames(const Formula& f, QSet<QString>& names)
{
    if (f.kind == Kind::Symbol)
        names.insert(f.text);
    for (const Formula& p : f.parts)
        collectNames(p, names);
}

class EquationPictureTest : public WindowTest {};

TEST_F(EquationPictureTest, EveryPictureLineComputesWhatTheEvaluationComputes)
{
    const double parameters[] = {0.3, 1.7, 0.6, 0.02, 0.4};
    const double diameter = 12.5; // cm
    const double height = 7.25;   // m
    DataStrctUnCultived data;
    for (int form = 1; form <= 19; ++form) {
        SCOPED_TRACE("form " + std::to_string(form));
        const int count = BiomassUtilities::NbParametersOfForm(form);
        const std::vector<double> used(parameters, parameters + count);
        BiomassUtilities::SavingCustomEquation(QStringLiteral("XX"), form, used,
                                               BiomassUtilities::NouedUnits(Units::cm, Units::m, Units::kg));
        const double evaluated =
            data.CalculatingTreeBiomCustomized(QStringLiteral("XX"), QStringLiteral("DBH"), diameter, height);

        std::map<QString, double> values{{QStringLiteral("diam."), diameter}, {QStringLiteral("height"), height}};
        for (int i = 0; i < count; ++i)
            values[QString(QChar(u'a' + i))] = parameters[i];
        const Formula line = pictureFormula(form);
        // Relative tolerance: logarithms and their inverses in another order.
        EXPECT_NEAR(biomassOf(line, values), evaluated, std::fabs(evaluated) * 1e-12);

        QSet<QString> names;
        collectNames(line, names);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(names.contains(QString(QChar(u'a' + i))), i < count) << "parameter " << char('a' + i);
        EXPECT_EQ(names.contains(QStringLiteral("height")), form >= 13);
        EXPECT_TRUE(names.contains(QStringLiteral("diam.")));
        EXPECT_TRUE(names.contains(QStringLiteral("Biom.")));
    }
    EXPECT_TRUE(platform().messages.empty());
}

// The worked values of forms 6 and 11, read from their pictures.
TEST_F(EquationPictureTest, MendedFormsSixAndElevenGiveTheirWorkedValues)
{
    const std::map<QString, double> six{{"a", -2}, {"b", 0.5}, {"c", 1.2}, {"diam.", 10}};
    EXPECT_NEAR(biomassOf(pictureFormula(6), six), std::exp(-2 + 0.5 * std::log(10.0) + 1.2 * 1.2 * std::log(10.0)),
                1e-12);
    EXPECT_NEAR(biomassOf(pictureFormula(6), six), 11.8, 0.05);
    const std::map<QString, double> eleven{{"a", 2}, {"b", -1}, {"c", 2}, {"d", 0.01}, {"diam.", 10}};
    EXPECT_NEAR(biomassOf(pictureFormula(11), eleven), 42.7, 0.05);
}

TEST_F(EquationPictureTest, PicturesHoldFormsOneToTwelveAndThirteenToNineteenAtFullSize)
{
    for (const FontCase& fontCase : fontCases()) {
        SCOPED_TRACE(fontCase.name);
        const UsingFont usingFont(fontCase.font);
        // On a screen with room, the window opens with the formulas at the
        // size they are set in; made smaller, both pictures shrink alike.
        CustomizeEqForm roomy;
        roomy.setScreen(largeScreen());
        roomy.show();
        EXPECT_EQ(roomy.pictureBox1->firstForm(), 1);
        EXPECT_EQ(roomy.pictureBox1->lastForm(), 12);
        EXPECT_EQ(roomy.pictureBox2->firstForm(), 13);
        EXPECT_EQ(roomy.pictureBox2->lastForm(), 19);
        EXPECT_GE(roomy.pictureBox1->scaleFactor(), 1.0);
        EXPECT_GE(roomy.pictureBox2->scaleFactor(), 1.0);
        CustomizeEqForm onLaptop;
        onLaptop.show();
        onLaptop.resize(onLaptop.width(), onLaptop.minimumSizeHint().height());
        QApplication::processEvents();
        EXPECT_NEAR(onLaptop.pictureBox1->scaleFactor(), onLaptop.pictureBox2->scaleFactor(), 0.02);
    }
    EXPECT_THROW(pictureFormula(20), std::out_of_range);
}

} // namespace
} // namespace lignovar::testing
