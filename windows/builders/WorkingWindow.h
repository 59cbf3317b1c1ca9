#pragma once
// What the working windows (bushland, plantation) share in building their
// controls: the area boxes and their unit pairs, the tree-data box and the
// row of Back, Help, Reset and Compute.

#include <QSize>
#include <QString>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace lignovar {

// Two radio buttons in a titled group box, side by side or one under the
// other; the first is checked when firstChecked, else the second.
QGroupBox* radioPair(QWidget* parent, const char* groupName, const QString& title, QRadioButton*& first,
                     const char* firstName, const QString& firstText, QRadioButton*& second, const char* secondName,
                     const QString& secondText, bool firstChecked = true, Qt::Orientation orientation = Qt::Horizontal);

// An area box of window: decimal keys only, and window filters its events,
// so that it reads the box again when it loses the focus.
QLineEdit* areaBox(QWidget* window);

// The tree-data box: plain text without wrapping, in a fixed font with a tab
// stop every 8 blanks (data files line their columns up with tabs), both
// scroll bars always shown; Tab types a tab, Ctrl+Tab leaves (MultiLineBox).
QPlainTextEdit* treeDataBox(QWidget* parent, QSize minimumSize);

// Sets the font of control bold.
void settingBold(QWidget* control);

// The bottom row: Back, Help with its caption, then Reset and Compute at the
// right; Back, Reset and Compute get the same minimum width.
QHBoxLayout* workingButtonRow(QPushButton* back, QPushButton* help, QLabel* helpCaption, QPushButton* reset,
                              QPushButton* compute);

} // namespace lignovar
