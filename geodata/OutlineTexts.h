#pragma once
// How the messages of the outline reader name files, layers and features.

#include "reference/BiomassUtilities.h"

#include <QFileInfo>
#include <QString>

namespace lignovar {

// A name between the quotation marks of the current language.
inline QString quoted(const QString& text)
{
    return BiomassUtilities::Lng == BiomassUtilities::Francais ? QStringLiteral("« %1 »").arg(text)
                                                               : QStringLiteral("\"%1\"").arg(text);
}

// The name of the file at path, without its folder.
inline QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

} // namespace lignovar
