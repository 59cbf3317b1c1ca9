// The help window: which text each window code shows in each language, the
// introduction, failures to read a text, and the Help buttons that open it.

#include "tests/windows/WindowTest.h"

#include "reference/BiomassUtilities.h"
#include "windows/HelpForm.h"
#include "windows/OptionCalculForm.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/OptionSampleMethodForm.h"
#include "windows/OptionStandTypeForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace lignovar::testing {
namespace {

// A help text as stored in the source tree, without the file's final line
// feed.
QString storedHelpText(const QString& key)
{
    // The key is joined to the folder and the extension as it stands, so a key that holds a dot
    // works too: "HelpRichTextBox.Text" reads resources/help/HelpRichTextBox.Text.txt.
    QString text = QString::fromUtf8(readSourceFile(QStringLiteral("resources/help/") + key + QStringLiteral(".txt")));
    // One line feed at most is dropped. A text that ends with blank lines keeps the others, and an
    // empty file gives an empty string.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// The text as the window holds it; unlike toPlainText(), non-breaking
// spaces stay what they are.
QString shownText(const HelpForm& help)
{
    // toRawText() separates paragraphs with U+2029, while the stored files use line feeds. Without
    // this replacement every text of more than one paragraph would fail the comparison.
    return help.HelpRichTextBox->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// Both folders are static members of HelpForm, so a value set by one test would reach the windows
// of the next one. Tests may therefore overwrite them freely, and TearDown puts them back.
class HelpFormTest : public WindowTest {
protected:
    void TearDown() override
    {
        // A path that starts with ":/" names Qt resources built into the program, so tests that
        // leave the folder alone read the embedded texts and compare them with the source tree.
        HelpForm::HelpTextFolder = QStringLiteral(":/help");
        // An empty folder is the state in which the window looks for the guide beside the program,
        // which UserGuideIsFoundBesideTheProgramByDefault relies on.
        HelpForm::UserGuideFolder.clear();
        WindowTest::TearDown();
    }
};

struct CodeCase {
    int code;
    const char* englishKey;
    const char* frenchKey;
};
// GoogleTest finds this function by the type of its argument and uses it in failure messages.
// Without it the parameter would be printed as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << "help code " << c.code; }

class HelpCodeTest : public HelpFormTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(HelpCodeTest, ShowsTheTextOfTheCodeInTheCurrentLanguage)
{
    const CodeCase& row = GetParam();
    {
        // The language is chosen before the window is built, because the checks read its text and
        // title straight after construction, without showing it.
        useEnglish();
        const HelpForm help(row.code);
        EXPECT_EQ(shownText(help), storedHelpText(QString::fromLatin1(row.englishKey)));
        EXPECT_EQ(help.windowTitle(), QStringLiteral("LIGNOVAR - Help"));
    }
    {
        useFrench();
        const HelpForm help(row.code);
        EXPECT_EQ(shownText(help), storedHelpText(QString::fromLatin1(row.frenchKey)));
        EXPECT_EQ(help.windowTitle(), QStringLiteral("SYLVANOR - Aide"));
    }
    // A text that could not be read would leave a message here, so an empty list shows that both
    // languages were found under their keys.
    EXPECT_TRUE(platform().messages.empty());
}

// The last argument names each test after its code, so the row of the area window ends in "/8".
// Codes must therefore stay unique in this list.
INSTANTIATE_TEST_SUITE_P(Codes, HelpCodeTest,
                         ::testing::Values(CodeCase{1, "OptionCalculForm", "OptionCalculFormFR_str"},
                                           CodeCase{2, "OptionSampleMethodForm", "OptionSampleMethodFormFR_str"},
                                           CodeCase{3, "OptionStandTypeForm", "OptionStandTypeFormFR_str"},
                                           CodeCase{4, "SimpleRSampleForm", "SimpleRSampleFormFR_str"},
                                           CodeCase{5, "StratifiedRSampleForm", "StratifiedRSampleFormFR_str"},
                                           CodeCase{6, "GlobalPlantInfoForm", "GlobalPlantInfoFormFR_str"},
                                           CodeCase{7, "GlobalUncultiInfoForm", "GlobalUncultiInfoFormFR_str"},
                                           CodeCase{8, "CalculateAreaForm", "CalculateAreaFormFR_str"},
                                           CodeCase{9, "CustomizeEqForm", "CustomizeEqFormFR_str"}),
                         [](const auto& info) { return std::to_string(info.param.code); });

TEST_F(HelpFormTest, AreaWindowHelpInFrench)
{
    useFrench();
    const HelpForm help(8);

    EXPECT_EQ(help.windowTitle(), QStringLiteral("SYLVANOR - Aide"));
    EXPECT_EQ(help.CloseButton->text(), QStringLiteral("Fermer"));
    EXPECT_TRUE(shownText(help).startsWith(QStringLiteral("-Unités des coordonnées")));
}

// HelpCodeTest compares the window with the source files and would follow an edit of them. Here
// the words are written out, so an accidental change of the files themselves is noticed.
TEST_F(HelpFormTest, StandTypeTextsAreQuotedExactly)
{
    useEnglish();
    EXPECT_EQ(shownText(HelpForm(3)),
              QStringLiteral("-This calculation is used to estimate the biomass of either a plantation or a forested "
                             "area (bushland).\n\n-Information can be entered in capital or lower case letters."));
    useFrench();
    // The typographic apostrophes and the space before the first line break belong to the stored
    // text and are compared too.
    EXPECT_EQ(shownText(HelpForm(3)),
              QStringLiteral("-Cette fonction est utilisée à fin de calculer la biomasse d\u2019une plantation ou "
                             "d\u2019un terrain en friche. \n\n-Les informations peuvent être entrées dans les "
                             "fenêtres en lettres majuscules ou minuscules."));
}

TEST_F(HelpFormTest, IntroductionIsBilingualWhateverTheLanguageAndForUnknownCodes)
{
    const QString introduction = storedHelpText(QStringLiteral("HelpRichTextBox.Text"));
    // These three checks look at the stored file itself. Should it lose one of its languages, the
    // test stops here instead of comparing the window with an incomplete text.
    ASSERT_TRUE(introduction.startsWith(QStringLiteral("Le français suit...")));
    ASSERT_TRUE(introduction.contains(QStringLiteral("LIGNOVAR Version: 1.0")));
    ASSERT_TRUE(introduction.contains(QStringLiteral("SYLVANOR")));
    for (const QString& lng : {BiomassUtilities::English, BiomassUtilities::Francais}) {
        BiomassUtilities::Lng = lng;
        SCOPED_TRACE(lng.toStdString());
        EXPECT_EQ(shownText(HelpForm()), introduction);
        // The codes with a text of their own run from 1 to 9, so 0 and 10 are the nearest values
        // outside and -1 stands for negative ones.
        for (const int code : {0, 10, -1})
            EXPECT_EQ(shownText(HelpForm(code)), introduction) << "code " << code;
    }
}

TEST_F(HelpFormTest, LanguageWindowHelpIsTheIntroductionAfterFrenchWasChosen)
{
    useFrench();
    OptionLangageMainForm window;
    window.show();
    click(window.HelpButton);

    // The pointer is dereferenced on the next line, so the test has to stop here if the click
    // opened nothing.
    ASSERT_FALSE(window.lastHelpForm.isNull());
    EXPECT_EQ(shownText(*window.lastHelpForm), storedHelpText(QStringLiteral("HelpRichTextBox.Text")));
}

// Copies the introduction alone into a folder, so that every other text is
// missing there.
QString folderWithIntroductionOnly(const QString& folder)
{
    // QFile::copy never overwrites, so the folder must not hold this file yet. The check is an
    // EXPECT because ASSERT macros need a function that returns void.
    EXPECT_TRUE(QFile::copy(sourcePath(QStringLiteral("resources/help/HelpRichTextBox.Text.txt")),
                            folder + QStringLiteral("/HelpRichTextBox.Text.txt")));
    return folder;
}

TEST_F(HelpFormTest, UnreadableTextIsReportedAndTheIntroductionStays)
{
    HelpForm::HelpTextFolder = folderWithIntroductionOnly(scratchDirectory());
    useEnglish();
    // In English code 8 asks for CalculateAreaForm, which the folder lacks, while the introduction
    // can still be read.
    HelpForm help(8);

    EXPECT_EQ(platform().texts(),
              QStringList{QStringLiteral("Error: HelpForm::Initialize_RapporRichTextBox_Text :  cannot read the help "
                                         "text CalculateAreaForm: No such file or directory")});
    // The failed read leaves the introduction in the box instead of an empty window.
    EXPECT_EQ(shownText(help), storedHelpText(QStringLiteral("HelpRichTextBox.Text")));
    help.show();
    click(help.CloseButton);
    EXPECT_FALSE(help.isVisible()) << "the window stays usable";
}

TEST_F(HelpFormTest, UnreadableIntroductionIsReported)
{
    // No help text was put in this folder, so even the introduction fails to load and nothing is
    // left to fall back on.
    HelpForm::HelpTextFolder = scratchDirectory();
    useFrench();
    const HelpForm help;

    EXPECT_EQ(platform().texts(),
              QStringList{QStringLiteral("Error: HelpForm::Initialize_RapporRichTextBox_Text :  cannot read the help "
                                         "text HelpRichTextBox.Text: No such file or directory")});
    // The box stays empty, yet the window is built and gets its title in the chosen language.
    EXPECT_EQ(shownText(help), QString());
    EXPECT_EQ(help.windowTitle(), QStringLiteral("SYLVANOR - Aide"));
}

TEST_F(HelpFormTest, EscapeClosesTheHelpWindowAndLeavesItsOpener)
{
    OptionCalculForm opener;
    opener.show();
    click(child<QPushButton>(&opener, "HelpButton"));
    QPointer<HelpForm> help = opener.lastHelpForm;
    ASSERT_FALSE(help.isNull());
    // Keyboard focus only takes effect in the active window, so the help window is activated
    // before its text box is given the focus.
    QApplication::setActiveWindow(help);
    help->HelpRichTextBox->setFocus();

    QTest::keyClick(help->HelpRichTextBox, Qt::Key_Escape);

    // The window may be deleted on closing or merely hidden. The QPointer turns null in the first
    // case, so both outcomes count as closed and a deleted window is never touched.
    EXPECT_TRUE(help.isNull() || !help->isVisible());
    EXPECT_TRUE(opener.isVisible());
}

// --- The User guide button -------------------------------------------------------

// A guide folder holding one page, the area window's in French.
QString guideWithFrenchAreaPage(const QString& folder)
{
    EXPECT_TRUE(QDir(folder).mkpath(QStringLiteral("fr/windows")));
    QFile page(folder + QStringLiteral("/fr/windows/area.html"));
    // Opening for writing creates an empty page, which is enough: the tests look at which path is
    // handed over, not at its content. The file closes when page goes out of scope.
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
    return folder;
}

TEST_F(HelpFormTest, UserGuideOpensThePageOfTheWindowInTheChosenLanguage)
{
    HelpForm::UserGuideFolder = guideWithFrenchAreaPage(scratchDirectory());
    useFrench();
    HelpForm help(8);
    EXPECT_EQ(help.UserGuideButton->text(), QStringLiteral("Guide d'utilisation"));

    click(help.UserGuideButton);

    // The test platform records the path instead of starting a browser, so the full name of the
    // page can be compared.
    EXPECT_EQ(platform().openedDocuments,
              QStringList{HelpForm::UserGuideFolder + QStringLiteral("/fr/windows/area.html")});
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(HelpFormTest, UserGuideSaysWhatIsMissingOrWhatCouldNotOpenIt)
{
    // With the French page alone, the two blocks reach different failures: in English the page is
    // missing, in French it exists but openResult makes opening it fail.
    HelpForm::UserGuideFolder = guideWithFrenchAreaPage(scratchDirectory());
    {
        useEnglish();
        HelpForm help(8);
        EXPECT_EQ(help.UserGuideButton->text(), QStringLiteral("User guide"));
        click(help.UserGuideButton);
        EXPECT_EQ(platform().texts(),
                  QStringList{QStringLiteral("The user guide is not installed: %1/en/windows/area.html is missing.")
                                  .arg(HelpForm::UserGuideFolder)});
        EXPECT_TRUE(platform().openedDocuments.isEmpty());
    }
    // texts() gives the messages gathered so far, so the English one has to go before the French
    // block expects a list of one.
    platform().messages.clear();
    {
        useFrench();
        platform().openResult = false;
        HelpForm help(8);
        click(help.UserGuideButton);
        EXPECT_EQ(platform().texts(),
                  QStringList{QStringLiteral("Aucun programme n'a pu ouvrir la page du guide d'utilisation "
                                             "%1/fr/windows/area.html.")
                                  .arg(HelpForm::UserGuideFolder)});
    }
}

TEST_F(HelpFormTest, UserGuideIsFoundBesideTheProgramByDefault)
{
    useEnglish();
    const HelpForm help(7);
    // cleanPath folds the "/.." away: a program in /opt/x/bin gives
    // /opt/x/share/doc/lignovar/guide/en/windows/bushland.html for code 7.
    EXPECT_EQ(help.UserGuidePage(), QDir::cleanPath(QCoreApplication::applicationDirPath()
                                                    + QStringLiteral("/../share/doc/lignovar/guide/en/windows/"
                                                                     "bushland.html")));
}

// --- Help buttons of the choice windows ------------------------------------------

struct HelpButtonCase {
    // The row holds a function that makes the window, not the window itself, because the rows are
    // built outside the test body and a widget needs the running application.
    const char* name;
    std::function<std::unique_ptr<Form>()> window;
    const char* key; // shown in English
};
void PrintTo(const HelpButtonCase& c, std::ostream* os) { *os << c.name; }

class HelpButtonTest : public HelpFormTest, public ::testing::WithParamInterface<HelpButtonCase> {};

TEST_P(HelpButtonTest, EachPressOpensAHelpWindowAndOnlyTheLastClosesWithTheWindow)
{
    const HelpButtonCase& row = GetParam();
    const std::unique_ptr<Form> window = row.window();
    window->show();
    auto* help = child<QPushButton>(window.get(), "HelpButton");

    click(help);
    // The window keeps only its latest help window in lastHelpForm, so the first one must be noted
    // before the second press replaces it. The QPointers later tell whether each was deleted.
    QPointer<HelpForm> first = window->lastHelpForm;
    click(help);
    QPointer<HelpForm> second = window->lastHelpForm;

    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(visibleWindows<HelpForm>().size(), 2u);
    EXPECT_EQ(shownText(*second), storedHelpText(QString::fromLatin1(row.key)));

    window->close();
    // The closed windows have to be really deleted before the next check, which looks for a null
    // pointer and not for a hidden window.
    deleteClosedWindows();
    EXPECT_TRUE(second.isNull()) << "the last help window closes with its opener";
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible()) << "an earlier help window stays open";
}

// The name of a row becomes part of the test name, where GoogleTest accepts letters, digits and
// underscores only; hence "SampleMethod" without a space.
INSTANTIATE_TEST_SUITE_P(
    Windows, HelpButtonTest,
    ::testing::Values(
        HelpButtonCase{"Language", [] { return std::make_unique<OptionLangageMainForm>(); }, "HelpRichTextBox.Text"},
        HelpButtonCase{"Task", [] { return std::make_unique<OptionCalculForm>(); }, "OptionCalculForm"},
        HelpButtonCase{"SampleMethod", [] { return std::make_unique<OptionSampleMethodForm>(); },
                       "OptionSampleMethodForm"},
        HelpButtonCase{"StandType", [] { return std::make_unique<OptionStandTypeForm>(); }, "OptionStandTypeForm"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lignovar::testing
