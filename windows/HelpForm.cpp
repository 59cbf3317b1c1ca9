/*
 * Shows one help text in a read-only box and opens the matching page of the user guide. One table
 * ties each window code to its English text, its French text and its guide page, so the box and
 * the guide button agree on the window. The constructor builds the controls with English labels,
 * relabels them for French and then loads the text; the code it stores is used again when the
 * guide button is clicked. A text that cannot be read is thrown as an exception inside the guarded
 * calls that fill the box.
 */
#include "windows/HelpForm.h"

#include "platform/Failure.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "windows/services/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace lignovar {
namespace {

// The introduction is one bilingual text shown in both languages.
const QString IntroductionKey = QStringLiteral("HelpRichTextBox.Text");

// The two keys are file names without ".txt" in HelpTextFolder; guidePage is relative to the
// language folder of the guide, so one value serves both languages.
struct HelpKeys {
    int code;
    const char* english;
    const char* french;
    const char* guidePage; // the page of the user guide about that window
};

// The codes must stay equal to those of HelpCode and unique: both loops over this table run to its
// end, so with a repeated code the last row would win. A new row needs two text files and a guide
// page under both "en" and "fr".
constexpr HelpKeys HelpTextTable[] = {
    {1, "OptionCalculForm", "OptionCalculFormFR_str", "windows/task.html"},
    {2, "OptionSampleMethodForm", "OptionSampleMethodFormFR_str", "windows/sampling-method.html"},
    {3, "OptionStandTypeForm", "OptionStandTypeFormFR_str", "windows/stand-type.html"},
    {4, "SimpleRSampleForm", "SimpleRSampleFormFR_str", "windows/simple-sampling.html"},
    {5, "StratifiedRSampleForm", "StratifiedRSampleFormFR_str", "windows/stratified-sampling.html"},
    {6, "GlobalPlantInfoForm", "GlobalPlantInfoFormFR_str", "windows/plantation.html"},
    {7, "GlobalUncultiInfoForm", "GlobalUncultiInfoFormFR_str", "windows/bushland.html"},
    {8, "CalculateAreaForm", "CalculateAreaFormFR_str", "windows/area.html"},
    {9, "CustomizeEqForm", "CustomizeEqFormFR_str", "windows/equation-editor.html"},
};

// The text stored under key; the final line feed of the file is not part of
// it.
QString readHelpText(const QString& key)
{
    // The default folder, ":/help", is a Qt resource path, so the resources have to be loaded
    // before the file is opened.
    loadResources();
    QFile file(HelpForm::HelpTextFolder + QLatin1Char('/') + key + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read the help text " + key.toStdString() + ": "
                                 + file.errorString().toStdString());
    // Text mode has already turned CR LF into a single line feed, so one test covers both line
    // endings. Just one is cut: "a\n\n" becomes "a\n".
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

// Code 0 is in no row of the table, so the introduction stays in the box and the guide opens at
// index.html.
HelpForm::HelpForm() : HelpForm(0) {}

// The controls must exist first: ApplyFrench and the loading of the text both use the pointers
// InitializeComponent sets. formCode_ is kept for UserGuidePage.
HelpForm::HelpForm(int Form_code) : formCode_(Form_code)
{
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
    Initialize_RapporRichTextBox_Text(Form_code);
}

void HelpForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR - Help"));

    // The controls have this window as parent, so Qt deletes them with it; the public pointers own
    // nothing.
    HelpRichTextBox = new QPlainTextEdit(this);
    HelpRichTextBox->setObjectName(QStringLiteral("HelpRichTextBox"));
    HelpRichTextBox->setReadOnly(true);
    HelpRichTextBox->setAccessibleName(QStringLiteral("Help text"));
    // The example tables of the texts are laid out with tabs.
    HelpRichTextBox->setTabStopDistance(HelpRichTextBox->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);

    UserGuideButton = new QPushButton(QStringLiteral("User guide"), this);
    UserGuideButton->setObjectName(QStringLiteral("UserGuideButton"));
    connect(UserGuideButton, &QPushButton::clicked, this, &HelpForm::UserGuideButton_Click);

    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    connect(CloseButton, &QPushButton::clicked, this, &HelpForm::CloseButton_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(UserGuideButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    // The stretch factor 1 gives the text box all the extra height when the window grows; the
    // button row keeps its own.
    layout->addWidget(HelpRichTextBox, 1);
    layout->addLayout(buttons);
    resize(800, 580);
    closingOnEscape();
}

// Replaces the English strings set by InitializeComponent; the object names stay the same in both
// languages.
void HelpForm::ApplyFrench()
{
    guardedVoid(QStringLiteral("error: HelpForm::ApplyFrench:   "), [this] {
        setWindowTitle(QStringLiteral("SYLVANOR - Aide"));
        UserGuideButton->setText(QStringLiteral("Guide d'utilisation"));
        CloseButton->setText(QStringLiteral("Fermer"));
        HelpRichTextBox->setAccessibleName(QStringLiteral("Texte d'aide"));
    });
}

void HelpForm::Initialize_RapporRichTextBox_Text(int Form_code)
{
    const QString prefix = QStringLiteral("Error: HelpForm::Initialize_RapporRichTextBox_Text :  ");
    // The introduction is loaded first and under its own guard. Since readHelpText throws before
    // setPlainText is reached, a window text that cannot be read leaves the introduction in the
    // box.
    guardedVoid(prefix, [this] { HelpRichTextBox->setPlainText(readHelpText(IntroductionKey)); });
    guardedVoid(prefix, [&] {
        for (const HelpKeys& keys : HelpTextTable) {
            if (keys.code != Form_code)
                continue;
            // Code 3 in French, for example, reads OptionStandTypeFormFR_str.txt. A language that
            // is neither of the two would leave the introduction.
            if (BiomassUtilities::Lng == BiomassUtilities::English)
                HelpRichTextBox->setPlainText(readHelpText(QString::fromLatin1(keys.english)));
            else if (BiomassUtilities::Lng == BiomassUtilities::Francais)
                HelpRichTextBox->setPlainText(readHelpText(QString::fromLatin1(keys.french)));
        }
    });
}

void HelpForm::CloseButton_Click() { close(); }

QString HelpForm::UserGuidePage() const
{
    // cleanPath folds the "..": from /usr/bin the folder becomes /usr/share/doc/lignovar/guide.
    const QString folder =
        UserGuideFolder.isEmpty()
            ? QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/lignovar/guide"))
            : UserGuideFolder;
    // The first page of the guide, kept when no row has this window's code.
    QString page = QStringLiteral("index.html");
    for (const HelpKeys& keys : HelpTextTable)
        if (keys.code == formCode_)
            page = QString::fromLatin1(keys.guidePage);
    const QString language =
        BiomassUtilities::Lng == BiomassUtilities::Francais ? QStringLiteral("fr") : QStringLiteral("en");
    // With code 8 in French the result is the guide folder followed by /fr/windows/area.html. The
    // path is only put together here; whether it exists is tested by the caller.
    return folder + QLatin1Char('/') + language + QLatin1Char('/') + page;
}

void HelpForm::UserGuideButton_Click()
{
    // The file is looked for before it is opened, so that a guide that is not installed and a
    // system with no program for the page get different messages.
    guardedVoid(QStringLiteral("Error: HelpForm::UserGuideButton_Click() : "), [this] {
        const QString page = UserGuidePage();
        if (!QFileInfo::exists(page))
            showPlain(choose(u"The user guide is not installed: %1 is missing.",
                             u"Le guide d'utilisation n'est pas installé : %1 manque.")
                          .arg(QDir::toNativeSeparators(page)));
        else if (!Platform::get().openDocument(page))
            showPlain(choose(u"No program could open the page of the user guide %1.",
                             u"Aucun programme n'a pu ouvrir la page du guide d'utilisation %1.")
                          .arg(QDir::toNativeSeparators(page)));
    });
}

} // namespace lignovar
