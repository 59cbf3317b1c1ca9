// lignovar --help and --version print their texts without a window system:
// no display, no Qt platform named, as on a server or in a terminal.

#include "tests/support/LignovarTest.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace lignovar::testing {
namespace {

// Starts the built program once per row and compares everything it writes, byte for byte. A row
// pairs a command line and a LANG value with the expected standard output, which is either a help
// text read from the source tree or the version line. The loop gives each process its own cleaned
// copy of the environment, so no row depends on the one before.
struct DesktopHelpCase {
    const char* name;
    QStringList arguments;
    const char* lang; // LANG of the environment
    QByteArray expected;
};

TEST(DesktopProgram, HelpAndVersionPrintWithoutADisplay)
{
    const QByteArray english = readSourceFile(QStringLiteral("app/help/lignovar.en.txt"));
    const QByteArray french = readSourceFile(QStringLiteral("app/help/lignovar.fr.txt"));
    const DesktopHelpCase cases[] = {
        {"--help", {QStringLiteral("--help")}, "C.UTF-8", english},
        {"-h", {QStringLiteral("-h")}, "C.UTF-8", english},
        {"--help in a French session", {QStringLiteral("--help")}, "fr_CA.UTF-8", french},
        {"--version", {QStringLiteral("--version")}, "C.UTF-8", QByteArray("lignovar " LIGNOVAR_VERSION "\n")},
        {"--version among Qt options",
         {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--version")},
         "fr_FR.UTF-8",
         QByteArray("lignovar " LIGNOVAR_VERSION "\n")},
    };
    for (const DesktopHelpCase& row : cases) {
        SCOPED_TRACE(row.name);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES outrank LANG, so they must go for the row's language to count. A
        // QT_QPA_PLATFORM left over from the caller, such as offscreen, would let a window system
        // start and hide the failure looked for here.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(row.lang));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(LIGNOVAR_BINARY_DIR "/app/lignovar"), row.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        // Qt aborts when it finds no usable platform plugin, which would show here as CrashExit.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardOutput(), row.expected);
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
    }
}

} // namespace
} // namespace lignovar::testing
