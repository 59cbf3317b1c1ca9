/*
 * Sends messages, questions, file choices and regional settings to one replaceable services
 * object, and picks between the English and French form of a text. The free functions pack their
 * arguments into a MessageRecord for whatever object Platform::get() returns at that moment. Until
 * another is installed, a fallback writes messages to standard error and declines whatever it is
 * asked.
 */
#include "platform/Platform.h"

#include <cstdio>

namespace lignovar {
namespace {

class DefaultServices final : public PlatformServices {
public:
    void show(const MessageRecord& message) override { writeError(message.text); }
    // Prints the question without waiting for a reply; the record's default button is not
    // consulted, so the result is false even where that button means yes.
    bool ask(const MessageRecord& message) override
    {
        writeError(message.text);
        return false;
    }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&) override { return std::nullopt; }
    const QLocale& locale() const override { return system_; }
    void debug(const QString& line) override { writeError(line); }

private:
    QLocale system_ = QLocale::system();
    static void writeError(const QString& text)
    {
        const QByteArray bytes = text.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    }
};

TextChooser installedChooser = nullptr;

std::unique_ptr<PlatformServices>& slot()
{
    // Built on first use, so a call made during static initialisation already finds services.
    static std::unique_ptr<PlatformServices> services = std::make_unique<DefaultServices>();
    return services;
}

} // namespace

// Drops the third argument, so a class overriding only chooseOpenFile serves both calls.
std::optional<QString> PlatformServices::chooseOpenFileIn(const QString& title, const QString& filter, const QString&)
{
    return chooseOpenFile(title, filter);
}

std::optional<QString> PlatformServices::chooseSaveFileIn(const QString& title, const QString& filter, const QString&)
{
    return chooseSaveFile(title, filter);
}

SaveAnswer PlatformServices::askToSave(const MessageRecord&) { return SaveAnswer::Cancel; }

std::optional<int> PlatformServices::chooseItem(const QString&, const QString&, const QStringList&)
{
    return std::nullopt;
}

bool PlatformServices::openDocument(const QString&) { return false; }

PlatformServices& Platform::get() { return *slot(); }

std::unique_ptr<PlatformServices> Platform::install(std::unique_ptr<PlatformServices> services)
{
    // Null brings back the defaults: the slot must not become empty, as get() dereferences it
    // unchecked.
    if (!services)
        services = std::make_unique<DefaultServices>();
    // The caller now owns the previous object; references obtained earlier from get() or its
    // locale() last only as long as the caller keeps it.
    std::swap(slot(), services);
    return services;
}

void showPlain(const QString& text) { Platform::get().show({text, QString(), MessageIcon::None, MessageButtons::Ok}); }

void showWarning(const QString& text, const QString& caption)
{
    Platform::get().show({text, caption, MessageIcon::Warning, MessageButtons::Ok});
}

bool askYesNo(const QString& text, const QString& caption, DefaultButton defaultButton)
{
    return Platform::get().ask({text, caption, MessageIcon::Question, MessageButtons::YesNo, defaultButton});
}

SaveAnswer askSaveDiscardCancel(const QString& text)
{
    return Platform::get().askToSave({text, QString(), MessageIcon::Question, MessageButtons::SaveDiscardCancel});
}

void debugOutput(const QString& line) { Platform::get().debug(line); }

void installTextChooser(TextChooser chooser) { installedChooser = chooser; }

QString chooseText(const QString& english, const QString& french)
{
    return installedChooser ? installedChooser(english, french) : english;
}

} // namespace lignovar
