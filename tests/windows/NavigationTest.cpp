// The language choice, the choice windows and the way they hide, reappear
// and end the program.

#include "tests/windows/WindowTest.h"

#include "reference/BiomassUtilities.h"
#include "windows/HelpForm.h"
#include "windows/OptionCalculForm.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/OptionSampleMethodForm.h"
#include "windows/OptionStandTypeForm.h"
#include "windows/TextForm.h"
#include "windows/services/QtPlatform.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <set>

namespace lignovar::testing {
namespace {

// Drives the program's windows by pressing their buttons, then checks which windows are visible,
// what text they carry and which objects still exist. Each test starts from a language window
// already on screen; chooseLanguage presses one of its buttons and returns the task window, from
// which the other windows are reached. The choice also sets BiomassUtilities::Lng, which the whole
// program shares, so it has to come before any window whose captions are checked. Tables of rows
// feed the parameterised tests, and a test that asks whether a closed window is gone calls
// deleteClosedWindows first.
class NavigationTest : public WindowTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so language already exists here;
    // only showing it waits for the base class's set-up.
    void SetUp() override
    {
        WindowTest::SetUp();
        language.show();
    }

    // The task window opened by the language button named buttonName.
    OptionCalculForm* chooseLanguage(const char* buttonName)
    {
        // The press is what makes the language window fill optionCalculForm, so the pointer is
        // read after it. Callers check it for null before using it.
        click(child<QPushButton>(&language, buttonName));
        return language.optionCalculForm;
    }

    // One per test. As a member of the derived class it is destroyed before the WindowTest part of
    // the fixture.
    OptionLangageMainForm language;
};

// control must be a button or a label, and not null: the failure message asks it for its class
// name.
QString textOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    // Records the failure and goes on. The null string returned next equals an empty one, so
    // without this line an unsupported control would pass wherever the expected caption is empty.
    ADD_FAILURE() << "no text on " << control->metaObject()->className();
    return {};
}

// --- Language choice ---------------------------------------------------------

struct LanguageCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    // The object name of the button, not its caption: "FrancaisButton" carries the text
    // "Français".
    const char* button;
    QString language;
    QString taskTitle;
    QString yesButton; // the Yes button of Qt's message boxes afterwards
};
// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class LanguageChoiceTest : public NavigationTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoiceTest, SetsLngOpensTheTaskWindowAndHidesTheLanguageWindow)
{
    const LanguageCase& row = GetParam();
    OptionCalculForm* task = chooseLanguage(row.button);

    // A wrong Lng is only noted, but a null task stops the test, because the lines after it
    // dereference the pointer.
    EXPECT_EQ(BiomassUtilities::Lng, row.language);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->isVisible());
    EXPECT_EQ(task->windowTitle(), row.taskTitle);
    EXPECT_FALSE(language.isVisible());
    // The record holds no button text, so the caption of Yes tells whether the choice reached Qt's
    // own texts as well as Lng. The & marks the shortcut letter and is part of the comparison.
    const auto box = makeMessageBox({QStringLiteral("?"), QString(), MessageIcon::Question, MessageButtons::YesNo});
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), row.yesButton);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageChoiceTest,
                         ::testing::Values(LanguageCase{"English", "EnglishButton", "English", "LIGNOVAR", "&Yes"},
                                           LanguageCase{"Francais", "FrancaisButton", "Francais", "SYLVANOR", "&Oui"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, LanguageWindowIsTheSameWhateverTheLanguage)
{
    for (const QString& lng : {BiomassUtilities::English, BiomassUtilities::Francais}) {
        BiomassUtilities::Lng = lng;
        // Constructed after Lng is set, so a caption that depended on the language would differ on
        // the second turn. Lng is written directly here; no button is pressed.
        OptionLangageMainForm window;
        SCOPED_TRACE(lng.toStdString());
        EXPECT_EQ(window.windowTitle(), QStringLiteral(" LIGNOVAR / SYLVANOR"));
        EXPECT_EQ(textOf(child<QPushButton>(&window, "EnglishButton")), QStringLiteral("English"));
        EXPECT_EQ(textOf(child<QPushButton>(&window, "FrancaisButton")), QStringLiteral("Français"));
        EXPECT_EQ(textOf(child<QPushButton>(&window, "HelpButton")), QString());
        EXPECT_EQ(textOf(child<QLabel>(&window, "HelpLabel")), QStringLiteral("Help-Aide"));
    }
}

// --- Captions of every window opened after the choice ------------------------

struct Caption {
    // Matched with the name that checkCaptions is given, not with the class name Qt reports.
    const char* window;
    const char* control; // empty: the window title
    QString english;
    QString french;
};

// Texts are compared exactly, spaces included: the HelpButton of OptionCalculForm expects two
// spaces, that of OptionStandTypeForm nothing. A row for another window also needs a step in
// CaptionTest that opens it, or the loop at the end of that test fails.
const Caption Captions[] = {
    {"OptionCalculForm", "", "LIGNOVAR", "SYLVANOR"},
    {"OptionCalculForm", "ExplainPlantLabel", "Fast-growing species plantation",
     "Plantation d'espèces à croissance rapide"},
    {"OptionCalculForm", "CalculBiomButton", "Computation of Biomass", "Calcul de la biomasse"},
    {"OptionCalculForm", "SampleMethodButton", "Selection of sampling method and computation of sample size(n)",
     "Sélection de la méthode d'échantillonnage et calcul de la taille de l'échantillon (n)"},
    {"OptionCalculForm", "HelpButton", "  ", "  "},
    {"OptionCalculForm", "HelpLabel", "Help", "Aide"},
    {"OptionStandTypeForm", "", "LIGNOVAR - Stand Type Option", "SYLVANOR - Cloix du type de peuplement"},
    {"OptionStandTypeForm", "PlantationButton", "Plantation", "Plantation"},
    {"OptionStandTypeForm", "UncultLandButton", "Bushland", "Terrain en friche"},
    {"OptionStandTypeForm", "BackButton", "", ""},
    {"OptionStandTypeForm", "BackLabel", "Back", "Précédent"},
    {"OptionStandTypeForm", "HelpButton", "", ""},
    {"OptionStandTypeForm", "HelpLabel", "Help", "Aide"},
    {"OptionSampleMethodForm", "", "LIGNOVAR -Sampling Method - calculating size(n)",
     "SYLVANOR - Méthode d'échantillonnage - calcul de la taille(n)"},
    {"OptionSampleMethodForm", "SimpleRSampleButton", "Simple Random Sampling", "Échantillonnage aléatoire simple"},
    {"OptionSampleMethodForm", "StratRSampleButton", "Stratified Random Sampling",
     "Échantillonnage aléatoire stratifié"},
    {"OptionSampleMethodForm", "BackButton", "", ""},
    {"OptionSampleMethodForm", "BackLabel", "Back", "Précédent"},
    {"OptionSampleMethodForm", "HelpButton", "", ""},
    {"OptionSampleMethodForm", "HelpLabel", "Help", "Aide"},
    {"HelpForm", "", "LIGNOVAR - Help", "SYLVANOR - Aide"},
    {"HelpForm", "CloseButton", "Close", "Fermer"},
    {"TextForm", "", "LIGNOVAR", "LIGNOVAR"},
    {"TextForm", "ExpotTxtButton", "Export", "Exporter"},
    {"TextForm", "CloseButton", "Close", "Fermer"},
};

class CaptionTest : public NavigationTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CaptionTest, EveryWindowOpenedAfterTheChoiceSpeaksItsLanguage)
{
    // Made a std::string so that the characters are compared, not two addresses. The same
    // parameter picks the button to press and the column of expected texts.
    const bool french = std::string(GetParam()) == "FrancaisButton";
    // Names of the windows that were really there. A null window leaves checkCaptions before its
    // name is added, so it is also reported as not reached.
    std::set<std::string> seen;
    const auto checkCaptions = [&](const char* windowName, const QWidget* window) {
        ASSERT_NE(window, nullptr) << windowName;
        seen.insert(windowName);
        for (const Caption& row : Captions) {
            if (std::string(row.window) != windowName)
                continue;
            SCOPED_TRACE(std::string(row.window) + " " + row.control);
            const QString expected = french ? row.french : row.english;
            if (std::string(row.control).empty()) {
                EXPECT_EQ(window->windowTitle(), expected);
            } else if (const QWidget* control = child<QWidget>(window, row.control)) {
                EXPECT_EQ(textOf(control), expected);
            }
        }
    };

    // Each window as the user reaches it.
    OptionCalculForm* task = chooseLanguage(GetParam());
    checkCaptions("OptionCalculForm", task);
    // The ASSERT inside checkCaptions leaves only the lambda, so a null task has to stop the test
    // here, before it is dereferenced.
    ASSERT_NE(task, nullptr);
    click(task->CalculBiomButton);
    checkCaptions("OptionStandTypeForm", task->optionStandTypeForm);
    // The task window stays hidden while a choice window is open. Closing this one brings it back
    // before its next button is pressed.
    task->optionStandTypeForm->close();
    click(task->SampleMethodButton);
    checkCaptions("OptionSampleMethodForm", task->optionSampleMethodForm);
    task->optionSampleMethodForm->close();
    click(task->HelpButton);
    checkCaptions("HelpForm", task->lastHelpForm);
    // Built directly instead of through a computation, but still after the language choice, which
    // its captions follow.
    const TextForm result(QString(), QStringLiteral("report"));
    checkCaptions("TextForm", &result);

    // checkCaptions skips rows of other windows without a word, so a mistyped window name in the
    // table would never be tested. This loop turns it into a failure.
    for (const Caption& row : Captions)
        EXPECT_TRUE(seen.count(row.window)) << row.window << " not reached";
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionTest, ::testing::Values("EnglishButton", "FrancaisButton"));

// --- Hide and show -------------------------------------------------------------

struct OpeningCase {
    const char* name;
    // A function, because the task window and its buttons do not exist yet when the table is
    // built.
    std::function<QAbstractButton*(OptionCalculForm&)> button;
    // Called again after each press, since the task window's field then points to another window.
    std::function<Form*(OptionCalculForm&)> opened;
    bool closeBox; // closed with the title bar's close box instead of Back
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class OpeningTest : public NavigationTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, TaskWindowHidesUntilTheOpenedWindowCloses)
{
    const OpeningCase& row = GetParam();
    OptionCalculForm* task = chooseLanguage("EnglishButton");
    ASSERT_NE(task, nullptr);

    click(row.button(*task));
    // QPointer turns null when its object is destroyed, which a plain pointer could not show in
    // the release check below.
    QPointer<Form> first = row.opened(*task);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(task->isVisible());

    if (row.closeBox)
        first->close();
    else
        click(child<QPushButton>(first, "BackButton"));
    // Runs before the release check, because a closed window need not be destroyed by the time
    // close or the click returns.
    deleteClosedWindows();
    EXPECT_TRUE(task->isVisible());
    EXPECT_TRUE(first.isNull()) << "a closed choice window is released";

    // Every press makes a new window.
    click(row.button(*task));
    // Asks the task window again instead of using first, which is null by now.
    ASSERT_NE(row.opened(*task), nullptr);
    EXPECT_TRUE(row.opened(*task)->isVisible());
    EXPECT_FALSE(task->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, OpeningTest,
    ::testing::Values(OpeningCase{"StandTypeBack", [](OptionCalculForm& t) { return t.CalculBiomButton; },
                                  [](OptionCalculForm& t) -> Form* { return t.optionStandTypeForm; }, false},
                      OpeningCase{"StandTypeCloseBox", [](OptionCalculForm& t) { return t.CalculBiomButton; },
                                  [](OptionCalculForm& t) -> Form* { return t.optionStandTypeForm; }, true},
                      OpeningCase{"SampleMethodBack", [](OptionCalculForm& t) { return t.SampleMethodButton; },
                                  [](OptionCalculForm& t) -> Form* { return t.optionSampleMethodForm; }, false},
                      OpeningCase{"SampleMethodCloseBox", [](OptionCalculForm& t) { return t.SampleMethodButton; },
                                  [](OptionCalculForm& t) -> Form* { return t.optionSampleMethodForm; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, ClosingTheTaskWindowClosesTheLanguageWindowWhichEndsTheProgram)
{
    // Attached before the language is chosen, so the count of exactly one also proves that hiding
    // the language window does not emit closed.
    QSignalSpy programEnd(&language, &Form::closed);
    OptionCalculForm* task = chooseLanguage("FrancaisButton");
    ASSERT_NE(task, nullptr);
    click(task->HelpButton);
    // Must still exist at the end of the test: deleteClosedWindows is not called here, and the
    // last check needs the object to ask whether it is visible.
    QPointer<HelpForm> help = task->lastHelpForm;

    task->close();

    EXPECT_EQ(programEnd.count(), 1);
    EXPECT_FALSE(language.isVisible());
    ASSERT_FALSE(help.isNull());
    EXPECT_FALSE(help->isVisible()) << "the task window's help window closes with it";
}

TEST_F(NavigationTest, ClosingTheLanguageWindowReleasesTheTaskWindow)
{
    QPointer<OptionCalculForm> task = chooseLanguage("EnglishButton");
    ASSERT_FALSE(task.isNull());

    // The choice has already hidden this window, so what is tested is closing a hidden window: it
    // must still take the task window with it.
    language.close();
    deleteClosedWindows();

    EXPECT_TRUE(task.isNull());
}

TEST_F(NavigationTest, LanguageIsChosenOnceForTheRun)
{
    OptionCalculForm* task = chooseLanguage("FrancaisButton");
    ASSERT_NE(task, nullptr);
    click(task->CalculBiomButton);
    // Coming back from a choice window is the moment when the wrong window could reappear; only
    // the task window may.
    click(child<QPushButton>(task->optionStandTypeForm, "BackButton"));

    EXPECT_TRUE(task->isVisible());
    EXPECT_FALSE(language.isVisible()) << "the language window never comes back";
}

} // namespace
} // namespace lignovar::testing
