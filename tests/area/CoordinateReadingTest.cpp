/*
 * Checks how typed vertex text becomes the rows of coordArray and which message boxes appear on
 * the way. A line is cut into fields at commas and tabs, a field into parts at blanks, and the
 * first three parts add up to one decimal value. Bad degrees stop the reading at their line, while
 * bad minutes or seconds cost only the faulty part as long as the row has a second field. A table
 * drives most cases, in both languages and with a decimal comma; single tests cover the debug
 * output, absent against empty lists and refilling.
 */
#include "area/PolygonArea.h"
#include "tests/area/AreaTestSupport.h"
#include "tests/support/LignovarTest.h"

#include <QStringList>

#include <vector>

using namespace lignovar;
using namespace lignovar::testing;

namespace {

// The message quotes the complete first and second fields as x and y, whichever field is faulty,
// and the rejected piece as part. For 1,2,46 46 2y the seconds message names X 1, Y 2 and part 2y.
QString minutesEnglish(const QString& x, const QString& y, const QString& part)
{
    return "Data of coordinates: X:" + x + "  - Y: " + y + "  the minutes:  " + part
           + "are not valid.This data is not considered for Area calculation";
}

QString secondsEnglish(const QString& x, const QString& y, const QString& part)
{
    return "Data of coordinates: X:" + x + "  - Y: " + y + "  the seconds:  " + part
           + "are not valid.This data is not considered for Area calculation";
}

// French wording starts only after the Y value; the opening is the same as in English, and the
// expectation has to match it letter for letter.
QString minutesFrench(const QString& x, const QString& y, const QString& part)
{
    return "Data of coordinates: X:" + x + "  - Y: " + y + "  le minutes:  " + part
           + QStringLiteral(" ne sont pas valides. Ces données ne sont utilisées dans le calcul de la surface");
}

QString secondsFrench(const QString& x, const QString& y, const QString& part)
{
    return "Data of coordinates: X:" + x + "  - Y: " + y + "  le secondes:  " + part
           + QStringLiteral(" ne sont pas valides. Ces données ne sont utilisées dans le calcul de la surface");
}

using Rows = std::vector<std::vector<double>>;

// Degrees and minutes (and seconds) as a decimal value, for expectations.
double dm(double degrees, double minutes) { return degrees + minutes / 60.0; }
// Parts are given without sign, and a negative position negates the whole sum: -dm(71, 17.1) is
// -(71 + 0.285) = -71.285, whereas dm(-71, 17.1) would be -70.715.
double dms(double degrees, double minutes, double seconds) { return degrees + minutes / 60.0 + seconds / 3600.0; }

struct ReadingCase {
    const char* name;
    QString text;
    Rows rows;
    QStringList messages;
    bool french = false;
    bool decimalComma = false;
};

// Failures name the row instead of dumping its bytes.
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class CoordinateReadingTest : public LignovarTest {
protected:
    // Values are compared to 1e-12 degrees (or metres): sums of minutes and
    // seconds are not formed in the same order as in the expectations.
    void expectRows(const PolygonArea& polygon, const Rows& expected, const char* name)
    {
        // An absent list fails here even when no rows are expected, so an empty expectation means
        // present but empty. ASSERT leaves only this helper, not the calling test; the size checks
        // below keep the loops from indexing past either list.
        ASSERT_TRUE(polygon.coordArray.has_value()) << name;
        const Rows& rows = *polygon.coordArray;
        ASSERT_EQ(rows.size(), expected.size()) << name;
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].size(), expected[i].size()) << name << " row " << i;
            for (size_t j = 0; j < rows[i].size(); ++j)
                EXPECT_NEAR(rows[i][j], expected[i][j], 1e-12) << name << " row " << i << " value " << j;
        }
    }
};

// The sign of the degrees applies to the whole value, even for zero: -0 30 gives -0.5. Signed
// minutes are added as read, so -10 -30 is -(10 - 0.5) = -9.5. Blanks separate parts one by one: a
// blank after the comma makes the degrees empty and stops the reading, while a double blank makes
// the minutes empty, which keeps the degrees and shows a message. Bad minutes in a row with a
// single field stop the reading instead.
const ReadingCase readingCases[] = {
    {"comma pair", "345.45,64.78", {{345.45, 64.78}}, {}},
    {"tab pair", "345.45\t64.78", {{345.45, 64.78}}, {}},
    {"UTM pair", "325616.344936436\t5183177.45434031", {{325616.344936436, 5183177.45434031}}, {}},
    {"exponent and plus sign", "3.4545e2,+6.478E1", {{345.45, 64.78}}, {}},
    {"decimal degrees", "-71.284996,46.779001", {{-71.284996, 46.779001}}, {}},
    {"degrees and minutes", "-71 17.100,46 46.740", {{-dm(71, 17.1), dm(46, 46.74)}}, {}},
    {"degrees, minutes and seconds", "-71 17 6,46 46 44.4", {{-dms(71, 17, 6), dms(46, 46, 44.4)}}, {}},
    {"format guide example", "69 34 26.2,47 46 25.0", {{dms(69, 34, 26.2), dms(47, 46, 25)}}, {}},
    {"minus zero degrees", "-0 30,0 30", {{-0.5, 0.5}}, {}},
    {"signed minutes added as read", "10 -30,-10 -30", {{9.5, -9.5}}, {}},
    {"minutes beyond 60 not checked", "10 75,0 0 5400", {{11.25, 1.5}}, {}},
    {"fourth part ignored", "45 30 0 zz,46", {{45.5, 46}}, {}},
    {"one value", "5", {{5}}, {}},
    {"three values", "1,2,3", {{1, 2, 3}}, {}},
    {"empty middle field", "1,1\n345.45\t\t64.78\n3,3", {{1, 1}}, {loadingEnglish + "line 2: \"\" is not a number"}},
    {"blank after the comma", "1,1\n345.45, 64.78", {{1, 1}}, {loadingEnglish + "line 2: \"\" is not a number"}},
    {"leading blank", " 345.45,64.78\n1,1", {}, {loadingEnglish + "line 1: \"\" is not a number"}},
    {"line of blanks is not empty", "1,1\n   \n2,2", {{1, 1}}, {loadingEnglish + "line 2: \"\" is not a number"}},
    {"degrees not a number",
     "1,1\n2,2\nabc 10,3",
     {{1, 1}, {2, 2}},
     {loadingEnglish + "line 3: \"abc\" is not a number"}},
    {"minutes not a number", "-71 1x,46 46.740", {{-71, dm(46, 46.74)}}, {minutesEnglish("-71 1x", "46 46.740", "1x")}},
    {"seconds not a number",
     "-71 17 6,46 46 2y",
     {{-dms(71, 17, 6), dm(46, 46)}},
     {secondsEnglish("-71 17 6", "46 46 2y", "2y")}},
    {"seconds of the third field", "1,2,46 46 2y", {{1, 2, dm(46, 46)}}, {secondsEnglish("1", "2", "2y")}},
    {"empty minutes part", "45  30,46", {{45, 46}}, {minutesEnglish("45  30", "46", "")}},
    {"minutes faulty without a second field",
     "1,1\n45 1x\n2,2",
     {{1, 1}},
     {loadingEnglish + "line 2: the minutes \"1x\" are not a number"}},
    {"seconds faulty without a second field",
     "45 1 2y",
     {},
     {loadingEnglish + "line 1: the seconds \"2y\" are not a number"}},
    // Regression: an empty line used to end the list, silently dropping
    // the vertices after it.
    {"empty line skipped", "1,1\n2,2\n\n3,3", {{1, 1}, {2, 2}, {3, 3}}, {}},
    {"final line break", "1,1\n2,2\n", {{1, 1}, {2, 2}}, {}},
    {"CR LF line breaks", "1,1\r\n2,2\r\n3,3", {{1, 1}, {2, 2}, {3, 3}}, {}},
    {"decimal comma splits the field", "345,45\t64,78", {{345, 45, 64, 78}}, {}, false, true},
    {"decimal point under a decimal comma", "345.45\t64.78", {{345.45, 64.78}}, {}, false, true},
    {"French loading message", "1,1\nx,2", {{1, 1}}, {loadingFrench + "ligne 2 : \"x\" n'est pas un nombre"}, true},
    {"French minutes message",
     "-71 1x,46 46.740",
     {{-71, dm(46, 46.74)}},
     {minutesFrench("-71 1x", "46 46.740", "1x")},
     true},
    {"French seconds message",
     "-71 17 6,46 46 2y",
     {{-dms(71, 17, 6), dm(46, 46)}},
     {secondsFrench("-71 17 6", "46 46 2y", "2y")},
     true},
};

class VertexLineTest : public CoordinateReadingTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(VertexLineTest, GivesRowsAndMessages)
{
    const ReadingCase& c = GetParam();
    if (c.french)
        useFrench();
    if (c.decimalComma)
        useFrenchRegionalSettings();
    PolygonArea polygon;
    polygon.LoadingCoordData_from_CoordinaRichTextBox(c.text);
    expectRows(polygon, c.rows, c.name);
    // The whole list is compared in order, so a row expecting no message also requires that no box
    // appeared.
    EXPECT_EQ(platform().texts(), c.messages);
    expectPlainBoxes(platform());
}

INSTANTIATE_TEST_SUITE_P(Table, VertexLineTest, ::testing::ValuesIn(readingCases),
                         [](const auto& info) { return caseName(info.param.name); });

// The debug output must receive the failure once, with the same wording as the loading boxes of
// the table. The middle field of 2,,2 is the empty one.
TEST_F(CoordinateReadingTest, StoppedReadingIsWrittenToTheDebugOutput)
{
    PolygonArea polygon;
    polygon.LoadingCoordData_from_CoordinaRichTextBox("1,1\n2,,2");
    EXPECT_EQ(platform().debugLines, QStringList{loadingEnglish + "line 2: \"\" is not a number"});
}

// Empty text leaves coordArray without a value, which is not the same as the empty list that
// Filling_coordArray leaves for a single empty line.
TEST_F(CoordinateReadingTest, EmptyTextLeavesTheListAbsent)
{
    PolygonArea polygon;
    polygon.LoadingCoordData_from_CoordinaRichTextBox(QString());
    EXPECT_FALSE(polygon.coordArray.has_value());
    EXPECT_TRUE(platform().messages.empty());
}

// Each call starts a new list: the three rows of the first call must not remain in front of 7, 8,
// and a call that yields no row leaves an empty list, not the earlier one.
TEST_F(CoordinateReadingTest, FillingReplacesTheEarlierList)
{
    PolygonArea polygon;
    polygon.Filling_coordArray({"1,1", "2,2", "3,3"});
    polygon.Filling_coordArray({"7\t8"});
    expectRows(polygon, {{7, 8}}, "second list");
    polygon.Filling_coordArray({""});
    expectRows(polygon, {}, "only an empty line");
}

TEST_F(CoordinateReadingTest, TheThreeFormatsGiveAlmostTheSamePoint)
{
    PolygonArea polygon;
    polygon.Filling_coordArray({"-71.284996,46.779001", "-71 17.100,46 46.740", "-71 17 6\t46 46 44.4"});
    ASSERT_EQ(polygon.coordArray->size(), 3u);
    for (const PolygonArea::Row& row : *polygon.coordArray) {
        // The three forms round the same point differently, to 4e-6 degrees.
        EXPECT_NEAR(row[0], -71.284996, 5e-6);
        EXPECT_NEAR(row[1], 46.779001, 5e-6);
    }
    // Minutes to three decimals and whole seconds are the same point.
    EXPECT_NEAR((*polygon.coordArray)[1][0], (*polygon.coordArray)[2][0], 1e-12);
    EXPECT_NEAR((*polygon.coordArray)[1][1], (*polygon.coordArray)[2][1], 1e-12);
}

} // namespace
