#pragma once
// What the two sample-size planning windows share: the precision up-down,
// the column headings of mean and variance, the result label and the
// Compute, Back and Help buttons, with their texts in both languages.

#include "inputs/InputsFile.h"
#include "windows/Form.h"

#include <functional>

class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace lignovar {

class InputsFileActions;

class SampleSizeForm : public Form {
    Q_OBJECT

public:
    // Precision in percent (allowable error in percent of the mean), kept
    // equal to the precision box.
    double precision = 5.0;

    QLabel* PrecisionLabel;
    QDoubleSpinBox* PrecisioNumUpDown;
    QLabel* PrecIntervLabel;
    QLabel* MeanLabel;
    QLabel* MeanLb_gram;
    QLabel* VarLabel;
    QLabel* SampleSizeLabel;
    QLabel* SizeValueLabel;
    QPushButton* CalculateButton;
    QPushButton* BackButton;
    QLabel* HelpLabel;
    QPushButton* HelpButton;
    // Save inputs... and Open inputs..., and the question before closing
    // with changed inputs.
    InputsFileActions* inputsFile = nullptr;

    void PrecisioNumUpDown_ValueChanged(double value);
    void BackButton_Click();
    // A new help window with the text of this window.
    void HelpButton_Click();

protected:
    // windowClass names the window in failure reports; helpCode is the code
    // of its help text.
    SampleSizeForm(const char* windowClass, int helpCode);

    // "error: <window class>::<handler>:   ", before a failure's description.
    QString failurePrefix(const char* handler) const;
    // The French texts of the shared controls.
    void ApplySharedFrench();
    // The inputs file of the window: its kind, the inputs of its controls and
    // the filling of its controls; before resultRow().
    void settingInputsFile(InputsKind kind, std::function<WindowInputs()> gather,
                           std::function<void(const WindowInputs&)> fill);
    // The result label, then Open inputs, Save inputs, Compute, Back and
    // Help, in one row.
    QHBoxLayout* resultRow();

private:
    const char* windowClass_;
    int helpCode_;
};

} // namespace lignovar
