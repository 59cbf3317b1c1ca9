/*
 * Runs the command-line program as a child process and returns its exit status and both output
 * streams to a test. Locale, working directory and standard input are set for each run, before the
 * process starts. A run that cannot start or does not end is recorded as a test failure, and the
 * caller still gets a CliRun. The expected texts are read from the golden folder.
 */
#include "tests/cli/CliProcess.h"

#include "tests/support/LignovarTest.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

namespace lignovar::testing {

CliRun runCli(const QStringList& arguments, const QString& locale, const QByteArray& input)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables inherited from the tester's environment.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QStringLiteral(LIGNOVAR_SOURCE_DIR));
    // A new session has no controlling terminal: questions cannot be asked.
    process.setChildProcessModifier([] { setsid(); });
    // Without input the child meets the end of file at once instead of waiting.
    if (input.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(LIGNOVAR_CLI), arguments);
    CliRun run;
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << LIGNOVAR_CLI;
        return run;
    }
    if (!input.isEmpty()) {
        process.write(input);
        // Sends the end of file; a child that reads to the end would otherwise wait until the
        // timeout.
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "lignovar-cli did not finish: " << arguments.join(QLatin1Char(' ')).toStdString();
        process.kill();
        process.waitForFinished();
    }
    // A crashed or killed child has no meaningful exit code; -1 matches none of the statuses 0, 1
    // and 2 that tests expect.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray golden(const QString& name) { return readSourceFile(QStringLiteral("tests/cli/golden/") + name); }

} // namespace lignovar::testing
