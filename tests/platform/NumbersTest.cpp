/*
 * Checks the texts that numbers are written as and the numbers that texts are read as, mostly by
 * tables of inputs and expected results. The general format and the readers follow
 * platform().regional, which the tests share with the code they call, so it has to be set before a
 * call; tables that mix regions set it anew for each row. Refused texts come back as an empty
 * optional. The last test runs a guarded step that throws and looks at the message and the debug
 * line it leaves in platform().
 */
#include "platform/Numbers.h"
#include "platform/Failure.h"
#include "tests/support/LignovarTest.h"

#include <cmath>
#include <limits>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

class NumbersTest : public LignovarTest {};

struct FormatCase {
    const char* name;
    double value;
    const char* general;
};

TEST_F(NumbersTest, GeneralFormatKeepsFifteenDigitsWithoutTrailingZeros)
{
    // 0.1 + 0.2 is stored as 0.30000000000000004 and becomes 0.3 once rounded to fifteen digits.
    // The form changes at the ends: 123456789012345 has fifteen digits and stays fixed, 1e15 would
    // need sixteen and gets an exponent, as does 0.00001234, while 0.0001234 does not.
    const FormatCase cases[] = {
        {"integer", 42, "42"},
        {"zero", 0, "0"},
        {"fraction", 0.5, "0.5"},
        {"negative", -2.25, "-2.25"},
        {"tenth", 0.1, "0.1"},
        {"third", 1.0 / 3.0, "0.333333333333333"},
        {"float noise", 0.1 + 0.2, "0.3"},
        {"small fixed", 0.0001234, "0.0001234"},
        {"small scientific", 0.00001234, "1.234E-05"},
        {"large fixed", 123456789012345.0, "123456789012345"},
        {"large scientific", 1e15, "1E+15"},
        {"large with digits", 1.5e20, "1.5E+20"},
        {"rounds up", 9.9999999999999999, "10"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Numbers::general(c.value).toStdString(), c.general) << c.name;
}

TEST_F(NumbersTest, GeneralFormatUsesRegionalDecimalSeparator)
{
    useFrenchRegionalSettings();
    EXPECT_EQ(Numbers::general(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(Numbers::general(1234567.25), QStringLiteral("1234567,25"));
}

TEST_F(NumbersTest, SinglePrecisionShowsSevenDigits)
{
    // 1.1f is about 1.10000002 as a double; seven digits hide the difference.
    EXPECT_EQ(Numbers::generalSingle(1.1f), QStringLiteral("1.1"));
    EXPECT_EQ(Numbers::generalSingle(1.0f / 3.0f), QStringLiteral("0.3333333"));
}

TEST_F(NumbersTest, GeneralFormatWithFewerDigitsRoundsAndDropsTrailingZeros)
{
    EXPECT_EQ(Numbers::generalDigits(1.0 / 3.0, 6), QStringLiteral("0.333333"));
    // Digits are counted from the first that is not zero, so the leading zeros of 0.0123456789
    // cost none. 1234567 has more whole digits than the six allowed and turns to an exponent.
    EXPECT_EQ(Numbers::generalDigits(0.0123456789, 6), QStringLiteral("0.0123457"));
    EXPECT_EQ(Numbers::generalDigits(-25.000004, 6), QStringLiteral("-25"));
    EXPECT_EQ(Numbers::generalDigits(1234567.0, 6), QStringLiteral("1.23457E+06"));
}

TEST_F(NumbersTest, FixedFormatRoundsHalfAwayFromZeroOnFifteenDigits)
{
    // The value is taken at fifteen digits, then rounded at the half. 0.35 is stored just below
    // 0.35, yet at fifteen digits it is 0.350000000000000 and gives 0.4; 0.04999 is truly below
    // the half and gives 0.0. A negative value that rounds to zero loses its sign.
    const struct {
        const char* name;
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {"F3 half up", 0.0125, 3, "0.013"},
        {"F1 half up", 2.25, 1, "2.3"},
        {"F1 binary below half", 0.35, 1, "0.4"},
        {"F3 pads zeros", 2, 3, "2.000"},
        {"F3 carries", 9.9996, 3, "10.000"},
        {"F1 negative", -2.25, 1, "-2.3"},
        {"F3 negative zero", -0.0001, 3, "0.000"},
        {"F3 tiny", 1e-20, 3, "0.000"},
        {"F0", 2.5, 0, "3"},
        {"F3 large", 123456.78951, 3, "123456.790"},
        {"F1 just under", 0.04999, 1, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::fixed(c.value, c.decimals).toStdString(), c.text) << c.name;
}

TEST_F(NumbersTest, NonFiniteValuesPrintTheirFixedTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Numbers::general(nan), Numbers::notANumberText());
    EXPECT_EQ(Numbers::fixed(inf, 3), Numbers::positiveInfinityText());
    EXPECT_EQ(Numbers::general(-inf), Numbers::negativeInfinityText());
}

TEST_F(NumbersTest, ReadsDecimalsWithRegionalSettings)
{
    // Under French settings either the comma or the point is taken as the decimal separator, but
    // not both in one text. "nan", "inf" and values too large for a double are refused, not read
    // as values that are not finite.
    const struct {
        const char* name;
        bool french;
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"point", false, "1.5", 1.5},
        {"sign and exponent", false, "-2.5e3", -2500},
        {"blanks around", false, "  7 ", 7},
        {"group separator", false, "1,234.5", 1234.5},
        {"letters", false, "abc", std::nullopt},
        {"empty", false, "", std::nullopt},
        {"nan", false, "nan", std::nullopt},
        {"inf", false, "inf", std::nullopt},
        {"overflow", false, "1e999", std::nullopt},
        {"french comma", true, "1,5", 1.5},
        {"french point too", true, "1.5", 1.5},
        {"french exponent with point", true, "2.5E-3", 0.0025},
        {"french two separators", true, "1,5.5", std::nullopt},
    };
    for (const auto& c : cases) {
        // Both branches set the region, or a French row would leave its comma to the rows after
        // it.
        if (c.french)
            useFrenchRegionalSettings();
        else
            platform().regional = QLocale(QLocale::English, QLocale::UnitedStates);
        EXPECT_EQ(Numbers::readDouble(QString::fromUtf8(c.text)), c.value) << c.name;
    }
}

TEST_F(NumbersTest, TellsNumbersBeyondTheRangeOfADoubleFromOtherUnreadableTexts)
{
    // Only a well-formed number that is too large counts: 1e-400 is too small, and "inf" is not
    // written with digits, so both answer false, as a text of letters does.
    const struct {
        const char* name;
        bool french;
        const char* text;
        bool beyond;
    } cases[] = {
        {"overflow", false, "1e400", true},
        {"negative overflow", false, "-1.5e999", true},
        {"french overflow with comma", true, "2,5e400", true},
        {"french overflow with point", true, "2.5e400", true},
        {"in range", false, "1e300", false},
        {"underflow", false, "1e-400", false},
        {"letters", false, "abc", false},
        {"inf", false, "inf", false},
        {"empty", false, "", false},
    };
    for (const auto& c : cases) {
        if (c.french)
            useFrenchRegionalSettings();
        else
            platform().regional = QLocale(QLocale::English, QLocale::UnitedStates);
        EXPECT_EQ(Numbers::isBeyondDoubleRange(QString::fromUtf8(c.text)), c.beyond) << c.name;
    }
}

TEST_F(NumbersTest, ReadsIntegersWithSignAndDigitsOnly)
{
    // 2147483647 is the largest int of 32 bits; one more is refused and not wrapped round. Points,
    // group separators and exponents are refused even where the value is whole, as in 1,000 and
    // 1e3.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {" 5 ", 5},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"1e3", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::readInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(NumbersTest, FileNumbersRoundTripWithThePointInEveryRegion)
{
    useFrenchRegionalSettings();
    // 1/3 needs more than fifteen digits to come back as the same double; 5e-324 and
    // 1.7976931348623157e308 are the smallest and largest positive doubles.
    for (double value :
         {0.1, 1.0 / 3.0, -2.4e-7, 12345678.9, 5e-324, 1.7976931348623157e308, 1e21, 123456789012345678.0})
        EXPECT_EQ(Numbers::readFileDouble(Numbers::roundTrip(value)), value);
    EXPECT_EQ(Numbers::roundTrip(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(Numbers::readFileDouble(QStringLiteral("0,25")), 0.25);
}

TEST_F(NumbersTest, FileNumbersTakeThePointAsDecimalSeparatorAndTheRegionalFormToo)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale german(QLocale::German, QLocale::Germany);
    // A point is the decimal separator in all three regions, even in German, where it separates
    // groups: 1.234 stays 1.234. A comma follows the region: 1,234 is 1.234 in French and 1234 in
    // English.
    const struct {
        const char* name;
        QLocale region;
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"point, English", english, "0.1", 0.1},
        {"regional comma, French", french, "0,25", 0.25},
        {"regional comma is no group separator, French", french, "1,234", 1.234},
        {"regional group separator, English", english, "1,234", 1234},
        {"point, German", german, "1.234", 1.234},
        {"regional comma, German", german, "1,5", 1.5},
        {"exponent", french, "2.5e-3", 0.0025},
        {"smallest subnormal", french, "5e-324", 5e-324},
        {"largest double", french, "1.7976931348623157e+308", 1.7976931348623157e308},
        {"overflow", english, "1e999", std::nullopt},
        {"not a number", french, "nan", std::nullopt},
        {"infinity", english, "-inf", std::nullopt},
        {"empty", french, "", std::nullopt},
        {"letters", german, "x1", std::nullopt},
    };
    for (const auto& c : cases) {
        platform().regional = c.region;
        EXPECT_EQ(Numbers::readFileDouble(QString::fromUtf8(c.text)), c.value) << c.name;
    }
}

TEST_F(NumbersTest, FailureHelperShowsPrefixAndDescriptionAndReturnsFailureValue)
{
    // The lambda only throws, so its return type is written out; otherwise it would be void and
    // not fit the failure value -7.
    const int result =
        guarded(QStringLiteral("error: X::y:   "), -7, []() -> int { throw std::runtime_error("boom"); });
    EXPECT_EQ(result, -7);
    // Stops the test here if the list is empty, since the next check reads messages[0].
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0],
              (MessageRecord{QStringLiteral("error: X::y:   boom"), QString(), MessageIcon::None, MessageButtons::Ok}));
    EXPECT_EQ(platform().debugLines, QStringList{QStringLiteral("error: X::y:   boom")});
}

} // namespace
