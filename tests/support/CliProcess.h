#pragma once
// Runs the real lignovar-cli binary as a child process, with its standard
// input from /dev/null (or given bytes), no controlling terminal, and the
// regional settings given through LC_ALL.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lignovar::testing {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Regional settings of the child: "en_US.UTF-8" (decimal point) or
// "fr_FR.UTF-8" (decimal comma).
inline const QString pointLocale = QStringLiteral("en_US.UTF-8");
inline const QString commaLocale = QStringLiteral("fr_FR.UTF-8");

// Runs lignovar-cli with the arguments in the repository root (so that
// "examples/x.txt" names the example files), standard input fed with input.
CliRun runCli(const QStringList& arguments, const QString& locale = pointLocale, const QByteArray& input = {});

// The less usual surroundings of a run.
struct CliSurroundings {
    QString standardInputFile;          // instead of /dev/null
    QString standardOutputFile;         // instead of the captured CliRun::out (e.g. /dev/full)
    unsigned long long memoryLimit = 0; // bytes of address space, 0 for none
    QStringList environment;            // NAME=VALUE added to the child's environment
};
CliRun runCli(const QStringList& arguments, const CliSurroundings& surroundings);

// Runs lignovar-cli with a pseudo-terminal as its controlling terminal
// (and as its standard input when stdinIsTerminal), typing `typed` there;
// terminal receives what the program wrote to the terminal (the terminal
// does not echo; its line feeds come as CR LF).
CliRun runCliOnTerminal(const QStringList& arguments, const QByteArray& typed, bool stdinIsTerminal,
                        QByteArray* terminal);

// Path of a golden file of tests/cli/golden, for expectGolden.
QString golden(const QString& name);

} // namespace lignovar::testing
