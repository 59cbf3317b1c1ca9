// lignovar-cli species and clones list the program's own tables: every
// built-in equation of every species code with its diameter code, valid
// range and height need, every clone with the stems its equation uses, in
// both languages and under the regional settings of the environment.

#include "bushland/EquationCatalogue.h"
#include "plantation/DataStrctPlantation.h"
#include "reference/BiomassUtilities.h"
#include "tests/support/CliProcess.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// One pairing of language and regional setting. The separator is stated separately from the locale
// because the expected numbers are built in the test process, not under that locale.
struct ListingCase {
    const char* name;
    bool french;
    QString locale;
    QString decimalSeparator;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ListingCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

// LignovarTest is already a GoogleTest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class CliReferenceListing : public LignovarTest, public ::testing::WithParamInterface<ListingCase> {
protected:
    // The expected rows are read from sppDic and CloneDic in the test process, so both tables are
    // filled here, after the base class has done its own set-up.
    void SetUp() override
    {
        LignovarTest::SetUp();
        BiomassUtilities::Filling_SppDic();
        BiomassUtilities::Filling_CloneDic();
    }
    // English passes no --lang, so that case also relies on English being the program's default.
    QStringList arguments(const char* command) const
    {
        QStringList words{QString::fromLatin1(command)};
        if (GetParam().french)
            words << QStringLiteral("--lang") << QStringLiteral("fr");
        return words;
    }
    QString decimal(double value) const
    {
        // The 'g' format leaves out trailing zeros, so 10 stays "10" and 2.5 becomes "2.5" or
        // "2,5".
        return QString::number(value, 'g', 15).replace(QLatin1Char('.'), GetParam().decimalSeparator);
    }
    // The lines of a successful run, each cut at its tabs.
    static QList<QStringList> rowsOf(const CliRun& run)
    {
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        QList<QStringList> rows;
        const QString text = QString::fromUtf8(run.out);
        // The final line feed is checked first, because SkipEmptyParts below would hide its
        // absence. The cut at tabs keeps empty fields, so the column count stays meaningful.
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows.append(line.split(QLatin1Char('\t')));
        return rows;
    }
};

TEST_P(CliReferenceListing, SpeciesListsEveryBuiltInEquation)
{
    const ListingCase& c = GetParam();
    const QList<QStringList> rows = rowsOf(runCli(arguments("species"), c.locale));
    const std::vector<BuiltInEquationRow> equations = builtInEquationRows();
    // ASSERT, since the loop indexes rows up to equations.size(). Row 0 is the heading, so
    // equation 0 is expected in row 1, and the listing must keep the order of
    // builtInEquationRows().
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(equations.size()) + 1) << "a heading and a line per equation";
    EXPECT_EQ(rows.first().first(), QStringLiteral("code"));
    for (std::size_t index = 0; index < equations.size(); ++index) {
        const BuiltInEquationRow& equation = equations[index];
        const QStringList& fields = rows[static_cast<qsizetype>(index) + 1];
        SCOPED_TRACE(fields.join(QLatin1Char('|')).toStdString());
        ASSERT_EQ(fields.size(), 6);
        const NoeudSppName& names = BiomassUtilities::sppDic->at(equation.code);
        EXPECT_EQ(fields[0], equation.code);
        // The common names are compared trimmed, so the listing must print them without the outer
        // spaces the table may hold.
        EXPECT_EQ(fields[1], (c.french ? names.FrancaisSpp : names.EnglishSpp).trimmed());
        EXPECT_EQ(fields[2], names.ScientificSpp);
        EXPECT_EQ(fields[3], equation.diameterCode);
        // A range from 2.5 to 30 is expected as "2.5 to 30" or "2,5 à 30", then a space and the
        // unit. The field may go on after that, which is why its beginning is compared.
        EXPECT_TRUE(
            fields[4].startsWith(decimal(equation.minimum) + (c.french ? QStringLiteral(" à ") : QStringLiteral(" to "))
                                 + decimal(equation.maximum) + QLatin1Char(' ') + unitName(equation.diameterUnit)));
        // Comparing two booleans checks both directions: the word for stems must appear when the
        // size class is not Only, and must be absent when it is.
        EXPECT_EQ(fields[4].contains(c.french ? QStringLiteral("tiges") : QStringLiteral("stems")),
                  equation.sizeClass != BuiltInEquationRow::SizeClass::Only);
        // A heightUnit that tests false marks an equation that does without the height.
        EXPECT_EQ(fields[5], equation.heightUnit
                                 ? (c.french ? QStringLiteral("nécessaire") : QStringLiteral("needed"))
                                 : (c.french ? QStringLiteral("non utilisée") : QStringLiteral("not used")));
    }
}

TEST_P(CliReferenceListing, ClonesListsEveryCloneWithTheStemsItsEquationUses)
{
    const QList<QStringList> rows = rowsOf(runCli(arguments("clones"), GetParam().locale));
    // The heading is copied from the output, so the comparison is about the clone rows. value(0)
    // gives an empty row when nothing was printed, where an index would fail.
    QList<QStringList> expected{rows.value(0)};
    for (const auto& [number, name] : *BiomassUtilities::CloneDic)
        expected.append({QString::number(number), name.trimmed(),
                         QString::number(DataStrctPlantation::DeterminingMaxStemNumberEq(number))});
    // Comparing the whole lists catches a missing, an extra and a misplaced clone alike; the order
    // expected is that of CloneDic.
    EXPECT_EQ(rows, expected);
}

// The case name becomes the suffix of the test name, so it must be made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Languages, CliReferenceListing,
                         ::testing::Values(ListingCase{"English", false, pointLocale, QStringLiteral(".")},
                                           ListingCase{"FrenchWithDecimalComma", true, commaLocale,
                                                       QStringLiteral(",")}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both commands print fixed tables, so a file argument and --save-inputs are each refused with
// status 2, a message of their own and nothing on standard output.
TEST(CliReferenceListings, TakeNoFile)
{
    for (const char* command : {"species", "clones"}) {
        const CliRun run = runCli({QString::fromLatin1(command), QStringLiteral("examples/bushland-inventory.txt")});
        EXPECT_EQ(run.exitCode, 2) << command;
        EXPECT_TRUE(run.out.isEmpty());
        // The expected text includes the line feed, which fixes the whole first line; more may
        // follow it.
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(QStringLiteral("lignovar-cli: %1 takes no file, not "
                                                                         "'examples/bushland-inventory.txt'\n")
                                                              .arg(QLatin1String(command))))
            << run.err.toStdString();
        const CliRun saving =
            runCli({QString::fromLatin1(command), QStringLiteral("--save-inputs"), QStringLiteral("listing.lignovar")});
        EXPECT_EQ(saving.exitCode, 2) << command;
        EXPECT_TRUE(saving.out.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(saving.err)
                        .startsWith(QStringLiteral("lignovar-cli: %1 has no inputs for --save-inputs to write\n")
                                        .arg(QLatin1String(command))))
            << saving.err.toStdString();
    }
}

} // namespace
} // namespace lignovar::testing
