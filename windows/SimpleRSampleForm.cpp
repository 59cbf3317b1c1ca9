/*
 * Plans the sample size for one clone: the user picks a clone from a fixed table, may type another
 * mean or variance, and Compute writes n into the result label. The radio buttons set
 * CloneSeleted, the 1-based number by which the other methods find the clone's row, and the
 * own-value boxes follow it. InputsOfWindow and FillingFromInputs carry the state of the controls
 * to and from an inputs file. The controls are built and set to their starting states before the
 * handlers are connected.
 */
#include "windows/SimpleRSampleForm.h"

#include "inputs/InputsRequests.h"
#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"
#include "stats/SampleSizePlanning.h"
#include "windows/HelpForm.h"
#include "windows/InputsFileActions.h"
#include "windows/builders/Controls.h"
#include "windows/builders/KeyFilters.h"
#include "windows/builders/TableControls.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lignovar {
namespace {

// The clone rows: caption, and the mean (grams) and variance (grams squared)
// of the biomass of one plant as the labels show them; the computation uses
// the numbers these texts show. The same texts in both languages.
struct CloneRow {
    const char* caption;
    const char* mean;
    const char* variance;
};

// Row k - 1 belongs to clone k, the number that Compute hands to GettingCloneMeanVar. The order
// must follow that table: with two rows swapped, the window would show the numbers of one clone
// and compute with those of another. Fewer rows than CloneCount would still compile and leave null
// texts at the end. The first row's numbers are also the starting MeanValue and VarValue in the
// header.
constexpr std::array<CloneRow, SimpleRSampleForm::CloneCount> CloneRows{{
    {"(Populus deltoides x P. nigra) x P. maximowiczii", "1699.9525", "3179233.068"},
    {"(P. deltoides x P. nigra) x P. maximowiczii (916401)", "577.8808", "78811.80334"},
    {"P. maximowiczii x P. balsamifera", "1823.8507", "2747845.295"},
    {"P. maximowiczii x P. balsamifera (915311)", "1026.2707", "660098.0763"},
    {"P. maximowiczii x P. nigra", "2855.994", "4243746.673"},
    {"P. maximowiczii x P. nigra (102377)", "4199.7353", "1087956.223"},
    {"P. maximowiczii x P. nigra (102380)", "2069.9193", "4652136.511"},
    {"P. nigra x P. maximowiczii", "1405.198", "2806553.362"},
    {"P. nigra x P. maximowiczii(3478)", "1486.7295", "3400605.229"},
    {" P. nigra x P. maximowiczii(3729)", "1327.5489", "2369554.089"},
    {"P. trichocarpa x P. nigra (2293-19)", "3107.860", "4333850.437"},
    {"S dasyclados (India)", "1029.180", "852594.7976"},
    {"S miyabeana (SX64)", "2120.290", "3268860.746"},
    {"S miyabeana (SX67)", "2155.550", "1646857.863"},
    {"S miyabeana (SX64 + SX67)", "2143.797", "2093736.651"},
    {"S sachalinensis (SX61)", "2844.540", "7086811.55"},
    {"S viminalis (5027)", "811.640", "379987.7942"},
    {"S viminalis x S miyabeana (Tully Champion)", "1103.860", "566407.9642"},
}};

QLabel* label(const char* name, const QString& text) { return named(new QLabel(text), name); }

// The clone's own mean and variance boxes for a screen reader: the column's
// check box, then the clone, in the language of their captions.
void namingCloneCells(SimpleRSampleForm& form)
{
    // The names are put together from the captions as they stand at the call, so this has to run
    // again when the captions change, as ApplyFrench does. For the mean box of clone 13 the
    // English parts are "Other Mean" and "S miyabeana (SX64)".
    for (int k = 0; k < SimpleRSampleForm::CloneCount; ++k) {
        namingCell(form.CloneMeanBox[k], form.OtherMeanCheckBox->text(), form.CloneRadio[k]->text());
        namingCell(form.CloneVarBox[k], form.OtherVarCheckBox->text(), form.CloneRadio[k]->text());
    }
}

} // namespace

// The French texts go over the English ones of finished controls, and ApplySharedFrench needs the
// inputsFile set in InitializeComponent. keepingTheseInputs comes after both, when the controls
// hold their starting inputs.
SimpleRSampleForm::SimpleRSampleForm() : SampleSizeForm("SimpleRSampleForm", HelpCode::SimpleRSampleForm)
{
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
    inputsFile->keepingTheseInputs();
    inputsFile->acceptingDroppedFiles();
}

// The widgets come first, then settingInputsFile, without which resultRow would use a null
// inputsFile. settingInitialStates runs before connectingHandlers, so that emptying and disabling
// the boxes calls no handler. settingFocusOrder needs the Open and Save buttons of inputsFile.
void SimpleRSampleForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR - Calculating n - Simple Random Sampling "));

    QGridLayout* settings = creatingSettingControls();
    QFrame* table = creatingCloneTable();

    // Both functions capture this, so they must not be called once the window is gone. std::get
    // throws when the inputs are of another kind, so only SimpleSampleSize inputs may be filled in
    // here.
    settingInputsFile(
        InputsKind::SimpleSampleSize, [this] { return WindowInputs(InputsOfWindow()); },
        [this](const WindowInputs& inputs) { FillingFromInputs(std::get<SimpleSampleSizeInputs>(inputs)); });
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(settings);
    contentLayout->addSpacing(8);
    contentLayout->addWidget(EstimMeanVarLabel);
    contentLayout->addWidget(table);
    contentLayout->addSpacing(8);
    contentLayout->addLayout(resultRow());
    contentLayout->addStretch(1);
    setScrollableContent(this, content);

    settingInitialStates();
    connectingHandlers();
    settingFocusOrder();
    PrecisionLabel->setBuddy(PrecisioNumUpDown);
    MortalityRateLabel->setBuddy(MortalRateNumUpDown);
    NvalueLabel->setBuddy(NvalueTxtBox);
    namingCloneCells(*this);
}

// Precision, mortality and population size.
QGridLayout* SimpleRSampleForm::creatingSettingControls()
{
    MortalityRateLabel = label("MortalityRateLabel", QStringLiteral("Mortality rate (%)"));
    MortalRateNumUpDown = named(percentUpDown(0, 40), "MortalRateNumUpDown");
    MortIntervLabel = label("MortIntervLabel", QStringLiteral("(0-40%)"));
    NcheckBox = named(new QCheckBox(QStringLiteral("Give Population Size (N)")), "NcheckBox");
    NvalueLabel = label("NvalueLabel", QStringLiteral("N"));
    NvalueTxtBox = named(new QLineEdit, "NvalueTxtBox");

    auto* settings = new QGridLayout;
    settings->addWidget(PrecisionLabel, 0, 0);
    settings->addWidget(PrecisioNumUpDown, 0, 1);
    settings->addWidget(PrecIntervLabel, 0, 2);
    settings->addWidget(MortalityRateLabel, 1, 0);
    settings->addWidget(MortalRateNumUpDown, 1, 1);
    settings->addWidget(MortIntervLabel, 1, 2);
    settings->setColumnMinimumWidth(3, 24);
    settings->addWidget(NcheckBox, 0, 4, 1, 2);
    settings->addWidget(NvalueLabel, 1, 4, Qt::AlignRight);
    settings->addWidget(NvalueTxtBox, 1, 5);
    settings->setColumnStretch(6, 1);
    return settings;
}

// The sentence over the clone table, and the table: headings over five
// columns, one row per clone, the first clone selected.
QFrame* SimpleRSampleForm::creatingCloneTable()
{
    EstimMeanVarLabel =
        label("EstimMeanVarLabel", QStringLiteral("Estimate of the  mean biomass and variance of the clone for the "
                                                  "calculation of sample size (n)"));
    CloneLabel = label("CloneLabel", QStringLiteral("Clone"));
    OtherMeanCheckBox = named(new QCheckBox(QStringLiteral("Other Mean")), "OtherMeanCheckBox");
    OtherVarCheckBox = named(new QCheckBox(QStringLiteral("Other Variance")), "OtherVarCheckBox");

    CloneGrBox = columnBox("CloneGrBox");
    MeanGrBox = columnBox("MeanGrBox");
    VarGrBox = columnBox("VarGrBox");
    auto* meanColumn = new QWidget;
    auto* varColumn = new QWidget;
    std::vector<QWidget*> cells;
    // k counts the clones from 1, for the widget names, and k - 1 is the index in the arrays. The
    // radio buttons all go into the one column CloneGrBox: by default Qt makes radio buttons
    // exclude one another only among children of the same parent.
    for (int k = 1; k <= CloneCount; ++k) {
        const CloneRow& clone = CloneRows[k - 1];
        CloneRadio[k - 1] = rowNamed(new QRadioButton(QString::fromLatin1(clone.caption)), "CloneRadio", k);
        MeanLabelClone[k - 1] = rowNamed(new QLabel(QString::fromLatin1(clone.mean)), "MeanLabelClone", k);
        ValLabelClone[k - 1] = rowNamed(new QLabel(QString::fromLatin1(clone.variance)), "ValLabelClone", k);
        CloneMeanBox[k - 1] = rowNamed(new QLineEdit, "CloneMeanBox", k);
        CloneVarBox[k - 1] = rowNamed(new QLineEdit, "CloneVarBox", k);
        columnRows(CloneGrBox)->addWidget(CloneRadio[k - 1]);
        columnRows(meanColumn)->addWidget(MeanLabelClone[k - 1]);
        columnRows(varColumn)->addWidget(ValLabelClone[k - 1]);
        columnRows(MeanGrBox)->addWidget(CloneMeanBox[k - 1]);
        columnRows(VarGrBox)->addWidget(CloneVarBox[k - 1]);
        cells.insert(cells.end(), {CloneRadio[k - 1], MeanLabelClone[k - 1], ValLabelClone[k - 1], CloneMeanBox[k - 1],
                                   CloneVarBox[k - 1]});
    }
    // Each column is a container with rows of its own, not part of one grid, so the five cells of
    // a clone line up only while all cells have the same height.
    sameRowHeight(cells);
    // No handler is connected yet, so this leaves CloneSeleted alone; its starting value of 1
    // already stands for this button.
    CloneRadio[0]->setChecked(true);

    auto* table = new QFrame;
    table->setFrameShape(QFrame::StyledPanel);
    auto* tableGrid = new QGridLayout(table);
    auto* meanHeading = new QVBoxLayout;
    meanHeading->addWidget(MeanLabel);
    meanHeading->addWidget(MeanLb_gram);
    tableGrid->addWidget(CloneLabel, 0, 0, Qt::AlignBottom);
    tableGrid->addLayout(meanHeading, 0, 1, Qt::AlignBottom);
    tableGrid->addWidget(VarLabel, 0, 2, Qt::AlignBottom);
    tableGrid->addWidget(OtherMeanCheckBox, 0, 3, Qt::AlignBottom);
    tableGrid->addWidget(OtherVarCheckBox, 0, 4, Qt::AlignBottom);
    tableGrid->addWidget(CloneGrBox, 1, 0, Qt::AlignTop);
    tableGrid->addWidget(meanColumn, 1, 1, Qt::AlignTop);
    tableGrid->addWidget(varColumn, 1, 2, Qt::AlignTop);
    tableGrid->addWidget(MeanGrBox, 1, 3, Qt::AlignTop);
    tableGrid->addWidget(VarGrBox, 1, 4, Qt::AlignTop);
    tableGrid->setHorizontalSpacing(16);
    return table;
}

// The population controls out of use until N is asked for, the own-value
// boxes empty and out of use until their column is checked.
void SimpleRSampleForm::settingInitialStates()
{
    MortalityRateLabel->setEnabled(false);
    MortalRateNumUpDown->setEnabled(false);
    MortIntervLabel->setEnabled(false);
    NvalueLabel->setEnabled(false);
    NvalueTxtBox->setEnabled(false);
    filterDigitKeys(NvalueTxtBox);
    // Enabling_OwnValueBox empties and disables only the boxes it finds enabled, so all of them
    // have to start out empty and disabled.
    for (int k = 0; k < CloneCount; ++k) {
        for (QLineEdit* box : {CloneMeanBox[k], CloneVarBox[k]}) {
            box->clear();
            box->setEnabled(false);
            filterDecimalKeys(box);
        }
    }
}

void SimpleRSampleForm::connectingHandlers()
{
    // Choosing another clone sends toggled twice, from the button that goes off and from the one
    // that goes on. Both runs of the handler find the same checked button, and the second changes
    // nothing more.
    for (QRadioButton* radio : CloneRadio)
        connect(radio, &QRadioButton::toggled, this, &SimpleRSampleForm::CloneRadio_CheckedChanged);
    connect(OtherMeanCheckBox, &QCheckBox::toggled, this, &SimpleRSampleForm::OtherMeanCheckBox_CheckedChanged);
    connect(OtherVarCheckBox, &QCheckBox::toggled, this, &SimpleRSampleForm::OtherVarCheckBox_CheckedChanged);
    connect(NcheckBox, &QCheckBox::toggled, this, &SimpleRSampleForm::NcheckBox_CheckedChanged);
    connect(NvalueTxtBox, &QLineEdit::textChanged, this, &SimpleRSampleForm::NvalueTxtBox_TextChanged);
    connect(NvalueTxtBox, &QLineEdit::editingFinished, this, &SimpleRSampleForm::NvalueTxtBox_TextChanged);
    connect(CalculateButton, &QPushButton::clicked, this, &SimpleRSampleForm::CalculateButton_Click);
}

// The clone and its own values, the precision, the population, Compute.
void SimpleRSampleForm::settingFocusOrder()
{
    // The own-value boxes of all clones have a place in the order, though at most one in a column
    // is enabled. Tab passes over disabled widgets, so the order fits whichever clone is selected.
    std::vector<QWidget*> order(CloneRadio.begin(), CloneRadio.end());
    order.push_back(OtherMeanCheckBox);
    order.insert(order.end(), CloneMeanBox.begin(), CloneMeanBox.end());
    order.push_back(OtherVarCheckBox);
    order.insert(order.end(), CloneVarBox.begin(), CloneVarBox.end());
    order.insert(order.end(), {PrecisioNumUpDown, NcheckBox, NvalueTxtBox, MortalRateNumUpDown, CalculateButton,
                               inputsFile->OpenInputsButton, inputsFile->SaveInputsButton, BackButton, HelpButton});
    settingTabOrder(order);
}

void SimpleRSampleForm::ApplyFrench()
{
    guardedVoid(failurePrefix("ApplyFrench"), [&] {
        setWindowTitle(QStringLiteral("SYLVANOR - Calcul de n - Échantillonnage aléatoire simple"));
        ApplySharedFrench();
        MortalityRateLabel->setText(QStringLiteral("Taux de mortalité(%)"));
        EstimMeanVarLabel->setText(QStringLiteral("Estimés de la moyenne de la biomasse et de la variance du clone "
                                                  "pour le calcul de la taille de l'échantillon (n)"));
        CloneLabel->setText(QStringLiteral("Clone"));
        OtherMeanCheckBox->setText(QStringLiteral("Autre moyenne"));
        OtherVarCheckBox->setText(QStringLiteral("Autre variance"));
        NcheckBox->setText(QStringLiteral("Entrer la taille de la population(N)"));
        namingCloneCells(*this);
    });
}

// Own values are read only from the boxes of the selected clone, and N and mortality only when N
// is checked; the other fields keep the defaults of the struct. With clone 4 and only Other Mean
// checked, mean comes from CloneMeanBox[3] and variance keeps its default.
SimpleSampleSizeInputs SimpleRSampleForm::InputsOfWindow() const
{
    SimpleSampleSizeInputs inputs;
    inputs.clone = CloneSeleted;
    inputs.precision = PrecisioNumUpDown->value();
    inputs.otherMean = OtherMeanCheckBox->isChecked();
    if (inputs.otherMean)
        inputs.mean = boxValueOf(CloneMeanBox[CloneSeleted - 1]->text());
    inputs.otherVariance = OtherVarCheckBox->isChecked();
    if (inputs.otherVariance)
        inputs.variance = boxValueOf(CloneVarBox[CloneSeleted - 1]->text());
    inputs.populationGiven = NcheckBox->isChecked();
    if (inputs.populationGiven) {
        inputs.population = digitsValueOf(NvalueTxtBox->text());
        inputs.mortality = MortalRateNumUpDown->value();
    }
    return inputs;
}

void SimpleRSampleForm::FillingFromInputs(const SimpleSampleSizeInputs& inputs)
{
    // The clone and the check boxes first: each empties the own-value boxes
    // it puts out of use.
    CloneRadio[inputs.clone - 1]->setChecked(true);
    OtherMeanCheckBox->setChecked(inputs.otherMean);
    OtherVarCheckBox->setChecked(inputs.otherVariance);
    NcheckBox->setChecked(inputs.populationGiven);
    // When the clone and the check boxes already stood as in inputs, no toggled signal came and
    // the boxes still hold their earlier text; these two lines write over it. inputs.clone must
    // lie between 1 and CloneCount, as it picks the elements of the arrays.
    CloneMeanBox[inputs.clone - 1]->setText(boxTextOf(inputs.mean));
    CloneVarBox[inputs.clone - 1]->setText(boxTextOf(inputs.variance));
    // Setting the text and the precision sends the same signals as typing, which brings NSize and
    // precision up to date. It has to follow NcheckBox, whose handler empties N and puts the
    // mortality back to 0 when it goes off.
    NvalueTxtBox->setText(digitsTextOf(inputs.population));
    MortalRateNumUpDown->setValue(inputs.mortality);
    PrecisioNumUpDown->setValue(inputs.precision);
    // The sample size of other inputs is put away.
    SizeValueLabel->setText(QStringLiteral("0"));
}

// CloneSeleted must already be the new clone. Going from clone 2 to clone 5 with own checked
// empties and disables column[1], then enables column[4], which is empty. When own goes off, the
// clone's box is emptied and stays disabled, so the typed value is gone.
void SimpleRSampleForm::Enabling_OwnValueBox(std::array<QLineEdit*, CloneCount>& column, const QCheckBox* own)
{
    for (QLineEdit* box : column) {
        if (box->isEnabled()) {
            box->clear();
            box->setEnabled(false);
        }
    }
    column[CloneSeleted - 1]->setEnabled(own->isChecked());
}

void SimpleRSampleForm::CloneRadio_CheckedChanged()
{
    guardedVoid(failurePrefix("CloneRadio_CheckedChanged"), [&] {
        const auto checked = std::find_if(CloneRadio.begin(), CloneRadio.end(),
                                          [](const QRadioButton* radio) { return radio->isChecked(); });
        // Positions count from 0 and clones from 1: the button at position 3 gives clone 4. With
        // no button checked the earlier number stays, so CloneSeleted remains a usable index. The
        // two calls below look up the new clone's boxes by it.
        if (checked != CloneRadio.end())
            CloneSeleted = static_cast<int>(checked - CloneRadio.begin()) + 1;
        Enabling_OwnValueBox(CloneMeanBox, OtherMeanCheckBox);
        Enabling_OwnValueBox(CloneVarBox, OtherVarCheckBox);
    });
}

void SimpleRSampleForm::OtherMeanCheckBox_CheckedChanged()
{
    guardedVoid(failurePrefix("OtherMeanCheckBox_CheckedChanged"),
                [&] { Enabling_OwnValueBox(CloneMeanBox, OtherMeanCheckBox); });
}

void SimpleRSampleForm::OtherVarCheckBox_CheckedChanged()
{
    guardedVoid(failurePrefix("OtherVarCheckBox_CheckedChanged"),
                [&] { Enabling_OwnValueBox(CloneVarBox, OtherVarCheckBox); });
}

void SimpleRSampleForm::NcheckBox_CheckedChanged()
{
    guardedVoid(failurePrefix("NcheckBox_CheckedChanged"), [&] {
        const bool withN = NcheckBox->isChecked();
        // Emptying the box sends textChanged, which sets NSize to 0. The mortality has to go back
        // to 0 as well, because Compute passes it on even without N.
        if (!withN) {
            NvalueTxtBox->clear();
            MortalRateNumUpDown->setValue(0);
        }
        for (QWidget* control : std::initializer_list<QWidget*>{NvalueLabel, NvalueTxtBox, MortalityRateLabel,
                                                                MortalRateNumUpDown, MortIntervLabel})
            control->setEnabled(withN);
    });
}

void SimpleRSampleForm::NvalueTxtBox_TextChanged() { NSize = Numbers::readInt(NvalueTxtBox->text()).value_or(0); }

void SimpleRSampleForm::CalculateButton_Click()
{
    guardedVoid(failurePrefix("CalculateButton_Click"), [&] {
        const StatisticsUtilities::NoeudCloneMeanVar clone =
            StatisticsUtilities::GettingCloneMeanVar(CloneSeleted).value();
        MeanValue = clone.Mean;
        VarValue = clone.Variance;
        // An own value replaces only its own number: for clone 2 with Other Mean checked and 600
        // typed, the mean is 600 and the variance stays that of the clone. A text that gives no
        // number goes on as 0.0.
        if (OtherMeanCheckBox->isChecked())
            MeanValue = Numbers::readDouble(CloneMeanBox[CloneSeleted - 1]->text()).value_or(0.0);
        if (OtherVarCheckBox->isChecked())
            VarValue = Numbers::readDouble(CloneVarBox[CloneSeleted - 1]->text()).value_or(0.0);
        // Unchecked means no population at all, while a checked but empty N box hands over a
        // population of 0, the value NSize has then.
        const std::optional<int> population = NcheckBox->isChecked() ? std::optional<int>(NSize) : std::nullopt;
        // Nothing: refused or failed, and a message said why; the earlier
        // result stays.
        if (const std::optional<int> n = StatisticsUtilities::Calculating_SampleSize_SimpleRS(
                MeanValue, VarValue, precision, population, MortalRateNumUpDown->value()))
            SizeValueLabel->setText(QString::number(*n));
    });
}

} // namespace lignovar
