#include "windows/widgets/ComputeProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <thread>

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

void ComputeProgress::finish()
{
    if (!dialog_)
        return;
    // The bar at its end, painted, before the dialog goes.
    showingFraction(1);
    QCoreApplication::processEvents();
    dialog_.reset();
}

void ComputeProgress::pausing() { dialog_.reset(); }

ProgressReport ComputeProgress::report()
{
    return [this](double fraction) { reporting(fraction); };
}

void ComputeProgress::reporting(double fraction)
{
    if (QThread::currentThread() != window_->thread()) {
        asideFraction_.store(fraction);
        return;
    }
    const qint64 now = clock_.elapsed();
    if (!dialog_) {
        if (now < DelayMilliseconds)
            return;
        showingDialog();
    } else if (now - lastRefresh_ < RefreshMilliseconds) {
        return;
    }
    lastRefresh_ = now;
    showingFraction(fraction);
    // Painting; input goes nowhere but to the modal dialog.
    QCoreApplication::processEvents();
}

void ComputeProgress::showingDialog()
{
    dialog_ = std::make_unique<QProgressDialog>(label_, QString(), 0, BarSteps, window_);
    dialog_->setWindowTitle(window_->windowTitle());
    // No cancel button: the computation cannot be stopped half-way.
    dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->show();
}

void ComputeProgress::showingFraction(double fraction)
{
    if (fraction < 0) {
        dialog_->setRange(0, 0);
        return;
    }
    dialog_->setRange(0, BarSteps);
    dialog_->setValue(std::clamp(static_cast<int>(fraction * BarSteps), 0, BarSteps));
}

void ComputeProgress::running(const QString& label, const std::function<void()>& step)
{
    label_ = label;
    // The delay counts from the step that starts with no dialog shown.
    if (!dialog_)
        clock_.restart();
    asideFraction_.store(-1);
    if (dialog_) {
        dialog_->setLabelText(label);
        showingFraction(-1);
    }
    QEventLoop waiting;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            step();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &waiting, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
    });
    QTimer refresh;
    refresh.setInterval(static_cast<int>(RefreshMilliseconds));
    const auto refreshing = [this] {
        if (!dialog_ && clock_.elapsed() >= DelayMilliseconds)
            showingDialog();
        if (dialog_)
            showingFraction(asideFraction_.load());
    };
    QObject::connect(&refresh, &QTimer::timeout, &waiting, refreshing);
    refreshing();
    refresh.start();
    // The step's end is posted to this loop: it comes once the loop runs.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace lignovar
