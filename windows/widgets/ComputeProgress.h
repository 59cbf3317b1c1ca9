#pragma once
// Progress of a Compute that runs on the user-interface thread. Once the
// work has taken about half a second a progress dialog appears and every
// window keeps painting; the dialog is application modal, so nothing else
// can be pressed meanwhile and the questions of the computation still come
// one at a time, in the order of the data.

#include "platform/Progress.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace lignovar {

class ComputeProgress {
public:
    // window: the window whose Compute runs (the dialog opens over it);
    // label: what the dialog says.
    ComputeProgress(QWidget* window, QString label);
    ~ComputeProgress();
    ComputeProgress(const ComputeProgress&) = delete;
    ComputeProgress& operator=(const ComputeProgress&) = delete;

    // The report to hand to the computation; valid while this object lives.
    ProgressReport report();

    // Closes the dialog (the destructor does it too).
    void finish();

    // The dialog while it is shown, else nullptr.
    QProgressDialog* dialog() const { return dialog_.get(); }

    // Milliseconds of work after which the dialog appears.
    static inline int DelayMilliseconds = 500;

private:
    void reporting(double fraction);

    QWidget* window_;
    QString label_;
    QElapsedTimer clock_;
    qint64 lastRefresh_ = 0; // milliseconds since the start
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace lignovar
