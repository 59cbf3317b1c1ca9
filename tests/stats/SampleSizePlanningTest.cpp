// The Compute of the sample-size planning windows: clone values, the simple
// random sampling size with population and mortality, the stratum rows.

#include "stats/SampleSizePlanning.h"
#include "tests/support/LignovarTest.h"

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

using namespace StatisticsUtilities;

// Adds nothing to LignovarTest; it only gives these tests a suite name of their own.
class SampleSizePlanning : public LignovarTest {};

// Exact equality works here because the values are stored figures: the same decimal literal gives
// the same double on both sides.
TEST_F(SampleSizePlanning, CloneValuesAreThoseTheLabelsShow)
{
    struct Row {
        int clone;
        double mean;
        double variance;
    };
    for (const Row& row : {Row{1, 1699.9525, 3179233.068}, Row{10, 1327.5489, 2369554.089},
                           Row{12, 1029.18, 852594.7976}, Row{18, 1103.86, 566407.9642}}) {
        const std::optional<NoeudCloneMeanVar> values = GettingCloneMeanVar(row.clone);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(values) << row.clone;
        EXPECT_EQ(values->Mean, row.mean) << row.clone;
        EXPECT_EQ(values->Variance, row.variance) << row.clone;
    }
    // The neighbours just outside the range 1 to 18 give an empty optional.
    EXPECT_FALSE(GettingCloneMeanVar(0));
    EXPECT_FALSE(GettingCloneMeanVar(19));
}

// precision and mortality are percentages, population is empty when no finite size applies, and n
// is the size expected.
struct SimpleCase {
    const char* name;
    int clone;
    double precision;
    std::optional<int> population;
    double mortality;
    int n;
};
// GoogleTest finds this overload through the namespace of SimpleCase and prints the name in its
// reports, where it would otherwise dump the bytes of the struct.
void PrintTo(const SimpleCase& c, std::ostream* os) { *os << c.name; }

// LignovarTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class SimpleSampleSize : public LignovarTest, public ::testing::WithParamInterface<SimpleCase> {};

TEST_P(SimpleSampleSize, GivesTheSizeOfTheWindow)
{
    const SimpleCase& c = GetParam();
    // Dereferenced without a check, so each case must name a clone from 1 to 18.
    const NoeudCloneMeanVar values = *GettingCloneMeanVar(c.clone);
    // Compared as an optional, so a refused calculation shows up as a mismatch.
    EXPECT_EQ(Calculating_SampleSize_SimpleRS(values.Mean, values.Variance, c.precision, c.population, c.mortality),
              std::optional<int>(c.n));
    EXPECT_TRUE(platform().messages.empty());
}

// With mortality the size is found for the live plants and then raised to the whole population: 40
// % of 1000 leaves 600, which need 443, and 1000 / 600 × 443 = 738.3 gives 738. The names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Examples, SimpleSampleSize,
                         ::testing::Values(SimpleCase{"Clone2", 2, 5, std::nullopt, 0, 366},
                                           SimpleCase{"Clone6", 6, 5, std::nullopt, 0, 98},
                                           SimpleCase{"Clone6Precision50", 6, 50, std::nullopt, 0, 4},
                                           SimpleCase{"Clone1N1000", 1, 5, 1000, 0, 628},
                                           // Live 900, n' 587, 1000 / 900 × 587 rounded.
                                           SimpleCase{"Clone1N1000Mortality10", 1, 5, 1000, 10, 652},
                                           SimpleCase{"Clone1N1000Mortality40", 1, 5, 1000, 40, 738},
                                           SimpleCase{"Clone6Precision20N100", 6, 20, 100, 0, 8},
                                           SimpleCase{"Clone6Precision20N100Mortality25", 6, 20, 100, 25, 11},
                                           // 0.6 live plants count as 1, which needs 1: raised for mortality that
                                           // would be 2 plants out of 1.
                                           SimpleCase{"Clone6Precision50N1Mortality40NeverAboveN", 6, 50, 1, 40, 1},
                                           // 3.5 live plants count as 4, which need 4: raised, 5.7 plants out of 5.
                                           SimpleCase{"Clone1N5Mortality30NeverAboveN", 1, 5, 5, 30, 5}),
                         [](const ::testing::TestParamInfo<SimpleCase>& info) { return std::string(info.param.name); });

TEST_F(SampleSizePlanning, DefaultsOfClone1NeedMoreThanAThousandPlants)
{
    const NoeudCloneMeanVar values = *GettingCloneMeanVar(1);
    // By the normal value the size is near 1.96² × 3179233 / 85², about 1690, so the bound of 1000
    // leaves plenty of room.
    const std::optional<int> n = Calculating_SampleSize_SimpleRS(values.Mean, values.Variance, 5, std::nullopt, 0);
    ASSERT_TRUE(n);
    EXPECT_GT(*n, 1000);
}

TEST_F(SampleSizePlanning, InvalidEntriesShowTheirMessageAndGiveNothing)
{
    struct Row {
        const char* name;
        double mean;
        double variance;
        std::optional<int> population;
        bool french;
        QString message;
    };
    // Texts must match character for character, double blanks included. The negative variance
    // comes with a valid population, so the variance alone causes that refusal.
    const Row rows[] = {
        {"NoMean", 0, 3179233.068, std::nullopt, false,
         QStringLiteral("Variance  and/or  Mean value entered are invalid")},
        {"NoVarianceFrench", 1699.9525, 0, std::nullopt, true,
         QStringLiteral("La valeur saisie de la variance et/ou de la moyenne n'est pas valide")},
        {"MeanBelowZero", -1699.9525, 3179233.068, std::nullopt, false,
         QStringLiteral("Variance  and/or  Mean value entered are invalid")},
        {"VarianceBelowZero", 1699.9525, -3179233.068, 1000, false,
         QStringLiteral("Variance  and/or  Mean value entered are invalid")},
        {"PopulationZero", 1699.9525, 3179233.068, 0, false, QStringLiteral("N value is invalid")},
        {"PopulationZeroFrench", 1699.9525, 3179233.068, 0, true, QStringLiteral("La valuer de N n'est pas valide.")},
    };
    for (const Row& row : rows) {
        // Messages pile up in the platform record, so each row starts from an empty one.
        platform().messages.clear();
        // Set for each row, because the language of the row before stays in force.
        row.french ? useFrench() : useEnglish();
        EXPECT_EQ(Calculating_SampleSize_SimpleRS(row.mean, row.variance, 5, row.population, 0), std::nullopt)
            << row.name;
        // Exactly one message may appear; the assertion also protects the access to messages[0]
        // below.
        ASSERT_EQ(platform().texts(), QStringList{row.message}) << row.name;
        EXPECT_EQ(platform().messages[0].caption, QString()) << row.name;
    }
}

TEST_F(SampleSizePlanning, StratumRowsReadWithTheRegionalSettings)
{
    // Switches the number format and not the message language: the comma in "1500,5" becomes the
    // decimal separator.
    useFrenchRegionalSettings();
    // The order in a row is trees, mortality, mean, variance. Mortality is already a number, the
    // others are text, and an exponent such as 4e6 is accepted.
    const std::optional<std::vector<NoeudStratumEntry>> strata =
        Reading_StratumRows({{QStringLiteral("1000"), 0, QStringLiteral("1500,5"), QStringLiteral("2000000")},
                             {QStringLiteral("500"), 10, QStringLiteral("2500"), QStringLiteral("4e6")}});
    ASSERT_TRUE(strata);
    ASSERT_EQ(strata->size(), 2u);
    EXPECT_EQ((*strata)[0].NbTrees, 1000);
    EXPECT_EQ((*strata)[0].Mean, 1500.5);
    EXPECT_EQ((*strata)[1].MortalityRate, 10);
    EXPECT_EQ((*strata)[1].Variance, 4e6);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(SampleSizePlanning, AnEmptyOrUnreadableBoxStopsTheReadingWithTheDataMessage)
{
    // Holds the second row of the reading; the first is valid each time.
    struct Row {
        const char* name;
        NoeudStratumRowText second;
    };
    const Row rows[] = {
        {"EmptyTrees", {QString(), 0, QStringLiteral("2500"), QStringLiteral("4000000")}},
        {"TreesNotWhole", {QStringLiteral("12.5"), 0, QStringLiteral("2500"), QStringLiteral("4000000")}},
        {"EmptyMean", {QStringLiteral("500"), 0, QString(), QStringLiteral("4000000")}},
        {"VarianceNotANumber", {QStringLiteral("500"), 0, QStringLiteral("2500"), QStringLiteral("x")}},
    };
    for (const Row& row : rows) {
        platform().messages.clear();
        // One bad box voids the whole reading, so the valid first row is not returned either, and
        // a single message is shown.
        EXPECT_EQ(Reading_StratumRows(
                      {{QStringLiteral("1000"), 0, QStringLiteral("1500"), QStringLiteral("2000000")}, row.second}),
                  std::nullopt)
            << row.name;
        EXPECT_EQ(platform().texts(),
                  QStringList{QStringLiteral("Error in data entered, wrong data format or missing data")})
            << row.name;
    }
    useFrench();
    platform().messages.clear();
    // Here the bad row stands alone, so the refusal does not depend on a valid row before it.
    EXPECT_EQ(Reading_StratumRows({rows[0].second}), std::nullopt);
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral(
                                      "Erreur dans les données entrées, format de données invalides ou manquantes")});
}

} // namespace
} // namespace lignovar::testing
