// Data file texts and typed areas, as the front ends read them.

#include "platform/InputTexts.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

class InputTexts : public LignovarTest {};

TEST_F(InputTexts, DataTextIsUtf8OrElseLatin1WithLineFeeds)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const Row rows[] = {
        {"Utf8", "Plot\tEsp\xc3\xa8" "ce\n1\tSAB\n", QStringLiteral("Plot\tEspèce\n1\tSAB\n")},
        {"ByteOrderMarkDropped", "\xef\xbb\xbf" "1\tSAB\n", QStringLiteral("1\tSAB\n")},
        {"Latin1WhenNotUtf8", "Esp\xe8" "ce\r\n1\tSAB\r\n", QStringLiteral("Espèce\n1\tSAB\n")},
        {"WindowsAndOldMacLineBreaks", "1 2\r\n3 4\r5 6\n\r\n", QStringLiteral("1 2\n3 4\n5 6\n\n")},
        {"Empty", QByteArray(), QString()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decodingDataText(row.bytes), row.text) << row.name;
}

TEST_F(InputTexts, AreaTextInHectares)
{
    struct Row {
        const char* name;
        QString text;
        bool squareMetres;
        double hectares;
    };
    const Row rows[] = {
        {"Hectares", QStringLiteral("2.5"), false, 2.5},
        {"SquareMetres", QStringLiteral("15000"), true, 1.5},
        {"Empty", QString(), false, 0},
        {"NotANumber", QStringLiteral("douze"), true, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(readingAreaText(row.text, row.squareMetres), row.hectares) << row.name;
    useFrenchRegionalSettings();
    EXPECT_EQ(readingAreaText(QStringLiteral("5000,5"), true), 0.50005);
}

} // namespace
} // namespace lignovar::testing
