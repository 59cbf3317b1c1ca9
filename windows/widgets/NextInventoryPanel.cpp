/*
 * Fills a table of planned sample sizes, one row for each fixed precision and a last row that
 * follows the text box. Construction builds the controls and fills everything once, then again
 * through ApplyFrench when the language is French. FillingPlan rewrites the headings, the rows and
 * the note and then fixes the sizes, while a keystroke goes only through FillingOtherPrecision,
 * which rewrites the last row and the reason under the box. Each row is planned afresh from
 * basis_, which stays as the constructor received it.
 */
#include "windows/widgets/NextInventoryPanel.h"

#include "platform/Failure.h"
#include "platform/Numbers.h"
#include "reference/BiomassUtilities.h"
#include "windows/builders/Controls.h"
#include "windows/builders/KeyFilters.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace lignovar {
namespace {

using StatisticsUtilities::PlanSampleUnit;

// Also the index of the typed row, since rows count from 0: with four precisions in the list, rows
// 0 to 3 are fixed and row 4 is the typed one.
constexpr int fixedRows = static_cast<int>(std::size(StatisticsUtilities::PlanPrecisions));
const QString none = QStringLiteral("—");

bool isPlot(const StatisticsUtilities::SamplePlanBasis& basis) { return basis.Unit == PlanSampleUnit::Plot; }

// "6 plots measured", in the current language.
QString measuredText(const StatisticsUtilities::SamplePlanBasis& basis)
{
    const bool one = basis.Measured == 1;
    const QString text =
        isPlot(basis)
            ? (one ? BiomassUtilities::Choose(QStringLiteral("%1 plot measured"), QStringLiteral("%1 parcelle mesurée"))
                   : BiomassUtilities::Choose(QStringLiteral("%1 plots measured"),
                                              QStringLiteral("%1 parcelles mesurées")))
            : (one ? BiomassUtilities::Choose(QStringLiteral("%1 plant measured"), QStringLiteral("%1 plant mesuré"))
                   : BiomassUtilities::Choose(QStringLiteral("%1 plants measured"),
                                              QStringLiteral("%1 plants mesurés")));
    return text.arg(basis.Measured);
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Enabled alone: the text is not greyed, yet the cell can be neither selected nor edited. The
    // table owns the item from setItem on and deletes the one it replaces.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Why a typed precision gives no plan; empty for an empty box or a precision
// the plan takes.
QString precisionProblem(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<double> value = Numbers::readDouble(text);
    if (!value)
        return BiomassUtilities::Choose(QStringLiteral("\"%1\" is not a number."),
                                        QStringLiteral("« %1 » n'est pas un nombre."))
            .arg(text);
    // The range is tested before IsPlanPrecision so that each refusal gets its own reason: a
    // number within the range that is still refused is put down to its decimals. 60 gets the text
    // on the range, 12.345 the one on decimals.
    if (*value < StatisticsUtilities::PlanMinimumPrecision || *value > StatisticsUtilities::PlanMaximumPrecision)
        return BiomassUtilities::Choose(QStringLiteral("The precision goes from 1 to 50 %."),
                                        QStringLiteral("La précision va de 1 à 50 %."));
    if (!StatisticsUtilities::IsPlanPrecision(*value))
        return BiomassUtilities::Choose(QStringLiteral("At most two decimals."),
                                        QStringLiteral("Au plus deux décimales."));
    return QString();
}

} // namespace

NextInventoryPanel::NextInventoryPanel(StatisticsUtilities::SamplePlanBasis basis, QWidget* parent)
        : QGroupBox(parent), basis_(std::move(basis))
{
    InitializeComponent();
    // The title and the label of the box are written in English first and replaced only here; the
    // other texts already get their language through Choose.
    if (BiomassUtilities::Lng == BiomassUtilities::Francais)
        ApplyFrench();
}

void NextInventoryPanel::InitializeComponent()
{
    setObjectName(QStringLiteral("NextInventoryPanel"));
    setTitle(QStringLiteral("Next inventory"));

    PlanTable = named(new QTableWidget(fixedRows + 1, 3, this), "PlanTable");
    PlanTable->verticalHeader()->hide();
    // The table only shows results. Without focus it is passed over by the Tab key, which goes on
    // to the text box.
    PlanTable->setSelectionMode(QAbstractItemView::NoSelection);
    PlanTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlanTable->setFocusPolicy(Qt::NoFocus);
    PlanTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With the scroll bars off, a row or column out of sight could not be reached, so the table
    // depends on FillingPlan to size it to its content.
    PlanTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlanTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows as high as a line of text and its margins.
    PlanTable->verticalHeader()->setDefaultSectionSize(PlanTable->fontMetrics().height() + 6);

    OtherPrecisionLabel = named(new QLabel(QStringLiteral("Other precision (1-50 %)"), this), "OtherPrecisionLabel");
    OtherPrecisionTextBox = named(new QLineEdit(this), "OtherPrecisionTextBox");
    OtherPrecisionTextBox->setMaxLength(8);
    filterDecimalKeys(OtherPrecisionTextBox);
    OtherPrecisionLabel->setBuddy(OtherPrecisionTextBox);
    connect(OtherPrecisionTextBox, &QLineEdit::textChanged, this,
            &NextInventoryPanel::OtherPrecisionTextBox_TextChanged);

    // A line kept under the box for the reason a typed precision is
    // refused, so that the panel does not grow when one appears.
    OtherPrecisionProblemLabel = named(new QLabel(this), "OtherPrecisionProblemLabel");
    OtherPrecisionProblemLabel->setWordWrap(true);

    PlanNoteLabel = named(new QLabel(this), "PlanNoteLabel");
    PlanNoteLabel->setWordWrap(true);

    auto* other = new QHBoxLayout;
    other->addWidget(OtherPrecisionLabel);
    other->addWidget(OtherPrecisionTextBox);
    auto* column = new QVBoxLayout(this);
    column->addWidget(PlanTable);
    // The box and its reason share a layout without spacing, so the reason stays close under the
    // box while the other parts of the panel keep the usual gap.
    auto* typed = new QVBoxLayout;
    typed->setSpacing(0);
    typed->addLayout(other);
    typed->addWidget(OtherPrecisionProblemLabel);
    column->addLayout(typed);
    column->addWidget(PlanNoteLabel);
    column->addStretch(1);
    // Needs every control above: it fills the table, reads the text box and sets the width of both
    // labels.
    FillingPlan();
}

void NextInventoryPanel::ApplyFrench()
{
    guardedVoid(QStringLiteral("error: NextInventoryPanel::ApplyFrench:   "), [this] {
        setTitle(QStringLiteral("Prochain inventaire"));
        OtherPrecisionLabel->setText(QStringLiteral("Autre précision (1-50 %)"));
        // The column widths depend on the texts, so the plan is filled and measured again as a
        // whole.
        FillingPlan();
    });
}

// Parses the box on each call. A text that is no number and a number that IsPlanPrecision refuses
// both give no value, for which FillingRow shows dashes.
std::optional<double> NextInventoryPanel::OtherPrecision() const
{
    const std::optional<double> value = Numbers::readDouble(OtherPrecisionTextBox->text());
    if (!value || !StatisticsUtilities::IsPlanPrecision(*value))
        return std::nullopt;
    return value;
}

// Runs at each change of the text, so also for a number half typed: typing 12 plans for 1 % and
// then for 12 %.
void NextInventoryPanel::OtherPrecisionTextBox_TextChanged()
{
    guardedVoid(QStringLiteral("error: NextInventoryPanel::OtherPrecisionTextBox_TextChanged:   "),
                [this] { FillingOtherPrecision(); });
}

void NextInventoryPanel::FillingPlan()
{
    const bool plots = isPlot(basis_);
    PlanTable->setHorizontalHeaderLabels(
        {BiomassUtilities::Choose(QStringLiteral("Precision"), QStringLiteral("Précision")),
         plots ? BiomassUtilities::Choose(QStringLiteral("Plots needed"), QStringLiteral("Parcelles nécessaires"))
               : BiomassUtilities::Choose(QStringLiteral("Plants needed"), QStringLiteral("Plants nécessaires")),
         BiomassUtilities::Choose(QStringLiteral("More to measure"), QStringLiteral("À mesurer en plus"))});
    for (int row = 0; row < fixedRows; ++row)
        FillingRow(row, StatisticsUtilities::PlanPrecisions[row]);
    FillingOtherPrecision();

    QString note =
        BiomassUtilities::Choose(QStringLiteral("95 % confidence, from the variance of this inventory (%1)."),
                                 QStringLiteral("Confiance de 95 %, d'après la variance de cet inventaire "
                                                "(%1)."))
            .arg(measuredText(basis_));
    // The plan for the first precision speaks for the list in the note: without an n its refusal
    // is given as the reason there is no plan, otherwise it is the plan the note puts into words.
    const StatisticsUtilities::PlannedSample first =
        StatisticsUtilities::Planning_NextInventory(basis_, StatisticsUtilities::PlanPrecisions[0]);
    if (!first.n)
        note += QLatin1Char(' ')
                + BiomassUtilities::Choose(QStringLiteral("No plan: "), QStringLiteral("Pas de plan : "))
                + first.Refusal + QLatin1Char('.');
    else
        note += QLatin1Char(' ') + StatisticsUtilities::Writing_PlanGives(basis_, first) + QStringLiteral(". ")
                + BiomassUtilities::Choose(QStringLiteral("The variance of a small inventory is itself uncertain: "
                                                          "plan a margin."),
                                           QStringLiteral("La variance d'un petit inventaire est elle-même "
                                                          "incertaine : prévoyez une marge."));
    PlanNoteLabel->setText(note);

    // Every cell in sight, no room left for scroll bars, and the note
    // wrapped to the table's width: the panel's least size is then the one
    // it needs, which the result window gives it on a small screen.
    PlanTable->resizeColumnsToContents();
    // Columns and rows count only the inside, so the frame is added for both sides. With a frame
    // of 1 pixel and columns of 60, 90 and 100 the width is 2 + 250 = 252.
    const int frame = 2 * PlanTable->frameWidth();
    int width = frame;
    for (int column = 0; column < PlanTable->columnCount(); ++column)
        width += PlanTable->columnWidth(column);
    // This runs from the constructor too, before the panel is laid out, so the heading's height is
    // taken from its size hint and not from its present geometry.
    int height = PlanTable->horizontalHeader()->sizeHint().height() + frame;
    for (int row = 0; row < PlanTable->rowCount(); ++row)
        height += PlanTable->rowHeight(row);
    PlanTable->setFixedSize(width, height);
    PlanNoteLabel->setFixedWidth(width);
    OtherPrecisionProblemLabel->setFixedWidth(width);
    OtherPrecisionProblemLabel->setMinimumHeight(OtherPrecisionProblemLabel->fontMetrics().height());
    // The height of a wrapped label depends on its text and width, so this has to follow both.
    // Another note or table width needs it computed again.
    PlanNoteLabel->setMinimumHeight(PlanNoteLabel->heightForWidth(width));
}

void NextInventoryPanel::FillingOtherPrecision()
{
    FillingRow(fixedRows, OtherPrecision());
    OtherPrecisionProblemLabel->setText(precisionProblem(OtherPrecisionTextBox->text()));
}

// Replaces all three cells on every path, so nothing of an earlier precision stays behind, its
// tool tip included.
void NextInventoryPanel::FillingRow(int row, std::optional<double> precision)
{
    if (!precision) {
        for (int column = 0; column < 3; ++column)
            PlanTable->setItem(row, column, cell(none));
        return;
    }
    const StatisticsUtilities::PlannedSample planned = StatisticsUtilities::Planning_NextInventory(basis_, *precision);
    PlanTable->setItem(row, 0, cell(QStringLiteral("±%1 %").arg(Numbers::general(*precision))));
    // The precision is valid here but the plan has no size, so the first cell still names the
    // precision and the reason is given as the tool tip of the dash beside it.
    if (!planned.n) {
        PlanTable->setItem(row, 1, cell(none));
        PlanTable->setItem(row, 2, cell(none));
        PlanTable->item(row, 1)->setToolTip(planned.Refusal);
        return;
    }
    QString needed = QString::number(*planned.n);
    // The sizes by stratum follow the total in parentheses: an n of 12 with strata of 5 and 7
    // reads "12 (5 + 7)".
    if (!planned.StratumN.empty()) {
        QStringList strata;
        for (const int n : planned.StratumN)
            strata.append(QString::number(n));
        needed += QStringLiteral(" (") + strata.join(QStringLiteral(" + ")) + QLatin1Char(')');
    }
    PlanTable->setItem(row, 1, cell(needed));
    // With More at zero or below nothing is left to measure, and words stand in place of the
    // number.
    PlanTable->setItem(row, 2,
                       cell(planned.More > 0 ? QString::number(planned.More)
                                             : BiomassUtilities::Choose(QStringLiteral("already reached"),
                                                                        QStringLiteral("déjà atteinte"))));
}

} // namespace lignovar
