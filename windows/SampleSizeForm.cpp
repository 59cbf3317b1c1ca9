/*
 * Makes the controls that the two sample-size windows share and arranges the bottom row of them;
 * the derived window lays out the rest and connects Compute. The widgets start without a parent or
 * a layout. The derived window must call settingInputsFile before resultRow or ApplySharedFrench,
 * because both go through inputsFile, which is null until then. Changes of the precision box run
 * into precision, the value the derived windows compute with.
 */
#include "windows/SampleSizeForm.h"

#include "platform/Failure.h"
#include "windows/HelpForm.h"
#include "windows/InputsFileActions.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"
#include "windows/builders/TableControls.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lignovar {
namespace {

QLabel* label(const char* name, const QString& text) { return named(new QLabel(text), name); }

} // namespace

SampleSizeForm::SampleSizeForm(const char* windowClass, int helpCode) : windowClass_(windowClass), helpCode_(helpCode)
{
    setObjectName(QString::fromLatin1(windowClass));
    PrecisionLabel = label("PrecisionLabel", QStringLiteral("Precision (%)"));
    PrecisioNumUpDown = named(percentUpDown(5, 50), "PrecisioNumUpDown");
    PrecIntervLabel = label("PrecIntervLabel", QStringLiteral("(5-50%)"));
    MeanLabel = label("MeanLabel", QStringLiteral("Mean"));
    MeanLb_gram = label("MeanLb_gram", QStringLiteral("(grams)"));
    VarLabel = label("VarLabel", QStringLiteral("Variance"));
    SampleSizeLabel = label("SampleSizeLabel", QStringLiteral("Sample size (n) calculated: "));
    SizeValueLabel = label("SizeValueLabel", QStringLiteral("0"));
    CalculateButton = named(new QPushButton(QStringLiteral("Compute")), "CalculateButton");
    BackButton = named(new QPushButton(QStringLiteral("Back")), "BackButton");
    HelpLabel = label("HelpLabel", QStringLiteral("Help"));
    HelpButton = pictureButton(nullptr, "HelpButton", loadImage(HelpImagePath, failurePrefix("InitializeComponent")));

    // valueChanged is sent only on a change, so the starting value of precision, 5.0, has to agree
    // with the first value of the box. The clicks of CalculateButton are left to the derived
    // window.
    connect(PrecisioNumUpDown, &QDoubleSpinBox::valueChanged, this, &SampleSizeForm::PrecisioNumUpDown_ValueChanged);
    connect(BackButton, &QPushButton::clicked, this, &SampleSizeForm::BackButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &SampleSizeForm::HelpButton_Click);
    computingOnEnter(CalculateButton);
}

// For SimpleRSampleForm and HelpButton_Click this gives "error:
// SimpleRSampleForm::HelpButton_Click:   ". Only the pointer windowClass_ is kept, so the name
// must outlive the window, as a string literal does.
QString SampleSizeForm::failurePrefix(const char* handler) const
{
    return QStringLiteral("error: ") + QLatin1String(windowClass_) + QStringLiteral("::") + QLatin1String(handler)
           + QStringLiteral(":   ");
}

void SampleSizeForm::ApplySharedFrench()
{
    PrecisionLabel->setText(QStringLiteral("Précision(%)"));
    MeanLabel->setText(QStringLiteral("Moyenne"));
    MeanLb_gram->setText(QStringLiteral("(grammes)"));
    VarLabel->setText(QStringLiteral("Variance"));
    SampleSizeLabel->setText(QStringLiteral("Taille de l'echantillon calculée:"));
    CalculateButton->setText(QStringLiteral("Calculer"));
    BackButton->setText(QStringLiteral("Précédent"));
    HelpLabel->setText(QStringLiteral("Aide"));
    inputsFile->ApplyFrench();
}

void SampleSizeForm::settingInputsFile(InputsKind kind, std::function<WindowInputs()> gather,
                                       std::function<void(const WindowInputs&)> fill)
{
    inputsFile = new InputsFileActions(this, windowClass_, kind, std::move(gather), std::move(fill));
}

QHBoxLayout* SampleSizeForm::resultRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(SampleSizeLabel);
    row->addWidget(SizeValueLabel);
    row->addStretch(1);
    // count() is 3 here, the two labels and the stretch, so the position handed over lies just
    // after the stretch, on the side of Compute and Back.
    inputsFile->addingTo(row, row->count());
    row->addWidget(CalculateButton);
    row->addWidget(BackButton);
    row->addSpacing(24);
    row->addLayout(withCaption(HelpButton, HelpLabel));
    return row;
}

void SampleSizeForm::PrecisioNumUpDown_ValueChanged(double value) { precision = value; }

void SampleSizeForm::BackButton_Click() { close(); }

void SampleSizeForm::HelpButton_Click()
{
    guardedVoid(failurePrefix("HelpButton_Click"), [&] { showHelp(new HelpForm(helpCode_)); });
}

} // namespace lignovar
