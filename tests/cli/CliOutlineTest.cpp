// lignovar-cli area: the warnings about the outline and the geodesic area go
// to standard error, the result line on standard output stays as it is.

#include "tests/support/CliProcess.h"

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// Feeds outlines to lignovar-cli area through standard input and compares both output streams in
// full. Each OutlineCase carries a command line, its locale, the vertices and the two expected
// texts; the single parameterised test runs it and also expects exit code 0, since a doubtful
// outline is a warning and not a failure. fromInput builds the common start of the command lines.
struct OutlineCase {
    const char* name;
    QStringList arguments;
    QString locale;
    QByteArray vertices; // standard input
    QString output;
    QString error;
};
// GoogleTest calls this to show a case; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class CliOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(CliOutline, WarnsOnStandardErrorBesideTheResultLine)
{
    const OutlineCase& c = GetParam();
    const CliRun run = runCli(c.arguments, c.locale, c.vertices);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out), c.output);
    EXPECT_EQ(QString::fromUtf8(run.err), c.error);
}

QStringList fromInput(const char* units)
{
    return {QStringLiteral("area"), QStringLiteral("-"), QStringLiteral("--units"), QLatin1String(units)};
}

// The crossing outline gives 6 hectares because its loops count with opposite signs: (180000 -
// 60000) / 2 = 60000 m2. The 72nd meridian west separates zones 18 and 19, so longitudes -71.9 and
// -72.1 fall on both sides. Case names become part of test names and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outlines, CliOutline,
    ::testing::Values(
        OutlineCase{"FigureEight", fromInput("metres"), pointLocale, "0,0\n600,0\n0,300\n200,300\n",
                    QStringLiteral("Area calculated:  6Hectares\n"),
                    QStringLiteral("The outline crosses itself (marked on the drawing): edges 2-3 and 4-1. The area "
                                   "of a crossing outline is not the area inside it.\n")},
        OutlineCase{"RepeatedVertexInFrench", fromInput("utm") << QStringLiteral("--lang") << QStringLiteral("fr"),
                    commaLocale, "0\t0\n100\t0\n100\t100\n100\t0\n0\t100\n",
                    QStringLiteral("La suface calculée est:  0,5Hectares\n"),
                    QStringLiteral("Le sommet 4 répète le sommet 2.\n")},
        OutlineCase{"AcrossTheZoneEdge", fromInput("lonlat") << QStringLiteral("--datum") << QStringLiteral("WGS 84"),
                    pointLocale, "-71.9,46\n-72.1,46\n-72.1,46.01\n-71.9,46.01\n",
                    QStringLiteral("Area calculated:  1722.783Hectares\n"),
                    QStringLiteral("vertices in zones 18 and 19: all projected in zone 19\n"
                                   "Geodesic area on WGS 84: 1721.875 hectares; the UTM area differs from it by "
                                   "+0.0527 %\n")},
        OutlineCase{"TwoVertices", fromInput("metres"), pointLocale, "0,0\n100,0\n",
                    QStringLiteral("Area calculated:  0Hectares\n"),
                    QStringLiteral("Fewer than three vertices: the outline encloses no area.\n")}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lignovar::testing
