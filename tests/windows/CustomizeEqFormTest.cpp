// The custom equation editor: its texts, the parameter boxes of each form,
// the units, reading the code and the parameters, saving into the custom
// store with its questions and messages, export, delete, and the editor
// built for a species code.

#include "tests/windows/WindowTest.h"
#include "tests/windows/WindowTexts.h"

#include "reference/BiomassUtilities.h"
#include "windows/CustomizeEqForm.h"
#include "windows/HelpForm.h"
#include "windows/widgets/EquationPicture.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace lignovar::testing {
namespace {

using NouedUnits = BiomassUtilities::NouedUnits;

// The tests compare whole message strings, so the blanks inside these texts count. The code SAB is
// part of this one, which ties it to tests that save under that code while the language is
// English.
const QString ExistsQuestion =
    QStringLiteral("Data of species code: SAB  already were saved. Do you want modify this data?");
const QString ExportQuestion = QStringLiteral("New equations has been customized. Do you want export it in the file ?");
const QString CodeMessage = QStringLiteral("species code format is not correct. Must be written in letters");
const QString EmptyMessage = QStringLiteral("The parameter fields can not be empty !");
const QString InvalidMessage = QStringLiteral("Parameters entered are invalid");

// The fixture owns one editor window. Tests drive it through its widgets and then look at three
// places: the window itself, the static store in BiomassUtilities, and platform(), which records
// messages and file requests and hands out the answers queued for them.
class CustomizeEqFormTest : public WindowTest {
protected:
    // Builds the plain editor on the first call, so a test can set the language, the regional
    // settings or the store before the window exists. After editor_.reset() the next call builds a
    // fresh window.
    CustomizeEqForm& editor()
    {
        if (!editor_) {
            editor_ = std::make_unique<CustomizeEqForm>();
            editor_->show();
        }
        return *editor_;
    }

    // Types text into a box key by key, as the user does.
    static void type(QLineEdit* box, const QString& text)
    {
        // Typed keys pass the filter of the box, which drops some characters. Tests that need such
        // characters in a box use insert() or setText() instead.
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    // Chooses a form and types the parameters, a first.
    void enterEquation(int form, const QStringList& parameters)
    {
        // Forms count from 1 and the button array from 0, so form 8 is index 7. The click has to
        // come before the typing, because a change of form empties the boxes.
        editor().equationButtons()[static_cast<size_t>(form - 1)]->click();
        // A list shorter than the form needs leaves the remaining boxes empty, which the tests of
        // the empty-field message use. The window has five boxes, so five parameters are the most
        // a caller may pass.
        for (qsizetype i = 0; i < parameters.size(); ++i)
            type(editor().parameterBoxes()[static_cast<size_t>(i)], parameters[i]);
    }

    // A store holding SAB with form 8 (0.1, 2.4) in cm, m, kg.
    static void storeSab()
    {
        // Goes straight to the store, without a window, so a test can call it before the first
        // editor() call and have the editor open on a store that already exists.
        BiomassUtilities::SavingCustomEquation(QStringLiteral("SAB"), 8, {0.1, 2.4},
                                               NouedUnits(Units::cm, Units::m, Units::kg));
    }

    // Null until editor() or the SetUp of a derived fixture fills it. The window stays owned here
    // after it closes, so tests can still read its visibility and dialogResult.
    std::unique_ptr<CustomizeEqForm> editor_;
};

using Equation = std::pair<int, std::vector<double>>;

// The one (form, parameters) entry the store holds for code; form 0 when
// the code is absent or holds another number of entries.
Equation storedEquation(const QString& code)
{
    // The membership check comes first, so at() is reached just for a code that the store reports.
    // Form numbers start at 1, so the form 0 returned here cannot equal an equation a test
    // expects.
    if (!BiomassUtilities::IsInCustomStore(code) || BiomassUtilities::CustomParamsDic->at(code).size() != 1)
        return {0, {}};
    const auto& entry = *BiomassUtilities::CustomParamsDic->at(code).begin();
    return {entry.first, entry.second};
}

// --- Texts and initial state ------------------------------------------------------

TEST_F(CustomizeEqFormTest, OpensEmptyWithFormOneAndDefaultUnits)
{
    // The chosen form and units exist twice, as fields that saving works with and as checked
    // buttons that the user sees. Both are checked, since one could be right while the other is
    // not.
    CustomizeEqForm& form = editor();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("LIGNOVAR - Input of New Equations"));
    EXPECT_EQ(form.EqForm_code, 1);
    EXPECT_EQ(form.NbParams, 2);
    EXPECT_EQ(form.unitDiam, Units::cm);
    EXPECT_EQ(form.unitHeight, Units::m);
    EXPECT_EQ(form.unitBiomass, Units::kg);
    EXPECT_TRUE(form.Eq1Button->isChecked());
    EXPECT_TRUE(form.cmDiamUnitButton->isChecked());
    EXPECT_TRUE(form.mtHeightUnitButton->isChecked());
    EXPECT_TRUE(form.KgBiomUnitButton->isChecked());
    EXPECT_EQ(form.SppCodetextBox->text(), QString());
    EXPECT_TRUE(form.AddSppButton->isVisible());
    // The common parent matters: Qt radio buttons with the same parent exclude each other by
    // default, so the equations under both headings act as a single choice.
    for (int i = 1; i <= 19; ++i) {
        const std::string name = "Eq" + std::to_string(i) + "Button";
        auto* button = child<QRadioButton>(&form, name.c_str());
        // An assertion that stops the test, because the next lines dereference the pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Eq. %1").arg(i));
        EXPECT_EQ(button->parentWidget(), form.EquationGrBox);
    }
    // Each pair is an object name and the text expected on that widget. Renaming a widget in the
    // form therefore breaks this list even when the window looks the same.
    expectControlTexts(form, {
                                 {"Diameter_Eq_label", "Equations based on the diameter"},
                                 {"Diam_Height_Eq_label", "Equations based on the diameter and height"},
                                 {"SppCodelabel", "Species code"},
                                 {"Paramlabel", "Parameters"},
                                 {"ParamAlabel", "a:"},
                                 {"ParamBlabel", "b:"},
                                 {"ParamClabel", "c:"},
                                 {"ParamDlabel", "d:"},
                                 {"ParamElabel", "e:"},
                                 {"UnitsLabel", "Units"},
                                 {"DiamUnitsGrBox", "Diameter units"},
                                 {"HeightUnitsGrBox", "Height units"},
                                 {"BiomasUnitsGrBox", "Biomass units"},
                                 {"mmDiamUnitButton", "mm"},
                                 {"cmDiamUnitButton", "cm"},
                                 {"cmHeightUnitButton", "cm"},
                                 {"mtHeightUnitButton", "m"},
                                 {"grBiomUnitButton", "g"},
                                 {"KgBiomUnitButton", "kg"},
                                 {"AddSppButton", "Save and Add Another Species"},
                                 {"SaveButton", "Save and Finish"},
                                 {"DeleteCustom", "Delete Previous Customizations"},
                                 {"CloseButton", "Close"},
                                 {"HelpButton", ""},
                                 {"HelpLabel", "Help"},
                             });
    EXPECT_NE(child<EquationPicture>(&form, "pictureBox1"), nullptr);
    EXPECT_NE(child<EquationPicture>(&form, "pictureBox2"), nullptr);
}

TEST_F(CustomizeEqFormTest, FrenchTexts)
{
    // The language is set before the first editor() call, so the window is already built in
    // French.
    useFrench();
    CustomizeEqForm& form = editor();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SYLVANOR - Entrée de nouvelles équations"));
    EXPECT_EQ(form.Diameter_Eq_label->text(), QStringLiteral("Équations bassées sur le diamètre"));
    EXPECT_EQ(form.Diam_Height_Eq_label->text(), QStringLiteral("Équations bassées sur le diamètre et la hauteur"));
    EXPECT_EQ(form.SppCodelabel->text(), QStringLiteral("Code de l'espèce"));
    EXPECT_EQ(form.Paramlabel->text(), QStringLiteral("Paramètres"));
    EXPECT_EQ(form.UnitsLabel->text(), QStringLiteral("Unités"));
    EXPECT_EQ(form.DiamUnitsGrBox->title(), QStringLiteral("Unités de diamètre"));
    EXPECT_EQ(form.HeightUnitsGrBox->title(), QStringLiteral("Unités de hauteur"));
    EXPECT_EQ(form.BiomasUnitsGrBox->title(), QStringLiteral("Unités de biomasse"));
    EXPECT_EQ(form.AddSppButton->text(), QStringLiteral("Sauvegarder et ajouter autre espèce"));
    EXPECT_EQ(form.SaveButton->text(), QStringLiteral("Sauvegarder et terminer"));
    EXPECT_EQ(form.DeleteCustom->text(), QStringLiteral("Supprimer personnalisations précédentes"));
    EXPECT_EQ(form.CloseButton->text(), QStringLiteral("Fermer"));
    EXPECT_EQ(form.HelpLabel->text(), QStringLiteral("Aide"));
    // The equation buttons and the letters of the parameter labels read the same in both
    // languages.
    EXPECT_EQ(form.Eq7Button->text(), QStringLiteral("Eq. 7"));
    EXPECT_EQ(form.ParamAlabel->text(), QStringLiteral("a:"));
}

// --- Parameter boxes --------------------------------------------------------------

struct BoxesCase {
    int form;
    int shown; // boxes enabled, with a border and a shown label
};
// GoogleTest finds this function through the namespace of its argument and prints the form number
// for a failing row instead of the raw bytes of the struct.
void PrintTo(const BoxesCase& c, std::ostream* os) { *os << "form " << c.form; }

class ParamBoxesTest : public CustomizeEqFormTest, public ::testing::WithParamInterface<BoxesCase> {};

TEST_P(ParamBoxesTest, FormShowsItsParameterBoxes)
{
    const BoxesCase& row = GetParam();
    CustomizeEqForm& form = editor();
    // Form 1 is already checked when the window opens, so its row also covers the state the window
    // is built in, not just a change from another form.
    form.equationButtons()[static_cast<size_t>(row.form - 1)]->click();
    EXPECT_EQ(form.EqForm_code, row.form);
    EXPECT_EQ(form.NbParams, row.shown);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(std::string("box ") + char('a' + i));
        // Boxes are used from a onwards without gaps. Form 9 has 4 parameters, so indexes 0 to 3
        // (a to d) are on and index 4 (e) is off.
        const bool shown = i < row.shown;
        // An unused box stays visible but is disabled and loses its frame, while its label is
        // hidden. Hiding the box as well would fail here.
        EXPECT_TRUE(form.parameterBoxes()[static_cast<size_t>(i)]->isVisible());
        EXPECT_EQ(form.parameterBoxes()[static_cast<size_t>(i)]->isEnabled(), shown);
        EXPECT_EQ(form.parameterBoxes()[static_cast<size_t>(i)]->hasFrame(), shown);
        EXPECT_EQ(form.parameterLabels()[static_cast<size_t>(i)]->isVisible(), shown);
    }
}

// The rows cover each count from one to five parameters, some with several forms. The generator
// turns the form number into the test name, such as Form16, and GoogleTest needs unique names, so
// a form can be listed just once.
INSTANTIATE_TEST_SUITE_P(Forms, ParamBoxesTest,
                         ::testing::Values(BoxesCase{16, 1}, BoxesCase{1, 2}, BoxesCase{8, 2}, BoxesCase{2, 3},
                                           BoxesCase{6, 3}, BoxesCase{17, 3}, BoxesCase{9, 4}, BoxesCase{11, 4},
                                           BoxesCase{19, 4}, BoxesCase{7, 5}),
                         [](const auto& info) { return "Form" + std::to_string(info.param.form); });

TEST_F(CustomizeEqFormTest, ChangingTheFormEmptiesTheBoxes)
{
    // Form 7 uses all five boxes, so the change to form 2, which uses three, has to empty boxes
    // that stay enabled as well as boxes that are switched off.
    enterEquation(7, {"1", "2", "3", "4", "5"});
    // Shows that the last box really was filled; without this the check for empty boxes below
    // could pass for the wrong reason.
    ASSERT_EQ(editor().ParamEbox->text(), QStringLiteral("5"));
    editor().Eq2Button->click();
    for (QLineEdit* box : editor().parameterBoxes())
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    EXPECT_FALSE(editor().ParamDbox->isEnabled());
    EXPECT_FALSE(editor().ParamEbox->isEnabled());
    EXPECT_TRUE(editor().ParamCbox->isEnabled());
}

TEST_F(CustomizeEqFormTest, UnitButtonsSetTheUnits)
{
    CustomizeEqForm& form = editor();
    // The window opens on cm, m and kg. These three clicks move each unit away from its default,
    // so that clicking back afterwards is a real change in every group.
    form.mmDiamUnitButton->click();
    form.cmHeightUnitButton->click();
    form.grBiomUnitButton->click();
    EXPECT_EQ(form.unitDiam, Units::mm);
    EXPECT_EQ(form.unitHeight, Units::cm);
    EXPECT_EQ(form.unitBiomass, Units::gr);
    form.cmDiamUnitButton->click();
    form.mtHeightUnitButton->click();
    form.KgBiomUnitButton->click();
    EXPECT_EQ(form.unitDiam, Units::cm);
    EXPECT_EQ(form.unitHeight, Units::m);
    EXPECT_EQ(form.unitBiomass, Units::kg);
}

TEST_F(CustomizeEqFormTest, KeysTheBoxesRefuse)
{
    // The blank and the hyphen are dropped as they are typed. Lower case stays in the box; the
    // change to upper case happens on saving.
    type(editor().SppCodetextBox, QStringLiteral("ab c-1"));
    EXPECT_EQ(editor().SppCodetextBox->text(), QStringLiteral("abc1"));
    // Traced key by key: the minus is refused, 1 is taken, the comma becomes the decimal point, 5
    // is taken, e is refused and 2 is taken, which leaves 1.52.
    type(editor().ParamAbox, QStringLiteral("-1,5e2"));
    EXPECT_EQ(editor().ParamAbox->text(), QStringLiteral("1.52"));
}

// --- Saving -------------------------------------------------------------------------

TEST_F(CustomizeEqFormTest, NewCodeIsSavedInUpperCaseWithItsFormParametersAndUnits)
{
    // Typed in lower case with a digit at the end, and stored as SAB1.
    type(editor().SppCodetextBox, QStringLiteral("sab1"));
    enterEquation(17, {"0.05", "2.1", "0.8"});
    editor().mmDiamUnitButton->click();
    editor().grBiomUnitButton->click();

    // Calls the saving step directly instead of clicking a button, so its result can be checked
    // and the export question of the Save button does not come into play.
    EXPECT_TRUE(editor().Saving_SppEqParamsData());
    EXPECT_TRUE(platform().messages.empty()) << "a new code is added without a message";
    // Both maps are optionals, so they have to hold a value before the lines below reach into
    // them.
    ASSERT_TRUE(BiomassUtilities::CustomParamsDic && BiomassUtilities::CustomUnitParmDic);
    ASSERT_EQ(BiomassUtilities::CustomParamsDic->size(), 1u);
    // The parameters are compared exactly, so the text 0.05 has to be read as the same double as
    // the literal 0.05.
    EXPECT_EQ(storedEquation(QStringLiteral("SAB1")), Equation(17, std::vector<double>{0.05, 2.1, 0.8}));
    // The height button was not touched, so m is the default carried into the store beside the two
    // units that were changed.
    EXPECT_EQ(BiomassUtilities::CustomUnitParmDic->at(QStringLiteral("SAB1")),
              NouedUnits(Units::mm, Units::m, Units::gr));
}

TEST_F(CustomizeEqFormTest, ParametersAreReadWithTheRegionalDecimalComma)
{
    // Set before the editor is built. The point typed below then appears in the box as a comma,
    // and saving has to read 0,1 back as 0.1 rather than reject it.
    useFrenchRegionalSettings();
    type(editor().SppCodetextBox, QStringLiteral("EPN"));
    enterEquation(8, {"0.1", "2.4"});
    EXPECT_EQ(editor().ParamAbox->text(), QStringLiteral("0,1"));
    EXPECT_TRUE(editor().Saving_SppEqParamsData());
    EXPECT_EQ(storedEquation(QStringLiteral("EPN")), Equation(8, std::vector<double>{0.1, 2.4}));
}

TEST_F(CustomizeEqFormTest, EmptyCodeGivesTheCodeMessageAndStoresNothing)
{
    // The parameters are complete, so the missing code is the one thing that can stop the save.
    enterEquation(8, {"0.1", "2.4"});
    EXPECT_FALSE(editor().Saving_SppEqParamsData());
    EXPECT_EQ(platform().texts(), QStringList{CodeMessage});
    EXPECT_EQ(platform().messages[0].caption, QString());
    EXPECT_EQ(platform().messages[0].icon, MessageIcon::None);
    // No store and an empty store are different states. A save that stops at the code leaves maps
    // that exist but hold no codes.
    EXPECT_TRUE(BiomassUtilities::CustomParamsDic.has_value()) << "the maps are created before the code is read";
    EXPECT_TRUE(BiomassUtilities::CustomParamsDic->empty());
}

TEST_F(CustomizeEqFormTest, PastedCodeWithABlankGivesTheCodeMessageInFrench)
{
    useFrench();
    // insert() gets the blank past the key filter, as pasting would, so the check made on saving
    // has to catch it.
    editor().SppCodetextBox->insert(QStringLiteral("AB C"));
    enterEquation(8, {"0.1", "2.4"});
    EXPECT_FALSE(editor().Saving_SppEqParamsData());
    EXPECT_EQ(platform().texts(),
              QStringList{QStringLiteral("Le format du code de l'espèce n'est pas correct. Il doit être composé de "
                                         "lettres.")});
}

TEST_F(CustomizeEqFormTest, EmptyBoxOfANewCodeShowsBothMessagesAndStoresNothing)
{
    type(editor().SppCodetextBox, QStringLiteral("PIB"));
    // Form 9 needs four parameters and gets three, so box d stays empty.
    enterEquation(9, {"1", "2", "3"});
    EXPECT_FALSE(editor().Saving_SppEqParamsData());
    // For a new code the specific problem is shown first and the general message follows. An
    // existing code behaves differently, as the test with the invalid parameter in French shows.
    EXPECT_EQ(platform().texts(), (QStringList{EmptyMessage, InvalidMessage}));
    EXPECT_FALSE(BiomassUtilities::IsInCustomStore(QStringLiteral("PIB")));
}

struct BadParameterCase {
    // Becomes the end of the test name, so it must be unique among the rows and hold nothing but
    // letters, digits or underscores.
    const char* name;
    QString pasted; // into box b
    bool french;
    // The full list in the order shown; one message more or less fails the row.
    QStringList messages;
};
void PrintTo(const BadParameterCase& c, std::ostream* os) { *os << c.name; }

class BadParameterTest : public CustomizeEqFormTest, public ::testing::WithParamInterface<BadParameterCase> {};

TEST_P(BadParameterTest, FirstProblemIsShownThenTheInvalidMessage)
{
    const BadParameterCase& row = GetParam();
    if (row.french)
        useFrench();
    type(editor().SppCodetextBox, QStringLiteral("PIB"));
    // Fills box a with a valid number and leaves b empty, so any problem found comes from what is
    // inserted into b.
    enterEquation(8, {"0.1"});
    // Letters, a minus and an exponent would be lost if typed. For the row with empty text this
    // inserts nothing, and b stays empty as that row needs.
    editor().ParamBbox->insert(row.pasted);
    EXPECT_FALSE(editor().Saving_SppEqParamsData());
    EXPECT_EQ(platform().texts(), row.messages);
    EXPECT_FALSE(BiomassUtilities::IsInCustomStore(QStringLiteral("PIB")));
}

// A double ends near 1.8e308, so 1e400 and -5e999 are well-formed numbers that do not fit. They
// must give the too-large message and not the format message, whatever their sign.
INSTANTIATE_TEST_SUITE_P(
    Parameters, BadParameterTest,
    ::testing::Values(BadParameterCase{"NotANumber", "2.4x", false, {"Parameter Format not correct !", InvalidMessage}},
                      BadParameterCase{
                          "TooLarge", "1e400", false, {"A parameter value is too large !", InvalidMessage}},
                      BadParameterCase{"NotANumberInFrench",
                                       "abc",
                                       true,
                                       {QStringLiteral("Le format d'un paramètre n'est pas correct !"),
                                        QStringLiteral("Les paramètres entrés sont invalides")}},
                      BadParameterCase{"TooLargeInFrench",
                                       "-5e999",
                                       true,
                                       {QStringLiteral("La valeur d'un paramètre est trop grand !"),
                                        QStringLiteral("Les paramètres entrés sont invalides")}},
                      BadParameterCase{"EmptyInFrench",
                                       "",
                                       true,
                                       {QStringLiteral("Les cases des paramètres ne peuvent être vides  !"),
                                        QStringLiteral("Les paramètres entrés sont invalides")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomizeEqFormTest, PastedNegativeParameterIsAccepted)
{
    type(editor().SppCodetextBox, QStringLiteral("PIB"));
    enterEquation(4, {"2.5"});
    // Replaces the 2.5 typed before, because the minus key is refused. The filter on typing is
    // thus stricter than the check on saving, which takes negative numbers.
    editor().ParamAbox->setText(QStringLiteral("-2.5"));
    type(editor().ParamBbox, QStringLiteral("2.4"));
    EXPECT_TRUE(editor().Saving_SppEqParamsData());
    EXPECT_EQ(storedEquation(QStringLiteral("PIB")), Equation(4, std::vector<double>{-2.5, 2.4}));
}

TEST_F(CustomizeEqFormTest, ExistingCodeAnsweredNoKeepsItsEquation)
{
    storeSab();
    type(editor().SppCodetextBox, QStringLiteral("sab"));
    enterEquation(16, {"0.03"});
    // Answers are queued before the step that asks, one for each question expected; false stands
    // for No.
    platform().answers.push_back(false);
    EXPECT_FALSE(editor().Saving_SppEqParamsData());

    ASSERT_EQ(platform().messages.size(), 1u);
    // Compares the whole record, so the caption, icon, buttons and default button are fixed along
    // with the text. The code typed as sab appears as SAB in the question.
    EXPECT_EQ(platform().messages[0],
              (MessageRecord{ExistsQuestion, QStringLiteral("species code in database"), MessageIcon::Question,
                             MessageButtons::YesNo, DefaultButton::Button1}));
    EXPECT_EQ(storedEquation(QStringLiteral("SAB")), Equation(8, std::vector<double>{0.1, 2.4}));
}

TEST_F(CustomizeEqFormTest, ExistingCodeAnsweredYesIsReplacedInItsPlace)
{
    storeSab();
    // A second code behind SAB makes its place visible. In a store that keeps the order of entry,
    // removing SAB and adding it again would put XYZ first.
    BiomassUtilities::SavingCustomEquation(QStringLiteral("XYZ"), 1, {0.5, 2.0},
                                           NouedUnits(Units::cm, Units::m, Units::kg));
    type(editor().SppCodetextBox, QStringLiteral("SAB"));
    enterEquation(16, {"0.03"});
    editor().cmHeightUnitButton->click();
    platform().answers.push_back(true);
    EXPECT_TRUE(editor().Saving_SppEqParamsData());

    EXPECT_EQ(platform().texts(), (QStringList{ExistsQuestion, " Modication of species code:  SAB  success"}));
    EXPECT_EQ(storedEquation(QStringLiteral("SAB")), Equation(16, std::vector<double>{0.03}));
    // The units are replaced together with the equation: the height was m in the stored entry and
    // is now cm.
    EXPECT_EQ(BiomassUtilities::CustomUnitParmDic->at(QStringLiteral("SAB")),
              NouedUnits(Units::cm, Units::cm, Units::kg));
    EXPECT_EQ(BiomassUtilities::CustomParamsDic->begin()->first, QStringLiteral("SAB")) << "keeps its place";
    EXPECT_EQ(BiomassUtilities::CustomUnitParmDic->begin()->first, QStringLiteral("SAB"));
}

TEST_F(CustomizeEqFormTest, ExistingCodeInFrenchWithAnInvalidParameterKeepsItsEquation)
{
    useFrench();
    storeSab();
    type(editor().SppCodetextBox, QStringLiteral("SAB"));
    // Form 8 needs two parameters, so b is empty. The answer Yes alone must not touch the store:
    // the parameters have to be read successfully before the old equation is replaced.
    enterEquation(8, {"0.2"});
    platform().answers.push_back(true);
    EXPECT_FALSE(editor().Saving_SppEqParamsData());

    // Exactly the question and the specific problem. The general invalid message that follows for
    // a new code is not shown for an existing one.
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_EQ(platform().messages[0].text,
              QStringLiteral("Le code de l'espèce: SAB est dans la base de données. Voulez-vous modifier les "
                             "paramètres de l'équation pour ce code d'espèce?"));
    EXPECT_EQ(platform().messages[0].caption, QStringLiteral("Code de l'espèce dans la base de données"));
    EXPECT_EQ(platform().messages[1].text, QStringLiteral("Les cases des paramètres ne peuvent être vides  !"));
    EXPECT_EQ(storedEquation(QStringLiteral("SAB")), Equation(8, std::vector<double>{0.1, 2.4}));
}

TEST_F(CustomizeEqFormTest, FrenchModificationMessage)
{
    useFrench();
    storeSab();
    type(editor().SppCodetextBox, QStringLiteral("SAB"));
    enterEquation(8, {"0.2", "2.5"});
    platform().answers.push_back(true);
    EXPECT_TRUE(editor().Saving_SppEqParamsData());
    // The question about the existing code comes first in the records, so the confirmation is the
    // last one.
    EXPECT_EQ(platform().messages.back().text, QStringLiteral("Modification du code de la espèce: SAB  réussite"));
}

TEST_F(CustomizeEqFormTest, CodeOfTheSpeciesTableIsAddedWithoutQuestion)
{
    BiomassUtilities::Filling_SppDic();
    // Without SAB in the species table the test would prove nothing. The question about an
    // existing code depends on the custom store, not on this table.
    ASSERT_TRUE(BiomassUtilities::sppDic->contains(QStringLiteral("SAB")));
    type(editor().SppCodetextBox, QStringLiteral("SAB"));
    enterEquation(8, {"0.2", "2.5"});
    EXPECT_TRUE(editor().Saving_SppEqParamsData());
    EXPECT_TRUE(platform().messages.empty());
    EXPECT_TRUE(BiomassUtilities::IsInCustomStore(QStringLiteral("SAB")));
}

// --- Buttons --------------------------------------------------------------------------

TEST_F(CustomizeEqFormTest, AddAnotherSavesThenClearsTheWindowKeepingTheUnits)
{
    type(editor().SppCodetextBox, QStringLiteral("PIB"));
    enterEquation(9, {"1", "2", "3", "4"});
    // Moved off the default so the checks below can tell units that were kept from units that were
    // reset.
    editor().mmDiamUnitButton->click();
    click(editor().AddSppButton);

    EXPECT_EQ(storedEquation(QStringLiteral("PIB")), Equation(9, std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(editor().SppCodetextBox->text(), QString());
    EXPECT_TRUE(editor().Eq1Button->isChecked());
    EXPECT_EQ(editor().EqForm_code, 1);
    EXPECT_EQ(editor().NbParams, 2);
    // Form 1 has two parameters, so box c, in use for form 9, must be off again after the reset.
    EXPECT_FALSE(editor().ParamCbox->isEnabled());
    for (QLineEdit* box : editor().parameterBoxes())
        EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(editor().mmDiamUnitButton->isChecked());
    EXPECT_EQ(editor().unitDiam, Units::mm);
    EXPECT_TRUE(editor().isVisible());
}

TEST_F(CustomizeEqFormTest, AddAnotherWithAnInvalidParameterStillClearsTheWindow)
{
    type(editor().SppCodetextBox, QStringLiteral("PIB"));
    // The window is on form 1 already, so returning to form 1 changes no button. The boxes must be
    // emptied even so, and even though the save failed.
    editor().Eq1Button->click();
    type(editor().ParamAbox, QStringLiteral("1"));
    editor().ParamBbox->insert(QStringLiteral("x"));
    click(editor().AddSppButton);

    EXPECT_EQ(platform().texts(), (QStringList{"Parameter Format not correct !", InvalidMessage}));
    EXPECT_EQ(editor().SppCodetextBox->text(), QString());
    EXPECT_EQ(editor().ParamAbox->text(), QString());
    EXPECT_EQ(editor().ParamBbox->text(), QString());
    EXPECT_FALSE(BiomassUtilities::IsInCustomStore(QStringLiteral("PIB")));
}

TEST_F(CustomizeEqFormTest, AddAnotherFromAnotherFormChecksFormOne)
{
    type(editor().SppCodetextBox, QStringLiteral("PIB"));
    // Starts from the form with the most boxes in use, so the reset has to bring the count from 5
    // down to 2 and switch box e off.
    enterEquation(7, {"1", "2", "3", "4", "5"});
    click(editor().AddSppButton);
    EXPECT_TRUE(editor().Eq1Button->isChecked());
    EXPECT_EQ(editor().NbParams, 2);
    EXPECT_FALSE(editor().ParamEbox->isEnabled());
}

TEST_F(CustomizeEqFormTest, SaveAsksToExportWritesTheFileAndCloses)
{
    const QString path = QDir(scratchDirectory()).filePath(QStringLiteral("equations.txt"));
    type(editor().SppCodetextBox, QStringLiteral("sab"));
    enterEquation(8, {"0.1", "2.4"});
    // The two queues serve different requests: this one answers the export question, and
    // saveAnswers supplies the path for the file request that follows.
    platform().answers.push_back(true);
    platform().saveAnswers.push_back(path);
    click(editor().SaveButton);

    ASSERT_EQ(platform().messages.size(), 1u);
    EXPECT_EQ(platform().messages[0].text, ExportQuestion);
    EXPECT_EQ(platform().messages[0].caption, QStringLiteral("Export of Equations customized"));
    EXPECT_EQ(platform().messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(platform().messages[0].buttons, MessageButtons::YesNo);
    ASSERT_EQ(platform().saveRequests.size(), 1u);
    EXPECT_EQ(platform().saveRequests[0].title, QStringLiteral("Export Text"));
    // One line per code, separated by tabs: code, form, the units of diameter, height and biomass,
    // then the parameters. A tab follows each parameter, so the line ends with a tab before the
    // newline.
    EXPECT_EQ(fileBytes(path), QByteArray("SAB\t8\tcm\tm\tkg\t0.1\t2.4\t\n"));
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(editor().dialogResult, CustomizeEqForm::DialogResult::None) << "only the editor built with a code";
}

TEST_F(CustomizeEqFormTest, SaveThatStoppedStillAsksAndCloses)
{
    useFrench();
    // One answer is enough for two messages. The code box is empty, so saving stops at the code
    // message, which is not a question; the answer goes to the export question after it.
    platform().answers.push_back(false);
    click(editor().SaveButton);
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_EQ(platform().messages[1].text, QStringLiteral("Des nouvelles équations ont été personnalisées. "
                                                          "Voulez-vous les exporter dans le fichier?"));
    EXPECT_EQ(platform().messages[1].caption, QStringLiteral("Exporter des équations personnalisées"));
    EXPECT_TRUE(platform().saveRequests.empty());
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(CustomizeEqFormTest, CloseAsksAboutExportOnlyWhenTheStoreExists)
{
    // No store exists yet, so the window closes without a question and no answer needs to be
    // queued.
    click(editor().CloseButton);
    EXPECT_TRUE(platform().messages.empty());
    EXPECT_FALSE(editor().isVisible());

    storeSab();
    // Drops the closed window, so the next editor() call builds a new one while the store exists.
    editor_.reset();
    platform().answers.push_back(true);
    // Answers the file request without a path. The window has to close all the same.
    platform().saveAnswers.push_back(std::nullopt);
    click(editor().CloseButton);
    EXPECT_EQ(platform().texts(), QStringList{ExportQuestion});
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(CustomizeEqFormTest, DeleteThenCloseDoesNotAskAboutExport)
{
    storeSab();
    platform().answers.push_back(true);
    click(editor().DeleteCustom);
    ASSERT_EQ(platform().messages.size(), 2u);
    EXPECT_EQ(platform().messages[0],
              (MessageRecord{"Do you want to delete all customizations?", "Deleting previuos customizations",
                             MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Button1}));
    EXPECT_EQ(platform().messages[1].text, QStringLiteral("All customizations have been deleted"));
    // Deleting resets both optionals instead of just emptying the maps. That is the state in which
    // closing asks nothing, as the step below confirms.
    EXPECT_FALSE(BiomassUtilities::CustomParamsDic.has_value());
    EXPECT_FALSE(BiomassUtilities::CustomUnitParmDic.has_value());

    click(editor().CloseButton);
    EXPECT_EQ(platform().messages.size(), 2u) << "no export question";
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(CustomizeEqFormTest, DeleteAnsweredNoKeepsTheStoreInFrench)
{
    useFrench();
    storeSab();
    // The same window is used twice, first with No and then with Yes. The records keep growing, so
    // the final check looks at the last one.
    platform().answers.push_back(false);
    click(editor().DeleteCustom);
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("Voulez-vous supprimer toutes les personnalisations ? ")});
    EXPECT_EQ(platform().messages[0].caption, QStringLiteral("Suppression de personnalisations précedentes"));
    EXPECT_TRUE(BiomassUtilities::IsInCustomStore(QStringLiteral("SAB")));

    platform().answers.push_back(true);
    click(editor().DeleteCustom);
    EXPECT_EQ(platform().texts().back(), QStringLiteral("Tous les personnalisations ont été bien suprimées"));
}

TEST_F(CustomizeEqFormTest, CloseBoxAsksNothing)
{
    storeSab();
    // close() takes the route of the window frame and not of the Close button, so the export
    // question is skipped even though the store has an entry.
    editor().close();
    EXPECT_TRUE(platform().messages.empty());
}

TEST_F(CustomizeEqFormTest, HelpOpensTheEditorHelp)
{
    click(editor().HelpButton);
    ASSERT_FALSE(editor().lastHelpForm.isNull());
    EXPECT_EQ(editor().lastHelpForm->HelpRichTextBox->toPlainText(), helpTextOf(QStringLiteral("CustomizeEqForm")));
}

// --- The editor built for a species code -----------------------------------------------

class EditorWithCodeTest : public CustomizeEqFormTest {
protected:
    // Fills editor_ before the test body runs, so editor() returns this window and never builds
    // the plain one. A language chosen in the body of such a test would come after the window was
    // built.
    void SetUp() override
    {
        CustomizeEqFormTest::SetUp();
        editor_ = std::make_unique<CustomizeEqForm>(QStringLiteral("PIB"));
        editor_->show();
    }
};

TEST_F(EditorWithCodeTest, ShowsTheCodeAndHasNoAddButton)
{
    EXPECT_EQ(editor().SppCodetextBox->text(), QStringLiteral("PIB"));
    EXPECT_FALSE(editor().AddSppButton->isVisible());
    // Disabled as well as hidden: an editor opened for one given code does not go on to another
    // species.
    EXPECT_FALSE(editor().AddSppButton->isEnabled());
    EXPECT_TRUE(editor().Eq1Button->isChecked());
    EXPECT_EQ(editor().NbParams, 2);
}

TEST_F(EditorWithCodeTest, EnterPressesSaveAndClosesWithOk)
{
    enterEquation(8, {"0.1", "2.4"});
    platform().answers.push_back(false);
    // Return pressed inside a parameter box acts as the Save button, so the whole path runs: store
    // the equation, ask about export, close with OK.
    QTest::keyClick(editor().ParamBbox, Qt::Key_Return);

    EXPECT_EQ(storedEquation(QStringLiteral("PIB")), Equation(8, std::vector<double>{0.1, 2.4}));
    EXPECT_EQ(platform().texts(), QStringList{ExportQuestion});
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(editor().dialogResult, CustomizeEqForm::DialogResult::OK);
}

TEST_F(EditorWithCodeTest, CloseGivesCancel)
{
    // No answer is queued, because building the editor with a code creates no store entry and
    // nothing has been saved.
    click(editor().CloseButton);
    EXPECT_EQ(editor().dialogResult, CustomizeEqForm::DialogResult::Cancel);
    EXPECT_FALSE(BiomassUtilities::IsInCustomStore(QStringLiteral("PIB")));
}

TEST_F(EditorWithCodeTest, ShowDialogWaitsModalUntilSaveAndGivesOk)
{
    // SetUp has already shown the window without modality. In Qt a change of modality takes effect
    // when a window is shown, so it is hidden first.
    editor().hide();
    bool modalWhileOpen = false;
    // ShowDialog blocks, so the user's steps are scheduled before it and run once its event loop
    // turns. The editor as context object cancels the timer if the window is destroyed first.
    QTimer::singleShot(0, editor_.get(), [this, &modalWhileOpen] {
        // Read inside the callback, while the dialog is still open, and checked after ShowDialog
        // returns.
        modalWhileOpen = editor().isModal();
        enterEquation(16, {"0.03"});
        platform().answers.push_back(false);
        click(editor().SaveButton);
    });
    EXPECT_EQ(editor().ShowDialog(), CustomizeEqForm::DialogResult::OK);
    EXPECT_TRUE(modalWhileOpen);
    EXPECT_TRUE(BiomassUtilities::IsInCustomStore(QStringLiteral("PIB")));
}

TEST_F(EditorWithCodeTest, HelpOfTheModalEditorTakesInput)
{
    editor().hide();
    // A QPointer becomes null when the help window is deleted, so it can be tested after the
    // editor has closed without touching a dead object.
    QPointer<HelpForm> help;
    // Starts as true, so the test fails if the callback never runs.
    bool helpBlocked = true;
    QTimer::singleShot(0, editor_.get(), [&] {
        click(editor().HelpButton);
        help = editor().lastHelpForm;
        // Only the modal window and its own windows take input.
        helpBlocked = !help || help->parentWidget() != editor_.get() || !help->isVisible();
        // Ends the event loop of ShowDialog; without it the call below would not return.
        editor().close();
    });
    editor().ShowDialog();
    EXPECT_FALSE(helpBlocked);
    // Accepts either outcome, deleted or just hidden, because what counts is that no help window
    // stays on screen.
    EXPECT_TRUE(help.isNull() || !help->isVisible()) << "the help window closes with the editor";
}

TEST_F(EditorWithCodeTest, ShowDialogClosedByTheCloseBoxGivesCancel)
{
    editor().hide();
    // Closing by the window frame with nothing saved has to end the modal loop and count as
    // Cancel, the same result as the Close button gives.
    QTimer::singleShot(0, editor_.get(), [this] { editor().close(); });
    EXPECT_EQ(editor().ShowDialog(), CustomizeEqForm::DialogResult::Cancel);
    EXPECT_TRUE(platform().messages.empty());
}

} // namespace
} // namespace lignovar::testing
