#pragma once
// The one door to the outside world for everything below the windows:
// message boxes, file choosers, the regional number settings and the debug
// output. The desktop program installs the Qt implementation, the tests a
// scripted one, the batch front end a terminal one.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lignovar {

enum class MessageIcon { None, Warning, Question };
// ReopenDiscard: a Reopen button (true) and the standard Discard one.
enum class MessageButtons { Ok, OkCancel, YesNo, SaveDiscardCancel, ReopenDiscard };
// The answer to a question with Save, Discard and Cancel buttons.
enum class SaveAnswer { Save, Discard, Cancel };
enum class DefaultButton { Button1, Button2 };

// One message box: what it says, its caption, icon, buttons and the button
// that has the focus when it opens.
struct MessageRecord {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    DefaultButton defaultButton = DefaultButton::Button1;

    bool operator==(const MessageRecord&) const = default;
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // A box with an OK button only.
    virtual void show(const MessageRecord& message) = 0;
    // A question; true only when the user answers Yes (or OK).
    virtual bool ask(const MessageRecord& message) = 0;

    // A question with the standard Save, Discard and Cancel buttons (in the
    // toolkit's language); Escape and the close box give Cancel. Without a
    // display: Cancel, so that nothing is lost.
    virtual SaveAnswer askToSave(const MessageRecord& message);

    // File choosers; nothing when the user cancels. The filter is in the
    // "Label|*.ext|Label|*.ext" form of the callers.
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) = 0;
    virtual std::optional<QString> chooseSaveFile(const QString& title, const QString& filter) = 0;
    // The same choosers opening in the folder last used for folderKind (a
    // kind of window: "bushland", "plantation", "results"); the desktop
    // program keeps that folder between runs. Without such a memory they
    // are the choosers above.
    virtual std::optional<QString> chooseOpenFileIn(const QString& title, const QString& filter,
                                                    const QString& folderKind);
    virtual std::optional<QString> chooseSaveFileIn(const QString& title, const QString& filter,
                                                    const QString& folderKind);
    // One of items (at least one), the first preselected, asked with a
    // label under a title: its index, or nothing when the user cancels.
    // Without a display nothing is chosen.
    virtual std::optional<int> chooseItem(const QString& title, const QString& label, const QStringList& items);
    // Opens a local document (a page of the user guide) in the program the
    // desktop uses for it; false when none could. Without a desktop nothing
    // opens.
    virtual bool openDocument(const QString& path);

    // Regional number settings used to read and write every number.
    // Returned by reference: every number read or written asks for it.
    virtual const QLocale& locale() const = 0;

    // qDebug-style diagnostics (standard error).
    virtual void debug(const QString& line) = 0;
};

// Process-wide holder of the installed services. Until something is
// installed, a silent default answers: messages go to standard error,
// questions are declined, choosers are cancelled, the locale is the system's.
class Platform {
public:
    static PlatformServices& get();
    // Installs services and returns the previous ones (so a fixture can put
    // them back).
    static std::unique_ptr<PlatformServices> install(std::unique_ptr<PlatformServices> services);
};

// Shorthands for the three kinds of box the program shows.
void showPlain(const QString& text);
void showWarning(const QString& text, const QString& caption);
bool askYesNo(const QString& text, const QString& caption, DefaultButton defaultButton = DefaultButton::Button1);
// "Save the inputs before closing?"-style questions: question icon, no
// caption, Save / Discard / Cancel with Save the default.
SaveAnswer askSaveDiscardCancel(const QString& text);
void debugOutput(const QString& line);

// The text in the user's language, for the messages that platform code
// builds itself (the safe writer's). The reference layer, which holds the
// language choice, installs its chooser; until then the English text.
using TextChooser = QString (*)(const QString& english, const QString& french);
void installTextChooser(TextChooser chooser);
QString chooseText(const QString& english, const QString& french);

} // namespace lignovar
