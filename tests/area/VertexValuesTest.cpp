// Vertex lines that give more values than the area uses (most often a
// decimal comma cutting a number in two) and lines too short to be a
// vertex are named under the drawing; the area itself is the one computed.

#include "area/OutlineCheck.h"
#include "area/PolygonArea.h"
#include "tests/area/AreaTestSupport.h"
#include "tests/support/LignovarTest.h"

namespace lignovar::testing {
namespace {

class VertexValuesTest : public LignovarTest {};

// One outline text with the vertices expected to be reported, in the order of their lines; an
// empty list means that no vertex is overfull.
struct OverfullCase {
    const char* name;
    CoordinateUnits units;
    QString text;
    std::vector<std::pair<size_t, int>> overfull; // 0-based vertex, values
};

TEST_F(VertexValuesTest, RowsGivingMoreThanTheyUseAreFound)
{
    // What counts as a value depends on the units. In metres and UTM, commas, blanks and tabs all
    // separate numbers, so "345,45\t64,78" holds 345, 45, 64 and 78. In longitude/latitude a blank
    // only separates degrees, minutes and seconds within one coordinate, so the comma-separated
    // fields count: "-71 17.100,46 46,740" holds three.
    const OverfullCase cases[] = {
        {"metres, decimal commas and a tab", CoordinateUnits::Meters, "345,45\t64,78\n0,0\n100,0", {{0, 4}}},
        {"UTM, decimal commas and a blank", CoordinateUnits::UTM, "0,0\n325616,34 5183177,45\n1,0", {{1, 4}}},
        {"metres, three numbers in two fields", CoordinateUnits::Meters, "0,0\n100 5,200\n1,0", {{1, 3}}},
        {"metres, three fields", CoordinateUnits::Meters, "0,0,7\n100,0\n1,1", {{0, 3}}},
        {"metres, plain pairs", CoordinateUnits::Meters, "0,0\n100\t0\n100,100", {}},
        {"longitude/latitude, minutes with a decimal comma",
         CoordinateUnits::LongitudeLatitude,
         "-71 17.100,46 46,740\n-71 16.902,46 46.761\n-71 16.5,46 46,9",
         {{0, 3}, {2, 3}}},
        {"longitude/latitude, degrees, minutes and seconds",
         CoordinateUnits::LongitudeLatitude,
         "69 34 26.2,47 46 25.0\n69 34 27,47 46 26\n69 34 28,47 46 25",
         {}},
    };
    for (const OverfullCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineCheck check = CheckingVerticeText(c.text, c.units, CoordinateSystem::WGS84);
        std::vector<std::pair<size_t, int>> found;
        for (const OverfullVertex& vertex : check.overfull)
            found.emplace_back(vertex.vertex, vertex.values);
        EXPECT_EQ(found, c.overfull);
    }
}

TEST_F(VertexValuesTest, WarningNamesTheVerticesInBothLanguages)
{
    // The last line splits into 10, 5 and 20, three values where two are used. It is the fourth
    // line, and the warning counts vertices from 1.
    const QString one = QStringLiteral("0,0\n100,0\n100,100\n10,5 20\n");
    QString seven = QStringLiteral("0,0\n");
    for (int i = 0; i < 7; ++i)
        seven += QStringLiteral("%1,5 20\n").arg(i + 1);
    struct Row {
        const char* name;
        bool french;
        QString text;
        QString warning;
    };
    const Row rows[] = {
        {"one, English", false, one, "vertex 4 holds 3 values; a decimal comma splits a number: use a point"},
        {"one, French", true, one,
         "le sommet 4 a 3 valeurs ; une virgule décimale coupe un nombre : utilisez un point"},
        {"seven, English", false, seven,
         "vertex 2 holds 3 values, vertex 3 holds 3 values, vertex 4 holds 3 values, vertex 5 holds 3 values, "
         "vertex 6 holds 3 values, and 2 more vertices; a decimal comma splits a number: use a point"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.french ? useFrench() : useEnglish();
        const QStringList warnings =
            Describing_OutlineWarnings(CheckingVerticeText(row.text, CoordinateUnits::Meters, std::nullopt));
        // Looks for the one warning within the list, so further warnings about the same outline do
        // not disturb the test.
        EXPECT_TRUE(warnings.contains(row.warning)) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(VertexValuesTest, ShortLineIsNamedInsteadOfTooFewVertices)
{
    for (const bool french : {false, true}) {
        french ? useFrench() : useEnglish();
        const OutlineCheck check =
            CheckingVerticeText(QStringLiteral("0,0\n100,0\n5\n100,100"), CoordinateUnits::Meters, std::nullopt);
        // shortRow counts from 0, the text from 1: index 2 is named vertex 3. The list below is
        // compared as a whole, so a second warning beside this one would fail the test.
        EXPECT_EQ(check.shortRow, std::optional<size_t>(2));
        EXPECT_EQ(Describing_OutlineWarnings(check),
                  QStringList{french ? QStringLiteral("le sommet 3 a moins de deux valeurs")
                                     : QStringLiteral("vertex 3 has fewer than two values")});
    }
}

// The example outline in degrees and minutes, written like the area
// window's guide (a point in the minutes), or with a decimal comma in the
// latitude minutes as the French guide once showed it.
const QString pointMinutes = QStringLiteral(
    "-71 17.100,46 46.740\n-71 16.902,46 46.761\n-71 16.872,46 46.86\n-71 17.01,46 46.899\n-71 17.124,46 46.836\n");
QString commaMinutes()
{
    QString text = pointMinutes;
    // Only the latitude strings are listed, so the points in the longitude minutes stay: the first
    // line becomes "-71 17.100,46 46,740".
    for (const char* latitude : {"46 46.740", "46 46.761", "46 46.86", "46 46.899", "46 46.836"}) {
        const QString point = QLatin1String(latitude);
        // The inner replace works on a copy of point, because QString::replace changes the string
        // it is called on and point is still the text to search for.
        text.replace(point, QString(point).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    return text;
}

TEST_F(VertexValuesTest, GuideFormatGivesTheSameHectaresInFrench)
{
    // Computed before the switch to French, as the value to compare with. The same text must be
    // read alike when the regional settings use a decimal comma, down to exactly equal hectares.
    const AreaComputation english =
        ComputingArea(pointMinutes, CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84);
    // A computation without a message ends the test here, before its hectares are compared.
    ASSERT_FALSE(english.message.isEmpty());
    useFrench();
    useFrenchRegionalSettings();
    const AreaComputation french =
        ComputingArea(pointMinutes, CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84);
    ASSERT_FALSE(french.message.isEmpty());
    EXPECT_EQ(french.hectares, english.hectares);
    EXPECT_TRUE(CheckingOutline(french.polygonArea, CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84)
                    .overfull.empty());

    // The comma in the minutes loses them and leaves a stray value: another
    // area, and every vertex warned about.
    const AreaComputation cut =
        ComputingArea(commaMinutes(), CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84);
    // Cut at the comma, all five latitudes read 46 46, so the vertices differ in longitude only
    // and the area cannot stay the same.
    EXPECT_NE(cut.hectares, french.hectares);
    EXPECT_EQ(
        CheckingOutline(cut.polygonArea, CoordinateUnits::LongitudeLatitude, CoordinateSystem::WGS84).overfull.size(),
        5u);
}

} // namespace
} // namespace lignovar::testing
