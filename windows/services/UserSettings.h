#pragma once
// The user's settings, kept between runs: QSettings in INI format,
// organisation and program "lignovar".

#include <QSettings>

namespace lignovar {

QSettings userSettings();

} // namespace lignovar
