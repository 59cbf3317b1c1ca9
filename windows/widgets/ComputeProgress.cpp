#include "windows/widgets/ComputeProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace lignovar {
namespace {

// Steps of the dialog's bar.
constexpr int BarSteps = 1000;
// Milliseconds between two refreshes of the dialog: enough for smooth
// painting, little enough work to cost nothing.
constexpr qint64 RefreshMilliseconds = 40;

} // namespace

ComputeProgress::ComputeProgress(QWidget* window, QString label) : window_(window), label_(std::move(label))
{
    clock_.start();
}

ComputeProgress::~ComputeProgress() = default;

void ComputeProgress::finish() { dialog_.reset(); }

ProgressReport ComputeProgress::report()
{
    return [this](double fraction) { reporting(fraction); };
}

void ComputeProgress::reporting(double fraction)
{
    const qint64 now = clock_.elapsed();
    if (!dialog_) {
        if (now < DelayMilliseconds)
            return;
        dialog_ = std::make_unique<QProgressDialog>(label_, QString(), 0, BarSteps, window_);
        dialog_->setWindowTitle(window_->windowTitle());
        // No cancel button: the computation cannot be stopped half-way.
        dialog_->setCancelButton(nullptr);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->show();
    } else if (now - lastRefresh_ < RefreshMilliseconds) {
        return;
    }
    lastRefresh_ = now;
    dialog_->setValue(std::clamp(static_cast<int>(fraction * BarSteps), 0, BarSteps));
    // Painting; input goes nowhere but to the modal dialog.
    QCoreApplication::processEvents();
}

} // namespace lignovar
