// The formulas the user guide prints for the built-in equations and the
// custom forms are what the program computes: each text is evaluated here by
// a small reader of its own and compared with the computation, row by row.
// The ranges printed are the ones the out-of-range question asks about.

#include "bushland/EquationCatalogue.h"
#include "tests/bushland/BushlandTestSupport.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace lignovar::testing {
namespace {

// Reads and evaluates "V = expr; B = expr" with + - * / ^, unary minus,
// parentheses, exp, ln and log10, numbers and named values.
class FormulaReader {
public:
    explicit FormulaReader(std::map<std::string, double> values) : values_(std::move(values)) {}

    // Statements run from left to right and each named result is stored for the later ones. With D
    // = 2 and H = 3, "V = D^2*H; B = 2*V" stores V = 12 and returns 24. An empty formula throws,
    // because an operand is expected and the empty name is unknown.
    double evaluate(const QString& formula)
    {
        double last = std::nan("");
        for (const QString& statement : formula.split(QLatin1Char(';'))) {
            std::string name;
            std::string text = statement.trimmed().toStdString();
            const std::size_t equals = text.find('=');
            if (equals != std::string::npos) {
                // The trip through QString only trims the blanks around the name, which would
                // otherwise be part of the key.
                name = QString::fromStdString(text.substr(0, equals)).trimmed().toStdString();
                text = text.substr(equals + 1);
            }
            text_ = text;
            at_ = 0;
            last = sum();
            // Trailing blanks are skipped so that only real leftovers count. "2 D" stops after the
            // 2 and throws, where it would otherwise pass as 2.
            blanks();
            if (at_ != text_.size())
                throw std::invalid_argument("unread text in formula: " + text_.substr(at_));
            if (!name.empty())
                values_[name] = last;
        }
        return last;
    }

private:
    // Starts with the caller's values and gains one entry per named statement, so a second call on
    // the same reader would still see the names of the first.
    std::map<std::string, double> values_;
    std::string text_;
    // Position of the next unread character in text_, moved forward by the functions below and set
    // back to 0 for each statement.
    std::size_t at_ = 0;

    void blanks()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    // Steps over the character only when it is the next one after any blanks, so a caller can try
    // one operator after another without losing its place.
    bool taking(char c)
    {
        blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // The lowest level of precedence. The loop works from the left, so "10 - 4 - 3" gives 3 and
    // not 9.
    double sum()
    {
        double value = product();
        for (;;) {
            if (taking('+'))
                value = value + product();
            else if (taking('-'))
                value = value - product();
            else
                return value;
        }
    }
    // Also works from the left: "8 / 4 / 2" gives 1.
    double product()
    {
        double value = signedPower();
        for (;;) {
            if (taking('*'))
                value = value * signedPower();
            else if (taking('/'))
                value = value / signedPower();
            else
                return value;
        }
    }
    // The minus is applied after the power, so "-D^2" with D = 3 gives -9. Calling itself lets
    // several signs follow one another.
    double signedPower() { return taking('-') ? -signedPower() : power(); }
    double power()
    {
        const double base = atom();
        // The exponent is read by signedPower(), which allows "D^-2" and groups from the right:
        // "2^3^2" is 2^9 = 512.
        return taking('^') ? std::pow(base, signedPower()) : base;
    }
    // Reads one operand: a group in parentheses, a number, a function call or a named value, tried
    // in that order. It throws on whatever fits none of them.
    double atom()
    {
        blanks();
        if (taking('(')) {
            const double value = sum();
            if (!taking(')'))
                throw std::invalid_argument("missing ) in " + text_);
            return value;
        }
        const std::size_t start = at_;
        // Only digits and points belong to a number. "1e-3" is read as 1 and the rest ends up as
        // unread text, so formulas must write small numbers out in full. The cast is needed
        // because isdigit is undefined for negative char values.
        if (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
            while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.'))
                ++at_;
            return std::stod(text_.substr(start, at_ - start));
        }
        // The whole name is read before it is looked up, which keeps the value "e" apart from the
        // function "exp" and takes in the digits of "log10".
        while (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_])))
            ++at_;
        const std::string name = text_.substr(start, at_ - start);
        if (name == "exp" || name == "ln" || name == "log10") {
            if (!taking('('))
                throw std::invalid_argument(name + " without (");
            const double argument = sum();
            if (!taking(')'))
                throw std::invalid_argument("missing ) after " + name);
            return name == "exp" ? std::exp(argument) : name == "ln" ? std::log(argument) : std::log10(argument);
        }
        // Looked up with find() because operator[] would quietly add a misspelt name with the
        // value 0.
        const auto found = values_.find(name);
        if (found == values_.end())
            throw std::invalid_argument("unknown name '" + name + "' in " + text_);
        return found->second;
    }
};

// Relative tolerance: the text may write D*D as D^2 or group a product
// otherwise than the code does.
constexpr double relativeTolerance = 1e-12;

QString rowName(const BuiltInEquationRow& row)
{
    // Indexed by the numeric value of the size class, so the order must follow the enum: no class,
    // small, large.
    static const char* classes[] = {"", " small stems", " large stems"};
    return row.code + QLatin1Char(' ') + row.diameterCode
           + QString::fromLatin1(classes[static_cast<int>(row.sizeClass)]);
}

// A height in the row's unit (5 m or 500 cm), or one that no equation uses.
double heightFor(const BuiltInEquationRow& row) { return row.heightUnit == Units::cm ? 500 : 5; }

TEST_F(BushlandTest, EveryBuiltInFormulaTextComputesWhatTheProgramComputes)
{
    const std::vector<BuiltInEquationRow> rows = builtInEquationRows();
    QStringList codes;
    // A species can have several rows, for its diameter codes or size classes. Each code is kept
    // once, at its first appearance, to compare with the species table.
    for (const BuiltInEquationRow& row : rows)
        if (!codes.contains(row.code))
            codes.append(row.code);
    QStringList tableCodes;
    for (const auto& [code, names] : *BiomassUtilities::sppDic)
        tableCodes.append(code);
    EXPECT_EQ(codes, tableCodes) << "every species of the table, in its order";

    for (const BuiltInEquationRow& row : rows) {
        SCOPED_TRACE(rowName(row).toStdString());
        DataStrctUnCultived data;
        // The data takes the row's own units, so no conversion comes between the formula text and
        // the computation. A row without a height unit gets metres, which its equation does not
        // use.
        data.setDiameterUnits(row.diameterUnit);
        data.setHeightUnits(row.heightUnit.value_or(Units::m));
        // A range of 2 to 10 is tried at 2, 6 and 10.
        for (const double D : {row.minimum, (row.minimum + row.maximum) / 2, row.maximum}) {
            // Both ends of a small-stem row and of a large-stem row are
            // reached within their own class only.
            if (row.sizeClass == BuiltInEquationRow::SizeClass::Large && D == row.minimum)
                continue;
            const double H = heightFor(row);
            const double computed = data.CalculatingTreeBiomass(row.code, 1, 1, row.diameterCode, D, H);
            const double written = FormulaReader({{"D", D}, {"H", H}}).evaluate(row.formula);
            // The tolerance grows with the size of the result, and the absolute value keeps it
            // positive when the biomass is negative.
            EXPECT_NEAR(written, computed, std::abs(computed) * relativeTolerance)
                << "D = " << D << ": " << row.formula.toStdString();
        }
        EXPECT_TRUE(platform().messages.empty()) << "no question inside the printed range";
    }
}

TEST_F(BushlandTest, PrintedRangesAndHeightNeedsAreThoseTheComputationApplies)
{
    using SizeClass = BuiltInEquationRow::SizeClass;
    for (const BuiltInEquationRow& row : builtInEquationRows()) {
        SCOPED_TRACE(rowName(row).toStdString());
        DataStrctUnCultived data;
        data.setDiameterUnits(row.diameterUnit);
        data.setHeightUnits(row.heightUnit.value_or(Units::m));
        const QString range = QString::number(row.minimum) + QStringLiteral(" - ") + QString::number(row.maximum);
        std::vector<double> outside;
        // A large-stem row is not tried below its minimum, nor a small-stem row above its maximum,
        // because there the other class takes over instead of a question. For a range of 2 to 10
        // without classes the diameters tried are 1.98 and 10.1.
        if (row.sizeClass != SizeClass::Large)
            outside.push_back(row.minimum * 0.99);
        if (row.sizeClass != SizeClass::Small)
            outside.push_back(row.maximum * 1.01);
        for (const double D : outside) {
            platform().messages.clear();
            // Answering No must give exactly 0, which separates a refused diameter from one
            // computed outside the range.
            platform().answers.push_back(false);
            EXPECT_EQ(data.CalculatingTreeBiomass(row.code, 1, 1, row.diameterCode, D, heightFor(row)), 0.0);
            ASSERT_EQ(platform().messages.size(), 1u) << "one question for D = " << D;
            EXPECT_TRUE(platform().messages[0].text.contains(QStringLiteral("range of:  ") + range + QLatin1Char(' ')
                                                             + unitName(row.diameterUnit)))
                << platform().messages[0].text.toStdString();
        }
        // Clears the out-of-range questions before the height check, which uses the middle of the
        // range so that a zero can only come from the missing height.
        platform().messages.clear();
        const double middle = (row.minimum + row.maximum) / 2;
        const double withoutHeight = data.CalculatingTreeBiomass(row.code, 1, 1, row.diameterCode, middle, 0);
        if (row.heightUnit)
            EXPECT_EQ(withoutHeight, 0.0) << "the height is needed";
        else
            EXPECT_NE(withoutHeight, 0.0) << "the height is not used";
    }
}

TEST_F(BushlandTest, EveryCustomFormFormulaTextComputesWhatTheProgramComputes)
{
    // The five values all differ, so a text that swaps two parameters gives another result.
    const std::vector<double> parameters = {0.5, 1.3, 0.7, 2.1, 0.3};
    const double D = 12, H = 7;
    for (int form = 1; form <= 19; ++form) {
        SCOPED_TRACE("form " + std::to_string(form));
        const QString code = QStringLiteral("F%1").arg(form);
        // Only as many parameters are passed as the form takes, and each form gets a code of its
        // own, F1 to F19.
        definingEquation(code, form,
                         {parameters.begin(), parameters.begin() + BiomassUtilities::NbParametersOfForm(form)});
        DataStrctUnCultived data;
        const double computed = data.CalculatingTreeBiomCustomized(code, QStringLiteral("DBH"), D, H);
        const double written = FormulaReader({{"D", D},
                                              {"H", H},
                                              {"a", parameters[0]},
                                              {"b", parameters[1]},
                                              {"c", parameters[2]},
                                              {"d", parameters[3]},
                                              {"e", parameters[4]}})
                                   .evaluate(customFormFormula(form));
        EXPECT_NEAR(written, computed, std::abs(computed) * relativeTolerance) << customFormFormula(form).toStdString();
        // Searching for a capital H is enough because the function names are in small letters.
        EXPECT_EQ(customFormFormula(form).contains(QLatin1Char('H')), DataStrctUnCultived::FormUsesHeight(form));
    }
    // 0 and 20 lie just outside the valid forms 1 to 19 and give an empty text.
    EXPECT_TRUE(customFormFormula(0).isEmpty());
    EXPECT_TRUE(customFormFormula(20).isEmpty());
}

} // namespace
} // namespace lignovar::testing
