/*
 * Starts the run: a language button or a file path leads to choosingLanguage, which sets the
 * shared language, opens the task window and hides this one. The language has to be written first
 * because later windows read it while they are constructed. From then on the two windows end
 * together: closing either one closes the other.
 */
#include "windows/OptionLangageMainForm.h"

#include "inputs/InputsFile.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "windows/HelpForm.h"
#include "windows/InputsFileActions.h"
#include "windows/InputsRecovery.h"
#include "windows/InputsWindows.h"
#include "windows/OptionCalculForm.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"
#include "windows/services/QtPlatform.h"

#include <QCloseEvent>

namespace lignovar {

OptionLangageMainForm::OptionLangageMainForm() { InitializeComponent(); }

void OptionLangageMainForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral(" LIGNOVAR / SYLVANOR"));
    imageList = choiceImageList(QStringLiteral("error: OptionLangageMainForm::InitializeComponent:   "));

    EnglishButton = named(new QPushButton(QStringLiteral("English"), this), "EnglishButton");
    FrancaisButton = named(new QPushButton(QStringLiteral("Français"), this), "FrancaisButton");
    HelpButton = pictureButton(this, "HelpButton", imageList[1]);
    HelpLabel = named(new QLabel(QStringLiteral("Help-Aide"), this), "HelpLabel");

    connect(EnglishButton, &QPushButton::clicked, this, &OptionLangageMainForm::EnglishButton_Click);
    connect(FrancaisButton, &QPushButton::clicked, this, &OptionLangageMainForm::FrancaisButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &OptionLangageMainForm::HelpButton_Click);

    layOutChoiceWindow(this,
                       {.choices = {EnglishButton, FrancaisButton}, .help = HelpButton, .helpCaption = HelpLabel});
}

void OptionLangageMainForm::choosingLanguage(const QString& language)
{
    // Set before OptionCalculForm is created; its constructor reads Lng once, so a later change
    // would leave its texts in the wrong language.
    BiomassUtilities::Lng = language;
    useToolkitLanguage(language);
    optionCalculForm = new OptionCalculForm;
    // This window is hidden by then, so the signal is what closes it when the user closes the task
    // window.
    connect(optionCalculForm, &Form::closed, this, &QWidget::close);
    showAlongside(optionCalculForm);
    // Hidden only after the task window has been opened.
    hide();
    offeringLeftInputs(optionCalculForm);
}

void OptionLangageMainForm::openingInputsFile(const QString& path)
{
    // Only the language of the locale counts, not the country: fr_CA and fr_FR both give French,
    // while de_DE falls to English.
    choosingLanguage(Platform::get().locale().language() == QLocale::French ? BiomassUtilities::Francais
                                                                            : BiomassUtilities::English);
    guardedVoid(QStringLiteral("Error: OptionLangageMainForm::openingInputsFile() : "), [&] {
        const InputsReading read = ReadingInputsFileAt(path);
        // A refused file leaves the task window open and usable; no working window is created for
        // it.
        if (!read.inputs) {
            showPlain(refusedInputsFile(path, read.problem));
            return;
        }
        // Only the kind is taken from this reading; OpeningInputsFile gets the path, not the
        // inputs already read.
        const InputsWindow opened = makingInputsWindow(kindOf(*read.inputs));
        optionCalculForm->showAlongside(opened.window);
        opened.actions->OpeningInputsFile(path);
    });
}

void OptionLangageMainForm::EnglishButton_Click() { choosingLanguage(BiomassUtilities::English); }

void OptionLangageMainForm::FrancaisButton_Click() { choosingLanguage(BiomassUtilities::Francais); }

void OptionLangageMainForm::HelpButton_Click()
{
    // No HelpCode is passed here, unlike in the task window, so HelpForm's default applies.
    guardedVoid(QStringLiteral("Error: OptionLangageMainForm::HelpButton_Click() : "),
                [this] { showHelp(new HelpForm()); });
}

void OptionLangageMainForm::closeEvent(QCloseEvent* event)
{
    // Releases the task window with this one (it may be what closes us).
    if (optionCalculForm)
        optionCalculForm->close();
    Form::closeEvent(event);
}

} // namespace lignovar
