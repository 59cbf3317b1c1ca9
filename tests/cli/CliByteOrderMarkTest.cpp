// A U+FEFF (byte-order mark) inside a bushland inventory or a plantation
// sample is a character of its field like any other: the field is refused,
// a first line it begins is a heading, and only the mark that begins the
// file is dropped.

#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// Feeds small inventories and samples holding the three UTF-8 bytes of U+FEFF to the program
// through standard input, one table row per position of the mark. A row's function builds the
// arguments, the test runs the command, then compares the status and standard error with the row.
// Where the mark should make no difference to the result, a second run on an input without it
// supplies the expected report, so no report text is stored here.
const QByteArray mark = "\xEF\xBB\xBF";

// The "-" makes the command read standard input, where the test supplies the row's bytes. The
// signature must stay that of MarkCase::command, as must that of plantationRun.
QStringList bushlandRun(bool french)
{
    QStringList arguments{QStringLiteral("bushland"), QStringLiteral("-"),           QStringLiteral("--land-area"),
                          QStringLiteral("1"),        QStringLiteral("--plot-area"), QStringLiteral("0.01")};
    if (french)
        arguments << QStringLiteral("--lang") << QStringLiteral("fr");
    return arguments;
}

QStringList plantationRun(bool french)
{
    QStringList arguments{QStringLiteral("plantation"), QStringLiteral("-"),      QStringLiteral("--clone"),
                          QStringLiteral("11"),         QStringLiteral("--area"), QStringLiteral("1"),
                          QStringLiteral("--trees"),    QStringLiteral("1000")};
    if (french)
        arguments << QStringLiteral("--lang") << QStringLiteral("fr");
    return arguments;
}

struct MarkCase {
    const char* name;
    // A pointer to bushlandRun or plantationRun, called with the row's language for the run itself
    // and again for its reference run.
    QStringList (*command)(bool french);
    bool french;
    QByteArray input;
    int status;                 // -1: not pinned here
    // Empty means more than "not checked": standard error must then be empty too.
    QByteArray refusal;         // what standard error holds (UTF-8), the field with its mark
    // The default lets rows that expect a refusal leave this out; their standard output is then
    // not compared.
    QByteArray sameReport = {}; // when not empty: the input whose report this one prints
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of a dump of the object's bytes.
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

// Valid by itself, this serves both as the tail of marked inputs and as their reference. A heading
// row puts a line for plot 9 before it: were that line read as data, there would be four plots
// instead of three and the reports would differ.
const QByteArray bushland = "1 SAB 1 DBH 12 9\n2 SAB 1 DBH 12 9\n3 SAB 1 DBH 14 10\n";
// The same role for the plantation rows, with trees 1 to 3 and a marked line for tree 9 before
// them.
const QByteArray plantation = "1 1 30 500\n2 1 31 600\n3 1 32 650\n";

class CliByteOrderMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(CliByteOrderMark, TheMarkIsACharacterOfItsField)
{
    const MarkCase& c = GetParam();
    const CliRun run = runCli(c.command(c.french), pointLocale, c.input);
    if (c.status >= 0) {
        // A wrong status does not end the test, so the message is still checked and both failures
        // show in one run.
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
    }
    if (!c.refusal.isEmpty())
        EXPECT_TRUE(run.err.contains(c.refusal)) << run.err.toStdString();
    else
        EXPECT_EQ(run.err, QByteArray());
    if (!c.sameReport.isEmpty()) {
        const CliRun reference = runCli(c.command(c.french), pointLocale, c.sameReport);
        // The reference must succeed before the outputs are compared; otherwise two failed runs
        // that both print nothing would count as equal.
        ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
        EXPECT_EQ(run.out, reference.out);
    }
}

// Refusal rows mark one field at a time, never the very first byte of the input, where the mark
// would be dropped. For the same reason the heading rows start with an empty line: in "\n" + mark
// + "9 ..." the mark is no longer at the start of the file. Literals are broken after some escapes
// because a hexadecimal escape takes in every hex digit that follows: "\xA8" directly before "ce"
// would swallow both letters. The closing lambda turns the row names into test names, so they must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, CliByteOrderMark,
    ::testing::Values(
        MarkCase{"BushlandPlot", bushlandRun, false, "1 SAB 1 DBH 12 9\n" + mark + "2 SAB 1 DBH 12 9\n", 1,
                 "Plot: " + mark + "2  , Species code: SAB"},
        MarkCase{"BushlandSpecies", bushlandRun, false, "1 " + mark + "SAB 1 DBH 12 9\n2 SAB 1 DBH 12 9\n", 1,
                 "Species code: " + mark + "SAB  does not exist."},
        MarkCase{"BushlandSpeciesFrench", bushlandRun, true, "1 " + mark + "SAB 1 DBH 12 9\n2 SAB 1 DBH 12 9\n", 1,
                 "Code de l'esp\xC3\xA8"
                 "ce n'existe pas."},
        MarkCase{"BushlandTree", bushlandRun, false, "1 SAB " + mark + "1 DBH 12 9\n2 SAB 1 DBH 12 9\n", 1,
                 "Tree number:  " + mark + "1"},
        MarkCase{"BushlandDiameterCode", bushlandRun, false, "1 SAB 1 " + mark + "DBH 12 9\n2 SAB 1 DBH 12 9\n", 1,
                 "Error in data entered"},
        MarkCase{"BushlandDiameter", bushlandRun, false, "1 SAB 1 DBH " + mark + "12 9\n2 SAB 1 DBH 12 9\n", 1,
                 "Error in data entered"},
        MarkCase{"BushlandHeight", bushlandRun, false, "1 SAB 1 DBH 12 " + mark + "9\n2 SAB 1 DBH 12 9\n", 1,
                 "Error in data entered"},
        MarkCase{"BushlandHeightFrench", bushlandRun, true, "1 SAB 1 DBH 12 " + mark + "9\n2 SAB 1 DBH 12 9\n", 1,
                 "Erreur dans les donn\xC3\xA9"
                 "es entr\xC3\xA9"
                 "es"},
        MarkCase{"BushlandEndOfLine", bushlandRun, false, "1 SAB 1 DBH 12 9" + mark + "\n2 SAB 1 DBH 12 9\n", 1,
                 "Error in data entered"},
        // Not a digit first: the first line that holds anything is a heading.
        MarkCase{"BushlandHeadingAfterAnEmptyLine", bushlandRun, false, "\n" + mark + "9 SAB 1 DBH 12 9\n" + bushland,
                 0, "", bushland},
        MarkCase{"BushlandMarkOfTheFile", bushlandRun, false, mark + bushland, 0, "", bushland},
        MarkCase{"PlantationTreeOfALaterLine", plantationRun, false, "1 1 30 500\n" + mark + "2 1 31 600\n", 1,
                 "Data in line of tree " + mark + "2  stem  1  are not valid."},
        MarkCase{"PlantationTreeOfALaterLineFrench", plantationRun, true, "1 1 30 500\n" + mark + "2 1 31 600\n", 1,
                 "Les donn\xC3\xA9"
                 "es de l'arbre  "
                     + mark + "2"},
        MarkCase{"PlantationStems", plantationRun, false, "1 " + mark + "1 30 500\n2 1 31 600\n", 1,
                 "Data in line of tree 1  stem  " + mark + "1  are not valid."},
        MarkCase{"PlantationHeight", plantationRun, false, "1 1 30 " + mark + "500\n" + plantation, -1,
                 "or height value: " + mark + "500"},
        MarkCase{"PlantationHeadingAfterAnEmptyLine", plantationRun, false, "\n" + mark + "9 1 30 500\n" + plantation,
                 0, "", plantation},
        // The heading holds a decimal comma: no question about it.
        MarkCase{"PlantationHeadingWithACommaAfterAnEmptyLine", plantationRun, false,
                 "\n" + mark + "9 1 30,5 500\n" + plantation, 0, "", plantation},
        MarkCase{"PlantationMarkOfTheFile", plantationRun, false, mark + plantation, 0, "", plantation}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lignovar::testing
