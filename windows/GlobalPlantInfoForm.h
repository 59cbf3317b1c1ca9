#pragma once
// The plantation window: the user chooses the clone, gives the location, the
// area (typed in hectares or square metres, or computed in the area window),
// the sampling method with its population data (plant count and mortality,
// or the plant count and mortality of each of 2 to 10 strata), types or
// loads the sample-plant data with their units, and presses Compute. The
// computation itself is the plantation core's (ProcessingBiomass); each
// Compute that completes opens a new result window.

#include "inputs/InputsFile.h"
#include "plantation/DataStrctPlantation.h"
#include "windows/Form.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace lignovar {

class CalculateAreaForm;
class InputsFileActions;
struct ChosenDataFile;
enum class SheetLayout;
class TextForm;

class GlobalPlantInfoForm : public Form {
    Q_OBJECT
public:
    static constexpr int MaxStrata = 10;

    // In English; in French as well when Lng is "Francais".
    GlobalPlantInfoForm();

    // The data set of the last Compute; absent before it, after a change of
    // the tree data and after Reset.
    std::optional<DataStrctPlantation> plantData;
    // Clone number (list position + 1); 0 while none is chosen.
    int CloneSelected = 0;
    // Plantation area in hectares; 0 when none is given.
    double Area = 0;
    // Plants of the plantation as typed (simple sampling); 0 when the box is
    // empty or not a whole number.
    int TotalNbTrees = 0;
    // Live plants of the last Compute.
    int LiveNbTrees = 0;
    // Path of the last data file loaded into the tree-data area.
    std::optional<QString> fileData;
    // The area window while it is open.
    QPointer<CalculateAreaForm> areaForm;
    // The result window of the last Compute that completed.
    QPointer<TextForm> resultForm;

    QLabel* SpeciesLabel;
    QComboBox* SpeciescomboBox;
    QLabel* PlaceLabel;
    QLineEdit* PlacetextBox;
    QLabel* AreaLabel;
    QLineEdit* AreaTextBox;
    QPushButton* CalculAreaButton;
    QGroupBox* UnitsGroupBox;
    QRadioButton* HectareradioButton;
    QRadioButton* SqMetreradioButton;
    QGroupBox* SampMethodGrBox;
    QRadioButton* SimpleRSampRd;
    QRadioButton* StratifRSampRd;
    QLabel* TotTreeNbLabel1;
    QLineEdit* TotTreeNbTxtBox;
    QLabel* MortalityRateLabel;
    QDoubleSpinBox* MortalRateNumUpDown;
    QLabel* NbStratLabel;
    QSpinBox* nbStratUpDown;
    QGroupBox* StratGrBox;
    QGroupBox* TreeNbGrBox;
    QGroupBox* MortStratGrBox;
    // Holds the three stratum columns: the rows of 10 strata scroll there,
    // so that the window fits a laptop screen with its buttons in sight.
    QScrollArea* StrataScrollArea;
    // Element i - 1 belongs to stratum i (labelS1 ... labelS10, and so on).
    std::array<QLabel*, MaxStrata> labelS;
    std::array<QLineEdit*, MaxStrata> TreeNbBox;
    std::array<QDoubleSpinBox*, MaxStrata> MortalUpDown;
    QLabel* VariableDataLabel;
    QLabel* DiamHeighLabel;
    QPlainTextEdit* DiamHeightRichTextBox;
    QPushButton* SelectFilebutton;
    QGroupBox* DiamUnitsGrBox;
    QRadioButton* mmDiamUnitButton;
    QRadioButton* cmDiamUnitButton;
    QGroupBox* HeightUnitsGrBox;
    QRadioButton* cmHeightUnitButton;
    QRadioButton* mtHeightUnitButton;
    QPushButton* CalculateButton;
    QPushButton* ResetButton;
    QPushButton* BackButton;
    QPushButton* HelpButton;
    QLabel* HelpLabel;
    // Index 0 the Back arrow, index 1 the Help sign.
    QList<QIcon> imageList;
    // Save inputs... and Open inputs..., and the question before closing
    // with changed inputs.
    InputsFileActions* inputsFile;
    // The file the tree data was loaded from, kept in the inputs file as a
    // reminder.
    DataSource dataSource;

    void ApplyFrench();
    // Everything a Compute reads.
    PlantationInputs InputsOfWindow() const;
    // Fills the controls from inputs exactly as saved.
    void FillingFromInputs(const PlantationInputs& inputs);
    // Discards the data set; clone, area and plant counts back to 0.
    void InitializeData();
    // Plant count and mortality in use, the strata put away (their number
    // back to 2).
    void SettingEnableSimpleRSampleObjets();
    // Plant count and mortality emptied and out of use; every stratum row
    // emptied, rows 1 to the number of strata shown.
    void SettingEnableStrataRSampleObjets();

    void SampMethodRd_CheckedChanged();
    void nbStratUpDown_ValueChanged();
    void SpeciescomboBox_SelectedIndexChanged();
    // Area = the box read as a decimal number, in hectares; 0 when it is
    // empty or not a number.
    void AreaTextBox_TextChanged();
    // Rewrites the area box from Area in the checked unit.
    void AreaUnitRadButton_CheckedChanged();
    void TotTreeNbTxtBox_TextChanged();
    void DiamHeightRichTextBox_TextChanged();
    // Replaces the whole tree-data text by the text of a chosen file.
    void SelectFilebutton_Click();
    // What Select File does with a file already chosen (dropped on the
    // window).
    void OpeningDataFile(const QString& path);
    // Opens the area window and hides this one until it closes.
    void CalculAreaButton_Click();
    // The area window's Area into the area box; this window shows again.
    void areaForm_Closed();
    void Calculatebutton_Click();
    void ResetButton_Click();
    void BackButton_Click();
    void HelpButton_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    // The sheet columns of the sampling method checked.
    SheetLayout sheetLayout() const;
    // A data file read by Select File or dropped: its text into the box.
    void loadingDataFile(const std::optional<ChosenDataFile>& chosen);
    QGridLayout* creatingStandControls();
    QVBoxLayout* creatingSamplingControls();
    QScrollArea* creatingStrataRows();
    QVBoxLayout* creatingTreeDataControls();
    void connectingHandlers();
    void settingFocusOrder();
    void fillingCloneList();
};

} // namespace lignovar
