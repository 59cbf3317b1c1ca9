/*
 * Offers the two sampling methods, with Back and Help, in the language set when the window is
 * constructed. Widgets are created and connected first, then retitled for French. A choice creates
 * a new sampling window and passes it to showInstead; Back simply closes this window.
 */
#include "windows/OptionSampleMethodForm.h"

#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"
#include "windows/HelpForm.h"
#include "windows/SimpleRSampleForm.h"
#include "windows/StratifiedRSampleForm.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"

namespace lignovar {

OptionSampleMethodForm::OptionSampleMethodForm()
{
    // Creates the widgets that ApplyFrench then retitles, so the two calls cannot be swapped.
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
}

void OptionSampleMethodForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR -Sampling Method - calculating size(n)"));
    // Has to come before the picture buttons, which index it at 0 for Back and 1 for Help; on an
    // empty list those accesses would be out of range.
    imageList = choiceImageList(QStringLiteral("error: OptionSampleMethodForm::InitializeComponent:   "));

    SimpleRSampleButton = named(new QPushButton(QStringLiteral("Simple Random Sampling"), this), "SimpleRSampleButton");
    StratRSampleButton =
        named(new QPushButton(QStringLiteral("Stratified Random Sampling"), this), "StratRSampleButton");
    BackButton = pictureButton(this, "BackButton", imageList[0]);
    BackLabel = named(new QLabel(QStringLiteral("Back"), this), "BackLabel");
    HelpButton = pictureButton(this, "HelpButton", imageList[1]);
    HelpLabel = named(new QLabel(QStringLiteral("Help"), this), "HelpLabel");

    connect(SimpleRSampleButton, &QPushButton::clicked, this, &OptionSampleMethodForm::SimpleRSampleButton_Click);
    connect(StratRSampleButton, &QPushButton::clicked, this, &OptionSampleMethodForm::StratRSampleButton_Click);
    connect(BackButton, &QPushButton::clicked, this, &OptionSampleMethodForm::BackButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &OptionSampleMethodForm::HelpButton_Click);

    // The choices are laid out in the order listed, and each picture button is passed with its own
    // caption label. No heading is given.
    layOutChoiceWindow(this, {.choices = {SimpleRSampleButton, StratRSampleButton},
                              .back = BackButton,
                              .backCaption = BackLabel,
                              .help = HelpButton,
                              .helpCaption = HelpLabel});
}

// Changes only the visible texts; the names passed to named() stay the same in both languages, so
// code that looks widgets up should use those and not the captions.
void OptionSampleMethodForm::ApplyFrench()
{
    setWindowTitle(QStringLiteral("SYLVANOR - Méthode d'échantillonnage - calcul de la taille(n)"));
    SimpleRSampleButton->setText(QStringLiteral("Échantillonnage aléatoire simple"));
    StratRSampleButton->setText(QStringLiteral("Échantillonnage aléatoire stratifié"));
    BackLabel->setText(QStringLiteral("Précédent"));
    HelpLabel->setText(QStringLiteral("Aide"));
}

void OptionSampleMethodForm::SimpleRSampleButton_Click()
{
    // Each press creates a fresh form and points the member at it. The member is a QPointer, so it
    // neither owns the form nor dangles after its destruction.
    simpleRSampleForm = new SimpleRSampleForm;
    showInstead(simpleRSampleForm);
}

void OptionSampleMethodForm::StratRSampleButton_Click()
{
    stratifiedRSampleForm = new StratifiedRSampleForm;
    showInstead(stratifiedRSampleForm);
}

// Going back needs no link to the task window: that one opened this window with showInstead and
// returns when it closes.
void OptionSampleMethodForm::BackButton_Click() { close(); }

void OptionSampleMethodForm::HelpButton_Click()
{
    guardedVoid(QStringLiteral("Error: OptionSampleMethodForm::HelpButton_Click() : "),
                [this] { showHelp(new HelpForm(HelpCode::OptionSampleMethodForm)); });
}

} // namespace lignovar
