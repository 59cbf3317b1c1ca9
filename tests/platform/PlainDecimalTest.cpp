// Plain texts are read directly (the fast path of readDouble and of the
// UTF-8 readers); they must read exactly as the regional reading reads
// them, in every setting: the same doubles bit for bit, the same refusals.

#include "platform/Numbers.h"
#include "tests/support/LignovarTest.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

// The regional reading as Numbers.h describes it, straight from QLocale:
// non-finite values refused.
std::optional<double> regionalReading(const QLocale& locale, const QString& text)
{
    bool ok = false;
    double value = locale.toDouble(text, &ok);
    // The second try is for a region with a decimal comma whose groups are not split by a point:
    // French refuses "1.5", then reads "1,5". German reads "1.234" as 1234 at the first try, and a
    // text with a point that it refuses is not tried again. "1,5.5" becomes "1,5,5" and is still
    // refused.
    if (!ok && locale.decimalPoint() == QStringLiteral(",") && locale.groupSeparator() != QStringLiteral(".")
        && text.contains(QLatin1Char('.'))) {
        QString withComma = text;
        value = locale.toDouble(withComma.replace(QLatin1Char('.'), QLatin1Char(',')), &ok);
    }
    // QLocale reads "inf" and "nan" with ok set, so they have to be refused by value.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

class PlainDecimalTest : public LignovarTest {};

// The settings the readers are checked under: the point, the decimal comma
// with a blank, a point or an apostrophe as group separator, Arabic digits
// and signs, a minus sign that is not ASCII, strict number options.
std::vector<QLocale> checkedSettings()
{
    // With this option QLocale refuses "12.50", and with the one below it refuses "1e05"; a direct
    // reading that looked only at the separators would take both.
    QLocale strict(QLocale::English, QLocale::UnitedStates);
    strict.setNumberOptions(QLocale::RejectTrailingZeroesAfterDot);
    QLocale strictExponent(QLocale::English, QLocale::UnitedStates);
    strictExponent.setNumberOptions(QLocale::RejectLeadingZeroInExponent);
    return {QLocale::c(),
            QLocale(QLocale::English, QLocale::UnitedStates),
            QLocale(QLocale::French, QLocale::France),
            QLocale(QLocale::German, QLocale::Germany),
            QLocale(QLocale::German, QLocale::Switzerland),
            QLocale(QLocale::Arabic, QLocale::Egypt),
            QLocale(QLocale::Swedish, QLocale::Sweden),
            QLocale(QLocale::Persian, QLocale::Iran),
            strict,
            strictExponent};
}

std::string bits(std::optional<double> value)
{
    if (!value)
        return "refused";
    std::uint64_t raw = 0;
    // The raw bits tell 0 from -0, which compare equal as doubles. The decimal text put before
    // them makes a failure message readable.
    std::memcpy(&raw, &*value, sizeof raw);
    char buffer[64];
    // to_chars writes no closing zero, so the string is made from the end pointer. The shortest
    // form of a double has at most 24 characters and fits the buffer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *value).ptr;
    return std::string(buffer, end) + " (" + std::to_string(raw) + ")";
}

// Many written forms of many values: random doubles of every magnitude in
// shortest, fixed and scientific notation, with signs, capital exponents,
// leading zeros and the edges of the double range.
std::vector<std::string> writtenForms()
{
    // The long texts try rounding at the edge. 9007199254740993 lies halfway between two doubles
    // and goes to the even one, 9007199254740992; with a 1 far behind the point it goes to
    // 9007199254740994. 1.7976931348623157e308 is the largest double and 1.7976931348623159e308
    // overflows; 2e-324 is less than half the smallest subnormal and becomes 0.
    std::vector<std::string> texts = {
        "0",
        "-0",
        "+0",
        "0.0",
        "-0.000",
        "00",
        "1",
        "-1",
        "+1",
        "1e0",
        "1E0",
        "1e+0",
        "1e-0",
        "1e05",
        "1e005",
        "1e0005",
        "1.e5",
        ".5e1",
        "5.",
        "-.5",
        "1e",
        "1e+",
        "e5",
        "1.5e-3",
        "--1",
        "+-1",
        "1-",
        "1e1.5",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "1.8e308",
        "1e308",
        "1e309",
        "1e400",
        "-1e400",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "4.9e-324",
        "5e-324",
        "2e-324",
        "1e-400",
        "0.000000000000000000000000000000000000000000000000001",
        "123456789012345678901234567890",
        "1234567890123456789012345678901234567890123456789012345678901234567890",
        "9007199254740993",
        "9007199254740993.0000000000000000000000001",
        "0.1000000000000000055511151231257827",
        "12.50",
        "1.234",
        "1.234.5",
        "1,5",
        "1 5",
        "inf",
        "nan",
        "Infinity",
        "0x10",
        "1_000",
    };
    // The fixed seed gives the same texts at each run of a build, so a failure can be repeated.
    std::mt19937_64 random(20261220);
    // The range goes past both ends of a double: the smallest powers become subnormal or 0, and
    // products that overflow are skipped below, as they would be written "inf".
    std::uniform_int_distribution<int> exponent(-330, 310);
    std::uniform_real_distribution<double> mantissa(1, 10);
    for (int i = 0; i < 4000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        if (!std::isfinite(value))
            continue;
        char buffer[400];
        texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        const int precision = static_cast<int>(random() % 20);
        texts.emplace_back(
            buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision).ptr);
        std::string capital = texts.back();
        for (char& c : capital)
            if (c == 'e')
                c = 'E';
        texts.push_back("-" + capital);
        // Three texts have been added for this value by now, so the third from the end is its
        // shortest form, not the scientific one. A further text added above would shift the index.
        // The value is not negative, so the sign stays single.
        texts.push_back("+" + texts[texts.size() - 3]);
        // Fixed notation of 1e300 would take 301 digits; these limits keep it to 30 before the
        // point, well inside the buffer. They also leave out 0.
        if (std::fabs(value) < 1e30 && std::fabs(value) > 1e-30)
            texts.emplace_back(
                buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision).ptr);
    }
    // Short decimals as field books hold them: up to 16 digits, the point anywhere.
    std::uniform_int_distribution<int> digitCount(1, 16);
    for (int i = 0; i < 4000; ++i) {
        const int count = digitCount(random);
        std::string digits;
        for (int d = 0; d < count; ++d)
            digits.push_back(static_cast<char>('0' + random() % 10));
        const size_t point = random() % (digits.size() + 1);
        // A point at either end is left out, which gives whole numbers: of four digits, places 1
        // to 3 take a point, while 0 and 4 leave "1234". A single digit never gets one.
        if (point > 0 && point < digits.size())
            digits.insert(point, ".");
        texts.push_back(random() % 4 == 0 ? "-" + digits : digits);
    }
    return texts;
}

TEST_F(PlainDecimalTest, ManyWrittenFormsReadAsTheRegionalReadingReadsThem)
{
    const std::vector<std::string> texts = writtenForms();
    for (const QLocale& locale : checkedSettings()) {
        platform().regional = locale;
        // Built after the setting is in place. One reader serves the whole list, so what it read
        // before must not change how it reads the next text.
        const Numbers::Utf8NumberReader reader;
        int mismatches = 0;
        for (const std::string& text : texts) {
            const QString typed = QString::fromStdString(text);
            const std::string expected = bits(regionalReading(locale, typed));
            const std::string read = bits(Numbers::readDouble(typed));
            const std::string readInPlace = bits(Numbers::readDoubleUtf8(text));
            const std::string readByReader = bits(reader.readDouble(text));
            if (read != expected || readInPlace != expected || readByReader != expected) {
                ADD_FAILURE() << locale.name().toStdString() << " \"" << text << "\": regional " << expected
                              << ", readDouble " << read << ", readDoubleUtf8 " << readInPlace << ", Utf8NumberReader "
                              << readByReader;
                // The eleventh mismatch ends the list for this setting only; the next setting is
                // still checked.
                if (++mismatches > 10)
                    break;
            }
        }
    }
}

TEST_F(PlainDecimalTest, WholeNumbersReadInPlaceAsReadIntReadsThem)
{
    // Also an Arabic-Indic digit three and a minus sign that is not ASCII.
    const char* texts[] = {"0",
                           "-0",
                           "+0",
                           "17",
                           "-17",
                           "+17",
                           "0017",
                           "2147483647",
                           "2147483648",
                           "-2147483648",
                           "-2147483649",
                           "99999999999",
                           "",
                           "-",
                           "+",
                           "1.0",
                           "1e3",
                           "--1",
                           "+-1",
                           "1-",
                           "0000000000000000000017",
                           "-000000000000000000002147483648",
                           "\xd9\xa3",
                           "\u22121",
                           "\v5"};
    for (const QLocale& locale : checkedSettings()) {
        platform().regional = locale;
        const Numbers::Utf8NumberReader reader;
        for (const char* text : texts) {
            // readInt is the measure here, not QLocale. Overflow cannot be told from the length of
            // a text: 17 behind twenty zeros is still 17, and -2147483648 is still the lowest int
            // behind its zeros, while -2147483649 does not fit.
            const std::optional<int> expected = Numbers::readInt(QString::fromUtf8(text));
            EXPECT_EQ(Numbers::readIntUtf8(text), expected) << locale.name().toStdString() << " \"" << text << "\"";
            EXPECT_EQ(reader.readInt(text), expected) << locale.name().toStdString() << " \"" << text << "\"";
        }
    }
}

TEST_F(PlainDecimalTest, PlainTextsReadAsTheRegionalReadingReadsThem)
{
    QLocale strict(QLocale::English, QLocale::UnitedStates);
    strict.setNumberOptions(QLocale::RejectTrailingZeroesAfterDot);
    const QLocale settings[] = {
        QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::German, QLocale::Germany),       QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::Arabic, QLocale::Egypt),         strict,
    };
    // The same text has to follow the region: "1.234" is 1234 in German, where the point separates
    // groups, and 1.234 in English and, by the second try, in French.
    const char* texts[] = {
        "523",
        "007",
        "0",
        "22.5",
        "0.5",
        "00.50",
        "1.234",
        "12.50",
        "1234567.5",
        "12.",
        ".5",
        "1.2.3",
        "9007199254740993",
        "0.1000000000000000055511151231257827",
        "123456789012345678901234567890123456789",
        "1234567890123456789012345678901234567890123",
        "+5",
        "-5",
        "1e3",
    };
    for (const QLocale& locale : settings) {
        platform().regional = locale;
        for (const char* text : texts) {
            const QString typed = QString::fromLatin1(text);
            const std::optional<double> expected = regionalReading(locale, typed);
            const std::optional<double> read = Numbers::readDouble(typed);
            EXPECT_EQ(read.has_value(), expected.has_value()) << locale.name().toStdString() << " " << text;
            // Presence is compared above and the values only when both are there, as reading an
            // empty optional is undefined. They are compared as doubles, which, unlike bits, does
            // not tell 0 from -0.
            if (read && expected) {
                EXPECT_EQ(*read, *expected) << locale.name().toStdString() << " " << text;
            }
        }
    }
}

} // namespace
