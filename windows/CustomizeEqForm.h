#pragma once
// The custom equation editor: the user picks one of the 19 equation forms,
// types its parameters a to e, chooses the units the equation works in and
// saves it for a species code in the custom equation store; the whole store
// can be exported to the parameter file or deleted.
//
// Built without a code it is the modeless editor of the bushland window.
// Built with a code it is the modal editor of the bushland loader: run it
// with ShowDialog(); Save closes it with OK, Close (or the close box) with
// Cancel, and Enter presses Save.

#include "reference/Units.h"
#include "windows/Form.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace lignovar {

class EquationPicture;

class CustomizeEqForm : public Form {
    Q_OBJECT
public:
    enum class DialogResult { None, OK, Cancel };

    // The empty editor, with "Save and Add Another Species".
    CustomizeEqForm();
    // The editor for code_Spp: the code in its box, no "Save and Add Another
    // Species".
    explicit CustomizeEqForm(const QString& code_Spp);

    // Form number of the checked equation button and its parameter count.
    int EqForm_code = 1;
    int NbParams = 2;
    Units unitDiam = Units::cm;
    Units unitHeight = Units::m;
    Units unitBiomass = Units::kg;
    // How the window was closed: OK by Save, Cancel by Close or the close
    // box; None while open and for the editor built without a code.
    DialogResult dialogResult = DialogResult::None;

    QGroupBox* EquationGrBox;
    QRadioButton *Eq1Button, *Eq2Button, *Eq3Button, *Eq4Button, *Eq5Button, *Eq6Button, *Eq7Button, *Eq8Button,
        *Eq9Button, *Eq10Button, *Eq11Button, *Eq12Button, *Eq13Button, *Eq14Button, *Eq15Button, *Eq16Button,
        *Eq17Button, *Eq18Button, *Eq19Button;
    QLabel* Diameter_Eq_label;
    EquationPicture* pictureBox1;
    QLabel* Diam_Height_Eq_label;
    EquationPicture* pictureBox2;
    QLabel* SppCodelabel;
    QLineEdit* SppCodetextBox;
    QLabel* Paramlabel;
    QLabel *ParamAlabel, *ParamBlabel, *ParamClabel, *ParamDlabel, *ParamElabel;
    QLineEdit *ParamAbox, *ParamBbox, *ParamCbox, *ParamDbox, *ParamEbox;
    QLabel* UnitsLabel;
    QGroupBox* DiamUnitsGrBox;
    QRadioButton *mmDiamUnitButton, *cmDiamUnitButton;
    QGroupBox* HeightUnitsGrBox;
    QRadioButton *cmHeightUnitButton, *mtHeightUnitButton;
    QGroupBox* BiomasUnitsGrBox;
    QRadioButton *grBiomUnitButton, *KgBiomUnitButton;
    QPushButton* AddSppButton;
    QPushButton* SaveButton;
    QPushButton* DeleteCustom;
    QPushButton* CloseButton;
    QPushButton* HelpButton;
    QLabel* HelpLabel;
    // Index 0 the Back arrow, index 1 the Help sign.
    QList<QIcon> imageList;

    // Eq1Button to Eq19Button, form 1 first.
    std::array<QRadioButton*, 19> equationButtons() const;
    // The parameter boxes and their labels, a first.
    std::array<QLineEdit*, 5> parameterBoxes() const;
    std::array<QLabel*, 5> parameterLabels() const;

    // Sets the French texts when language is "Francais".
    void ApplyFrench(const QString& language = QStringLiteral("Francais"));

    // Shows the window modal and returns, once it is closed, how it was
    // closed (OK only by Save). The caller owns the window.
    DialogResult ShowDialog();

    // Takes the form of the checked equation button and redraws the
    // parameter boxes.
    void EqButton_CheckedChanged();
    // Empties the five boxes; box a and the boxes within NbParams are
    // enabled with a border, the others disabled, without border and with
    // their label hidden.
    void ShowingParamBoxes();
    void DiamUnitButton_CheckedChanged();
    void HeightUnitButton_CheckedChanged();
    void BiomasUnitButton_CheckedChanged();

    // The code of the species code box in upper case; nothing (after the
    // message) when the box is empty or holds anything but letters and
    // digits.
    std::optional<QString> Validating_SppCodetextBox();
    // The first NbParams parameters, read with the regional settings;
    // nothing (after one message) on the first empty or unreadable box.
    std::optional<std::vector<double>> Validating_ParamBoxes();
    // Adds the equation of the window to the custom store, or replaces the
    // code's equation after the user agrees; true when the store changed.
    bool Saving_SppEqParamsData();
    // Asks whether to export the store and writes it to the chosen file.
    void AskingToWriteFile_CustomParams();
    // Empties the code box, checks "Eq. 1" and empties the parameter boxes;
    // the units stay.
    void RefreshBoxes();

    void AddSppButton_Click();
    void SaveButton_Click();
    void DeleteCustom_Click();
    void CloseButton_Click();
    // Opens a help window with the equation editor's help text.
    void HelpButton_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InitializeComponent();
    QGroupBox* creatingEquationButtons();
    QVBoxLayout* creatingPictures();
    QVBoxLayout* creatingEntryControls();
    QHBoxLayout* creatingBottomRow();
    void connectingHandlers();

    // Built with a species code (the modal editor of the loader).
    bool withCode_ = false;
};

} // namespace lignovar
