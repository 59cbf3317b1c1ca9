// Cutting the inventory text into lines: every kind of line break, breaks
// next to each other and at either end, and characters on both sides of the
// break codes that are no break.

#include "bushland/BushlandComputation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lignovar {
namespace {

std::vector<std::u16string> cut(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    for (QStringView line : splittingLines(QStringView(text)))
        lines.emplace_back(line.utf16(), static_cast<size_t>(line.size()));
    return lines;
}

TEST(LineSplitTest, EveryBreakKindEndsALine)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"LF", u"a\nb", {u"a", u"b"}},
        {"CR LF is one break", u"a\r\nb", {u"a", u"b"}},
        {"CR alone", u"a\rb", {u"a", u"b"}},
        {"LF CR is two breaks", u"a\n\rb", {u"a", u"", u"b"}},
        {"line separator", u"a\u2028b", {u"a", u"b"}},
        {"paragraph separator", u"a\u2029b", {u"a", u"b"}},
        {"break first and last", u"\na\n", {u"", u"a"}},
        {"CR last", u"a\r", {u"a"}},
        {"no break", u"a b", {u"a b"}},
        {"codes beside the breaks are kept",
         u"\u000b\u000c\u000e\u2027\u202a\u0085\u3000",
         {u"\u000b\u000c\u000e\u2027\u202a\u0085\u3000"}},
        {"empty text", u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut(c.text), c.lines) << c.name;
}

} // namespace
} // namespace lignovar
