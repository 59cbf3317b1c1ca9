// The "Next inventory" panel of the result windows: the plan of the
// inventory just computed for 5, 10, 15, 20 % and a typed precision.

#include "windows/widgets/NextInventoryPanel.h"
#include "bushland/BushlandComputation.h"
#include "plantation/PlantationComputation.h"
#include "tests/windows/WindowTest.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/TextForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace lignovar::testing {
namespace {

using namespace StatisticsUtilities;

// Holds the panel's table, note and precision box to figures the tests work out beside it. Two
// tests fill a whole window from an example, press Calculate and find the panel in the result; the
// others hand a small SamplePlanBasis straight to a panel. The expected numbers come from
// Planning_NextInventory, so what is checked is that the panel shows that function's answers, not
// the arithmetic inside it. Rows 0 to 3 hold the fixed precisions and row 4 follows the typed one.
class NextInventoryPanelTest : public WindowTest {
protected:
    // The columns are precision, number needed and number still to measure. Each cell must have an
    // item, because QTableWidget gives null for a cell that was never set.
    static QStringList row(const NextInventoryPanel& panel, int index)
    {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells.append(panel.PlanTable->item(index, column)->text());
        return cells;
    }

    // The cells a row shows for the plan of precision.
    static QStringList expectedRow(const SamplePlanBasis& basis, double precision, const QString& shown)
    {
        const PlannedSample planned = Planning_NextInventory(basis, precision);
        // n is optional. Without a plan this gives "-1", which never equals the dash the panel
        // shows, so a wrong use of the helper fails in the comparison.
        QString needed = QString::number(planned.n.value_or(-1));
        QStringList strata;
        for (const int n : planned.StratumN)
            strata.append(QString::number(n));
        // A total of 12 with strata of 5, 4 and 3 reads "12 (5 + 4 + 3)"; a simple sample has no
        // strata and reads "12".
        if (!strata.isEmpty())
            needed += QStringLiteral(" (") + strata.join(QStringLiteral(" + ")) + QLatin1Char(')');
        // The words are English, so the French tests write their expected cells out themselves.
        const QString more = planned.More > 0 ? QString::number(planned.More) : QStringLiteral("already reached");
        return {shown, needed, more};
    }

    // Keys run from 1 in the order given, so equal values, such as the two 2.0 of the twelve
    // plants below, stay separate entries.
    static BiomassDic valuesOf(std::initializer_list<double> values)
    {
        BiomassDic dic;
        int key = 0;
        for (const double value : values)
            dic.emplace(++key, value);
        return dic;
    }
};

TEST_F(NextInventoryPanelTest, BushlandResultPlansFromItsOwnPlots)
{
    GlobalUncultiInfoForm window;
    window.show();
    fillingBushlandExample(window);
    click(window.CalculateButton);
    const std::vector<TextForm*> results = visibleWindows<TextForm>();
    // Stops the test unless there is exactly one result, since front on an empty vector is
    // undefined.
    ASSERT_EQ(results.size(), 1u);
    const auto* panel = child<NextInventoryPanel>(results.front(), "NextInventoryPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), QStringLiteral("Next inventory"));

    // Has to describe the same inventory that fillingBushlandExample enters in the window; the
    // expected rows come from this second computation.
    BushlandRequest request;
    request.landArea = 12.5;
    request.plotArea = 0.01;
    request.dataText = exampleText("bushland-inventory.txt");
    DataStrctUnCultived data;
    const BushlandResult computed = ComputingBushlandReport(data, request);
    // Shows that the example text was really read, and fixes the "6 plots measured" that the note
    // is compared with.
    ASSERT_EQ(computed.plan.Measured, 6);
    EXPECT_EQ(row(*panel, 0), expectedRow(computed.plan, 5, QStringLiteral("±5 %")));
    EXPECT_EQ(row(*panel, 1), expectedRow(computed.plan, 10, QStringLiteral("±10 %")));
    EXPECT_EQ(row(*panel, 2), expectedRow(computed.plan, 15, QStringLiteral("±15 %")));
    EXPECT_EQ(row(*panel, 3), expectedRow(computed.plan, 20, QStringLiteral("±20 %")));
    // Nothing has been typed yet, so the row of the free precision holds dashes, its label
    // included.
    EXPECT_EQ(row(*panel, 4), QStringList({"—", "—", "—"}));
    EXPECT_EQ(panel->PlanTable->horizontalHeaderItem(1)->text(), QStringLiteral("Plots needed"));
    // The note tells what the plan of ±5 % gives.
    const PlannedSample first = Planning_NextInventory(computed.plan, 5);
    // n is dereferenced for the note just below, so a plan without it has to stop the test.
    ASSERT_TRUE(first.n);
    EXPECT_EQ(panel->PlanNoteLabel->text(),
              QStringLiteral("95 % confidence, from the variance of this inventory (6 plots measured). ")
                  + QString::number(*first.n) + QStringLiteral(" plots give ±")
                  + QString::number(first.HalfWidth, 'f', 1)
                  + QStringLiteral(" %. The variance of a small inventory is itself uncertain: plan a margin."));
}

TEST_F(NextInventoryPanelTest, FrenchNoteTellsWhatThePlanGivesWithTheDecimalComma)
{
    useFrench();
    // The language and the regional separator are switched separately: one gives the French words,
    // the other the decimal comma. Both are set before the panel is built.
    useFrenchRegionalSettings();
    const SamplePlanBasis basis = Basing_SamplePlan_Simple(
        PlanSampleUnit::Plot, valuesOf({13192.38, 21367.81, 9120.5, 30111.0, 15007.25, 13717.2}), 1250);
    NextInventoryPanel panel(basis);
    panel.show();
    const PlannedSample first = Planning_NextInventory(basis, 5);
    ASSERT_TRUE(first.n);
    // QString::number writes a point whatever the regional settings, so the comma is put in by
    // hand: 4.9 becomes "4,9".
    const QString gives = QString::number(first.HalfWidth, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_TRUE(panel.PlanNoteLabel->text().contains(QString::number(*first.n) + QStringLiteral(" parcelles donnent ±")
                                                     + gives + QStringLiteral(" %. ")))
        << panel.PlanNoteLabel->text().toStdString();
}

TEST_F(NextInventoryPanelTest, StratifiedResultPlansEveryStratum)
{
    GlobalPlantInfoForm form;
    form.show();
    fillingStratifiedExample(form);
    click(form.CalculateButton);
    ASSERT_TRUE(form.resultForm);
    const auto* panel = child<NextInventoryPanel>(form.resultForm, "NextInventoryPanel");
    ASSERT_NE(panel, nullptr);

    PlantationComputeInput input;
    // Repeats by hand the inventory that fillingStratifiedExample enters in the form; the two must
    // stay in step, or the rows differ.
    input.IsSimpleRS = false;
    input.CloneSelected = 12;
    input.Area = 4;
    input.TreeData = exampleText("plantation-stratified.txt");
    input.Strata = {{QStringLiteral("1000")}, {QStringLiteral("1000")}, {QStringLiteral("1000")}};
    DataStrctPlantation data;
    const PlantationComputeResult computed = ProcessingBiomass(data, input);
    // If the plan had no strata, expectedRow would leave out its bracketed part and the loop could
    // pass without testing any stratum.
    ASSERT_TRUE(computed.Plan.Stratified);
    ASSERT_EQ(computed.Plan.Strata.size(), 3u);
    for (int index = 0; index < 4; ++index) {
        const double precision = PlanPrecisions[index];
        // arg writes a whole double without decimals, so 5.0 gives the label "±5 %".
        EXPECT_EQ(row(*panel, index), expectedRow(computed.Plan, precision, QStringLiteral("±%1 %").arg(precision)))
            << precision;
    }
    // The heading follows the sampling unit: plants here, plots in the bushland result.
    EXPECT_EQ(panel->PlanTable->horizontalHeaderItem(1)->text(), QStringLiteral("Plants needed"));
}

TEST_F(NextInventoryPanelTest, TypedPrecisionUsesTheRegionalSeparatorAndItsRange)
{
    useFrench();
    useFrenchRegionalSettings();
    // Twelve plants that vary little: ±50 % is already reached.
    const SamplePlanBasis basis = Basing_SamplePlan_Simple(
        PlanSampleUnit::Plant, valuesOf({2.0, 2.1, 1.9, 2.2, 1.8, 2.05, 1.95, 2.15, 1.85, 2.0, 2.1, 1.9}), 5000);
    NextInventoryPanel panel(basis);
    panel.show();
    EXPECT_EQ(panel.title(), QStringLiteral("Prochain inventaire"));
    EXPECT_EQ(panel.OtherPrecisionLabel->text(), QStringLiteral("Autre précision (1-50 %)"));

    // Typed key by key with a point, as on a numeric keypad; the box must turn it into the
    // regional comma.
    QTest::keyClicks(panel.OtherPrecisionTextBox, QStringLiteral("3.25"));
    EXPECT_EQ(panel.OtherPrecisionTextBox->text(), QStringLiteral("3,25"));
    const PlannedSample narrow = Planning_NextInventory(basis, 3.25);
    EXPECT_EQ(row(panel, 4),
              QStringList({QStringLiteral("±3,25 %"), QString::number(*narrow.n), QString::number(narrow.More)}));

    struct Typed {
        const char* text;
        // All three cells of row 4. A refused text blanks the precision cell too, not only the two
        // numbers.
        QStringList cells;
        QString problem; // shown under the box
    };
    const QStringList none{"—", "—", "—"};
    // 1 and 50 are accepted, so both ends belong to the range; 0,5 and 50,01 fall just outside.
    // 12,345 lies inside but has three decimals, so it gets its own reason. An empty box is no
    // error and shows none.
    const Typed typed[] = {
        {"50",
         {QStringLiteral("±50 %"), QString::number(*Planning_NextInventory(basis, 50).n),
          QStringLiteral("déjà atteinte")},
         QString()},
        {"1",
         {QStringLiteral("±1 %"), QString::number(*Planning_NextInventory(basis, 1).n),
          QString::number(Planning_NextInventory(basis, 1).More)},
         QString()},
        {"0,5", none, QStringLiteral("La précision va de 1 à 50 %.")},
        {"0", none, QStringLiteral("La précision va de 1 à 50 %.")},
        {"55", none, QStringLiteral("La précision va de 1 à 50 %.")},
        {"50,01", none, QStringLiteral("La précision va de 1 à 50 %.")},
        {"12,345", none, QStringLiteral("Au plus deux décimales.")},
        {",", none, QStringLiteral("« , » n'est pas un nombre.")},
        {"", none, QString()},
    };
    for (const Typed& t : typed) {
        // keyClicks adds to the text already there, so without this "1" typed after "50" would
        // read "501".
        panel.OtherPrecisionTextBox->clear();
        QTest::keyClicks(panel.OtherPrecisionTextBox, QString::fromLatin1(t.text));
        EXPECT_EQ(row(panel, 4), t.cells) << t.text;
        EXPECT_EQ(panel.OtherPrecisionProblemLabel->text(), t.problem) << t.text;
    }
    // A reason takes a line kept for it: the panel keeps its size.
    const QSize size = panel.size();
    panel.OtherPrecisionTextBox->setText(QStringLiteral("55"));
    EXPECT_EQ(panel.size(), size);
    // The fixed rows stay as they were.
    EXPECT_EQ(row(panel, 0).at(0), QStringLiteral("±5 %"));
}

TEST_F(NextInventoryPanelTest, RefusedPrecisionSaysWhyInEnglish)
{
    const SamplePlanBasis basis =
        Basing_SamplePlan_Simple(PlanSampleUnit::Plant, valuesOf({2.0, 2.1, 1.9, 2.2, 1.8, 2.05}), 5000);
    NextInventoryPanel panel(basis);
    panel.show();
    // The accepted "12.5" comes last, to show that the reason of the refused text before it goes
    // away.
    const std::pair<const char*, const char*> typed[] = {
        {"55", "The precision goes from 1 to 50 %."},
        {"0", "The precision goes from 1 to 50 %."},
        {"12.345", "At most two decimals."},
        {"12.5", ""},
    };
    for (const auto& [text, problem] : typed) {
        // setText replaces the whole text at once, so no clearing is needed between cases.
        panel.OtherPrecisionTextBox->setText(QString::fromLatin1(text));
        EXPECT_EQ(panel.OtherPrecisionProblemLabel->text(), QString::fromUtf8(problem)) << text;
    }
}

TEST_F(NextInventoryPanelTest, ASinglePlotGivesNoPlanAndSaysWhy)
{
    // A sample variance divides by n - 1, which is 0 for a single value, so no number of plots can
    // be planned from it.
    const SamplePlanBasis basis = Basing_SamplePlan_Simple(PlanSampleUnit::Plot, valuesOf({17086}), 1250);
    NextInventoryPanel panel(basis);
    panel.show();
    // mid(1) drops the precision label, which these rows keep even though they have no plan.
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(row(panel, index).mid(1), QStringList({"—", "—"})) << index;
    QTest::keyClicks(panel.OtherPrecisionTextBox, QStringLiteral("10"));
    // 10 is a valid precision, so its label appears and only the two numbers are dashes, unlike a
    // refused text, which blanks all three cells.
    EXPECT_EQ(row(panel, 4), QStringList({QStringLiteral("±10 %"), "—", "—"}));
    // The cell's tooltip gives the same reason as the end of the note checked next.
    EXPECT_EQ(panel.PlanTable->item(4, 1)->toolTip(),
              QStringLiteral("a single plot was measured: its variance is unknown"));
    EXPECT_EQ(panel.PlanNoteLabel->text(),
              QStringLiteral("95 % confidence, from the variance of this inventory (1 plot measured). No plan: a "
                             "single plot was measured: its variance is unknown."));
}

} // namespace
} // namespace lignovar::testing
