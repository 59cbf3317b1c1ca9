/*
 * Keeps one settings entry per chooser kind under "folders/", opening the settings anew on each
 * call.
 */
#include "windows/services/RememberedFolders.h"

#include "windows/services/UserSettings.h"

#include <QFileInfo>

namespace lignovar {
namespace {

QString key(const QString& kind) { return QStringLiteral("folders/") + kind; }

} // namespace

QString lastUsedFolder(const QString& kind)
{
    const QString folder = userSettings().value(key(kind)).toString();
    // A path that is now a plain file counts as gone too.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void keepingLastUsedFolder(const QString& kind, const QString& chosenPath)
{
    userSettings().setValue(key(kind), QFileInfo(chosenPath).absolutePath());
}

} // namespace lignovar
