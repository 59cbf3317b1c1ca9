/*
 * Shows the estimated heights of one species at a time: a combo box of species codes above a chart
 * that paints a prepared drawing. The combo box index is also the index into figures_, so both
 * must keep the same order. Picking a species builds a drawing from its figure and hands it to the
 * chart, which repaints. The chart makes its canvas from its present size for painting and for
 * position queries alike, so the two agree after a resize.
 */
#include "windows/widgets/HeightsPanel.h"

#include "reference/BiomassUtilities.h"
#include "windows/builders/Controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lignovar {

HeightCurveChart::HeightCurveChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HeightChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HeightCurveChart::setDrawing(HeightFigureDrawing drawing)
{
    drawing_ = std::move(drawing);
    setAccessibleName(BiomassUtilities::Choose(QStringLiteral("Heights against diameter"),
                                               QStringLiteral("Hauteurs selon le diamètre")));
    setAccessibleDescription(drawing_.summaryText());
    update();
}

QSize HeightCurveChart::sizeHint() const { return {520, 260}; }

QSize HeightCurveChart::minimumSizeHint() const { return {280, 160}; }

Canvas HeightCurveChart::canvas() const { return {QRectF(rect()), font(), nullptr, 1}; }

void HeightCurveChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawing_.paint(painter, canvas(), screenInk(palette()));
}

HeightsPanel::HeightsPanel(std::vector<SpeciesHeightFigure> figures, QWidget* parent)
        : QWidget(parent), figures_(std::move(figures))
{
    setObjectName(QStringLiteral("HeightsPanel"));
    HeightSpeciesLabel =
        named(new QLabel(BiomassUtilities::Choose(QStringLiteral("Species:"), QStringLiteral("Espèce :")), this),
              "HeightSpeciesLabel");
    HeightSpeciesComboBox = named(new QComboBox(this), "HeightSpeciesComboBox");
    for (const SpeciesHeightFigure& figure : figures_)
        HeightSpeciesComboBox->addItem(figure.code);
    HeightSpeciesLabel->setBuddy(HeightSpeciesComboBox);
    HeightChart = new HeightCurveChart(this);

    auto* picker = new QHBoxLayout;
    picker->addWidget(HeightSpeciesLabel);
    picker->addWidget(HeightSpeciesComboBox);
    picker->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(picker);
    layout->addWidget(HeightChart, 1);

    // Connected after the items are added: the first one added already moves the index from -1 to
    // 0, and the slot would then run before HeightChart exists. The call below draws that first
    // species instead.
    connect(HeightSpeciesComboBox, &QComboBox::currentIndexChanged, this,
            &HeightsPanel::HeightSpeciesComboBox_SelectedIndexChanged);
    HeightSpeciesComboBox_SelectedIndexChanged(HeightSpeciesComboBox->currentIndex());
}

void HeightsPanel::HeightSpeciesComboBox_SelectedIndexChanged(int index)
{
    // A combo box with nothing picked reports -1, which leaves the chart as it is.
    if (index >= 0 && index < static_cast<int>(figures_.size()))
        HeightChart->setDrawing(HeightFigureDrawing(figures_[static_cast<size_t>(index)]));
}

} // namespace lignovar
