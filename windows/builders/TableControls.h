#pragma once
// Helpers for windows whose inputs form a table: row k of the table is the
// k-th control of several column group boxes, so each column is laid out on
// its own and the columns line up because every row has the same height.

#include <QString>

#include <vector>

class QDoubleSpinBox;
class QGroupBox;
class QVBoxLayout;
class QWidget;

namespace lignovar {

// The control of row k of a family of controls (CloneRadio1, CloneRadio2, ...).
template <class Control>
Control* rowNamed(Control* control, const char* family, int k)
{
    control->setObjectName(QLatin1String(family) + QString::number(k));
    return control;
}

// A column of the table: a group box without frame or title whose rows are
// added to columnRows(box).
QGroupBox* columnBox(const char* objectName);
// The layout of the rows of a column widget (made on first use).
QVBoxLayout* columnRows(QWidget* column);
// Gives every cell the height of the highest one, so that rows of separate
// columns line up.
void sameRowHeight(const std::vector<QWidget*>& cells);

// A percentage up-down with two decimals, kept within minimum..maximum,
// showing the regional decimal separator, that turns a typed "." or "," into
// it; starts at minimum.
QDoubleSpinBox* percentUpDown(double minimum, double maximum);

// Puts content into window inside a scroll area (for screens smaller than
// the window) and sizes the window to show all of it where the screen allows.
void setScrollableContent(QWidget* window, QWidget* content);

// Names a control of a table of controls for a screen reader by its column
// and row headings, as shown: "Number of trees, S2".
void namingCell(QWidget* cell, const QString& column, const QString& row);

} // namespace lignovar
