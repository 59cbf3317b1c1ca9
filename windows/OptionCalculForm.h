#pragma once
// The task window: biomass computation or sample-size planning. It hides
// while the window it opened is open and comes back when that one closes;
// closing it closes the language window and so ends the program.

#include "windows/Form.h"

#include <QIcon>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;

namespace lignovar {

class OptionSampleMethodForm;
class OptionStandTypeForm;

class OptionCalculForm : public Form {
    Q_OBJECT
public:
    OptionCalculForm();

    QLabel* ExplainPlantLabel;
    QPushButton* CalculBiomButton;
    QPushButton* SampleMethodButton;
    QPushButton* HelpButton;
    QLabel* HelpLabel;
    // Index 0 the Back arrow, index 1 the Help sign.
    QList<QIcon> imageList;

    QPointer<OptionStandTypeForm> optionStandTypeForm;
    QPointer<OptionSampleMethodForm> optionSampleMethodForm;

    void ApplyFrench();
    void CalculBiomButton_Click();
    void SampleMethodButton_Click();
    void HelpButton_Click();

private:
    void InitializeComponent();
};

} // namespace lignovar
