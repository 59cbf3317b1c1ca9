// The page source layout: what it accepts, what it refuses with the line,
// and that the English and French help texts describe the same program.

#include "tests/manual/HelpPage.h"

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

using manual::Entry;
using manual::ManualSourceError;
using manual::Page;
using manual::parsePage;

// Feeds parsePage with sources held in strings, then with the real help texts. One test takes this
// sample apart into blocks and entries, the parameterised one expects a ManualSourceError from
// sources that each break one layout rule, and the last reduces each translation to a list through
// itemNames, so that pages worded differently can be compared. The sample holds a command, the
// program alone, a headed option list and examples, and the tests index its blocks in that order.
const char* const smallPage = R"(tool: counts trees.
Reads inventories.

tool count FILE [options]
    Counts the trees of FILE.
    --unit ha|m2           unit of the area
    --out FILE             also write the count
                           to FILE

tool
    The program alone.

Common options:
    --lang en|fr           language
    -q                     quiet

Examples:
    Count the trees:
    $ tool count trees.txt
)";

TEST(ManualSource, SortsBlocksItemsProseAndExamples)
{
    const Page page = parsePage(QString::fromUtf8(smallPage));
    EXPECT_EQ(page.program, QStringLiteral("tool"));
    EXPECT_EQ(page.summary, QStringLiteral("counts trees"));
    EXPECT_EQ(page.description, QStringLiteral("Reads inventories."));
    // The blocks are indexed below, so a wrong count has to end the test here rather than read
    // past the end.
    ASSERT_EQ(page.blocks.size(), 4u);

    const manual::Block& count = page.blocks[0];
    EXPECT_EQ(count.command, QStringLiteral("count"));
    EXPECT_EQ(count.synopsis, QStringLiteral("tool count FILE [options]"));
    // The three entries are the prose line, --unit and --out. The line "to FILE" adds no fourth:
    // as a continuation it is joined to the text of --out with a single blank.
    ASSERT_EQ(count.entries.size(), 3u);
    EXPECT_EQ(count.entries[0].kind, Entry::Prose);
    EXPECT_EQ(count.entries[2].kind, Entry::Item);
    EXPECT_EQ(count.entries[2].term, QStringLiteral("--out FILE"));
    EXPECT_EQ(count.entries[2].text, QStringLiteral("also write the count to FILE"));

    // The block of the program alone has no command but keeps its synopsis, "tool"; an empty
    // command by itself therefore doesn't mean a block without a synopsis.
    EXPECT_TRUE(page.blocks[1].command.isEmpty());
    EXPECT_FALSE(page.blocks[1].synopsis.isEmpty());
    EXPECT_EQ(page.blocks[2].heading, QStringLiteral("Common options"));
    const manual::Block& examples = page.blocks[3];
    ASSERT_EQ(examples.entries.size(), 2u);
    // The "$ " in front marks the line as an example and is not kept in its text.
    EXPECT_EQ(examples.entries[1].kind, Entry::Example);
    EXPECT_EQ(examples.entries[1].text, QStringLiteral("tool count trees.txt"));

    EXPECT_EQ(page.commands(), QStringList{QStringLiteral("count")});
    EXPECT_EQ(page.options(QStringLiteral("count")), (QStringList{QStringLiteral("unit"), QStringLiteral("out")}));
    // Short options are no long options; the program's own block adds none.
    EXPECT_EQ(page.options(QString()), QStringList{QStringLiteral("lang")});
}

struct MalformedCase {
    const char* name;
    const char* source;
    const char* line; // "line N:" the error must name
};
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class ManualSourceRefuses : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ManualSourceRefuses, NamesTheLine)
{
    // The error is caught by hand because its message is checked too. An exception of another type
    // isn't caught here and fails the test.
    try {
        parsePage(QString::fromUtf8(GetParam().source));
        FAIL() << "accepted";
    } catch (const ManualSourceError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QString::fromUtf8(GetParam().line) + QLatin1Char(':')))
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ManualSourceRefuses,
    ::testing::Values(
        MalformedCase{"NoSummary", "tool counts trees\n", "line 1"},
        MalformedCase{"IndentedDescription", "tool: x\n    indented\n", "line 2"},
        MalformedCase{"OptionWithOneBlank", "tool: x\n\ntool run\n    --unit ha unit of the area\n", "line 4"},
        MalformedCase{"ContinuationWithoutItem", "tool: x\n\ntool run\n    Runs.\n        more\n", "line 5"},
        MalformedCase{"BlockOpensIndented", "tool: x\n\n    --unit U  unit\n", "line 3"},
        MalformedCase{"BlockOpensWithProse", "tool: x\n\nSome words\n", "line 3"},
        MalformedCase{"OtherProgram", "tool: x\n\nother run\n", "line 3"},
        MalformedCase{"BadIndent", "tool: x\n\ntool run\n  --unit U  unit\n", "line 4"},
        MalformedCase{"TrailingBlank", "tool: x\n\ntool run \n", "line 3"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// The first word of every item, block by block: the option names and exit
// statuses, which no translation changes.
QStringList itemNames(const Page& page)
{
    QStringList names;
    for (const manual::Block& block : page.blocks) {
        // The bracketed command marks where a block begins, so an option moved to another command
        // changes the list even if the options keep their order.
        names.append(QStringLiteral("[%1]").arg(block.command));
        // Only the first word of a term is kept, "--out" from "--out FILE", since the name of a
        // value may be translated. Examples are kept whole and must match exactly, while prose is
        // left out.
        for (const Entry& entry : block.entries)
            if (entry.kind == Entry::Item)
                names.append(entry.term.section(QLatin1Char(' '), 0, 0));
            else if (entry.kind == Entry::Example)
                names.append(entry.text);
    }
    return names;
}

TEST(HelpTexts, FrenchDescribesTheSameCommandsOptionsStatusesAndExamples)
{
    for (const char* program : {"cli/help/lignovar-cli", "app/help/lignovar"}) {
        const Page english = helpPage(QLatin1String(program) + QLatin1String(".en.txt"));
        const Page french = helpPage(QLatin1String(program) + QLatin1String(".fr.txt"));
        EXPECT_EQ(french.program, english.program);
        EXPECT_EQ(french.blocks.size(), english.blocks.size()) << program;
        // Lists compare in order, so the translation must also keep the sequence of blocks,
        // options and examples.
        EXPECT_EQ(itemNames(french), itemNames(english)) << program;
    }
}

} // namespace
} // namespace lignovar::testing
