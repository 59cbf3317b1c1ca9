#pragma once
// Window that plans the number of plants to sample in a plantation divided
// into 2 to 10 strata, by stratified random sampling with the sample shared
// among the strata in proportion to (live plants x standard deviation). For
// each stratum the user gives the number of trees, a mortality rate (%), the
// mean biomass of a plant (grams) and its variance (grams squared); for the
// plantation a precision (allowable error in percent of the weighted mean).

#include "platform/OrderedMap.h"
#include "windows/SampleSizeForm.h"

#include <array>
#include <optional>

class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace lignovar {

class StratifiedRSampleForm : public SampleSizeForm {
    Q_OBJECT

public:
    static constexpr int MaxStrata = 10;

    // One stratum as the last computation read it.
    struct StratumRecord {
        int liveTrees;   // trees x (1 - mortality / 100), rounded half up
        double mean;     // grams per plant, as typed
        double variance; // grams squared, as typed
    };

    StratifiedRSampleForm();

    // Trees and live trees of the strata read by the last computation.
    int TotNbTrees = 0;
    int TotLivNbTrees = 0;
    // Stratum number (1 to the number of strata) -> stratum; absent when the
    // last reading failed.
    std::optional<OrderedMap<int, StratumRecord>> StratdataDic;

    QLabel* NbStratLabel;
    QSpinBox* nbStratUpDown;
    QLabel* EstimMeanVarLabel;
    QLabel* StratLabel;
    QGroupBox* StratGrBox;
    // Element k - 1 is the control of row k (labelS1 ... labelS10).
    std::array<QLabel*, MaxStrata> labelS;
    QLabel* NbTreelabel1;
    QLabel* NbTreelabel2;
    QGroupBox* TreeNbGrBox;
    std::array<QLineEdit*, MaxStrata> TreeNbBox;
    QLabel* MortStratLabel;
    QLabel* MortIntervLabel;
    QGroupBox* MortalGrBox;
    std::array<QDoubleSpinBox*, MaxStrata> MortalUpDown;
    QGroupBox* MeanGrBox;
    std::array<QLineEdit*, MaxStrata> StratMeanBox;
    QGroupBox* VarGrBox;
    std::array<QLineEdit*, MaxStrata> StratVarBox;
    QLabel* NStratLabel1;
    QLabel* NStratLabel2;
    QGroupBox* nStratGrBox;
    std::array<QLabel*, MaxStrata> nLabel;
    // Under the results: the strata whose n exceeds their trees.
    QLabel* OversampledLabel;

    void ApplyFrench();
    // Everything a Compute reads.
    StratifiedSampleSizeInputs InputsOfWindow() const;
    // Fills the controls from inputs exactly as saved.
    void FillingFromInputs(const StratifiedSampleSizeInputs& inputs);
    // Every row back to its empty state; rows beyond the number of strata
    // disabled and hidden.
    void Resetting_Rows();

    void nbStratUpDown_ValueChanged();
    void CalculateButton_Click();

private:
    void InitializeComponent();
    QGridLayout* creatingSettingControls();
    QFrame* creatingStratumTable();
    void creatingOversampledLabel();
    void filteringKeys();
    void connectingHandlers();
    void settingFocusOrder();
};

} // namespace lignovar
