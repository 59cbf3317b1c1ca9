// Fields, numbers and records of the CSV files.

#include "platform/Csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lignovar {
namespace {

// A field that needs quoting is wrapped in quotes and each quote inside it is doubled, so a lone
// quote becomes four. Semicolons and outer blanks don't call for quotes, and blanks are not
// trimmed.
TEST(CsvTest, FieldsAreQuotedOnlyWhenTheyHoldASeparatorAQuoteOrALineBreak)
{
    struct Row {
        const char* name;
        QString text;
        QString written;
    };
    const Row rows[] = {
        {"plain", QStringLiteral("Lac-Vert"), QStringLiteral("Lac-Vert")},
        {"empty", QString(), QString()},
        {"blanks and semicolons", QStringLiteral(" a; b "), QStringLiteral(" a; b ")},
        {"comma", QStringLiteral("Lot 14, rang 3"), QStringLiteral("\"Lot 14, rang 3\"")},
        {"quote", QStringLiteral("the \"big\" lot"), QStringLiteral("\"the \"\"big\"\" lot\"")},
        {"quote alone", QStringLiteral("\""), QStringLiteral("\"\"\"\"")},
        {"line feed", QStringLiteral("a\nb"), QStringLiteral("\"a\nb\"")},
        {"carriage return", QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        {"accents stay", QStringLiteral("Saint-Édouard"), QStringLiteral("Saint-Édouard")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Comparing as UTF-8 std::string lets a failed check print readable text.
        EXPECT_EQ(Csv::field(row.text).toStdString(), row.written.toStdString());
    }
}

// A number is written with as many digits as it takes to read the same double back: 12.4 stays
// short, while 5.1 * 100 is not exactly 510 in binary and needs seventeen digits.
TEST(CsvTest, NumbersKeepTheDecimalPointAndEveryDigit)
{
    struct Row {
        const char* name;
        double value;
        const char* written;
    };
    const Row rows[] = {
        {"whole", 1200, "1200"},
        {"decimal", 12.4, "12.4"},
        {"binary noise kept", 5.1 * 100, "509.99999999999994"},
        {"negative", -0.25, "-0.25"},
        {"tiny", 1e-7, "1e-07"},
        {"not a number", std::nan(""), "NaN"},
        {"infinite", std::numeric_limits<double>::infinity(), "Inf"},
        {"minus infinite", -std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Csv::number(row.value).toStdString(), row.written);
    }
}

// An empty field leaves nothing between its commas, but its place is kept. Records are added to
// the same string, and the last one ends with CR LF too.
TEST(CsvTest, RecordsJoinTheirFieldsWithCommasAndEndWithCrLf)
{
    QString text;
    Csv::appendRecord(text, {QStringLiteral("a"), QString(), QStringLiteral("b,c")});
    Csv::appendRecord(text, {QStringLiteral("last")});
    EXPECT_EQ(text.toStdString(), "a,,\"b,c\"\r\nlast\r\n");
}

} // namespace
} // namespace lignovar
