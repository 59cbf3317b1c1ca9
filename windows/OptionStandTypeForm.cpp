/*
 * Offers plantation or bushland and opens the matching working window beside this one. Unlike the
 * sampling method window it uses showAlongside, so it stays open and can open several working
 * windows in one run. The language is read once, in the constructor, after the widgets have been
 * built in English.
 */
#include "windows/OptionStandTypeForm.h"

#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"
#include "windows/GlobalPlantInfoForm.h"
#include "windows/GlobalUncultiInfoForm.h"
#include "windows/HelpForm.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"

namespace lignovar {

OptionStandTypeForm::OptionStandTypeForm()
{
    InitializeComponent();
    // Any language value other than Francais keeps the English texts set by InitializeComponent.
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
}

void OptionStandTypeForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR - Stand Type Option"));
    // Loaded before the two picture buttons below, which take their images from it.
    imageList = choiceImageList(QStringLiteral("error: OptionStandTypeForm::InitializeComponent:   "));

    PlantationButton = named(new QPushButton(QStringLiteral("Plantation"), this), "PlantationButton");
    UncultLandButton = named(new QPushButton(QStringLiteral("Bushland"), this), "UncultLandButton");
    BackButton = pictureButton(this, "BackButton", imageList[0]);
    BackLabel = named(new QLabel(QStringLiteral("Back"), this), "BackLabel");
    HelpButton = pictureButton(this, "HelpButton", imageList[1]);
    HelpLabel = named(new QLabel(QStringLiteral("Help"), this), "HelpLabel");

    connect(PlantationButton, &QPushButton::clicked, this, &OptionStandTypeForm::PlantationButton_Click);
    connect(UncultLandButton, &QPushButton::clicked, this, &OptionStandTypeForm::UncultLandButton_Click);
    connect(BackButton, &QPushButton::clicked, this, &OptionStandTypeForm::BackButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &OptionStandTypeForm::HelpButton_Click);

    // Back and Help are passed apart from the choices, each with its caption, so adding a stand
    // type means adding its button to choices only here, plus its own connection above.
    layOutChoiceWindow(this, {.choices = {PlantationButton, UncultLandButton},
                              .back = BackButton,
                              .backCaption = BackLabel,
                              .help = HelpButton,
                              .helpCaption = HelpLabel});
}

void OptionStandTypeForm::ApplyFrench()
{
    setWindowTitle(QStringLiteral("SYLVANOR - Cloix du type de peuplement"));
    // The word is the same in both languages, so this changes nothing on screen.
    PlantationButton->setText(QStringLiteral("Plantation"));
    UncultLandButton->setText(QStringLiteral("Terrain en friche"));
    BackLabel->setText(QStringLiteral("Précédent"));
    HelpLabel->setText(QStringLiteral("Aide"));
}

void OptionStandTypeForm::PlantationButton_Click()
{
    // The new window is not kept in a member, so a second press does not replace the first window
    // and this class has no way to reach either later. Construction happens inside the lambda so
    // that it runs under guardedVoid as well.
    guardedVoid(QStringLiteral("Error: OptionStandTypeForm::PlantationButton_Click() : "),
                [this] { showAlongside(new GlobalPlantInfoForm()); });
}

void OptionStandTypeForm::UncultLandButton_Click()
{
    guardedVoid(QStringLiteral("Error: OptionStandTypeForm::UncultLandButton_Click() : "),
                [this] { showAlongside(new GlobalUncultiInfoForm()); });
}

// Closing is enough to return, since the task window opened this one with showInstead.
void OptionStandTypeForm::BackButton_Click() { close(); }

void OptionStandTypeForm::HelpButton_Click()
{
    guardedVoid(QStringLiteral("Error: OptionStandTypeForm::HelpButton_Click() : "),
                [this] { showHelp(new HelpForm(HelpCode::OptionStandTypeForm)); });
}

} // namespace lignovar
