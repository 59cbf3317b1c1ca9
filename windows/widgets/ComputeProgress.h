#pragma once
// Progress of a Compute that runs on the user-interface thread, or of a
// step that runs beside it (a workbook or GIS file read, a detail workbook
// written). Once the work has taken about half a second a progress dialog
// appears and every window keeps painting; the dialog is application modal,
// so nothing else can be pressed meanwhile and the questions of the
// computation still come one at a time, in the order of the data.

#include "platform/Progress.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace lignovar {

class ComputeProgress final : public LongSteps {
public:
    // window: the window whose Compute runs (the dialog opens over it);
    // label: what the dialog says.
    ComputeProgress(QWidget* window, QString label);
    ~ComputeProgress() override;
    ComputeProgress(const ComputeProgress&) = delete;
    ComputeProgress& operator=(const ComputeProgress&) = delete;

    // The report to hand to the computation; valid while this object lives.
    // A step running aside may call it from its own thread.
    ProgressReport report();

    // Runs step on a thread of its own, the dialog saying label (once the
    // step has taken DelayMilliseconds, or at once when it is already
    // shown), its bar moving with the reports of the step or, without them,
    // busy; the windows paint meanwhile and input waits. For a step that
    // calls no window and no platform service: a library reading or writing
    // a file. What step throws is thrown here once it is over.
    void running(const QString& label, const std::function<void()>& step) override;
    // Closes the dialog while the user is asked something; the work goes on.
    void pausing() override;

    // Fills the bar and closes the dialog, at the end of the work and before
    // anything else is shown; the destructor only closes it.
    void finish();

    // The dialog while it is shown, else nullptr.
    QProgressDialog* dialog() const { return dialog_.get(); }

    // Milliseconds of work after which the dialog appears.
    static inline int DelayMilliseconds = 500;

private:
    void reporting(double fraction);
    void showingDialog();
    // The bar of the dialog at fraction, or busy for a negative one.
    void showingFraction(double fraction);

    QWidget* window_;
    QString label_;
    QElapsedTimer clock_;
    qint64 lastRefresh_ = 0; // milliseconds since the start
    std::unique_ptr<QProgressDialog> dialog_;
    // The last fraction a step running aside reported, negative for none.
    std::atomic<double> asideFraction_{-1};
};

} // namespace lignovar
