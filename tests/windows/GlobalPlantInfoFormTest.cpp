// The plantation window: its texts and starting state in both languages, the
// area box and its units, the area window handing its area back, the two
// sampling layouts and the stratum rows, loading a data file, Compute with
// its messages and result windows, Reset, Help and Back, and the reports
// against those of lignovar-cli for the same inputs.

#include "tests/cli/CliInputs.h"
#include "tests/support/CliProcess.h"
#include "tests/support/PdfText.h"
#include "tests/windows/ProgressWatch.h"
#include "tests/windows/ScreenAndFonts.h"
#include "tests/windows/WindowTest.h"
#include "tests/windows/WindowTexts.h"

#include "reference/BiomassUtilities.h"
#include "windows/CalculateAreaForm.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/HelpForm.h"
#include "windows/OptionStandTypeForm.h"
#include "windows/TextForm.h"
#include "windows/widgets/ComputeProgress.h"
#include "windows/widgets/ResultChart.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <memory>

namespace lignovar::testing {
namespace {

// Works the plantation window as a user would, through its boxes, buttons and keys, then reads
// back its fields, its result windows and the files it writes. A platform double stands between
// the window and the dialogs: answers to questions and file choices are queued before the click
// that needs them, and messages and requests are recorded for reading afterwards. Language,
// regional settings and fonts are set before a window is built, because a window takes them on
// when it opens. Tests that go through a table of rows build a new window for each row and put
// back the language or messages that the next row depends on. The last part gives the same inputs
// to the command line program and compares the bytes.
const QString SaveFilter = QStringLiteral("txt files(*.txt)| *.txt");
// The space at the end belongs to the text. The tests compare whole lists of messages for
// equality, so trimming it here makes them fail.
const QString CloneMessage = QStringLiteral("Select a Clone on the list ");
const QString AreaMessage = QStringLiteral("Enter the area value");
// The two spaces after "on" and after "strata," are part of the message, which is compared as a
// whole.
const QString StratumCountMessage = QStringLiteral("Error on  saving data of strata, format  not correct");
const QString Location = QStringLiteral("Ferme Beauséjour, parcelle 3");
// Two plants of clone 5 (four stems used), every value within the limits.
const QString TwoPlants = QStringLiteral("1 6 30 400 28 380 25 350 20 300\n2 5 32 420 27 390 22 330 18 280\n");

// The helpers build on each other: fillingSimple() gives clone, area and tree data,
// choosingStrata() adds the stratified layout, and computingTheStratifiedExample() joins both with
// the mortalities and presses Compute. None of the three empties the area box first, so they
// expect a window whose area box is still empty.
class GlobalPlantInfoFormTest : public OneWindowTest<GlobalPlantInfoForm> {
protected:
    // The result window within screen, the lines named in sight, its footnote
    // unbroken and its chart whole.
    static void expectingWithinWithTotalsAndChart(const TextForm& results, const QRect& screen,
                                                  std::initializer_list<const char*> lines)
    {
        // frameGeometry() counts the title bar and borders as well, so the window must fit with
        // its decoration and not just with its contents.
        EXPECT_LE(results.frameGeometry().height(), screen.height());
        EXPECT_LE(results.frameGeometry().width(), screen.width());
        // A scroll bar whose maximum is 0 has nowhere to go: no report line is wider than the
        // view.
        EXPECT_EQ(results.RapporRichTextBox->horizontalScrollBar()->maximum(), 0);
        for (const char* line : lines)
            EXPECT_TRUE(lineInSight(*results.RapporRichTextBox, QString::fromUtf8(line))) << line;
        // The document counts laid out lines, so a footnote line that wraps would make this 3 or
        // more.
        EXPECT_EQ(results.ExplainsTextBox->document()->lineCount(), 2) << "the footnote's two lines unbroken";
        EXPECT_EQ(results.ExplainsTextBox->verticalScrollBar()->maximum(), 0);
        const auto* chart = results.findChild<ResultChart*>();
        // The assertion leaves this helper and not the calling test, which goes on with its next
        // statement. It keeps the two checks below from using a null chart.
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->isVisible());
        EXPECT_GE(chart->height(), chart->minimumSizeHint().height());
    }

    // The result window of the stratified example, its report in
    // reportFont, sized to screen; nullptr (and a failure) when none opens.
    TextForm* stratifiedResultSizedTo(const QRect& screen, const QFont& reportFont)
    {
        // Drops the window of an earlier call, so that window() builds a new one under the font
        // and language now in force. References to the old window are invalid from here on.
        window_.reset();
        fillingSimple(12, QStringLiteral("4"), exampleText("plantation-stratified.txt"));
        choosingStrata({QStringLiteral("1200"), QStringLiteral("2500"), QStringLiteral("800")});
        click(window().CalculateButton);
        TextForm* results = window().resultForm;
        EXPECT_TRUE(results);
        if (results) {
            // The font comes before SizingToScreen(), so that the window is sized for the report
            // in the font under test.
            results->RapporRichTextBox->setFont(reportFont);
            results->SizingToScreen(screen);
            // Lets the pending layout and resize events run, so that callers read the final
            // geometry and scroll ranges.
            QCoreApplication::processEvents();
        }
        return results;
    }

    // Types text into a box key by key, as the user does.
    static void typing(QWidget* box, const QString& text)
    {
        // The characters arrive as key events, so they pass the box's own key handling, which
        // setText() would skip. They are added at the cursor: a box that already holds text must
        // be cleared or selected first.
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    QString writingScratchFile(const QString& name, const QByteArray& bytes)
    {
        // The file is opened without the Text flag, so the bytes reach the disk as given and
        // "\r\n" stays as it is on each platform. The file is closed when the function returns,
        // which makes the contents complete before a caller hands the path to the window.
        const QString path = QDir(scratchDirectory()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Clone, area (typed, hectares) and tree data for a simple random
    // sampling Compute.
    void fillingSimple(int clone, const QString& area, const QString& treeData)
    {
        GlobalPlantInfoForm& form = window();
        // Clone numbers start at 1 and list positions at 0: clone 12 is position 11.
        form.SpeciescomboBox->setCurrentIndex(clone - 1);
        // The area is typed and so goes through the box's filter, while the tree data below are
        // set at once and replace what was there.
        typing(form.AreaTextBox, area);
        form.DiamHeightRichTextBox->setPlainText(treeData);
    }

    // Stratified sampling with the given number-of-trees texts of the
    // strata (their number is the list's size).
    void choosingStrata(const QStringList& treeNumbers)
    {
        GlobalPlantInfoForm& form = window();
        // The order matters. The number of strata is out of use until the stratified layout is
        // chosen, and changing that number empties the stratum rows, so the tree numbers can be
        // written last only. The list needs 2 to 10 entries, the range of the box.
        form.StratifRSampRd->setChecked(true);
        form.nbStratUpDown->setValue(static_cast<int>(treeNumbers.size()));
        for (int i = 0; i < treeNumbers.size(); ++i)
            form.TreeNbBox[i]->setText(treeNumbers[i]);
    }

    // The stratified example as lignovar-cli's stratifiedArguments() gives
    // it: clone 12, 4 ha, the location, strata of 1200 (5 %), 2500 and 800
    // (2.5 %) trees; computed.
    void computingTheStratifiedExample()
    {
        GlobalPlantInfoForm& form = window();
        fillingSimple(12, QStringLiteral("4"), exampleText("plantation-stratified.txt"));
        form.PlacetextBox->setText(Location);
        choosingStrata({QStringLiteral("1200"), QStringLiteral("2500"), QStringLiteral("800")});
        // The mortalities follow choosingStrata(), because a change in the number of strata sets
        // them back to 0. The second stratum is left at 0 %.
        form.MortalUpDown[0]->setValue(5);
        form.MortalUpDown[2]->setValue(2.5);
        click(form.CalculateButton);
    }
};

// ---------------------------------------------------------------- texts

struct CaptionRow {
    // One control of the window with its text in each language. The texts are UTF-8 and have to be
    // read with fromUtf8() because of the accents.
    const char* control;
    const char* english;
    const char* french;
};

// Texts are listed exactly as shown, with their irregular spacing, such as the space that ends
// "Square metre ". The help button has no text in either language, its label carries it. S1 and
// S10 are the ends of the row of stratum labels.
constexpr CaptionRow Captions[] = {
    {"SpeciesLabel", "Clone", "Clone"},
    {"PlaceLabel", "Location", "Localisation"},
    {"AreaLabel", "Total Plantation Area", "Surface totale de la plantation"},
    {"CalculAreaButton", "Calculate Area", "Calculer surface"},
    {"UnitsGroupBox", "Area Units", "Unités de surface"},
    {"HectareradioButton", "Hectare", "Hectares"},
    {"SqMetreradioButton", "Square metre ", "Mètres carrés"},
    {"SampMethodGrBox", "Sampling method", "Méthode d'échantillonnage"},
    {"SimpleRSampRd", "Simple random sampling", "Échantillonnage aléatoire simple"},
    {"StratifRSampRd", "Stratified random sampling", "Échantillonnage aléatoire stratifié"},
    {"TotTreeNbLabel1", "Number of Trees in the Plantation", "Nombre d'arbres dans la plantation"},
    {"MortalityRateLabel", "Mortality (%)", "Mortalité (0-40%)"},
    {"NbStratLabel", "Number of strata", "Nombre de strates"},
    {"StratGrBox", "Stratum", "Strate"},
    {"TreeNbGrBox", "Number of Trees", "Nombre d'arbres"},
    {"MortStratGrBox", "Mortality (0-40%)", "Mortalité (0-40%)"},
    {"VariableDataLabel", "Tree data", "Données des arbres"},
    {"DiamHeighLabel", "Tree number  -  Number of stems  -  Diameter  -  Height  -  Diameter  -  Height  . . .",
     "Numéro d'arbre  -  Nombre de tiges  -  Diamètre  -  Hauteur  -  Diamètre  -  Hauteur . . ."},
    {"SelectFilebutton", "Select  Data File", "Selectionner fichier de données"},
    {"DiamUnitsGrBox", "Diameter units", "Unités de diamètre"},
    {"mmDiamUnitButton", "mm", "mm"},
    {"cmDiamUnitButton", "cm", "cm"},
    {"HeightUnitsGrBox", "Height units", "Unités de hauteur"},
    {"cmHeightUnitButton", "cm", "cm"},
    {"mtHeightUnitButton", "m", "m"},
    {"CalculateButton", "Compute", "Calculer"},
    {"ResetButton", "Reset", "Réinitialiser"},
    {"BackButton", "Back", "Précédent"},
    {"HelpButton", "", ""},
    {"HelpLabel", "Help", "Aide"},
    {"labelS1", "S1", "S1"},
    {"labelS10", "S10", "S10"},
};

void expectingCaptions(const GlobalPlantInfoForm& form, bool french)
{
    // Picks one language column, so that the same table serves both opening tests and a new
    // control needs one row here.
    std::vector<std::pair<const char*, QString>> texts;
    for (const CaptionRow& row : Captions)
        texts.emplace_back(row.control, QString::fromUtf8(french ? row.french : row.english));
    expectControlTexts(form, texts);
}

TEST_F(GlobalPlantInfoFormTest, OpensWithItsEnglishTexts)
{
    EXPECT_EQ(window().windowTitle(), QStringLiteral("LIGNOVAR - Biomass Computation in a Plantation"));
    expectingCaptions(window(), false);
}

TEST_F(GlobalPlantInfoFormTest, OpensWithItsFrenchTextsWhenFrenchIsChosen)
{
    // Comes before the first call of window() in this test, since the texts checked are the ones
    // the window is opened with.
    useFrench();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("SYLVANOR - Calcul de biomasse dans une plantation"));
    expectingCaptions(window(), true);
}

TEST_F(GlobalPlantInfoFormTest, TheDataFormatHintFollowsTheSamplingMethod)
{
    struct HintRow {
        const char* name;
        bool french;
        const char* simple;
        const char* stratified;
    };
    // The French row stands last because the loop does not go back to English; a row added after
    // it would run in French unless it does so itself.
    const HintRow rows[] = {
        {"English", false, "Tree number - Number of stems - Diameter - Height - Diameter - Height  . . .",
         "Stratum number  -    Tree number    -    Number of stems    -    Diameter  -  Height  -  Diameter  -  "
         "Height . . ."},
        {"French", true, "Numéro d'arbre  -  Nombre de tiges  -  Diamètre  -  Hauteur  -  Diamètre  -  Hauteur . . .",
         "Numéro de strate  -  Numéro d'arbre  -  Nombre de tiges  -  Diamètre  -  Hauteur  -  Diamètre  -  "
         "Hauteur . . ."},
    };
    for (const HintRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.french)
            useFrench();
        GlobalPlantInfoForm form;
        // Simple sampling is already checked when the window opens, and checking it again would
        // change nothing. Going to the stratified layout first makes both texts the result of a
        // real change.
        form.StratifRSampRd->setChecked(true);
        EXPECT_EQ(form.DiamHeighLabel->text(), QString::fromUtf8(row.stratified));
        form.SimpleRSampRd->setChecked(true);
        EXPECT_EQ(form.DiamHeighLabel->text(), QString::fromUtf8(row.simple));
    }
}

// ---------------------------------------------------------------- starting state

TEST_F(GlobalPlantInfoFormTest, StartsWithTheCloneTableUnselectedAndTheSimpleLayout)
{
    GlobalPlantInfoForm& form = window();
    // Stops the test here when the table is absent, as the loop below dereferences it.
    ASSERT_TRUE(BiomassUtilities::CloneDic.has_value());
    QStringList clones;
    for (const auto& [number, name] : *BiomassUtilities::CloneDic)
        clones.append(name);
    QStringList listed;
    for (int i = 0; i < form.SpeciescomboBox->count(); ++i)
        listed.append(form.SpeciescomboBox->itemText(i));
    // The list has the order of the clone table. The tests rely on that order when they select a
    // clone by its position.
    EXPECT_EQ(listed, clones);
    EXPECT_EQ(listed.size(), 18);
    // Position -1 is Qt's "nothing selected"; the matching value of CloneSelected is 0, so a clone
    // number of 0 means that none has been chosen.
    EXPECT_EQ(form.SpeciescomboBox->currentIndex(), -1);
    EXPECT_FALSE(form.SpeciescomboBox->isEditable());

    EXPECT_EQ(form.CloneSelected, 0);
    EXPECT_EQ(form.Area, 0.0);
    EXPECT_EQ(form.TotalNbTrees, 0);
    EXPECT_FALSE(form.plantData.has_value());
    for (const QRadioButton* checked :
         {form.HectareradioButton, form.SimpleRSampRd, form.mmDiamUnitButton, form.cmHeightUnitButton})
        EXPECT_TRUE(checked->isChecked()) << checked->objectName().toStdString();

    // The limits of 0 and 40 % are those that the French caption gives. In the simple layout this
    // box is in use from the start.
    EXPECT_EQ(form.MortalRateNumUpDown->minimum(), 0.0);
    EXPECT_EQ(form.MortalRateNumUpDown->maximum(), 40.0);
    EXPECT_EQ(form.MortalRateNumUpDown->decimals(), 2);
    EXPECT_EQ(form.MortalRateNumUpDown->singleStep(), 1.0);
    EXPECT_EQ(form.MortalRateNumUpDown->value(), 0.0);
    EXPECT_TRUE(form.MortalRateNumUpDown->isEnabled());
    EXPECT_TRUE(form.TotTreeNbTxtBox->isEnabled());
    // Stratified sampling needs at least two strata, so the box starts at its minimum, and it
    // stays disabled as long as the simple layout is chosen.
    EXPECT_EQ(form.nbStratUpDown->minimum(), 2);
    EXPECT_EQ(form.nbStratUpDown->maximum(), 10);
    EXPECT_EQ(form.nbStratUpDown->value(), 2);
    EXPECT_FALSE(form.nbStratUpDown->isEnabled());
    EXPECT_FALSE(form.NbStratLabel->isEnabled());
    for (const QGroupBox* group : {form.StratGrBox, form.TreeNbGrBox, form.MortStratGrBox})
        EXPECT_FALSE(group->isVisible()) << group->objectName().toStdString();
}

TEST_F(GlobalPlantInfoFormTest, TheTreeDataAreaTakesTabsAndDoesNotWrap)
{
    GlobalPlantInfoForm& form = window();
    EXPECT_EQ(form.DiamHeightRichTextBox->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form.DiamHeightRichTextBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.DiamHeightRichTextBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    form.DiamHeightRichTextBox->setFocus();
    QTest::keyClicks(form.DiamHeightRichTextBox, QStringLiteral("1"));
    // Tab could also move the focus to the next control, which would leave "14" in the box.
    // Columns pasted or typed with tabs depend on the editor keeping it.
    QTest::keyClick(form.DiamHeightRichTextBox, Qt::Key_Tab);
    QTest::keyClicks(form.DiamHeightRichTextBox, QStringLiteral("4"));
    EXPECT_EQ(form.DiamHeightRichTextBox->toPlainText(), QStringLiteral("1\t4")) << "Tab types a tab";
}

// ---------------------------------------------------------------- area

TEST_F(GlobalPlantInfoFormTest, HectaresThenSquareMetresShowsTheAreaTimesTenThousand)
{
    GlobalPlantInfoForm& form = window();
    typing(form.AreaTextBox, QStringLiteral("2.5"));
    EXPECT_EQ(form.Area, 2.5);
    // Area is kept in hectares whichever unit is checked. The switch rewrites the text alone: 2.5
    // ha x 10000 = 25000 m², and back to 2.5 without loss.
    form.SqMetreradioButton->setChecked(true);
    EXPECT_EQ(form.AreaTextBox->text(), QStringLiteral("25000"));
    EXPECT_EQ(form.Area, 2.5);
    form.HectareradioButton->setChecked(true);
    EXPECT_EQ(form.AreaTextBox->text(), QStringLiteral("2.5"));
    EXPECT_EQ(form.Area, 2.5);
}

TEST_F(GlobalPlantInfoFormTest, TypedAreasAreReadInTheCheckedUnit)
{
    struct AreaRow {
        const char* name;
        bool squareMetres;
        bool decimalComma;
        const char* typed;
        const char* shown; // the box after the keys went through its filter
        double hectares;
    };
    // The filter turns a comma or a point into the separator of the regional settings and drops
    // letters and signs, so "-1a2" leaves "12". It lets a second separator through: "1.2.3" stays
    // in the box, but the area is then 0. The first row divides by 10000: 15000 m² are 1.5 ha.
    const AreaRow rows[] = {
        {"SquareMetres", true, false, "15000", "15000", 1.5},
        {"HectaresWithAComma", false, false, "0,75", "0.75", 0.75},
        {"DecimalCommaSettings", false, true, "0.75", "0,75", 0.75},
        {"LettersAndSignsRefused", false, false, "-1a2", "12", 12},
        {"TwoSeparatorsReadAsNothing", false, false, "1.2.3", "1.2.3", 0},
    };
    for (const AreaRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts the point back as separator in each row, because the row with the decimal comma
        // changes the settings and the rows after it expect a point.
        platform().regional = QLocale(QLocale::English, QLocale::UnitedStates);
        if (row.decimalComma)
            useFrenchRegionalSettings();
        GlobalPlantInfoForm form;
        form.show();
        if (row.squareMetres) {
            form.SqMetreradioButton->setChecked(true);
            // Without this the typed digits would be added to the 0 already in the box.
            form.AreaTextBox->clear(); // the unit rewrite wrote 0
        }
        typing(form.AreaTextBox, QString::fromLatin1(row.typed));
        EXPECT_EQ(form.AreaTextBox->text(), QString::fromLatin1(row.shown));
        // Exact comparison is possible because 1.5, 0.75, 12 and 0 have exact binary values.
        EXPECT_EQ(form.Area, row.hectares);
    }
}

TEST_F(GlobalPlantInfoFormTest, AnAreaWindowClosedWithoutComputingGivesZero)
{
    GlobalPlantInfoForm& form = window();
    typing(form.AreaTextBox, QStringLiteral("3"));
    click(form.CalculAreaButton);
    // The area window has to exist before its button is used two steps further on.
    ASSERT_TRUE(form.areaForm);
    EXPECT_FALSE(form.isVisible()) << "hidden while the area window is open";
    EXPECT_TRUE(form.areaForm->isVisible());
    click(form.areaForm->BackButton);
    deleteClosedWindows();
    EXPECT_TRUE(form.isVisible());
    // The 3 typed before is overwritten: what comes back is the area window's own value, which is
    // 0 as long as nothing has been computed there.
    EXPECT_EQ(form.AreaTextBox->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Area, 0.0);
}

TEST_F(GlobalPlantInfoFormTest, TheAreaWindowHandsItsAreaBackInTheCheckedUnit)
{
    struct ReturnRow {
        const char* name;
        bool squareMetres;
        const char* shown;
    };
    // A rectangle of 100 m by 110 m: 1.1 ha, which the area window holds in
    // single precision; the box shows the decimal the area window showed.
    const ReturnRow rows[] = {{"Hectares", false, "1.1"}, {"SquareMetres", true, "11000"}};
    for (const ReturnRow& row : rows) {
        SCOPED_TRACE(row.name);
        GlobalPlantInfoForm form;
        form.show();
        if (row.squareMetres)
            form.SqMetreradioButton->setChecked(true);
        click(form.CalculAreaButton);
        ASSERT_TRUE(form.areaForm);
        // One corner per line as "x,y" in metres. The four corners give 100 x 110 = 11000 m²,
        // which is 1.1 ha.
        form.areaForm->CoordinaRichTextBox->setPlainText(QStringLiteral("0,0\n100,0\n100,110\n0,110"));
        click(form.areaForm->CalculAreaButton);
        EXPECT_EQ(form.areaForm->Area, 1.1f);
        form.areaForm->close();
        deleteClosedWindows();
        EXPECT_EQ(form.AreaTextBox->text(), QString::fromLatin1(row.shown));
        // The area window holds 1.1f, and widening that to double gives about 1.10000002. Equality
        // with 1.1 therefore holds only if the value is carried over by its decimal text and not
        // by a plain conversion.
        EXPECT_EQ(form.Area, 1.1);
        EXPECT_TRUE(form.isVisible());
    }
    // The messages of both rows are collected, one for each. The area window reports hectares even
    // when the plantation window has square metres checked.
    EXPECT_EQ(platform().texts(), QStringList({"Area calculated:  1.1Hectares", "Area calculated:  1.1Hectares"}));
}

TEST_F(GlobalPlantInfoFormTest, ClosingTheWindowClosesItsAreaWindowWithoutShowingItselfAgain)
{
    GlobalPlantInfoForm& form = window();
    click(form.CalculAreaButton);
    // A QPointer becomes null when its object is deleted, which lets the test tell a deleted
    // window from one that is merely closed. A plain pointer would dangle after
    // deleteClosedWindows().
    QPointer<CalculateAreaForm> area = form.areaForm;
    ASSERT_TRUE(area);
    form.close();
    deleteClosedWindows();
    EXPECT_FALSE(area) << "closed and deleted with the plantation window";
    // Closing the area window normally brings the plantation window back into view, and that must
    // not happen when the plantation window is the one being closed.
    EXPECT_FALSE(form.isVisible());
}

// ---------------------------------------------------------------- sampling layouts

TEST_F(GlobalPlantInfoFormTest, ChangingTheNumberOfStrataEmptiesEveryStratumRow)
{
    GlobalPlantInfoForm& form = window();
    form.StratifRSampRd->setChecked(true);
    form.nbStratUpDown->setValue(3);
    // Fills the three rows with 100, 200 and 300 trees and 5, 6 and 7 %, so that a value left over
    // in a row would be noticed below.
    for (int i = 0; i < 3; ++i) {
        form.TreeNbBox[i]->setText(QString::number(100 * (i + 1)));
        form.MortalUpDown[i]->setValue(5 + i);
    }
    form.nbStratUpDown->stepUp();
    EXPECT_EQ(form.nbStratUpDown->value(), 4);
    // Goes through the rows up to MaxStrata and not just the four in use: hidden rows must be
    // empty as well, or their old values would come back when more strata are chosen.
    for (int i = 0; i < GlobalPlantInfoForm::MaxStrata; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(form.TreeNbBox[i]->text(), QString());
        EXPECT_EQ(form.MortalUpDown[i]->value(), 0.0);
        const bool shown = i < 4;
        EXPECT_EQ(form.labelS[i]->isVisible(), shown);
        EXPECT_EQ(form.TreeNbBox[i]->isVisible(), shown);
        EXPECT_EQ(form.MortalUpDown[i]->isVisible(), shown);
        EXPECT_EQ(form.TreeNbBox[i]->isEnabled(), shown);
    }
}

TEST_F(GlobalPlantInfoFormTest, TheStratifiedLayoutPutsThePlantCountAndMortalityOutOfUse)
{
    GlobalPlantInfoForm& form = window();
    // Both values are set before the switch, so the checks below show that the switch empties
    // them. The count and mortality of the whole plantation have no place in a layout that takes
    // both per stratum.
    form.TotTreeNbTxtBox->setText(QStringLiteral("10000"));
    form.MortalRateNumUpDown->setValue(2.5);
    form.StratifRSampRd->setChecked(true);
    EXPECT_EQ(form.TotTreeNbTxtBox->text(), QString());
    EXPECT_EQ(form.TotalNbTrees, 0);
    EXPECT_EQ(form.MortalRateNumUpDown->value(), 0.0);
    // The list type is written out because the controls belong to different classes, from which no
    // common element type could be deduced.
    for (const QWidget* off : std::initializer_list<const QWidget*>{form.TotTreeNbTxtBox, form.TotTreeNbLabel1,
                                                                    form.MortalRateNumUpDown, form.MortalityRateLabel})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(form.nbStratUpDown->isEnabled());
    EXPECT_TRUE(form.NbStratLabel->isEnabled());
    for (const QGroupBox* group : {form.StratGrBox, form.TreeNbGrBox, form.MortStratGrBox})
        EXPECT_TRUE(group->isVisible()) << group->objectName().toStdString();
    // With the starting number of two strata, rows 0 and 1 are in sight and row 2 is the first
    // hidden one.
    EXPECT_TRUE(form.TreeNbBox[1]->isVisible());
    EXPECT_FALSE(form.TreeNbBox[2]->isVisible());
}

TEST_F(GlobalPlantInfoFormTest, BackToSimpleSamplingFromFiveStrataRestoresTheSimpleLayout)
{
    GlobalPlantInfoForm& form = window();
    form.StratifRSampRd->setChecked(true);
    // Five differs from the starting number, so the check for 2 further down shows that the return
    // to simple sampling resets it.
    form.nbStratUpDown->setValue(5);
    form.SimpleRSampRd->setChecked(true);
    for (const QWidget* on : std::initializer_list<const QWidget*>{form.TotTreeNbTxtBox, form.TotTreeNbLabel1,
                                                                   form.MortalRateNumUpDown, form.MortalityRateLabel})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    for (const QGroupBox* group : {form.StratGrBox, form.TreeNbGrBox, form.MortStratGrBox}) {
        EXPECT_FALSE(group->isVisible()) << group->objectName().toStdString();
        // Hidden groups are disabled too, so neither state alone is enough for the simple layout.
        EXPECT_FALSE(group->isEnabled()) << group->objectName().toStdString();
    }
    EXPECT_EQ(form.nbStratUpDown->value(), 2);
    EXPECT_FALSE(form.nbStratUpDown->isEnabled());
    EXPECT_FALSE(form.NbStratLabel->isEnabled());
}

TEST_F(GlobalPlantInfoFormTest, TheNumberOfStrataChangesByItsArrowsOnly)
{
    GlobalPlantInfoForm& form = window();
    form.StratifRSampRd->setChecked(true);
    // The 7 lies within the range of 2 to 10, so it is refused because it is typed and not because
    // of its value. The Up key below has the effect of the arrow button.
    typing(form.nbStratUpDown, QStringLiteral("7"));
    EXPECT_EQ(form.nbStratUpDown->value(), 2);
    QTest::keyClick(form.nbStratUpDown, Qt::Key_Up);
    EXPECT_EQ(form.nbStratUpDown->value(), 3);
}

TEST_F(GlobalPlantInfoFormTest, CountBoxesTakeDigitsOnly)
{
    GlobalPlantInfoForm& form = window();
    // Letters, signs, points and spaces are dropped one by one and the digits around them close
    // up: "1a0-0.0" becomes "1000" and, further down, "2 5,0" becomes "250".
    typing(form.TotTreeNbTxtBox, QStringLiteral("1a0-0.0"));
    EXPECT_EQ(form.TotTreeNbTxtBox->text(), QStringLiteral("1000"));
    EXPECT_EQ(form.TotalNbTrees, 1000);
    // Choosing the stratified layout empties the count box, so the two checks on it have to come
    // first.
    form.StratifRSampRd->setChecked(true);
    typing(form.TreeNbBox[1], QStringLiteral("2 5,0"));
    EXPECT_EQ(form.TreeNbBox[1]->text(), QStringLiteral("250"));
}

TEST_F(GlobalPlantInfoFormTest, MortalityBoxesTurnAPointIntoTheRegionalSeparator)
{
    // Set before window() builds the window, so its number boxes open with the comma as decimal
    // separator.
    useFrenchRegionalSettings();
    GlobalPlantInfoForm& form = window();
    // Selects the 0 that is shown, so the typed number replaces it instead of being added to it.
    form.MortalRateNumUpDown->selectAll();
    typing(form.MortalRateNumUpDown, QStringLiteral("2.5"));
    EXPECT_EQ(form.MortalRateNumUpDown->value(), 2.5);
    form.StratifRSampRd->setChecked(true);
    form.MortalUpDown[0]->selectAll();
    typing(form.MortalUpDown[0], QStringLiteral("12.5"));
    EXPECT_EQ(form.MortalUpDown[0]->value(), 12.5);
}

// ---------------------------------------------------------------- data file

TEST_F(GlobalPlantInfoFormTest, ALoadedFileReplacesTheWholeTreeDataIncludingItsHeading)
{
    GlobalPlantInfoForm& form = window();
    // The file has a heading and Windows line ends. The editor must show the heading and hold
    // plain "\n" line ends, which is how the text is compared below.
    const QString path = writingScratchFile(QStringLiteral("plants.txt"), "Tree Stems D1 H1 D2 H2 D3 H3 D4 H4\r\n"
                                                                          "1 6 30 400 28 380 25 350 20 300\r\n"
                                                                          "2 5 32 420 27 390 22 330 18 280\r\n");
    // The tree data "9 9 9 9" are there to be replaced; any trace of them would show in the
    // comparison of the whole text.
    fillingSimple(5, QStringLiteral("2"), QStringLiteral("9 9 9 9"));
    form.TotTreeNbTxtBox->setText(QStringLiteral("500"));
    platform().openAnswers.push_back(path);
    click(form.SelectFilebutton);
    ASSERT_EQ(platform().openRequests.size(), 1u);
    EXPECT_EQ(
        platform().openRequests[0].filter,
        QStringLiteral("txt files(*.txt)| *.txt|CSV files (*.csv)|*.csv|Workbooks|*.xlsx;*.ods|All Files (*.*)|*.*"));
    // The folder kind goes to the platform with the request, next to the filter.
    EXPECT_EQ(platform().openRequests[0].folderKind, QStringLiteral("plantation"));
    EXPECT_EQ(form.fileData, path);
    EXPECT_EQ(form.DiamHeightRichTextBox->toPlainText(),
              QStringLiteral("Tree Stems D1 H1 D2 H2 D3 H3 D4 H4\n") + TwoPlants);

    click(form.CalculateButton);
    EXPECT_EQ(platform().texts(), QStringList()) << "the heading is dropped, not read as a plant";
    ASSERT_TRUE(form.resultForm);
    // 500 trees with a mortality of 0 % leave 500 live trees. The line also shows that the report
    // was made from the loaded plants.
    EXPECT_TRUE(form.resultForm->TextToSave.contains(QStringLiteral("Total number of live trees : 500\r\n")));
}

TEST_F(GlobalPlantInfoFormTest, ACancelledFileChoiceKeepsTheTreeData)
{
    GlobalPlantInfoForm& form = window();
    form.DiamHeightRichTextBox->setPlainText(TwoPlants);
    // An empty answer stands for a dialog that was cancelled: the request is made, but no path
    // comes back.
    platform().openAnswers.push_back(std::nullopt);
    click(form.SelectFilebutton);
    EXPECT_EQ(form.DiamHeightRichTextBox->toPlainText(), TwoPlants);
    EXPECT_FALSE(form.fileData.has_value());
}

TEST_F(GlobalPlantInfoFormTest, AnUnreadableDataFileIsReportedAndKeepsTheTreeData)
{
    GlobalPlantInfoForm& form = window();
    form.DiamHeightRichTextBox->setPlainText(TwoPlants);
    const QString missing = QDir(scratchDirectory()).filePath(QStringLiteral("missing.txt"));
    const QString big = writingFileLargerThan1GiB(QDir(scratchDirectory()).filePath(QStringLiteral("big.txt")));
    // The answers are taken in order, one for each click: first the missing file, then the one
    // that is too large.
    platform().openAnswers = {missing, big};
    click(form.SelectFilebutton);
    click(form.SelectFilebutton);
    EXPECT_EQ(form.DiamHeightRichTextBox->toPlainText(), TwoPlants);
    ASSERT_EQ(platform().messages.size(), 2u);
    // Only the beginning of this message is compared, up to the path; its ending is left open. The
    // message about the large file is compared in full.
    EXPECT_TRUE(platform().messages[0].text.startsWith(
        QStringLiteral("Error: GlobalPlantInfoForm::SelectFilebutton_Click:   cannot read ") + missing))
        << platform().messages[0].text.toStdString();
    EXPECT_EQ(platform().messages[1].text,
              QStringLiteral("Error: GlobalPlantInfoForm::SelectFilebutton_Click:   cannot read ") + big
                  + QStringLiteral(": the file is larger than 1 GiB"));
}

// ---------------------------------------------------------------- Compute

TEST_F(GlobalPlantInfoFormTest, ComputeWithoutCloneOrAreaSaysWhatIsMissing)
{
    struct MissingRow {
        const char* name;
        bool french;
        int clone;
        const char* area;
        QStringList messages;
    };
    // Clone 0 stands for no choice in the list. When both inputs are missing, one click gives both
    // messages, clone first. The last row has a box that is not empty: "." passes the filter but
    // is no number, so it counts as a missing area.
    const MissingRow rows[] = {
        {"Both", false, 0, "", {CloneMessage, AreaMessage}},
        {"BothInFrench",
         true,
         0,
         "",
         {"Veuillez choisir un Clone de la liste", "Veuillez saisir la valeur de la surface"}},
        {"CloneOnly", false, 0, "2", {CloneMessage}},
        {"AreaOnly", false, 3, "", {AreaMessage}},
        {"AreaNotANumber", false, 3, ".", {AreaMessage}},
    };
    for (const MissingRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The recorded messages are compared as a whole list, so those of the row before must go.
        platform().messages.clear();
        if (row.french)
            useFrench();
        GlobalPlantInfoForm form;
        form.show();
        if (row.clone > 0)
            form.SpeciescomboBox->setCurrentIndex(row.clone - 1);
        typing(form.AreaTextBox, QString::fromLatin1(row.area));
        form.DiamHeightRichTextBox->setPlainText(TwoPlants);
        click(form.CalculateButton);
        EXPECT_EQ(platform().texts(), row.messages);
        EXPECT_FALSE(form.resultForm) << "nothing computed";
        // The rows after the French one expect English messages.
        useEnglish();
    }
}

TEST_F(GlobalPlantInfoFormTest, AnEmptyCountOfAShownStratumStopsWithTheStratumCountMessageOnly)
{
    GlobalPlantInfoForm& form = window();
    fillingSimple(12, QStringLiteral("4"), exampleText("plantation-stratified.txt"));
    // The gap is in the middle stratum, between two valid counts, so checking just the first or
    // the last row would miss it.
    choosingStrata({QStringLiteral("1200"), QString(), QStringLiteral("800")});
    click(form.CalculateButton);
    // One message and nothing more: the Compute ends at the count, before the tree data can raise
    // anything of their own.
    EXPECT_EQ(platform().texts(), QStringList{StratumCountMessage});
    EXPECT_EQ(platform().messages[0].caption, QString());
    EXPECT_FALSE(form.resultForm);
    EXPECT_TRUE(visibleWindows<TextForm>().empty());
}

TEST_F(GlobalPlantInfoFormTest, AnEmptyTreeDataAreaComputesNothingAndSaysNothing)
{
    GlobalPlantInfoForm& form = window();
    fillingSimple(5, QStringLiteral("2"), QString());
    click(form.CalculateButton);
    // No text at all is passed over in silence, unlike a text with a heading and no plants, which
    // gets a message in the next test.
    EXPECT_EQ(platform().texts(), QStringList());
    EXPECT_FALSE(form.resultForm);
}

TEST_F(GlobalPlantInfoFormTest, AHeadingAloneStopsWithOnePlainMessageAndNoReport)
{
    GlobalPlantInfoForm& form = window();
    // Blank lines stand before and after the heading, so the heading has to be recognised although
    // it is not the first line, and the blank lines must not count as data.
    fillingSimple(5, QStringLiteral("2"), QStringLiteral("\nTree\tStems\tD1\tH1\n\n"));
    click(form.CalculateButton);
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0],
              (MessageRecord{QStringLiteral("The tree data hold no data line: nothing was computed."), QString(),
                             MessageIcon::None, MessageButtons::Ok}));
    EXPECT_FALSE(form.resultForm);
}

TEST_F(GlobalPlantInfoFormTest, AStoppedReadingShowsItsMessageAndNoReport)
{
    GlobalPlantInfoForm& form = window();
    // Plant 5 declares 4 stems and then gives a diameter of 35 without its height. The message
    // repeats the values that were read, joined by dashes.
    fillingSimple(5, QStringLiteral("2"), QStringLiteral("5 4 35"));
    click(form.CalculateButton);
    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0].text, QStringLiteral("Data is not complete and / or valid : \n"
                                                          "Tree # - Number of stems - Diameter - Height. . .\n"
                                                          "5 - 4 - 35\n"));
    EXPECT_EQ(platform().messages[0].caption, QStringLiteral("Data not complete"));
    EXPECT_FALSE(form.resultForm);
}

TEST_F(GlobalPlantInfoFormTest, AQuestionDeclinedEndsTheComputeWithoutReport)
{
    GlobalPlantInfoForm& form = window();
    // 4.5 mm is below the plausible diameters: the question, then No.
    fillingSimple(8, QStringLiteral("2"), QStringLiteral("1 2 4.5 400 30 380\n"));
    // False answers the question with No. The refusal then brings a second message, and the
    // Compute ends without a result window.
    platform().answers.push_back(false);
    click(form.CalculateButton);
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_EQ(platform().messages[0].caption, QStringLiteral("Diameter value out of the range"));
    EXPECT_EQ(platform().messages[1].text, QStringLiteral("The calculation of biomass can not be executed"));
    EXPECT_FALSE(form.resultForm);
}

TEST_F(GlobalPlantInfoFormTest, ASimpleComputeOpensAResultWindowWithoutExplanation)
{
    GlobalPlantInfoForm& form = window();
    fillingSimple(5, QStringLiteral("2"), TwoPlants);
    form.TotTreeNbTxtBox->setText(QStringLiteral("1000"));
    form.MortalRateNumUpDown->setValue(2.5);
    click(form.CalculateButton);
    EXPECT_EQ(platform().texts(), QStringList());
    ASSERT_TRUE(form.resultForm);
    TextForm& results = *form.resultForm;
    EXPECT_TRUE(results.isVisible());
    EXPECT_TRUE(form.isVisible()) << "the plantation window stays open beside its results";
    EXPECT_EQ(results.windowTitle(), QStringLiteral("Results"));
    EXPECT_EQ(results.ExplainsTextBox->toPlainText(), QString());
    // 1000 trees less 2.5 % are 975, the number that the report gives as live trees.
    EXPECT_EQ(form.LiveNbTrees, 975);
    EXPECT_TRUE(results.TextToSave.startsWith(QStringLiteral("      *** Results *** \r\n")));
    EXPECT_TRUE(results.TextToSave.contains(QStringLiteral("Sampling Method:   Simple random sampling.\r\n")));
    EXPECT_TRUE(results.TextToSave.contains(QStringLiteral("Total number of live trees : 975\r\n")));
    // The text to save has "\r\n" line ends and the editor "\n". replace() changes the string it
    // is called on, so it works on a copy. For simple sampling the window shows the same text that
    // it exports.
    EXPECT_EQ(results.RapporRichTextBox->toPlainText(), QString(results.TextToSave).replace("\r\n", "\n"));
}

// A plant whose biomass is no finite number, its height accepted: the
// report of NaN values says why in the explanation area.
TEST_F(GlobalPlantInfoFormTest, AResultThatIsNotAFiniteNumberIsExplained)
{
    GlobalPlantInfoForm& form = window();
    fillingSimple(5, QStringLiteral("2"),
                  QStringLiteral("1 6 30 400 28 380 25 350 20 300\n2 5 32 420 27 1e154 22 330 18 280\n"));
    form.TotTreeNbTxtBox->setText(QStringLiteral("1000"));
    // Accepts the height of 1e154 in the second plant, so the calculation goes on with it.
    platform().answers.push_back(true);
    click(form.CalculateButton);
    ASSERT_TRUE(form.resultForm);
    EXPECT_EQ(form.resultForm->ExplainsTextBox->toPlainText(),
              QStringLiteral("Tree: 2: the biomass of this plant is not a finite number, nor are the results."));
    EXPECT_TRUE(form.resultForm->TextToSave.contains(QStringLiteral("NaN")))
        << form.resultForm->TextToSave.toStdString();
}

TEST_F(GlobalPlantInfoFormTest, AStratifiedComputeShowsTheScreenLayoutWithTheFootnote)
{
    struct StratifiedRow {
        const char* name;
        bool french;
        const char* title;
        const char* footnote;
    };
    const StratifiedRow rows[] = {
        {"English", false, "Results",
         " * Proportion of the number of trees in each stratum.\n ** Mean biomass per tree per stratum(kg) "},
        {"French", true, "Résultats",
         " * Proportion du nombre de plantes dans chaque strate. \n ** Biomasse moyenne par arbre par strate(kg)"},
    };
    for (const StratifiedRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.french)
            useFrench();
        GlobalPlantInfoForm form;
        form.show();
        form.SpeciescomboBox->setCurrentIndex(4);
        // setText() replaces the contents of the box, so nothing has to be cleared or typed here.
        // Two strata is the starting number, which is why nbStratUpDown is left alone.
        form.AreaTextBox->setText(QStringLiteral("2"));
        form.StratifRSampRd->setChecked(true);
        form.TreeNbBox[0]->setText(QStringLiteral("100"));
        form.MortalUpDown[0]->setValue(12.5);
        form.TreeNbBox[1]->setText(QStringLiteral("250"));
        // In stratified data the stratum number comes before the tree number. Each stratum has two
        // plants, and the tree numbers start again at 1 in the second.
        form.DiamHeightRichTextBox->setPlainText(
            QStringLiteral("1 1 6 30 400 28 380 25 350 20 300\n1 2 5 32 420 27 390 22 330 18 280\n"
                           "2 1 4 26 360 24 340 22 320 20 300\n2 2 4 28 380 26 360 24 340 22 320\n"));
        click(form.CalculateButton);
        EXPECT_EQ(platform().texts(), QStringList());
        ASSERT_TRUE(form.resultForm);
        const TextForm& results = *form.resultForm;
        EXPECT_EQ(results.windowTitle(), QString::fromUtf8(row.title));
        EXPECT_EQ(results.ExplainsTextBox->toPlainText(), QString::fromUtf8(row.footnote));
        // 100 trees less 12.5 % are 87.5, cut to 87, and the second stratum keeps its 250, which
        // makes 337. Rounding would give 338, and the text looked for below would not be found.
        EXPECT_EQ(form.LiveNbTrees, 87 + 250) << "stratum counts truncated after mortality";
        const QString shown = results.RapporRichTextBox->toPlainText();
        EXPECT_NE(shown, QString(results.TextToSave).replace("\r\n", "\n")) << "the export layout is wider";
        const QString live = row.french ? QStringLiteral("Nombre total d'arbres vivants : 337\n")
                                        : QStringLiteral("Total number of live trees : 337\n");
        EXPECT_TRUE(shown.contains(live)) << shown.toStdString();
        // The typed inputs are not kept.
        platform().saveQuestionAnswers = {SaveAnswer::Discard};
        // Closing a window with typed inputs asks whether to save them; the answer queued just
        // above lets the window go without keeping them.
        form.close();
        // The next row expects an empty list of messages after its Compute, so nothing recorded
        // here may remain.
        platform().messages.clear();
        useEnglish();
    }
}

TEST_F(GlobalPlantInfoFormTest, EveryComputeOpensAFurtherResultWindow)
{
    GlobalPlantInfoForm& form = window();
    fillingSimple(5, QStringLiteral("2"), TwoPlants);
    form.TotTreeNbTxtBox->setText(QStringLiteral("1000"));
    click(form.CalculateButton);
    // Watches the first result window: the second Compute makes resultForm point to its own
    // window, and the first one must still be alive and visible after that.
    QPointer<TextForm> first = form.resultForm;
    click(form.CalculateButton);
    ASSERT_TRUE(first);
    ASSERT_TRUE(form.resultForm);
    EXPECT_NE(first.data(), form.resultForm.data());
    EXPECT_EQ(visibleWindows<TextForm>().size(), 2u);
    EXPECT_EQ(first->TextToSave, form.resultForm->TextToSave) << "the same text gives the same result";
}

TEST_F(GlobalPlantInfoFormTest, ChangingTheTreeDataDiscardsTheDataSet)
{
    GlobalPlantInfoForm& form = window();
    fillingSimple(5, QStringLiteral("2"), TwoPlants);
    click(form.CalculateButton);
    ASSERT_TRUE(form.plantData.has_value());
    EXPECT_TRUE(form.plantData->plantTreeBiomass.has_value());
    form.DiamHeightRichTextBox->moveCursor(QTextCursor::End);
    // One more character is enough. The computed data set belongs to the text it was read from, so
    // it is dropped on a change and not only at the next Compute.
    QTest::keyClicks(form.DiamHeightRichTextBox, QStringLiteral("3"));
    EXPECT_FALSE(form.plantData.has_value());
}

TEST_F(GlobalPlantInfoFormTest, ExportingAStratifiedResultWritesTheExportLayout)
{
    GlobalPlantInfoForm& form = window();
    computingTheStratifiedExample();
    ASSERT_TRUE(form.resultForm);
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("stratified.txt"));
    platform().saveAnswers.push_back(path);
    click(form.resultForm->ExpotTxtButton);
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].filter, SaveFilter);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is read without newline conversion, so its line ends are compared with the golden
    // file too.
    expectGolden(written.readAll(), QStringLiteral("tests/cli/golden/plantation-stratified-export-en.txt"));
}

TEST_F(GlobalPlantInfoFormTest, TheResultWindowSavesThePdfOfLignovarCli)
{
    GlobalPlantInfoForm& form = window();
    computingTheStratifiedExample();
    ASSERT_TRUE(form.resultForm);
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("window.pdf"));
    platform().saveAnswers.push_back(path);
    click(form.resultForm->SavePdfButton);

    const QString cliPath = QDir(scratchDirectory()).filePath(QStringLiteral("cli.pdf"));
    // stratifiedArguments() states the same inputs as computingTheStratifiedExample(); a change to
    // one has to be made to the other or the two PDF files differ.
    const CliRun cli = runCli(QStringList(stratifiedArguments()) << QStringLiteral("--pdf") << cliPath);
    ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();
    EXPECT_TRUE(fileBytes(path).startsWith("%PDF-"));
    // The creation date is taken out because the two files are written at different moments; the
    // remaining bytes must be equal.
    EXPECT_EQ(withoutCreationDate(fileBytes(path)), withoutCreationDate(fileBytes(cliPath)));
    // Checks the contents as well, since two equal files could both lack text: the lines of the
    // printed report must appear in the PDF in the same order.
    EXPECT_TRUE(linesInOrder(foldedLines(QString::fromUtf8(cli.out)), foldedLines(pdfText(path))));
}

// ---------------------------------------------------------------- progress

TEST_F(GlobalPlantInfoFormTest, ALongComputeShowsAModalProgressDialogAndAsksItsQuestionsInOrder)
{
    // With no delay the dialog appears at once, so the test does not depend on how long the
    // Compute takes.
    ComputeProgress::DelayMilliseconds = 0;
    // The delay is shared by all windows of the test program. The guard puts 500 back even when an
    // assertion leaves the test early.
    const auto restore = qScopeGuard([] { ComputeProgress::DelayMilliseconds = 500; });
    // 10 000 plants; plants 3 and 9000 each have a stem of 101 mm.
    QString text;
    for (int tree = 1; tree <= 10000; ++tree) {
        // Two plants get a first stem of 101 mm, which raises a question. They lie far apart, one
        // near the beginning and one near the end, so the order of the questions can be seen.
        const int first = tree == 3 || tree == 9000 ? 101 : 30;
        text += QStringLiteral("%1 6 %2 400 28 380 25 350 20 300\n").arg(tree).arg(first);
    }
    fillingSimple(5, QStringLiteral("2"), text);
    window().TotTreeNbTxtBox->setText(QStringLiteral("100000"));
    platform().answers = {true, true};

    // Runs inside the Compute, at the first refresh of the dialog.
    std::vector<QProgressDialog*> shown;
    Qt::WindowModality modality = Qt::NonModal;
    QString label;
    // click() does not return until the Compute is over, so the dialog can be looked at from an
    // event alone. The timer fires when events are first handled during the Compute.
    QTimer::singleShot(0, [&] {
        shown = visibleWindows<QProgressDialog>();
        if (!shown.empty()) {
            // Modality and label are copied while the dialog exists. After the click it is gone
            // and the pointers in shown may no longer be followed; only their number is used then.
            modality = shown[0]->windowModality();
            label = shown[0]->labelText();
        }
    });
    click(window().CalculateButton);
    ASSERT_TRUE(window().resultForm);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(label, QStringLiteral("Computing the biomass of the plantation..."));
    EXPECT_TRUE(visibleWindows<QProgressDialog>().empty()) << "gone once the Compute is over";
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_TRUE(platform().messages[0].text.startsWith(QStringLiteral("Tree number: 3\n")));
    EXPECT_TRUE(platform().messages[1].text.startsWith(QStringLiteral("Tree number: 9000\n")));
}

TEST_F(GlobalPlantInfoFormTest, ProgressBarEndsFullAndClosesBeforeTheResultWindow)
{
    QString text;
    for (int tree = 1; tree <= 10000; ++tree)
        text += QStringLiteral("%1 6 30 400 28 380 25 350 20 300\n").arg(tree);
    fillingSimple(5, QStringLiteral("2"), text);
    window().TotTreeNbTxtBox->setText(QStringLiteral("100000"));
    // The watch has to exist before the click, because the dialog comes and goes within it.
    const ProgressWatch watch(platform());
    click(window().CalculateButton);
    ASSERT_TRUE(window().resultForm);
    // Makes sure that a dialog was seen at all; otherwise the two checks below would say nothing
    // about it.
    ASSERT_TRUE(watch.shown);
    EXPECT_EQ(watch.lastValue, watch.maximum);
    EXPECT_EQ(watch.windowsOverTheDialog, QStringList());
    // All stems here are 30 mm or less, so no question interrupts the progress.
    EXPECT_EQ(platform().texts(), QStringList());
}

// ---------------------------------------------------------------- chart and detail export

TEST_F(GlobalPlantInfoFormTest, AStratifiedResultChartsTheMeanBiomassPerPlantOfEachStratum)
{
    const struct {
        const char* name;
        bool french;
        QStringList texts;
    } rows[] = {
        {"English", false, {"Stratum 1: 1.811", "Stratum 2: 1.123", "Stratum 3: 0.566"}},
        {"French", true, {"Strate 1: 1.811", "Strate 2: 1.123", "Strate 3: 0.566"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.french)
            useFrench();
        GlobalPlantInfoForm form;
        form.show();
        fillingStratifiedExample(form);
        click(form.CalculateButton);
        ASSERT_TRUE(form.resultForm);
        const auto* chart = form.resultForm->findChild<ResultChart*>();
        ASSERT_NE(chart, nullptr);
        QStringList labels;
        QStringList texts;
        // The number of bars is converted to int because barText() is called with the same index
        // as the list of bars.
        for (int i = 0; i < static_cast<int>(chart->bars().size()); ++i) {
            labels.append(chart->bars()[i].label);
            texts.append(chart->barText(i));
        }
        // The labels under the bars are bare stratum numbers in both languages; the word for
        // stratum appears in the bar text alone, which also gives the mean to three decimals.
        EXPECT_EQ(labels, QStringList({"1", "2", "3"}));
        EXPECT_EQ(texts, row.texts) << "the mean of each stratum's plants, kg";
        // The typed inputs are not kept.
        platform().saveQuestionAnswers = {SaveAnswer::Discard};
        form.close();
        useEnglish();
    }
}

TEST_F(GlobalPlantInfoFormTest, TheStratifiedResultWindowShowsItsTotalsAndItsChartOnA1366x768Screen)
{
    // Free area under a panel of 40 pixels.
    const QRect screen(0, 0, 1366, 728);
    // The head line is looked for together with the totals, so the report has to be in sight from
    // its beginning down to the biomass per hectare. The spaces before the stars are part of the
    // line.
    const struct {
        const char* name;
        bool french;
        const char* head;
        const char* total;
        const char* perHectare;
    } rows[] = {
        {"English", false, "      *** Results", "Total Biomass of Plantation", "Biomass per Hectare"},
        {"French", true, "      *** Résultats", "Biomasse totale de la plantation", "Biomasse par Hectare"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.french)
            useFrench();
        TextForm* results = stratifiedResultSizedTo(screen, QFontDatabase::systemFont(QFontDatabase::FixedFont));
        ASSERT_TRUE(results);
        // Taken after stratifiedResultSizedTo(), which replaces the window; a reference from
        // before that call would point to a deleted one.
        GlobalPlantInfoForm& form = window();
        QCoreApplication::processEvents();

        expectingWithinWithTotalsAndChart(*results, screen, {row.head, row.total, row.perHectare});
        // The typed inputs are not kept.
        platform().saveQuestionAnswers = {SaveAnswer::Discard};
        form.close();
        useEnglish();
    }
}

// Whatever the font of the window and of the report, the window opens
// within the screen on the totals, its footnote unbroken, above the whole
// chart.
TEST_F(GlobalPlantInfoFormTest, TheStratifiedResultWindowFitsA1366x768ScreenInAnyFont)
{
    const QRect screen(0, 0, 1366, 728);
    for (const FontCase& fontCase : fontCases()) {
        SCOPED_TRACE(fontCase.name);
        // The font is in force for the lifetime of this object, so it needs a name: an unnamed
        // temporary would end in the same statement. The report gets the same font separately in
        // the next call.
        const UsingFont usingFont(fontCase.font);
        TextForm* results = stratifiedResultSizedTo(screen, fontCase.font);
        ASSERT_TRUE(results);
        expectingWithinWithTotalsAndChart(*results, screen, {"Total Biomass of Plantation", "Biomass per Hectare"});
        platform().saveQuestionAnswers = {SaveAnswer::Discard};
        window().close();
    }
}

TEST_F(GlobalPlantInfoFormTest, ASimpleResultHasNoChartButExportsItsPlants)
{
    GlobalPlantInfoForm& form = window();
    // Quotation marks and a comma in the location make the CSV writer quote the field and double
    // the marks inside it, as the records below show.
    form.PlacetextBox->setText(QStringLiteral("Lot \"7\", rang 2"));
    fillingSimple(5, QStringLiteral("2"), TwoPlants);
    click(form.CalculateButton);
    ASSERT_TRUE(form.resultForm);
    // Simple sampling has no strata to compare, so the result window has no chart at all, not even
    // a hidden one.
    EXPECT_EQ(form.resultForm->findChild<ResultChart*>(), nullptr);
    ASSERT_NE(form.resultForm->ExportDetailsButton, nullptr);
    EXPECT_EQ(form.resultForm->ExportDetailsButton->text(), QStringLiteral("Export details (CSV)"));

    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("plants.csv"));
    platform().saveAnswers.push_back(path);
    click(form.resultForm->ExportDetailsButton);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Records end in "\r\n". Splitting at "\n" leaves the "\r" on each record and an empty piece
    // after the last, so two plants and a header give four pieces.
    const QList<QByteArray> records = written.readAll().split('\n');
    ASSERT_EQ(records.size(), 4) << "a header, two plants and the end of the last record";
    EXPECT_EQ(records[0],
              "location,stratum,tree,declared_stems,kept_stems,mean_diameter_mm,mean_height_cm,biomass_kg\r");
    // The stratum field is empty and 4 of the 6 declared stems are kept. The mean diameter is (30
    // + 28 + 25 + 20) / 4 = 25.75 mm, the mean height (400 + 380 + 350 + 300) / 4 = 357.5 cm. The
    // biomass after the last comma is not compared.
    EXPECT_TRUE(records[1].startsWith("\"Lot \"\"7\"\", rang 2\",,1,6,4,25.75,357.5,")) << records[1].toStdString();
    // Here the means are 99 / 4 = 24.75 mm and 1420 / 4 = 355 cm, the latter written without
    // decimals.
    EXPECT_TRUE(records[2].startsWith("\"Lot \"\"7\"\", rang 2\",,2,5,4,24.75,355,")) << records[2].toStdString();
    EXPECT_TRUE(form.resultForm->isVisible()) << "the result window stays open";
}

TEST_F(GlobalPlantInfoFormTest, TheDetailOfAStratifiedResultIsItsGoldenFile)
{
    GlobalPlantInfoForm& form = window();
    computingTheStratifiedExample();
    ASSERT_TRUE(form.resultForm);
    ASSERT_NE(form.resultForm->ExportDetailsButton, nullptr);
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("strata.csv"));
    platform().saveAnswers.push_back(path);
    click(form.resultForm->ExportDetailsButton);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    expectGolden(written.readAll(), QStringLiteral("tests/plantation/golden/detail-stratified.csv"));
}

// ---------------------------------------------------------------- Reset, Help, Back, opening

TEST_F(GlobalPlantInfoFormTest, ResetEmptiesTheBoxesAndRestoresTheStartingChoices)
{
    GlobalPlantInfoForm& form = window();
    // Moves the inputs away from their starting values, so that the checks after Reset cannot pass
    // by chance.
    form.SpeciescomboBox->setCurrentIndex(4);
    form.PlacetextBox->setText(Location);
    form.SqMetreradioButton->setChecked(true);
    form.AreaTextBox->setText(QStringLiteral("25000"));
    form.TotTreeNbTxtBox->setText(QStringLiteral("1000"));
    form.MortalRateNumUpDown->setValue(3);
    form.DiamHeightRichTextBox->setPlainText(TwoPlants);
    click(form.CalculateButton);
    ASSERT_TRUE(form.resultForm);
    // The units change after the Compute because the two plants are given in millimetres and
    // centimetres; read as centimetres, a diameter of 30 would be 300 mm.
    form.cmDiamUnitButton->setChecked(true);
    form.mtHeightUnitButton->setChecked(true);
    form.StratifRSampRd->setChecked(true);
    form.nbStratUpDown->setValue(6);

    click(form.ResetButton);
    EXPECT_FALSE(form.plantData.has_value());
    EXPECT_EQ(form.CloneSelected, 0);
    EXPECT_EQ(form.SpeciescomboBox->currentIndex(), -1);
    // Reset takes back the selection and not the entries: the 18 clones are still listed, each
    // once.
    EXPECT_EQ(form.SpeciescomboBox->count(), 18);
    EXPECT_EQ(form.Area, 0.0);
    EXPECT_EQ(form.TotalNbTrees, 0);
    EXPECT_EQ(form.LiveNbTrees, 0);
    for (const QRadioButton* checked :
         {form.HectareradioButton, form.SimpleRSampRd, form.mmDiamUnitButton, form.cmHeightUnitButton})
        EXPECT_TRUE(checked->isChecked()) << checked->objectName().toStdString();
    for (const QLineEdit* box : {form.PlacetextBox, form.AreaTextBox, form.TotTreeNbTxtBox})
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    EXPECT_EQ(form.DiamHeightRichTextBox->toPlainText(), QString());
    EXPECT_EQ(form.MortalRateNumUpDown->value(), 0.0);
    EXPECT_TRUE(form.MortalRateNumUpDown->isEnabled());
    EXPECT_EQ(form.nbStratUpDown->value(), 2);
    EXPECT_FALSE(form.StratGrBox->isVisible());

    click(form.CalculateButton);
    // The two messages are the only ones in the whole test, so the first Compute said nothing and
    // the second found neither clone nor area.
    EXPECT_EQ(platform().texts(), QStringList({CloneMessage, AreaMessage})) << "nothing kept from before Reset";
}

TEST_F(GlobalPlantInfoFormTest, HelpOpensThePlantationHelpText)
{
    GlobalPlantInfoForm& form = window();
    click(form.HelpButton);
    ASSERT_TRUE(form.lastHelpForm);
    EXPECT_EQ(form.lastHelpForm->HelpRichTextBox->toPlainText(), helpTextOf(QStringLiteral("GlobalPlantInfoForm")));
    EXPECT_TRUE(form.lastHelpForm->isVisible());
    // Held in a QPointer because the help window is to be deleted together with the plantation
    // window, and lastHelpForm cannot be read once its owner has gone.
    QPointer<HelpForm> help = form.lastHelpForm;
    click(form.BackButton);
    deleteClosedWindows();
    EXPECT_FALSE(help) << "the help window closes with the plantation window";
}

TEST_F(GlobalPlantInfoFormTest, TheStandTypeWindowOpensAPlantationWindowBesideItself)
{
    OptionStandTypeForm stand;
    stand.show();
    // Two clicks open two windows: an open plantation window is not reused.
    click(stand.PlantationButton);
    click(stand.PlantationButton);
    EXPECT_EQ(visibleWindows<GlobalPlantInfoForm>().size(), 2u);
    EXPECT_TRUE(stand.isVisible());
    GlobalPlantInfoForm* plantation = visibleWindows<GlobalPlantInfoForm>().front();
    // The plain pointer is invalid after deleteClosedWindows(); the QPointer turns null instead
    // and shows that the window was deleted.
    QPointer<GlobalPlantInfoForm> watched = plantation;
    click(plantation->BackButton);
    deleteClosedWindows();
    EXPECT_FALSE(watched) << "deleted once closed";
    EXPECT_EQ(visibleWindows<GlobalPlantInfoForm>().size(), 1u);
}

// ---------------------------------------------------------------- the same bytes as lignovar-cli

struct CliRow {
    // One run of the comparison. The arguments given here and the values entered in the test body
    // describe the same plantation twice, so they have to be changed together.
    const char* name;
    bool french;
    bool stratified;
    QStringList arguments; // after the example file
};
// googletest finds this function through the namespace of CliRow and then prints the name of a row
// in failures instead of its raw bytes.
void PrintTo(const CliRow& c, std::ostream* os) { *os << c.name; }

// Adds the row parameter to the existing fixture, so its helpers for strata and typing can be used
// here too.
class GlobalPlantInfoFormCliTest : public GlobalPlantInfoFormTest, public ::testing::WithParamInterface<CliRow> {};

TEST_P(GlobalPlantInfoFormCliTest, ReportExportAndDetailAreTheBytesOfLignovarCli)
{
    const CliRow& row = GetParam();
    if (row.french)
        useFrench();
    const QString example = row.stratified ? QStringLiteral("examples/plantation-stratified.txt")
                                           : QStringLiteral("examples/plantation-simple.txt");
    const QString cliExport = QDir(scratchDirectory()).filePath(QStringLiteral("cli.txt"));
    const QString cliDetail = QDir(scratchDirectory()).filePath(QStringLiteral("cli.csv"));
    QStringList arguments{QStringLiteral("plantation"), example,   QStringLiteral("--location"), Location,
                          QStringLiteral("--export"),   cliExport, QStringLiteral("--details"),  cliDetail};
    arguments += row.arguments;
    if (row.french)
        arguments << QStringLiteral("--lang") << QStringLiteral("fr");
    // The program runs first and writes the export and the detail file that the window's files are
    // compared with further down.
    const CliRun cli = runCli(arguments);
    ASSERT_EQ(cli.exitCode, 0) << cli.err.toStdString();
    const QByteArray& cliReport = cli.out;

    // The same inputs through the controls, the data file loaded as the user does.
    GlobalPlantInfoForm& form = window();
    form.SpeciescomboBox->setCurrentIndex(row.stratified ? 11 : 4);
    form.PlacetextBox->setText(Location);
    // The window gets the path through sourcePath(), while the program was given the path as it
    // stands in example; both name the same file.
    platform().openAnswers.push_back(sourcePath(example));
    click(form.SelectFilebutton);
    if (row.stratified) {
        // Hectares typed, then shown in square metres and back.
        typing(form.AreaTextBox, QStringLiteral("4"));
        // Switching to square metres and back must leave exactly 4 ha: 4 becomes 40000 and then 4
        // again. A rounding error on the way would show in the report.
        form.SqMetreradioButton->setChecked(true);
        form.HectareradioButton->setChecked(true);
        choosingStrata({QStringLiteral("1200"), QStringLiteral("2500"), QStringLiteral("800")});
        form.MortalUpDown[0]->setValue(5);
        form.MortalUpDown[2]->setValue(2.5);
    } else {
        // The area is 25000 m² in both languages here. The French row gives the program 2.5 ha
        // instead, so that the two ways of stating the area are held to the same report.
        form.SqMetreradioButton->setChecked(true);
        form.AreaTextBox->clear();
        typing(form.AreaTextBox, QStringLiteral("25000"));
        typing(form.TotTreeNbTxtBox, QStringLiteral("10000"));
        form.MortalRateNumUpDown->setValue(2.5);
    }
    click(form.CalculateButton);
    EXPECT_EQ(platform().texts(), QStringList());
    ASSERT_TRUE(form.resultForm);
    // The report on screen is the program's standard output with its line ends changed to those of
    // the editor.
    EXPECT_EQ(form.resultForm->RapporRichTextBox->toPlainText(),
              QString::fromUtf8(cliReport).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    const QString windowDetail = QDir(scratchDirectory()).filePath(QStringLiteral("window.csv"));
    // One answer is queued for each save, just before its click, so the detail and the export
    // cannot swap their paths.
    platform().saveAnswers.push_back(windowDetail);
    click(form.resultForm->ExportDetailsButton);
    EXPECT_EQ(fileBytes(windowDetail), fileBytes(cliDetail));

    const QString windowExport = QDir(scratchDirectory()).filePath(QStringLiteral("window.txt"));
    platform().saveAnswers.push_back(windowExport);
    click(form.resultForm->ExpotTxtButton);
    const QByteArray exported = fileBytes(windowExport);
    EXPECT_EQ(exported, fileBytes(cliExport));
    // The simple export must equal the printed report and the stratified one must differ from it,
    // so the two sides of the comparison are both true or both false.
    EXPECT_EQ(exported == cliReport, !row.stratified) << "only the stratified report has a wider export layout";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, GlobalPlantInfoFormCliTest,
    ::testing::Values(
        CliRow{"SimpleEnglish",
               false,
               false,
               {"--clone", "5", "--area", "25000", "--area-unit", "m2", "--trees", "10000", "--mortality", "2.5"}},
        CliRow{
            "SimpleFrench", true, false, {"--clone", "5", "--area", "2.5", "--trees", "10000", "--mortality", "2.5"}},
        CliRow{"StratifiedEnglish", false, true, {"--clone", "12", "--area", "4", "--strata", "1200@5,2500,800@2.5"}},
        CliRow{"StratifiedFrench", true, true, {"--clone", "12", "--area", "4", "--strata", "1200@5,2500,800@2.5"}}),
    [](const ::testing::TestParamInfo<CliRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lignovar::testing
