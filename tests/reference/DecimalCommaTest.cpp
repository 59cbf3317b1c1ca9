// The decimal comma in a data text: which lines are taken for one, and the
// question a Compute asks about them.

#include "reference/DecimalComma.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/LignovarTest.h"

namespace lignovar::testing {
namespace {

// Adds nothing to the shared fixture; the class only gives these tests a suite name of their own.
class DecimalCommaTest : public LignovarTest {};

TEST_F(DecimalCommaTest, FindsCommasBetweenDigitsAmongBlankOrTabSeparatedFields)
{
    struct Row {
        const char* name;
        // UTF-16 literals, so that the line and paragraph separators U+2028 and U+2029 can be
        // written in the text.
        const char16_t* text;
        qsizetype firstLine; // 0: none found
        // Further lines with a decimal comma, without the first; a second such number on the same
        // line does not count.
        qsizetype moreLines;
        const char16_t* number;
        LineBreaks breaks = LineBreaks::AsciiAndUnicode; // the bushland reader's
    };
    const Row rows[] = {
        {"blanks", u"1 SAB 1 DBH 12,4 9,1", 1, 0, u"12,4"},
        {"tabs", u"1\tSAB\t1\tDBH\t12,4\t9,1", 1, 0, u"12,4"},
        {"plantation line", u"1 4 22,5 410 19 385", 1, 0, u"22,5"},
        {"commas only", u"1,SAB,1,DBH,12,4", 0, 0, u""},
        {"commas only with a blank at either end", u" 1,4,22,5,410 ", 0, 0, u""},
        {"comma and blank between fields", u"1, 4, 22.5, 410", 0, 0, u""},
        {"comma beside a letter", u"1 SAB,1 DBH 12.4 9.1", 0, 0, u""},
        {"heading dropped, lines counted from it", u"Plot 1,2 Tree\n1 A 1 DBH 3,5 2\n", 2, 0, u"3,5"},
        {"heading after empty lines", u"\n\nTree 1,2\n1 2,5\n", 4, 0, u"2,5"},
        {"first line data, not a heading", u"1 2,5\n2 3,5\n3 4.5\n", 1, 1, u"2,5"},
        {"every line break kind", u"h\r\n1 2.5\r\n2 3,5\r3 4,5\u20284 5,5\u20295 6,5\n6 7,5", 3, 4, u"3,5"},
        // The plantation reader ends lines at LF, CR LF and CR only.
        {"every line break kind, plantation", u"h\r\n1 2.5\r\n2 3,5\r3 4,5\u20284 5,5\u20295 6,5\n6 7,5", 3, 2, u"3,5",
         LineBreaks::Ascii},
        {"one plantation line holding a line separator", u"1 1 30 500\u20282 1 31,5 600", 1, 0, u"31,5",
         LineBreaks::Ascii},
        {"one bushland line holding a line separator", u"1 SAB 1 DBH 12 9\u20282 SAB 1 DBH 12,5 9", 2, 0, u"12,5"},
        {"several commas in one run", u"1 4 12,4,5 410", 1, 0, u"12,4,5"},
        // Only the digits and the commas between them are quoted.
        {"neighbouring commas", u"1 4 ,,60,5 410", 1, 0, u"60,5"},
        {"comma after the number", u"1 4 12,4, 410", 1, 0, u"12,4"},
        {"unit after the number", u"1 SAB 1 DBH 12,4cm 9", 1, 0, u"12,4"},
        {"letters before the number", u"1 SAB 1 DBH d12,4,5,,x 9", 1, 0, u"12,4,5"},
        {"empty text", u"", 0, 0, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<DecimalCommaLines> found =
            Finding_DecimalCommaLines(QString::fromUtf16(row.text), row.breaks);
        if (row.firstLine == 0) {
            // The streamed part runs only when the expectation fails, that is when found has a
            // value, so the dereference holds.
            EXPECT_FALSE(found) << "line " << found->firstLine;
            continue;
        }
        // Stops the test here on an empty result, since the checks below dereference it.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->firstLine, row.firstLine);
        EXPECT_EQ(found->moreLines, row.moreLines);
        EXPECT_EQ(found->number, QString::fromUtf16(row.number));
    }
}

TEST_F(DecimalCommaTest, AsksOnceInTheCurrentLanguageWithNoPreselected)
{
    struct Row {
        const char* name;
        bool french;
        const char16_t* text;
        const char16_t* question;
    };
    const Row rows[] = {
        {"four lines, English", false, u"P\n1 a\n2 b\n3 c\n1 SAB 1 DBH 12,4 9,1\n1 2,5\n1 3,5\n1 4,5\n",
         u"Line 5 (and 3 more) holds a comma between two digits: \"12,4\". The comma separates fields, so it is "
         u"read as 12 and 4. Compute anyway?"},
        {"four lines, French", true, u"P\n1 a\n2 b\n3 c\n1 SAB 1 DBH 12,4 9,1\n1 2,5\n1 3,5\n1 4,5\n",
         u"La ligne 5 (et 3 autres) contient une virgule entre deux chiffres : « 12,4 ». La virgule sépare les "
         u"champs : elle est lue comme 12 et 4. Calculer quand même ?"},
        {"one line, English", false, u"1 4 22,5 410 19 385",
         u"Line 1 holds a comma between two digits: \"22,5\". The comma separates fields, so it is read as 22 and "
         u"5. Compute anyway?"},
        {"two lines, French", true, u"1 4 22,5 410\n2 4 12,4,5 410",
         u"La ligne 1 (et 1 autre) contient une virgule entre deux chiffres : « 22,5 ». La virgule sépare les "
         u"champs : elle est lue comme 22 et 5. Calculer quand même ?"},
        {"three pieces, English", false, u"1 4 12,4,5 410",
         u"Line 1 holds a comma between two digits: \"12,4,5\". The comma separates fields, so it is read as 12, 4 "
         u"and 5. Compute anyway?"},
        {"neighbouring commas, English", false, u"1 4 ,,60,5 410",
         u"Line 1 holds a comma between two digits: \"60,5\". The comma separates fields, so it is read as 60 and "
         u"5. Compute anyway?"},
        {"neighbouring commas, French", true, u"1 4 60,5,, 410",
         u"La ligne 1 contient une virgule entre deux chiffres : « 60,5 ». La virgule sépare les champs : elle est "
         u"lue comme 60 et 5. Calculer quand même ?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.french ? useFrench() : useEnglish();
        // Both answers are tried, because the function has to hand back the user's choice
        // unchanged.
        for (const bool answer : {true, false}) {
            platform().messages.clear();
            platform().answers = {answer};
            EXPECT_EQ(_Asking_ToComputeWithDecimalCommas(QString::fromUtf16(row.text), LineBreaks::Ascii), answer);
            // Button2 of a yes/no question is No, so confirming without reading does not start the
            // calculation.
            const MessageRecord expected{QString::fromUtf16(row.question),
                                         row.french ? QStringLiteral("Virgule décimale")
                                                    : QStringLiteral("Decimal comma"),
                                         MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Button2};
            EXPECT_EQ(platform().messages, std::vector<MessageRecord>{expected});
        }
    }
}

TEST_F(DecimalCommaTest, AsksNothingWithoutADecimalComma)
{
    // The first line has commas alone and the second has blanks but decimal points. Each is judged
    // by itself, so the blanks of one do not turn the commas of the other into decimal commas; the
    // answer is true without a question.
    EXPECT_TRUE(_Asking_ToComputeWithDecimalCommas(QStringLiteral("1,SAB,1,DBH,12,4\n1 SAB 2 DBH 12.4 9.1\n"),
                                                   LineBreaks::AsciiAndUnicode));
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
} // namespace lignovar::testing
