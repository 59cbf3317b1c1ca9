#pragma once
// Texts of the command line itself, in the current language: --help (the
// texts of cli/help/, which the manual pages are drawn from too), the
// one-line usage hint of a usage error, --version.

#include <QString>

namespace lignovar::cli {

QString helpText();
// "Usage: lignovar-cli <command> ..." for one subcommand (all of them when
// command is empty), on one line.
QString usageHint(const QString& command);
QString versionText();

} // namespace lignovar::cli
