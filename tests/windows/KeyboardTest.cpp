// Every window from the keyboard: the order Tab visits the controls in,
// Ctrl+Tab and Ctrl+Shift+Tab out of the multi-line boxes, and Enter running
// Compute in the sampling, bushland, plantation and area windows.

#include "tests/windows/WindowTest.h"

#include "reference/BiomassUtilities.h"
#include "windows/CalculateAreaForm.h"
#include "windows/CustomizeEqForm.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/HelpForm.h"
#include "windows/OptionCalculForm.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/OptionSampleMethodForm.h"
#include "windows/OptionStandTypeForm.h"
#include "windows/SimpleRSampleForm.h"
#include "windows/StratifiedRSampleForm.h"
#include "windows/TextForm.h"
#include "windows/builders/MultiLineBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace lignovar::testing {
namespace {

class KeyboardTest : public WindowTest {};

// The row loop is the outer one, so names come out row by row, the way Tab crosses a line of
// boxes: {"TreeNbBox", "MortalUpDown"} with 2 rows gives TreeNbBox1, MortalUpDown1, TreeNbBox2,
// MortalUpDown2. Numbers start at 1, as in the object names, while the forms' arrays start at 0; 0
// rows give an empty list.
QStringList numbered(std::initializer_list<const char*> families, int rows)
{
    QStringList names;
    for (int k = 1; k <= rows; ++k)
        for (const char* family : families)
            names.append(QLatin1String(family) + QString::number(k));
    return names;
}

TEST_F(KeyboardTest, SimpleRandomSamplingChainRunsFromTheCloneToCompute)
{
    SimpleRSampleForm form;
    // With nothing ticked, the chain holds no value box: each check box is followed directly by
    // the next input. CloneRadio[0] carries the object name CloneRadio1.
    EXPECT_EQ(focusChain(&form, form.CloneRadio[0], form.CalculateButton),
              (QStringList{"CloneRadio1", "OtherMeanCheckBox", "OtherVarCheckBox", "PrecisioNumUpDown", "NcheckBox",
                           "CalculateButton"}));
    // Each tick brings its own box into the chain right after the check box. Only the boxes of the
    // chosen clone join: index 2 is checked, so CloneMeanBox3 and CloneVarBox3 appear and those of
    // the other clones stay out. NcheckBox brings in two controls, the N box and the mortality
    // rate.
    form.CloneRadio[2]->setChecked(true);
    form.OtherMeanCheckBox->setChecked(true);
    form.OtherVarCheckBox->setChecked(true);
    form.NcheckBox->setChecked(true);
    EXPECT_EQ(
        focusChain(&form, form.CloneRadio[2], form.CalculateButton),
        (QStringList{"CloneRadio3", "OtherMeanCheckBox", "CloneMeanBox3", "OtherVarCheckBox", "CloneVarBox3",
                     "PrecisioNumUpDown", "NcheckBox", "NvalueTxtBox", "MortalRateNumUpDown", "CalculateButton"}));
}

TEST_F(KeyboardTest, StratifiedChainRunsAcrossEachStratumRow)
{
    StratifiedRSampleForm form;
    form.nbStratUpDown->setValue(3);
    // Three strata of four boxes each, between the two leading spin boxes and Compute: 2 + 12 + 1
    // = 15 names.
    const QStringList expected = QStringList({"nbStratUpDown", "PrecisioNumUpDown"})
                                 + numbered({"TreeNbBox", "MortalUpDown", "StratMeanBox", "StratVarBox"}, 3)
                                 + QStringList(QStringLiteral("CalculateButton"));
    EXPECT_EQ(focusChain(&form, form.nbStratUpDown, form.CalculateButton), expected);
}

TEST_F(KeyboardTest, AreaChainLeavesTheVertexBoxForTheButtons)
{
    CalculateAreaForm form;
    EXPECT_EQ(focusChain(&form, form.mtCoordUnitButton, form.HelpButton),
              (QStringList{"mtCoordUnitButton", "CoordinaRichTextBox", "SelectFilebutton", "ClearButton",
                           "CalculAreaButton", "BackButton", "OpenInputsButton", "SaveInputsButton", "HelpButton"}));
    // The other unit adds CoordSystemOptionBox between the unit buttons and the vertex box. The
    // walk starts from the newly checked radio button, and this time it ends at Compute, since the
    // rest of the chain is covered above.
    form.long_latUnitButton->setChecked(true);
    EXPECT_EQ(focusChain(&form, form.long_latUnitButton, form.CalculAreaButton),
              (QStringList{"long_latUnitButton", "CoordSystemOptionBox", "CoordinaRichTextBox", "SelectFilebutton",
                           "ClearButton", "CalculAreaButton"}));
}

TEST_F(KeyboardTest, BushlandChainFollowsTheForm)
{
    GlobalUncultiInfoForm form;
    EXPECT_EQ(
        focusChain(&form, form.PlacetextBox, form.CalculateButton),
        (QStringList{"PlacetextBox", "AreaTextBox", "HectareradioButton", "CalculAreaButton", "PlotAreaBox",
                     "HaPlotRdButton", "DiamHeightRichTextBox", "SelectFilebutton", "mmDiamUnitButton",
                     "cmHeightUnitButton", "StopHeightsButton", "Custombutton", "CustoFileButoon", "CalculateButton"}));
}

TEST_F(KeyboardTest, PlantationChainTakesThePopulationThenEachStratumRow)
{
    GlobalPlantInfoForm form;
    // The head and tail are the same for both sampling methods; only the population controls
    // between them change, so each expectation is put together as head + population + tail.
    const QStringList head{"SpeciescomboBox",  "PlacetextBox",       "AreaTextBox",
                           "CalculAreaButton", "HectareradioButton", "SimpleRSampRd"};
    const QStringList tail{"DiamHeightRichTextBox", "SelectFilebutton", "mmDiamUnitButton", "cmHeightUnitButton",
                           "CalculateButton"};
    EXPECT_EQ(focusChain(&form, form.SpeciescomboBox, form.CalculateButton),
              head + (QStringList{"TotTreeNbTxtBox", "MortalRateNumUpDown"}) + tail);
    // Stratified sampling takes TotTreeNbTxtBox and the single mortality rate out of the chain and
    // puts in the stratum count and ten rows of two boxes, 21 names in all.
    form.StratifRSampRd->setChecked(true);
    form.nbStratUpDown->setValue(10);
    // Tab enters a group of radio buttons at its first one, checked or not.
    EXPECT_EQ(focusChain(&form, form.SpeciescomboBox, form.CalculateButton),
              head + QStringList(QStringLiteral("nbStratUpDown")) + numbered({"TreeNbBox", "MortalUpDown"}, 10) + tail);
}

TEST_F(KeyboardTest, ResultChainFollowsTheScreenAndPassesOverEmptyNotes)
{
    // A bushland result: its figures in tabs, no notes beside the buttons.
    GlobalUncultiInfoForm bushland;
    bushland.show();
    fillingBushlandExample(bushland);
    click(bushland.CalculateButton);
    std::vector<TextForm*> results = visibleWindows<TextForm>();
    // The fatal form of the check is needed here: front() on an empty vector is undefined, so the
    // test has to stop if no result window opened.
    ASSERT_EQ(results.size(), 1u);
    TextForm& plots = *results.front();
    // qt_tabwidget_tabbar is the name Qt itself gives to the tab bar inside a QTabWidget.
    // ExplainsTextBox is missing from this list because its notes are empty here; the stratified
    // result below has it.
    EXPECT_EQ(focusChain(&plots, plots.RapporRichTextBox, plots.CloseButton),
              (QStringList{"RapporRichTextBox", "qt_tabwidget_tabbar", "OtherPrecisionTextBox", "ExpotTxtButton",
                           "ExportDetailsButton", "SavePdfButton", "PrintButton", "CloseButton"}))
        << "the tabs of the chart and the stand table, then the plan";
    // The first result has to be gone before the plantation computes, or the count of visible
    // TextForm windows below would be 2 instead of 1. The reference plots must not be used after
    // this.
    plots.close();
    deleteClosedWindows();

    // A stratified plantation: its footnote is read after the figures.
    GlobalPlantInfoForm plantation;
    plantation.show();
    fillingStratifiedExample(plantation);
    click(plantation.CalculateButton);
    results = visibleWindows<TextForm>();
    ASSERT_EQ(results.size(), 1u);
    TextForm& strata = *results.front();
    EXPECT_EQ(focusChain(&strata, strata.RapporRichTextBox, strata.CloseButton),
              (QStringList{"RapporRichTextBox", "OtherPrecisionTextBox", "ExplainsTextBox", "ExpotTxtButton",
                           "ExportDetailsButton", "SavePdfButton", "PrintButton", "CloseButton"}));
    // Neither computation raised a message, so both examples were accepted as they stand and the
    // chains above belong to real results.
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(KeyboardTest, HelpAndEquationEditorChainsFollowTheScreen)
{
    HelpForm help(HelpCode::GlobalUncultiInfoForm);
    EXPECT_EQ(focusChain(&help, help.HelpRichTextBox, help.CloseButton),
              (QStringList{"HelpRichTextBox", "UserGuideButton", "CloseButton"}));
    CustomizeEqForm editor;
    EXPECT_EQ(
        focusChain(&editor, editor.Eq1Button, editor.HelpButton),
        (QStringList{"Eq1Button", "SppCodetextBox", "ParamAbox", "ParamBbox", "mmDiamUnitButton", "cmHeightUnitButton",
                     "grBiomUnitButton", "AddSppButton", "SaveButton", "DeleteCustom", "CloseButton", "HelpButton"}))
        << "the first form takes a and b only";
}

TEST_F(KeyboardTest, ChoiceWindowsTakeTheirChoicesThenBackAndHelp)
{
    // The language and task windows have no BackButton in their chains; the stand and sampling
    // method windows visit it just before HelpButton.
    OptionLangageMainForm language;
    EXPECT_EQ(focusChain(&language, language.EnglishButton, language.HelpButton),
              (QStringList{"EnglishButton", "FrancaisButton", "HelpButton"}));
    OptionCalculForm task;
    EXPECT_EQ(focusChain(&task, task.CalculBiomButton, task.HelpButton),
              (QStringList{"CalculBiomButton", "SampleMethodButton", "HelpButton"}));
    OptionStandTypeForm stand;
    EXPECT_EQ(focusChain(&stand, stand.PlantationButton, stand.HelpButton),
              (QStringList{"PlantationButton", "UncultLandButton", "BackButton", "HelpButton"}));
    OptionSampleMethodForm method;
    EXPECT_EQ(focusChain(&method, method.SimpleRSampleButton, method.HelpButton),
              (QStringList{"SimpleRSampleButton", "StratRSampleButton", "BackButton", "HelpButton"}));
}

// Tab types a tab in each multi-line box; Ctrl+Tab and Ctrl+Shift+Tab move
// on and back without typing anything, as the box's tooltip says.
TEST_F(KeyboardTest, ControlTabLeavesEveryMultiLineBox)
{
    // The controls are given by object name, not by pointer, because they exist only once make has
    // built the form. before and after are the controls expected to have the focus after
    // Ctrl+Shift+Tab and Ctrl+Tab from the box.
    struct Row {
        const char* name;
        std::function<std::unique_ptr<Form>()> make;
        const char* box;
        const char* before;
        const char* after;
    };
    // Going backwards does not always retrace the forward chain: Tab reaches the bushland box from
    // HaPlotRdButton, as the chain test above lists, but Ctrl+Shift+Tab out of it lands on
    // SqMtPlotRdButton, another button of the plot area's unit.
    const Row rows[] = {
        {"bushland", [] { return std::make_unique<GlobalUncultiInfoForm>(); }, "DiamHeightRichTextBox",
         "SqMtPlotRdButton", "SelectFilebutton"},
        {"plantation", [] { return std::make_unique<GlobalPlantInfoForm>(); }, "DiamHeightRichTextBox",
         "MortalRateNumUpDown", "SelectFilebutton"},
        {"area", [] { return std::make_unique<CalculateAreaForm>(); }, "CoordinaRichTextBox", "mtCoordUnitButton",
         "SelectFilebutton"},
    };
    for (const bool french : {false, true}) {
        // The language is set before make() runs, so each form is built in it; the tooltip check
        // below depends on that order.
        french ? useFrench() : useEnglish();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const std::unique_ptr<Form> form = row.make();
            auto* box = child<QPlainTextEdit>(form.get(), row.box);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->toolTip(), french ? MultiLineBox::FrenchToolTip : MultiLineBox::EnglishToolTip);
            focusing(form.get(), box);
            // Typing on both sides of the Tab shows that the tab character went in at the cursor
            // and that the box kept the focus for the 2.
            QTest::keyClicks(box, QStringLiteral("1"));
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::keyClicks(box, QStringLiteral("2"));
            EXPECT_EQ(box->toPlainText(), QStringLiteral("1\t2"));
            EXPECT_EQ(QApplication::focusWidget(), box);
            QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(row.after));
            // Ctrl+Tab has just moved the focus to the next control, so the box needs it back
            // before the move the other way can be tried.
            box->setFocus(Qt::TabFocusReason);
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so Key_Tab
            // with Shift would not be what a keyboard sends.
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(row.before));
            EXPECT_EQ(box->toPlainText(), QStringLiteral("1\t2")) << "nothing typed by Ctrl+Tab";
        }
    }
    // The loop compares each tooltip with the constant only; the English wording itself is pinned
    // here.
    EXPECT_EQ(MultiLineBox::EnglishToolTip,
              QStringLiteral("Tab types a tab here; Ctrl+Tab moves to the next control, Ctrl+Shift+Tab to the "
                             "previous one."));
}

TEST_F(KeyboardTest, EnterRunsComputeInTheSimpleSamplingWindow)
{
    SimpleRSampleForm form;
    // Three kinds of control that could treat Enter in their own way: a spin box, a radio button
    // and a check box.
    for (QWidget* from : std::initializer_list<QWidget*>{form.PrecisioNumUpDown, form.CloneRadio[5], form.NcheckBox}) {
        // The label is set back on each pass, so a 98 left by the pass before cannot stand in for
        // a computation that never ran.
        form.SizeValueLabel->setText(QStringLiteral("0"));
        form.CloneRadio[5]->setChecked(true);
        focusing(&form, from);
        // The key goes to whichever widget holds the focus once focusing() is done, as it would
        // from a real keyboard, and not straight to from.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(form.SizeValueLabel->text(), QStringLiteral("98")) << from->objectName().toStdString();
    }
    form.NcheckBox->setChecked(true);
    focusing(&form, form.NvalueTxtBox);
    QTest::keyClicks(form.NvalueTxtBox, QStringLiteral("100"));
    // A mouse click gives the reference figure with N = 100. It has to differ from 98, which shows
    // that N is taken into account, and the keypad's Enter must then give the same figure.
    click(form.CalculateButton);
    const QString withN = form.SizeValueLabel->text();
    EXPECT_NE(withN, QStringLiteral("98"));
    form.SizeValueLabel->setText(QStringLiteral("0"));
    focusing(&form, form.NvalueTxtBox);
    // Qt has two key codes: Key_Return for the main keyboard and Key_Enter, with the keypad
    // modifier, for the numeric keypad. Both have to run Compute.
    QTest::keyClick(form.NvalueTxtBox, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.SizeValueLabel->text(), withN) << "the keypad's Enter in the N box";
    EXPECT_TRUE(platform().messages.empty());
    // Enter on another button presses that one; the typed inputs are not kept.
    focusing(&form, form.BackButton);
    // The answer is queued before the key press, because the question about saving comes up while
    // the key is still being handled.
    platform().saveQuestionAnswers = {SaveAnswer::Discard};
    QTest::keyClick(form.BackButton, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(KeyboardTest, EnterRunsComputeInTheStratifiedSamplingWindow)
{
    StratifiedRSampleForm form;
    // One line per stratum, in the order tree number, mean, variance. Only rows 0 and 1 are
    // filled, and the stratum count stays as the form opens with it.
    const char* rows[2][3] = {{"1000", "1500", "2000000"}, {"500", "2500", "4000000"}};
    for (int k = 0; k < 2; ++k) {
        form.TreeNbBox[k]->setText(QLatin1String(rows[k][0]));
        form.StratMeanBox[k]->setText(QLatin1String(rows[k][1]));
        form.StratVarBox[k]->setText(QLatin1String(rows[k][2]));
    }
    // Index 1 is the second stratum; the first keeps the mortality the form opens with.
    form.MortalUpDown[1]->setValue(10);
    form.PrecisioNumUpDown->setValue(10);
    focusing(&form, form.StratVarBox[1]);
    QTest::keyClick(form.StratVarBox[1], Qt::Key_Return);
    EXPECT_EQ(form.SizeValueLabel->text(), QStringLiteral("263"));
    EXPECT_EQ(form.nLabel[0]->text(), QStringLiteral("161"));
}

TEST_F(KeyboardTest, EnterRunsComputeInTheBushlandWindowButNotInTheDataBox)
{
    GlobalUncultiInfoForm form;
    // A dialog presses its default button when Enter reaches it unhandled, which is how Enter in a
    // line edit comes to run Compute.
    EXPECT_TRUE(form.CalculateButton->isDefault());
    fillingBushlandExample(form);
    // Kept so that the data can be put back once Enter has added its line break.
    const QString data = form.DiamHeightRichTextBox->toPlainText();
    focusing(&form, form.DiamHeightRichTextBox);
    QTest::keyClick(form.DiamHeightRichTextBox, Qt::Key_Return);
    EXPECT_TRUE(visibleWindows<TextForm>().empty()) << "Enter in the data box starts a new line";
    // Exactly one character more: the line break went into the text, and nothing else changed its
    // length.
    EXPECT_EQ(form.DiamHeightRichTextBox->toPlainText().size(), data.size() + 1);
    // Puts the example back without the extra line break, so the computation below runs on the
    // data as supplied.
    form.DiamHeightRichTextBox->setPlainText(data);
    focusing(&form, form.PlotAreaBox);
    QTest::keyClick(form.PlotAreaBox, Qt::Key_Return);
    EXPECT_EQ(visibleWindows<TextForm>().size(), 1u);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(KeyboardTest, EnterRunsComputeInThePlantationWindow)
{
    GlobalPlantInfoForm form;
    EXPECT_TRUE(form.CalculateButton->isDefault());
    form.SpeciescomboBox->setCurrentIndex(4);
    form.AreaTextBox->setText(QStringLiteral("2.5"));
    // The simple sampling example takes one tree total for the whole stand, so no stratum row is
    // filled.
    form.TotTreeNbTxtBox->setText(QStringLiteral("10000"));
    form.DiamHeightRichTextBox->setPlainText(exampleText("plantation-simple.txt"));
    focusing(&form, form.TotTreeNbTxtBox);
    QTest::keyClick(form.TotTreeNbTxtBox, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(visibleWindows<TextForm>().size(), 1u);
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(KeyboardTest, EnterRunsComputeInTheAreaWindowButNotInTheVertexBox)
{
    CalculateAreaForm form;
    focusing(&form, form.CoordinaRichTextBox);
    // The four corners of a square of side 100: in metres 100 x 100 = 10,000 square metres, the 1
    // hectare expected at the end. Return and the keypad's Enter take turns between the corners,
    // as both have to start a new line here.
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("0,0"));
    QTest::keyClick(form.CoordinaRichTextBox, Qt::Key_Return);
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("100,0"));
    QTest::keyClick(form.CoordinaRichTextBox, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("100,100"));
    QTest::keyClick(form.CoordinaRichTextBox, Qt::Key_Return);
    QTest::keyClicks(form.CoordinaRichTextBox, QStringLiteral("0,100"));
    EXPECT_EQ(form.CoordinaRichTextBox->toPlainText(), QStringLiteral("0,0\n100,0\n100,100\n0,100"));
    EXPECT_TRUE(platform().messages.empty()) << "Enter in the vertex box starts a new line";
    QTest::keyClick(form.CoordinaRichTextBox, Qt::Key_Tab, Qt::ControlModifier);
    // An empty answer stands for a file dialog closed without a choice, so the typed corners stay
    // in the box for the computation below.
    platform().openAnswers = {std::nullopt};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.SelectFilebutton);
    ASSERT_EQ(platform().openRequests.size(), 1u) << "Enter on Select File presses it";
    // From a radio button, unlike from Select File, Enter falls through to Compute.
    focusing(&form, form.mtCoordUnitButton);
    QTest::keyClick(form.mtCoordUnitButton, Qt::Key_Return);
    EXPECT_EQ(platform().texts(), QStringList{"Area calculated:  1Hectares"});
    // Compared without a tolerance: the area in hectares has to come out as exactly 1.
    EXPECT_EQ(form.Area, 1.0f);
}

} // namespace
} // namespace lignovar::testing
