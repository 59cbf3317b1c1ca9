/*
 * Windows open one another through showAlongside, which makes the opened window delete itself on
 * closing; showInstead adds to it by hiding the opener and listening for the closed signal to
 * bring it back. closeEvent sends that signal after an accepted close, once the last help window
 * has been told to close. Keys that no control took reach keyPressEvent, which turns Enter into a
 * button click, and the first showEvent fits and centres the window.
 */
#include "windows/Form.h"

#include "windows/HelpForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

namespace lignovar {
namespace {

// Pixels a title bar keeps for its icon and its buttons.
constexpr int TitleBarButtonsWidth = 120;
// Pixels a title bar takes above a window whose frame is not known yet.
constexpr int TitleBarAllowance = 32;

} // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::showAlongside(Form* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
}

void Form::showInstead(Form* window)
{
    // The opener is the context of the connection, so the link goes with it and a later close
    // cannot show a destroyed window.
    connect(window, &Form::closed, this, [this] { show(); });
    showAlongside(window);
    hide();
}

void Form::showHelp(HelpForm* help)
{
    lastHelpForm = help;
    showAlongside(help);
}

void Form::closingOnEscape()
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void Form::computingOnEnter(QPushButton* compute) { enterButton_ = compute; }

void Form::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Only keys no control took come here: a text area keeps its Enter.
    if (enter && plain && enterButton_) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // A focused button of another window does not count: Enter then goes to enterButton_. The
        // key is accepted even when that button is disabled or hidden, so it does not travel on to
        // the base class.
        QPushButton* pressed = focused && isAncestorOf(focused) ? focused : enterButton_.data();
        if (pressed->isEnabled() && pressed->isVisible())
            pressed->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (lastHelpForm)
        lastHelpForm->close();
    emit closed();
}

void Form::showEvent(QShowEvent* event)
{
    // A spontaneous show, such as a restore from the taskbar, keeps the place and size the user
    // gave the window.
    if (!centred_ && !event->spontaneous()) {
        centred_ = true;
        // Wide enough for the whole title (French titles are long) beside
        // the title bar's buttons.
        QFont titleFont = font();
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + TitleBarButtonsWidth;
        if (width() < titleWidth)
            resize(titleWidth, height());
        if (const QScreen* shown = screen()) {
            const QSize frameMargins(std::max(0, frameGeometry().width() - width()), titleBarHeight());
            // With 1366 x 728 pixels available and a title bar of 32, the height is held to 696.
            const QSize within = size().boundedTo(shown->availableGeometry().size() - frameMargins);
            if (within != size())
                resize(within);
            QRect frame = frameGeometry();
            frame.moveCenter(shown->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

int Form::titleBarHeight() const
{
    return frameGeometry().height() > height() ? frameGeometry().height() - height() : TitleBarAllowance;
}

} // namespace lignovar
