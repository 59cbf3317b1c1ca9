#pragma once
// The help window: the help text of one window of the program, in the
// current language, in a read-only text area, and the button that opens the
// user guide at the page of that window.

#include "windows/Form.h"

#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace lignovar {

// The help texts, by the window they explain: the codes HelpForm(int) takes.
struct HelpCode {
    static constexpr int OptionCalculForm = 1;
    static constexpr int OptionSampleMethodForm = 2;
    static constexpr int OptionStandTypeForm = 3;
    static constexpr int SimpleRSampleForm = 4;
    static constexpr int StratifiedRSampleForm = 5;
    static constexpr int GlobalPlantInfoForm = 6;
    static constexpr int GlobalUncultiInfoForm = 7;
    static constexpr int CalculateAreaForm = 8;
    static constexpr int CustomizeEqForm = 9;
};

class HelpForm : public Form {
    Q_OBJECT
public:
    // The general introduction (bilingual, whatever the language).
    HelpForm();
    // The text of the window with code Form_code: 1 OptionCalculForm,
    // 2 OptionSampleMethodForm, 3 OptionStandTypeForm, 4 SimpleRSampleForm,
    // 5 StratifiedRSampleForm, 6 GlobalPlantInfoForm, 7 GlobalUncultiInfoForm,
    // 8 CalculateAreaForm, 9 CustomizeEqForm; any other code keeps the
    // general introduction.
    explicit HelpForm(int Form_code);

    // Folder the texts are read from, one "<key>.txt" file per text (UTF-8);
    // the compiled-in texts unless a test points it elsewhere.
    static inline QString HelpTextFolder = QStringLiteral(":/help");
    // Folder of the user guide, a subfolder per language ("en", "fr"). Empty:
    // <program folder>/../share/doc/lignovar/guide, which is the installed
    // guide for /usr/bin/lignovar and the built one for <build>/app/lignovar.
    static inline QString UserGuideFolder;

    QPlainTextEdit* HelpRichTextBox;
    QPushButton* UserGuideButton;
    QPushButton* CloseButton;

    void ApplyFrench();
    // Fills the text area: the general introduction, then the text of
    // Form_code in the current language.
    void Initialize_RapporRichTextBox_Text(int Form_code);
    void CloseButton_Click();
    // Opens the page of the user guide about the window this text is for
    // (the guide's first page for the introduction), in the current
    // language; says so when the guide is missing or nothing opens it.
    void UserGuideButton_Click();
    // That page's path.
    QString UserGuidePage() const;

private:
    void InitializeComponent();
    int formCode_ = 0;
};

} // namespace lignovar
