#pragma once
// Platform services of the batch front end: every message box goes to
// standard error (its caption on the line before), questions are answered by
// the --answer policy or at the terminal, there is no file chooser, and the
// regional number settings come from the environment (LC_ALL, LC_NUMERIC,
// LANG).

#include "platform/Platform.h"

#include <vector>

namespace lignovar::cli {

enum class AnswerPolicy {
    Yes, // every question accepted
    No,  // every question declined
    Ask  // asked on the controlling terminal (/dev/tty); declined without one
};

class TerminalPlatform final : public PlatformServices {
public:
    explicit TerminalPlatform(AnswerPolicy policy);

    void show(const MessageRecord& message) override;
    bool ask(const MessageRecord& message) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& filter) override;
    const QLocale& locale() const override;
    // Dropped: every failure report that writes here also shows the same
    // text as a message, which already went to standard error.
    void debug(const QString& line) override;

    void setPolicy(AnswerPolicy policy) { policy_ = policy; }

    // While held, shown boxes are kept back instead of written (a question
    // writes them first, so the order on standard error stays the order of
    // the boxes); takeHeld() gives them back and ends holding. Used where a
    // core shows as a box what the batch front end prints as its result.
    void hold();
    std::vector<MessageRecord> takeHeld();

private:
    bool askTerminal(const MessageRecord& message);
    void writeHeld();

    AnswerPolicy policy_;
    QLocale locale_;
    bool holding_ = false;
    std::vector<MessageRecord> held_;
};

// The default policy: ask when standard input is a terminal, decline
// otherwise.
AnswerPolicy defaultAnswerPolicy();

// The text of a box as written to standard error: its caption line when it
// has one, the text, a line feed.
QString boxText(const MessageRecord& message);

// Writes UTF-8 to standard error / standard output at once.
void writeError(const QString& text);
void writeOutput(const QString& text);

// Closes standard output; the errno value of the first loss of anything
// written there (a full disk, /dev/full, a closed descriptor), 0 when all of
// it arrived.
int closingOutput();

} // namespace lignovar::cli
