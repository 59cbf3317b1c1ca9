/*
 * Builds and runs the window where a user enters a biomass equation for a species: a code, one of
 * 19 equation forms, up to five parameters and the units of diameter, height and biomass. Toggling
 * a button stores the choice in a field (EqForm_code, NbParams, unitDiam, unitHeight,
 * unitBiomass), and saving reads these fields together with the text boxes. Saving_SppEqParamsData
 * validates the entries and hands them to the custom store of BiomassUtilities, which the export
 * question can then write to a file. The window works on its own or, when built with a species
 * code, as a modal editor whose ShowDialog waits for closing and returns dialogResult. In that
 * mode withCode_ must be set before the user acts, because the Enter key and the closing code
 * depend on it.
 */
#include "windows/CustomizeEqForm.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "windows/HelpForm.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"
#include "windows/builders/KeyFilters.h"
#include "windows/widgets/EquationPicture.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lignovar {
namespace {

// Two unit buttons side by side in their group box.
QGroupBox* unitBox(QWidget* parent, const char* name, const QString& title, QRadioButton* first, QRadioButton* second)
{
    auto* box = named(new QGroupBox(title, parent), name);
    auto* row = new QHBoxLayout(box);
    // Qt makes radio buttons exclusive among siblings of one parent. Moving each pair into its own
    // box lets the user choose a diameter, a height and a biomass unit independently; under one
    // common parent, checking "kg" would uncheck "cm".
    first->setParent(box);
    second->setParent(box);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    return box;
}

// The font of a heading: the label's own, in bold.
QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

// The controls are first built with English texts, then relabelled in place when the program runs
// in French, so ApplyFrench needs every control it names to exist already.
CustomizeEqForm::CustomizeEqForm()
{
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench(BiomassUtilities::Francais);
}

// The editor for one given species. The delegated constructor has built all controls by the time
// the body runs, so the code can be filled in here. Adding a further species makes no sense in
// this mode, so that button is hidden and disabled.
CustomizeEqForm::CustomizeEqForm(const QString& code_Spp) : CustomizeEqForm()
{
    withCode_ = true;
    SppCodetextBox->setText(code_Spp);
    AddSppButton->hide();
    AddSppButton->setEnabled(false);
}

// The order is a rule: the position in this array plus one is the equation form number, which
// EqButton_CheckedChanged relies on. Swapping two entries would save equations under the wrong
// form.
std::array<QRadioButton*, 19> CustomizeEqForm::equationButtons() const
{
    return {Eq1Button,  Eq2Button,  Eq3Button,  Eq4Button,  Eq5Button,  Eq6Button,  Eq7Button,
            Eq8Button,  Eq9Button,  Eq10Button, Eq11Button, Eq12Button, Eq13Button, Eq14Button,
            Eq15Button, Eq16Button, Eq17Button, Eq18Button, Eq19Button};
}

// Boxes in parameter order, a to e. ShowingParamBoxes pairs them by index with parameterLabels,
// and Validating_ParamBoxes reads them in this order into the saved list.
std::array<QLineEdit*, 5> CustomizeEqForm::parameterBoxes() const
{
    return {ParamAbox, ParamBbox, ParamCbox, ParamDbox, ParamEbox};
}

std::array<QLabel*, 5> CustomizeEqForm::parameterLabels() const
{
    return {ParamAlabel, ParamBlabel, ParamClabel, ParamDlabel, ParamElabel};
}

// The order of steps matters. The images must be loaded before creatingBottomRow takes entries 0
// and 1, and the handlers are connected last because they need all the buttons to exist.
void CustomizeEqForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR - Input of New Equations"));
    imageList = choiceImageList(QStringLiteral("Error: CustomizeEqForm::InitializeComponent()   :"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setHorizontalSpacing(16);
    layout->addWidget(creatingEquationButtons(), 0, 0);
    layout->addLayout(creatingPictures(), 0, 1);
    layout->addLayout(creatingEntryControls(), 0, 2);
    layout->addLayout(creatingBottomRow(), 1, 0, 1, 3);
    // Extra width goes to the middle column, so the pictures grow with the window while the
    // buttons and entry controls keep their size.
    layout->setColumnStretch(1, 1);
    connectingHandlers();

    // The first form was checked before the handlers were connected, so no signal has set up the
    // parameter boxes yet; this call does it. It uses the starting value of NbParams, which
    // therefore has to suit form 1.
    ShowingParamBoxes();
    // Opens at 1080 by 690 at least, and larger in either direction when the controls ask for
    // more.
    resize(sizeHint().expandedTo(QSize(1080, 690)));
}

// The 19 form buttons, the first one checked.
QGroupBox* CustomizeEqForm::creatingEquationButtons()
{
    EquationGrBox = named(new QGroupBox(this), "EquationGrBox");
    // Addresses of the member pointers, so that the loop below can create each button and store it
    // in its own member. Form 1 goes to entry 0 and form 19 to entry 18.
    QRadioButton** buttons[] = {&Eq1Button,  &Eq2Button,  &Eq3Button,  &Eq4Button,  &Eq5Button,
                                &Eq6Button,  &Eq7Button,  &Eq8Button,  &Eq9Button,  &Eq10Button,
                                &Eq11Button, &Eq12Button, &Eq13Button, &Eq14Button, &Eq15Button,
                                &Eq16Button, &Eq17Button, &Eq18Button, &Eq19Button};
    auto* equations = new QVBoxLayout(EquationGrBox);
    equations->setSpacing(2);
    for (int form = 1; form <= 19; ++form) {
        auto* button = new QRadioButton(QStringLiteral("Eq. %1").arg(form), EquationGrBox);
        button->setObjectName(QStringLiteral("Eq%1Button").arg(form));
        *buttons[form - 1] = button;
        // The diameter-and-height forms start further down, as in the pictures.
        if (form == 13)
            equations->addSpacing(12);
        equations->addWidget(button);
    }
    equations->addStretch();
    // Checked while no handler is connected yet, so EqButton_CheckedChanged does not run for it.
    Eq1Button->setChecked(true);
    return EquationGrBox;
}

// The two pictures of the forms, each under its heading.
QVBoxLayout* CustomizeEqForm::creatingPictures()
{
    Diameter_Eq_label = named(new QLabel(QStringLiteral("Equations based on the diameter"), this), "Diameter_Eq_label");
    pictureBox1 = named(new EquationPicture(1, 12, this), "pictureBox1");
    Diam_Height_Eq_label =
        named(new QLabel(QStringLiteral("Equations based on the diameter and height"), this), "Diam_Height_Eq_label");
    pictureBox2 = named(new EquationPicture(13, 19, this), "pictureBox2");
    Diameter_Eq_label->setFont(bold(Diameter_Eq_label->font()));
    Diam_Height_Eq_label->setFont(bold(Diam_Height_Eq_label->font()));

    auto* pictures = new QVBoxLayout;
    pictures->setSpacing(4);
    pictures->addWidget(Diameter_Eq_label);
    // The stretch factor is the number of forms in the picture, so both pictures give an equation
    // about the same height. Forms 1 to 12 count 12 - 1 + 1 = 12 and forms 13 to 19 count 7, which
    // shares the free height 12 to 7.
    pictures->addWidget(pictureBox1, pictureBox1->lastForm() - pictureBox1->firstForm() + 1);
    pictures->addSpacing(8);
    pictures->addWidget(Diam_Height_Eq_label);
    pictures->addWidget(pictureBox2, pictureBox2->lastForm() - pictureBox2->firstForm() + 1);
    return pictures;
}

// Species code, parameters a to e, the three unit pairs and the buttons
// that save.
QVBoxLayout* CustomizeEqForm::creatingEntryControls()
{
    SppCodelabel = named(new QLabel(QStringLiteral("Species code"), this), "SppCodelabel");
    SppCodetextBox = named(new QLineEdit(this), "SppCodetextBox");
    filterLetterOrDigitKeys(SppCodetextBox);
    SppCodelabel->setBuddy(SppCodetextBox);
    Paramlabel = named(new QLabel(QStringLiteral("Parameters"), this), "Paramlabel");
    Paramlabel->setFont(bold(Paramlabel->font()));
    const char* labelNames[] = {"ParamAlabel", "ParamBlabel", "ParamClabel", "ParamDlabel", "ParamElabel"};
    const char* boxNames[] = {"ParamAbox", "ParamBbox", "ParamCbox", "ParamDbox", "ParamEbox"};
    QLabel** labels[] = {&ParamAlabel, &ParamBlabel, &ParamClabel, &ParamDlabel, &ParamElabel};
    QLineEdit** boxes[] = {&ParamAbox, &ParamBbox, &ParamCbox, &ParamDbox, &ParamEbox};
    auto* parameters = new QGridLayout;
    // The letter comes from the index: i = 2 gives "c:" as the label and "Parameter c" as the
    // accessible name. ApplyFrench takes the letter back from the end of that name, so it must
    // stay the last character.
    for (int i = 0; i < 5; ++i) {
        *labels[i] = named(new QLabel(QString(QChar(u'a' + i)) + QLatin1Char(':'), this), labelNames[i]);
        *boxes[i] = named(new QLineEdit(this), boxNames[i]);
        // The filter acts on keys while typing; Validating_ParamBoxes still parses the whole text
        // when saving, and that check decides.
        filterDecimalKeys(*boxes[i]);
        (*boxes[i])->setAccessibleName(QStringLiteral("Parameter ") + QChar(u'a' + i));
        parameters->addWidget(*labels[i], i, 0);
        parameters->addWidget(*boxes[i], i, 1);
    }

    UnitsLabel = named(new QLabel(QStringLiteral("Units"), this), "UnitsLabel");
    UnitsLabel->setFont(bold(UnitsLabel->font()));
    // The unit buttons are created without a parent because unitBox gives them one, their group
    // box.
    mmDiamUnitButton = named(new QRadioButton(QStringLiteral("mm")), "mmDiamUnitButton");
    cmDiamUnitButton = named(new QRadioButton(QStringLiteral("cm")), "cmDiamUnitButton");
    DiamUnitsGrBox =
        unitBox(this, "DiamUnitsGrBox", QStringLiteral("Diameter units"), mmDiamUnitButton, cmDiamUnitButton);
    cmHeightUnitButton = named(new QRadioButton(QStringLiteral("cm")), "cmHeightUnitButton");
    mtHeightUnitButton = named(new QRadioButton(QStringLiteral("m")), "mtHeightUnitButton");
    HeightUnitsGrBox =
        unitBox(this, "HeightUnitsGrBox", QStringLiteral("Height units"), cmHeightUnitButton, mtHeightUnitButton);
    grBiomUnitButton = named(new QRadioButton(QStringLiteral("g")), "grBiomUnitButton");
    KgBiomUnitButton = named(new QRadioButton(QStringLiteral("kg")), "KgBiomUnitButton");
    BiomasUnitsGrBox =
        unitBox(this, "BiomasUnitsGrBox", QStringLiteral("Biomass units"), grBiomUnitButton, KgBiomUnitButton);
    // The starting units are cm, m and kg. They are checked before the handlers are connected, so
    // unitDiam, unitHeight and unitBiomass are not updated here and their starting values must
    // match these three buttons.
    cmDiamUnitButton->setChecked(true);
    mtHeightUnitButton->setChecked(true);
    KgBiomUnitButton->setChecked(true);

    AddSppButton = named(new QPushButton(QStringLiteral("Save and Add Another Species"), this), "AddSppButton");
    SaveButton = named(new QPushButton(QStringLiteral("Save and Finish"), this), "SaveButton");
    DeleteCustom = named(new QPushButton(QStringLiteral("Delete Previous Customizations"), this), "DeleteCustom");
    for (QPushButton* button : {AddSppButton, SaveButton, DeleteCustom})
        button->setMinimumHeight(32);

    auto* entry = new QVBoxLayout;
    entry->setSpacing(6);
    entry->addWidget(SppCodelabel);
    entry->addWidget(SppCodetextBox);
    entry->addSpacing(8);
    entry->addWidget(Paramlabel);
    entry->addLayout(parameters);
    entry->addSpacing(8);
    entry->addWidget(UnitsLabel);
    entry->addWidget(DiamUnitsGrBox);
    entry->addWidget(HeightUnitsGrBox);
    entry->addWidget(BiomasUnitsGrBox);
    entry->addStretch();
    entry->addWidget(AddSppButton);
    entry->addWidget(SaveButton);
    entry->addWidget(DeleteCustom);
    return entry;
}

// Close on the left, Help with its caption on the right.
QHBoxLayout* CustomizeEqForm::creatingBottomRow()
{
    CloseButton = pictureButton(this, "CloseButton", imageList[0], QStringLiteral("Close"));
    HelpButton = pictureButton(this, "HelpButton", imageList[1]);
    HelpLabel = named(new QLabel(QStringLiteral("Help"), this), "HelpLabel");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CloseButton);
    bottom->addStretch();
    bottom->addLayout(withCaption(HelpButton, HelpLabel));
    return bottom;
}

// Runs once, after all controls are created. Connecting earlier would let the starting checks call
// handlers that touch controls not yet built.
void CustomizeEqForm::connectingHandlers()
{
    // Going from one form to another makes two buttons emit toggled, the one losing the check and
    // the one gaining it. The test on checked lets the handler run once per change, for the new
    // form.
    for (QRadioButton* button : equationButtons())
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                EqButton_CheckedChanged();
        });
    // Here both signals of a change reach the handler. That does no harm, since it reads the state
    // of the buttons and not the signal's argument, and the last call sees the final choice.
    for (QRadioButton* button : {mmDiamUnitButton, cmDiamUnitButton})
        connect(button, &QRadioButton::toggled, this, &CustomizeEqForm::DiamUnitButton_CheckedChanged);
    for (QRadioButton* button : {cmHeightUnitButton, mtHeightUnitButton})
        connect(button, &QRadioButton::toggled, this, &CustomizeEqForm::HeightUnitButton_CheckedChanged);
    for (QRadioButton* button : {grBiomUnitButton, KgBiomUnitButton})
        connect(button, &QRadioButton::toggled, this, &CustomizeEqForm::BiomasUnitButton_CheckedChanged);
    connect(AddSppButton, &QPushButton::clicked, this, &CustomizeEqForm::AddSppButton_Click);
    connect(SaveButton, &QPushButton::clicked, this, &CustomizeEqForm::SaveButton_Click);
    connect(DeleteCustom, &QPushButton::clicked, this, &CustomizeEqForm::DeleteCustom_Click);
    connect(CloseButton, &QPushButton::clicked, this, &CustomizeEqForm::CloseButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &CustomizeEqForm::HelpButton_Click);
}

// Any language other than French returns at once and leaves the texts as they stand.
void CustomizeEqForm::ApplyFrench(const QString& language)
{
    if (language != BiomassUtilities::Francais)
        return;
    guardedVoid(QStringLiteral("Error: CustomizeEqForm::ApplyFrench() :"), [this] {
        setWindowTitle(QStringLiteral("SYLVANOR - Entrée de nouvelles équations"));
        Diameter_Eq_label->setText(QStringLiteral("Équations bassées sur le diamètre"));
        Diam_Height_Eq_label->setText(QStringLiteral("Équations bassées sur le diamètre et la hauteur"));
        SppCodelabel->setText(QStringLiteral("Code de l'espèce"));
        Paramlabel->setText(QStringLiteral("Paramètres"));
        // Keeps the parameter letter and replaces the words before it: "Parameter c" becomes
        // "Paramètre c".
        for (QLineEdit* box : parameterBoxes())
            box->setAccessibleName(QStringLiteral("Paramètre ") + box->accessibleName().back());
        UnitsLabel->setText(QStringLiteral("Unités"));
        DiamUnitsGrBox->setTitle(QStringLiteral("Unités de diamètre"));
        HeightUnitsGrBox->setTitle(QStringLiteral("Unités de hauteur"));
        BiomasUnitsGrBox->setTitle(QStringLiteral("Unités de biomasse"));
        AddSppButton->setText(QStringLiteral("Sauvegarder et ajouter autre espèce"));
        SaveButton->setText(QStringLiteral("Sauvegarder et terminer"));
        DeleteCustom->setText(QStringLiteral("Supprimer personnalisations précédentes"));
        CloseButton->setText(QStringLiteral("Fermer"));
        HelpLabel->setText(QStringLiteral("Aide"));
        // French texts can be longer. The window grows to fit them but never shrinks below its
        // present size.
        resize(sizeHint().expandedTo(size()));
    });
}

// Shows the window as an application-modal editor and waits in a local event loop until the closed
// signal ends it. The modality is set before show() because it has no effect on a window already
// visible. The caller gets the dialogResult left by the save, close or closeEvent code.
CustomizeEqForm::DialogResult CustomizeEqForm::ShowDialog()
{
    setWindowModality(Qt::ApplicationModal);
    QEventLoop untilClosed;
    connect(this, &Form::closed, &untilClosed, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    untilClosed.exec();
    return dialogResult;
}

// Finds the checked button and derives the form number from its position: Eq7Button stands at
// index 6, so EqForm_code becomes 7. NbParams is set from the same number, which keeps form and
// parameter count in step for a later save.
void CustomizeEqForm::EqButton_CheckedChanged()
{
    const std::array<QRadioButton*, 19> buttons = equationButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            EqForm_code = static_cast<int>(i) + 1;
            NbParams = BiomassUtilities::NbParametersOfForm(EqForm_code);
        }
    }
    ShowingParamBoxes();
}

// Fits the five boxes to the current form and empties them all, so parameters typed for one form
// are lost on switching to another. With NbParams = 3, a, b and c are usable while d and e are
// disabled, lose their frame and have their labels hidden. The unused boxes stay in the layout, so
// the rows do not jump.
void CustomizeEqForm::ShowingParamBoxes()
{
    guardedVoid(QStringLiteral("Error: CustomizeEqForm::ShowingParamBoxes()   :"), [this] {
        const std::array<QLineEdit*, 5> boxes = parameterBoxes();
        const std::array<QLabel*, 5> labels = parameterLabels();
        for (int i = 0; i < 5; ++i) {
            // Box a stays usable whatever NbParams holds, even 0.
            const bool used = i == 0 || i < NbParams;
            boxes[i]->clear();
            boxes[i]->setEnabled(used);
            boxes[i]->setFrame(used);
            labels[i]->setVisible(used);
        }
    });
}

// The pair is exclusive, so testing one button is enough: when mm is not checked, the unit is cm.
// The height and biomass handlers work the same way.
void CustomizeEqForm::DiamUnitButton_CheckedChanged()
{
    unitDiam = mmDiamUnitButton->isChecked() ? Units::mm : Units::cm;
}

void CustomizeEqForm::HeightUnitButton_CheckedChanged()
{
    unitHeight = cmHeightUnitButton->isChecked() ? Units::cm : Units::m;
}

void CustomizeEqForm::BiomasUnitButton_CheckedChanged()
{
    unitBiomass = grBiomUnitButton->isChecked() ? Units::gr : Units::kg;
}

// Returns the code in capitals, so "abc" and "ABC" name the same species both in the lookup and in
// the store. An empty or badly formed code gives no value, and the user has then already been
// told, so the caller can stop silently.
std::optional<QString> CustomizeEqForm::Validating_SppCodetextBox()
{
    return guarded(QStringLiteral(" Error: CustomizeEqForm::Validating_SppCodetextBox():  "), std::optional<QString>(),
                   [this]() -> std::optional<QString> {
                       const QString code = SppCodetextBox->text();
                       if (!code.isEmpty() && BiomassUtilities::IsOnlyLetterorDigit(code))
                           return code.toUpper();
                       showPlain(choose(u"species code format is not correct. Must be written in letters",
                                        u"Le format du code de l'espèce n'est pas correct. Il doit être composé "
                                        u"de lettres."));
                       return std::nullopt;
                   });
}

// Reads as many boxes as the form has parameters, in the order a to e, and stops at the first bad
// one with a single message. With NbParams = 3 and the texts "1.5", "" and "2", the empty second
// box ends it and nothing is returned, not even the 1.5. On success the list holds one value per
// parameter of the form.
std::optional<std::vector<double>> CustomizeEqForm::Validating_ParamBoxes()
{
    using Parameters = std::optional<std::vector<double>>;
    return guarded(QStringLiteral("Error: CustomizeEqForm::Validating_ParamBoxes() :  "), Parameters(),
                   [this]() -> Parameters {
                       const std::array<QLineEdit*, 5> boxes = parameterBoxes();
                       std::vector<double> parameters;
                       // The second bound keeps the index inside the five boxes whatever NbParams
                       // holds.
                       for (int i = 0; i < NbParams && i < 5; ++i) {
                           const QString text = boxes[static_cast<size_t>(i)]->text();
                           if (text.isEmpty()) {
                               showPlain(choose(u"The parameter fields can not be empty !",
                                                u"Les cases des paramètres ne peuvent être vides  !"));
                               return std::nullopt;
                           }
                           const std::optional<double> value = Numbers::readDouble(text);
                           if (!value) {
                               // A text that cannot be read has one of two causes, each with its
                               // own message: a number too large for a double, or something that
                               // is not a number.
                               showPlain(Numbers::isBeyondDoubleRange(text)
                                             ? choose(u"A parameter value is too large !",
                                                      u"La valeur d'un paramètre est trop grand !")
                                             : choose(u"Parameter Format not correct !",
                                                      u"Le format d'un paramètre n'est pas correct !"));
                               return std::nullopt;
                           }
                           parameters.push_back(*value);
                       }
                       return parameters;
                   });
}

// Validates the code, then the parameters, and saves them with the current form and units. Returns
// true once the equation has been handed to the store, and false when an entry is rejected or the
// user declines to change an existing species.
bool CustomizeEqForm::Saving_SppEqParamsData()
{
    return guarded(QStringLiteral("Error: CustomizeEqForm::Saving_SppEqParamsData() :  "), false, [this] {
        // The store is opened first because the lookup and the save below both work on it.
        BiomassUtilities::OpeningCustomStore();
        const std::optional<QString> code = Validating_SppCodetextBox();
        if (!code)
            return false;
        const BiomassUtilities::NouedUnits units(unitDiam, unitHeight, unitBiomass);
        // For a species already in the store the user is asked before the parameters are checked,
        // so answering no ends here without messages about the boxes.
        if (BiomassUtilities::IsInCustomStore(*code)) {
            const bool modify = askYesNo(
                choose(u"Data of species code: ", u"Le code de l'espèce: ") + *code
                    + choose(u"  already were saved. Do you want modify this data?",
                             u" est dans la base de données. Voulez-vous modifier les paramètres de l'équation "
                             u"pour ce code d'espèce?"),
                choose(u"species code in database", u"Code de l'espèce dans la base de données"),
                DefaultButton::Button1);
            if (!modify)
                return false;
            // Nothing more is shown on failure, since Validating_ParamBoxes has already named the
            // cause.
            const std::optional<std::vector<double>> parameters = Validating_ParamBoxes();
            if (!parameters)
                return false;
            BiomassUtilities::SavingCustomEquation(*code, EqForm_code, *parameters, units);
            showPlain(choose(u" Modication of species code:  ", u"Modification du code de la espèce: ") + *code
                      + choose(u"  success", u"  réussite"));
            return true;
        }
        // A new species needs no question and is saved without a success message.
        const std::optional<std::vector<double>> parameters = Validating_ParamBoxes();
        if (!parameters) {
            showPlain(choose(u"Parameters entered are invalid", u"Les paramètres entrés sont invalides"));
            return false;
        }
        BiomassUtilities::SavingCustomEquation(*code, EqForm_code, *parameters, units);
        return true;
    });
}

// Offers to export the customized equations. Answering no, or getting no path from the file
// dialog, writes no file; the equations in the store are not touched either way.
void CustomizeEqForm::AskingToWriteFile_CustomParams()
{
    guardedVoid(QStringLiteral("Error: SaveButton_Click()   :"), [] {
        const bool exporting = askYesNo(
            choose(u"New equations has been customized. Do you want export it in the file ?",
                   u"Des nouvelles équations ont été personnalisées. Voulez-vous les exporter dans le fichier?"),
            choose(u"Export of Equations customized", u"Exporter des équations personnalisées"));
        if (!exporting)
            return;
        if (const std::optional<QString> path = BiomassUtilities::SavingFileDialog())
            BiomassUtilities::WrittingInFile_CustomParams(*path);
    });
}

void CustomizeEqForm::RefreshBoxes()
{
    guardedVoid(QStringLiteral("Error: CustomizeEqForm::RefreshBoxes()   "), [this] {
        SppCodetextBox->clear();
        // Checking a button that is already checked emits no signal, so with form 1 selected the
        // boxes must be emptied directly. From another form, say 5, checking Eq1Button runs
        // EqButton_CheckedChanged, which resets the form number and parameter count and then
        // empties the boxes. The unit choices are kept.
        if (Eq1Button->isChecked())
            ShowingParamBoxes();
        else
            Eq1Button->setChecked(true);
    });
}

void CustomizeEqForm::AddSppButton_Click()
{
    guardedVoid(QStringLiteral("Error: CustomizeEqForm::AddSppButton_Click()   "), [this] {
        // Saving must come first, because it reads the boxes that RefreshBoxes empties.
        Saving_SppEqParamsData();
        RefreshBoxes();
    });
}

// Saves, asks about the export while the window is still open, then closes it.
void CustomizeEqForm::SaveButton_Click()
{
    guardedVoid(QStringLiteral("Error: SaveButton_Click()   :"), [this] {
        Saving_SppEqParamsData();
        AskingToWriteFile_CustomParams();
        // Set before close(), because closeEvent turns a result that is still None into Cancel.
        if (withCode_)
            dialogResult = DialogResult::OK;
        close();
    });
}

// Clears the store after a confirmation. It captures nothing from the window, so the code,
// parameters and units being entered stay as they are.
void CustomizeEqForm::DeleteCustom_Click()
{
    guardedVoid(QStringLiteral("Error: CustomizeEqForm::DeleteCustom_Click()   :"), [] {
        const bool deleting =
            askYesNo(choose(u"Do you want to delete all customizations?",
                            u"Voulez-vous supprimer toutes les personnalisations ? "),
                     choose(u"Deleting previuos customizations", u"Suppression de personnalisations précedentes"));
        if (!deleting)
            return;
        BiomassUtilities::cleannigCustomDictonaries();
        showPlain(
            choose(u"All customizations have been deleted", u"Tous les personnalisations ont été bien suprimées"));
    });
}

void CustomizeEqForm::CloseButton_Click()
{
    guardedVoid(QStringLiteral("Error: CloseButton_Click   :"), [this] {
        // The export question appears only when CustomParamsDic is set; otherwise the window
        // closes without asking.
        if (BiomassUtilities::CustomParamsDic)
            AskingToWriteFile_CustomParams();
        if (withCode_)
            dialogResult = DialogResult::Cancel;
        close();
    });
}

void CustomizeEqForm::HelpButton_Click()
{
    guardedVoid(QStringLiteral("Error: CustomizeEqForm::HelpButton_Click() : "), [this] {
        // When the editor is modal, the help window is made its child. Passing the window flags
        // again keeps it a separate window: setParent with a parent alone would clear them and
        // embed the help inside the editor.
        auto* help = new HelpForm(HelpCode::CustomizeEqForm);
        // The modal editor blocks every other window but its own: the help
        // window it opens must be one of them to be read and closed.
        if (isModal())
            help->setParent(this, help->windowFlags());
        showHelp(help);
    });
}

// In the editor for one species, Return and the keypad Enter act as "Save and Finish". Going
// through click() gives the same path as the mouse. Without a given code, Enter is left to Form,
// so it does not save here.
void CustomizeEqForm::keyPressEvent(QKeyEvent* event)
{
    if (withCode_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        SaveButton->click();
        return;
    }
    Form::keyPressEvent(event);
}

// Covers closing by the title bar, where neither button has set a result: the caller of ShowDialog
// then gets Cancel. A result already set, such as OK from saving, is kept.
void CustomizeEqForm::closeEvent(QCloseEvent* event)
{
    // Set before closed() is emitted, so that its handlers see it.
    if (withCode_ && dialogResult == DialogResult::None)
        dialogResult = DialogResult::Cancel;
    Form::closeEvent(event);
}

} // namespace lignovar
