// The bushland window: its texts, the area boxes and their units, the data
// box, files, custom equations, the area window, Compute with its result
// window (report, chart, detail export), Reset, Back and Help, and the same
// bytes as lignovar-cli.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/windows/ProgressWatch.h"
#include "tests/windows/WindowTest.h"
#include "tests/windows/WindowTexts.h"

#include "reference/BiomassUtilities.h"
#include "sheets/Workbook.h"
#include "windows/CalculateAreaForm.h"
#include "windows/CustomizeEqForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/HelpForm.h"
#include "windows/OptionStandTypeForm.h"
#include "windows/TextForm.h"
#include "windows/widgets/ComputeProgress.h"
#include "windows/widgets/HeightsPanel.h"
#include "windows/widgets/ResultChart.h"
#include "windows/widgets/StandTablePanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>

namespace lignovar::testing {
namespace {

// Label and pattern pairs parted by bars, compared character by character with the filter the
// equation import asks for. The leading space in " *.txt" is part of the expected text.
const QString OpenFilter = QStringLiteral("txt files(*.txt)| *.txt|CSV files (*.csv)|*.csv|All Files (*.*)|*.*");
// Select Data File also offers workbooks.
const QString DataFileFilter =
    QStringLiteral("txt files(*.txt)| *.txt|CSV files (*.csv)|*.csv|Workbooks|*.xlsx;*.ods|All Files (*.*)|*.*");
// A tab-separated first line to put before data lines: a Compute must pass over it, so two trees
// below it still give two plots.
const QString Heading = QStringLiteral("Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n");

// The record expected for a box without caption or icon and with OK alone. Records are compared as
// a whole, so a caption or an icon that appears later fails the comparison too.
MessageRecord plainBox(const QString& text) { return {text, QString(), MessageIcon::None, MessageButtons::Ok}; }

// Acts, in turn, on each modal equation editor that the loader opens for an
// unknown species code (the loader waits inside the editor's own loop).
class EditorScript : public QObject {
public:
    // Consumed from the front, one action for each editor. An editor that finds the queue empty is
    // a test failure, and is closed so that the loop waiting inside it can end.
    std::deque<std::function<void(CustomizeEqForm&)>> actions;
    QStringList codesShown; // the code in the species box of each editor

    // The timer is served by whichever event loop is running, the nested loop of a modal editor
    // included. The click on Compute does not return while an editor is open, so the script has to
    // exist before that click.
    EditorScript()
    {
        connect(&timer_, &QTimer::timeout, this, &EditorScript::poll);
        timer_.start(5);
    }

private:
    void poll()
    {
        // Editors are looked for in the whole application, since the loader opens them itself and
        // hands no pointer to the test.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* editor = qobject_cast<CustomizeEqForm*>(widget);
            // A modeless editor, as opened by Input of New Equations, is left alone. The property
            // marks an editor already dealt with: the timer fires every 5 ms, and one editor would
            // otherwise use up several actions.
            if (!editor || !editor->isVisible() || !editor->isModal() || editor->property("scripted").toBool())
                continue;
            // Marked before the action runs, because an action may enter another event loop, such
            // as a question box, in which this method is called again.
            editor->setProperty("scripted", true);
            // Read before the action, which may close the editor or change the box.
            codesShown.append(editor->SppCodetextBox->text());
            if (actions.empty()) {
                ADD_FAILURE() << "unscripted equation editor for " << editor->SppCodetextBox->text().toStdString();
                editor->close();
                continue;
            }
            // Moved out and popped before the call, so that a nested poll during the action finds
            // the next action at the front and not this one again.
            const auto action = std::move(actions.front());
            actions.pop_front();
            action(*editor);
        }
    }

    // Owned by value: when the script goes out of scope the timer stops, and no later editor is
    // touched.
    QTimer timer_;
};

// Closes an editor by its close box, saving nothing.
void closingWithoutSaving(CustomizeEqForm& editor) { editor.close(); }

// Common steps of the tests below. They work either on the window from the base class or, where
// the language, the units or the regional settings vary, on windows built locally for each case.
class GlobalUncultiInfoFormTest : public OneWindowTest<GlobalUncultiInfoForm> {
protected:
    // Keys are sent one by one, so the key filter of an area box sees each of them. The setText
    // and insert calls used elsewhere change the text without passing through that filter.
    static void typeInto(QWidget* box, const QString& keys) { QTest::keyClicks(box, keys); }

    // Land and plot areas in hectares, typed.
    void typeAreas(const QString& land, const QString& plot)
    {
        // The numbers are read in the units checked at this moment. With square metres chosen
        // beforehand, 25000 is held as 2.5 hectares.
        typeInto(window().AreaTextBox, land);
        typeInto(window().PlotAreaBox, plot);
    }

    // Compute, then the result windows it opened.
    std::vector<TextForm*> compute()
    {
        // The click returns when the Compute is over, with its questions and editors answered.
        // Answers and editor scripts therefore have to be queued before this call.
        click(window().CalculateButton);
        // The search covers the whole application, so a result window still open from an earlier
        // Compute is returned as well.
        return visibleWindows<TextForm>();
    }

    // The one result window of a Compute that must succeed.
    TextForm* computeOnce()
    {
        // Expects exactly one visible result window. A test that computes twice closes the first
        // result before it comes here again.
        const std::vector<TextForm*> results = compute();
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The
        // messages shown by the window are printed, as they usually tell why no result came.
        // Callers check for null themselves.
        EXPECT_EQ(results.size(), 1u) << platform().texts().join(QLatin1Char('|')).toStdString();
        return results.empty() ? nullptr : results.front();
    }

    // Writes the bytes unchanged: the file is not opened in text mode, so line ends stay as given
    // on every platform. A file of the same name is replaced. The destructor of QFile flushes and
    // closes it before the path is used.
    QString writeScratchFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(scratchDirectory()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The report line that starts with start, without its line end.
    static QString reportLine(const TextForm* results, const QString& start)
    {
        // The report has CR LF line ends, so splitting on both characters leaves no stray CR in
        // the line compared. The first match wins.
        for (const QString& line : results->TextToSave.split(QStringLiteral("\r\n")))
            if (line.startsWith(start))
                return line;
        // A marker instead of an empty string, so that a failed comparison shows which line was
        // sought.
        return QStringLiteral("<no line ") + start + QLatin1Char('>');
    }

    // Runs check on a new, shown window in English, then in French.
    void inBothLanguages(const std::function<void(GlobalUncultiInfoForm&, bool french)>& check)
    {
        // Both passes share the state kept outside the window, such as the custom equations. A
        // check must close the result windows it opens, or the French pass would count those of
        // the English one.
        for (const bool french : {false, true}) {
            SCOPED_TRACE(french ? "French" : "English");
            // Set before the window is built, so that the captions given at construction are
            // already in this language.
            BiomassUtilities::Lng = french ? BiomassUtilities::Francais : BiomassUtilities::English;
            // Only the messages are emptied here. Recorded file requests and unused answers carry
            // over from the English pass to the French one.
            platform().messages.clear();
            GlobalUncultiInfoForm built;
            built.show();
            check(built, french);
        }
    }
};

// --- Texts -----------------------------------------------------------------

struct CaptionCase {
    // The name under which expectControlTexts looks for the control.
    const char* control;
    QString english;
    QString french;
};

// The expected strings are exact, double spaces included. The row of HelpButton is empty in both
// languages, since that button shows an icon, whose presence is checked with the starting state.
const CaptionCase Captions[] = {
    {"PlaceLabel", "Location", "Localisation"},
    {"AreaLabel", "Total Land Area", "Surface totale du terrain"},
    {"UnitsGroupBox", "Area Units", "Unités de surface"},
    {"HectareradioButton", "Hectare", "Hectares"},
    {"SqMetreradioButton", "Square Meter", "Mètres carrés"},
    {"CalculAreaButton", "Calculate Area", "Calculer surface"},
    {"AreaPlotLabel", "Plot Area", "Surface des parcelles"},
    {"UnAreaPlotGrBox", "Area Units", "Unités de surface"},
    {"HaPlotRdButton", "Hectare", "Hectares"},
    {"SqMtPlotRdButton", "Square Meter", "Mètres carrés"},
    {"VariableDataLabel", "Tree data", "Données des arbres"},
    {"DiamHeighLabel", "Plot IDs -  Species code  -  Tree number  -  Diameter code  -  Diameter  -  Height",
     "Numéros des parcelles - Code de l'espèce - Numéro de l'arbre - Code du diamètre - Diamètre - Hauteur"},
    {"SelectFilebutton", "Select Data File", "Selectionner fichier de données"},
    {"DiamUnitsGrBox", "Diameter units", "Unités de diamètre"},
    {"mmDiamUnitButton", "mm", "mm"},
    {"cmDiamUnitButton", "cm", "cm"},
    {"HeightUnitsGrBox", "Height units", "Unités de hauteur"},
    {"cmHeightUnitButton", "cm", "cm"},
    {"mtHeightUnitButton", "m", "m"},
    {"MissingHeightsGrBox", "Missing heights", "Hauteurs manquantes"},
    {"StopHeightsButton", "Stop the computation", "Arrêter le calcul"},
    {"EstimateHeightsButton", "Estimate from measured trees", "Estimer d'après les arbres mesurés"},
    {"Custombutton", "Input of New Equations", "Entrée de nouvelles équations"},
    {"CustoFileButoon", "Import Equations (File)", "Importation d'équations (fichier)"},
    {"CalculateButton", "Compute", "Calculer"},
    {"ResetButton", "Reset", "Réinitialiser"},
    {"BackButton", "Back", "Précédent"},
    {"HelpButton", "", ""},
    {"HelpLabel", "Help", "Aide"},
};

// Each pass reduces the table to one language and compares it in a single call; the window title
// and the entries of the model box are not in the table and are checked apart.
TEST_F(GlobalUncultiInfoFormTest, EveryControlHasItsCaptionInBothLanguages)
{
    inBothLanguages([&](GlobalUncultiInfoForm& built, bool french) {
        EXPECT_EQ(built.windowTitle(), french ? QStringLiteral("SYLVANOR - Calcul de biomasse sur terrain en friche")
                                              : QStringLiteral("LIGNOVAR -Biomass computation on Bushland"));
        std::vector<std::pair<const char*, QString>> texts;
        // Picks the column of the current language and keeps the order of the table.
        for (const CaptionCase& row : Captions)
            texts.emplace_back(row.control, french ? row.french : row.english);
        expectControlTexts(built, texts);
        // The entries are read in order, because position matters: index 0 is the choice of the
        // lowest RSE, to which the window falls back. It is the one entry here that changes with
        // the language.
        QStringList models;
        for (int i = 0; i < built.HeightModelBox->count(); ++i)
            models.append(built.HeightModelBox->itemText(i));
        EXPECT_EQ(
            models,
            (QStringList{french ? QStringLiteral("Modèle de plus faible RSE") : QStringLiteral("Model of lowest RSE"),
                         QStringLiteral("log-log"), QStringLiteral("log-log 2"), QStringLiteral("Michaelis–Menten"),
                         QStringLiteral("Näslund"), QStringLiteral("Chapman–Richards")}));
    });
}

// Looks at the window before any input. Reset is tested further down against the same units, empty
// boxes and zero areas.
TEST_F(GlobalUncultiInfoFormTest, StartsInHectaresCentimetresAndMetresWithEverythingEmpty)
{
    GlobalUncultiInfoForm& w = window();
    EXPECT_TRUE(w.HectareradioButton->isChecked());
    EXPECT_TRUE(w.HaPlotRdButton->isChecked());
    EXPECT_TRUE(w.cmDiamUnitButton->isChecked());
    EXPECT_TRUE(w.mtHeightUnitButton->isChecked());
    // This choice outlives a window, as the last test shows. Stop is found here as long as no
    // earlier window has left Estimate behind.
    EXPECT_TRUE(w.StopHeightsButton->isChecked());
    // A model means something only when heights are estimated, so the box is enabled together with
    // the Estimate button.
    EXPECT_FALSE(w.HeightModelBox->isEnabled());
    EXPECT_EQ(w.Area, 0);
    EXPECT_EQ(w.PlotArea, 0);
    // The data set is created on first need, by Compute or by Input of New Equations, so null is a
    // normal state that code using it has to expect.
    EXPECT_EQ(w.uncultData, nullptr);
    EXPECT_TRUE(w.DiamHeightRichTextBox->toPlainText().isEmpty());
    // The button has no caption, so the icon is all that it shows.
    EXPECT_FALSE(w.HelpButton->icon().isNull());
}

// --- Area boxes --------------------------------------------------------------

struct AreaBoxCase {
    // Becomes the last part of the test name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Pointers to members let the same tests run on both boxes: w.*row.box is the box of the
    // window w that this row stands for.
    QLineEdit* GlobalUncultiInfoForm::*box;
    QRadioButton* GlobalUncultiInfoForm::*squareMetres;
    QRadioButton* GlobalUncultiInfoForm::*hectares;
    // The number held behind the box. It is in hectares whichever unit is checked, so a change of
    // unit rewrites the text and leaves this alone.
    double GlobalUncultiInfoForm::*hectaresHeld;
};

// GoogleTest finds this function through the type of its argument and prints the name; without it
// a failure would show the raw bytes of the structure.
void PrintTo(const AreaBoxCase& row, std::ostream* out) { *out << row.name; }

// Adds the parameter to the common fixture, so the typing helpers and window() work here as in the
// plain tests.
class AreaBoxTest : public GlobalUncultiInfoFormTest, public ::testing::WithParamInterface<AreaBoxCase> {};

// Goes from square metres to hectares and back with one value: 5000 divided by 10000 is 0.5, and
// the way back has to give 5000 again. The held value must not move in either direction.
TEST_P(AreaBoxTest, SquareMetresAreHeldInHectaresAndRewrittenOnAUnitChange)
{
    GlobalUncultiInfoForm& w = window();
    const AreaBoxCase& row = GetParam();
    (w.*row.squareMetres)->setChecked(true);
    // Typed after the unit was chosen. Typed before, 5000 would be read as hectares and then
    // rewritten for the new unit.
    typeInto(w.*row.box, QStringLiteral("5000"));
    EXPECT_EQ(w.*row.hectaresHeld, 0.5);

    (w.*row.hectares)->setChecked(true);
    // The text follows the unit, although nobody typed in the box.
    EXPECT_EQ((w.*row.box)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(w.*row.hectaresHeld, 0.5);

    (w.*row.squareMetres)->setChecked(true);
    EXPECT_EQ((w.*row.box)->text(), QStringLiteral("5000"));
    EXPECT_EQ(w.*row.hectaresHeld, 0.5);
}

// Checks the key filter on a new window for each row, since what the window does with a separator
// depends on the regional settings.
TEST_P(AreaBoxTest, TypedPointOrCommaBecomesTheRegionalSeparatorAndLettersAreRefused)
{
    struct Typing {
        const char* name;
        // Regional settings are separate from the language: these windows are built without
        // choosing French texts.
        bool decimalComma;
        QString keys;
        QString shown;
        double hectares;
    };
    // The last row mixes digits with letters, a minus sign and a space; of "1a2b-e3 x" only 1, 2
    // and 3 get through. The e is refused as well, so an exponent cannot be typed.
    const Typing typings[] = {
        {"comma under the point", false, QStringLiteral("1,25"), QStringLiteral("1.25"), 1.25},
        {"point under the comma", true, QStringLiteral("1.25"), QStringLiteral("1,25"), 1.25},
        {"letters and signs refused", false, QStringLiteral("1a2b-e3 x"), QStringLiteral("123"), 123},
    };
    const AreaBoxCase& row = GetParam();
    // The loop never puts the point back once a row has switched to the comma. A row that types a
    // separator and expects the point has to stand before that row.
    for (const Typing& typing : typings) {
        SCOPED_TRACE(typing.name);
        if (typing.decimalComma)
            useFrenchRegionalSettings();
        GlobalUncultiInfoForm built;
        built.show();
        typeInto(built.*row.box, typing.keys);
        EXPECT_EQ((built.*row.box)->text(), typing.shown);
        // The separator shown differs between the rows, the number does not: "1.25" and "1,25" are
        // both held as 1.25.
        EXPECT_EQ(built.*row.hectaresHeld, typing.hectares);
    }
}

// Text can enter without key presses, so the reading of the box cannot rely on the filter:
// whatever is not a number has to count as no area.
TEST_P(AreaBoxTest, PastedTextIsNotFilteredAndANonNumberGivesNoArea)
{
    GlobalUncultiInfoForm& w = window();
    const AreaBoxCase& row = GetParam();
    // A valid area comes first. The held value then has to fall from 2 to 0 when the box becomes
    // "25 ha", and neither 2 nor the leading 25 may survive.
    typeInto(w.*row.box, QStringLiteral("2"));
    (w.*row.box)->insert(QStringLiteral("5 ha"));
    EXPECT_EQ((w.*row.box)->text(), QStringLiteral("25 ha"));
    EXPECT_EQ(w.*row.hectaresHeld, 0);
}

// The box is read on each text change and once more when the focus leaves. The held value is
// spoiled in between, so only the second reading can bring back 3.
TEST_P(AreaBoxTest, LosingTheFocusReadsTheBoxAgainAndLetsTheFocusGo)
{
    GlobalUncultiInfoForm& w = window();
    const AreaBoxCase& row = GetParam();
    typeInto(w.*row.box, QStringLiteral("3"));
    // An outside change the text-changed reading did not see.
    w.*row.hectaresHeld = 99;
    (w.*row.box)->setFocus();
    // Sent by hand, because a real focus change depends on the platform making the window active.
    // sendEvent returns after the event was handled, so the next line already sees the new value.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.*row.box, &focusOut);
    EXPECT_EQ(w.*row.hectaresHeld, 3);
}

// Runs each test of AreaBoxTest twice, under names such as
// Boxes/AreaBoxTest.PastedTextIsNotFilteredAndANonNumberGivesNoArea/LandArea. In both rows the
// square metre button has to come before the hectare button, as in the structure.
INSTANTIATE_TEST_SUITE_P(
    Boxes, AreaBoxTest,
    ::testing::Values(AreaBoxCase{"LandArea", &GlobalUncultiInfoForm::AreaTextBox,
                                  &GlobalUncultiInfoForm::SqMetreradioButton,
                                  &GlobalUncultiInfoForm::HectareradioButton, &GlobalUncultiInfoForm::Area},
                      AreaBoxCase{"PlotArea", &GlobalUncultiInfoForm::PlotAreaBox,
                                  &GlobalUncultiInfoForm::SqMtPlotRdButton, &GlobalUncultiInfoForm::HaPlotRdButton,
                                  &GlobalUncultiInfoForm::PlotArea}),
    [](const ::testing::TestParamInfo<AreaBoxCase>& info) { return std::string(info.param.name); });

// The plot area and the tree data are usable, so the land area alone can stop the Compute.
TEST_F(GlobalUncultiInfoFormTest, PastedNonNumberMakesComputeAskForTheArea)
{
    inBothLanguages([&](GlobalUncultiInfoForm& built, bool french) {
        // Inserted and not typed: the key filter would refuse each of these letters and leave the
        // box empty.
        built.AreaTextBox->insert(QStringLiteral("twelve"));
        typeInto(built.PlotAreaBox, QStringLiteral("0.01"));
        built.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 10 5"));
        click(built.CalculateButton);
        const QString expected =
            french ? QStringLiteral("Veuillez saisir la valeur de la surface ") : QStringLiteral("Enter area value");
        // Compared with a list of one record, so a second message, for instance about the plot
        // area, would fail as well.
        EXPECT_EQ(platform().messages, std::vector<MessageRecord>{plainBox(expected)});
        EXPECT_TRUE(visibleWindows<TextForm>().empty());
    });
}

// --- Data box and files --------------------------------------------------------

TEST_F(GlobalUncultiInfoFormTest, DataBoxTypesTabsDoesNotWrapAndShowsBothScrollBars)
{
    // Typed with real keys, since the point is what the Tab key does: the columns of the data are
    // parted by tabs, so Tab has to enter the text instead of moving to the next control.
    GlobalUncultiInfoForm& w = window();
    w.DiamHeightRichTextBox->setFocus();
    QTest::keyClicks(w.DiamHeightRichTextBox, QStringLiteral("1"));
    QTest::keyClick(w.DiamHeightRichTextBox, Qt::Key_Tab);
    QTest::keyClicks(w.DiamHeightRichTextBox, QStringLiteral("SAB"));
    EXPECT_EQ(w.DiamHeightRichTextBox->toPlainText(), QStringLiteral("1\tSAB"));
    // Asks the window and not the application, so the result does not depend on the window being
    // active.
    EXPECT_EQ(w.focusWidget(), w.DiamHeightRichTextBox);
    // A wrapped line would look like two data lines, while each tree takes one line.
    EXPECT_EQ(w.DiamHeightRichTextBox->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(w.DiamHeightRichTextBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(w.DiamHeightRichTextBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Each row makes two requests, one answered with a file and one cancelled. The same window serves
// both rows, which is why four requests are counted at the end.
TEST_F(GlobalUncultiInfoFormTest, SelectDataFileReplacesTheTextAndCancelKeepsIt)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QString loaded;
    };
    // The first row begins with the byte-order mark as a separate string: written together, the
    // digit 1 would be taken into the hexadecimal escape before it. In the second row the accented
    // byte followed by r is not valid UTF-8, so the text must be read as Latin-1. CR LF and a lone
    // CR both become one line feed.
    const Row rows[] = {
        {"UTF-8 with a byte-order mark and CR LF", QByteArray("\xEF\xBB\xBF") + "1 \xC3\x89RA 1 DBH 5 4\r\n2 SAB 1",
         QStringLiteral("1 ÉRA 1 DBH 5 4\n2 SAB 1")},
        {"Latin-1 of an older field file", QByteArray("Lot \xC9rable\r1 SAB 1"), QStringLiteral("Lot Érable\n1 SAB 1")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GlobalUncultiInfoForm& w = window();
        // Gives the file something to replace; text that was merely appended would show up in the
        // comparison.
        w.DiamHeightRichTextBox->setPlainText(QStringLiteral("typed before"));
        platform().openAnswers.push_back(writeScratchFile(QStringLiteral("data.txt"), row.bytes));
        click(w.SelectFilebutton);
        EXPECT_EQ(w.DiamHeightRichTextBox->toPlainText(), row.loaded);

        // An empty optional stands for Cancel in the file dialog. The text loaded just before has
        // to stay.
        platform().openAnswers.push_back(std::nullopt);
        click(w.SelectFilebutton);
        EXPECT_EQ(w.DiamHeightRichTextBox->toPlainText(), row.loaded);
    }
    // ASSERT, because the lines below index the list and must not run on an empty one.
    ASSERT_EQ(platform().openRequests.size(), 4u);
    EXPECT_EQ(platform().openRequests[0].title, QStringLiteral("File Browser"));
    EXPECT_EQ(platform().openRequests[0].filter, DataFileFilter);
    // Names the kind of folder the request is made for, so that the dialog can be tied to the
    // bushland data.
    EXPECT_EQ(platform().openRequests[0].folderKind, QStringLiteral("bushland"));
    EXPECT_TRUE(platform().messages.empty());
}

// Two ways to fail, a file that does not exist and one over the size limit, both reported in a
// message and both without effect on the box.
TEST_F(GlobalUncultiInfoFormTest, UnreadableDataFileIsReportedAndTheTextStays)
{
    GlobalUncultiInfoForm& w = window();
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 10 5"));
    const QString missing = QDir(scratchDirectory()).filePath(QStringLiteral("gone.txt"));
    const QString big = writingFileLargerThan1GiB(QDir(scratchDirectory()).filePath(QStringLiteral("big.txt")));
    // The answers are taken in order: the first click gets the missing file, the second the large
    // one.
    platform().openAnswers = {missing, big};
    click(w.SelectFilebutton);
    click(w.SelectFilebutton);
    ASSERT_EQ(platform().messages.size(), 2u);
    // Only the beginning is compared, as the reason after the path is not fixed by this test. For
    // the large file the whole text is known and compared.
    EXPECT_TRUE(platform().messages[0].text.startsWith(
        QStringLiteral("Error: GlobalUncultiInfoForm::SelectFilebutton_Click():   cannot read ") + missing));
    EXPECT_EQ(platform().messages[1].text,
              QStringLiteral("Error: GlobalUncultiInfoForm::SelectFilebutton_Click():   cannot read ") + big
                  + QStringLiteral(": the file is larger than 1 GiB"));
    EXPECT_EQ(w.DiamHeightRichTextBox->toPlainText(), QStringLiteral("1 SAB 1 DBH 10 5"));
}

// The tables belong to the text they were loaded from. Once the text changes they no longer match
// it, so they have to go at the first edit and not at the next Compute.
TEST_F(GlobalUncultiInfoFormTest, ChangingTheDataTextReleasesTheTablesOfTheLastCompute)
{
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 10 5"));
    ASSERT_NE(computeOnce(), nullptr);
    ASSERT_NE(w.uncultData, nullptr);
    // Both tables are optionals inside the data set: releasing them empties the optionals, while
    // the data set object stays.
    EXPECT_TRUE(w.uncultData->UnicultDataDic.has_value());
    EXPECT_TRUE(w.uncultData->TreeBiomass.has_value());

    // An empty line at the end adds no tree, yet it is a change of the text. The release depends
    // on the change alone and not on what was changed.
    w.DiamHeightRichTextBox->moveCursor(QTextCursor::End);
    QTest::keyClick(w.DiamHeightRichTextBox, Qt::Key_Return);
    ASSERT_NE(w.uncultData, nullptr);
    EXPECT_FALSE(w.uncultData->UnicultDataDic.has_value());
    EXPECT_FALSE(w.uncultData->TreeBiomass.has_value());
}

// --- Compute ---------------------------------------------------------------------

TEST_F(GlobalUncultiInfoFormTest, EmptyDataBoxDoesNothingVisible)
{
    // With both areas given, the empty data box is the one thing left that can hold the Compute
    // back.
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    EXPECT_TRUE(compute().empty());
    EXPECT_TRUE(platform().messages.empty());
}

// The first line is taken as a heading here. In the second case the line breaks were lost in
// pasting, so heading and trees form one single line and no data line remains, although the trees
// can be read in it.
TEST_F(GlobalUncultiInfoFormTest, HeadingAloneStopsWithOnePlainMessageAndNoResult)
{
    const struct {
        const char* name;
        QString text;
        bool french;
        QString message;
    } cases[] = {
        {"heading", QStringLiteral("Plot\tSpecies\tTree\tCode\tD\tH\n\n"), false,
         QStringLiteral("The tree data hold no data line: nothing was computed.")},
        {"pasted without its line breaks",
         QStringLiteral("Plot Species Tree Code D H 1 SAB 1 DBH 10 5 2 SAB 1 DBH 12 6"), true,
         QString::fromUtf8("Les données des arbres ne contiennent aucune ligne de données : rien n'a été calculé.")},
    };
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same window serves both cases, so the message of the first must not be counted in
        // the second.
        platform().messages.clear();
        // The language changes while the window may already be open: the message follows the
        // language at the time of the Compute.
        c.french ? useFrench() : useEnglish();
        window().DiamHeightRichTextBox->setPlainText(c.text);
        EXPECT_TRUE(compute().empty());
        ASSERT_EQ(platform().messages.size(), 1u);
        EXPECT_EQ(platform().messages[0], (MessageRecord{c.message, QString(), MessageIcon::None, MessageButtons::Ok}));
    }
}

// The diameter can be read as a number, but its square, 1e308, is already close to the largest
// double of about 1.8e308. The Compute has to finish, open its report and name the tree instead of
// failing or staying silent.
TEST_F(GlobalUncultiInfoFormTest, TreeWhoseBiomassIsNotAFiniteNumberIsNamedUnderTheReport)
{
    typeAreas(QStringLiteral("10"), QStringLiteral("0.01"));
    window().DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 10 8\n2 SAB 3 DBH 1e154 8"));
    platform().answers.push_back(true); // compute with the diameter out of range
    // Uses compute and not computeOnce, and counts the windows itself.
    const std::vector<TextForm*> results = compute();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->ExplainsTextBox->toPlainText(),
              QStringLiteral("Plot: 2, species code: SAB, tree: 3: the biomass of this tree is not a finite number, "
                             "nor are the results."));
    // One such tree spoils the totals as well, and the report shows that as NaN on both sides of
    // the sign.
    EXPECT_TRUE(results[0]->TextToSave.contains(QStringLiteral("NaN  ±  NaN")));
}

// Both trees stand on plot 1, so there are two trees but one plot. The spread between plots needs
// at least two of them; with one, the half-width is NaN while the biomass itself is still
// reported.
TEST_F(GlobalUncultiInfoFormTest, ASinglePlotSaysUnderTheReportThatItGivesNoHalfWidth)
{
    inBothLanguages([&](GlobalUncultiInfoForm& built, bool french) {
        typeInto(built.AreaTextBox, QStringLiteral("1"));
        typeInto(built.PlotAreaBox, QStringLiteral("0.01"));
        built.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 10 5\n1 SAB 2 DBH 12 6"));
        click(built.CalculateButton);
        const std::vector<TextForm*> results = visibleWindows<TextForm>();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]->ExplainsTextBox->toPlainText(),
                  french ? QStringLiteral("Une seule parcelle ne donne pas de demi-largeur : l'intervalle de "
                                          "confiance demande au moins deux parcelles.")
                         : QStringLiteral("A single plot gives no half-width: the confidence interval needs two "
                                          "plots or more."));
        EXPECT_TRUE(results[0]->TextToSave.contains(QStringLiteral("±  NaN")));
        // Closed inside the check, since the French pass again expects exactly one visible result
        // window.
        results[0]->close();
    });
}

// Results are kept side by side: a second Compute must not reuse or close the window of the first,
// even with unchanged input.
TEST_F(GlobalUncultiInfoFormTest, EveryComputeOpensAnotherResultWindowTitledInTheLanguage)
{
    inBothLanguages([&](GlobalUncultiInfoForm& built, bool french) {
        typeInto(built.AreaTextBox, QStringLiteral("1"));
        typeInto(built.PlotAreaBox, QStringLiteral("0.01"));
        built.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 10 5\n2 SAB 1 DBH 12 6"));
        click(built.CalculateButton);
        // The second press finds unchanged text and areas, so any difference between the two
        // windows would come from the Compute itself.
        click(built.CalculateButton);
        const std::vector<TextForm*> results = visibleWindows<TextForm>();
        ASSERT_EQ(results.size(), 2u);
        for (TextForm* result : results) {
            EXPECT_EQ(result->windowTitle(), french ? QStringLiteral("Résulats") : QStringLiteral("Results"));
            // Two plots and finite numbers, so there is nothing to explain under the report.
            EXPECT_TRUE(result->ExplainsTextBox->toPlainText().isEmpty());
            EXPECT_TRUE(result->TextToSave.startsWith(french ? QStringLiteral("     *** Résultats *** \r\n")
                                                             : QStringLiteral("      *** Results *** \r\n")));
            result->close();
        }
        // The window stays open and keeps its entries.
        EXPECT_TRUE(built.isVisible());
        EXPECT_EQ(built.Area, 1);
        EXPECT_EQ(built.DiamHeightRichTextBox->toPlainText(), QStringLiteral("1 SAB 1 DBH 10 5\n2 SAB 1 DBH 12 6"));
        // Runs the pending deletions before the window of the next language is built.
        deleteClosedWindows();
    });
}

// The report has one unit for areas. 25000 square metres have to appear as 2.5 and 100 square
// metres as 0.01.
TEST_F(GlobalUncultiInfoFormTest, ReportShowsTheAreasInHectaresWhateverTheUnits)
{
    GlobalUncultiInfoForm& w = window();
    // The units come before the typing: switched afterwards, a typed 25000 would be taken as
    // hectares and rewritten as 250000000.
    w.SqMetreradioButton->setChecked(true);
    w.SqMtPlotRdButton->setChecked(true);
    typeAreas(QStringLiteral("25000"), QStringLiteral("100"));
    // The heading line is passed over, so the report counts two plots and not three.
    w.DiamHeightRichTextBox->setPlainText(Heading + QStringLiteral("1 SAB 1 DBH 10 5\n2 SAB 1 DBH 10 5\n"));
    const TextForm* results = computeOnce();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(reportLine(results, QStringLiteral("Total land area")), QStringLiteral("Total land area:   2.5  Ha"));
    EXPECT_EQ(reportLine(results, QStringLiteral("Plot area")), QStringLiteral("Plot area:   0.01  Ha"));
    EXPECT_EQ(reportLine(results, QStringLiteral("Number of plots")), QStringLiteral("Number of plots:   2"));
}

// Both units differ from the starting ones, so a button without effect would give a diameter ten
// times too large or a height a hundred times too large.
TEST_F(GlobalUncultiInfoFormTest, MillimetreAndCentimetreButtonsSetTheUnitsOfTheData)
{
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    // 100 mm and 500 cm are SAB's 10 cm and 5 m: 8.025 kg, 802.5 kg per hectare.
    w.mmDiamUnitButton->setChecked(true);
    w.cmHeightUnitButton->setChecked(true);
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 100 500\n2 SAB 1 DBH 100 500"));
    const TextForm* results = computeOnce();
    ASSERT_NE(results, nullptr);
    // 802.5 kg per hectare are 0.8025 metric tons, printed with three decimals as 0.803. Both
    // plots are equal, so the half-width is 0.
    EXPECT_EQ(reportLine(results, QStringLiteral("Biomass per hectare")),
              QStringLiteral("Biomass per hectare (metric ton ha⁻¹) : 0.803  ±  0.000"));
}

// Tree 1 of plot 1 appears twice with different diameters. The loading stops at the second one,
// after the first was already taken in, so this checks that a half-filled table is not left
// behind.
TEST_F(GlobalUncultiInfoFormTest, StoppedComputeReleasesTheTablesAndKeepsTheEntries)
{
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    const QString text = QStringLiteral("1 SAB 1 DBH 10 5\n1 SAB 1 DBH 11 5");
    w.DiamHeightRichTextBox->setPlainText(text);
    EXPECT_TRUE(compute().empty());
    // One message and no more: the Compute stops at the duplicate. The spacing is part of the
    // expected text.
    EXPECT_EQ(platform().texts(),
              QStringList{QStringLiteral("Data of tree on plot: 1 Specie:  SAB Tree:  1 already were loaded ")});
    // The data set object remains after a stop and only its tables are gone, as after an edit of
    // the text.
    ASSERT_NE(w.uncultData, nullptr);
    EXPECT_FALSE(w.uncultData->UnicultDataDic.has_value());
    EXPECT_FALSE(w.uncultData->TreeBiomass.has_value());
    EXPECT_EQ(w.DiamHeightRichTextBox->toPlainText(), text);
    EXPECT_EQ(w.Area, 1);
    EXPECT_EQ(w.PlotArea, 0.01);
}

// --- Unknown species codes and custom equations -------------------------------------

const QString UnknownCodeQuestion = QStringLiteral(
    "Species code: XYZ is not in the database. Do you want to customize an equation for this species code?");

// Yes alone does not settle the code: when the editor closes without saving, the code is still
// unknown and the question comes again. Only an equation or a No ends this loop.
TEST_F(GlobalUncultiInfoFormTest, UnknownCodeYesOpensTheEditorAgainUntilNoRefusesTheCode)
{
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    // Typed in small letters, while the question and the editor show XYZ: codes are compared in
    // capitals.
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 xyz 1 DBH 10 5"));
    EditorScript editors;
    editors.actions.push_back(closingWithoutSaving);
    // Yes opens the editor once, No answers the repeated question. With one answer more or less,
    // the test would not follow this path.
    platform().answers = {true, false};

    EXPECT_TRUE(compute().empty());

    EXPECT_EQ(editors.codesShown, QStringList{QStringLiteral("XYZ")});
    // The order shows the path: question, editor closed, question again, then the refusal that
    // stops the Compute.
    EXPECT_EQ(platform().texts(),
              (QStringList{UnknownCodeQuestion, UnknownCodeQuestion,
                           QStringLiteral("Species code: XYZ  does not exist.\nThe calculation can not be executed. It "
                                          "is possible to change the code or eliminate these data")}));
    EXPECT_EQ(platform().messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(platform().messages[2].caption, QStringLiteral("Species code does not exist"));
    // The closed editor must not have left a partial equation behind.
    EXPECT_FALSE(BiomassUtilities::IsInCustomStore(QStringLiteral("XYZ")));
}

// Once the equation is saved, the loading goes on with the same data, and no second press of
// Compute is needed.
TEST_F(GlobalUncultiInfoFormTest, UnknownCodeDefinedInTheEditorIsComputedWithItsEquation)
{
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 XYZ 1 DBH 10 5\n2 XYZ 1 DBH 10 5"));
    EditorScript editors;
    editors.actions.push_back([](CustomizeEqForm& editor) {
        // The button for adding species is hidden here, as the editor was opened for one given
        // code. The modeless editor of Input of New Equations shows it.
        EXPECT_FALSE(editor.AddSppButton->isVisible());
        // Form 16, 0.03·D²·H with D in cm and H in m: 15 kg.
        editor.Eq16Button->setChecked(true);
        editor.ParamAbox->setText(QStringLiteral("0.03"));
        QTest::mouseClick(editor.SaveButton, Qt::LeftButton);
    });
    // Both answers are queued before the Compute: the first goes to the question about the code,
    // the second to the question that follows the saving.
    platform().answers = {true, false}; // define an equation; do not export the store

    // 0.03 × 10² × 5 is 15 kg on a plot of 0.01 hectare, so 1500 kg or 1.5 metric tons per
    // hectare.
    const TextForm* results = computeOnce();
    ASSERT_NE(results, nullptr);
    // Two trees carry the code but one editor opened: after the saving, the second tree finds the
    // equation.
    EXPECT_EQ(editors.codesShown, QStringList{QStringLiteral("XYZ")});
    EXPECT_EQ(reportLine(results, QStringLiteral("Biomass per hectare")),
              QStringLiteral("Biomass per hectare (metric ton ha⁻¹) : 1.500  ±  0.000"));
}

// A custom equation is looked up before the built-in one. The two give clearly different results
// for the same tree, so the report tells which was used.
TEST_F(GlobalUncultiInfoFormTest, ImportedEquationOverridesABuiltInSpecies)
{
    GlobalUncultiInfoForm& w = window();
    // SAB as form 8, 0.1·D^2.4 kg with D in cm: 25.1189 kg for 10 cm,
    // where the built-in equation gives 8.025 kg.
    platform().openAnswers.push_back(
        writeScratchFile(QStringLiteral("equations.txt"), "SAB\t8\tcm\tm\tkg\t0.1\t2.4\t\n"));
    click(w.CustoFileButoon);
    ASSERT_EQ(platform().openRequests.size(), 1u);
    EXPECT_EQ(platform().openRequests[0].title, QStringLiteral("File Browser"));
    // Unlike Select Data File, this request offers no workbooks.
    EXPECT_EQ(platform().openRequests[0].filter, OpenFilter);

    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 SAB 1 DBH 10 5\n2 SAB 1 DBH 10 5"));
    // 25.1189 kg on 0.01 hectare are 2511.89 kg per hectare, printed as 2.512 metric tons. The
    // built-in equation would give 0.803.
    const TextForm* results = computeOnce();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(reportLine(results, QStringLiteral("Biomass per hectare")),
              QStringLiteral("Biomass per hectare (metric ton ha⁻¹) : 2.512  ±  0.000"));
    // An import in which no line is passed over says nothing.
    EXPECT_TRUE(platform().messages.empty());
}

// After the messages of the import, the lines passed over with their
// reasons in one message; the other lines are imported.
TEST_F(GlobalUncultiInfoFormTest, ImportedFileNamesTheLinesPassedOver)
{
    inBothLanguages([&](GlobalUncultiInfoForm& built, bool french) {
        platform().messages.clear();
        platform().openAnswers.push_back(writeScratchFile(
            QStringLiteral("equations.txt"), "SAB\t8\tcm\tm\tkg\t0.1\t2.4\t\nABC\t8\tcm\tft\tkg\t0.1\t2.4\t\n"));
        click(built.CustoFileButoon);
        // Lines are counted from 1 and the file is named without its folder. The unit that was
        // refused is quoted as it stands in the file.
        EXPECT_EQ(platform().texts(),
                  QStringList(french ? QStringLiteral("Lignes de equations.txt écartées :\n"
                                                      "ligne 2 : l'unité de la hauteur 'ft' n'est pas cm ou m")
                                     : QStringLiteral("Lines of equations.txt passed over:\n"
                                                      "line 2: the height unit 'ft' is not cm or m")));
        // A bad line does not undo the import: the line before it is kept, and only the code of
        // the bad line stays unknown.
        EXPECT_TRUE(BiomassUtilities::IsInCustomStore(QStringLiteral("SAB")));
        EXPECT_FALSE(BiomassUtilities::IsInCustomStore(QStringLiteral("ABC")));
    });
}

// This editor stays open beside the window, unlike the modal one of the loader. A further press
// replaces it with a new one, so there is one at most.
TEST_F(GlobalUncultiInfoFormTest, InputOfNewEquationsOpensOneModelessEditorAtATime)
{
    inBothLanguages([&](GlobalUncultiInfoForm& built, bool french) {
        click(built.Custombutton);
        // A QPointer turns null when its object is deleted, so the test can ask later whether the
        // first editor is really gone.
        QPointer<CustomizeEqForm> first = built.custoEqForm;
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(first->isModal());
        EXPECT_TRUE(first->AddSppButton->isVisible());
        EXPECT_TRUE(first->SppCodetextBox->text().isEmpty());
        EXPECT_EQ(first->windowTitle(), french ? QStringLiteral("SYLVANOR - Entrée de nouvelles équations")
                                               : QStringLiteral("LIGNOVAR - Input of New Equations"));
        // Opening the editor already creates the data set, before any Compute.
        EXPECT_NE(built.uncultData, nullptr);
        EXPECT_TRUE(built.isVisible());

        // The first editor is closed by this press and deleted when the pending deletions run.
        // custoEqForm then has to point to the new editor and must not be cleared by the end of
        // the old one.
        click(built.Custombutton);
        deleteClosedWindows();
        EXPECT_EQ(first, nullptr);
        ASSERT_NE(built.custoEqForm, nullptr);
        EXPECT_TRUE(built.custoEqForm->isVisible());

        built.custoEqForm->close();
        deleteClosedWindows();
        EXPECT_EQ(built.custoEqForm, nullptr);
    });
}

// --- Reset, Back, Help ---------------------------------------------------------------

TEST_F(GlobalUncultiInfoFormTest, ResetRestoresUnitsAndEmptiesTheBoxesButKeepsTheCustomEquations)
{
    // Each entry is moved away from its starting state and a Compute is run, so that Reset has
    // something to undo in every place checked below.
    GlobalUncultiInfoForm& w = window();
    platform().openAnswers.push_back(
        writeScratchFile(QStringLiteral("equations.txt"), "ABC\t8\tcm\tm\tkg\t0.1\t2.4\t\n"));
    click(w.CustoFileButoon);
    w.PlacetextBox->setText(QStringLiteral("Lac-Vert"));
    w.SqMetreradioButton->setChecked(true);
    w.SqMtPlotRdButton->setChecked(true);
    w.mmDiamUnitButton->setChecked(true);
    w.cmHeightUnitButton->setChecked(true);
    // 10000 and 100 square metres are 1 and 0.01 hectare. They are typed after the units were
    // chosen, so they are not rewritten.
    typeAreas(QStringLiteral("10000"), QStringLiteral("100"));
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 ABC 1 DBH 100 500\n2 ABC 1 DBH 100 500"));
    ASSERT_NE(computeOnce(), nullptr);

    // Result windows are not looked at here; the checks below concern the entries, the held areas
    // and the data set.
    click(w.ResetButton);

    EXPECT_TRUE(w.HectareradioButton->isChecked());
    EXPECT_TRUE(w.HaPlotRdButton->isChecked());
    EXPECT_TRUE(w.cmDiamUnitButton->isChecked());
    EXPECT_TRUE(w.mtHeightUnitButton->isChecked());
    for (const QLineEdit* box : {w.PlacetextBox, w.AreaTextBox, w.PlotAreaBox})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(w.DiamHeightRichTextBox->toPlainText().isEmpty());
    EXPECT_EQ(w.Area, 0);
    EXPECT_EQ(w.PlotArea, 0);
    // Reset drops the whole data set, whereas an edit of the text only empties its tables.
    EXPECT_EQ(w.uncultData, nullptr);
    // The custom equations are kept by BiomassUtilities and not by the window, so they are still
    // there for the next Compute.
    EXPECT_TRUE(BiomassUtilities::IsInCustomStore(QStringLiteral("ABC")));
}

// The expected text comes from a help window built with the same number and not from a copy in the
// test, so an edit of the help text needs no change here.
TEST_F(GlobalUncultiInfoFormTest, HelpOpensTheBushlandHelpText)
{
    useFrench();
    GlobalUncultiInfoForm& w = window();
    click(w.HelpButton);
    const std::vector<HelpForm*> helps = visibleWindows<HelpForm>();
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_EQ(w.lastHelpForm, helps[0]);
    const HelpForm expected(7);
    EXPECT_EQ(helps[0]->HelpRichTextBox->toPlainText(), expected.HelpRichTextBox->toPlainText());
    // The help built without a number has another text. Without this line, a button that forgot to
    // pass the 7 could go unnoticed if both texts were the same.
    EXPECT_NE(helps[0]->HelpRichTextBox->toPlainText(), HelpForm().HelpRichTextBox->toPlainText());
    EXPECT_EQ(helps[0]->windowTitle(), QStringLiteral("SYLVANOR - Aide"));
}

// The editor and the help belong to this window and have to go with it, without being closed one
// by one.
TEST_F(GlobalUncultiInfoFormTest, BackClosesTheWindowWithItsHelpAndReleasesTheDataSet)
{
    GlobalUncultiInfoForm& w = window();
    click(w.Custombutton);
    click(w.HelpButton);
    // Taken before the click, because the members of the window no longer tell afterwards whether
    // these objects were deleted.
    QPointer<CustomizeEqForm> editor = w.custoEqForm;
    QPointer<HelpForm> help = w.lastHelpForm.data();
    ASSERT_NE(w.uncultData, nullptr);
    click(w.BackButton);
    // Closing only schedules the deletion, so the null checks below hold after this call. The
    // window itself has to survive it, since its members are still read.
    deleteClosedWindows();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.uncultData, nullptr);
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(help, nullptr);
}

// The fixture's window() is not called here, so the two windows counted are those opened by the
// two presses.
TEST_F(GlobalUncultiInfoFormTest, StandTypeWindowOpensAnotherIndependentBushlandWindowAtEachPress)
{
    OptionStandTypeForm standType;
    standType.show();
    click(standType.UncultLandButton);
    click(standType.UncultLandButton);
    EXPECT_EQ(visibleWindows<GlobalUncultiInfoForm>().size(), 2u);
    EXPECT_TRUE(standType.isVisible());
}

// --- Area window -----------------------------------------------------------------------

TEST_F(GlobalUncultiInfoFormTest, AreaWindowHidesThisWindowAndHandsItsAreaBack)
{
    // One row for each thing the area window can hand back, with the unit of the land area box at
    // that time.
    struct Row {
        const char* name;
        bool squareMetres;
        float handed; // hectares, single precision
        double area;
        QString shown;
    };
    // The area comes back in hectares and is shown in the checked unit, so 1.5 gives 15000 in
    // square metres. 12.345 in single precision, widened directly, would show wrong digits after
    // about the seventh; it has to be held as exactly the double 12.345.
    const Row rows[] = {
        {"hectares", false, 1.5f, 1.5, QStringLiteral("1.5")},
        {"square metres", true, 1.5f, 1.5, QStringLiteral("15000")},
        {"single precision taken as the decimal it shows", false, 12.345f, 12.345, QStringLiteral("12.345")},
        {"closed without an area", false, 0.0f, 0, QStringLiteral("0")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GlobalUncultiInfoForm built;
        built.show();
        built.SqMetreradioButton->setChecked(row.squareMetres);
        // An earlier entry that has to be overwritten in each row, even by the 0 of an area window
        // closed without a result.
        typeInto(built.AreaTextBox, QStringLiteral("7"));
        click(built.CalculAreaButton);
        ASSERT_NE(built.areaForm, nullptr);
        EXPECT_TRUE(built.areaForm->isVisible());
        // While the area window is open this one is hidden, so its entries cannot be changed
        // meanwhile.
        EXPECT_FALSE(built.isVisible());

        // Set directly, in place of working out an area in the other window: what matters here is
        // the handing back when it closes.
        built.areaForm->Area = row.handed;
        built.areaForm->close();
        EXPECT_TRUE(built.isVisible());
        EXPECT_EQ(built.Area, row.area);
        EXPECT_EQ(built.AreaTextBox->text(), row.shown);
        // The pointer becomes null only when the closed area window is really deleted.
        deleteClosedWindows();
        EXPECT_EQ(built.areaForm, nullptr);
    }
}

// Closing the area window normally brings the bushland window back. When the bushland window
// itself is being closed, that step has to be left out, or it would reappear.
TEST_F(GlobalUncultiInfoFormTest, ClosingTheWindowClosesItsAreaWindowWithoutShowingItAgain)
{
    // Allocated with new, because with WA_DeleteOnClose Qt deletes the window itself; a window on
    // the stack would be destroyed twice.
    auto* built = new GlobalUncultiInfoForm;
    built->setAttribute(Qt::WA_DeleteOnClose);
    built->show();
    click(built->CalculAreaButton);
    QPointer<CalculateAreaForm> area = built->areaForm.data();
    QPointer<GlobalUncultiInfoForm> bushland = built;
    built->close();
    // Read through the QPointer while the window still exists: WA_DeleteOnClose only schedules the
    // deletion, which the next line carries out.
    EXPECT_FALSE(bushland->isVisible());
    deleteClosedWindows();
    EXPECT_EQ(area, nullptr);
    EXPECT_EQ(bushland, nullptr);
}

// --- Progress ----------------------------------------------------------------------------

TEST_F(GlobalUncultiInfoFormTest, LongComputeShowsAModalProgressDialogAndPaints)
{
    // With no delay the dialog appears at once, so the test does not depend on how fast the
    // machine computes.
    ComputeProgress::DelayMilliseconds = 0;
    // The delay is shared by all windows, so the guard puts back 500 ms even when a failed ASSERT
    // leaves the test early.
    const auto restore = qScopeGuard([] { ComputeProgress::DelayMilliseconds = 500; });
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("1000"), QStringLiteral("0.01"));
    QString text;
    // 100 plots of 100 trees make 10000 lines, enough work for the dialog to be refreshed several
    // times.
    for (int plot = 1; plot <= 100; ++plot)
        for (int tree = 1; tree <= 100; ++tree)
            text += QStringLiteral("%1 ERP %2 DBH 4 1\n").arg(plot).arg(tree);
    w.DiamHeightRichTextBox->setPlainText(text);

    // Runs inside the Compute, at the first refresh of the dialog.
    std::vector<QProgressDialog*> shown;
    Qt::WindowModality modality = Qt::NonModal;
    // Queued now, but run by the next event processing, which takes place within the Compute. The
    // lambda writes to local variables by reference, so they have to be declared outside it and
    // live until the Compute is over.
    QTimer::singleShot(0, [&] {
        shown = visibleWindows<QProgressDialog>();
        if (!shown.empty())
            modality = shown[0]->windowModality();
    });
    // Must exist before the Compute, as it records the progress values and whatever opens over the
    // dialog while it runs.
    const ProgressWatch watch(platform());
    ASSERT_NE(computeOnce(), nullptr);
    // Only the count is used from here on: the dialog is gone by now, so its pointer must not be
    // followed. The modality was copied while it was open.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_TRUE(visibleWindows<QProgressDialog>().empty());
    // The bar ends full, and the result window opens once the dialog is gone.
    EXPECT_EQ(watch.lastValue, watch.maximum);
    // An empty list means that no window was opened while the dialog was still there; the same is
    // asked of messages below.
    EXPECT_EQ(watch.windowsOverTheDialog, QStringList());
    EXPECT_EQ(watch.messagesOverTheDialog, QStringList());
}

// --- Result window: chart and detail export --------------------------------------------

TEST_F(GlobalUncultiInfoFormTest, ResultWindowChartsEveryPlotInTonsPerHectareAndNamesTheClickedBar)
{
    // The language gives the word Parcelle, the regional settings the decimal comma in the value.
    useFrench();
    useFrenchRegionalSettings();
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    // SAB 10 cm and 5 m: 8.025 kg; plot 7 holds one tree, plot 3 two.
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("7 SAB 1 DBH 10 5\n3 SAB 1 DBH 10 5\n3 SAB 2 DBH 10 5"));
    TextForm* results = computeOnce();
    ASSERT_NE(results, nullptr);
    auto* chart = child<ResultChart>(results, "ResultChart");
    ASSERT_NE(chart, nullptr);
    // The panel of heights exists only when heights were estimated, and each tree here has a
    // measured one.
    EXPECT_EQ(results->findChild<HeightsPanel*>(), nullptr) << "no height was estimated";
    // The bars keep the order in which the plots first appear in the data, so plot 7 stands before
    // plot 3.
    ASSERT_EQ(chart->bars().size(), 2u);
    EXPECT_EQ(chart->bars()[0].name, QStringLiteral("Parcelle 7"));
    // 8.025 kg on 0.01 hectare are 0.8025 metric tons per hectare, and the two trees of plot 3
    // give twice that. The tolerance only allows for rounding in the arithmetic.
    EXPECT_NEAR(chart->bars()[0].value, 0.8025, 1e-12);
    EXPECT_EQ(chart->bars()[1].name, QStringLiteral("Parcelle 3"));
    EXPECT_NEAR(chart->bars()[1].value, 1.605, 1e-12);

    // The position is taken from the chart itself, so the test holds for any size of the chart.
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barRect(1).center().toPoint());
    EXPECT_EQ(chart->selectedBar(), 1);
    EXPECT_EQ(chart->barText(1), QStringLiteral("Parcelle 3: 1,605"));
    EXPECT_EQ(chart->barAt(chart->barRect(0).center()), 0);
}

TEST_F(GlobalUncultiInfoFormTest, DetailExportWritesTheCsvAndKeepsTheResultWindowOpen)
{
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("1"), QStringLiteral("0.01"));
    // One tree is enough, since the test compares the beginning of the file and one row.
    w.DiamHeightRichTextBox->setPlainText(QStringLiteral("1 ERP 1 DBH 4 1"));
    TextForm* results = computeOnce();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->ExportDetailsButton, nullptr);
    EXPECT_EQ(results->ExportDetailsButton->text(), QStringLiteral("Export details (CSV)"));

    // A name typed without extension gets ".csv".
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("detail"));
    platform().saveAnswers.push_back(path);
    // The export must leave the result window open, so that it can be used again, as the second
    // click below does.
    click(results->ExportDetailsButton);
    const QByteArray csv = fileBytes(path + QStringLiteral(".csv"));
    EXPECT_TRUE(csv.startsWith("location,record,plot,species,tree,"));
    // The row begins with a comma because the location is empty. The row is matched with the CR LF
    // before it, so it must start a line.
    EXPECT_TRUE(csv.contains("\r\n,tree,1,ERP,1,DBH,4,cm,1,m,measured,ERP DBH,4,cm,,,"));
    EXPECT_TRUE(results->isVisible());
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Export details (CSV)"));
    EXPECT_EQ(platform().saveRequests[0].filter,
              QStringLiteral("CSV files (*.csv)|*.csv|Excel workbooks (*.xlsx)|*.xlsx|"
                             "OpenDocument spreadsheets (*.ods)|*.ods"));

    // Cancel writes nothing; the report export still writes the report.
    platform().saveAnswers.push_back(std::nullopt);
    click(results->ExportDetailsButton);
    // The cancelled request is checked by what lies in the folder: the one file there is that of
    // the first export, with the extension added.
    EXPECT_EQ(QDir(scratchDirectory()).entryList(QDir::Files), QStringList{QStringLiteral("detail.csv")});
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Details written to ")
                                              + QDir::toNativeSeparators(path + QStringLiteral(".csv"))})
        << "said once, for the file written";
}

// --- Result window: stand table -----------------------------------------------------------

// The rows of the grid as the text table aligns them: headings, then cells.
QString gridText(const QTableWidget* grid)
{
    // Starts with one row for the headings; the cells follow, one row for each row of the grid.
    std::vector<QStringList> rows(1);
    for (int c = 0; c < grid->columnCount(); ++c)
        rows[0].append(grid->horizontalHeaderItem(c)->text());
    for (int r = 0; r < grid->rowCount(); ++r) {
        // The reference is taken anew for each row, since adding a row may move the earlier ones
        // in memory.
        QStringList& row = rows.emplace_back();
        for (int c = 0; c < grid->columnCount(); ++c)
            row.append(grid->item(r, c)->text());
    }
    // The same alignment as in the printed table, so the result can be sought in the reference
    // file as one block of text.
    return AligningColumns(rows);
}

// The tab beside the chart shows what the printed stand table holds, for
// the width and the values chosen; a workbook of the details takes the
// width shown.
TEST_F(GlobalUncultiInfoFormTest, StandTableTabShowsTheWidthAndValuesChosen)
{
    // Set before the window is used, as the areas are typed with a comma and the grid has to match
    // a French reference text.
    useFrench();
    useFrenchRegionalSettings();
    GlobalUncultiInfoForm& w = window();
    typeAreas(QStringLiteral("12,5"), QStringLiteral("0,04"));
    w.DiamHeightRichTextBox->setPlainText(exampleText("bushland-inventory.txt"));
    TextForm* results = computeOnce();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->FigureTabs, nullptr);
    // The chart and the stand table. There is no tab for heights, since none were estimated.
    ASSERT_EQ(results->FigureTabs->count(), 2);
    EXPECT_EQ(results->FigureTabs->currentWidget(), child<ResultChart>(results, "ResultChart"));
    EXPECT_EQ(results->FigureTabs->tabText(1), QStringLiteral("Tableau de peuplement"));
    auto* stand = child<StandTablePanel>(results, "StandTablePanel");
    ASSERT_NE(stand, nullptr);
    results->FigureTabs->setCurrentWidget(stand);
    EXPECT_EQ(stand->ClassWidthComboBox->currentText(), QStringLiteral("2 cm"));
    // The width starts at 2 cm in the panel and in the report document alike, so both agree before
    // anything is chosen.
    EXPECT_EQ(stand->ShownTable().classWidth, 2);
    ASSERT_TRUE(results->reportDocument.standTable);
    EXPECT_EQ(results->reportDocument.standTable->classWidth, 2);

    int changes = 0;
    // Connected after the panel was built, so only changes made from here on are counted.
    QObject::connect(stand, &StandTablePanel::shownTableChanged, [&changes] { ++changes; });
    // Looked up by its text, so the order of the widths in the box does not matter.
    stand->ClassWidthComboBox->setCurrentIndex(stand->ClassWidthComboBox->findText(QStringLiteral("5 cm")));
    // Exactly one signal for one choice: a second would make every listener do its work twice.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(results->reportDocument.standTable->classWidth, 5) << "the PDF and the printout take the width shown";
    // The reference text of the printed stand table. The grid is looked for inside it, so the
    // panel is held to the same numbers, order and alignment as the print.
    const QString golden =
        QString::fromUtf8(readSourceFile(QStringLiteral("tests/bushland/golden/stand-table-fr.txt")));
    const QString stems = gridText(stand->StandTableGrid);
    // The heading is part of the text sought, so the match has to be the table of stems and not
    // another one with similar rows. On failure the grid is printed.
    EXPECT_TRUE(golden.contains(QStringLiteral("Tiges par hectare\r\n") + stems)) << stems.toStdString();
    EXPECT_EQ(stand->StandTableGrid->item(stand->StandTableGrid->rowCount() - 1, 0)->text(),
              QStringLiteral("Toutes essences"));
    EXPECT_EQ(stand->DistributionChart->drawing().table().classWidth, 5);
    EXPECT_FALSE(stand->DistributionChart->stackRect(0).isEmpty()) << "the 0 cm class holds stems";

    // Another measure refills the same grid, now with the totals by species; the note below it
    // then explains the abbreviations of the headings.
    stand->StandMeasureComboBox->setCurrentText(QStringLiteral("Totaux par essence"));
    const QString totals = gridText(stand->StandTableGrid);
    EXPECT_TRUE(golden.contains(QStringLiteral("\r\n\r\n") + totals)) << totals.toStdString();
    EXPECT_TRUE(stand->StandNoteLabel->text().contains(QStringLiteral("DQM : diamètre quadratique moyen")));

    // The extension chooses the kind of file, here a workbook, which also holds the stand table.
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("detail.ods"));
    platform().saveAnswers.push_back(path);
    click(results->ExportDetailsButton);
    const Workbook workbook(path);
    ASSERT_EQ(workbook.sheetNames(),
              (QStringList{QStringLiteral("trees"), QStringLiteral("plots"), QStringLiteral("stand table")}));
    // Collects the diameter classes of one species in the order of the sheet. They come in steps
    // of 5, which shows that the export took the width chosen in the panel and not the starting 2
    // cm.
    std::vector<double> classes;
    workbook.readingRows(QStringLiteral("stand table"), [&](const SheetRow& row) {
        // Rows shorter than three cells and rows without a class are passed over: the cell count
        // is tested first, so no missing cell is read.
        if (row.cells.size() > 2 && row.cells[0] == QLatin1String("SAB") && !row.cells[2].isEmpty())
            classes.push_back(QLocale::c().toDouble(row.cells[2]));
        return true;
    });
    EXPECT_EQ(classes, (std::vector<double>{0, 5, 10, 15, 20, 25})) << "the classes of 5 cm shown";
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Détail écrit dans ") + QDir::toNativeSeparators(path)});
}

// --- Same bytes as lignovar-cli -----------------------------------------------------------

TEST_F(GlobalUncultiInfoFormTest, ReportAndDetailAreTheBytesLignovarCliWrites)
{
    // Each row is computed twice, by the program and by the window, and the report and the detail
    // file must agree byte for byte.
    struct Row {
        const char* name;
        bool french;
        QString locale;
        QString land; // as typed into the window and given to the program
        QString plot; // square metres
        bool centimetreHeights;
    };
    // The English row stands first, because the loop switches to French and never back.
    const Row rows[] = {
        {"English, decimal point", false, pointLocale, QStringLiteral("12.5"), QStringLiteral("100"), false},
        {"French, decimal comma, heights in cm", true, commaLocale, QStringLiteral("3,75"), QStringLiteral("400"),
         true},
    };
    const QString& location = bushlandLocation;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.french) {
            useFrench();
            useFrenchRegionalSettings();
        }
        const QString cliDetail = QDir(scratchDirectory()).filePath(QStringLiteral("cli.csv"));
        // The program gets the same texts for the areas as the window, so the reading of the
        // decimal separator is compared too. Its locale is passed along, as it runs as a separate
        // process.
        const CliRun cli = runCli(
            bushlandArguments(row.land, row.plot)
                << QStringLiteral("--plot-unit") << QStringLiteral("m2") << QStringLiteral("--height-unit")
                << (row.centimetreHeights ? QStringLiteral("cm") : QStringLiteral("m")) << QStringLiteral("--details")
                << cliDetail << QStringLiteral("--lang") << (row.french ? QStringLiteral("fr") : QStringLiteral("en")),
            row.locale);
        // Without a successful run there is nothing to compare, so the test ends here and shows
        // the error output of the program.
        ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();

        GlobalUncultiInfoForm built;
        built.show();
        built.PlacetextBox->setText(location);
        built.AreaTextBox->setText(row.land);
        // Before the plot area is filled in, so that 100 and 400 are read as square metres, as
        // --plot-unit tells the program.
        built.SqMtPlotRdButton->setChecked(true);
        built.PlotAreaBox->setText(row.plot);
        built.cmHeightUnitButton->setChecked(row.centimetreHeights);
        // The window loads the example through its file button, so its decoding and its line ends
        // are part of the comparison.
        platform().openAnswers.push_back(sourcePath(QStringLiteral("examples/bushland-inventory.txt")));
        click(built.SelectFilebutton);
        click(built.CalculateButton);
        const std::vector<TextForm*> results = visibleWindows<TextForm>();
        ASSERT_EQ(results.size(), 1u) << platform().texts().join(QLatin1Char('|')).toStdString();
        // Compared as UTF-8 bytes, CR LF included, and not as text, so that a difference in
        // encoding or line ends is caught.
        EXPECT_EQ(results[0]->TextToSave.toUtf8(), cli.out);

        const QString windowDetail = QDir(scratchDirectory()).filePath(QStringLiteral("window.csv"));
        platform().saveAnswers.push_back(windowDetail);
        click(results[0]->ExportDetailsButton);
        EXPECT_EQ(fileBytes(windowDetail), fileBytes(cliDetail));
        // Closed and deleted before the next row, which again expects a single result window.
        results[0]->close();
        deleteClosedWindows();
    }
}

TEST_F(GlobalUncultiInfoFormTest, MissingHeightsStopUnlessEstimateIsChosenWhichIsRememberedAndGivesTheCliBytes)
{
    // The example inventory with the height of every second tree NA.
    QStringList lines = exampleText("bushland-inventory.txt").split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); i += 2)
        if (!lines[i].isEmpty())
            lines[i] = lines[i].left(lines[i].lastIndexOf(QLatin1Char('\t')) + 1) + QStringLiteral("NA");
    const QString halved = lines.join(QLatin1Char('\n'));
    // The dash makes the program read the data from its standard input, which is given the same
    // text that goes into the data box.
    const CliRun cli =
        runCli({QStringLiteral("bushland"), QStringLiteral("-"), QStringLiteral("--land-area"), QStringLiteral("12.5"),
                QStringLiteral("--plot-area"), QStringLiteral("0.01"), QStringLiteral("--location"), bushlandLocation,
                QStringLiteral("--missing-heights"), QStringLiteral("estimate")},
               pointLocale, halved.toUtf8());
    ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();

    GlobalUncultiInfoForm& w = window();
    w.PlacetextBox->setText(bushlandLocation);
    typeAreas(QStringLiteral("12.5"), QStringLiteral("0.01"));
    w.DiamHeightRichTextBox->setPlainText(halved);
    // Stop is still chosen, so the missing heights end the Compute with one message and no result.
    EXPECT_TRUE(compute().empty());
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0].caption, QStringLiteral("Error in data entered"));
    platform().messages.clear();

    // The data stay as they are; only this choice turns the refused Compute into one that
    // succeeds.
    w.EstimateHeightsButton->setChecked(true);
    TextForm* results = computeOnce();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->TextToSave.toUtf8(), cli.out);
    // The box holds line feeds where the text to save has CR LF. The replacement works on a copy
    // and leaves TextToSave as it was.
    EXPECT_EQ(results->RapporRichTextBox->toPlainText(),
              QString(results->TextToSave).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_TRUE(results->reportDocument.footnote.startsWith(QStringLiteral("Heights\r\nSAB: 3 measured")))
        << results->reportDocument.footnote.toStdString();

    // The Heights figure: a species picker over the trees of each species
    // with estimates, its estimated trees on the curve.
    auto* heights = child<HeightsPanel>(results, "HeightsPanel");
    ASSERT_NE(heights, nullptr);
    EXPECT_EQ(results->FigureTabs->tabText(results->FigureTabs->indexOf(heights)), QStringLiteral("Heights"));
    QStringList species;
    for (int i = 0; i < heights->HeightSpeciesComboBox->count(); ++i)
        species.append(heights->HeightSpeciesComboBox->itemText(i));
    // Only species with estimated heights are offered, in this order; the index used below depends
    // on it.
    EXPECT_EQ(species, (QStringList{QStringLiteral("SAB"), QStringLiteral("ERR"), QStringLiteral("BOJ"),
                                    QStringLiteral("FRA"), QStringLiteral("PET"), QStringLiteral("EPN"),
                                    QStringLiteral("THO"), QStringLiteral("ERP"), QStringLiteral("TSH")}));
    heights->HeightSpeciesComboBox->setCurrentIndex(1);
    // A reference into the chart, valid for the checks below while the result window is open.
    const SpeciesHeightFigure& err = heights->HeightChart->drawing().figure();
    EXPECT_EQ(err.code, QStringLiteral("ERR"));
    // Two measured trees and one estimated, the same numbers as in the description read out for
    // the chart.
    ASSERT_EQ(err.trees.size(), 3u);
    EXPECT_EQ(std::count_if(err.trees.begin(), err.trees.end(), [](const HeightFigureTree& t) { return t.estimated; }),
              1);
    EXPECT_TRUE(heights->HeightChart->accessibleDescription().startsWith(
        QStringLiteral("ERR: N\u00e4slund fitted on all measured trees (pooled), RSE 0.625 m. 2 measured and 1 "
                       "estimated heights")))
        << heights->HeightChart->accessibleDescription().toStdString();
    results->close();

    // A model named in the box; the inputs of the window name it too.
    results->close();
    // Found by its name, so the test does not depend on the order of the models.
    w.HeightModelBox->setCurrentIndex(w.HeightModelBox->findText(QStringLiteral("log-log")));
    results = computeOnce();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->TextToSave.contains(QStringLiteral("by log-log fitted on")))
        << results->TextToSave.toStdString();
    // The inputs taken from the window have to carry both the choice to estimate and the model, or
    // a window filled from them would compute something else.
    const BushlandInputs saved = w.InputsOfWindow();
    EXPECT_EQ(saved.missingHeights, MissingHeights::Estimate);
    EXPECT_EQ(saved.heightModel, HeightModels::HeightModel::LogLog);

    // The choice outlives the window; Reset keeps it.
    click(w.ResetButton);
    // Reset puts back the units and empties the boxes, but this choice is a lasting one and stays.
    EXPECT_TRUE(w.EstimateHeightsButton->isChecked());
    // A new window starts from the remembered choice: Estimate is checked, the box is enabled and
    // log-log is still the model.
    GlobalUncultiInfoForm next;
    EXPECT_TRUE(next.EstimateHeightsButton->isChecked());
    EXPECT_TRUE(next.HeightModelBox->isEnabled());
    EXPECT_EQ(next.HeightModelBox->currentText(), QStringLiteral("log-log"));
    // Inputs that stop put the window back to stop and the lowest RSE.
    next.FillingFromInputs(BushlandInputs());
    // Filling from inputs also sets what is not the starting state of this window: default inputs
    // mean stop, so Estimate is undone and the model goes back to index 0.
    EXPECT_TRUE(next.StopHeightsButton->isChecked());
    EXPECT_EQ(next.HeightModelBox->currentIndex(), 0);
    EXPECT_FALSE(next.HeightModelBox->isEnabled());
    // A further window shows that the filled-in choice is remembered as well. This also leaves
    // Stop behind for whatever window is built next.
    EXPECT_TRUE(GlobalUncultiInfoForm().StopHeightsButton->isChecked());
}

} // namespace
} // namespace lignovar::testing
