/*
 * Builds the window where a bushland inventory and its areas are entered, and turns them into a
 * result window. Typed, loaded or reopened values all land in the controls, whose change signals
 * keep Area and PlotArea in hectares and release the tables computed from an earlier text. Compute
 * copies the controls into a request, runs it on the window's data set, then collects the per-tree
 * detail and the stand tables from that same data set, so those steps must follow a completed run.
 * The data set is made on first need and dropped by Reset and on closing. The choice for missing
 * heights and the height model live in the user settings, and so outlast both.
 */
#include "windows/GlobalUncultiInfoForm.h"

#include "bushland/BushlandComputation.h"
#include "bushland/DetailExport.h"
#include "drawing/ReportDocument.h"
#include "inputs/InputsRequests.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "sheets/DetailSheets.h"
#include "windows/CalculateAreaForm.h"
#include "windows/CustomizeEqForm.h"
#include "windows/HelpForm.h"
#include "windows/InputsFileActions.h"
#include "windows/TextForm.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"
#include "windows/builders/MultiLineBox.h"
#include "windows/builders/WindowInputs.h"
#include "windows/builders/WorkingWindow.h"
#include "windows/services/UserSettings.h"
#include "windows/widgets/ComputeProgress.h"
#include "windows/widgets/HeightsPanel.h"
#include "windows/widgets/NextInventoryPanel.h"
#include "windows/widgets/ResultChart.h"
#include "windows/widgets/StandTablePanel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lignovar {
namespace {

// The kind of window whose file choosers share a remembered folder.
const QString FolderKind = QStringLiteral("bushland");
// The settings that keep the missing-heights choice ("estimate" or "stop")
// and the height model (as typed, empty for the lowest RSE).
const QString MissingHeightsKey = QStringLiteral("bushland/missingHeights");
const QString HeightModelKey = QStringLiteral("bushland/heightModel");

// The result window of a completed Compute: the report, the chart of the
// plots and the stand table in tabs beside the next inventory's plan, and
// the per-tree detail export (whose workbooks hold the stand table shown).
TextForm* buildingResultForm(const BushlandResult& result, std::shared_ptr<const BushlandDetail> detail,
                             std::vector<StandTable> standTables)
{
    // The estimated heights are said after the report.
    auto* results = new TextForm(result.nonFinite, result.report + result.heightsBlock);
    // The window is built step by step around two panels that stay in use after this function
    // returns: the stand table panel, which the printed report and the export consult again, and
    // the detail, which the export keeps through a shared pointer.
    results->setWindowTitle(BiomassUtilities::Choose(QStringLiteral("Results"), QStringLiteral("Résulats")));

    // The chart, the figures and the report document are made from the same result and detail, so
    // the tabs, the paper and the exported workbook describe one and the same run.
    auto* chart = new ResultChart;
    chart->setChart(BushlandChart(result, *detail));
    results->AddFigureTab(chart, BiomassUtilities::Choose(QStringLiteral("Plots"), QStringLiteral("Parcelles")));
    if (result.heights) {
        // The heights of each species with estimates, against its curve.
        std::vector<SpeciesHeightFigure> figures = HeightFiguresOf(*result.heights, *detail);
        // Estimates may yield no figure to draw; the tab is then left out instead of being shown
        // empty.
        if (!figures.empty())
            results->AddFigureTab(new HeightsPanel(std::move(figures)),
                                  BiomassUtilities::Choose(QStringLiteral("Heights"), QStringLiteral("Hauteurs")));
    }
    // The tables are moved into the panel, which from here on is the one place that knows which
    // class width is shown. The paper and the export both ask it rather than keeping a choice of
    // their own.
    auto* stand = new StandTablePanel(std::move(standTables));
    results->AddFigureTab(
        stand, BiomassUtilities::Choose(QStringLiteral("Stand table"), QStringLiteral("Tableau de peuplement")));
    results->AddExtraWidget(new NextInventoryPanel(result.plan), 0);
    // The document starts with the table shown at this moment. The signal connected next tells of
    // later changes, so without this first value a report printed before any change of width would
    // have no table to match the screen.
    results->SetReportDocument(BushlandReportDocument(result, *detail, detail->location, stand->ShownTable()));
    // Paper holds the stand table of the width shown.
    QObject::connect(stand, &StandTablePanel::shownTableChanged, results,
                     [results, stand] { results->reportDocument.standTable = stand->ShownTable(); });
    // The lambda runs when the user asks for the export, long after this function is left. Its
    // copy of the shared pointer keeps the detail alive until then, and ShownTable is asked at
    // that time, so the workbook gets the width chosen last. The panel is held by a plain pointer
    // and must exist as long as the export can be called.
    results->AddDetailExport(
        [detail, stand](const QString& path) { return BushlandDetailFile(*detail, path, &stand->ShownTable()); });
    return results;
}

// The stand table of the Compute just completed on data, for every class
// width offered.
std::vector<StandTable> computingStandTables(const DataStrctUnCultived& data, const BushlandRequest& request,
                                             const BushlandResult& result)
{
    // Every width is computed at once because TreeBiomass belongs to the data set, which an edit
    // of the data text, Reset or closing the input window releases while the result window may
    // still be open. Switching widths there then needs no data set. Call it only after a completed
    // Compute, as TreeBiomass is dereferenced without a check.
    std::vector<StandTable> tables;
    for (const int width : StandClassWidths)
        tables.push_back(
            Computing_StandTable(*data.TreeBiomass, data.DiameterUnits(), request.plotArea, result.plan.N, width));
    return tables;
}

} // namespace

// The order matters: the controls must exist before their texts can be replaced by French ones,
// and the inputs are handed to inputsFile last, when the controls hold their starting values.
GlobalUncultiInfoForm::GlobalUncultiInfoForm()
{
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
    inputsFile->keepingTheseInputs();
    inputsFile->acceptingDroppedFiles([this](const QString& path) { OpeningDataFile(path); });
}

GlobalUncultiInfoForm::~GlobalUncultiInfoForm()
{
    // The area window must not show this window again once it is gone.
    if (areaForm)
        areaForm->disconnect(this);
}

// Creates the controls in English, restores the two remembered settings, connects the signals and
// lays everything out. Settings are restored before the signals are connected, so that filling the
// controls from the settings does not write the settings back.
void GlobalUncultiInfoForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR -Biomass computation on Bushland"));

    PlaceLabel = named(new QLabel(QStringLiteral("Location"), this), "PlaceLabel");
    PlacetextBox = named(new QLineEdit(this), "PlacetextBox");
    AreaLabel = named(new QLabel(QStringLiteral("Total Land Area"), this), "AreaLabel");
    AreaTextBox = named(areaBox(this), "AreaTextBox");
    // radioPair returns the group box and also sets the two button pointers passed to it; they
    // have no value before this call, so nothing may use them earlier.
    UnitsGroupBox =
        radioPair(this, "UnitsGroupBox", QStringLiteral("Area Units"), HectareradioButton, "HectareradioButton",
                  QStringLiteral("Hectare"), SqMetreradioButton, "SqMetreradioButton", QStringLiteral("Square Meter"));
    CalculAreaButton = named(new QPushButton(QStringLiteral("Calculate Area"), this), "CalculAreaButton");
    AreaPlotLabel = named(new QLabel(QStringLiteral("Plot Area"), this), "AreaPlotLabel");
    PlotAreaBox = named(areaBox(this), "PlotAreaBox");
    UnAreaPlotGrBox =
        radioPair(this, "UnAreaPlotGrBox", QStringLiteral("Area Units"), HaPlotRdButton, "HaPlotRdButton",
                  QStringLiteral("Hectare"), SqMtPlotRdButton, "SqMtPlotRdButton", QStringLiteral("Square Meter"));

    VariableDataLabel = named(new QLabel(QStringLiteral("Tree data"), this), "VariableDataLabel");
    settingBold(VariableDataLabel);
    DiamHeighLabel = named(new QLabel(QStringLiteral("Plot IDs -  Species code  -  Tree number  -  Diameter code  -  "
                                                     "Diameter  -  Height"),
                                      this),
                           "DiamHeighLabel");
    DiamHeightRichTextBox = named(treeDataBox(this, QSize(420, 260)), "DiamHeightRichTextBox");

    SelectFilebutton = named(new QPushButton(QStringLiteral("Select Data File"), this), "SelectFilebutton");
    // The closing false makes the second button the starting one, here cm, and likewise m for the
    // heights below. ResetButton_Click goes back to the same two units and has to be changed along
    // with these.
    DiamUnitsGrBox =
        radioPair(this, "DiamUnitsGrBox", QStringLiteral("Diameter units"), mmDiamUnitButton, "mmDiamUnitButton",
                  QStringLiteral("mm"), cmDiamUnitButton, "cmDiamUnitButton", QStringLiteral("cm"), false);
    HeightUnitsGrBox =
        radioPair(this, "HeightUnitsGrBox", QStringLiteral("Height units"), cmHeightUnitButton, "cmHeightUnitButton",
                  QStringLiteral("cm"), mtHeightUnitButton, "mtHeightUnitButton", QStringLiteral("m"), false);
    // The comparison is with "estimate" and not with "stop", so a setting that is absent or holds
    // some other word starts the window with Stop checked.
    MissingHeightsGrBox =
        radioPair(this, "MissingHeightsGrBox", QStringLiteral("Missing heights"), StopHeightsButton,
                  "StopHeightsButton", QStringLiteral("Stop the computation"), EstimateHeightsButton,
                  "EstimateHeightsButton", QStringLiteral("Estimate from measured trees"),
                  userSettings().value(MissingHeightsKey).toString() != QLatin1String("estimate"), Qt::Vertical);
    HeightModelBox = named(new QComboBox(MissingHeightsGrBox), "HeightModelBox");
    // Item 0 stands for no named model, and the models follow in the order of AllModels, so the
    // model at position i is item i + 1. ChosenHeightModel counts on this shift; an item inserted
    // elsewhere would make it return the wrong model.
    HeightModelBox->addItem(QStringLiteral("Model of lowest RSE"));
    for (const HeightModels::HeightModel model : HeightModels::AllModels)
        HeightModelBox->addItem(HeightModels::modelName(model));
    // A stored name that modelNamed does not recognise leaves the box on item 0, the lowest RSE.
    if (const std::optional<HeightModels::HeightModel> kept =
            HeightModels::modelNamed(userSettings().value(HeightModelKey).toString()))
        HeightModelBox->setCurrentIndex(HeightModelBox->findText(HeightModels::modelName(*kept)));
    // The toggled signal is not connected yet, so the box has to be set by hand to agree with the
    // restored choice.
    HeightModelBox->setEnabled(EstimateHeightsButton->isChecked());
    HeightModelBox->setAccessibleName(QStringLiteral("Height model"));
    // The cast holds only while radioPair lays its group out with a box layout. The two radio
    // buttons take positions 0 and 1, so position 2 puts the list right under Estimate, the choice
    // it belongs to.
    static_cast<QBoxLayout*>(MissingHeightsGrBox->layout())->insertWidget(2, HeightModelBox);
    MissingHeightsGrBox->setToolTip(
        QStringLiteral("A tree whose height is NA or - (in a sheet also an empty cell, na or .): stop the "
                       "computation with the message of a bad height, or estimate its height from a height-diameter "
                       "curve fitted on the trees whose height was measured, said after the report."));
    Custombutton = named(new QPushButton(QStringLiteral("Input of New Equations"), this), "Custombutton");
    CustoFileButoon = named(new QPushButton(QStringLiteral("Import Equations (File)"), this), "CustoFileButoon");
    CalculateButton = named(new QPushButton(QStringLiteral("Compute"), this), "CalculateButton");
    ResetButton = named(new QPushButton(QStringLiteral("Reset"), this), "ResetButton");
    BackButton = named(new QPushButton(QStringLiteral("Back"), this), "BackButton");
    HelpButton = pictureButton(
        this, "HelpButton",
        loadImage(HelpImagePath, QStringLiteral("error: GlobalUncultiInfoForm::InitializeComponent:   ")));
    HelpLabel = named(new QLabel(QStringLiteral("Help"), this), "HelpLabel");
    for (QPushButton* button :
         {CalculAreaButton, SelectFilebutton, Custombutton, CustoFileButoon, CalculateButton, ResetButton, BackButton})
        button->setMinimumHeight(30);
    settingBold(CalculateButton);
    CalculateButton->setDefault(true);

    // What a screen reader says of each box: the caption beside it; the two
    // pairs of area units told apart by what they measure.
    PlaceLabel->setBuddy(PlacetextBox);
    AreaLabel->setBuddy(AreaTextBox);
    AreaPlotLabel->setBuddy(PlotAreaBox);
    VariableDataLabel->setBuddy(DiamHeightRichTextBox);
    UnitsGroupBox->setAccessibleName(QStringLiteral("Land area units"));
    UnAreaPlotGrBox->setAccessibleName(QStringLiteral("Plot area units"));

    // The two callbacks are the only way inputsFile reaches the controls here: one reads the
    // window into a WindowInputs, the other fills the window from one. std::get throws when the
    // variant holds the inputs of another kind of window, so the second must be given bushland
    // inputs. The object must exist before its buttons are placed in the row and in the tab order
    // further down.
    inputsFile = new InputsFileActions(
        this, "GlobalUncultiInfoForm", InputsKind::Bushland, [this] { return WindowInputs(InputsOfWindow()); },
        [this](const WindowInputs& inputs) { FillingFromInputs(std::get<BushlandInputs>(inputs)); });

    // textChanged also fires when the program sets the text, unlike textEdited. Reset, reopened
    // inputs and the rewriting after a change of unit all depend on that to bring Area and
    // PlotArea up to date.
    connect(AreaTextBox, &QLineEdit::textChanged, this, &GlobalUncultiInfoForm::AreaTextBox_TextChanged);
    connect(PlotAreaBox, &QLineEdit::textChanged, this, &GlobalUncultiInfoForm::PlotAreaBox_TextChanged);
    // Each pair toggles both of its buttons at every change: one signal is enough.
    connect(HectareradioButton, &QRadioButton::toggled, this, &GlobalUncultiInfoForm::AreaUnitRadButton_CheckedChanged);
    connect(HaPlotRdButton, &QRadioButton::toggled, this, &GlobalUncultiInfoForm::AreaPlotUnitRadButton_CheckedChanged);
    connect(DiamHeightRichTextBox, &QPlainTextEdit::textChanged, this,
            &GlobalUncultiInfoForm::DiamHeightRichTextBox_TextChanged);
    connect(EstimateHeightsButton, &QRadioButton::toggled, this,
            &GlobalUncultiInfoForm::MissingHeightsButton_CheckedChanged);
    connect(HeightModelBox, &QComboBox::currentIndexChanged, this,
            &GlobalUncultiInfoForm::HeightModelBox_SelectedIndexChanged);
    connect(SelectFilebutton, &QPushButton::clicked, this, &GlobalUncultiInfoForm::SelectFilebutton_Click);
    connect(Custombutton, &QPushButton::clicked, this, &GlobalUncultiInfoForm::Custombutton_Click);
    connect(CustoFileButoon, &QPushButton::clicked, this, &GlobalUncultiInfoForm::CustoFileButoon_Click);
    connect(CalculAreaButton, &QPushButton::clicked, this, &GlobalUncultiInfoForm::CalculAreaButton_Click);
    connect(CalculateButton, &QPushButton::clicked, this, &GlobalUncultiInfoForm::Calculatebutton_Click);
    computingOnEnter(CalculateButton);
    connect(ResetButton, &QPushButton::clicked, this, &GlobalUncultiInfoForm::ResetButton_Click);
    connect(BackButton, &QPushButton::clicked, this, &GlobalUncultiInfoForm::BackButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &GlobalUncultiInfoForm::HelpButton_Click);

    auto* areas = new QGridLayout;
    areas->setHorizontalSpacing(10);
    areas->addWidget(PlaceLabel, 0, 0);
    areas->addWidget(PlacetextBox, 0, 1, 1, 3);
    areas->addWidget(AreaLabel, 1, 0);
    areas->addWidget(AreaTextBox, 1, 1);
    areas->addWidget(UnitsGroupBox, 1, 2);
    areas->addWidget(CalculAreaButton, 1, 3, Qt::AlignVCenter);
    areas->addWidget(AreaPlotLabel, 2, 0);
    areas->addWidget(PlotAreaBox, 2, 1);
    areas->addWidget(UnAreaPlotGrBox, 2, 2);
    // No widget stands in column 4; it takes the spare width, so the area boxes and their unit
    // buttons stay together on the left when the window is widened.
    areas->setColumnStretch(4, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    side->addWidget(SelectFilebutton);
    side->addWidget(DiamUnitsGrBox);
    side->addWidget(HeightUnitsGrBox);
    side->addWidget(MissingHeightsGrBox);
    side->addSpacing(12);
    side->addWidget(Custombutton);
    side->addWidget(CustoFileButoon);
    side->addStretch();

    auto* data = new QGridLayout;
    data->addWidget(DiamHeighLabel, 0, 0);
    data->addWidget(DiamHeightRichTextBox, 1, 0);
    data->addLayout(side, 1, 1);
    // Column 0 and row 1 meet at the data box, which therefore takes the growth of this block,
    // while the side column keeps its width.
    data->setColumnStretch(0, 1);
    data->setRowStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(areas);
    layout->addSpacing(6);
    layout->addWidget(VariableDataLabel);
    // The stretch of 1 gives the extra height of the window to the data block; the rows above and
    // the buttons below keep theirs.
    layout->addLayout(data, 1);
    // Back, Help, its caption and the stretch take positions 0 to 3 of the row, so index 4 below
    // is the first place after the stretch. A widget added in front would shift that number.
    QHBoxLayout* buttons = workingButtonRow(BackButton, HelpButton, HelpLabel, ResetButton, CalculateButton);
    // After the stretch, before Reset.
    inputsFile->addingTo(buttons, 4);
    layout->addLayout(buttons);
    // The keyboard goes from the equations straight to Compute, and only then to the buttons for
    // opening and saving inputs, although these stand before it in the row.
    settingTabOrder({PlacetextBox,
                     AreaTextBox,
                     HectareradioButton,
                     SqMetreradioButton,
                     CalculAreaButton,
                     PlotAreaBox,
                     HaPlotRdButton,
                     SqMtPlotRdButton,
                     DiamHeightRichTextBox,
                     SelectFilebutton,
                     mmDiamUnitButton,
                     cmDiamUnitButton,
                     cmHeightUnitButton,
                     mtHeightUnitButton,
                     StopHeightsButton,
                     EstimateHeightsButton,
                     HeightModelBox,
                     Custombutton,
                     CustoFileButoon,
                     CalculateButton,
                     inputsFile->OpenInputsButton,
                     inputsFile->SaveInputsButton,
                     ResetButton,
                     BackButton,
                     HelpButton});
    // 900 by 620 is the least starting size; longer captions that make the size hint larger still
    // win, each dimension taken by itself.
    resize(sizeHint().expandedTo(QSize(900, 620)));
}

// Replaces texts in controls that already exist, so it must run after InitializeComponent. A
// control added there with an English caption needs its line here too, or it stays English in a
// French window.
void GlobalUncultiInfoForm::ApplyFrench()
{
    guardedVoid(QStringLiteral("error: GlobalUncultiInfoForm::ApplyFrench:   "), [this] {
        setWindowTitle(QStringLiteral("SYLVANOR - Calcul de biomasse sur terrain en friche"));
        DiamHeightRichTextBox->setToolTip(MultiLineBox::FrenchToolTip);
        PlaceLabel->setText(QStringLiteral("Localisation"));
        AreaLabel->setText(QStringLiteral("Surface totale du terrain"));
        UnitsGroupBox->setTitle(QStringLiteral("Unités de surface"));
        UnitsGroupBox->setAccessibleName(QStringLiteral("Unités de surface du terrain"));
        HectareradioButton->setText(QStringLiteral("Hectares"));
        SqMetreradioButton->setText(QStringLiteral("Mètres carrés"));
        CalculAreaButton->setText(QStringLiteral("Calculer surface"));
        AreaPlotLabel->setText(QStringLiteral("Surface des parcelles"));
        UnAreaPlotGrBox->setTitle(QStringLiteral("Unités de surface"));
        UnAreaPlotGrBox->setAccessibleName(QStringLiteral("Unités de surface des parcelles"));
        HaPlotRdButton->setText(QStringLiteral("Hectares"));
        SqMtPlotRdButton->setText(QStringLiteral("Mètres carrés"));
        VariableDataLabel->setText(QStringLiteral("Données des arbres"));
        DiamHeighLabel->setText(QStringLiteral("Numéros des parcelles - Code de l'espèce - Numéro de l'arbre - Code "
                                               "du diamètre - Diamètre - Hauteur"));
        SelectFilebutton->setText(QStringLiteral("Selectionner fichier de données"));
        DiamUnitsGrBox->setTitle(QStringLiteral("Unités de diamètre"));
        mmDiamUnitButton->setText(QStringLiteral("mm"));
        cmDiamUnitButton->setText(QStringLiteral("cm"));
        HeightUnitsGrBox->setTitle(QStringLiteral("Unités de hauteur"));
        cmHeightUnitButton->setText(QStringLiteral("cm"));
        mtHeightUnitButton->setText(QStringLiteral("m"));
        MissingHeightsGrBox->setTitle(QStringLiteral("Hauteurs manquantes"));
        StopHeightsButton->setText(QStringLiteral("Arrêter le calcul"));
        EstimateHeightsButton->setText(QStringLiteral("Estimer d'après les arbres mesurés"));
        // The text is changed in place and not by rebuilding the list, which keeps both the
        // restored selection and the positions ChosenHeightModel relies on. The model names
        // themselves are the same in both languages.
        HeightModelBox->setItemText(0, QStringLiteral("Modèle de plus faible RSE"));
        HeightModelBox->setAccessibleName(QStringLiteral("Modèle de hauteur"));
        MissingHeightsGrBox->setToolTip(
            QStringLiteral("Un arbre dont la hauteur est NA ou - (dans une feuille aussi une cellule vide, na ou .) : "
                           "arrêter le calcul avec le message d'une hauteur fausse, ou estimer sa hauteur d'après une "
                           "courbe hauteur-diamètre ajustée sur les arbres dont la hauteur a été mesurée, dite après "
                           "le rapport."));
        Custombutton->setText(QStringLiteral("Entrée de nouvelles équations"));
        CustoFileButoon->setText(QStringLiteral("Importation d'équations (fichier)"));
        CalculateButton->setText(QStringLiteral("Calculer"));
        ResetButton->setText(QStringLiteral("Réinitialiser"));
        BackButton->setText(QStringLiteral("Précédent"));
        HelpLabel->setText(QStringLiteral("Aide"));
        inputsFile->ApplyFrench();
    });
}

// Serves the inputs file, not Compute, which fills its own request in Calculatebutton_Click. An
// input added to the window has to be added in both places, and in FillingFromInputs as well.
BushlandInputs GlobalUncultiInfoForm::InputsOfWindow() const
{
    BushlandInputs inputs;
    inputs.location = PlacetextBox->text();
    // The value is taken from the box with its unit beside it, not from Area in hectares, so 25000
    // square metres is kept as 25000 with the flag set and comes back as it was typed, not as 2.5.
    inputs.landArea = {boxValueOf(AreaTextBox->text()), SqMetreradioButton->isChecked()};
    inputs.plotArea = {boxValueOf(PlotAreaBox->text()), SqMtPlotRdButton->isChecked()};
    inputs.diameterUnits = mmDiamUnitButton->isChecked() ? Units::mm : Units::cm;
    inputs.heightUnits = cmHeightUnitButton->isChecked() ? Units::cm : Units::m;
    // While Stop is checked both fields keep their defaults, so a model still selected in the
    // disabled list is not carried along.
    if (EstimateHeightsButton->isChecked()) {
        inputs.missingHeights = MissingHeights::Estimate;
        inputs.heightModel = ChosenHeightModel();
    }
    inputs.dataText = DiamHeightRichTextBox->toPlainText();
    inputs.source = dataSource;
    inputs.customEquations = CustomEquationsUsedBy(inputs.dataText);
    return inputs;
}

// Sets the controls and lets their signals do the rest: the area boxes update Area and PlotArea,
// and new data text releases the tables of the data set.
void GlobalUncultiInfoForm::FillingFromInputs(const BushlandInputs& inputs)
{
    AddingCustomEquations(inputs.customEquations);
    PlacetextBox->setText(inputs.location);
    // The unit first: its change rewrites the box, which the value then replaces.
    (inputs.landArea.squareMetres ? SqMetreradioButton : HectareradioButton)->setChecked(true);
    // With Hectare checked before and 25000 square metres to fill in, the unit is switched first
    // and the text then reads as 2.5 hectares. In the other order 25000 would be read as hectares,
    // and the switch would rewrite the box to 250000000.
    AreaTextBox->setText(boxTextOf(inputs.landArea.value));
    (inputs.plotArea.squareMetres ? SqMtPlotRdButton : HaPlotRdButton)->setChecked(true);
    PlotAreaBox->setText(boxTextOf(inputs.plotArea.value));
    (inputs.diameterUnits == Units::mm ? mmDiamUnitButton : cmDiamUnitButton)->setChecked(true);
    (inputs.heightUnits == Units::cm ? cmHeightUnitButton : mtHeightUnitButton)->setChecked(true);
    (inputs.missingHeights == MissingHeights::Estimate ? EstimateHeightsButton : StopHeightsButton)->setChecked(true);
    // Inputs without a model select item 0. The handlers are connected by now, so a choice or
    // model that differs from the current one is also stored in the user settings, just as if it
    // had been clicked.
    HeightModelBox->setCurrentIndex(
        inputs.heightModel ? HeightModelBox->findText(HeightModels::modelName(*inputs.heightModel)) : 0);
    DiamHeightRichTextBox->setPlainText(inputs.dataText);
    dataSource = inputs.source;
}

void GlobalUncultiInfoForm::AreaTextBox_TextChanged()
{
    Area = readingAreaBox(AreaTextBox, SqMetreradioButton->isChecked());
}

// Does the same reading as a change of the text, so running it again on unchanged text gives the
// same Area.
void GlobalUncultiInfoForm::AreaTextBox_Validating() { AreaTextBox_TextChanged(); }

// Connected to the Hectare button alone but asks the square-metre one. That works in both
// directions because Qt has updated both buttons of the pair by the time this signal is sent.
void GlobalUncultiInfoForm::AreaUnitRadButton_CheckedChanged()
{
    // The rewrite reads the box again, so Area keeps its hectares.
    writingAreaBox(AreaTextBox, Area, SqMetreradioButton->isChecked());
}

void GlobalUncultiInfoForm::PlotAreaBox_TextChanged()
{
    PlotArea = readingAreaBox(PlotAreaBox, SqMtPlotRdButton->isChecked());
}

void GlobalUncultiInfoForm::PlotAreaTextBox_Validating() { PlotAreaBox_TextChanged(); }

// PlotArea stays in hectares whatever the unit, so the box is written from it and not converted
// from its own text. With 0.04 hectares and square metres just checked the box gets 400, whose
// textChanged reads 400 / 10000 back as 0.04.
void GlobalUncultiInfoForm::AreaPlotUnitRadButton_CheckedChanged()
{
    writingAreaBox(PlotAreaBox, PlotArea, SqMtPlotRdButton->isChecked());
}

bool GlobalUncultiInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    // Losing the focus reads the box once more; the focus is never held back.
    if (event->type() == QEvent::FocusOut) {
        if (watched == AreaTextBox)
            AreaTextBox_Validating();
        else if (watched == PlotAreaBox)
            PlotAreaTextBox_Validating();
    }
    // The event is passed on in every case. Returning true after a FocusOut would keep it from the
    // box, which needs it to finish its own loss of focus.
    return Form::eventFilter(watched, event);
}

// Runs for each edit as well as for loaded, reopened and cleared text. Before the first Compute
// there is no data set and nothing to release; afterwards the object itself stays and only its
// tables go, so that results of the former text are not taken for those of the new one.
void GlobalUncultiInfoForm::DiamHeightRichTextBox_TextChanged()
{
    if (uncultData)
        uncultData->cleannigDictonaries();
}

// Only one button of the pair is connected, so each change of choice is stored once, at the moment
// it is made and not when the window closes. Disabling the list leaves its selection in place for
// when Estimate is checked again.
void GlobalUncultiInfoForm::MissingHeightsButton_CheckedChanged()
{
    HeightModelBox->setEnabled(EstimateHeightsButton->isChecked());
    userSettings().setValue(MissingHeightsKey,
                            EstimateHeightsButton->isChecked() ? QStringLiteral("estimate") : QStringLiteral("stop"));
}

void GlobalUncultiInfoForm::HeightModelBox_SelectedIndexChanged()
{
    const std::optional<HeightModels::HeightModel> model = ChosenHeightModel();
    // The typed name is stored, neither the caption nor the position, so a new order of the list
    // does not change what a stored setting means. InitializeComponent reads it back through
    // modelNamed.
    userSettings().setValue(HeightModelKey, model ? HeightModels::typedModelName(*model) : QString());
}

std::optional<HeightModels::HeightModel> GlobalUncultiInfoForm::ChosenHeightModel() const
{
    // Qt gives -1 when nothing is selected, and the test against 1 treats that like item 0: no
    // named model. Item 1 gives AllModels[0], and the last valid index equals the number of
    // models, hence the upper test with > and not >=.
    const int index = HeightModelBox->currentIndex();
    if (index < 1 || index > static_cast<int>(HeightModels::AllModels.size()))
        return std::nullopt;
    return HeightModels::AllModels[static_cast<size_t>(index - 1)];
}

// Chooses and reads the file, then leaves the filling of the window to loadingDataFile, which a
// dropped file goes through as well, so both ways end in the same state.
void GlobalUncultiInfoForm::SelectFilebutton_Click()
{
    guardedVoid(QStringLiteral("Error: GlobalUncultiInfoForm::SelectFilebutton_Click():   "), [this] {
        ComputeProgress reading(this, QString());
        const std::optional<ChosenDataFile> chosen = choosingDataFile(SheetLayout::Bushland, FolderKind, &reading);
        // The progress display is ended before the window is filled, since loadingDataFile may put
        // up a message that waits for the user.
        reading.finish();
        loadingDataFile(chosen);
    });
}

// Takes the path as given and shows no chooser; apart from that the steps and the failure text are
// those of Select Data File.
void GlobalUncultiInfoForm::OpeningDataFile(const QString& path)
{
    guardedVoid(QStringLiteral("Error: GlobalUncultiInfoForm::SelectFilebutton_Click():   "), [&] {
        ComputeProgress reading(this, QString());
        const std::optional<ChosenDataFile> chosen = openingDataFile(path, SheetLayout::Bushland, &reading);
        reading.finish();
        loadingDataFile(chosen);
    });
}

void GlobalUncultiInfoForm::loadingDataFile(const std::optional<ChosenDataFile>& chosen)
{
    // No file means that the text, the units and the source all stay as they were.
    if (!chosen)
        return;
    // One replacement of the whole text: fast even for 100 000 lines.
    DiamHeightRichTextBox->setPlainText(chosen->text);
    dataSource = {chosen->path, chosen->sheet, QString(), std::nullopt};
    // The labels are replaced even when the new file has none. Otherwise those of an earlier sheet
    // could end up on plots they do not describe.
    loadedPlotLabels = chosen->plotLabels;
    // The text is remembered only to judge later whether the labels still fit, so without labels
    // no second copy of a possibly long text is kept.
    loadedText = loadedPlotLabels.isEmpty() ? QString() : chosen->text;
    QStringList notes;
    if (!chosen->note.isEmpty())
        notes.append(chosen->note);
    // The unit buttons follow the units the headings name.
    if (const auto& named = chosen->diameterUnit;
        named && named->unit != (mmDiamUnitButton->isChecked() ? Units::mm : Units::cm)) {
        (named->unit == Units::mm ? mmDiamUnitButton : cmDiamUnitButton)->setChecked(true);
        // Said only when a button really changes: with cm checked and a heading in mm the unit is
        // switched and a note added, while with mm already checked, or no unit in the headings,
        // nothing is said. The figures in the text are left as they are; the button decides the
        // unit handed to Compute.
        notes.append(BiomassUtilities::Choose(QStringLiteral("diameter unit set to %1, as the heading %2 says"),
                                              QStringLiteral("unité des diamètres mise à %1, comme le dit le "
                                                             "titre %2"))
                         .arg(unitName(named->unit), named->heading));
    }
    // Works as for the diameters, and independently of them, so one file can change one unit, both
    // or neither.
    if (const auto& named = chosen->heightUnit;
        named && named->unit != (cmHeightUnitButton->isChecked() ? Units::cm : Units::m)) {
        (named->unit == Units::cm ? cmHeightUnitButton : mtHeightUnitButton)->setChecked(true);
        notes.append(BiomassUtilities::Choose(QStringLiteral("height unit set to %1, as the heading %2 says"),
                                              QStringLiteral("unité des hauteurs mise à %1, comme le dit le "
                                                             "titre %2"))
                         .arg(unitName(named->unit), named->heading));
    }
    // Shown last, when text and buttons already agree with what the message says.
    if (!notes.isEmpty())
        showPlain(notes.join(QLatin1Char('\n')));
}

// Compute and the equation editor's button both come through here and share one object, which
// Reset and closing drop, the next call making a fresh one. The callback holds this window by
// plain pointer; that is sound because the window owns the data set and so outlives it.
DataStrctUnCultived& GlobalUncultiInfoForm::dataSet()
{
    if (!uncultData)
        uncultData =
            std::make_unique<DataStrctUnCultived>([this](const QString& code) { return Showing_CustomEqForm(code); });
    return *uncultData;
}

bool GlobalUncultiInfoForm::Showing_CustomEqForm(const QString& code)
{
    // Loading waits until the editor closes; the loader then looks whether
    // the store holds the code.
    CustomizeEqForm editor(code);
    return editor.ShowDialog() == CustomizeEqForm::DialogResult::OK;
}

void GlobalUncultiInfoForm::Custombutton_Click()
{
    guardedVoid(QStringLiteral("Error: GlobalUncultiInfoForm::Custombutton_Click():   "), [this] {
        // Called for its effect alone; the returned reference is not needed.
        dataSet();
        // An editor opened earlier from this button is closed first, so the pointer to it is not
        // simply overwritten. The QPointer turns null by itself once an editor is destroyed, which
        // makes the test enough here and in closeEvent.
        if (custoEqForm)
            custoEqForm->close();
        custoEqForm = new CustomizeEqForm();
        showAlongside(custoEqForm);
    });
}

// Needs nothing of the window, hence the empty capture: the file goes into the equation store and
// neither the text nor the data set is touched.
void GlobalUncultiInfoForm::CustoFileButoon_Click()
{
    guardedVoid(QStringLiteral("Error: GlobalUncultiInfoForm::CustoFileButoon_Click():   "), [] {
        const std::optional<QString> path = BiomassUtilities::OpeningFileDialog(FolderKind);
        if (!path)
            return;
        // The list of lines passed over is shown only for an import that ran to its end; when it
        // stopped, this method adds no message. A file read without any skipped line is likewise
        // taken in silence.
        const BiomassUtilities::CustomParamsImport imported = BiomassUtilities::ImportingTxtFile_CustomParams(*path);
        // The lines passed over, each with its reason, in one message.
        if (!imported.stopped && !imported.skippedLines.empty())
            showPlain(BiomassUtilities::Choose(QStringLiteral("Lines of %1 passed over:\n"),
                                               QStringLiteral("Lignes de %1 écartées :\n"))
                          .arg(QFileInfo(*path).fileName())
                      + imported.skippedText());
    });
}

// The window returned is kept in areaForm because the callback, which runs when that window
// closes, takes the area from there.
void GlobalUncultiInfoForm::CalculAreaButton_Click()
{
    guardedVoid(QStringLiteral("Error: GlobalUncultiInfoForm::CalculAreaButton_Click():   "),
                [this] { areaForm = openingAreaWindow(this, [this] { areaForm_OnFormClosed(); }); });
}

void GlobalUncultiInfoForm::areaForm_OnFormClosed()
{
    guardedVoid(QStringLiteral("Error: GlobalUncultiInfoForm::areaForm_OnFormClosed():   "), [this] {
        if (!areaForm)
            return;
        // Area is set first and the box is then written from it by the handler of the unit
        // buttons, so the result appears in whichever unit is checked. Writing the box fires its
        // textChanged, which reads Area from it again.
        Area = areaFromAreaWindow(areaForm->Area);
        AreaUnitRadButton_CheckedChanged();
    });
}

// Collects the request, computes, gathers the detail and opens the result window, in that order,
// because each step uses what the one before left in the result or in the data set. Nothing is
// opened unless the computation completed.
void GlobalUncultiInfoForm::Calculatebutton_Click()
{
    guardedVoid(QStringLiteral("error: GlobalUncultiInfoForm::Calculatebutton_Click:   "), [this] {
        DataStrctUnCultived& data = dataSet();
        ComputeProgress progress(
            this, BiomassUtilities::Choose(QStringLiteral("Computing the biomass of the bushland..."),
                                           QStringLiteral("Calcul de la biomasse du terrain en friche...")));
        const ProgressReport report = progress.report();
        BushlandRequest request;
        request.location = PlacetextBox->text();
        // Area and PlotArea are already in hectares, so unlike the diameters and heights they go
        // into the request without a unit.
        request.landArea = Area;
        request.plotArea = PlotArea;
        // The text is taken once, and this copy serves the computation, the message about missing
        // data lines and the check of the plot labels, so all three speak of the same text.
        const QString boxText = DiamHeightRichTextBox->toPlainText();
        request.dataText = boxText;
        request.diameterUnits = mmDiamUnitButton->isChecked() ? Units::mm : Units::cm;
        request.heightUnits = cmHeightUnitButton->isChecked() ? Units::cm : Units::m;
        request.missingHeights = EstimateHeightsButton->isChecked() ? MissingHeights::Estimate : MissingHeights::Stop;
        if (request.missingHeights == MissingHeights::Estimate)
            request.heightModel = ChosenHeightModel();
        // The Compute is about three quarters of the work, the detail the rest.
        request.progress = [&report](double done) { report(done * 0.75); };
        // The progress function refers to the local report, so the request must not be used after
        // this method ends. Halfway through this call the display stands at 0.5 * 0.75 = 0.375.
        const BushlandResult result = ComputingBushlandReport(data, request);
        // For NothingDone the text is used to tell the user that no data line was found. Any other
        // unfinished outcome just ends the progress here, and the window keeps its inputs for
        // another try.
        if (result.result != TreatCase::Completed) {
            progress.finish();
            if (result.result == TreatCase::NothingDone)
                tellingNoDataLine(boxText);
            return;
        }
        // Reads the data set as the computation left it, so it has to come before anything that
        // releases the tables. Its own progress fills the last quarter: halfway through, 0.75 +
        // 0.5 * 0.25 = 0.875.
        BushlandDetail detail = CollectingBushlandDetail(data, request.location, request.plotArea,
                                                         [&report](double done) { report(0.75 + done * 0.25); });
        // The labels go with the plots only while the text is exactly the one the sheet gave. A
        // single changed character leaves them out, since plots may have been added, removed or
        // renumbered; undoing the edit brings them back at the next Compute.
        if (!loadedPlotLabels.isEmpty() && boxText == loadedText)
            detail.plotLabels = loadedPlotLabels;
        // The detail is moved into a shared pointer to const, because the export of the result
        // window holds on to it after this method returns. It must not be used here after the
        // move.
        TextForm* results = buildingResultForm(result, std::make_shared<const BushlandDetail>(std::move(detail)),
                                               computingStandTables(data, request, result));
        // Ended only now, so that the progress also covers the building of the charts and stand
        // tables, but before the new window appears.
        progress.finish();
        showAlongside(results);
    });
}

void GlobalUncultiInfoForm::ResetButton_Click()
{
    // Dropped before the controls change, so the handler of the data text finds no data set and
    // has nothing to release.
    uncultData.reset();
    // Zeroed before the unit buttons are set, as a change of unit rewrites its box from these
    // values; the old areas would otherwise be converted once more just to be cleared.
    Area = 0;
    PlotArea = 0;
    HaPlotRdButton->setChecked(true);
    HectareradioButton->setChecked(true);
    cmDiamUnitButton->setChecked(true);
    mtHeightUnitButton->setChecked(true);
    // The missing-heights choice and the model are settings of the user:
    // they stay.
    PlacetextBox->clear();
    AreaTextBox->clear();
    PlotAreaBox->clear();
    DiamHeightRichTextBox->clear();
    // InputsOfWindow copies this into the saved inputs, which would otherwise name a file whose
    // data is no longer in the box.
    dataSource = {};
}

void GlobalUncultiInfoForm::BackButton_Click() { close(); }

void GlobalUncultiInfoForm::HelpButton_Click()
{
    guardedVoid(QStringLiteral("Error: GlobalUncultiInfoForm::HelpButton_Click() : "),
                [this] { showHelp(new HelpForm(HelpCode::GlobalUncultiInfoForm)); });
}

void GlobalUncultiInfoForm::closeEvent(QCloseEvent* event)
{
    // The base class goes first because it may refuse the close. After a refusal the window stays
    // open with its data set and its other windows untouched.
    Form::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Released here and not left to the destructor, so the tables do not stay in memory should the
    // window object outlive its closing.
    uncultData.reset();
    // The area window and the equation editor were opened from this window and hand their work
    // back to it or its store, so they do not stay behind. Result windows are not closed here.
    closingAreaWindow(areaForm, this);
    if (custoEqForm)
        custoEqForm->close();
}

} // namespace lignovar
