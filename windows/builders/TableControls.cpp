/*
 * Builds the controls of a tabular window and fits that window to the screen. Columns are separate
 * widgets with their own vertical layouts, so rows line up through the common spacing of
 * columnRows and the fixed cell heights of sameRowHeight. Percent boxes get their key presses
 * through SeparatorKeyFilter, which sends the regional separator in place of the other sign.
 */
#include "windows/builders/TableControls.h"

#include "platform/Numbers.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace lignovar {

namespace {

// Space in pixels between two rows of a table.
constexpr int RowSpacing = 4;

// Turns a typed "." or "," into the regional decimal separator, typed again
// so that the up-down checks it as its own key; other keys pass.
class SeparatorKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const QString separator(Numbers::decimalSeparator());
        const QString typed = key.text();
        // A key that already types the separator passes. This also ends the recursion: the
        // replacement sent below comes through this filter again. With "," as separator, a typed
        // "." is sent again as ",", which passes on the second round.
        if (typed == separator || (typed != QLatin1String(".") && typed != QLatin1String(",")))
            return false;
        const int code = separator == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period;
        QKeyEvent replacement(QEvent::KeyPress, code, key.modifiers(), separator);
        QCoreApplication::sendEvent(watched, &replacement);
        return true;
    }
};

} // namespace

QGroupBox* columnBox(const char* objectName)
{
    auto* box = new QGroupBox;
    box->setObjectName(QString::fromLatin1(objectName));
    box->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0px; padding: 0px; }"));
    return box;
}

QVBoxLayout* columnRows(QWidget* column)
{
    if (auto* rows = qobject_cast<QVBoxLayout*>(column->layout()))
        return rows;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(RowSpacing);
    return rows;
}

void sameRowHeight(const std::vector<QWidget*>& cells)
{
    // Size hints are measured at the time of the call, so a text or font set later is not taken
    // into account. Hints of 22, 26 and 24 give all three cells a height of 26.
    int height = 0;
    for (const QWidget* cell : cells)
        height = std::max(height, cell->sizeHint().height());
    for (QWidget* cell : cells)
        cell->setFixedHeight(height);
}

QDoubleSpinBox* percentUpDown(double minimum, double maximum)
{
    auto* box = new QDoubleSpinBox;
    box->setLocale(Platform::get().locale());
    box->setDecimals(2);
    box->setRange(minimum, maximum);
    box->setValue(minimum);
    box->installEventFilter(new SeparatorKeyFilter(box));
    return box;
}

void setScrollableContent(QWidget* window, QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The controls inside take the focus; the area itself is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    QSize wanted = content->sizeHint();
    if (const QScreen* screen = window->screen()) {
        // Room for the scroll bars the window needs when the screen is smaller.
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The window takes at most nine tenths of the available screen. A screen of 1000 × 800
        // leaves 900 × 720: content of 600 × 900 is too high, so a vertical bar of, say, 16 pixels
        // widens it to 616, and the height is then cut to 720.
        const QSize room = screen->availableGeometry().size() * 9 / 10;
        if (wanted.width() > room.width())
            wanted.rheight() += bar;
        if (wanted.height() > room.height())
            wanted.rwidth() += bar;
        wanted = wanted.boundedTo(room);
    }
    window->resize(wanted);
}

void namingCell(QWidget* cell, const QString& column, const QString& row)
{
    cell->setAccessibleName(column.trimmed() + QStringLiteral(", ") + row.trimmed());
}

} // namespace lignovar
