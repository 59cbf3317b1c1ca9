/*
 * Plans the sample size over several strata: each visible row holds the trees, mortality, mean and
 * variance of one stratum, and Compute writes an n into each row and the total below. Rows for
 * MaxStrata strata are made once; a change of the number box shows or hides them through
 * Resetting_Rows, which also empties them. Compute hands the texts of the visible rows to
 * Reading_StratumRows and the strata it returns to Calculating_n_Stratified, and either can end
 * the computation without a new result. FillingFromInputs resets the rows before it writes them,
 * since a later reset would wipe them.
 */
#include "windows/StratifiedRSampleForm.h"

#include "inputs/InputsRequests.h"
#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"
#include "stats/SampleSizePlanning.h"
#include "windows/HelpForm.h"
#include "windows/InputsFileActions.h"
#include "windows/builders/Controls.h"
#include "windows/builders/KeyFilters.h"
#include "windows/builders/TableControls.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lignovar {
namespace {

QLabel* label(const char* name, const QString& text) { return named(new QLabel(text), name); }

// A heading of two lines over a column of the table.
QVBoxLayout* heading(QLabel* first, QLabel* second)
{
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(first);
    if (second)
        lines->addWidget(second);
    return lines;
}

// The stratum cells for a screen reader: their column's heading of one or
// two lines, then the stratum, in the language of the headings.
void namingStratumCells(StratifiedRSampleForm& form)
{
    // Makes "Number of trees" from "Number" and "of trees". Trimming keeps blanks at the ends of a
    // heading from adding to the one put between the two lines.
    const auto both = [](const QLabel* first, const QLabel* second) {
        return first->text().trimmed() + QLatin1Char(' ') + second->text().trimmed();
    };
    for (int k = 0; k < StratifiedRSampleForm::MaxStrata; ++k) {
        // The stratum's name, such as S1, is written into labelS by Resetting_Rows and is empty
        // before that, so the rows must have been reset once before this runs.
        const QString stratum = form.labelS[k]->text();
        namingCell(form.TreeNbBox[k], both(form.NbTreelabel1, form.NbTreelabel2), stratum);
        namingCell(form.MortalUpDown[k], both(form.MortStratLabel, form.MortIntervLabel), stratum);
        namingCell(form.StratMeanBox[k], both(form.MeanLabel, form.MeanLb_gram), stratum);
        namingCell(form.StratVarBox[k], form.VarLabel->text(), stratum);
    }
}

} // namespace

StratifiedRSampleForm::StratifiedRSampleForm()
        : SampleSizeForm("StratifiedRSampleForm", HelpCode::StratifiedRSampleForm)
{
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
    inputsFile->keepingTheseInputs();
    inputsFile->acceptingDroppedFiles();
}

// Resetting_Rows writes to the cells of all rows and to OversampledLabel, so these must exist by
// then. It is called directly because the number box got its starting value before any handler was
// connected. resultRow needs the inputsFile that settingInputsFile creates.
void StratifiedRSampleForm::InitializeComponent()
{
    setWindowTitle(QStringLiteral("LIGNOVAR - Calculating n - Stratified Random Sampling"));

    QGridLayout* settings = creatingSettingControls();
    QFrame* table = creatingStratumTable();
    creatingOversampledLabel();

    settingInputsFile(
        InputsKind::StratifiedSampleSize, [this] { return WindowInputs(InputsOfWindow()); },
        [this](const WindowInputs& inputs) { FillingFromInputs(std::get<StratifiedSampleSizeInputs>(inputs)); });
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(settings);
    layout->addSpacing(8);
    layout->addWidget(EstimMeanVarLabel);
    layout->addWidget(table, 1);
    layout->addSpacing(8);
    layout->addLayout(resultRow());
    layout->addWidget(OversampledLabel);
    setScrollableContent(this, content);

    Resetting_Rows();
    filteringKeys();
    connectingHandlers();
    settingFocusOrder();
    NbStratLabel->setBuddy(nbStratUpDown);
    PrecisionLabel->setBuddy(PrecisioNumUpDown);
    namingStratumCells(*this);
}

// The number of strata and the precision.
QGridLayout* StratifiedRSampleForm::creatingSettingControls()
{
    NbStratLabel = label("NbStratLabel", QStringLiteral("Number of strata"));
    nbStratUpDown = named(new QSpinBox, "nbStratUpDown");
    // The upper end keeps the loops that run to value() within the MaxStrata rows created. Once
    // the handler is connected, a change of this value empties the whole table, including the rows
    // that stay in use.
    nbStratUpDown->setRange(2, MaxStrata);
    nbStratUpDown->setValue(2);
    // Arrows only: the text of the box cannot be edited.
    if (auto* text = nbStratUpDown->findChild<QLineEdit*>())
        text->setReadOnly(true);
    nbStratUpDown->setContextMenuPolicy(Qt::NoContextMenu);

    auto* settings = new QGridLayout;
    settings->addWidget(NbStratLabel, 0, 0);
    settings->addWidget(nbStratUpDown, 0, 1);
    settings->addWidget(PrecisionLabel, 1, 0);
    settings->addWidget(PrecisioNumUpDown, 1, 1);
    settings->addWidget(PrecIntervLabel, 1, 2);
    settings->setColumnStretch(3, 1);
    return settings;
}

// The sentence over the stratum table, and the table: headings over six
// columns, one row per stratum.
QFrame* StratifiedRSampleForm::creatingStratumTable()
{
    EstimMeanVarLabel = label("EstimMeanVarLabel", QStringLiteral("Estimate of the mean biomass and variance for "
                                                                  "the calculation of sample size (n)"));
    StratLabel = label("StratLabel", QStringLiteral("Stratum"));
    NbTreelabel1 = label("NbTreelabel1", QStringLiteral("Number"));
    NbTreelabel2 = label("NbTreelabel2", QStringLiteral("of trees"));
    MortStratLabel = label("MortStratLabel", QStringLiteral("Mortality"));
    MortIntervLabel = label("MortIntervLabel", QStringLiteral("(0-40%)"));
    NStratLabel1 = label("NStratLabel1", QStringLiteral("Stratum"));
    NStratLabel2 = label("NStratLabel2", QStringLiteral("n Value"));

    StratGrBox = columnBox("StratGrBox");
    TreeNbGrBox = columnBox("TreeNbGrBox");
    MortalGrBox = columnBox("MortalGrBox");
    MeanGrBox = columnBox("MeanGrBox");
    VarGrBox = columnBox("VarGrBox");
    nStratGrBox = columnBox("nStratGrBox");
    std::vector<QWidget*> cells;
    // Rows for all strata are made here, whatever the number box says, so a change of the number
    // only has to show and hide cells, and the key filters and the focus order are set just once.
    // The labels of the strata and of their n have no text until Resetting_Rows.
    for (int k = 1; k <= MaxStrata; ++k) {
        labelS[k - 1] = rowNamed(new QLabel, "labelS", k);
        TreeNbBox[k - 1] = rowNamed(new QLineEdit, "TreeNbBox", k);
        MortalUpDown[k - 1] = rowNamed(percentUpDown(0, 40), "MortalUpDown", k);
        StratMeanBox[k - 1] = rowNamed(new QLineEdit, "StratMeanBox", k);
        StratVarBox[k - 1] = rowNamed(new QLineEdit, "StratVarBox", k);
        nLabel[k - 1] = rowNamed(new QLabel, "nLabel", k);
        columnRows(StratGrBox)->addWidget(labelS[k - 1]);
        columnRows(TreeNbGrBox)->addWidget(TreeNbBox[k - 1]);
        columnRows(MortalGrBox)->addWidget(MortalUpDown[k - 1]);
        columnRows(MeanGrBox)->addWidget(StratMeanBox[k - 1]);
        columnRows(VarGrBox)->addWidget(StratVarBox[k - 1]);
        columnRows(nStratGrBox)->addWidget(nLabel[k - 1]);
        cells.insert(cells.end(), {labelS[k - 1], TreeNbBox[k - 1], MortalUpDown[k - 1], StratMeanBox[k - 1],
                                   StratVarBox[k - 1], nLabel[k - 1]});
    }
    // The six column boxes lay out their rows independently, so the cells of a stratum stay on one
    // line only at equal heights. The stretch added below at the foot of each column takes the
    // spare height, which would otherwise spread the rows apart.
    sameRowHeight(cells);
    for (QGroupBox* column : {StratGrBox, TreeNbGrBox, MortalGrBox, MeanGrBox, VarGrBox, nStratGrBox})
        columnRows(column)->addStretch(1);

    auto* table = new QFrame;
    table->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(table);
    grid->setHorizontalSpacing(16);
    grid->addLayout(heading(StratLabel, nullptr), 0, 0, Qt::AlignBottom);
    grid->addLayout(heading(NbTreelabel1, NbTreelabel2), 0, 1, Qt::AlignBottom);
    grid->addLayout(heading(MortStratLabel, MortIntervLabel), 0, 2, Qt::AlignBottom);
    grid->addLayout(heading(MeanLabel, MeanLb_gram), 0, 3, Qt::AlignBottom);
    grid->addLayout(heading(VarLabel, nullptr), 0, 4, Qt::AlignBottom);
    grid->addLayout(heading(NStratLabel1, NStratLabel2), 0, 5, Qt::AlignBottom);
    // column counts along with the list, whose order must be that of the headings above:
    // StratGrBox comes under heading 0 and nStratGrBox under heading 5.
    int column = 0;
    for (QGroupBox* box : {StratGrBox, TreeNbGrBox, MortalGrBox, MeanGrBox, VarGrBox, nStratGrBox})
        grid->addWidget(box, 1, column++);
    grid->setRowStretch(1, 1);
    return table;
}

// The strata whose n exceeds their trees, under the results, in red.
void StratifiedRSampleForm::creatingOversampledLabel()
{
    OversampledLabel = label("OversampledLabel", QString());
    OversampledLabel->setWordWrap(true);
    // Plain text keeps the line breaks that Compute puts between the strata, and nothing in the
    // descriptions is read as markup.
    OversampledLabel->setTextFormat(Qt::PlainText);
    QPalette warning = OversampledLabel->palette();
    warning.setColor(QPalette::WindowText, QColor(0xb7, 0x1c, 0x1c));
    OversampledLabel->setPalette(warning);
    // Hidden explicitly, the label does not appear together with the window; CalculateButton_Click
    // shows it when there is something to report.
    OversampledLabel->hide();
}

// The strata's number and value boxes take only what their numbers can
// hold.
void StratifiedRSampleForm::filteringKeys()
{
    for (int k = 0; k < MaxStrata; ++k) {
        filterDecimalKeys(StratMeanBox[k]);
        filterDecimalKeys(StratVarBox[k]);
        filterDigitKeys(TreeNbBox[k]);
    }
}

void StratifiedRSampleForm::connectingHandlers()
{
    connect(nbStratUpDown, &QSpinBox::valueChanged, this, &StratifiedRSampleForm::nbStratUpDown_ValueChanged);
    connect(CalculateButton, &QPushButton::clicked, this, &StratifiedRSampleForm::CalculateButton_Click);
}

// Across each stratum's row, then the next row.
void StratifiedRSampleForm::settingFocusOrder()
{
    // Hidden rows keep their place in the order and Tab passes over them, so it need not be set
    // again when the number of strata changes.
    std::vector<QWidget*> order{nbStratUpDown, PrecisioNumUpDown};
    for (int k = 0; k < MaxStrata; ++k)
        order.insert(order.end(), {TreeNbBox[k], MortalUpDown[k], StratMeanBox[k], StratVarBox[k]});
    order.insert(order.end(),
                 {CalculateButton, inputsFile->OpenInputsButton, inputsFile->SaveInputsButton, BackButton, HelpButton});
    settingTabOrder(order);
}

void StratifiedRSampleForm::ApplyFrench()
{
    guardedVoid(failurePrefix("ApplyFrench"), [&] {
        setWindowTitle(QStringLiteral("SYLVANOR - Calcul de n - Échantillonnage aléatoire stratifié"));
        ApplySharedFrench();
        NbStratLabel->setText(QStringLiteral("Nombre de strates"));
        EstimMeanVarLabel->setText(QStringLiteral("Estimés de la moyenne de la biomasse et de la variance pour le "
                                                  "calcul de la taille de l'échantillon (n)"));
        StratLabel->setText(QStringLiteral("Strate"));
        NbTreelabel1->setText(QStringLiteral("Nombre"));
        NbTreelabel2->setText(QStringLiteral("d'arbres"));
        MortStratLabel->setText(QStringLiteral("Mortalité"));
        NStratLabel1->setText(QStringLiteral("Valeur de n"));
        NStratLabel2->setText(QStringLiteral("de la strate"));
        // This comes last, as it reads the headings just set: "Nombre" and "d'arbres" give "Nombre
        // d'arbres".
        namingStratumCells(*this);
    });
}

StratifiedSampleSizeInputs StratifiedRSampleForm::InputsOfWindow() const
{
    StratifiedSampleSizeInputs inputs;
    inputs.precision = PrecisioNumUpDown->value();
    // Only the rows in use are read, so the length of strata is the number in the box, and
    // FillingFromInputs gets that number back from it. With 3 strata, rows 1 to 3 are taken and
    // the hidden ones left out.
    for (int k = 0; k < nbStratUpDown->value(); ++k)
        inputs.strata.push_back({digitsValueOf(TreeNbBox[k]->text()), MortalUpDown[k]->value(),
                                 boxValueOf(StratMeanBox[k]->text()), boxValueOf(StratVarBox[k]->text())});
    return inputs;
}

void StratifiedRSampleForm::FillingFromInputs(const StratifiedSampleSizeInputs& inputs)
{
    // The rows emptied, the sample sizes of other inputs put away, then
    // written.
    nbStratUpDown->setValue(static_cast<int>(inputs.strata.size()));
    // setValue sends its signal only when the number changes. With 3 strata before and 3 in inputs
    // no reset would come by itself, and the n values of the earlier inputs would stay. With
    // another number the rows are reset twice, to the same effect.
    Resetting_Rows();
    SizeValueLabel->setText(QStringLiteral("0"));
    // As many rows are written as inputs has strata, so there must be no more than MaxStrata of
    // them.
    for (size_t k = 0; k < inputs.strata.size(); ++k) {
        const SampleStratumInputs& stratum = inputs.strata[k];
        TreeNbBox[k]->setText(digitsTextOf(stratum.trees));
        MortalUpDown[k]->setValue(stratum.mortality);
        StratMeanBox[k]->setText(boxTextOf(stratum.mean));
        StratVarBox[k]->setText(boxTextOf(stratum.variance));
    }
    PrecisioNumUpDown->setValue(inputs.precision);
}

void StratifiedRSampleForm::Resetting_Rows()
{
    guardedVoid(failurePrefix("Resetting_Rows"), [&] {
        // With 3 strata, rows 1 to 3 are shown and enabled and the others hidden and disabled. The
        // texts are cleared in all rows, so a row that is shown again later brings no old numbers
        // back.
        const int strata = nbStratUpDown->value();
        for (int k = 1; k <= MaxStrata; ++k) {
            labelS[k - 1]->setText(QStringLiteral("S") + QString::number(k));
            TreeNbBox[k - 1]->clear();
            StratMeanBox[k - 1]->clear();
            StratVarBox[k - 1]->clear();
            MortalUpDown[k - 1]->setValue(0);
            nLabel[k - 1]->setText(QStringLiteral("0"));
            OversampledLabel->clear();
            OversampledLabel->hide();
            const bool used = k <= strata;
            for (QWidget* cell :
                 std::initializer_list<QWidget*>{labelS[k - 1], TreeNbBox[k - 1], MortalUpDown[k - 1],
                                                 StratMeanBox[k - 1], StratVarBox[k - 1], nLabel[k - 1]}) {
                cell->setEnabled(used);
                cell->setVisible(used);
            }
        }
    });
}

void StratifiedRSampleForm::nbStratUpDown_ValueChanged() { Resetting_Rows(); }

void StratifiedRSampleForm::CalculateButton_Click()
{
    guardedVoid(failurePrefix("CalculateButton_Click"), [&] {
        std::vector<StatisticsUtilities::NoeudStratumRowText> rows;
        // The texts go on as typed, and turning them into numbers is left to Reading_StratumRows.
        // The rows are sent in their order on the screen, and the code below takes element k of
        // strata and of sizes for row k.
        for (int k = 0; k < nbStratUpDown->value(); ++k)
            rows.push_back(
                {TreeNbBox[k]->text(), MortalUpDown[k]->value(), StratMeanBox[k]->text(), StratVarBox[k]->text()});
        // Emptied before either return below: after a computation that gives nothing, StratdataDic
        // holds no strata of an earlier one, while the labels and the two totals keep what they
        // had.
        StratdataDic.reset();
        const auto strata = StatisticsUtilities::Reading_StratumRows(rows);
        if (!strata)
            return;
        // Nothing back: the strata give no sample size, and a message said why.
        const auto sizes = StatisticsUtilities::Calculating_n_Stratified(*strata, precision);
        if (!sizes)
            return;
        StratdataDic.emplace();
        // The keys count from 1 like the names of the strata: index 0 is stored under 1, for S1.
        // The first number stored is LiveTrees from the result, not the number of trees typed.
        for (size_t k = 0; k < strata->size(); ++k)
            StratdataDic->insert(
                {static_cast<int>(k) + 1, {sizes->LiveTrees[k], (*strata)[k].Mean, (*strata)[k].Variance}});
        TotNbTrees = sizes->TotNbTrees;
        TotLivNbTrees = sizes->TotLivNbTrees;
        for (size_t k = 0; k < strata->size(); ++k) {
            nLabel[k]->setEnabled(true);
            nLabel[k]->setVisible(true);
            nLabel[k]->setText(QString::number(sizes->StratumN[k]));
        }
        SizeValueLabel->setText(QString::number(sizes->TotalN));
        const QStringList oversampled = StatisticsUtilities::Describing_OversampledStrata(*strata, *sizes);
        // An empty list clears and hides the label, so the warning of an earlier computation goes
        // away once no stratum is reported.
        OversampledLabel->setText(oversampled.join(QLatin1Char('\n')));
        OversampledLabel->setVisible(!oversampled.isEmpty());
    });
}

} // namespace lignovar
