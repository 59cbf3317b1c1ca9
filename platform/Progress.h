#pragma once
// Progress of a long computation that runs on the user-interface thread: the
// computation tells how far it has come, the window shows it and keeps
// painting in between.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace lignovar {

// Fraction of the work done, from 0 to 1. May be empty (nobody watches).
using ProgressReport = std::function<void(double fraction)>;

// Records (lines, trees, plants) between two reports: often enough to keep a
// window painting, seldom enough to cost nothing.
inline constexpr qsizetype ProgressStride = 4096;

// Tells progress, when someone watches, that done of total records are
// behind, every ProgressStride of them.
inline void reportingProgress(const ProgressReport& progress, qsizetype done, qsizetype total)
{
    if (progress && done % ProgressStride == 0)
        progress(static_cast<double>(done) / static_cast<double>(total));
}

// Long steps that report nothing until they are done (a library reading or
// writing a file), shown to the user while they work.
class LongSteps {
public:
    virtual ~LongSteps() = default;
    // Runs step, saying label meanwhile; what step throws is thrown here.
    virtual void running(const QString& label, const std::function<void()>& step) = 0;
    // Takes the sign of the steps away, before a question or a message.
    virtual void pausing() = 0;
};

} // namespace lignovar
