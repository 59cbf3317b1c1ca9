/*
 * Drives the stratified sampling window through its table of strata and checks the sample size of
 * each stratum, their sum and the stored records. The fixture's enter() fills the table and
 * compute() presses the button; tests then read the labels, the recorded messages and
 * StratdataDic. Two kinds of failure are kept apart: a row that cannot be read gets the window's
 * own message and leaves the earlier numbers standing, while readable strata without a result get
 * the message of the computation itself. Both leave StratdataDic empty. Other tests cover the
 * shown rows, clearing, key filtering and the note on strata smaller than their sample.
 */
#include "windows/StratifiedRSampleForm.h"

#include "reference/BiomassUtilities.h"
#include "stats/StatisticsUtilities.h"
#include "tests/windows/WindowTest.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <vector>

namespace lignovar::testing {
namespace {

// The window's own message for rows it cannot read, in one wording for every kind of bad entry.
// Failures of the computation carry other texts and are compared with the computation's own
// message.
const QString DataMessageEnglish = QStringLiteral("Error in data entered, wrong data format or missing data");
const QString DataMessageFrench =
    QStringLiteral("Erreur dans les données entrées, format de données invalides ou manquantes");

// One row of the table as typed.
struct Stratum {
    // Numbers are kept as text so that a case can hold an empty, malformed or overflowing entry.
    // Mortality is a plain number in percent because its spin box cannot hold anything else.
    const char* trees;
    double mortality;
    const char* mean;
    const char* variance;
};

class StratifiedRSampleFormTest : public WindowTest {
protected:
    void TearDown() override
    {
        // Destroys the window while the base fixture is still set up, rather than with the fixture
        // object after TearDown.
        form.reset();
        WindowTest::TearDown();
    }

    StratifiedRSampleForm& open()
    {
        form = std::make_unique<StratifiedRSampleForm>();
        return *form;
    }

    // Control k (1 to the row count) of a family: CloneRadio1, CloneRadio2, ...
    template <class Control>
    Control* row(const char* family, int k) const
    {
        // Looks the control up by object name, so tests that use it also pin names such as
        // "TreeNbBox1"; the form's arrays count the same controls from 0.
        return child<Control>(form.get(), (QByteArray(family) + QByteArray::number(k)).constData());
    }

    // Sets the number of strata with the arrows and fills the rows (as if
    // pasted: the key filters have tests of their own).
    void enter(const std::vector<Stratum>& strata, double precision)
    {
        // The number of strata comes first because changing it clears every row. The loop only
        // steps up: a list shorter than the current number leaves the further rows as they are,
        // and one of more than 10 strata would never end, since the box stops at 10.
        while (form->nbStratUpDown->value() < static_cast<int>(strata.size()))
            QTest::keyClick(form->nbStratUpDown, Qt::Key_Up);
        form->PrecisioNumUpDown->setValue(precision);
        for (size_t k = 0; k < strata.size(); ++k) {
            // Rows are overwritten in place. When the number of strata stays the same, the result
            // labels of an earlier computation survive, which the data error tests rely on.
            form->TreeNbBox[k]->setText(QString::fromLatin1(strata[k].trees));
            form->MortalUpDown[k]->setValue(strata[k].mortality);
            form->StratMeanBox[k]->setText(QString::fromLatin1(strata[k].mean));
            form->StratVarBox[k]->setText(QString::fromLatin1(strata[k].variance));
        }
    }

    void compute() { click(form->CalculateButton); }

    QStringList stratumResults() const
    {
        // Reads the labels of the strata in use, so the list is as long as the current number of
        // strata and its order is that of the rows.
        QStringList shown;
        for (int k = 0; k < form->nbStratUpDown->value(); ++k)
            shown.append(form->nLabel[k]->text());
        return shown;
    }

    // Whether row k (1 to 10) is shown and usable, in every column.
    void expectRow(int k, bool used) const
    {
        // The six cells of a row must change together, or a hidden stratum could leave a stray box
        // behind.
        for (QWidget* cell : std::initializer_list<QWidget*>{form->labelS[k - 1], form->TreeNbBox[k - 1],
                                                             form->MortalUpDown[k - 1], form->StratMeanBox[k - 1],
                                                             form->StratVarBox[k - 1], form->nLabel[k - 1]}) {
            EXPECT_EQ(cell->isEnabled(), used) << cell->objectName().toStdString();
            // isVisibleTo answers whether the cell would show if the form did, so the check does
            // not depend on the form being on screen.
            EXPECT_EQ(cell->isVisibleTo(form.get()), used) << cell->objectName().toStdString();
        }
    }

    std::unique_ptr<StratifiedRSampleForm> form;
};

TEST_F(StratifiedRSampleFormTest, OpensWithTwoEmptyStrata)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("LIGNOVAR - Calculating n - Stratified Random Sampling"));
    EXPECT_EQ(form->nbStratUpDown->value(), 2);
    EXPECT_EQ(form->nbStratUpDown->minimum(), 2);
    EXPECT_EQ(form->nbStratUpDown->maximum(), 10);
    EXPECT_EQ(form->PrecisioNumUpDown->text(), QStringLiteral("5.00"));
    EXPECT_EQ(form->precision, 5);
    EXPECT_EQ(form->SizeValueLabel->text(), QStringLiteral("0"));
    // Empty until a computation succeeds, which lets the failure tests tell "no plan" from a plan
    // with zeros.
    EXPECT_FALSE(form->StratdataDic.has_value());
    // Runs over all ten rows, hidden ones included: they exist from the start with their default
    // values, and only the first two are shown and enabled.
    for (int k = 1; k <= StratifiedRSampleForm::MaxStrata; ++k) {
        EXPECT_EQ(row<QLabel>("labelS", k)->text(), QStringLiteral("S") + QString::number(k));
        EXPECT_EQ(row<QLabel>("nLabel", k)->text(), QStringLiteral("0"));
        EXPECT_TRUE(row<QLineEdit>("TreeNbBox", k)->text().isEmpty());
        auto* mortality = row<QDoubleSpinBox>("MortalUpDown", k);
        EXPECT_EQ(mortality->text(), QStringLiteral("0.00"));
        EXPECT_EQ(mortality->maximum(), 40);
        EXPECT_EQ(mortality->parent(), form->MortalGrBox);
        expectRow(k, k <= 2);
    }
    EXPECT_EQ(form->MeanGrBox->findChildren<QLineEdit*>().indexOf(form->StratMeanBox[4]), 4);
}

struct PlanCase {
    const char* name;
    std::vector<Stratum> strata;
    double precision;
    QStringList perStratum;
    const char* total;
    // Trees as entered, before mortality; liveTrees below is what remains after it. In the first
    // plan these are 1000 + 500 = 1500 and 1000 + 450 = 1450.
    int trees;
    int liveTrees;
};
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

// The cases differ in data alone, so adding a plan takes no new test code; its expected sum has to
// equal the perStratum numbers added up.
class StratifiedSamplePlan : public StratifiedRSampleFormTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(StratifiedSamplePlan, ShowsEachStratumAndTheirSum)
{
    const PlanCase& c = GetParam();
    open();
    enter(c.strata, c.precision);
    compute();
    EXPECT_TRUE(platform().messages.empty());
    EXPECT_EQ(stratumResults(), c.perStratum);
    EXPECT_EQ(form->SizeValueLabel->text(), QString::fromLatin1(c.total));
    EXPECT_EQ(form->TotNbTrees, c.trees);
    EXPECT_EQ(form->TotLivNbTrees, c.liveTrees);
    // ASSERT and not EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(form->StratdataDic.has_value());
    ASSERT_EQ(form->StratdataDic->size(), c.strata.size());
    // The records must add up to the total the form keeps, so a stratum rounded differently in the
    // two places would show here.
    int live = 0;
    for (const auto& [stratum, record] : *form->StratdataDic)
        live += record.liveTrees;
    EXPECT_EQ(live, c.liveTrees);
}

// Sizes are whole in each stratum before they are added: 416 + 416 = 832. For 50000 live trees the
// square is 2500000000, more than a signed 32-bit integer holds, so that plan fails if the total
// is squared in an int. In the last plan the stratum of zero variance gets 0 plants, and the
// others share 254 to 127, like their 1000 and 500 trees.
INSTANTIATE_TEST_SUITE_P(Plantations, StratifiedSamplePlan,
                         ::testing::Values(PlanCase{"two_strata_mortality_in_one",
                                                    {{"1000", 0, "1500", "2000000"}, {"500", 10, "2500", "4000000"}},
                                                    10,
                                                    {QStringLiteral("161"), QStringLiteral("102")},
                                                    "263",
                                                    1500,
                                                    1450},
                                           PlanCase{"two_identical_strata_round_up_each",
                                                    {{"1000", 0, "1500", "2000000"}, {"1000", 0, "1500", "2000000"}},
                                                    5,
                                                    {QStringLiteral("416"), QStringLiteral("416")},
                                                    "832",
                                                    2000,
                                                    2000},
                                           PlanCase{"live_total_squared_beyond_32_bits",
                                                    {{"25000", 0, "1500", "2000000"}, {"25000", 0, "1500", "2000000"}},
                                                    5,
                                                    {QStringLiteral("691"), QStringLiteral("691")},
                                                    "1382",
                                                    50000,
                                                    50000},
                                           // 10 x 0.75 = 7.5 live trees, rounded half up to 8.
                                           PlanCase{"mortality_rounds_live_trees_half_up",
                                                    {{"10", 25, "1500", "2000000"}, {"1000", 0, "1500", "2000000"}},
                                                    5,
                                                    {QStringLiteral("5"), QStringLiteral("586")},
                                                    "591",
                                                    1010,
                                                    1008},
                                           PlanCase{"stratum_without_variance_needs_no_plant",
                                                    {{"1000", 0, "1500", "2000000"},
                                                     {"1000", 0, "1500", "0"},
                                                     {"500", 0, "1500", "2000000"}},
                                                    5,
                                                    {QStringLiteral("254"), QStringLiteral("0"), QStringLiteral("127")},
                                                    "381",
                                                    2500,
                                                    2500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StratifiedRSampleFormTest, LiveTreesOfEachStratumAreKept)
{
    open();
    enter({{"10", 25, "1500", "2000000"}, {"1000", 0, "2500", "4000000"}}, 5);
    compute();
    ASSERT_TRUE(form->StratdataDic.has_value());
    // Records are keyed by stratum number from 1, not by the row index from 0. The stored 8 is 10
    // trees less 25 percent, 7.5 rounded up.
    const auto& first = form->StratdataDic->at(1);
    EXPECT_EQ(first.liveTrees, 8);
    EXPECT_EQ(first.mean, 1500);
    EXPECT_EQ(first.variance, 2000000);
    EXPECT_EQ(form->StratdataDic->at(2).liveTrees, 1000);
    EXPECT_EQ(form->StratdataDic->begin()->first, 1);
}

struct DataErrorCase {
    const char* name;
    bool french;
    // Each case needs exactly two strata: with another number the table would be cleared and the
    // earlier results that the test looks for would be gone.
    std::vector<Stratum> strata;
};
void PrintTo(const DataErrorCase& c, std::ostream* os) { *os << c.name; }

class StratifiedSampleDataError : public StratifiedRSampleFormTest,
                                  public ::testing::WithParamInterface<DataErrorCase> {};

TEST_P(StratifiedSampleDataError, SaysSoAndKeepsTheEarlierResults)
{
    const DataErrorCase& c = GetParam();
    if (c.french)
        useFrench();
    open();
    // A valid table first, so that there are numbers on show and a filled StratdataDic for the bad
    // table to act on.
    enter({{"1000", 0, "1500", "2000000"}, {"500", 10, "2500", "4000000"}}, 10);
    compute();
    ASSERT_EQ(form->SizeValueLabel->text(), QStringLiteral("263"));
    enter(c.strata, 10);
    compute();
    ASSERT_EQ(platform().messages.size(), 1u);
    const MessageRecord& message = platform().messages.front();
    EXPECT_EQ(message.text, c.french ? DataMessageFrench : DataMessageEnglish);
    EXPECT_TRUE(message.caption.isEmpty());
    EXPECT_EQ(message.icon, MessageIcon::None);
    EXPECT_EQ(stratumResults(), (QStringList{QStringLiteral("161"), QStringLiteral("102")}));
    EXPECT_EQ(form->SizeValueLabel->text(), QStringLiteral("263"));
    // The labels keep the old plan but the records do not, so code that reads StratdataDic after a
    // failure finds nothing rather than data of another table.
    EXPECT_FALSE(form->StratdataDic.has_value());
}

// An empty cell, "1000.5" trees and "15x00" all count as unreadable. The entry 3000000000 is a
// whole number but exceeds 2147483647, and 1e999 is too large for a finite double.
INSTANTIATE_TEST_SUITE_P(
    Rows, StratifiedSampleDataError,
    ::testing::Values(
        DataErrorCase{"second_row_empty", false, {{"1000", 0, "1500", "2000000"}, {"", 0, "", ""}}},
        DataErrorCase{"second_row_empty_french", true, {{"1000", 0, "1500", "2000000"}, {"", 0, "", ""}}},
        DataErrorCase{"missing_variance", false, {{"1000", 0, "1500", ""}, {"500", 0, "2500", "4000000"}}},
        DataErrorCase{
            "tree_number_not_whole", false, {{"1000.5", 0, "1500", "2000000"}, {"500", 0, "2500", "4000000"}}},
        DataErrorCase{
            "tree_number_beyond_32_bits", false, {{"3000000000", 0, "1500", "2000000"}, {"500", 0, "2500", "4000000"}}},
        DataErrorCase{"mean_unreadable", false, {{"1000", 0, "15x00", "2000000"}, {"500", 0, "2500", "4000000"}}},
        DataErrorCase{"variance_not_finite", false, {{"1000", 0, "1500", "1e999"}, {"500", 0, "2500", "4000000"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoResultCase {
    const char* name;
    bool french;
    // Every entry here can be read as a number; what fails is the computation made from them.
    std::vector<Stratum> strata;
};
void PrintTo(const NoResultCase& c, std::ostream* os) { *os << c.name; }

class StratifiedSampleWithoutResult : public StratifiedRSampleFormTest,
                                      public ::testing::WithParamInterface<NoResultCase> {};

TEST_P(StratifiedSampleWithoutResult, SaysWhyInsteadOfShowingNoNumbers)
{
    const NoResultCase& c = GetParam();
    if (c.french)
        useFrench();
    open();
    enter(c.strata, 5);
    compute();
    ASSERT_EQ(platform().messages.size(), 1u);
    // Copied because the list is cleared further down, which would leave a reference dangling.
    const MessageRecord shown = platform().messages.front();
    // Nothing was computed before, so the labels must still hold their opening zeros.
    EXPECT_EQ(stratumResults(), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(form->SizeValueLabel->text(), QStringLiteral("0"));
    EXPECT_FALSE(form->StratdataDic.has_value());
    // The very message of the computation for the same strata.
    platform().messages.clear();
    std::vector<StatisticsUtilities::NoeudStratumEntry> entries;
    // The same strata are converted without the window, using the conversions of QString, which
    // read the decimal point whatever the regional settings.
    for (const Stratum& stratum : c.strata)
        entries.push_back({QString::fromLatin1(stratum.trees).toInt(), stratum.mortality,
                           QString::fromLatin1(stratum.mean).toDouble(),
                           QString::fromLatin1(stratum.variance).toDouble()});
    // The precision must be the 5 given to enter() above, so that both calls get the same input.
    // The computation reports its failure by an empty result and one message, and the window must
    // have passed on that message unchanged.
    EXPECT_FALSE(StatisticsUtilities::Calculating_n_Stratified(entries, 5).has_value());
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(shown, platform().messages.front());
}

// The zero variances fail here only because every stratum has one; a single stratum of zero
// variance beside others gets a plan with 0 plants for it. Negative numbers are readable, so they
// reach the computation and are refused there.
INSTANTIATE_TEST_SUITE_P(
    Strata, StratifiedSampleWithoutResult,
    ::testing::Values(
        NoResultCase{"every_variance_zero", false, {{"1000", 0, "1500", "0"}, {"500", 10, "2500", "0"}}},
        NoResultCase{"every_variance_zero_french", true, {{"1000", 0, "1500", "0"}, {"500", 10, "2500", "0"}}},
        NoResultCase{"no_tree_at_all", false, {{"0", 0, "1500", "2000000"}, {"0", 0, "2500", "4000000"}}},
        NoResultCase{
            "pasted_negative_tree_number", false, {{"-1000", 0, "1500", "2000000"}, {"500", 0, "2500", "4000000"}}},
        NoResultCase{
            "pasted_negative_variance", false, {{"1000", 0, "1500", "-2000000"}, {"500", 0, "2500", "4000000"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StratifiedRSampleFormTest, ChangingTheNumberOfStrataClearsEveryRow)
{
    open();
    enter({{"1000", 10, "1500", "2000000"}, {"500", 10, "2500", "4000000"}}, 10);
    compute();
    const QString total = form->SizeValueLabel->text();
    // The total has to differ from its opening "0", or the later check that it is kept would prove
    // nothing.
    ASSERT_NE(total, QStringLiteral("0"));
    QTest::keyClick(form->nbStratUpDown, Qt::Key_Up);
    EXPECT_EQ(form->nbStratUpDown->value(), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(form->TreeNbBox[k - 1]->text().isEmpty()) << k;
        EXPECT_TRUE(form->StratMeanBox[k - 1]->text().isEmpty()) << k;
        EXPECT_TRUE(form->StratVarBox[k - 1]->text().isEmpty()) << k;
        EXPECT_EQ(form->MortalUpDown[k - 1]->value(), 0) << k;
        EXPECT_EQ(form->nLabel[k - 1]->text(), QStringLiteral("0")) << k;
        expectRow(k, true);
    }
    expectRow(4, false);
    // The total of the former table stays on show although the rows and their sizes have been
    // cleared; a new computation replaces it.
    EXPECT_EQ(form->SizeValueLabel->text(), total);
    // Going down from 3 to 2 hides the third row again, with row 2 untouched by the change.
    QTest::keyClick(form->nbStratUpDown, Qt::Key_Down);
    expectRow(2, true);
    expectRow(3, false);
}

TEST_F(StratifiedRSampleFormTest, NumberOfStrataChangesByTheArrowsOnly)
{
    open();
    // A typed digit followed by Enter would normally set a spin box, so both are tried before the
    // value is checked to be still 2.
    QTest::keyClicks(form->nbStratUpDown, QStringLiteral("5"));
    QTest::keyClick(form->nbStratUpDown, Qt::Key_Enter);
    EXPECT_EQ(form->nbStratUpDown->value(), 2);
    // Eight steps lead from 2 to 10, and the other four must have no effect at the upper limit.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(form->nbStratUpDown, Qt::Key_Up);
    EXPECT_EQ(form->nbStratUpDown->value(), 10);
    expectRow(10, true);
}

struct KeyCase {
    const char* name;
    bool frenchSettings;
    const char* column; // "trees", "mean" or "mortality"
    const char* typed;
    const char* shown;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class StratifiedSampleKeys : public StratifiedRSampleFormTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StratifiedSampleKeys, BoxesKeepOnlyWhatTheyCanRead)
{
    const KeyCase& c = GetParam();
    if (c.frenchSettings)
        useFrenchRegionalSettings();
    open();
    const QLatin1String column(c.column);
    if (column == QLatin1String("mortality")) {
        QDoubleSpinBox* box = form->MortalUpDown[1];
        // The box opens with "0.00"; selecting it lets the typed keys replace that text instead of
        // being mixed into it.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // The text is checked without Enter, so it shows what the key filter does before the spin
        // box reformats the entry.
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        return;
    }
    // Any column other than "trees" and "mortality" ends on the variance box. Index 1 is the
    // second stratum, which is enabled on opening and so accepts keys.
    QLineEdit* box = column == QLatin1String("trees") ? form->TreeNbBox[1] : form->StratVarBox[1];
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
}

// Tree numbers take digits alone, so "1,5a-0" becomes 150 with its comma dropped. A variance keeps
// one decimal sign in the regional form, and the e of "2,5e6" falls away, which leaves 2.56 and
// not an exponent.
INSTANTIATE_TEST_SUITE_P(Typing, StratifiedSampleKeys,
                         ::testing::Values(KeyCase{"trees_digits_only", false, "trees", "1,5a-0", "150"},
                                           KeyCase{"variance_comma_becomes_point", false, "mean", "2,5e6", "2.56"},
                                           KeyCase{"variance_point_becomes_comma", true, "mean", "2.5", "2,5"},
                                           KeyCase{"mortality_point_becomes_comma", true, "mortality", "12.5", "12,5"},
                                           KeyCase{"mortality_comma_becomes_point", false, "mortality", "12,5",
                                                   "12.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StratifiedRSampleFormTest, MortalityTypedWithTheDecimalCommaIsRead)
{
    useFrenchRegionalSettings();
    open();
    form->MortalUpDown[0]->selectAll();
    QTest::keyClicks(form->MortalUpDown[0], QStringLiteral("25.5"));
    // Enter makes the spin box take over the typed text, so that value() is read from a finished
    // entry.
    QTest::keyClick(form->MortalUpDown[0], Qt::Key_Enter);
    EXPECT_EQ(form->MortalUpDown[0]->value(), 25.5);
}

// A stratum of 10 trees whose variance asks for 16 plants: the window says
// to sample them all; fewer strata (a new table) and the note is gone.
TEST_F(StratifiedRSampleFormTest, StratumWithFewerTreesThanItsSampleIsNamed)
{
    for (const bool french : {false, true}) {
        // The language is set anew in each pass before the window is built; the note's wording
        // depends on it.
        french ? useFrench() : useEnglish();
        open();
        enter({{"1000", 0, "1500", "2000000"}, {"500", 0, "2500", "4000000"}, {"10", 0, "1500", "250000000"}}, 10);
        compute();
        // The sizes stand roughly as trees x sqrt(variance): 1414214, 1000000 and 158114 against
        // 142, 100 and 16. The third stratum's variance is large enough to ask for 16 plants out
        // of 10 trees, and the number is shown uncapped, with the note beside it.
        EXPECT_EQ(stratumResults(), (QStringList{"142", "100", "16"}));
        // isHidden looks at the label's own flag, so the result does not depend on the window
        // being on screen.
        EXPECT_FALSE(form->OversampledLabel->isHidden());
        EXPECT_EQ(form->OversampledLabel->text(),
                  french ? QStringLiteral("strate 3 : n est plus grand que ses 10 arbres : échantillonnez-les tous")
                         : QStringLiteral("stratum 3: n is larger than its 10 trees: sample them all"));
        QTest::keyClick(form->nbStratUpDown, Qt::Key_Down);
        EXPECT_TRUE(form->OversampledLabel->isHidden());
    }
    // An oversampled stratum is a remark on a valid plan, so it must not raise a message in either
    // language.
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
} // namespace lignovar::testing
