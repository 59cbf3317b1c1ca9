#pragma once
// The folder each kind of window's file choosers open in: the one last used,
// kept between runs in the user's settings (services/UserSettings.h).

#include <QString>

namespace lignovar {

// The folder last used by choosers of kind ("bushland", "plantation",
// "results"); empty when none is kept or it no longer exists.
QString lastUsedFolder(const QString& kind);

// Keeps the folder of chosenPath (a file) for the choosers of kind.
void keepingLastUsedFolder(const QString& kind, const QString& chosenPath);

} // namespace lignovar
