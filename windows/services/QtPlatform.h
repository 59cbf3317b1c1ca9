#pragma once
// The platform services of the desktop program: Qt message boxes and file
// dialogs, the system's regional settings, debug lines on standard error.
// app/main.cpp installs them; tests install scripted ones instead.

#include "platform/Platform.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <memory>

namespace lignovar {

class QtPlatform final : public PlatformServices {
public:
    void show(const MessageRecord& message) override;
    bool ask(const MessageRecord& message) override;
    SaveAnswer askToSave(const MessageRecord& message) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& filter) override;
    std::optional<QString> chooseOpenFileIn(const QString& title, const QString& filter,
                                            const QString& folderKind) override;
    std::optional<QString> chooseSaveFileIn(const QString& title, const QString& filter,
                                            const QString& folderKind) override;
    std::optional<int> chooseItem(const QString& title, const QString& label, const QStringList& items) override;
    bool openDocument(const QString& path) override;
    const QLocale& locale() const override;
    void debug(const QString& line) override;

private:
    // The regional settings of the session, read once at start.
    QLocale system_ = QLocale::system();
};

// The box a record describes: its text (the blank before a French ? ! : ;
// or » and after « shown as a no-break space), caption (window title), icon,
// buttons and default button (Button1 = OK or Yes, Button2 = Cancel or No;
// Save for Save / Discard / Cancel); Escape and the close box give Cancel or
// No.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRecord& message);

// The save dialog chooseSaveFileIn shows, opening in start: a name typed
// without suffix gets that of the filter selected (its single "*.ext"
// pattern), and follows the filter the user picks.
std::unique_ptr<QFileDialog> makeSaveDialog(const QString& title, const QString& filter, const QString& start);

// The list choice chooseItem shows: a list of items under label, the first
// selected, OK and Cancel.
std::unique_ptr<QInputDialog> makeItemDialog(const QString& title, const QString& label, const QStringList& items);

// A filter of the callers ("txt files(*.txt)| *.txt|All Files (*.*)|*.*":
// label and patterns alternate, patterns separated by ";") as a Qt file
// dialog filter ("txt files(*.txt);;All Files (*.*) (*)"). "*.*" becomes
// "*", which is what it means to the user: every file.
QString toQtFilter(const QString& filter);

// Installs Qt's own translation of its standard texts (Yes, No, Cancel,
// Open, Save, ...) for "Francais", removes it for any other language.
void useToolkitLanguage(const QString& language);

// For headless runs (tests, screenshots): drops the offscreen platform's
// notices about window features it lacks ("This plugin does not support
// raise()"); every other Qt message goes on as before.
void dropHeadlessNotices();

} // namespace lignovar
