// Evaluation of the user-defined equations of the custom store.

#include "tests/bushland/BushlandTestSupport.h"

#include <cmath>

namespace lignovar::testing {
namespace {

// Checks CalculatingTreeBiomCustomized for each of the 19 equation forms, then for unit
// conversion, heights of zero or less, floating-point faults and unusable store entries. A test
// puts an equation in the shared store under the code CUS and then asks a DataStrctUnCultived for
// one tree's biomass, which comes back in kg. Each new definition replaces the last, so defining
// must come right before calculating. The table of forms serves both the plain test and the height
// test.
struct FormCase {
    const char* name;
    int form;
    std::vector<double> parameters;
    double expected; // kg for D = 12 cm, H = 6.5 m
};

// Every form with parameters a to e; expected values for D = 12 cm and
// H = 6.5 m with units cm / m / kg, worked out independently from the forms'
// formulas.
const std::vector<FormCase>& customForms()
{
    static const std::vector<FormCase> rows = {
        {"form 1", 1, {-1.2, 2.3}, 19.14771108546166},
        {"form 2", 2, {-1.2, 1.1, 2.1}, 19.62947473039122},
        {"form 3", 3, {-0.6, 1.2}, 24.54906696203019},
        {"form 4", 4, {-2.1, 2.4}, 47.644917416566585},
        {"form 5", 5, {0.12, 2.4}, 46.68917893127238},
        {"form 6", 6, {-2, 0.5, 1.2}, 16.788915896293695},
        {"form 7", 7, {-2.5, 1.1, 0.6, 0.3, 1.4}, 12.191255111604857},
        {"form 8", 8, {0.1, 2.4}, 38.90764910939366},
        {"form 9", 9, {1.5, -0.4, 0.08, 2.5}, 36.60645060638693},
        {"form 10", 10, {2.0, -1.1, 0.35, 0.02}, 73.75999999999999},
        {"form 11", 11, {2, -1, 2, 0.01}, 61.72873928214773},
        {"form 12", 12, {0.5, 300, 2.2, 400}, 112.02827022611558},
        {"form 13", 13, {-1, 1.02}, 41.365897275481466},
        {"form 14", 14, {-1.3, 0.98}, 40.91196430457988},
        {"form 15", 15, {-2.2, 1.9, 0.6}, 38.25996084955863},
        {"form 16", 16, {0.03}, 28.080000000000002},
        {"form 17", 17, {0.05, 1.8, 0.9}, 23.6112113227252},
        {"form 18", 18, {1.2, 0.3, 0.4, 0.02}, 26.119999999999997},
        {"form 19", 19, {0.8, 0.2, 0.05, 0.3}, 33.8},
    };
    return rows;
}

TEST_F(BushlandTest, EveryCustomForm)
{
    // One object serves all the forms and keeps its default units, which must be cm and m for the
    // expected values to hold. The equation behind CUS changes on each pass, so a value remembered
    // from an earlier call would fail.
    DataStrctUnCultived data;
    for (const FormCase& row : customForms()) {
        SCOPED_TRACE(row.name);
        definingEquation("CUS", row.form, row.parameters);
        // Relative tolerance: the same formulas in another operation order.
        EXPECT_NEAR(data.CalculatingTreeBiomCustomized("CUS", "DBH", 12, 6.5), row.expected, row.expected * 1e-12);
    }
    EXPECT_TRUE(platform().messages.empty());
}

struct UnitCase {
    const char* name;
    int form;
    std::vector<double> parameters;
    BiomassUtilities::NouedUnits equation;
    Units dataDiameter, dataHeight;
    double diameter, height, expected;
};

TEST_F(BushlandTest, CustomFormsInTheirOwnUnits)
{
    using enum Units;
    // Data units are converted to the equation's units before the formula, and the result to kg
    // after it. For the equation in mm and cm, 1 cm becomes 10 mm and 2 m becomes 200 cm, giving
    // 0.03 · 10² · 200 = 600. In grams, 0.03 · 10² · 5 = 15 g becomes 0.015 kg. Rows with height 0
    // use forms below 13, which do not depend on height.
    const std::vector<UnitCase> rows = {
        {"form 8, 10 cm", 8, {0.1, 2.4}, {cm, m, kg}, cm, m, 10, 0, 25.118864315095795},
        {"form 8, the same tree as 100 mm", 8, {0.1, 2.4}, {cm, m, kg}, mm, m, 100, 0, 25.118864315095795},
        {"form 16 in kg", 16, {0.03}, {cm, m, kg}, cm, m, 10, 5, 15},
        {"form 16 in grams", 16, {0.03}, {cm, m, gr}, cm, m, 10, 5, 0.015},
        {"form 16, 500 cm used as 5 m", 16, {0.03}, {cm, m, kg}, cm, cm, 10, 500, 15},
        {"form 16, equation in mm and cm", 16, {0.03}, {mm, cm, kg}, cm, m, 1, 2, 0.03 * 100 * 200},
        {"form 3, D = 100", 3, {1, 0.5}, {cm, m, kg}, cm, m, 100, 0, 10000},
        {"form 13, D = 10, H = 5", 13, {-1, 1}, {cm, m, kg}, cm, m, 10, 5, 19.63495408493621},
        {"form 11, D = 10", 11, {2, -1, 2, 0.01}, {cm, m, kg}, cm, m, 10, 0, 42.65696597405993},
        {"form 6, D = 10", 6, {-2, 0.5, 1.2}, {cm, m, kg}, cm, m, 10, 0, 11.787210413548319},
    };
    for (const UnitCase& row : rows) {
        SCOPED_TRACE(row.name);
        definingEquation("CUS", row.form, row.parameters, row.equation.UnitsDiam, row.equation.UnitsHeigth,
                         row.equation.UnitsBiomas);
        DataStrctUnCultived data;
        data.setDiameterUnits(row.dataDiameter);
        data.setHeightUnits(row.dataHeight);
        // Relative tolerance: the same formulas in another operation order.
        EXPECT_NEAR(data.CalculatingTreeBiomCustomized("CUS", "DRC", row.diameter, row.height), row.expected,
                    row.expected * 1e-12);
    }
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BushlandTest, HeightFormsGiveZeroForAHeightNotAboveZero)
{
    DataStrctUnCultived data;
    for (const FormCase& row : customForms()) {
        SCOPED_TRACE(row.name);
        definingEquation("CUS", row.form, row.parameters);
        // Forms 13 to 19 use the height. Some have terms without it: form 18 would still give 1.2
        // + 0.3 · 12 = 4.8 at height 0, so the expected zero needs a check on the height and not
        // just the formula. Lower forms must give their usual value.
        if (row.form >= 13) {
            EXPECT_EQ(data.CalculatingTreeBiomCustomized("CUS", "DBH", 12, 0), 0.0);
            EXPECT_EQ(data.CalculatingTreeBiomCustomized("CUS", "DBH", 12, -1), 0.0);
        } else {
            EXPECT_NEAR(data.CalculatingTreeBiomCustomized("CUS", "DBH", 12, 0), row.expected, row.expected * 1e-12);
        }
    }
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BushlandTest, DomainFaultsGiveTheFloatingPointResult)
{
    DataStrctUnCultived data;
    // Plain multiplication would give -1 · 10² = -100. The expected NaN is what a logarithm of the
    // negative first parameter yields, and it must come through without a message.
    definingEquation("CUS", 5, {-1, 2});
    EXPECT_TRUE(std::isnan(data.CalculatingTreeBiomCustomized("CUS", "DBH", 10, 1)));
    // Here the divisor is 10¹ - 10 = 0 under a numerator of 10, so the result is infinite. It is
    // returned as it is, not turned into zero.
    definingEquation("CUS", 12, {0, 1, 1, -10});
    EXPECT_TRUE(std::isinf(data.CalculatingTreeBiomCustomized("CUS", "DBH", 10, 1)));
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(BushlandTest, UnusableStoreEntryIsReportedAndGivesZero)
{
    const QString prefix =
        QStringLiteral("Error on Error on method  DataStrctUnCultived::CalculatingTreeBiomCustomized:  ");
    DataStrctUnCultived data;
    // Form 7 takes five parameters, as in the table above, so two make the entry unusable. The
    // next calls try a code that was never defined and then a cleaned store; each call returns
    // zero and adds one box.
    definingEquation("CUS", 7, {1, 2});
    EXPECT_EQ(data.CalculatingTreeBiomCustomized("CUS", "DBH", 10, 1), 0.0);
    EXPECT_EQ(data.CalculatingTreeBiomCustomized("ABC", "DBH", 10, 1), 0.0);
    BiomassUtilities::cleannigCustomDictonaries();
    EXPECT_EQ(data.CalculatingTreeBiomCustomized("CUS", "DBH", 10, 1), 0.0);
    ASSERT_EQ(platform().messages.size(), 3u);
    for (const MessageRecord& message : platform().messages) {
        EXPECT_TRUE(message.text.startsWith(prefix)) << message.text.toStdString();
        // Some detail must follow the prefix, but its wording is left open.
        EXPECT_GT(message.text.size(), prefix.size());
        EXPECT_EQ(message.caption, QString());
        EXPECT_EQ(message.icon, MessageIcon::None);
    }
    // Each box text must also reach the debug output, once and in the same order.
    EXPECT_EQ(platform().debugLines, platform().texts());
}

} // namespace
} // namespace lignovar::testing
