#pragma once
// What the user sees of a Compute's progress dialog: the last value its bar
// showed, and whether it was still up when a window opened or a message box
// came after the work.

#include "tests/support/ScriptedPlatform.h"
#include "windows/widgets/ComputeProgress.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>

#include <functional>

namespace lignovar::testing {

class ProgressWatch : public QObject {
public:
    // Shows the dialog from the first report on; the bar is sampled at every
    // turn of the event loop the dialog's refreshes make.
    explicit ProgressWatch(ScriptedPlatform& platform) : platform_(platform)
    {
        ComputeProgress::DelayMilliseconds = 0;
        qApp->installEventFilter(this);
        QObject::connect(&sampling_, &QTimer::timeout, this, [this] {
            if (QProgressDialog* dialog = shownDialog()) {
                shown = true;
                lastValue = dialog->value();
                maximum = dialog->maximum();
            }
        });
        sampling_.start(0);
        platform_.onMessage = [this](const MessageRecord& message) {
            if (shownDialog())
                messagesOverTheDialog.append(message.text);
        };
    }
    ~ProgressWatch() override
    {
        platform_.onMessage = nullptr;
        qApp->removeEventFilter(this);
        ComputeProgress::DelayMilliseconds = 500;
    }

    bool shown = false;
    int lastValue = -1;
    int maximum = -1;
    // Windows other than the dialog that opened while it was up.
    QStringList windowsOverTheDialog;
    // Boxes shown or asked while it was up.
    QStringList messagesOverTheDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && !qobject_cast<QProgressDialog*>(widget)
            && shownDialog())
            windowsOverTheDialog.append(QString::fromLatin1(widget->metaObject()->className()));
        return false;
    }

private:
    static QProgressDialog* shownDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    ScriptedPlatform& platform_;
    QTimer sampling_;
};

} // namespace lignovar::testing
