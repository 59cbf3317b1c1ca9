#pragma once
// The sampling method window: simple or stratified random sampling of a
// plantation. It hides while the sampling window it opened is open and comes
// back when that one closes.

#include "windows/Form.h"

#include <QIcon>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;

namespace lignovar {

class SimpleRSampleForm;
class StratifiedRSampleForm;

class OptionSampleMethodForm : public Form {
    Q_OBJECT
public:
    OptionSampleMethodForm();

    QPushButton* SimpleRSampleButton;
    QPushButton* StratRSampleButton;
    QPushButton* BackButton;
    QLabel* BackLabel;
    QPushButton* HelpButton;
    QLabel* HelpLabel;
    // Index 0 the Back arrow, index 1 the Help sign.
    QList<QIcon> imageList;
    // The sampling windows opened last.
    QPointer<SimpleRSampleForm> simpleRSampleForm;
    QPointer<StratifiedRSampleForm> stratifiedRSampleForm;

    void ApplyFrench();
    // Opens a new SimpleRSampleForm with showInstead.
    void SimpleRSampleButton_Click();
    // Opens a new StratifiedRSampleForm with showInstead.
    void StratRSampleButton_Click();
    void BackButton_Click();
    void HelpButton_Click();

private:
    void InitializeComponent();
};

} // namespace lignovar
