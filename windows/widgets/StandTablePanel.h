#pragma once
// The "Stand table" figure of a bushland result window: the stems, basal
// area or biomass per hectare of each species in each diameter class (or
// the species' totals with their half-widths), beside the diameter
// distribution as bars stacked by species, for the class width chosen.
// The tables of every width are computed before the window shows, so that
// a choice needs no data kept.

#include "bushland/StandTable.h"
#include "drawing/DistributionDrawing.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QSplitter;
class QTableWidget;

namespace lignovar {

// The distribution drawn on the screen; pointing at a bar names its class
// and the stems of each species in it.
class StandDistributionChart : public QWidget {
    Q_OBJECT
public:
    explicit StandDistributionChart(QWidget* parent = nullptr);

    void setDrawing(DistributionDrawing drawing);
    const DistributionDrawing& drawing() const { return drawing_; }
    // In widget coordinates.
    QRectF stackRect(int index) const { return drawing_.stackRect(index, canvas()); }
    int classAt(QPointF point) const { return drawing_.classAt(point, canvas()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Canvas canvas() const;
    DistributionDrawing drawing_;
};

class StandTablePanel : public QWidget {
    Q_OBJECT
public:
    // tables: one per width of StandClassWidths, in that order.
    explicit StandTablePanel(std::vector<StandTable> tables, QWidget* parent = nullptr);

    QLabel* ClassWidthLabel;
    // 1, 2, 5 or 10 cm; 2 cm at first.
    QComboBox* ClassWidthComboBox;
    QLabel* StandMeasureLabel;
    // Stems, basal area, biomass per hectare, or the species' totals.
    QComboBox* StandMeasureComboBox;
    // The classes' bounds and the diameter codes counted, or why there are
    // no classes.
    QLabel* StandNoteLabel;
    QTableWidget* StandTableGrid;
    StandDistributionChart* DistributionChart;
    QSplitter* StandSplitter;

    // The table of the width chosen.
    const StandTable& ShownTable() const;

    // Room for every cell of the grid beside the distribution.
    QSize sizeHint() const override;

    void ClassWidthComboBox_SelectedIndexChanged();
    void StandMeasureComboBox_SelectedIndexChanged();
    void ApplyFrench();

signals:
    // Another class width was chosen.
    void shownTableChanged();

private:
    void InitializeComponent();
    void setAccessibleNames();
    // The grid, the note and the distribution of the table shown.
    void FillingTable();

    std::vector<StandTable> tables_;
    QSize gridSize_; // every cell of the grid with its headings, frame and scroll bars, pixels
};

} // namespace lignovar
