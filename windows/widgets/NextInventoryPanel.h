#pragma once
// The "Next inventory" panel of a result window: the plots (bushland) or
// plants (plantation) the next inventory needs for a precision of 5, 10, 15
// and 20 % of the mean and for one the user types, each with how many more
// than this inventory measured, planned from this inventory's own mean and
// variance at the report's 95 % confidence.

#include "stats/NextInventoryPlan.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace lignovar {

class NextInventoryPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit NextInventoryPanel(StatisticsUtilities::SamplePlanBasis basis, QWidget* parent = nullptr);

    // One row per precision of the plan, the typed one last; columns:
    // precision, needed, more than measured.
    QTableWidget* PlanTable;
    QLabel* OtherPrecisionLabel;
    // 1 to 50 %, two decimals at most, the regional decimal separator.
    QLineEdit* OtherPrecisionTextBox;
    // Why the typed precision is refused (out of 1 to 50 %, more than two
    // decimals, not a number); empty otherwise.
    QLabel* OtherPrecisionProblemLabel;
    // How the plan is made, or why there is none.
    QLabel* PlanNoteLabel;

    // The typed precision, when it can be planned.
    std::optional<double> OtherPrecision() const;

    void OtherPrecisionTextBox_TextChanged();
    void ApplyFrench();

private:
    void InitializeComponent();
    // The column headings, the rows and the note in the current language.
    void FillingPlan();
    // The typed row and the reason under the box.
    void FillingOtherPrecision();
    void FillingRow(int row, std::optional<double> precision);

    StatisticsUtilities::SamplePlanBasis basis_;
};

} // namespace lignovar
