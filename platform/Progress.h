#pragma once
// Progress of a long computation that runs on the user-interface thread: the
// computation tells how far it has come, the window shows it and keeps
// painting in between.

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

} // namespace lignovar
