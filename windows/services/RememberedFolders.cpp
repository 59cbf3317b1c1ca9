#include "windows/services/RememberedFolders.h"

#include <QFileInfo>
#include <QSettings>

namespace lignovar {
namespace {

QString key(const QString& kind) { return QStringLiteral("folders/") + kind; }

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lignovar"),
                     QStringLiteral("lignovar"));
}

} // namespace

QString rememberedFolder(const QString& kind)
{
    const QString folder = settings().value(key(kind)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void rememberingFolder(const QString& kind, const QString& chosenPath)
{
    settings().setValue(key(kind), QFileInfo(chosenPath).absolutePath());
}

} // namespace lignovar
