// What the simple and the stratified random sampling windows share: their
// texts in both languages, how the sampling method window opens them, and
// their help.

#include "tests/windows/WindowTest.h"

#include "windows/HelpForm.h"
#include "windows/OptionSampleMethodForm.h"
#include "windows/SimpleRSampleForm.h"
#include "windows/StratifiedRSampleForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lignovar::testing {
namespace {

// Runs the same tests on both sampling windows, with all that differs between them held in one
// WindowCase each. The text tests build a window through the case's factory and compare its title,
// the shared texts and its own texts in one language. The opening test starts from the sampling
// method window instead, clicks the button named by the case, opens the help and goes back,
// checking which windows are visible and which are deleted.
struct TextCase {
    // The name by which child() looks up the control in the window.
    const char* control;
    const char* english;
    const char* french;
};

// The controls of SampleSizeForm, with the same texts in both windows.
const TextCase SharedTexts[] = {
    {"PrecisionLabel", "Precision (%)", "Précision(%)"},
    {"PrecIntervLabel", "(5-50%)", "(5-50%)"},
    {"MeanLabel", "Mean", "Moyenne"},
    {"MeanLb_gram", "(grams)", "(grammes)"},
    {"VarLabel", "Variance", "Variance"},
    {"SampleSizeLabel", "Sample size (n) calculated: ", "Taille de l'echantillon calculée:"},
    {"SizeValueLabel", "0", "0"},
    {"CalculateButton", "Compute", "Calculer"},
    {"BackButton", "Back", "Précédent"},
    {"HelpLabel", "Help", "Aide"},
};

struct WindowCase {
    const char* name;
    // A factory and not a ready window, because the table is a static object and a QWidget can
    // only be created once the application object exists.
    std::function<std::unique_ptr<SampleSizeForm>()> make;
    const char* englishTitle;
    const char* frenchTitle;
    // Checked in addition to SharedTexts, so a control that both windows show alike belongs there.
    std::vector<TextCase> ownTexts;
    // The button of the sampling method window that opens it, and the
    // window it opened last.
    const char* openingButton;
    // Reads the pointer that the sampling method window holds after the click. The two members
    // have different types, so each lambda states SampleSizeForm* as its return type.
    std::function<SampleSizeForm*(const OptionSampleMethodForm&)> opened;
    // Given to a HelpForm built by the test, whose text the help opened from the window must
    // match.
    int helpCode;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// A row added here is run through all three tests. Texts are compared exactly, including the blank
// at the end of the first English title. Where two labels form one phrase, the word order differs:
// "Stratum" and "n Value" in English, "Valeur de n" and "de la strate" in French.
const WindowCase Windows[] = {
    {"SimpleRSampleForm",
     [] { return std::make_unique<SimpleRSampleForm>(); },
     "LIGNOVAR - Calculating n - Simple Random Sampling ",
     "SYLVANOR - Calcul de n - Échantillonnage aléatoire simple",
     {
         {"MortalityRateLabel", "Mortality rate (%)", "Taux de mortalité(%)"},
         {"MortIntervLabel", "(0-40%)", "(0-40%)"},
         {"EstimMeanVarLabel",
          "Estimate of the  mean biomass and variance of the clone for the calculation of sample size (n)",
          "Estimés de la moyenne de la biomasse et de la variance du clone pour le calcul de la taille de "
          "l'échantillon (n)"},
         {"CloneLabel", "Clone", "Clone"},
         {"OtherMeanCheckBox", "Other Mean", "Autre moyenne"},
         {"OtherVarCheckBox", "Other Variance", "Autre variance"},
         {"NcheckBox", "Give Population Size (N)", "Entrer la taille de la population(N)"},
         {"NvalueLabel", "N", "N"},
     },
     "SimpleRSampleButton",
     [](const OptionSampleMethodForm& method) -> SampleSizeForm* { return method.simpleRSampleForm; },
     4},
    {"StratifiedRSampleForm",
     [] { return std::make_unique<StratifiedRSampleForm>(); },
     "LIGNOVAR - Calculating n - Stratified Random Sampling",
     "SYLVANOR - Calcul de n - Échantillonnage aléatoire stratifié",
     {
         {"NbStratLabel", "Number of strata", "Nombre de strates"},
         {"EstimMeanVarLabel", "Estimate of the mean biomass and variance for the calculation of sample size (n)",
          "Estimés de la moyenne de la biomasse et de la variance pour le calcul de la taille de l'échantillon (n)"},
         {"StratLabel", "Stratum", "Strate"},
         {"NbTreelabel1", "Number", "Nombre"},
         {"NbTreelabel2", "of trees", "d'arbres"},
         {"MortStratLabel", "Mortality", "Mortalité"},
         {"MortIntervLabel", "(0-40%)", "(0-40%)"},
         {"NStratLabel1", "Stratum", "Valeur de n"},
         {"NStratLabel2", "n Value", "de la strate"},
     },
     "StratRSampleButton",
     [](const OptionSampleMethodForm& method) -> SampleSizeForm* { return method.stratifiedRSampleForm; },
     5},
};

// Handles labels and, through QAbstractButton, push buttons and check boxes. Another kind of
// control would give a null cast that is dereferenced, so the tables may name only these.
QString textOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return qobject_cast<const QAbstractButton*>(control)->text();
}

class SampleSizeFormTest : public WindowTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    // Every text of the window, in English or in French.
    void expectTexts(bool french)
    {
        const WindowCase& c = GetParam();
        // The window is built here, so the caller must have chosen the language before.
        const std::unique_ptr<SampleSizeForm> window = c.make();
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(french ? c.frenchTitle : c.englishTitle));
        // Works on a copy, so the shared table stays the same for the next case.
        std::vector<TextCase> texts(std::begin(SharedTexts), std::end(SharedTexts));
        texts.insert(texts.end(), c.ownTexts.begin(), c.ownTexts.end());
        for (const TextCase& text : texts)
            EXPECT_EQ(textOf(child<QWidget>(window.get(), text.control)),
                      QString::fromUtf8(french ? text.french : text.english))
                << text.control;
    }
};

TEST_P(SampleSizeFormTest, TextsInEnglish) { expectTexts(false); }

TEST_P(SampleSizeFormTest, TextsInFrench)
{
    // Has to come before expectTexts, which builds the window.
    useFrench();
    expectTexts(true);
}

TEST_P(SampleSizeFormTest, OpensInPlaceOfTheSamplingMethodWindowAndClosesWithItsHelp)
{
    const WindowCase& c = GetParam();
    OptionSampleMethodForm method;
    method.show();
    click(child<QPushButton>(&method, c.openingButton));
    // A QPointer turns null when its object is deleted, which the last two checks rely on; a plain
    // pointer would be left dangling.
    const QPointer<SampleSizeForm> opened = c.opened(method);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(method.isVisible());

    click(opened->HelpButton);
    const QPointer<HelpForm> help = opened->lastHelpForm;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    HelpForm expected(c.helpCode);
    // Compares with a form built from the expected code, so the help text can be reworded without
    // changing this test.
    EXPECT_EQ(help->HelpRichTextBox->toPlainText(), expected.HelpRichTextBox->toPlainText());

    // Only the sampling window is told to close. The help is left open, so its deletion below
    // shows that it goes with the window that opened it.
    click(opened->BackButton);
    EXPECT_TRUE(method.isVisible());
    // Carries out the deletion of the closed windows now, before the pointers are checked.
    deleteClosedWindows();
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(help, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, SampleSizeFormTest, ::testing::ValuesIn(Windows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lignovar::testing
