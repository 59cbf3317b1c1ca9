/*
 * Checks the steps that turn typed text into stem records and live tree counts, before any biomass
 * is computed. The fixture loads literal tree lines into its DataStrctPlantation, and the tests
 * then look at the result case, the messages and the plants kept. The number of stems a clone's
 * equation uses decides how many pairs of a line survive, so the clone passed to a load is part of
 * each case. Stratified loads need the strata entered first, which the fixture does. The remaining
 * tests call the stem, stratum and tree count functions directly.
 */
#include "plantation/DataStrctPlantation.h"
#include "plantation/PlantationComputation.h"
#include "tests/plantation/PlantationTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <QTextStream>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace lignovar;
using lignovar::testing::LignovarTest;

namespace {

using Stems = std::vector<std::pair<double, double>>;

// Turns stems into plain diameter and height pairs, in list order, so that one comparison checks
// values and order together.
Stems stemsOf(std::span<const NoeudStemData> list)
{
    Stems out;
    for (const NoeudStemData& stem : list)
        out.emplace_back(stem.Diameter(), stem.Height());
    return out;
}

// Tables of cases load again and again into the same data member. Their exact tree lists hold only
// if each load drops the plants of the one before.
class StemRecordsTest : public LignovarTest {
protected:
    DataStrctPlantation data;

    // The loading step on simple random sampling text, mm and cm.
    ResultCase loadSimple(const QString& text, int clone)
    {
        // The arguments after the text are simple sampling, the clone, and the two unit flags,
        // both off so that numbers are stored as typed.
        return getCloneTreeData_from_DiamHeightRichTextBox(data, text, true, clone, false, false);
    }
    ResultCase loadStratified(const QString& text, int clone, int strata)
    {
        // Cleared first, because a test may call this several times and the numbers from 1 up are
        // entered anew each time. The count of 100 is arbitrary here: these tests look at the
        // plants, not at the estimate.
        data.cleannigStratdataDic();
        for (int i = 1; i <= strata; ++i)
            data.AddingPairvalueStratdataDic(i, 100);
        return getCloneTreeData_from_DiamHeightRichTextBox(data, text, false, clone, false, false);
    }
    // A plant is a pair: the stem count declared on the line, then the stems kept. at() throws for
    // a tree that was not loaded, which fails the test.
    Stems keptStems(int tree) const { return stemsOf(data.plantDataDic->at(tree).second); }
    std::vector<int> trees() const
    {
        std::vector<int> out;
        for (const auto& [tree, plant] : *data.plantDataDic)
            out.push_back(tree);
        return out;
    }
};

// The order must stay consistent for not-a-number values, where < and > are both false. Such a
// value ranks below numbers and equal to another of its kind; with equal diameters the height
// decides. An absent stem comes before a present one.
TEST_F(StemRecordsTest, CompareStemByDiameterOrdersByDiameterThenHeight)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each pair of stems differs in one respect: small and shortEqual share the diameter 20, and
    // the two nanDiameter stems differ in height alone.
    const NoeudStemData small(20, 300), large(30, 100), shortEqual(20, 250), nanDiameter(nan, 500),
        nanDiameterTaller(nan, 600), nanBoth(nan, nan);
    const struct {
        const char* name;
        const NoeudStemData* x;
        const NoeudStemData* y;
        int sign;
    } cases[] = {
        {"smaller diameter first", &small, &large, -1},
        {"larger diameter last", &large, &small, 1},
        {"equal diameters: shorter first", &shortEqual, &small, -1},
        {"equal diameters: taller last", &small, &shortEqual, 1},
        {"identical stems equal", &small, &small, 0},
        {"absent before present", nullptr, &small, -1},
        {"present after absent", &small, nullptr, 1},
        {"two absent equal", nullptr, nullptr, 0},
        {"not-a-number diameter below numbers", &nanDiameter, &small, -1},
        {"number above not-a-number diameter", &small, &nanDiameter, 1},
        {"not-a-number diameters: heights decide", &nanDiameter, &nanDiameterTaller, -1},
        {"not-a-number heights equal", &nanBoth, &nanBoth, 0},
        {"not-a-number height below a number", &nanBoth, &nanDiameter, -1},
    };
    for (const auto& c : cases) {
        const int result = NoeudStemData::CompareStemByDiameter(c.x, c.y);
        // Reduces the result to -1, 0 or 1, so the comparison is free to return any negative or
        // positive number.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.name;
    }
}

// One stem makes one line, with a tab between diameter and height. Numbers have at most 15
// significant digits and no padding: a third ends after fifteen threes, and 40 has no decimals.
TEST_F(StemRecordsTest, PrintingNouedInFileWritesRegionalGeneralNumbers)
{
    QString english;
    QTextStream englishStream(&english);
    NoeudStemData(12.5, 1.0 / 3.0).printingNouedInFile(englishStream);
    NoeudStemData(40, 500).printingNouedInFile(englishStream);
    englishStream.flush();
    EXPECT_EQ(english, QStringLiteral("12.5\t0.333333333333333\n40\t500\n"));

    // The decimal sign follows the regional settings, so 12.5 is written as 12,5. The tab still
    // keeps the two values apart.
    useFrenchRegionalSettings();
    QString french;
    QTextStream frenchStream(&french);
    NoeudStemData(12.5, 300).printingNouedInFile(frenchStream);
    frenchStream.flush();
    EXPECT_EQ(french, QStringLiteral("12,5\t300\n"));
}

// These counts drive the selection of stems tested below, where clone 11 uses one stem, clone 8
// two, and clones 5 and 12 four. Numbers outside 1 to 18 give 0, not an error.
TEST_F(StemRecordsTest, StemsUsedByEachCloneEquation)
{
    const std::pair<int, int> cases[] = {
        {1, 3},  {2, 3},  {3, 4},  {4, 3},  {5, 4},  {6, 4},  {7, 4},  {8, 2}, {9, 2},  {10, 2}, {11, 1},
        {12, 4}, {13, 4}, {14, 2}, {15, 2}, {16, 3}, {17, 2}, {18, 3}, {0, 0}, {19, 0}, {-1, 0},
    };
    for (const auto& [clone, stems] : cases)
        EXPECT_EQ(DataStrctPlantation::DeterminingMaxStemNumberEq(clone), stems) << "clone " << clone;
}

// Three numbers are weighed: pairs on the line, stems declared, and stems the equation uses. More
// pairs than used are sorted and cut; exactly as many stay in line order. Fewer are accepted after
// a question if they are all the declared stems, otherwise refused. More pairs than declared stems
// are refused in either case.
TEST_F(StemRecordsTest, SelectionRuleKeepsTheLargestStemsOrAsks)
{
    using lignovar::testing::BilingualMessage;
    // The French texts are left empty because this test runs in English alone.
    const BilingualMessage asked = lignovar::testing::question(
        QStringLiteral(
            "Tree:  4 .  The number of stems entered is smaller than the number of stems used by the equation "
            "for the calculation of the biomass.This can affect the precision of the calculation. Do you "
            "want to continue the biomass calculation?"),
        {}, QStringLiteral("Number of stems"), {}, MessageButtons::OkCancel);
    const BilingualMessage inconsistent4 = lignovar::testing::warning(
        QStringLiteral("Tree: 4 . The number of stems is not consistent with the number of stem data."), {},
        QStringLiteral("Number of stems"), {});
    const BilingualMessage inconsistent7 = lignovar::testing::warning(
        QStringLiteral("Tree: 7 . The number of stems is not consistent with the number of stem data."), {},
        QStringLiteral("Number of stems"), {});
    const BilingualMessage inconsistent2 = lignovar::testing::warning(
        QStringLiteral("Tree: 2 . The number of stems is not consistent with the number of stem data."), {},
        QStringLiteral("Number of stems"), {});
    // In the first row clone 12 uses four stems. Of five pairs, 40/500 and 40/450 lead, the taller
    // first, then 30/400 and 20/300, and 10/200 is dropped. Ten stems are declared, but five
    // measured pairs are enough for the equation, so nothing is asked.
    const struct {
        const char* name;
        int clone;
        const char* line;
        // Answers to the question, in order: true is OK, false is Cancel. An empty list marks a
        // case that must not ask.
        std::vector<bool> answers;
        ResultCase result;
        // The tree, its declared count and the kept stems are read for completed loads; in the
        // stopped rows they are mere fillers.
        int tree;
        int declared;
        Stems kept;
        std::vector<BilingualMessage> messages;
    } cases[] = {
        {"more pairs than used: the largest, largest first",
         12,
         "1 10 20 300 40 500 30 400 40 450 10 200",
         {},
         ResultCase::Completed,
         1,
         10,
         {{40, 500}, {40, 450}, {30, 400}, {20, 300}},
         {}},
        {"equal diameters: the taller ranks larger",
         11,
         "3 2 25 300 25 310",
         {},
         ResultCase::Completed,
         3,
         2,
         {{25, 310}},
         {}},
        {"fewer pairs, all stems: OK keeps them",
         8,
         "4 1 30 400",
         {true},
         ResultCase::Completed,
         4,
         1,
         {{30, 400}},
         {asked}},
        {"fewer pairs, all stems: Cancel is inconsistent",
         8,
         "4 1 30 400",
         {false},
         ResultCase::Stopped,
         0,
         0,
         {},
         {asked, inconsistent4}},
        {"fewer pairs than declared stems", 8, "4 3 30 400", {}, ResultCase::Stopped, 0, 0, {}, {inconsistent4}},
        {"as many pairs as used, fewer stems declared",
         5,
         "7 3 30 400 31 410 32 420 33 430",
         {},
         ResultCase::Stopped,
         0,
         0,
         {},
         {inconsistent7}},
        {"as many pairs as used: kept in line order",
         5,
         "7 10 30 400 31 410 32 420 33 430",
         {},
         ResultCase::Completed,
         7,
         10,
         {{30, 400}, {31, 410}, {32, 420}, {33, 430}},
         {}},
        {"as many pairs as stems declared",
         8,
         "2 2 31 410 30 400",
         {},
         ResultCase::Completed,
         2,
         2,
         {{31, 410}, {30, 400}},
         {}},
        {"more pairs than declared stems",
         8,
         "2 2 30 400 31 410 32 420",
         {},
         ResultCase::Stopped,
         0,
         0,
         {},
         {inconsistent2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform().messages.clear();
        // Replaces the whole queue, so an answer left over from one case cannot reach the next.
        platform().answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(loadSimple(QString::fromLatin1(c.line), c.clone), c.result);
        EXPECT_EQ(platform().messages, lignovar::testing::inCurrentLanguage(c.messages));
        if (c.result == ResultCase::Completed) {
            // The declared count is stored as typed, even when fewer stems are kept: 10 beside
            // four stems in the first case.
            EXPECT_EQ(data.plantDataDic->at(c.tree).first, c.declared);
            EXPECT_EQ(keptStems(c.tree), c.kept);
        }
    }
}

// A run of separators counts as one, and those at either end of a line are dropped. Otherwise "523
// , 38" would give an empty field and shift the pairs after it.
TEST_F(StemRecordsTest, FieldsAreSeparatedByTabsCommasAndBlanks)
{
    const struct {
        const char* name;
        QString line;
    } cases[] = {
        {"blanks", QStringLiteral("1 4 35 523 38 256")},
        {"commas only", QStringLiteral("1,4,35,523,38,256")},
        {"tab, two blanks, blank-comma-blank", QStringLiteral("1\t4  35 523 , 38 256")},
        {"separators at both ends", QStringLiteral("Tree Stems D1 H1\n ,\t1 4 35 523 38 256 \t,")},
        {"CR LF line end", QStringLiteral("1 4 35 523 38 256\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The line declares four stems but gives two pairs. Clone 8 uses exactly two, so they pass
        // without a question and stay in line order, the smaller one first.
        EXPECT_EQ(loadSimple(c.line, 8), ResultCase::Completed);
        EXPECT_TRUE(platform().messages.empty());
        EXPECT_EQ(data.plantDataDic->at(1).first, 4);
        EXPECT_EQ(keptStems(1), (Stems{{35, 523}, {38, 256}}));
    }
}

TEST_F(StemRecordsTest, EveryStemOfALongLineIsRead)
{
    // Forty pairs, the largest diameters last but one.
    QString line = QStringLiteral("1 40");
    // Diameters 10 to 48 make 39 pairs, each 300 + d high; the pair 9/300 is the fortieth. The two
    // largest stand at places 38 and 39, so a reader that stopped early would keep the wrong ones.
    for (int d = 10; d < 49; ++d)
        line += QStringLiteral(" %1 %2").arg(d).arg(300 + d);
    line += QStringLiteral(" 9 300");
    platform().answers = {true}; // more than 30 stems
    EXPECT_EQ(loadSimple(line, 8), ResultCase::Completed);
    EXPECT_EQ(keptStems(1), (Stems{{48, 348}, {47, 347}}));
    platform().messages.clear();
    // The forty-first pair has an unreadable height, which costs the whole line. It was the sole
    // plant, so the load ends as Stopped.
    EXPECT_EQ(loadSimple(line + QStringLiteral(" 22 x"), 8), ResultCase::Stopped);
    // ASSERT, not EXPECT, because the next line reads the first message and must not run on an
    // empty list.
    ASSERT_EQ(platform().messages.size(), 2u) << "the unreadable last stem, then no plant left";
    EXPECT_TRUE(platform().messages[0].text.endsWith(QStringLiteral("diameter value:  22  or height value: x")));
}

// Empty lines do not count when the heading is looked for: the first line with content is the
// heading if it starts with words, and data if it starts with a number, indented or not. CR, LF
// and CR LF each end a line.
TEST_F(StemRecordsTest, EmptyLinesAreSkippedWhereverTheyStand)
{
    // Lines after an empty line used to be lost without a word.
    const struct {
        const char* name;
        QString text;
        std::vector<int> trees;
    } cases[] = {
        {"heading then data", QStringLiteral("Tree Stems D1 H1\n1 1 30 400\n2 1 31 410\n"), {1, 2}},
        {"empty line inside the data", QStringLiteral("Tree Stems D1 H1\n1 1 30 400\n\n2 1 31 410"), {1, 2}},
        {"empty lines before the heading", QStringLiteral("\n\r\nTree Stems D1 H1\n1 1 30 400\n3 1 31 410"), {1, 3}},
        {"no heading: the first line is data", QStringLiteral("5 1 30 400\n6 1 31 410"), {5, 6}},
        {"indented first line is data", QStringLiteral("  5 1 30 400\n6 1 31 410"), {5, 6}},
        {"empty first line, data next", QStringLiteral("\n5 1 30 400"), {5}},
        {"several line terminators", QStringLiteral("1 1 30 400\r2 1 31 410\r\n\r\n3 1 32 420\n"), {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each plant declares one stem and gives one pair, which is what clone 11 uses. Any
        // message would therefore come from the handling of lines.
        EXPECT_EQ(loadSimple(c.text, 11), ResultCase::Completed);
        EXPECT_TRUE(platform().messages.empty());
        EXPECT_EQ(trees(), c.trees);
    }
}

// A heading alone is treated like empty text. The result is NothingDone without a message, in
// contrast to Stopped, which the loads above return when lines were there but no plant was left.
TEST_F(StemRecordsTest, TextWithoutDataLinesIsNothingToRead)
{
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty text", QString()},
        {"only line breaks", QStringLiteral("\n\r\n\n")},
        {"heading only", QStringLiteral("Tree Stems D1 H1\n")},
        {"heading and empty lines", QStringLiteral("\nTree Stems D1 H1\n\n\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadSimple(c.text, 11), ResultCase::NothingDone);
        EXPECT_EQ(loadStratified(c.text, 11, 2), ResultCase::NothingDone);
        EXPECT_TRUE(platform().messages.empty());
    }
}

// The regional settings affect how numbers are written, not how fields are cut. 1, 1, 12, 5 and
// 400 leave three values after the tree and its stem count, which is no whole number of pairs.
TEST_F(StemRecordsTest, DecimalCommaSettingsSplitATypedDecimalComma)
{
    useFrenchRegionalSettings();
    // "12,5" is two fields: the line has an odd number of fields.
    EXPECT_EQ(loadSimple(QStringLiteral("1 1 12,5 400"), 11), ResultCase::Stopped);
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_TRUE(platform().messages[0].text.endsWith(QStringLiteral("1 - 1 - 12 - 5 - 400\n")));
    // The point still reads as the decimal separator there.
    platform().messages.clear();
    EXPECT_EQ(loadSimple(QStringLiteral("1 1 12.5 400"), 11), ResultCase::Completed);
    // 12.5 is stored as typed, although the same settings would print it as 12,5.
    EXPECT_EQ(keptStems(1), (Stems{{12.5, 400}}));
}

// Beside plain letters the unreadable values include some that number parsers may accept: 1e400
// exceeds the range of a double, and nan and inf name special values. Each is reported with its
// tree, its stem and the text as typed.
TEST_F(StemRecordsTest, UnreadableStemLeavesTheLineOutAndReadingGoesOn)
{
    const QString text = QStringLiteral("1 1 30 abc\n2 1 1e400 400\n3 1 nan 400\n4 1 31 inf\n5 1 32 420");
    EXPECT_EQ(loadSimple(text, 11), ResultCase::Completed);
    EXPECT_EQ(platform().texts(),
              (QStringList{
                  QStringLiteral(
                      "Data of tree:  1  stem:  1  are not valid. Verify diameter value:  30  or height value: abc"),
                  QStringLiteral(
                      "Data of tree:  2  stem:  1  are not valid. Verify diameter value:  1e400  or height value: 400"),
                  QStringLiteral(
                      "Data of tree:  3  stem:  1  are not valid. Verify diameter value:  nan  or height value: 400"),
                  QStringLiteral(
                      "Data of tree:  4  stem:  1  are not valid. Verify diameter value:  31  or height value: inf"),
              }));
    // One good line is enough for Completed; the four refused trees leave no entry behind.
    EXPECT_EQ(trees(), std::vector<int>{5});
}

// The stratum number stands first on the line, before the tree. Tree 1 occurs in both strata and
// must be kept as two plants.
TEST_F(StemRecordsTest, StratifiedTreesAreNumberedWithinTheirStratum)
{
    const QString text = QStringLiteral("Stratum Tree Stems D1 H1\n2 1 1 30 400\n1 1 1 31 410\n2 2 1 32 420\n");
    EXPECT_EQ(loadStratified(text, 11, 2), ResultCase::Completed);
    EXPECT_TRUE(platform().messages.empty());
    const auto& strata = *data.StratplantDataDic;
    // Checked with ASSERT because begin() is dereferenced next.
    ASSERT_EQ(strata.size(), 2u);
    // Strata keep the order of their first appearance.
    EXPECT_EQ(strata.begin()->first, 2);
    // at(2) looks up the stratum by its number, not its position, so the order of appearance does
    // not affect these checks.
    EXPECT_EQ(stemsOf(strata.at(2).at(1).second), (Stems{{30, 400}}));
    EXPECT_EQ(stemsOf(strata.at(2).at(2).second), (Stems{{32, 420}}));
    EXPECT_EQ(stemsOf(strata.at(1).at(1).second), (Stems{{31, 410}}));
}

// The two strata differ in their stems, 30/400 against 31/410. If the lookup of a tree number
// ignored the stratum, plants would be refused as duplicates or end up with the other stratum's
// stem.
TEST_F(StemRecordsTest, ATreeNumberOfTwoStrataIsTwoTreesOnceTheNumbersAreIndexed)
{
    // 60 plants in each of two strata, numbered downwards (so that every
    // number is looked up), the same numbers in both.
    QString text = QStringLiteral("Stratum Tree Stems D1 H1\n");
    for (int tree = 60; tree >= 1; --tree)
        text += QStringLiteral("1 %1 1 30 400\n2 %1 1 31 410\n").arg(tree);
    EXPECT_EQ(loadStratified(text, 11, 2), ResultCase::Completed);
    EXPECT_TRUE(platform().messages.empty());
    const auto& strata = *data.StratplantDataDic;
    ASSERT_EQ(strata.at(1).size(), 60u);
    ASSERT_EQ(strata.at(2).size(), 60u);
    for (int tree = 1; tree <= 60; ++tree) {
        EXPECT_EQ(stemsOf(strata.at(1).at(tree).second), (Stems{{30, 400}})) << tree;
        EXPECT_EQ(stemsOf(strata.at(2).at(tree).second), (Stems{{31, 410}})) << tree;
    }
    // A number read twice in one stratum is still refused.
    EXPECT_EQ(loadStratified(text + QStringLiteral("2 17 1 32 420\n"), 11, 2), ResultCase::Stopped);
    // The 120 lines loaded before are read again here without complaint, since a load starts
    // afresh. The one message comes from the added line, which repeats tree 17 of stratum 2.
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0].text, QStringLiteral("Data in line of stratum2 Tree: 17 were already loaded "));
}

// The question shows the tree number as typed, 04, but the plant is filed under 4. Clone 8 uses
// two stems, so the single stem of the first line raises the question and the two of the second do
// not.
TEST_F(StemRecordsTest, StratifiedQuestionNamesStratumAndTree)
{
    platform().answers = {true};
    EXPECT_EQ(loadStratified(QStringLiteral("2 04 1 30 400\n1 1 2 30 400 31 410"), 8, 2), ResultCase::Completed);
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_TRUE(platform().messages[0].text.startsWith(QStringLiteral("Tree:  2 - 04 .  The number of stems entered")));
    EXPECT_EQ(stemsOf(data.StratplantDataDic->at(2).at(4).second), (Stems{{30, 400}}));
}

// 100 plants with 12.5 % dead leave 87.5, which is cut to 87, and 87 + 250 = 337. Rounding half
// up, as simple sampling does, would give 88.
TEST_F(StemRecordsTest, SavingStratumdataTruncatesTheLiveCounts)
{
    const std::vector<StratumEntry> strata = {{QStringLiteral("100"), 12.5}, {QStringLiteral("250"), 0}};
    // Starts at a value no count can have, so a total that was not written would show.
    int live = -1;
    EXPECT_EQ(SavingStratumdata(data, strata, live), ResultCase::Completed);
    EXPECT_EQ(live, 337);
    ASSERT_TRUE(data.StratdataDic.has_value());
    using Counts = std::vector<std::pair<int, int>>;
    // Strata are numbered from 1 in the order of the entries, and the stored counts are the live
    // ones.
    EXPECT_EQ(Counts(data.StratdataDic->begin(), data.StratdataDic->end()), (Counts{{1, 87}, {2, 250}}));
    EXPECT_TRUE(platform().messages.empty());
}

// Counts must be plain digits that fit a 32-bit int; 2147483648 is one more than its largest
// value. All the malformed forms get the same message.
TEST_F(StemRecordsTest, SavingStratumdataRefusesAMalformedCount)
{
    const lignovar::testing::BilingualMessage message =
        lignovar::testing::plain(QStringLiteral("Error on  saving data of strata, format  not correct"),
                                 QStringLiteral("Erreur sur la sauvegarde des données de strates, format non correct"));
    const struct {
        const char* name;
        QString count;
    } cases[] = {
        {"empty", QString()},
        {"letters", QStringLiteral("12a")},
        {"sign", QStringLiteral("-5")},
        {"decimal", QStringLiteral("12.5")},
        {"beyond 32 bits", QStringLiteral("2147483648")},
    };
    for (const bool french : {false, true}) {
        if (french)
            useFrench();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            platform().messages.clear();
            // The faulty entry comes second, after a good one. This shows that a refusal also
            // discards strata that were already accepted.
            const std::vector<StratumEntry> strata = {{QStringLiteral("100"), 0}, {c.count, 0}};
            // The caller's total must stay untouched on failure, so it starts at a recognisable 7.
            // The stratum table must have no value at all, rather than a partial one.
            int live = 7;
            EXPECT_EQ(SavingStratumdata(data, strata, live), ResultCase::Stopped);
            EXPECT_EQ(live, 7);
            EXPECT_FALSE(data.StratdataDic.has_value());
            EXPECT_EQ(platform().messages, std::vector<MessageRecord>{message.inCurrentLanguage()});
        }
    }
}

TEST_F(StemRecordsTest, SavingStratumdataRefusesATotalBeyond32Bits)
{
    // Each count fits by itself, but their sum is 2147483648. The total needs its own check, since
    // signed overflow is undefined in C++.
    const std::vector<StratumEntry> strata = {{QStringLiteral("2147483647"), 0}, {QStringLiteral("1"), 0}};
    int live = 0;
    EXPECT_EQ(SavingStratumdata(data, strata, live), ResultCase::Stopped);
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Error on  saving data of strata, format  not correct")});
}

// 0.05 % of 999 leaves 998.5005, which rounds to 999, while 0.06 % leaves 998.4006 and gives 998.
// The largest int must come back unchanged, so the rounding must not overflow.
TEST_F(StemRecordsTest, LiveNbTreesOfSimpleSamplingRoundsHalfUp)
{
    const struct {
        const char* name;
        int typed;
        double mortality;
        int live;
    } cases[] = {
        {"no mortality", 1000, 0, 1000},
        {"2.5 %", 1000, 2.5, 975},
        {"just above half-way", 999, 0.05, 999},
        {"below half-way", 999, 0.06, 998},
        {"nothing typed", 0, 12.5, 0},
        {"largest count", 2147483647, 0, 2147483647},
        {"the largest mortality", 1000, 40, 600},
        {"40 % of 999", 999, 40, 599},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Calculating_LiveNbTrees(c.typed, c.mortality), c.live) << c.name;
}

// Text that is not a plain count gives no value, rather than 0 or a part of the number: "1,200" is
// read neither as 1200 nor as 1. Blanks around the digits are ignored, and a number too large is
// refused instead of wrapping around.
TEST_F(StemRecordsTest, NumberOfTreesBoxReadsDigitsOnly)
{
    const struct {
        const char* name;
        QString text;
        std::optional<int> value;
    } cases[] = {
        {"digits", QStringLiteral("1200"), 1200},
        {"surrounding blanks", QStringLiteral(" 12 "), 12},
        {"empty", QString(), std::nullopt},
        {"plus sign", QStringLiteral("+12"), std::nullopt},
        {"group separator", QStringLiteral("1,200"), std::nullopt},
        {"overflow", QStringLiteral("99999999999"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reading_NbTrees(c.text), c.value) << c.name;
}

} // namespace
