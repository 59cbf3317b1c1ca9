/*
 * Builds a window with two choices and Help, first with English texts, then overwritten in French
 * if the shared language asks for it. The language is read in the constructor, so
 * BiomassUtilities::Lng has to be set before the window is created. Each choice creates the next
 * window and passes it to showInstead.
 */
#include "windows/OptionCalculForm.h"

#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"
#include "windows/HelpForm.h"
#include "windows/OptionSampleMethodForm.h"
#include "windows/OptionStandTypeForm.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"

namespace lignovar {

OptionCalculForm::OptionCalculForm()
{
    InitializeComponent();
    // Must follow InitializeComponent: ApplyFrench writes to widgets that do not exist before it.
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
}

void OptionCalculForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR"));
    // Filled before the Help button is made, which takes its picture from index 1.
    imageList = choiceImageList(QStringLiteral("error: OptionCalculForm::InitializeComponent:   "));

    ExplainPlantLabel = named(new QLabel(QStringLiteral("Fast-growing species plantation"), this), "ExplainPlantLabel");
    CalculBiomButton = named(new QPushButton(QStringLiteral("Computation of Biomass"), this), "CalculBiomButton");
    SampleMethodButton =
        named(new QPushButton(QStringLiteral("Selection of sampling method and computation of sample size(n)"), this),
              "SampleMethodButton");
    HelpButton = pictureButton(this, "HelpButton", imageList[1], QStringLiteral("  "));
    HelpLabel = named(new QLabel(QStringLiteral("Help"), this), "HelpLabel");

    connect(CalculBiomButton, &QPushButton::clicked, this, &OptionCalculForm::CalculBiomButton_Click);
    connect(SampleMethodButton, &QPushButton::clicked, this, &OptionCalculForm::SampleMethodButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &OptionCalculForm::HelpButton_Click);

    // No back entries are given, as this window has no Back button.
    layOutChoiceWindow(this, {.heading = ExplainPlantLabel,
                              .choices = {CalculBiomButton, SampleMethodButton},
                              .help = HelpButton,
                              .helpCaption = HelpLabel});
}

void OptionCalculForm::ApplyFrench()
{
    setWindowTitle(QStringLiteral("SYLVANOR"));
    ExplainPlantLabel->setText(QStringLiteral("Plantation d'espèces à croissance rapide"));
    CalculBiomButton->setText(QStringLiteral("Calcul de la biomasse"));
    SampleMethodButton->setText(
        QStringLiteral("Sélection de la méthode d'échantillonnage et calcul de la taille de l'échantillon (n)"));
    HelpLabel->setText(QStringLiteral("Aide"));
    // The French captions are longer, so the window grows to fit them but does not shrink: at 400
    // x 200 with a hint of 520 x 180 it becomes 520 x 200.
    resize(sizeHint().expandedTo(size()));
}

void OptionCalculForm::CalculBiomButton_Click()
{
    // The QPointer does not own the window; it turns null once the window is destroyed.
    optionStandTypeForm = new OptionStandTypeForm;
    showInstead(optionStandTypeForm);
}

void OptionCalculForm::SampleMethodButton_Click()
{
    optionSampleMethodForm = new OptionSampleMethodForm;
    showInstead(optionSampleMethodForm);
}

void OptionCalculForm::HelpButton_Click()
{
    // HelpForm is created inside the lambda, so its construction runs under guardedVoid too.
    guardedVoid(QStringLiteral("Error: OptionCalculForm::HelpButton_Click() : "),
                [this] { showHelp(new HelpForm(HelpCode::OptionCalculForm)); });
}

} // namespace lignovar
