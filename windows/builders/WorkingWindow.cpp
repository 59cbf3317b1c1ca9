/*
 * Makes the controls that working windows have in common and returns them for the caller to place.
 * Controls made with a parent are owned by it, while the button row has no parent until the caller
 * adds it to a layout.
 */
#include "windows/builders/WorkingWindow.h"

#include "windows/builders/Controls.h"
#include "windows/builders/KeyFilters.h"
#include "windows/builders/MultiLineBox.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lignovar {

QGroupBox* radioPair(QWidget* parent, const char* groupName, const QString& title, QRadioButton*& first,
                     const char* firstName, const QString& firstText, QRadioButton*& second, const char* secondName,
                     const QString& secondText, bool firstChecked, Qt::Orientation orientation)
{
    auto* group = named(new QGroupBox(title, parent), groupName);
    first = named(new QRadioButton(firstText, group), firstName);
    // Radio buttons with the same parent exclude one another; having group as parent keeps this
    // pair independent of other pairs in the window.
    second = named(new QRadioButton(secondText, group), secondName);
    (firstChecked ? first : second)->setChecked(true);
    QBoxLayout* row = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(group))
                                                    : static_cast<QBoxLayout*>(new QVBoxLayout(group));
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    return group;
}

QLineEdit* areaBox(QWidget* window)
{
    auto* box = new QLineEdit(window);
    box->setMaximumWidth(180);
    filterDecimalKeys(box);
    // Qt calls the filter installed last first, so window sees each event before the decimal key
    // filter does. If it returns true for a key press, that filter is not asked.
    box->installEventFilter(window);
    return box;
}

QPlainTextEdit* treeDataBox(QWidget* parent, QSize minimumSize)
{
    auto* box = new MultiLineBox(parent);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Measured after setFont, because the distance is in pixels of the font in use: a blank 7
    // pixels wide gives a tab stop every 56.
    box->setTabStopDistance(box->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    box->setMinimumSize(minimumSize);
    return box;
}

void settingBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

QHBoxLayout* workingButtonRow(QPushButton* back, QPushButton* help, QLabel* helpCaption, QPushButton* reset,
                              QPushButton* compute)
{
    for (QPushButton* button : {back, reset, compute})
        button->setMinimumWidth(110);
    auto* row = new QHBoxLayout;
    row->addWidget(back);
    row->addSpacing(16);
    row->addLayout(withCaption(help, helpCaption));
    row->addStretch(1);
    row->addWidget(reset);
    row->addWidget(compute);
    return row;
}

} // namespace lignovar
