/*
 * Shows one of several stand tables, one per width of the diameter classes, as a grid beside a
 * distribution chart. The position in the width combo box is the index into tables_, so the tables
 * must come in the order of StandClassWidths. Both combo boxes lead to FillingTable, which
 * rewrites the note, the grid and the chart; a change of width also emits shownTableChanged.
 * FillingTable leaves the size the grid wants in gridSize_, on which sizeHint rests.
 */
#include "windows/widgets/StandTablePanel.h"

#include "platform/Failure.h"
#include "reference/BiomassUtilities.h"
#include "windows/builders/Controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace lignovar {

StandDistributionChart::StandDistributionChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StandDistributionChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void StandDistributionChart::setDrawing(DistributionDrawing drawing)
{
    drawing_ = std::move(drawing);
    setAccessibleName(BiomassUtilities::Choose(QStringLiteral("Diameter distribution"),
                                               QStringLiteral("Distribution des diamètres")));
    update();
}

QSize StandDistributionChart::sizeHint() const { return {420, 260}; }

QSize StandDistributionChart::minimumSizeHint() const { return {240, 160}; }

Canvas StandDistributionChart::canvas() const { return {QRectF(rect()), font(), nullptr, 1}; }

bool StandDistributionChart::event(QEvent* event)
{
    // The text is looked up when the tip is asked for, from the class under the pointer. The event
    // counts as handled even where there is no class, so QWidget does not process it as well.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = classAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), drawing_.classText(index), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void StandDistributionChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawing_.paint(painter, canvas(), screenInk(palette()));
}

namespace {

QTableWidgetItem* cell(const QString& text, bool label, bool total)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment((label ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    // Bold is set before the columns are measured, so that they allow for the wider letters of the
    // total row.
    if (total) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
    }
    return item;
}

// The measures of the choice, in the order of the table's blocks.
QStringList measureNames()
{
    // FillingTable uses the position picked as the index of a block, so a new measure needs the
    // same place here and in StandTableBlocks. The totals must stay last, because the last block
    // is the one treated as totals.
    return {
        BiomassUtilities::Choose(QStringLiteral("Stems per hectare"), QStringLiteral("Tiges par hectare")),
        BiomassUtilities::Choose(QStringLiteral("Basal area (m² ha⁻¹)"), QStringLiteral("Surface terrière (m² ha⁻¹)")),
        BiomassUtilities::Choose(QStringLiteral("Biomass (t ha⁻¹)"), QStringLiteral("Biomasse (t ha⁻¹)")),
        BiomassUtilities::Choose(QStringLiteral("Totals per species"), QStringLiteral("Totaux par essence"))};
}

} // namespace

StandTablePanel::StandTablePanel(std::vector<StandTable> tables, QWidget* parent)
        : QWidget(parent), tables_(std::move(tables))
{
    InitializeComponent();
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
    // The first fill: the combo boxes got their starting choices before they were connected, so no
    // slot has run yet, and shownTableChanged is not emitted for this table.
    FillingTable();
}

void StandTablePanel::InitializeComponent()
{
    setObjectName(QStringLiteral("StandTablePanel"));
    ClassWidthLabel = named(new QLabel(QStringLiteral("Diameter classes:"), this), "ClassWidthLabel");
    ClassWidthComboBox = named(new QComboBox(this), "ClassWidthComboBox");
    for (const int width : StandClassWidths)
        ClassWidthComboBox->addItem(QString::number(width) + QStringLiteral(" cm"), width);
    // Turns the default width into its position: with widths of 2, 5 and 10 and a default of 5 the
    // index is 1. The default must be one of the widths, or the index would lie past the last
    // item.
    ClassWidthComboBox->setCurrentIndex(
        static_cast<int>(std::find(std::begin(StandClassWidths), std::end(StandClassWidths), DefaultStandClassWidth)
                         - std::begin(StandClassWidths)));
    ClassWidthLabel->setBuddy(ClassWidthComboBox);
    StandMeasureLabel = named(new QLabel(QStringLiteral("Show:"), this), "StandMeasureLabel");
    StandMeasureComboBox = named(new QComboBox(this), "StandMeasureComboBox");
    StandMeasureComboBox->addItems(measureNames());
    StandMeasureLabel->setBuddy(StandMeasureComboBox);
    StandNoteLabel = named(new QLabel(this), "StandNoteLabel");
    StandNoteLabel->setWordWrap(true);

    StandTableGrid = named(new QTableWidget(this), "StandTableGrid");
    StandTableGrid->verticalHeader()->hide();
    StandTableGrid->verticalHeader()->setDefaultSectionSize(StandTableGrid->fontMetrics().height() + 6);
    StandTableGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StandTableGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    DistributionChart = new StandDistributionChart(this);

    StandSplitter = named(new QSplitter(Qt::Horizontal, this), "StandSplitter");
    StandSplitter->setChildrenCollapsible(false);
    StandSplitter->addWidget(StandTableGrid);
    StandSplitter->addWidget(DistributionChart);
    // Width gained by a resize is shared 3 to 2 between the grid and the chart; the starting
    // widths are set in FillingTable.
    StandSplitter->setStretchFactor(0, 3);
    StandSplitter->setStretchFactor(1, 2);

    auto* choices = new QHBoxLayout;
    choices->addWidget(ClassWidthLabel);
    choices->addWidget(ClassWidthComboBox);
    choices->addSpacing(12);
    choices->addWidget(StandMeasureLabel);
    choices->addWidget(StandMeasureComboBox);
    choices->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // sizeHint adds up these three rows and expects the choices to be item 0.
    layout->addLayout(choices);
    layout->addWidget(StandNoteLabel);
    layout->addWidget(StandSplitter, 1);

    connect(ClassWidthComboBox, &QComboBox::currentIndexChanged, this,
            &StandTablePanel::ClassWidthComboBox_SelectedIndexChanged);
    connect(StandMeasureComboBox, &QComboBox::currentIndexChanged, this,
            &StandTablePanel::StandMeasureComboBox_SelectedIndexChanged);
    setAccessibleNames();
}

void StandTablePanel::setAccessibleNames()
{
    ClassWidthComboBox->setAccessibleName(BiomassUtilities::Choose(QStringLiteral("Width of the diameter classes"),
                                                                   QStringLiteral("Largeur des classes de diamètre")));
    StandMeasureComboBox->setAccessibleName(BiomassUtilities::Choose(
        QStringLiteral("Values of the stand table"), QStringLiteral("Valeurs du tableau de peuplement")));
    StandTableGrid->setAccessibleName(
        BiomassUtilities::Choose(QStringLiteral("Values by species and diameter class"),
                                 QStringLiteral("Valeurs par essence et classe de diamètre")));
}

// A choice of -1 gives the first table and one past the end the last: with 3 tables, 7 becomes 2.
// There has to be at least one table. The reference points into tables_ and holds as long as that
// is left unchanged.
const StandTable& StandTablePanel::ShownTable() const
{
    return tables_[static_cast<size_t>(
        std::clamp(ClassWidthComboBox->currentIndex(), 0, static_cast<int>(tables_.size()) - 1))];
}

void StandTablePanel::ClassWidthComboBox_SelectedIndexChanged()
{
    guardedVoid(QStringLiteral("Error: StandTablePanel::ClassWidthComboBox_SelectedIndexChanged   "), [this] {
        // Filled before the signal, so that a receiver finds the panel already showing the new
        // table. A change of measure emits nothing, as the table stays the same.
        FillingTable();
        emit shownTableChanged();
    });
}

void StandTablePanel::StandMeasureComboBox_SelectedIndexChanged()
{
    guardedVoid(QStringLiteral("Error: StandTablePanel::StandMeasureComboBox_SelectedIndexChanged   "),
                [this] { FillingTable(); });
}

void StandTablePanel::FillingTable()
{
    const StandTable& table = ShownTable();
    const std::vector<StandTextBlock> blocks = StandTableBlocks(table);
    // Without classes only the species' totals are left.
    const size_t shown =
        std::min(static_cast<size_t>(std::max(0, StandMeasureComboBox->currentIndex())), blocks.size() - 1);
    // With a single block left, picking the third measure still shows block 0. StandTableBlocks
    // has to give at least one block.
    const StandTextBlock& block = blocks[shown];
    const bool totals = shown + 1 == blocks.size();

    QString note = StandTableNote(table);
    // A refusal comes first, then the usual note, then the legend where totals are shown.
    if (!table.refusal.isEmpty())
        note = table.refusal + QLatin1Char(' ') + note;
    if (totals)
        note += QLatin1Char(' ') + StandTableLegend();
    StandNoteLabel->setText(note);

    // Drops the cells and the headings but keeps the numbers of rows and columns, so these are set
    // anew.
    StandTableGrid->clear();
    // The first row of a block holds the headings, so a block of 6 rows fills 5 grid rows and
    // block row r lands in grid row r - 1. The last one is the total, set in bold.
    const QStringList& headings = block.rows.front();
    StandTableGrid->setColumnCount(static_cast<int>(headings.size()));
    StandTableGrid->setRowCount(static_cast<int>(block.rows.size()) - 1);
    StandTableGrid->setHorizontalHeaderLabels(headings);
    for (size_t r = 1; r < block.rows.size(); ++r) {
        const bool total = r + 1 == block.rows.size();
        const QStringList& row = block.rows[r];
        for (qsizetype c = 0; c < row.size(); ++c)
            StandTableGrid->setItem(static_cast<int>(r) - 1, static_cast<int>(c), cell(row[c], c == 0, total));
    }
    StandTableGrid->resizeColumnsToContents();
    const int frame = 2 * StandTableGrid->frameWidth();
    // Measured once all cells are in, since the header lengths are the sums of the column widths
    // and row heights. Room for both scroll bars is counted even when they are hidden.
    gridSize_ = QSize(
        StandTableGrid->horizontalHeader()->length() + frame + StandTableGrid->verticalScrollBar()->sizeHint().width(),
        StandTableGrid->horizontalHeader()->sizeHint().height() + StandTableGrid->verticalHeader()->length() + frame
            + StandTableGrid->horizontalScrollBar()->sizeHint().height());
    // The grid as wide as its columns, the distribution the rest.
    StandSplitter->setSizes({gridSize_.width(), DistributionChart->sizeHint().width()});
    // Tells the layout around the panel that sizeHint has changed with gridSize_.
    updateGeometry();
    // Made from the whole table, whichever measure is picked for the grid.
    DistributionChart->setDrawing(DistributionDrawing(table));
}

// The height is that of the choices, the note wrapped to the width and the taller of grid and
// chart, with two gaps and the margins. Margins of 4, choices of 24, a note of 32, gaps of 6 and a
// grid of 300 against the chart's 260 give 4 + 24 + 32 + 12 + 300 + 4 = 376.
QSize StandTablePanel::sizeHint() const
{
    const QMargins margins = layout()->contentsMargins();
    const QLayout* column = layout();
    const int choices = column->itemAt(0)->sizeHint().height();
    const int note = StandNoteLabel->heightForWidth(gridSize_.width() + DistributionChart->sizeHint().width());
    return {margins.left() + gridSize_.width() + StandSplitter->handleWidth() + DistributionChart->sizeHint().width()
                + margins.right(),
            margins.top() + choices + note + 2 * column->spacing()
                + std::max(gridSize_.height(), DistributionChart->sizeHint().height()) + margins.bottom()};
}

void StandTablePanel::ApplyFrench()
{
    guardedVoid(QStringLiteral("error: StandTablePanel::ApplyFrench:   "), [this] {
        // Only the two labels were written in English; the accessible names are set again through
        // Choose, and the constructor fills the table after this.
        ClassWidthLabel->setText(QStringLiteral("Classes de diamètre :"));
        StandMeasureLabel->setText(QStringLiteral("Afficher :"));
        setAccessibleNames();
    });
}

} // namespace lignovar
