// Data file texts and typed areas, as the front ends read them.

#include "platform/InputTexts.h"
#include "platform/DataText.h"
#include "platform/TextFields.h"
#include "platform/TextLines.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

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
    // The literals are cut after a hex escape because \x takes in every hex digit that follows:
    // \xa8 directly before "ce" would be one longer escape. The rows give the rule: a leading byte
    // order mark is dropped, bytes that are not UTF-8 are read as Latin-1, and CR LF and a lone CR
    // each become LF.
    const Row rows[] = {
        {"Utf8",
         "Plot\tEsp\xc3\xa8"
         "ce\n1\tSAB\n",
         QStringLiteral("Plot\tEspèce\n1\tSAB\n")},
        {"ByteOrderMarkDropped",
         "\xef\xbb\xbf"
         "1\tSAB\n",
         QStringLiteral("1\tSAB\n")},
        {"Latin1WhenNotUtf8",
         "Esp\xe8"
         "ce\r\n1\tSAB\r\n",
         QStringLiteral("Espèce\n1\tSAB\n")},
        {"Latin1LetterLast", "1\tEsp\xe8", QStringLiteral("1\tEspè")},
        {"WindowsAndOldMacLineBreaks", "1 2\r\n3 4\r5 6\n\r\n", QStringLiteral("1 2\n3 4\n5 6\n\n")},
        {"Empty", QByteArray(), QString()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decodingDataText(row.bytes), row.text) << row.name;
}

// The lines of a text under a rule, as strings.
template <LineBreaks Breaks>
std::vector<std::string> cut(std::string_view text)
{
    std::vector<std::string> lines;
    // The cursor gives views of the text; they are copied into strings here so that the result can
    // outlive the text it was cut from.
    Utf8Lines<Breaks> cursor(text);
    std::string_view line;
    while (cursor.next(line))
        lines.emplace_back(line);
    return lines;
}

TEST_F(InputTexts, Utf8LinesEndAtTheBreaksOfTheirRule)
{
    using Lines = std::vector<std::string>;
    struct Row {
        const char* name;
        std::string text;
        Lines ascii;   // LF, CR LF, CR
        Lines unicode; // also U+2028, U+2029
    };
    // A break ends the line before it and opens none by itself: "\na\n" gives an empty line and
    // "a", with nothing after the last LF. U+2027 and U+202A differ from the two Unicode breaks
    // only in their last byte, and the closing \xe2\x80 is the start of such a break cut short, so
    // a cursor that looked at fewer than three bytes would break there.
    const Row rows[] = {
        {"LF", "a\nb", {"a", "b"}, {"a", "b"}},
        {"CR LF is one break", "a\r\nb", {"a", "b"}, {"a", "b"}},
        {"CR alone", "a\rb", {"a", "b"}, {"a", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}, {"a", "", "b"}},
        {"line separator", "a\u2028b", {"a\u2028b"}, {"a", "b"}},
        {"paragraph separator", "a\u2029b", {"a\u2029b"}, {"a", "b"}},
        {"break first and last", "\na\n", {"", "a"}, {"", "a"}},
        {"CR last", "a\r", {"a"}, {"a"}},
        {"no break", "a b", {"a b"}, {"a b"}},
        {"codes beside the breaks are kept",
         "\v\f\x0e\u2027\u202a\u0085\u3000\xe2\x80",
         {"\v\f\x0e\u2027\u202a\u0085\u3000\xe2\x80"},
         {"\v\f\x0e\u2027\u202a\u0085\u3000\xe2\x80"}},
        {"empty text", "", {}, {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cut<LineBreaks::Ascii>(row.text), row.ascii) << row.name;
        EXPECT_EQ(cut<LineBreaks::AsciiAndUnicode>(row.text), row.unicode) << row.name;
    }
}

// The ASCII lines and the empty one after a final break.
size_t linesCounted(const std::string& text)
{
    // The cursor gives no line after a final break, so one is added: "a\n" is cut into one line
    // and counted as two. A final CR LF is one break and adds one. The test for empty comes first
    // because back() needs a character.
    const bool breakLast = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    return cut<LineBreaks::Ascii>(text).size() + (breakLast ? 1 : 0);
}

// A line and its fields as the one-pass cutter gives them: the line, the
// count of its fields and the kept ones.
struct CutLine {
    std::string text;
    size_t count = 0;
    std::vector<std::string> kept;
    bool operator==(const CutLine&) const = default;
};

template <LineBreaks Breaks>
std::vector<CutLine> cutInOnePass(std::string_view text)
{
    constexpr size_t kept = 3;
    std::vector<CutLine> lines;
    Utf8LinesOfFields<Breaks, kept> cursor(text);
    typename Utf8LinesOfFields<Breaks, kept>::Line line;
    while (cursor.next(line)) {
        CutLine cut{std::string(line.text), line.count, {}};
        // A line of four fields fills the three kept places and still has a count of 4; a line of
        // two fields leaves the third place, which is not read.
        for (size_t i = 0; i < std::min(line.count, kept); ++i)
            cut.kept.emplace_back(line.field[i]);
        lines.push_back(cut);
    }
    return lines;
}

// The same by the line rule, then the field rule.
template <LineBreaks Breaks>
std::vector<CutLine> cutInTwoPasses(std::string_view text)
{
    std::vector<CutLine> lines;
    // The call to cut runs once, before the loop body, where the local variable of the same name
    // hides the function template.
    for (const std::string& line : cut<Breaks>(text)) {
        CutLine cut{line, 0, {}};
        forEachFieldEndedByEverySeparator(line, [&cut](std::string_view field) {
            // Counting before the test keeps fields one to three and still counts the others. The
            // 3 has to match kept in cutInOnePass, or lines with more fields would differ.
            if (++cut.count <= 3)
                cut.kept.emplace_back(field);
        });
        lines.push_back(cut);
    }
    return lines;
}

TEST_F(InputTexts, LinesOfFieldsCutInOnePassAsLinesThenFields)
{
    using Lines = std::vector<CutLine>;
    // Tab, comma and blank each end a field, so "1\tSAB,2 x" has four, of which three are kept. An
    // empty line still has one empty field, and a line that is a lone separator has two.
    EXPECT_EQ(cutInOnePass<LineBreaks::AsciiAndUnicode>("1\tSAB,2 x\r\n\n,\u2028 "),
              (Lines{{"1\tSAB,2 x", 4, {"1", "SAB", "2"}}, {"", 1, {""}}, {",", 2, {"", ""}}, {" ", 2, {"", ""}}}));
    EXPECT_EQ(cutInOnePass<LineBreaks::Ascii>("a\u2029b c\r"), (Lines{{"a\u2029b c", 2, {"a\u2029b", "c"}}}));
    EXPECT_EQ(cutInOnePass<LineBreaks::Ascii>(""), Lines{});
    // Random texts of separators, breaks, pieces of breaks, long and short
    // runs of letters and bytes beside the separators' and breaks'; their
    // lines counted too.
    const char* pieces[] = {"a",      "7",        "\t",   ",",    " ",    "\n",  "\r",          "\r\n",    "\u2028",
                            "\u2029", "\xe2\x80", "\xe2", "\v",   "+",    "-",   "\x01",        "\x7f",    "\x80",
                            "\xe1",   "\xe3",     "\xff", "\xa8", "12.5", "SAB", "abcdefghijk", "\xc3\xa9"};
    std::mt19937 random(23);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 30);
    for (int i = 0; i < 3000; ++i) {
        // Joined pieces also make breaks at their seams: "\r" before "\n" becomes one CR LF, and
        // "\xe2\x80" before "\xa8" becomes U+2028.
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        ASSERT_EQ(cutInOnePass<LineBreaks::Ascii>(text), cutInTwoPasses<LineBreaks::Ascii>(text)) << text;
        ASSERT_EQ(countingAsciiLines(text), linesCounted(text)) << text;
        ASSERT_EQ(cutInOnePass<LineBreaks::AsciiAndUnicode>(text), cutInTwoPasses<LineBreaks::AsciiAndUnicode>(text))
            << text;
    }
}

// A file read in place holds the lines the decoded text holds.
TEST_F(InputTexts, DataFileBytesGiveTheLinesOfTheDecodedText)
{
    // \xc3 and \xa9 side by side would be one letter in UTF-8, but the LF between them makes the
    // bytes invalid, so they are read as two Latin-1 letters on two lines. The empty file and the
    // one holding just a byte order mark try the comparison of isEmpty at the end of the loop.
    const QByteArray files[] = {
        "Plot\tEsp\xc3\xa8"
        "ce\n1\tSAB\n",
        "\xef\xbb\xbf"
        "1\tSAB\n",
        "\xef\xbb\xbf"
        "1\tSAB\xe8\n",
        "Esp\xe8"
        "ce\r\n1\tSAB\r\n",
        "1 2\r\n3 4\r5 6\n\r\n",
        "\xc3\n\xa9",
        QByteArray(),
        "\xef\xbb\xbf",
        "1\tSAB\t1\n2\tERR\t1\n3\tSAB\t\xe8", // Latin-1 behind the last whole eight bytes
    };
    for (const QByteArray& bytes : files) {
        const DataText text = DataText::fromFileBytes(bytes);
        const std::vector<std::string> lines = cut<LineBreaks::Ascii>(text.utf8());
        const QString decoded = decodingDataText(bytes);
        std::vector<std::string> expected;
        // The cursor's views point into these bytes, so they are held by a name until the loop is
        // over.
        const QByteArray decodedUtf8 = decoded.toUtf8();
        Utf8Lines<LineBreaks::Ascii> cursor({decodedUtf8.constData(), static_cast<size_t>(decodedUtf8.size())});
        std::string_view line;
        while (cursor.next(line))
            expected.emplace_back(line);
        EXPECT_EQ(lines, expected) << bytes.toHex().toStdString();
        EXPECT_EQ(text.isEmpty(), decoded.isEmpty()) << bytes.toHex().toStdString();
    }
    EXPECT_EQ(DataText(QStringLiteral("Esp\u00e8ce")).utf8(), "Esp\xc3\xa8"
                                                              "ce");
}

TEST_F(InputTexts, AreaTextInHectares)
{
    struct Row {
        const char* name;
        QString text;
        bool squareMetres;
        double hectares;
    };
    // A hectare is 10000 square metres, so 15000 becomes 1.5. Empty and unreadable texts give 0.
    const Row rows[] = {
        {"Hectares", QStringLiteral("2.5"), false, 2.5},
        {"SquareMetres", QStringLiteral("15000"), true, 1.5},
        {"Empty", QString(), false, 0},
        {"NotANumber", QStringLiteral("douze"), true, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(readingAreaText(row.text, row.squareMetres), row.hectares) << row.name;
    useFrenchRegionalSettings();
    // The comma is the decimal separator here: 5000.5 square metres over 10000 are 0.50005
    // hectares.
    EXPECT_EQ(readingAreaText(QStringLiteral("5000,5"), true), 0.50005);
}

} // namespace
} // namespace lignovar::testing
