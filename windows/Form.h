#pragma once
// Common ground of every window of the program: a modeless top-level window
// that opens centred on the screen, tells its opener when it closes, and
// keeps the help window it opened last so that it closes with it.

#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace lignovar {

class HelpForm;

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // The help window this window opened last (closed together with it);
    // help windows opened earlier stay open on their own.
    QPointer<HelpForm> lastHelpForm;

    // Shows a window this one opened, modeless and deleted when it closes;
    // this window stays as it is.
    void showAlongside(Form* window);
    // The same, but this window hides until the opened one closes.
    void showInstead(Form* window);
    // Shows a new help window and keeps it as lastHelpForm.
    void showHelp(HelpForm* help);

signals:
    // Emitted once the window has accepted to close (title bar's close box,
    // Back or Close button, or close() from the program).
    void closed();

protected:
    // Escape closes the window (windows that hold nothing to lose: results,
    // help).
    void closingOnEscape();
    // Enter (Return or the keypad's) presses compute wherever the focus is,
    // except in a multi-line box, where it starts a new line, and on another
    // push button, which Enter presses instead.
    void computingOnEnter(QPushButton* compute);
    void keyPressEvent(QKeyEvent* event) override;
    // A window that overrides it calls Form::closeEvent once it accepts to
    // close, so that its help window closes and closed() goes out.
    void closeEvent(QCloseEvent* event) override;
    // Opens centred on the screen, wide enough for its title, and within the
    // screen whatever the font: a window that wants more room than the screen
    // has opens at the screen's size, its controls scrolling or shrinking.
    void showEvent(QShowEvent* event) override;
    // Pixels the title bar takes above the window (an allowance while the
    // frame is not known yet).
    int titleBarHeight() const;

private:
    bool centred_ = false;
    QPointer<QPushButton> enterButton_;
};

} // namespace lignovar
