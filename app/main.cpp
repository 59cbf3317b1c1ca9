// The desktop program: Qt platform services, the recovery of unsaved inputs,
// the language window, the event loop. The program ends, with exit code 0,
// when the language window closes, whatever other windows are still open.
// --help and --version print their text before any window system is opened,
// so they work without a display.

#include "windows/InputsRecovery.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/services/QtPlatform.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// The language of the help text: French when the first of LC_ALL,
// LC_MESSAGES and LANG that is set names a French locale.
bool helpInFrench()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QByteArray value = qgetenv(variable); !value.isEmpty())
            return value.startsWith("fr");
    return false;
}

// Exit status of printing text on standard output: 0, or 2 when it could
// not be written.
int printing(const QByteArray& text)
{
    const bool written =
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout) == static_cast<size_t>(text.size())
        && std::fflush(stdout) == 0;
    return written ? 0 : 2;
}

// The text of --help (the manual page's source) or --version, if one of them
// is among the arguments.
std::optional<QByteArray> commandLineText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            QFile help(helpInFrench() ? QStringLiteral(":/manual/lignovar.fr.txt")
                                      : QStringLiteral(":/manual/lignovar.en.txt"));
            // A resource compiled into the program: it opens.
            return help.open(QIODevice::ReadOnly) ? help.readAll() : QByteArray();
        }
        if (std::strcmp(argv[i], "--version") == 0)
            return QByteArray("lignovar " LIGNOVAR_VERSION "\n");
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<QByteArray> text = commandLineText(argc, argv))
        return printing(*text);
    QApplication application(argc, argv);
    // Every window shows the program's icon; the desktop entry of that name
    // gives the icon and name a Wayland compositor shows.
    QIcon icon;
    for (QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("lignovar.png")}, QDir::Files,
                            QDirIterator::Subdirectories);
         sizes.hasNext();)
        icon.addFile(sizes.next());
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("lignovar"));
    // The language window stays hidden while the others are open; only its
    // closing ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    lignovar::Platform::install(std::make_unique<lignovar::QtPlatform>());

    // The working windows keep their unsaved inputs for the next start
    // until the run ends normally.
    lignovar::recovery::starting();

    lignovar::OptionLangageMainForm languageWindow;
    QObject::connect(&languageWindow, &lignovar::Form::closed, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // lignovar FILE.lignovar (a double-click on the file) opens its window
    // at once; otherwise the language is asked.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        languageWindow.openingInputsFile(arguments.at(1));
    else
        languageWindow.show();
    const int status = QApplication::exec();
    lignovar::recovery::ending();
    return status;
}
