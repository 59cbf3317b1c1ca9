/*
 * Checks the simple random sampling window by driving its real controls and reading back what it
 * displays. A test builds a window through open(), picks a clone, a precision and perhaps an own
 * mean, an own variance or a population, then presses the compute button and compares the result
 * label and the recorded messages. Language and regional settings have to come before open(),
 * because they are in force from the moment the window is built. Sample sizes are checked with and
 * without a population N, and an invalid entry must leave the earlier size on show.
 */
#include "windows/SimpleRSampleForm.h"

#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"
#include "stats/StatisticsUtilities.h"
#include "tests/windows/WindowTest.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace lignovar::testing {
namespace {

const QString InvalidValueEnglish = QStringLiteral("Variance  and/or  Mean value entered are invalid");
const QString InvalidValueFrench =
    QStringLiteral("La valeur saisie de la variance et/ou de la moyenne n'est pas valide");
const QString InvalidNEnglish = QStringLiteral("N value is invalid");
const QString InvalidNFrench = QStringLiteral("La valuer de N n'est pas valide.");

class SimpleRSampleFormTest : public WindowTest {
protected:
    // The window goes before the base fixture tears down. Without the reset it would live until
    // the fixture object itself is destroyed, which happens after this method has returned.
    void TearDown() override
    {
        form.reset();
        WindowTest::TearDown();
    }

    // Builds the window in the language set so far.
    SimpleRSampleForm& open()
    {
        // The new window is complete before the assignment destroys the former one, so two exist
        // for a moment when a test calls open() again. Control pointers taken from the former
        // window dangle afterwards.
        form = std::make_unique<SimpleRSampleForm>();
        return *form;
    }

    // Control k (1 to the row count) of a family: CloneRadio1, CloneRadio2, ...
    template <class Control>
    Control* row(const char* family, int k) const
    {
        // The temporary byte array lives to the end of the full expression, so the name stays
        // valid during the lookup; a stored constData() pointer would not.
        return child<Control>(form.get(), (QByteArray(family) + QByteArray::number(k)).constData());
    }

    QString result() const { return form->SizeValueLabel->text(); }

    // Clones count from 1 here and in CloneSeleted, while the control arrays start at 0: clone 6
    // is CloneRadio[5]. A k outside 1 to CloneCount would index past the array.
    void selectClone(int k) { form->CloneRadio[k - 1]->click(); }
    void setPrecision(double percent) { form->PrecisioNumUpDown->setValue(percent); }

    // N typed into its box and the mortality rate (%) set, N checked.
    void givePopulation(const QString& n, double mortality)
    {
        // The box is checked first because the N box and the mortality rate are disabled until
        // then, and a disabled box takes no typed keys. The digits join whatever the N box already
        // holds, so it should be empty beforehand.
        form->NcheckBox->setChecked(true);
        QTest::keyClicks(form->NvalueTxtBox, n);
        form->MortalRateNumUpDown->setValue(mortality);
    }

    void compute() { click(form->CalculateButton); }

    // Null until open() has run. The helpers above dereference it without a test, so open() comes
    // first in every test.
    std::unique_ptr<SimpleRSampleForm> form;
};

// Fixes the state other tests build on: several type into CloneMeanBox[0] or compute at 5 percent
// without first choosing clone 1 or setting the precision.
TEST_F(SimpleRSampleFormTest, OpensWithClone1FivePercentAndNoPopulation)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("LIGNOVAR - Calculating n - Simple Random Sampling "));
    EXPECT_TRUE(child<QRadioButton>(form.get(), "CloneRadio1")->isChecked());
    EXPECT_EQ(form->CloneSeleted, 1);
    // The text is compared, not just the value, because it also pins the two decimals and the
    // decimal sign.
    EXPECT_EQ(form->PrecisioNumUpDown->text(), QStringLiteral("5.00"));
    EXPECT_EQ(form->PrecisioNumUpDown->minimum(), 5);
    EXPECT_EQ(form->PrecisioNumUpDown->maximum(), 50);
    EXPECT_EQ(form->MortalRateNumUpDown->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form->MortalRateNumUpDown->maximum(), 40);
    for (const char* name : {"MortalityRateLabel", "MortIntervLabel", "NvalueLabel"})
        EXPECT_FALSE(child<QLabel>(form.get(), name)->isEnabled()) << name;
    EXPECT_FALSE(form->MortalRateNumUpDown->isEnabled());
    EXPECT_FALSE(form->NcheckBox->isChecked());
    EXPECT_FALSE(form->NvalueTxtBox->isEnabled());
    EXPECT_TRUE(form->NvalueTxtBox->text().isEmpty());
    EXPECT_FALSE(form->OtherMeanCheckBox->isChecked());
    EXPECT_FALSE(form->OtherVarCheckBox->isChecked());
    EXPECT_EQ(result(), QStringLiteral("0"));
    for (int k = 1; k <= SimpleRSampleForm::CloneCount; ++k) {
        for (const char* family : {"CloneMeanBox", "CloneVarBox"}) {
            const auto* box = row<QLineEdit>(family, k);
            EXPECT_FALSE(box->isEnabled()) << k;
            EXPECT_TRUE(box->text().isEmpty()) << k;
        }
    }
    // Each clone's boxes sit in their column, in clone order.
    EXPECT_EQ(form->CloneMeanBox[6]->parent(), form->MeanGrBox);
    EXPECT_EQ(form->CloneVarBox[6]->parent(), form->VarGrBox);
    EXPECT_EQ(form->CloneRadio[6]->parent(), form->CloneGrBox);
    // findChildren follows the order of the group box's child list, so index 6 for clone 7 means
    // that six line edits come before it.
    EXPECT_EQ(form->MeanGrBox->findChildren<QLineEdit*>().indexOf(form->CloneMeanBox[6]), 6);
}

// Texts are compared character by character. That covers the leading space in the caption of clone
// 10 and the last zero of "1029.180", which a comparison of numbers would miss.
TEST_F(SimpleRSampleFormTest, CloneCaptionsAndLabelsKeepTheirExactTexts)
{
    open();
    struct Row {
        int clone;
        const char* caption;
        const char* mean;
        const char* variance;
    };
    const Row rows[] = {
        {1, "(Populus deltoides x P. nigra) x P. maximowiczii", "1699.9525", "3179233.068"},
        {9, "P. nigra x P. maximowiczii(3478)", "1486.7295", "3400605.229"},
        {10, " P. nigra x P. maximowiczii(3729)", "1327.5489", "2369554.089"},
        {12, "S dasyclados (India)", "1029.180", "852594.7976"},
        {16, "S sachalinensis (SX61)", "2844.540", "7086811.55"},
        {18, "S viminalis x S miyabeana (Tully Champion)", "1103.860", "566407.9642"},
    };
    for (const Row& row : rows) {
        // The loop variable hides the fixture's row() of the same name, hence this->.
        EXPECT_EQ(this->row<QRadioButton>("CloneRadio", row.clone)->text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(this->row<QLabel>("MeanLabelClone", row.clone)->text(), QString::fromLatin1(row.mean));
        EXPECT_EQ(this->row<QLabel>("ValLabelClone", row.clone)->text(), QString::fromLatin1(row.variance));
    }
}

// Ties the numbers on show to the numbers in use: a label that drifted from the value behind it
// would fail here. Equality is exact because both sides must be the very same double, not merely
// close.
TEST_F(SimpleRSampleFormTest, EachCloneComputesWithTheNumbersItsLabelsShow)
{
    open();
    for (int k = 1; k <= SimpleRSampleForm::CloneCount; ++k) {
        selectClone(k);
        compute();
        EXPECT_EQ(form->MeanValue, Numbers::readFileDouble(form->MeanLabelClone[k - 1]->text())) << k;
        EXPECT_EQ(form->VarValue, Numbers::readFileDouble(form->ValLabelClone[k - 1]->text())) << k;
    }
    EXPECT_TRUE(platform().messages.empty());
}

struct WithoutNCase {
    // Becomes the suffix of the test name, so it may hold letters, digits and underscores and must
    // be unique within the suite.
    const char* name;
    int clone;
    double precision;
    int expected;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const WithoutNCase& c, std::ostream* os) { *os << c.name; }

class SimpleSampleWithoutN : public SimpleRSampleFormTest, public ::testing::WithParamInterface<WithoutNCase> {};

TEST_P(SimpleSampleWithoutN, ShowsTheInfinitePopulationSampleSize)
{
    const WithoutNCase& c = GetParam();
    open();
    selectClone(c.clone);
    setPrecision(c.precision);
    compute();
    EXPECT_EQ(result(), QString::number(c.expected));
    EXPECT_TRUE(platform().messages.empty());
}

// Clone 6 goes from 98 plants at 5 percent to 4 at 50 percent. A margin ten times wider would cut
// the size a hundredfold if t stayed the same, but t grows as the sample shrinks: about 1.98 for
// 98 plants and 3.18 for 4.
INSTANTIATE_TEST_SUITE_P(Clones, SimpleSampleWithoutN,
                         ::testing::Values(WithoutNCase{"clone2_5percent", 2, 5, 366},
                                           WithoutNCase{"clone6_5percent", 6, 5, 98},
                                           WithoutNCase{"clone6_50percent", 6, 50, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleRSampleFormTest, DefaultsNeedMoreThanAThousandPlants)
{
    open();
    compute();
    // The same search as the window's, on the values the clone 1 labels show.
    const int expected = StatisticsUtilities::Calculating_n(5.0 / 100 * 1699.9525, 3179233.068);
    // The margin is 5 % of 1699.9525 g, about 85 g. This bound also keeps the next check honest: a
    // failed search returns 0, and "0" is what the label shows on opening, so equality alone could
    // pass without any result.
    EXPECT_GT(expected, 1000);
    EXPECT_EQ(result(), QString::number(expected));
    EXPECT_EQ(form->MeanValue, 1699.9525);
    EXPECT_EQ(form->VarValue, 3179233.068);
}

struct WithNCase {
    const char* name;
    int clone;
    double precision;
    const char* n;
    double mortality;
    int expected;
};
void PrintTo(const WithNCase& c, std::ostream* os) { *os << c.name; }

class SimpleSampleWithN : public SimpleRSampleFormTest, public ::testing::WithParamInterface<WithNCase> {};

// Mortality acts on the population as well as on the final size. For clone 1 and N = 1000,
// dividing the 628 plants by the 0.9 that survive would give 698, yet 652 is expected at 10
// percent.
TEST_P(SimpleSampleWithN, RaisesTheFinitePopulationSampleSizeForMortality)
{
    const WithNCase& c = GetParam();
    open();
    selectClone(c.clone);
    setPrecision(c.precision);
    givePopulation(QString::fromLatin1(c.n), c.mortality);
    compute();
    EXPECT_EQ(result(), QString::number(c.expected));
    EXPECT_TRUE(platform().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Populations, SimpleSampleWithN,
                         ::testing::Values(WithNCase{"clone1_N1000_mortality0", 1, 5, "1000", 0, 628},
                                           WithNCase{"clone1_N1000_mortality10", 1, 5, "1000", 10, 652},
                                           WithNCase{"clone1_N1000_mortality40", 1, 5, "1000", 40, 738},
                                           WithNCase{"clone6_20percent_N100_mortality0", 6, 20, "100", 0, 8},
                                           WithNCase{"clone6_20percent_N100_mortality25", 6, 20, "100", 25, 11},
                                           // A sample never exceeds the population, even once raised for mortality.
                                           WithNCase{"clone6_50percent_N1_mortality40", 6, 50, "1", 40, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Own mean and variance with a population, where the passes of the
// finite-population sample size end on their guards.
struct PassGuardCase {
    // Goes into the failure trace and not into a test name, so spaces and commas are allowed.
    const char* name;
    const char* variance; // of a mean of 1000 g
    double precision;
    const char* n;
    double mortality;
    const char* shown;
};

TEST_F(SimpleRSampleFormTest, PassesEndingOnTheirGuardsShowTheirSampleSize)
{
    const PassGuardCase cases[] = {
        // 10 % of 1000 g against 1.96 x sqrt(2603): the first pass gives
        // 1, which has no t value to go on with; the smallest sample is 2.
        {"first pass exactly 1", "2603", 10, "1000", 0, "2"},
        {"first pass exactly 1, raised for 20 % mortality", "2603", 10, "1000", 20, "3"},
        // The passes give 33 then 34 and stop there (34 and 33 would follow
        // for ever).
        {"passes 33 and 34", "61250", 5, "50", 0, "34"},
        // 8, 11 then 10.
        {"passes 8, 11 and 10", "6500", 5, "50", 0, "10"},
    };
    for (const PassGuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case starts with both check boxes clear. In a reused window the
        // clicks below would uncheck them and the typed values would be lost.
        open();
        form->OtherMeanCheckBox->click();
        form->OtherVarCheckBox->click();
        QTest::keyClicks(form->CloneMeanBox[0], QStringLiteral("1000"));
        QTest::keyClicks(form->CloneVarBox[0], QLatin1String(c.variance));
        setPrecision(c.precision);
        givePopulation(QLatin1String(c.n), c.mortality);
        compute();
        EXPECT_EQ(result(), QLatin1String(c.shown));
        EXPECT_TRUE(platform().messages.empty());
    }
}

TEST_F(SimpleRSampleFormTest, ASearchEndingAtTwoShowsTwo)
{
    open();
    compute();
    // The label must not read 2 already, or the last check would pass even if the second
    // computation changed nothing.
    ASSERT_NE(result(), QStringLiteral("2"));
    // t(1) x sqrt(1 / 2) is far below 50 % of 1000 g: the smallest sample.
    form->OtherMeanCheckBox->click();
    form->OtherVarCheckBox->click();
    QTest::keyClicks(form->CloneMeanBox[0], QStringLiteral("1000"));
    QTest::keyClicks(form->CloneVarBox[0], QStringLiteral("1"));
    // With two plants t(1) is 12.71, so 12.71 x 0.707 = 8.98 g against a margin of 500 g. The
    // search cannot go below 2, since one plant leaves no degree of freedom for t.
    setPrecision(50);
    compute();
    EXPECT_EQ(result(), QStringLiteral("2"));
}

// The flags otherMean, otherVariance and withN decide which boxes are checked and filled. The text
// beside a false flag is never used.
struct InvalidCase {
    const char* name;
    bool french;
    bool otherMean;
    const char* mean;
    bool otherVariance;
    const char* variance;
    bool withN;
    const char* n;
    const char* message;
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class SimpleSampleInvalidEntry : public SimpleRSampleFormTest, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(SimpleSampleInvalidEntry, SaysWhatIsWrongAndKeepsTheEarlierResult)
{
    const InvalidCase& c = GetParam();
    if (c.french)
        useFrench();
    open();
    selectClone(6);
    // Puts a known size of 98 on the label, so that the final check can tell a result left alone
    // from one that was cleared or replaced.
    compute();
    ASSERT_EQ(result(), QStringLiteral("98"));
    if (c.otherMean) {
        form->OtherMeanCheckBox->click();
        // setText goes round the key filter, which would drop the minus of "-1500" when typed. The
        // window therefore has to check its values again when it computes.
        form->CloneMeanBox[5]->setText(QString::fromLatin1(c.mean)); // as if pasted
    }
    if (c.otherVariance) {
        form->OtherVarCheckBox->click();
        form->CloneVarBox[5]->setText(QString::fromLatin1(c.variance));
    }
    if (c.withN) {
        form->NcheckBox->click();
        form->NvalueTxtBox->setText(QString::fromLatin1(c.n));
    }
    compute();
    ASSERT_EQ(platform().messages.size(), 1u);
    const MessageRecord& message = platform().messages.front();
    EXPECT_EQ(message.text, QString::fromUtf8(c.message));
    EXPECT_TRUE(message.caption.isEmpty());
    EXPECT_EQ(message.icon, MessageIcon::None);
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_EQ(result(), QStringLiteral("98"));
}

// Case mean_checked_before_n leaves both the mean and N empty and expects a single message, the
// one about the mean. The entry 2147483648 is one more than a signed 32-bit integer holds, and
// 1e999 is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Entries, SimpleSampleInvalidEntry,
    ::testing::Values(
        InvalidCase{"other_mean_empty", false, true, "", false, "", false, "",
                    "Variance  and/or  Mean value entered are invalid"},
        InvalidCase{"other_mean_empty_french", true, true, "", false, "", false, "",
                    "La valeur saisie de la variance et/ou de la moyenne n'est pas valide"},
        InvalidCase{"other_variance_zero", false, false, "", true, "0", false, "",
                    "Variance  and/or  Mean value entered are invalid"},
        InvalidCase{"other_mean_unreadable", false, true, "12..5", false, "", false, "",
                    "Variance  and/or  Mean value entered are invalid"},
        InvalidCase{"pasted_negative_mean", false, true, "-1500", false, "", false, "",
                    "Variance  and/or  Mean value entered are invalid"},
        InvalidCase{"pasted_negative_variance", false, false, "", true, "-4", false, "",
                    "Variance  and/or  Mean value entered are invalid"},
        InvalidCase{"pasted_infinite_variance", false, false, "", true, "1e999", false, "",
                    "Variance  and/or  Mean value entered are invalid"},
        InvalidCase{"mean_checked_before_n", false, true, "", false, "", true, "",
                    "Variance  and/or  Mean value entered are invalid"},
        InvalidCase{"n_empty", false, false, "", false, "", true, "", "N value is invalid"},
        InvalidCase{"n_zero", false, false, "", false, "", true, "0", "N value is invalid"},
        InvalidCase{"n_zero_french", true, false, "", false, "", true, "0", "La valuer de N n'est pas valide."},
        InvalidCase{"n_pasted_negative", false, false, "", false, "", true, "-100", "N value is invalid"},
        InvalidCase{"n_beyond_32_bits", false, false, "", false, "", true, "2147483648", "N value is invalid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleRSampleFormTest, OnlyTheSelectedClonesOwnBoxesTakeText)
{
    open();
    selectClone(3);
    form->OtherMeanCheckBox->click();
    form->OtherVarCheckBox->click();
    for (int k = 1; k <= SimpleRSampleForm::CloneCount; ++k) {
        EXPECT_EQ(form->CloneMeanBox[k - 1]->isEnabled(), k == 3) << k;
        EXPECT_EQ(form->CloneVarBox[k - 1]->isEnabled(), k == 3) << k;
    }
    // Clone 2 is not selected, so its box is disabled and the keys must have no effect.
    QTest::keyClicks(form->CloneMeanBox[1], QStringLiteral("250"));
    EXPECT_TRUE(form->CloneMeanBox[1]->text().isEmpty());
}

TEST_F(SimpleRSampleFormTest, ChangingCloneDiscardsTheTypedValues)
{
    open();
    form->OtherMeanCheckBox->click();
    form->OtherVarCheckBox->click();
    QTest::keyClicks(form->CloneMeanBox[0], QStringLiteral("1500"));
    QTest::keyClicks(form->CloneVarBox[0], QStringLiteral("2000000"));
    // Both check boxes stay in force across the change: the boxes of clone 4 open for typing, but
    // empty, and those of clone 1 are cleared and disabled.
    selectClone(4);
    EXPECT_EQ(form->CloneSeleted, 4);
    EXPECT_TRUE(form->CloneMeanBox[0]->text().isEmpty());
    EXPECT_TRUE(form->CloneVarBox[0]->text().isEmpty());
    EXPECT_FALSE(form->CloneMeanBox[0]->isEnabled());
    EXPECT_TRUE(form->CloneMeanBox[3]->isEnabled());
    EXPECT_TRUE(form->CloneVarBox[3]->isEnabled());
    EXPECT_TRUE(form->CloneMeanBox[3]->text().isEmpty());
}

TEST_F(SimpleRSampleFormTest, UncheckingOtherMeanDiscardsTheTypedMean)
{
    open();
    form->OtherMeanCheckBox->click();
    QTest::keyClicks(form->CloneMeanBox[0], QStringLiteral("1500"));
    form->OtherMeanCheckBox->click();
    EXPECT_FALSE(form->CloneMeanBox[0]->isEnabled());
    EXPECT_TRUE(form->CloneMeanBox[0]->text().isEmpty());
    // Checking the box again must not bring the old 1500 back.
    form->OtherMeanCheckBox->click();
    EXPECT_TRUE(form->CloneMeanBox[0]->isEnabled());
    EXPECT_TRUE(form->CloneMeanBox[0]->text().isEmpty());
}

TEST_F(SimpleRSampleFormTest, OwnMeanAndVarianceReplaceTheClonesValues)
{
    open();
    selectClone(2);
    form->OtherMeanCheckBox->click();
    form->OtherVarCheckBox->click();
    QTest::keyClicks(form->CloneMeanBox[1], QStringLiteral("4199.7353"));
    QTest::keyClicks(form->CloneVarBox[1], QStringLiteral("1087956.223"));
    // The margin is 5 % of 4199.7353 g, or 209.99 g. With 97 plants, t x sqrt(variance / n) is
    // about 210.2 g, still too wide; with 98 it is about 209.1 g, so the search stops there.
    compute();
    EXPECT_EQ(result(), QStringLiteral("98"));
    EXPECT_EQ(form->MeanValue, 4199.7353);
    EXPECT_EQ(form->VarValue, 1087956.223);
}

TEST_F(SimpleRSampleFormTest, OwnMeanReadWithTheDecimalCommaOfFrenchSettings)
{
    useFrenchRegionalSettings();
    open();
    EXPECT_EQ(form->PrecisioNumUpDown->text(), QStringLiteral("5,00"));
    selectClone(2);
    form->OtherMeanCheckBox->click();
    // The point typed here turns into a comma in the box, while the variance below is typed with
    // the comma itself. Both ways must lead to the same 98 plants.
    QTest::keyClicks(form->CloneMeanBox[1], QStringLiteral("4199.7353"));
    EXPECT_EQ(form->CloneMeanBox[1]->text(), QStringLiteral("4199,7353"));
    form->OtherVarCheckBox->click();
    QTest::keyClicks(form->CloneVarBox[1], QStringLiteral("1087956,223"));
    compute();
    EXPECT_EQ(result(), QStringLiteral("98"));
}

struct KeyCase {
    const char* name;
    bool frenchSettings;
    const char* box; // "mean" or "N"
    const char* typed;
    const char* shown;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SimpleSampleKeys : public SimpleRSampleFormTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SimpleSampleKeys, BoxesKeepOnlyWhatTheyCanRead)
{
    const KeyCase& c = GetParam();
    if (c.frenchSettings)
        useFrenchRegionalSettings();
    open();
    form->OtherMeanCheckBox->click();
    form->NcheckBox->click();
    // Both candidates have been enabled by the two clicks above, since a disabled box would ignore
    // the keys.
    QLineEdit* box = QLatin1String(c.box) == QLatin1String("N") ? form->NvalueTxtBox : form->CloneMeanBox[0];
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
}

// The filter works key by key and does not judge the whole entry. From "-1a2e+3" the sign and
// letters fall away and 123 remains, so an exponent cannot be typed.
INSTANTIATE_TEST_SUITE_P(Typing, SimpleSampleKeys,
                         ::testing::Values(KeyCase{"mean_point", false, "mean", "12.5", "12.5"},
                                           KeyCase{"mean_comma_becomes_point", false, "mean", "12,5", "12.5"},
                                           KeyCase{"mean_point_becomes_comma", true, "mean", "12.5", "12,5"},
                                           KeyCase{"mean_comma", true, "mean", "12,5", "12,5"},
                                           KeyCase{"mean_letters_and_signs_ignored", false, "mean", "-1a2e+3", "123"},
                                           KeyCase{"n_digits_only", false, "N", "1.5x-0", "150"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleRSampleFormTest, BackspaceStillEdits)
{
    open();
    form->OtherMeanCheckBox->click();
    QTest::keyClicks(form->CloneMeanBox[0], QStringLiteral("125"));
    // The filter on typed characters must still let editing keys through.
    QTest::keyClick(form->CloneMeanBox[0], Qt::Key_Backspace);
    EXPECT_EQ(form->CloneMeanBox[0]->text(), QStringLiteral("12"));
}

TEST_F(SimpleRSampleFormTest, UncheckingNClearsItAndResetsMortality)
{
    open();
    givePopulation(QStringLiteral("1000"), 25);
    EXPECT_TRUE(form->MortalRateNumUpDown->isEnabled());
    // N is taken over while it is typed: nothing has been computed yet and NSize is already 1000.
    EXPECT_EQ(form->NSize, 1000);
    form->NcheckBox->click();
    EXPECT_TRUE(form->NvalueTxtBox->text().isEmpty());
    EXPECT_EQ(form->NSize, 0);
    EXPECT_EQ(form->MortalRateNumUpDown->value(), 0);
    // The element type is spelled out because the pointers are of different widget classes, from
    // which a plain braced list could not deduce a common type.
    for (QWidget* control :
         std::initializer_list<QWidget*>{form->NvalueTxtBox, form->NvalueLabel, form->MortalityRateLabel,
                                         form->MortalRateNumUpDown, form->MortIntervLabel})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Without N the infinite-population search is used again.
    selectClone(6);
    compute();
    EXPECT_EQ(result(), QStringLiteral("98"));
}

TEST_F(SimpleRSampleFormTest, UpDownsKeepTheirValuesInRange)
{
    open();
    form->NcheckBox->click();
    // Traced: "70" stops at 7 because 70 is above the maximum of 50; "3" stays below the minimum
    // of 5, so Enter brings back 20; "50" stops at 5 under the mortality maximum of 40; "12.345"
    // loses its third decimal.
    struct Case {
        QDoubleSpinBox* box;
        double before;
        const char* typed;
        double after;
    };
    // A key that would leave the range is refused; an entry that stays
    // below the minimum falls back to the value before.
    for (const Case& c :
         {Case{form->PrecisioNumUpDown, 5, "70", 7}, Case{form->PrecisioNumUpDown, 20, "3", 20},
          Case{form->MortalRateNumUpDown, 0, "50", 5}, Case{form->MortalRateNumUpDown, 0, "12.345", 12.34}}) {
        c.box->setValue(c.before);
        // Selecting everything makes the first key replace the old value instead of being inserted
        // into it.
        c.box->selectAll();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        QTest::keyClick(c.box, Qt::Key_Enter);
        EXPECT_EQ(c.box->value(), c.after) << c.box->objectName().toStdString() << " " << c.typed;
    }
    // The 20 is left by the second case above, so this check depends on the order of the cases.
    // The next line goes through setValue, where the spin box brings 80 down to its maximum of 50.
    EXPECT_EQ(form->precision, 20);
    form->PrecisioNumUpDown->setValue(80);
    EXPECT_EQ(form->precision, 50);
}

TEST_F(SimpleRSampleFormTest, SampleSizeBeyond32BitsShowsTheSearchsMessageInsteadOfANumber)
{
    open();
    selectClone(6);
    compute();
    form->OtherMeanCheckBox->click();
    form->OtherVarCheckBox->click();
    QTest::keyClicks(form->CloneMeanBox[5], QStringLiteral("0.001"));
    QTest::keyClicks(form->CloneVarBox[5], QStringLiteral("1000000000000"));
    // The margin is 5 % of 0.001 g, or 0.00005 g, against a standard deviation of a million grams.
    // The size needed is of the order of 10 to the power 21, far beyond 2147483647.
    compute();
    ASSERT_EQ(platform().messages.size(), 1u);
    // A copy and not a reference, because the list is cleared below and the record is compared
    // once more after that.
    const MessageRecord shown = platform().messages.front();
    EXPECT_EQ(shown.text, QStringLiteral(" StatisticsUtilities::Calculataling_n the sample size exceeds 2147483647"));
    EXPECT_EQ(result(), QStringLiteral("98"));
    // The very message of the search for the same values.
    platform().messages.clear();
    // The search reports its failure by returning 0. The window must not show that 0, which is why
    // the label above still reads 98.
    EXPECT_EQ(StatisticsUtilities::Calculating_n(5.0 / 100 * 0.001, 1e12), 0);
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(shown, platform().messages.front());
}

} // namespace
} // namespace lignovar::testing
