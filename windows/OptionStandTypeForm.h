#pragma once
// The stand type window: plantation or bushland. The working windows it
// opens are independent of it: it stays visible and usable behind them, and
// each press opens a further one.

#include "windows/Form.h"

#include <QIcon>
#include <QList>

class QLabel;
class QPushButton;

namespace lignovar {

class OptionStandTypeForm : public Form {
    Q_OBJECT
public:
    OptionStandTypeForm();

    QPushButton* PlantationButton;
    QPushButton* UncultLandButton;
    QPushButton* BackButton;
    QLabel* BackLabel;
    QPushButton* HelpButton;
    QLabel* HelpLabel;
    // Index 0 the Back arrow, index 1 the Help sign.
    QList<QIcon> imageList;

    void ApplyFrench();
    // Opens a new plantation window (GlobalPlantInfoForm) with
    // showAlongside.
    void PlantationButton_Click();
    // Opens a new bushland window (GlobalUncultiInfoForm) with
    // showAlongside.
    void UncultLandButton_Click();
    void BackButton_Click();
    void HelpButton_Click();

private:
    void InitializeComponent();
};

} // namespace lignovar
