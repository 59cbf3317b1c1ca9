#include "windows/HelpForm.h"

#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"
#include "windows/services/Resources.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace lignovar {
namespace {

// The introduction is one bilingual text shown in both languages.
const QString IntroductionKey = QStringLiteral("HelpRichTextBox.Text");

struct HelpKeys {
    int code;
    const char* english;
    const char* french;
};

constexpr HelpKeys HelpTextTable[] = {
    {1, "OptionCalculForm", "OptionCalculFormFR_str"},
    {2, "OptionSampleMethodForm", "OptionSampleMethodFormFR_str"},
    {3, "OptionStandTypeForm", "OptionStandTypeFormFR_str"},
    {4, "SimpleRSampleForm", "SimpleRSampleFormFR_str"},
    {5, "StratifiedRSampleForm", "StratifiedRSampleFormFR_str"},
    {6, "GlobalPlantInfoForm", "GlobalPlantInfoFormFR_str"},
    {7, "GlobalUncultiInfoForm", "GlobalUncultiInfoFormFR_str"},
    {8, "CalculateAreaForm", "CalculateAreaFormFR_str"},
    {9, "CustomizeEqForm", "CustomizeEqFormFR_str"},
};

// The text stored under key; the final line feed of the file is not part of
// it.
QString readHelpText(const QString& key)
{
    loadResources();
    QFile file(HelpForm::HelpTextFolder + QLatin1Char('/') + key + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read the help text " + key.toStdString() + ": "
                                 + file.errorString().toStdString());
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

HelpForm::HelpForm() : HelpForm(0) {}

HelpForm::HelpForm(int Form_code)
{
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
    Initialize_RapporRichTextBox_Text(Form_code);
}

void HelpForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR - Help"));

    HelpRichTextBox = new QPlainTextEdit(this);
    HelpRichTextBox->setObjectName(QStringLiteral("HelpRichTextBox"));
    HelpRichTextBox->setReadOnly(true);
    HelpRichTextBox->setAccessibleName(QStringLiteral("Help text"));
    // The example tables of the texts are laid out with tabs.
    HelpRichTextBox->setTabStopDistance(HelpRichTextBox->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);

    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    connect(CloseButton, &QPushButton::clicked, this, &HelpForm::CloseButton_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HelpRichTextBox, 1);
    layout->addLayout(buttons);
    resize(800, 580);
    closingOnEscape();
}

void HelpForm::ApplyFrench()
{
    guardedVoid(QStringLiteral("error: HelpForm::ApplyFrench:   "), [this] {
        setWindowTitle(QStringLiteral("SYLVANOR - Aide"));
        CloseButton->setText(QStringLiteral("Fermer"));
        HelpRichTextBox->setAccessibleName(QStringLiteral("Texte d'aide"));
    });
}

void HelpForm::Initialize_RapporRichTextBox_Text(int Form_code)
{
    const QString prefix = QStringLiteral("Error: HelpForm::Initialize_RapporRichTextBox_Text :  ");
    guardedVoid(prefix, [this] { HelpRichTextBox->setPlainText(readHelpText(IntroductionKey)); });
    guardedVoid(prefix, [&] {
        for (const HelpKeys& keys : HelpTextTable) {
            if (keys.code != Form_code)
                continue;
            if (BiomassUtilities::Lng == BiomassUtilities::English)
                HelpRichTextBox->setPlainText(readHelpText(QString::fromLatin1(keys.english)));
            else if (BiomassUtilities::Lng == BiomassUtilities::Francais)
                HelpRichTextBox->setPlainText(readHelpText(QString::fromLatin1(keys.french)));
        }
    });
}

void HelpForm::CloseButton_Click() { close(); }

} // namespace lignovar
