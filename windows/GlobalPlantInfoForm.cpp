/*
 * Gathers what a plantation estimate needs, has it computed and opens the result in a window of
 * its own. Changes to the controls run handlers that keep CloneSelected, Area and TotalNbTrees in
 * step with them, while the tree data, units and mortality are read when Compute is pressed.
 * plantData holds the working data of a computation and is dropped when the tree data text
 * changes. The sampling method decides which controls are usable, how a data file is read and what
 * the result window shows. Saved inputs, data files and Reset set the controls, so the same
 * handlers run.
 */
#include "windows/GlobalPlantInfoForm.h"

#include "drawing/ReportDocument.h"
#include "inputs/InputsRequests.h"
#include "plantation/DetailExport.h"
#include "plantation/PlantationComputation.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "reference/BiomassUtilities.h"
#include "sheets/DetailSheets.h"
#include "windows/CalculateAreaForm.h"
#include "windows/HelpForm.h"
#include "windows/InputsFileActions.h"
#include "windows/TextForm.h"
#include "windows/builders/ButtonImages.h"
#include "windows/builders/Controls.h"
#include "windows/builders/KeyFilters.h"
#include "windows/builders/MultiLineBox.h"
#include "windows/builders/TableControls.h"
#include "windows/builders/WindowInputs.h"
#include "windows/builders/WorkingWindow.h"
#include "windows/widgets/ComputeProgress.h"
#include "windows/widgets/NextInventoryPanel.h"
#include "windows/widgets/ResultChart.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace lignovar {
namespace {

// Lower bound of the strata box and also the value it goes back to under simple random sampling.
constexpr int MinStrata = 2;
// Shared by the plantation's mortality box and the stratum boxes. The captions spell out "0-40%"
// as plain text, in English and in French, so they have to be changed along with it.
constexpr double MaxMortality = 40; // percent

// The tree-data hints: as the window opens, and once a sampling method is
// chosen.
const QString OpeningHintEnglish =
    QStringLiteral("Tree number  -  Number of stems  -  Diameter  -  Height  -  Diameter  -  Height  . . .");
const QString SimpleHintEnglish =
    QStringLiteral("Tree number - Number of stems - Diameter - Height - Diameter - Height  . . .");
const QString SimpleHintFrench =
    QStringLiteral("Numéro d'arbre  -  Nombre de tiges  -  Diamètre  -  Hauteur  -  Diamètre  -  Hauteur . . .");
const QString StratifiedHintEnglish = QStringLiteral("Stratum number  -    Tree number    -    Number of stems    -    "
                                                     "Diameter  -  Height  -  Diameter  -  Height . . .");
const QString StratifiedHintFrench = QStringLiteral("Numéro de strate  -  Numéro d'arbre  -  Nombre de tiges  -  "
                                                    "Diamètre  -  Hauteur  -  Diamètre  -  Hauteur . . .");

// The handler name is passed as text, so renaming a method does not change it.
// failurePrefix("areaForm_Closed") gives "Error: GlobalPlantInfoForm::areaForm_Closed:   ".
QString failurePrefix(const char* handler)
{
    return QStringLiteral("Error: GlobalPlantInfoForm::") + QLatin1String(handler) + QStringLiteral(":   ");
}

// A titled group holding one control per stratum, one under the other.
QGroupBox* stratumColumn(QWidget* parent, const char* name, const QString& title)
{
    auto* group = named(new QGroupBox(title, parent), name);
    auto* rows = new QVBoxLayout(group);
    rows->setSpacing(4);
    return group;
}

// The stratum cells and the boxes for a screen reader, in the language of
// their captions.
void namingForReaders(GlobalPlantInfoForm& form)
{
    // The titles are read at the moment of the call, so this has to run again after ApplyFrench
    // has replaced them. Hidden rows are named too, so raising the number of strata later needs no
    // renaming.
    for (int i = 0; i < GlobalPlantInfoForm::MaxStrata; ++i) {
        namingCell(form.TreeNbBox[i], form.TreeNbGrBox->title(), form.labelS[i]->text());
        namingCell(form.MortalUpDown[i], form.MortStratGrBox->title(), form.labelS[i]->text());
    }
}

void enabling(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

// The result window of a completed Compute: the report, the per-plant
// detail export, the next inventory's plan and, for stratified sampling,
// the chart of the strata beside it.
TextForm* buildingResultForm(const PlantationComputeResult& result, bool stratified,
                             std::shared_ptr<const PlantationDetail> detail)
{
    // A result that is not a finite number is said first.
    QStringList explanation;
    // Empty parts are skipped, so the blank line that joins them appears between two real texts
    // and not before or after a single one.
    for (const QString& part : {result.NonFinite, result.Explanation})
        if (!part.isEmpty())
            explanation.append(part);
    auto* results = stratified ? new TextForm(explanation.join(QStringLiteral("\n\n")),
                                              QStringList{result.ScreenText, result.ExportText})
                               : new TextForm(explanation.join(QStringLiteral("\n\n")), result.ScreenText);
    results->setWindowTitle(result.Title);
    if (stratified) {
        auto* chart = new ResultChart;
        chart->setChart(PlantationChart(result));
        results->AddExtraWidget(chart);
    }
    results->AddExtraWidget(new NextInventoryPanel(result.Plan), 0);
    results->SetReportDocument(PlantationReportDocument(result, stratified, detail->location));
    // The lambda keeps its own shared_ptr, so the detail lives as long as the export callback
    // does, well after the Compute handler has returned.
    results->AddDetailExport([detail](const QString& path) { return PlantationDetailFile(*detail, path); });
    return results;
}

} // namespace

// The controls have to exist before the other steps, which write to them. The simple sampling
// layout is applied directly and not through SampMethodRd_CheckedChanged, so the opening hint
// stays in the label until a method is chosen. The French texts go in before inputsFile is told to
// keep the inputs and to accept dropped files.
GlobalPlantInfoForm::GlobalPlantInfoForm()
{
    InitializeComponent();
    fillingCloneList();
    InitializeData();
    SettingEnableSimpleRSampleObjets();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
    inputsFile->keepingTheseInputs();
    inputsFile->acceptingDroppedFiles([this](const QString& path) { OpeningDataFile(path); });
}

void GlobalPlantInfoForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR - Biomass Computation in a Plantation"));
    const QString imagePrefix = failurePrefix("InitializeComponent");
    // Loaded before the columns are built, because creatingTreeDataControls takes the Back picture
    // from index 0 and the Help picture from index 1.
    imageList = {loadImage(BackImagePath, imagePrefix), loadImage(HelpImagePath, imagePrefix)};

    auto* middle = new QHBoxLayout;
    middle->setSpacing(20);
    // The sampling column has to be built first: creatingTreeDataControls also sets the height of
    // CalculAreaButton, which is made on this side.
    middle->addLayout(creatingSamplingControls(), 0);
    middle->addLayout(creatingTreeDataControls(), 1);
    // The two callbacks are how inputsFile reaches the window: the first reads the controls into a
    // PlantationInputs, the second writes one back. Both use controls of the two columns, so they
    // may run only once those are built.
    inputsFile = new InputsFileActions(
        this, "GlobalPlantInfoForm", InputsKind::Plantation, [this] { return WindowInputs(InputsOfWindow()); },
        [this](const WindowInputs& inputs) { FillingFromInputs(std::get<PlantationInputs>(inputs)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(middle, 1);
    QHBoxLayout* buttons = workingButtonRow(BackButton, HelpButton, HelpLabel, ResetButton, CalculateButton);
    // After the stretch, before Reset.
    inputsFile->addingTo(buttons, 4);
    layout->addLayout(buttons);

    // Connected after the controls have received their first values, so building the window runs
    // no handler. The focus order comes later still, since it also names the buttons of
    // inputsFile.
    connectingHandlers();
    settingFocusOrder();
    SpeciesLabel->setBuddy(SpeciescomboBox);
    PlaceLabel->setBuddy(PlacetextBox);
    AreaLabel->setBuddy(AreaTextBox);
    TotTreeNbLabel1->setBuddy(TotTreeNbTxtBox);
    MortalityRateLabel->setBuddy(MortalRateNumUpDown);
    NbStratLabel->setBuddy(nbStratUpDown);
    VariableDataLabel->setBuddy(DiamHeightRichTextBox);
    namingForReaders(*this);
    // The least room the form needs: the stratum rows scroll rather than
    // make the window taller than a laptop screen.
    resize(minimumSizeHint().expandedTo(QSize(1100, 660)));
}

// Clone, location, area with its units and the area window's button.
QGridLayout* GlobalPlantInfoForm::creatingStandControls()
{
    SpeciesLabel = named(new QLabel(QStringLiteral("Clone"), this), "SpeciesLabel");
    SpeciescomboBox = named(new QComboBox(this), "SpeciescomboBox");
    SpeciescomboBox->setEditable(false);
    SpeciescomboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    PlaceLabel = named(new QLabel(QStringLiteral("Location"), this), "PlaceLabel");
    PlacetextBox = named(new QLineEdit(this), "PlacetextBox");
    AreaLabel = named(new QLabel(QStringLiteral("Total Plantation Area"), this), "AreaLabel");
    AreaTextBox = named(areaBox(this), "AreaTextBox");
    CalculAreaButton = named(new QPushButton(QStringLiteral("Calculate Area"), this), "CalculAreaButton");
    UnitsGroupBox =
        radioPair(this, "UnitsGroupBox", QStringLiteral("Area Units"), HectareradioButton, "HectareradioButton",
                  QStringLiteral("Hectare"), SqMetreradioButton, "SqMetreradioButton", QStringLiteral("Square metre "));

    auto* stand = new QGridLayout;
    stand->setHorizontalSpacing(10);
    stand->addWidget(SpeciesLabel, 0, 0);
    stand->addWidget(SpeciescomboBox, 0, 1, 1, 3);
    stand->addWidget(PlaceLabel, 1, 0);
    stand->addWidget(PlacetextBox, 1, 1, 1, 3);
    stand->addWidget(AreaLabel, 2, 0);
    stand->addWidget(AreaTextBox, 2, 1);
    stand->addWidget(CalculAreaButton, 2, 2);
    stand->addWidget(UnitsGroupBox, 3, 1, 1, 3);
    stand->setColumnStretch(3, 1);
    return stand;
}

// Left column: the stand, the sampling method, the plantation's trees and
// mortality or its strata.
QVBoxLayout* GlobalPlantInfoForm::creatingSamplingControls()
{
    QGridLayout* stand = creatingStandControls();
    SampMethodGrBox = radioPair(this, "SampMethodGrBox", QStringLiteral("Sampling method"), SimpleRSampRd,
                                "SimpleRSampRd", QStringLiteral("Simple random sampling"), StratifRSampRd,
                                "StratifRSampRd", QStringLiteral("Stratified random sampling"), true, Qt::Vertical);
    TotTreeNbLabel1 = named(new QLabel(QStringLiteral("Number of Trees in the Plantation"), this), "TotTreeNbLabel1");
    TotTreeNbTxtBox = named(new QLineEdit(this), "TotTreeNbTxtBox");
    TotTreeNbTxtBox->setMaximumWidth(140);
    filterDigitKeys(TotTreeNbTxtBox);
    MortalityRateLabel = named(new QLabel(QStringLiteral("Mortality (%)"), this), "MortalityRateLabel");
    // Built without naming the window as parent; it gets one when the layout that holds it is
    // installed in the window.
    MortalRateNumUpDown = named(percentUpDown(0, MaxMortality), "MortalRateNumUpDown");
    NbStratLabel = named(new QLabel(QStringLiteral("Number of strata"), this), "NbStratLabel");
    nbStratUpDown = named(new QSpinBox(this), "nbStratUpDown");
    nbStratUpDown->setRange(MinStrata, MaxStrata);
    nbStratUpDown->setValue(MinStrata);
    // Arrows only: the text of the box cannot be edited.
    if (auto* text = nbStratUpDown->findChild<QLineEdit*>())
        text->setReadOnly(true);
    nbStratUpDown->setContextMenuPolicy(Qt::NoContextMenu);

    auto* population = new QGridLayout;
    population->setHorizontalSpacing(10);
    population->addWidget(TotTreeNbLabel1, 0, 0);
    population->addWidget(TotTreeNbTxtBox, 0, 1);
    population->addWidget(MortalityRateLabel, 1, 0);
    population->addWidget(MortalRateNumUpDown, 1, 1);
    population->addWidget(NbStratLabel, 2, 0);
    population->addWidget(nbStratUpDown, 2, 1);
    population->setColumnStretch(2, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    left->addLayout(stand);
    left->addWidget(SampMethodGrBox);
    left->addLayout(population);
    left->addWidget(creatingStrataRows(), 1);
    return left;
}

// The ten stratum rows (number, trees, mortality) in a scroll area of their
// own.
QScrollArea* GlobalPlantInfoForm::creatingStrataRows()
{
    StratGrBox = stratumColumn(this, "StratGrBox", QStringLiteral("Stratum"));
    TreeNbGrBox = stratumColumn(this, "TreeNbGrBox", QStringLiteral("Number of Trees"));
    MortStratGrBox = stratumColumn(this, "MortStratGrBox", QStringLiteral("Mortality (0-40%)"));
    std::vector<QWidget*> cells;
    // Object names and captions count from 1, the arrays from 0: the row shown as S3 is labelS[2],
    // TreeNbBox[2] and MortalUpDown[2]. The full set of rows is made once here; changing the
    // number of strata only shows or hides them.
    for (int i = 1; i <= MaxStrata; ++i) {
        labelS[i - 1] = rowNamed(new QLabel(QStringLiteral("S") + QString::number(i), StratGrBox), "labelS", i);
        TreeNbBox[i - 1] = rowNamed(new QLineEdit(TreeNbGrBox), "TreeNbBox", i);
        TreeNbBox[i - 1]->setMaximumWidth(120);
        filterDigitKeys(TreeNbBox[i - 1]);
        MortalUpDown[i - 1] = rowNamed(percentUpDown(0, MaxMortality), "MortalUpDown", i);
        StratGrBox->layout()->addWidget(labelS[i - 1]);
        TreeNbGrBox->layout()->addWidget(TreeNbBox[i - 1]);
        MortStratGrBox->layout()->addWidget(MortalUpDown[i - 1]);
        cells.insert(cells.end(), {labelS[i - 1], TreeNbBox[i - 1], MortalUpDown[i - 1]});
    }
    // Each column has a layout of its own, so nothing ties a label to the boxes beside it. Equal
    // heights, with the leftover space pushed below the last row by the stretch, keep the three
    // cells of a stratum on one line.
    sameRowHeight(cells);
    for (QGroupBox* column : {StratGrBox, TreeNbGrBox, MortStratGrBox})
        static_cast<QVBoxLayout*>(column->layout())->addStretch(1);

    auto* strataRows = new QWidget;
    auto* strata = new QHBoxLayout(strataRows);
    strata->setContentsMargins(0, 0, 0, 0);
    strata->addWidget(StratGrBox);
    strata->addWidget(TreeNbGrBox);
    strata->addWidget(MortStratGrBox);
    strata->addStretch(1);
    StrataScrollArea = named(new QScrollArea(this), "StrataScrollArea");
    StrataScrollArea->setWidget(strataRows);
    StrataScrollArea->setWidgetResizable(true);
    StrataScrollArea->setFrameShape(QFrame::NoFrame);
    // The Tab key goes from cell to cell without a stop on the scroll area itself.
    StrataScrollArea->setFocusPolicy(Qt::NoFocus);
    StrataScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // There is no horizontal scroll bar, so the area must be wide enough for the three columns
    // plus the vertical bar; otherwise the bar would cover part of the mortality column when it
    // appears.
    StrataScrollArea->setMinimumWidth(strataRows->sizeHint().width()
                                      + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Hidden under simple random sampling, the columns keep their room: the
    // window does not move when the method changes.
    for (QGroupBox* column : {StratGrBox, TreeNbGrBox, MortStratGrBox}) {
        QSizePolicy policy = column->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        column->setSizePolicy(policy);
    }
    return StrataScrollArea;
}

// Right column: the sample plants, their file and units; then the row of
// buttons under both columns.
QVBoxLayout* GlobalPlantInfoForm::creatingTreeDataControls()
{
    VariableDataLabel = named(new QLabel(QStringLiteral("Tree data"), this), "VariableDataLabel");
    settingBold(VariableDataLabel);
    DiamHeighLabel = named(new QLabel(OpeningHintEnglish, this), "DiamHeighLabel");
    // The hint of each method wraps within the width of the data box, on
    // room kept for two lines: the window does not move when it changes.
    DiamHeighLabel->setWordWrap(true);
    DiamHeighLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // With an Ignored width the long text of the hint does not count in the width of the column,
    // which the data box and the units row decide.
    DiamHeighLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    DiamHeighLabel->setFixedHeight(2 * DiamHeighLabel->fontMetrics().lineSpacing());
    DiamHeightRichTextBox = named(treeDataBox(this, QSize(460, 280)), "DiamHeightRichTextBox");

    SelectFilebutton = named(new QPushButton(QStringLiteral("Select  Data File"), this), "SelectFilebutton");
    DiamUnitsGrBox =
        radioPair(this, "DiamUnitsGrBox", QStringLiteral("Diameter units"), mmDiamUnitButton, "mmDiamUnitButton",
                  QStringLiteral("mm"), cmDiamUnitButton, "cmDiamUnitButton", QStringLiteral("cm"));
    HeightUnitsGrBox =
        radioPair(this, "HeightUnitsGrBox", QStringLiteral("Height units"), cmHeightUnitButton, "cmHeightUnitButton",
                  QStringLiteral("cm"), mtHeightUnitButton, "mtHeightUnitButton", QStringLiteral("m"));
    CalculateButton = named(new QPushButton(QStringLiteral("Compute"), this), "CalculateButton");
    QPalette green = CalculateButton->palette();
    green.setColor(QPalette::Button, QColor(0x6c, 0xc0, 0x6c));
    CalculateButton->setPalette(green);
    settingBold(CalculateButton);
    ResetButton = named(new QPushButton(QStringLiteral("Reset"), this), "ResetButton");
    BackButton = pictureButton(this, "BackButton", imageList[0], QStringLiteral("Back"));
    HelpButton = pictureButton(this, "HelpButton", imageList[1]);
    HelpLabel = named(new QLabel(QStringLiteral("Help"), this), "HelpLabel");
    for (QPushButton* button : {CalculAreaButton, SelectFilebutton, CalculateButton, ResetButton})
        button->setMinimumHeight(30);

    auto* units = new QHBoxLayout;
    units->addWidget(SelectFilebutton, 0, Qt::AlignBottom);
    units->addWidget(DiamUnitsGrBox);
    units->addWidget(HeightUnitsGrBox);
    units->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(VariableDataLabel);
    right->addWidget(DiamHeighLabel);
    right->addWidget(DiamHeightRichTextBox, 1);
    right->addLayout(units);
    return right;
}

void GlobalPlantInfoForm::connectingHandlers()
{
    // These signals also go out when the program changes a control, not just the user.
    // FillingFromInputs and ResetButton_Click rely on this to keep the members and the layout
    // right; code that must stay quiet uses a QSignalBlocker. The stratified button needs no
    // connection, as the pair toggles together.
    connect(SimpleRSampRd, &QRadioButton::toggled, this, &GlobalPlantInfoForm::SampMethodRd_CheckedChanged);
    connect(nbStratUpDown, &QSpinBox::valueChanged, this, &GlobalPlantInfoForm::nbStratUpDown_ValueChanged);
    connect(SpeciescomboBox, &QComboBox::currentIndexChanged, this,
            &GlobalPlantInfoForm::SpeciescomboBox_SelectedIndexChanged);
    connect(AreaTextBox, &QLineEdit::textChanged, this, &GlobalPlantInfoForm::AreaTextBox_TextChanged);
    // The two buttons of the pair toggle together: one signal is enough.
    connect(HectareradioButton, &QRadioButton::toggled, this, &GlobalPlantInfoForm::AreaUnitRadButton_CheckedChanged);
    connect(TotTreeNbTxtBox, &QLineEdit::textChanged, this, &GlobalPlantInfoForm::TotTreeNbTxtBox_TextChanged);
    connect(DiamHeightRichTextBox, &QPlainTextEdit::textChanged, this,
            &GlobalPlantInfoForm::DiamHeightRichTextBox_TextChanged);
    connect(SelectFilebutton, &QPushButton::clicked, this, &GlobalPlantInfoForm::SelectFilebutton_Click);
    connect(CalculAreaButton, &QPushButton::clicked, this, &GlobalPlantInfoForm::CalculAreaButton_Click);
    connect(CalculateButton, &QPushButton::clicked, this, &GlobalPlantInfoForm::Calculatebutton_Click);
    CalculateButton->setDefault(true);
    // Qt lets a default button answer Enter in dialogs only, and this window is a plain widget, so
    // Form::keyPressEvent has to do it.
    computingOnEnter(CalculateButton);
    connect(ResetButton, &QPushButton::clicked, this, &GlobalPlantInfoForm::ResetButton_Click);
    connect(BackButton, &QPushButton::clicked, this, &GlobalPlantInfoForm::BackButton_Click);
    connect(HelpButton, &QPushButton::clicked, this, &GlobalPlantInfoForm::HelpButton_Click);
}

void GlobalPlantInfoForm::settingFocusOrder()
{
    std::vector<QWidget*> order{SpeciescomboBox,    PlacetextBox,        AreaTextBox,   CalculAreaButton,
                                HectareradioButton, SqMetreradioButton,  SimpleRSampRd, StratifRSampRd,
                                TotTreeNbTxtBox,    MortalRateNumUpDown, nbStratUpDown};
    // Tab follows a stratum across, trees then mortality, although the cells were built in
    // columns. The hidden rows can be listed as well, since Qt passes over controls that are
    // hidden or disabled.
    for (int i = 0; i < MaxStrata; ++i)
        order.insert(order.end(), {TreeNbBox[i], MortalUpDown[i]});
    order.insert(order.end(), {DiamHeightRichTextBox, SelectFilebutton, mmDiamUnitButton, cmDiamUnitButton,
                               cmHeightUnitButton, mtHeightUnitButton, CalculateButton, inputsFile->OpenInputsButton,
                               inputsFile->SaveInputsButton, ResetButton, BackButton, HelpButton});
    settingTabOrder(order);
}

// Needs every control and inputsFile to exist. It sets the fixed texts once; hints that change
// later pick their language through BiomassUtilities::Choose.
void GlobalPlantInfoForm::ApplyFrench()
{
    guardedVoid(failurePrefix("ApplyFrench"), [this] {
        setWindowTitle(QStringLiteral("SYLVANOR - Calcul de biomasse dans une plantation"));
        DiamHeightRichTextBox->setToolTip(MultiLineBox::FrenchToolTip);
        SpeciesLabel->setText(QStringLiteral("Clone"));
        PlaceLabel->setText(QStringLiteral("Localisation"));
        AreaLabel->setText(QStringLiteral("Surface totale de la plantation"));
        CalculAreaButton->setText(QStringLiteral("Calculer surface"));
        UnitsGroupBox->setTitle(QStringLiteral("Unités de surface"));
        HectareradioButton->setText(QStringLiteral("Hectares"));
        SqMetreradioButton->setText(QStringLiteral("Mètres carrés"));
        SampMethodGrBox->setTitle(QStringLiteral("Méthode d'échantillonnage"));
        SimpleRSampRd->setText(QStringLiteral("Échantillonnage aléatoire simple"));
        StratifRSampRd->setText(QStringLiteral("Échantillonnage aléatoire stratifié"));
        TotTreeNbLabel1->setText(QStringLiteral("Nombre d'arbres dans la plantation"));
        MortalityRateLabel->setText(QStringLiteral("Mortalité (0-40%)"));
        NbStratLabel->setText(QStringLiteral("Nombre de strates"));
        StratGrBox->setTitle(QStringLiteral("Strate"));
        TreeNbGrBox->setTitle(QStringLiteral("Nombre d'arbres"));
        MortStratGrBox->setTitle(QStringLiteral("Mortalité (0-40%)"));
        VariableDataLabel->setText(QStringLiteral("Données des arbres"));
        // The French hint is the same before and after a method is chosen.
        DiamHeighLabel->setText(StratifRSampRd->isChecked() ? StratifiedHintFrench : SimpleHintFrench);
        SelectFilebutton->setText(QStringLiteral("Selectionner fichier de données"));
        DiamUnitsGrBox->setTitle(QStringLiteral("Unités de diamètre"));
        HeightUnitsGrBox->setTitle(QStringLiteral("Unités de hauteur"));
        CalculateButton->setText(QStringLiteral("Calculer"));
        ResetButton->setText(QStringLiteral("Réinitialiser"));
        BackButton->setText(QStringLiteral("Précédent"));
        HelpLabel->setText(QStringLiteral("Aide"));
        inputsFile->ApplyFrench();
        namingForReaders(*this);
    });
}

PlantationInputs GlobalPlantInfoForm::InputsOfWindow() const
{
    PlantationInputs inputs;
    // CloneSelected is 0 while no clone is chosen, and the saved inputs then carry an empty clone
    // instead of a 0.
    if (CloneSelected > 0)
        inputs.clone = CloneSelected;
    inputs.location = PlacetextBox->text();
    // The number is stored as it stands in the box together with its unit, not as the Area member,
    // so reopening the inputs brings back what the user typed.
    inputs.area = {boxValueOf(AreaTextBox->text()), SqMetreradioButton->isChecked()};
    inputs.stratified = StratifRSampRd->isChecked();
    if (inputs.stratified) {
        // Only the rows in use are stored: with 3 in the strata box these are rows 0 to 2. The
        // count is not saved apart, as FillingFromInputs takes it from the size of the list.
        for (int i = 0; i < nbStratUpDown->value(); ++i)
            inputs.strata.push_back({digitsValueOf(TreeNbBox[i]->text()), MortalUpDown[i]->value()});
    } else {
        inputs.trees = digitsValueOf(TotTreeNbTxtBox->text());
        inputs.mortality = MortalRateNumUpDown->value();
    }
    inputs.cmDiameters = cmDiamUnitButton->isChecked();
    inputs.mHeights = mtHeightUnitButton->isChecked();
    inputs.dataText = DiamHeightRichTextBox->toPlainText();
    inputs.source = dataSource;
    return inputs;
}

void GlobalPlantInfoForm::FillingFromInputs(const PlantationInputs& inputs)
{
    // The list counts from 0 and clones from 1, so clone 5 selects item 4. Without a clone the
    // index is -1, which the selection handler ignores; that is why CloneSelected is also set by
    // hand on the next line.
    SpeciescomboBox->setCurrentIndex(inputs.clone ? *inputs.clone - 1 : -1);
    CloneSelected = inputs.clone.value_or(0);
    PlacetextBox->setText(inputs.location);
    // The unit first: its change rewrites the box, which the value then replaces.
    (inputs.area.squareMetres ? SqMetreradioButton : HectareradioButton)->setChecked(true);
    // The text change makes AreaTextBox_TextChanged read Area anew, in the unit checked just
    // above.
    AreaTextBox->setText(boxTextOf(inputs.area.value));
    // The method and the number of strata empty the rows they show.
    (inputs.stratified ? StratifRSampRd : SimpleRSampRd)->setChecked(true);
    if (inputs.stratified) {
        // Coming from simple sampling, the method change shows 2 empty rows; setting 4 here then
        // lays out 4 rows and empties them again. The cells can therefore be filled only after
        // this line.
        nbStratUpDown->setValue(static_cast<int>(inputs.strata.size()));
        for (size_t i = 0; i < inputs.strata.size(); ++i) {
            TreeNbBox[i]->setText(digitsTextOf(inputs.strata[i].trees));
            MortalUpDown[i]->setValue(inputs.strata[i].mortality);
        }
    } else {
        TotTreeNbTxtBox->setText(digitsTextOf(inputs.trees));
        MortalRateNumUpDown->setValue(inputs.mortality);
    }
    (inputs.cmDiameters ? cmDiamUnitButton : mmDiamUnitButton)->setChecked(true);
    (inputs.mHeights ? mtHeightUnitButton : cmHeightUnitButton)->setChecked(true);
    // The text change drops plantData, so the next Compute starts from the newly opened data.
    DiamHeightRichTextBox->setPlainText(inputs.dataText);
    dataSource = inputs.source;
}

void GlobalPlantInfoForm::fillingCloneList()
{
    // The dictionary is shared by the program, so it is filled only if no one has done it yet.
    if (!BiomassUtilities::CloneDic)
        BiomassUtilities::Filling_CloneDic();
    // Qt selects the first item by itself when one is added to an empty list. Without the blocker
    // that would reach the selection handler and set CloneSelected to 1 although the user chose
    // nothing.
    const QSignalBlocker quiet(SpeciescomboBox);
    SpeciescomboBox->clear();
    // The dictionary number is not kept with the item: a clone is later known by its place in the
    // list plus one, so the order of adding matters.
    for (const auto& [number, name] : *BiomassUtilities::CloneDic)
        SpeciescomboBox->addItem(name);
    SpeciescomboBox->setCurrentIndex(-1);
}

// Resets the members and leaves the controls alone; a caller that wants an empty window clears
// those itself. In CloneSelected, 0 stands for no clone chosen.
void GlobalPlantInfoForm::InitializeData()
{
    plantData.reset();
    CloneSelected = 0;
    Area = 0;
    TotalNbTrees = 0;
    LiveNbTrees = 0;
}

// The constructor and Reset call this directly, the method buttons through their handler. The
// stratum cells keep their contents while hidden; they are emptied when stratified sampling lays
// them out again.
void GlobalPlantInfoForm::SettingEnableSimpleRSampleObjets()
{
    guardedVoid(failurePrefix("SettingEnableSimpleRSampleObjets"), [this] {
        enabling({MortalRateNumUpDown, MortalityRateLabel, TotTreeNbTxtBox, TotTreeNbLabel1}, true);
        NbStratLabel->setEnabled(false);
        {
            // Back to 2 strata without laying the stratum rows out.
            const QSignalBlocker quiet(nbStratUpDown);
            nbStratUpDown->setValue(MinStrata);
        }
        nbStratUpDown->setEnabled(false);
        for (QGroupBox* column : {StratGrBox, TreeNbGrBox, MortStratGrBox}) {
            column->setEnabled(false);
            column->setVisible(false);
        }
        // Nothing to scroll to while the columns keep their room hidden.
        StrataScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    });
}

// Runs when stratified sampling is chosen and again whenever the number of strata changes. Each
// run empties all the stratum rows, so trees and mortalities entered before a change of number
// have to be entered again.
void GlobalPlantInfoForm::SettingEnableStrataRSampleObjets()
{
    guardedVoid(failurePrefix("SettingEnableStrataRSampleObjets"), [this] {
        // The figures for the whole plantation do not apply to strata; they are cleared before
        // being disabled so that no old value stays in a box the user can no longer edit.
        MortalRateNumUpDown->setValue(0);
        TotTreeNbTxtBox->clear();
        enabling({MortalRateNumUpDown, MortalityRateLabel, TotTreeNbTxtBox, TotTreeNbLabel1}, false);
        enabling({NbStratLabel, nbStratUpDown}, true);
        StrataScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        const int strata = nbStratUpDown->value();
        for (int i = 1; i <= MaxStrata; ++i) {
            TreeNbBox[i - 1]->clear();
            MortalUpDown[i - 1]->setValue(0);
            // With 3 strata, rows 1 to 3 are shown and enabled and rows 4 to 10 are hidden and
            // disabled.
            const bool used = i <= strata;
            for (QWidget* cell :
                 std::initializer_list<QWidget*>{labelS[i - 1], TreeNbBox[i - 1], MortalUpDown[i - 1]}) {
                cell->setEnabled(used);
                cell->setVisible(used);
            }
        }
        // Qt remembers which cells were hidden or disabled on their own account, so showing and
        // enabling the columns brings up the rows in use and not the others.
        for (QGroupBox* column : {StratGrBox, TreeNbGrBox, MortStratGrBox}) {
            column->setEnabled(true);
            column->setVisible(true);
        }
    });
}

void GlobalPlantInfoForm::SampMethodRd_CheckedChanged()
{
    // The signal comes from the simple sampling button whether it is being checked or unchecked;
    // unchecked means that the stratified one has just taken over.
    if (SimpleRSampRd->isChecked()) {
        SettingEnableSimpleRSampleObjets();
        DiamHeighLabel->setText(BiomassUtilities::Choose(SimpleHintEnglish, SimpleHintFrench));
    } else {
        SettingEnableStrataRSampleObjets();
        DiamHeighLabel->setText(BiomassUtilities::Choose(StratifiedHintEnglish, StratifiedHintFrench));
    }
}

void GlobalPlantInfoForm::nbStratUpDown_ValueChanged() { SettingEnableStrataRSampleObjets(); }

void GlobalPlantInfoForm::SpeciescomboBox_SelectedIndexChanged()
{
    // The first item, index 0, is clone 1. An index of -1 leaves CloneSelected as it was, so code
    // that clears the selection must also set the member to 0.
    if (const int index = SpeciescomboBox->currentIndex(); index >= 0)
        CloneSelected = index + 1;
}

void GlobalPlantInfoForm::AreaTextBox_TextChanged()
{
    // Area is the value Compute uses, and the checked unit button says how the text is to be read.
    // This runs on each change of the text, after a change of unit and when the focus leaves the
    // box.
    Area = readingAreaBox(AreaTextBox, SqMetreradioButton->isChecked());
}

void GlobalPlantInfoForm::AreaUnitRadButton_CheckedChanged()
{
    // The box is rewritten from Area before being read. In the other order the number typed for
    // the old unit would be taken as one in the new unit.
    writingAreaBox(AreaTextBox, Area, SqMetreradioButton->isChecked());
    // Read back also when the text stays the same, so Area follows the unit.
    AreaTextBox_TextChanged();
}

void GlobalPlantInfoForm::TotTreeNbTxtBox_TextChanged()
{
    // A text that cannot be read as a number of trees counts as 0, so an earlier number does not
    // linger in TotalNbTrees.
    TotalNbTrees = Reading_NbTrees(TotTreeNbTxtBox->text()).value_or(0);
}

// As long as the text stays the same, further runs of Compute are given the same plantData object;
// after an edit Calculatebutton_Click makes a new one.
void GlobalPlantInfoForm::DiamHeightRichTextBox_TextChanged() { plantData.reset(); }

void GlobalPlantInfoForm::SelectFilebutton_Click()
{
    guardedVoid(failurePrefix("SelectFilebutton_Click"), [this] {
        // Forgotten before the choice is made: if no file is chosen, fileData stays empty while
        // the tree data in the box and dataSource remain as they were.
        fileData.reset();
        ComputeProgress reading(this, QString());
        const std::optional<ChosenDataFile> chosen =
            choosingDataFile(sheetLayout(), QStringLiteral("plantation"), &reading);
        // The progress is ended before the text is loaded, so it is over when loadingDataFile
        // shows a note.
        reading.finish();
        loadingDataFile(chosen);
    });
}

// Takes a file dropped on the window along the same path as the button, without the choosing step.
// Failures carry the button handler's name.
void GlobalPlantInfoForm::OpeningDataFile(const QString& path)
{
    guardedVoid(failurePrefix("SelectFilebutton_Click"), [&] {
        fileData.reset();
        ComputeProgress reading(this, QString());
        const std::optional<ChosenDataFile> chosen = openingDataFile(path, sheetLayout(), &reading);
        reading.finish();
        loadingDataFile(chosen);
    });
}

SheetLayout GlobalPlantInfoForm::sheetLayout() const
{
    // The method checked at the time of opening decides the layout: stratified data has a stratum
    // number ahead of the tree number. The method therefore has to be chosen before the file is
    // opened.
    return SimpleRSampRd->isChecked() ? SheetLayout::PlantationSimple : SheetLayout::PlantationStratified;
}

void GlobalPlantInfoForm::loadingDataFile(const std::optional<ChosenDataFile>& chosen)
{
    // Without a file the window is left unchanged.
    if (!chosen)
        return;
    fileData = chosen->path;
    dataSource = {chosen->path, chosen->sheet, QString(), std::nullopt};
    // One replacement of the whole text: fast even for 100 000 lines.
    DiamHeightRichTextBox->setPlainText(chosen->text);
    // The note comes after the text, so the user reads it with the loaded data already in the box.
    if (!chosen->note.isEmpty())
        showPlain(chosen->note);
}

void GlobalPlantInfoForm::CalculAreaButton_Click()
{
    // The window is kept in areaForm because the callback reads its result from there once it
    // closes.
    guardedVoid(failurePrefix("CalculAreaButton_Click"),
                [this] { areaForm = openingAreaWindow(this, [this] { areaForm_Closed(); }); });
}

void GlobalPlantInfoForm::areaForm_Closed()
{
    guardedVoid(failurePrefix("areaForm_Closed"), [this] {
        if (!areaForm)
            return;
        Area = areaFromAreaWindow(areaForm->Area);
        // No unit has changed here; the handler is reused because it writes Area into the box in
        // the checked unit and then reads it back.
        AreaUnitRadButton_CheckedChanged();
    });
}

void GlobalPlantInfoForm::Calculatebutton_Click()
{
    guardedVoid(failurePrefix("Calculatebutton_Click"), [this] {
        // Made only when missing, that is on the first Compute or after the tree data changed, the
        // window was reset or the like.
        if (!plantData)
            plantData.emplace();
        if (!Verifying_CloneAndArea(CloneSelected, Area))
            return;
        PlantationComputeInput input;
        input.IsSimpleRS = SimpleRSampRd->isChecked();
        input.CloneSelected = CloneSelected;
        input.Location = PlacetextBox->text();
        input.Area = Area;
        input.TreeData = DiamHeightRichTextBox->toPlainText();
        input.cmDiamUnit = cmDiamUnitButton->isChecked();
        input.mtHeightUnit = mtHeightUnitButton->isChecked();
        input.TotalNbTrees = TotalNbTrees;
        input.Mortality = MortalRateNumUpDown->value();
        // The tree numbers go in as text, as they stand in the boxes, and only for the rows in
        // use. Under simple sampling the list stays empty.
        if (!input.IsSimpleRS)
            for (int i = 0; i < nbStratUpDown->value(); ++i)
                input.Strata.push_back({TreeNbBox[i]->text(), MortalUpDown[i]->value()});
        PlantationComputeResult result;
        {
            // The inner block ends the progress before the handler goes on to tell about missing
            // data or to open the result window.
            ComputeProgress progress(
                this, BiomassUtilities::Choose(QStringLiteral("Computing the biomass of the plantation..."),
                                               QStringLiteral("Calcul de la biomasse de la plantation...")));
            input.progress = progress.report();
            result = ProcessingBiomass(*plantData, input);
            progress.finish();
        }
        LiveNbTrees = result.LiveNbTrees;
        // This case gets its message here and then leaves by the next test, like the other results
        // that are not Completed. Those pass without a word from this handler.
        if (result.Result == ResultCase::NothingDone)
            tellingNoDataLine(DiamHeightRichTextBox->toPlainText());
        if (result.Result != ResultCase::Completed)
            return;
        // Collected now, while plantData still belongs to this computation. The next edit of the
        // tree data or a Reset drops plantData, and the result window can stay open beyond both.
        auto detail = std::make_shared<const PlantationDetail>(
            CollectingPlantationDetail(*plantData, input.Location, input.IsSimpleRS));
        // Each Compute opens a new window and leaves earlier ones open, so results can be
        // compared. showAlongside makes the window delete itself when closed.
        resultForm = buildingResultForm(result, !input.IsSimpleRS, std::move(detail));
        showAlongside(resultForm);
    });
}

void GlobalPlantInfoForm::ResetButton_Click()
{
    guardedVoid(failurePrefix("ResetButton_Click"), [this] {
        // Done before the buttons are changed, so that a change of unit finds Area already at 0.
        InitializeData();
        SimpleRSampRd->setChecked(true);
        HectareradioButton->setChecked(true);
        mmDiamUnitButton->setChecked(true);
        cmHeightUnitButton->setChecked(true);
        MortalRateNumUpDown->setValue(0);
        fillingCloneList();
        // Needed even after the method button was checked: if simple sampling was already chosen,
        // the button sent no signal and its handler did not run.
        SettingEnableSimpleRSampleObjets();
        // Emptied last: the unit rewrite above may have written Area into the box.
        PlacetextBox->clear();
        AreaTextBox->clear();
        DiamHeightRichTextBox->clear();
        TotTreeNbTxtBox->clear();
        dataSource = {};
    });
}

void GlobalPlantInfoForm::BackButton_Click() { close(); }

void GlobalPlantInfoForm::HelpButton_Click()
{
    guardedVoid(QStringLiteral("Error: GlobalPlantInfoForm::HelpButton_Click() : "),
                [this] { showHelp(new HelpForm(HelpCode::GlobalPlantInfoForm)); });
}

bool GlobalPlantInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the area box reads it once more; the focus is never held back.
    if (watched == AreaTextBox && event->type() == QEvent::FocusOut)
        AreaTextBox_TextChanged();
    // The event is passed on, so the box still does its own work when it loses the focus.
    return Form::eventFilter(watched, event);
}

void GlobalPlantInfoForm::closeEvent(QCloseEvent* event)
{
    // The base class goes first: it closes the help window and tells the opener, through closed(),
    // before the data goes. If the close is refused, plantData and the area window are kept.
    // Result windows are not closed here.
    Form::closeEvent(event);
    if (!event->isAccepted())
        return;
    plantData.reset();
    closingAreaWindow(areaForm, this);
}

} // namespace lignovar
