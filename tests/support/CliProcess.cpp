/*
 * Three ways of launching the command-line program share one frame. prepare sets the environment
 * and working folder before the start, a modifier run in the child before exec puts it in a
 * session of its own, and finish waits and gathers the results. In between, the variants attach
 * input bytes, files and a memory limit, or a pseudo-terminal. A failed start or an overlong run
 * is recorded as a failure of the current test, and the caller still gets a CliRun.
 */
#include "tests/support/CliProcess.h"

#include "tests/support/LignovarTest.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace lignovar::testing {

namespace {

void prepare(QProcess& process, const QString& locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QStringLiteral(LIGNOVAR_SOURCE_DIR));
}

CliRun finish(QProcess& process, const QStringList& arguments)
{
    CliRun run;
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "lignovar-cli did not finish: " << arguments.join(QLatin1Char(' ')).toStdString();
        process.kill();
        process.waitForFinished();
    }
    // A child ended by a signal, including the kill above, has no exit code of its own and reports
    // -1; whatever it had written by then is still returned.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

CliRun runCli(const QStringList& arguments, const QString& locale, const QByteArray& input)
{
    QProcess process;
    prepare(process, locale);
    // A new session has no controlling terminal: questions cannot be asked.
    process.setChildProcessModifier([] { setsid(); });
    if (input.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(LIGNOVAR_CLI), arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << LIGNOVAR_CLI;
        return {};
    }
    if (!input.isEmpty()) {
        process.write(input);
        // Closing takes effect once the bytes are written and gives the child its end of file; a
        // program reading to the end would otherwise wait until the 60 seconds run out.
        process.closeWriteChannel();
    }
    return finish(process, arguments);
}

CliRun runCli(const QStringList& arguments, const CliSurroundings& surroundings)
{
    QProcess process;
    prepare(process, pointLocale);
    if (!surroundings.environment.isEmpty()) {
        QProcessEnvironment environment = process.processEnvironment();
        // Only the first equals sign separates name from value, so "A=b=c" sets A to "b=c". A
        // setting for LC_ALL replaces the one from prepare.
        for (const QString& setting : surroundings.environment)
            environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(environment);
    }
    const rlim_t limit = surroundings.memoryLimit;
    process.setChildProcessModifier([limit] {
        setsid();
        if (limit != 0) {
            // Soft and hard limits are equal, so an unprivileged child cannot raise its own. Set
            // here, the limit holds for the child and survives exec, leaving the test process as
            // it was.
            const rlimit memory{limit, limit};
            setrlimit(RLIMIT_AS, &memory);
        }
    });
    process.setStandardInputFile(surroundings.standardInputFile.isEmpty() ? QProcess::nullDevice()
                                                                          : surroundings.standardInputFile);
    if (!surroundings.standardOutputFile.isEmpty())
        process.setStandardOutputFile(surroundings.standardOutputFile);
    process.start(QStringLiteral(LIGNOVAR_CLI), arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << LIGNOVAR_CLI;
        return {};
    }
    return finish(process, arguments);
}

CliRun runCliOnTerminal(const QStringList& arguments, const QByteArray& typed, bool stdinIsTerminal,
                        QByteArray* terminal)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return {};
    }
    // No echo: the terminal then shows only what the program wrote.
    termios settings{};
    tcgetattr(master, &settings);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(master, TCSANOW, &settings);
    // ptsname returns a static buffer, so the name is copied now and captured by the child's
    // modifier.
    const QByteArray slave = ptsname(master);
    QProcess process;
    prepare(process, pointLocale);
    process.setStandardInputFile(QProcess::nullDevice());
    // In a new session, the first terminal opened becomes the controlling one.
    process.setChildProcessModifier([slave, stdinIsTerminal] {
        setsid();
        // This must follow setsid, as only a session leader without a terminal can acquire one.
        // With stdinIsTerminal false, standard input stays on the null device and the program can
        // still reach the terminal through /dev/tty.
        const int fd = open(slave.constData(), O_RDWR);
        if (fd >= 0 && stdinIsTerminal)
            dup2(fd, STDIN_FILENO);
    });
    process.start(QStringLiteral(LIGNOVAR_CLI), arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << LIGNOVAR_CLI;
        close(master);
        return {};
    }
    if (write(master, typed.constData(), static_cast<size_t>(typed.size())) != typed.size())
        ADD_FAILURE() << "cannot type on the terminal";
    const CliRun run = finish(process, arguments);
    // The child has ended, so its output is already waiting in the terminal. Without blocking, the
    // loop drains it and stops at the first read that gives nothing.
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(master, buffer, sizeof buffer)) > 0)
        terminal->append(buffer, got);
    close(master);
    return run;
}

QString golden(const QString& name) { return QStringLiteral("tests/cli/golden/") + name; }

} // namespace lignovar::testing
