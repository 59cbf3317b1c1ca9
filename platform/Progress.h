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

} // namespace lignovar
