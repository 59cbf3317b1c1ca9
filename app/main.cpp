// The desktop program: Qt platform services, the recovery of unsaved inputs,
// the language window, the event loop. The program ends, with exit code 0,
// when the language window closes, whatever other windows are still open.

#include "windows/InputsRecovery.h"
#include "windows/OptionLangageMainForm.h"
#include "windows/services/QtPlatform.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#include <memory>

int main(int argc, char* argv[])
{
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
