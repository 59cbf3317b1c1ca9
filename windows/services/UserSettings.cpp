/*
 * Each call builds its QSettings directly in the caller's place, as QSettings cannot be copied.
 */
#include "windows/services/UserSettings.h"

namespace lignovar {

QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lignovar"),
                     QStringLiteral("lignovar"));
}

} // namespace lignovar
