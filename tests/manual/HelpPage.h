#pragma once
// A help text of the repository, parsed.

#include "tests/support/LignovarTest.h"
#include "tools/manual/ManualSource.h"

namespace lignovar::testing {

// relativePath: from the repository root, e.g. "cli/help/lignovar-cli.en.txt".
inline manual::Page helpPage(const QString& relativePath)
{
    return manual::parsePage(QString::fromUtf8(fileBytes(QStringLiteral(LIGNOVAR_SOURCE_DIR "/") + relativePath)));
}

} // namespace lignovar::testing
