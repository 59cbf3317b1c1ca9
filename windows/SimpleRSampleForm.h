#pragma once
// Window that plans the number of plants (n) to sample in a plantation of one
// clone by simple random sampling: the mean and variance of the dry,
// above-ground, leafless biomass of one plant (grams) come from the clone
// table below or are typed, the precision is the allowable error in percent
// of the mean at 95 % confidence, and a population size N with a mortality
// rate may be given.

#include "stats/SampleSizePlanning.h"
#include "windows/SampleSizeForm.h"

#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace lignovar {

class SimpleRSampleForm : public SampleSizeForm {
    Q_OBJECT

public:
    static constexpr int CloneCount = StatisticsUtilities::NbSampleSizeClones;

    SimpleRSampleForm();

    // Number (1 to 18) of the selected clone.
    int CloneSeleted = 1;
    // Mean plant biomass (grams) and its variance (grams squared) used by
    // the last computation.
    double MeanValue = 1699.9525;
    double VarValue = 3179233.068;
    // Population size read from the N box; 0 when empty or not a whole
    // number.
    int NSize = 0;

    QLabel* MortalityRateLabel;
    QDoubleSpinBox* MortalRateNumUpDown;
    QLabel* MortIntervLabel;
    QLabel* EstimMeanVarLabel;
    QLabel* CloneLabel;
    QGroupBox* CloneGrBox;
    // Element k - 1 is the control of clone k (CloneRadio1 ... CloneRadio18).
    std::array<QRadioButton*, CloneCount> CloneRadio;
    std::array<QLabel*, CloneCount> MeanLabelClone;
    std::array<QLabel*, CloneCount> ValLabelClone;
    QCheckBox* OtherMeanCheckBox;
    QGroupBox* MeanGrBox;
    std::array<QLineEdit*, CloneCount> CloneMeanBox;
    QCheckBox* OtherVarCheckBox;
    QGroupBox* VarGrBox;
    std::array<QLineEdit*, CloneCount> CloneVarBox;
    QCheckBox* NcheckBox;
    QLabel* NvalueLabel;
    QLineEdit* NvalueTxtBox;

    void ApplyFrench();
    // Everything a Compute reads.
    SimpleSampleSizeInputs InputsOfWindow() const;
    // Fills the controls from inputs exactly as saved.
    void FillingFromInputs(const SimpleSampleSizeInputs& inputs);

    void CloneRadio_CheckedChanged();
    void OtherMeanCheckBox_CheckedChanged();
    void OtherVarCheckBox_CheckedChanged();
    void NcheckBox_CheckedChanged();
    void NvalueTxtBox_TextChanged();
    void CalculateButton_Click();

private:
    void InitializeComponent();
    QGridLayout* creatingSettingControls();
    QFrame* creatingCloneTable();
    void settingInitialStates();
    void connectingHandlers();
    void settingFocusOrder();
    // Empties and disables the box of column that is enabled (the one of
    // the clone selected before), then enables the box of the selected clone
    // when own is checked: at most one box of a column takes text.
    void Enabling_OwnValueBox(std::array<QLineEdit*, CloneCount>& column, const QCheckBox* own);
};

} // namespace lignovar
