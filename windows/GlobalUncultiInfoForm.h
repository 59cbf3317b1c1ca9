#pragma once
// The bushland window: location, land and plot areas, the inventory text and
// its units, custom equations, and Compute, which hands all of it to the
// bushland core and opens a result window with the report, a chart of the
// plots and the per-tree detail export.

#include "bushland/DataStrctUnCultived.h"
#include "inputs/InputsFile.h"
#include "windows/Form.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lignovar {

class CalculateAreaForm;
class CustomizeEqForm;
class InputsFileActions;
struct ChosenDataFile;

class GlobalUncultiInfoForm : public Form {
    Q_OBJECT
public:
    // In English; in French as well when Lng is "Francais".
    GlobalUncultiInfoForm();
    ~GlobalUncultiInfoForm() override;

    // Land area in hectares; 0 when no area is given.
    double Area = 0;
    // Area of one plot in hectares; 0 when no area is given.
    double PlotArea = 0;
    // The bushland data set, from the first Compute or Input of New
    // Equations until Reset or the closing of the window.
    std::unique_ptr<DataStrctUnCultived> uncultData;
    // The area window while it is open (this window is hidden meanwhile).
    QPointer<CalculateAreaForm> areaForm;
    // The editor opened with Input of New Equations, while it is open.
    QPointer<CustomizeEqForm> custoEqForm;
    // The labels of the plots of the sheet loaded last and the text it gave:
    // the details keep them while the box holds that text.
    QStringList loadedPlotLabels;
    QString loadedText;

    QLabel* PlaceLabel;
    QLineEdit* PlacetextBox;
    QLabel* AreaLabel;
    QLineEdit* AreaTextBox;
    QGroupBox* UnitsGroupBox;
    QRadioButton* HectareradioButton;
    QRadioButton* SqMetreradioButton;
    QPushButton* CalculAreaButton;
    QLabel* AreaPlotLabel;
    QLineEdit* PlotAreaBox;
    QGroupBox* UnAreaPlotGrBox;
    QRadioButton* HaPlotRdButton;
    QRadioButton* SqMtPlotRdButton;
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
    // What Compute does with a tree without a height: stop, or estimate it
    // from the measured trees. Remembered in the user's settings.
    QGroupBox* MissingHeightsGrBox;
    QRadioButton* StopHeightsButton;
    QRadioButton* EstimateHeightsButton;
    // The model of the estimates: the lowest RSE (item 0) or one named (in
    // the order of HeightModels::AllModels); enabled while estimating.
    QComboBox* HeightModelBox;
    QPushButton* Custombutton;
    QPushButton* CustoFileButoon;
    QPushButton* CalculateButton;
    QPushButton* ResetButton;
    QPushButton* BackButton;
    QPushButton* HelpButton;
    QLabel* HelpLabel;
    // Save inputs... and Open inputs..., and the question before closing
    // with changed inputs.
    InputsFileActions* inputsFile;
    // The file the data text was loaded from, kept in the inputs file as a
    // reminder.
    DataSource dataSource;

    void ApplyFrench();

    // Everything a Compute reads, with the custom equations of the species
    // codes of the data text.
    BushlandInputs InputsOfWindow() const;
    // Fills the controls from inputs exactly as saved; the custom equations
    // are added to the store (one that differs is asked about).
    void FillingFromInputs(const BushlandInputs& inputs);

    // Area = the box read as a regional decimal number, divided by 10000
    // when square metres are checked; 0 when it does not read.
    void AreaTextBox_TextChanged();
    void AreaTextBox_Validating();
    // Rewrites the area box from Area in the checked unit.
    void AreaUnitRadButton_CheckedChanged();
    void PlotAreaBox_TextChanged();
    void PlotAreaTextBox_Validating();
    void AreaPlotUnitRadButton_CheckedChanged();
    // Releases the tree and biomass tables of the data set.
    void DiamHeightRichTextBox_TextChanged();
    // Keep the missing-heights choice and the height model in the user's
    // settings.
    void MissingHeightsButton_CheckedChanged();
    void HeightModelBox_SelectedIndexChanged();
    // The model chosen in HeightModelBox; none for the lowest RSE.
    std::optional<HeightModels::HeightModel> ChosenHeightModel() const;
    // Replaces the data box by the text of a chosen file.
    void SelectFilebutton_Click();
    // What Select File does with a file already chosen (dropped on the
    // window).
    void OpeningDataFile(const QString& path);
    // Opens a new, modeless equation editor (releasing the one opened
    // before).
    void Custombutton_Click();
    // Replaces the custom equation store by a chosen parameter file.
    void CustoFileButoon_Click();
    // Hides this window behind a new area window, whose area comes back
    // when it closes.
    void CalculAreaButton_Click();
    void areaForm_OnFormClosed();
    // The computation: report, chart and detail in a new result window.
    void Calculatebutton_Click();
    void ResetButton_Click();
    void BackButton_Click();
    void HelpButton_Click();

    // Opens the equation editor modally for an unknown species code during
    // loading; true when it was closed by its Save button.
    bool Showing_CustomEqForm(const QString& code);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    // A data file read by Select File or dropped: its text into the box,
    // the unit buttons as its headings name them, its notes in one message.
    void loadingDataFile(const std::optional<ChosenDataFile>& chosen);
    // The data set, created on first need with the editor of this window.
    DataStrctUnCultived& dataSet();
};

} // namespace lignovar
