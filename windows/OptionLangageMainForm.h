#pragma once
// The first window: the user chooses the interface language, which holds
// for the rest of the run, and goes on to the task window. Closing it ends
// the program (the program entry quits on its closed() signal).

#include "windows/Form.h"

#include <QIcon>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;

namespace lignovar {

class OptionCalculForm;

class OptionLangageMainForm : public Form {
    Q_OBJECT
public:
    OptionLangageMainForm();

    QPushButton* EnglishButton;
    QPushButton* FrancaisButton;
    QPushButton* HelpButton;
    QLabel* HelpLabel;
    // Index 0 the Back arrow, index 1 the Help sign.
    QList<QIcon> imageList;

    // The task window opened by the language choice; closing it closes
    // this window.
    QPointer<OptionCalculForm> optionCalculForm;

    // A file given to the program (lignovar FILE.lignovar): the language
    // of the regional settings, the task window, then the file in a new
    // window of its kind, or the message that refuses it.
    void openingInputsFile(const QString& path);

    void EnglishButton_Click();
    void FrancaisButton_Click();
    void HelpButton_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void InitializeComponent();
    // Sets the language, opens the task window and hides this window for
    // the rest of the run; then offers to reopen the inputs a run that did
    // not end normally kept.
    void choosingLanguage(const QString& language);
};

} // namespace lignovar
