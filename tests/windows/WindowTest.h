#pragma once
// Base fixture of the window tests: the scripted platform and clean shared
// state of LignovarTest, plus helpers to find controls and windows. Every
// window still open is closed and deleted after each test, and Qt's own
// texts are back in English.
//
// Message boxes never appear: the scripted platform records them
// (platform().messages) and answers questions from platform().answers and
// file choosers from platform().openAnswers / saveAnswers.

#include "tests/support/LignovarTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace lignovar {
class GlobalPlantInfoForm;
class GlobalUncultiInfoForm;
} // namespace lignovar

namespace lignovar::testing {

class WindowTest : public LignovarTest {
protected:
    // The user's settings of each test start empty in a folder of its own.
    void SetUp() override;
    void TearDown() override;

    // The child of window named objectName (the member name of the
    // control); fails the test and gives nullptr when there is none.
    template <class Control>
    static Control* child(const QWidget* window, const char* objectName)
    {
        auto* found = window->findChild<Control*>(QString::fromLatin1(objectName));
        if (!found)
            ADD_FAILURE() << "no control " << objectName << " in " << window->metaObject()->className();
        return found;
    }

    // Every visible top-level window of class Window, in no set order.
    template <class Window>
    static std::vector<Window*> visibleWindows()
    {
        std::vector<Window*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
                found.push_back(window);
        }
        return found;
    }

    // Runs act once on the first visible window of class Window as soon as
    // one shows, looked for at every turn of the event loop: for a modal
    // dialog that what the test does next opens, whatever runs before it
    // shows. A dialog that has not shown within ten seconds fails the test;
    // one still awaited when the test ends is no longer looked for.
    template <class Window, class Act>
    static void whenShown(Act act)
    {
        auto* poll = new QTimer(QCoreApplication::instance());
        poll->setObjectName(QString::fromLatin1(WhenShownTimer));
        const QDeadlineTimer deadline(10'000);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, act] {
            const std::vector<Window*> shown = visibleWindows<Window>();
            if (shown.empty() && !deadline.hasExpired())
                return;
            poll->stop();
            poll->deleteLater();
            if (shown.empty())
                ADD_FAILURE() << "no " << Window::staticMetaObject.className() << " showed";
            else
                act(*shown.front());
        });
        poll->start(0);
    }

    static constexpr const char* WhenShownTimer = "whenShown";

    // A left click in the middle of the button, as the user makes it.
    static void click(QAbstractButton* button);

    // Whether the line of a text area that starts with start is wholly in
    // sight, without scrolling (fails the test when there is no such line).
    static bool lineInSight(const QPlainTextEdit& area, const QString& start);

    // Runs the deletions of windows that closed themselves.
    static void deleteClosedWindows();

    // Shows window, makes it the active one and puts the focus on from.
    static void focusing(QWidget* window, QWidget* from);
    // The objectNames of the controls the keyboard focus visits from from
    // to to (both included), pressing Tab, or Ctrl+Tab in a multi-line box
    // where Tab types a tab; stops after 80 steps or when the focus comes
    // back to from. Unnamed controls show their class name.
    static QStringList focusChain(QWidget* window, QWidget* from, QWidget* to);

    // Inputs of a Compute typed into a working window: the bushland example
    // (12.5 ha of land, plots of 0.01 ha); the stratified plantation example
    // of clone 12 on 4 ha in three strata of 1000 trees.
    static void fillingBushlandExample(GlobalUncultiInfoForm& form);
    static void fillingStratifiedExample(GlobalPlantInfoForm& form);

private:
    std::unique_ptr<QTemporaryDir> settings_;
};

// A window test around one window of class Window, made and shown on first
// use, in the language of that moment.
template <class Window>
class OneWindowTest : public WindowTest {
protected:
    Window& window()
    {
        if (!window_) {
            window_ = std::make_unique<Window>();
            window_->show();
        }
        return *window_;
    }

    std::unique_ptr<Window> window_;
};

} // namespace lignovar::testing
