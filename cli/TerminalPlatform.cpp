#include "cli/TerminalPlatform.h"

#include "reference/BiomassUtilities.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace lignovar::cli {
namespace {

// The first failure of standard output (an errno value), 0 while none.
int outputFailure = 0;

// False, with errno set, when the stream lost some of the bytes.
bool writeBytes(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream)
                         == static_cast<size_t>(bytes.size());
    return std::fflush(stream) == 0 && written;
}

struct ButtonWords {
    QStringList accept;
    QStringList decline;
    QString prompt; // the default answer in capitals
};

ButtonWords wordsFor(const MessageRecord& message)
{
    const bool acceptIsDefault = message.defaultButton == DefaultButton::Button1;
    if (message.buttons == MessageButtons::OkCancel) {
        return {{QStringLiteral("ok"), QStringLiteral("o"), QStringLiteral("y"), QStringLiteral("yes"),
                 QStringLiteral("oui")},
                {QStringLiteral("cancel"), QStringLiteral("c"), QStringLiteral("annuler"), QStringLiteral("a"),
                 QStringLiteral("n"), QStringLiteral("no"), QStringLiteral("non")},
                BiomassUtilities::Choose(
                    acceptIsDefault ? QStringLiteral("[OK/cancel] ") : QStringLiteral("[ok/CANCEL] "),
                    acceptIsDefault ? QStringLiteral("[OK/annuler] ") : QStringLiteral("[ok/ANNULER] "))};
    }
    return {{QStringLiteral("y"), QStringLiteral("yes"), QStringLiteral("o"), QStringLiteral("oui")},
            {QStringLiteral("n"), QStringLiteral("no"), QStringLiteral("non")},
            BiomassUtilities::Choose(acceptIsDefault ? QStringLiteral("[Y/n] ") : QStringLiteral("[y/N] "),
                                     acceptIsDefault ? QStringLiteral("[O/n] ") : QStringLiteral("[o/N] "))};
}

} // namespace

QString boxText(const MessageRecord& message)
{
    QString out;
    if (!message.caption.isEmpty())
        out += message.caption + QLatin1Char('\n');
    return out + message.text + QLatin1Char('\n');
}

void writeError(const QString& text) { writeBytes(stderr, text); }

void writeOutput(const QString& text)
{
    if (!writeBytes(stdout, text) && outputFailure == 0)
        outputFailure = errno != 0 ? errno : EIO;
}

int closingOutput()
{
    // Closing catches what a file system reports only then.
    if (std::fclose(stdout) != 0 && outputFailure == 0)
        outputFailure = errno != 0 ? errno : EIO;
    return outputFailure;
}

AnswerPolicy defaultAnswerPolicy() { return isatty(STDIN_FILENO) ? AnswerPolicy::Ask : AnswerPolicy::No; }

TerminalPlatform::TerminalPlatform(AnswerPolicy policy) : policy_(policy), locale_(QLocale::system()) {}

void TerminalPlatform::show(const MessageRecord& message)
{
    if (holding_)
        held_.push_back(message);
    else
        writeError(boxText(message));
}

void TerminalPlatform::hold() { holding_ = true; }

std::vector<MessageRecord> TerminalPlatform::takeHeld()
{
    holding_ = false;
    return std::exchange(held_, {});
}

void TerminalPlatform::writeHeld()
{
    for (const MessageRecord& message : std::exchange(held_, {}))
        writeError(boxText(message));
}

bool TerminalPlatform::ask(const MessageRecord& message)
{
    writeHeld();
    writeError(boxText(message));
    switch (policy_) {
    case AnswerPolicy::Yes: return true;
    case AnswerPolicy::No: return false;
    case AnswerPolicy::Ask: break;
    }
    return askTerminal(message);
}

// Asks on the controlling terminal until an answer is recognised; an empty
// answer takes the default button, as Enter does in a message box. Without
// a terminal, or at its end of input, the question is declined.
bool TerminalPlatform::askTerminal(const MessageRecord& message)
{
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return false;
    // The question already went to standard error; repeat it on the terminal
    // only when standard error is not that terminal.
    if (!isatty(STDERR_FILENO))
        writeBytes(tty, boxText(message));
    const ButtonWords words = wordsFor(message);
    bool answer = false;
    for (;;) {
        writeBytes(tty, words.prompt);
        char buffer[256];
        if (!std::fgets(buffer, sizeof buffer, tty)) {
            answer = false;
            break;
        }
        const QString reply = QString::fromUtf8(buffer).trimmed().toLower();
        if (reply.isEmpty()) {
            answer = message.defaultButton == DefaultButton::Button1;
            break;
        }
        if (words.accept.contains(reply)) {
            answer = true;
            break;
        }
        if (words.decline.contains(reply)) {
            answer = false;
            break;
        }
    }
    std::fclose(tty);
    return answer;
}

std::optional<QString> TerminalPlatform::chooseOpenFile(const QString&, const QString&) { return std::nullopt; }
std::optional<QString> TerminalPlatform::chooseSaveFile(const QString&, const QString&) { return std::nullopt; }

const QLocale& TerminalPlatform::locale() const { return locale_; }

void TerminalPlatform::debug(const QString&) {}

} // namespace lignovar::cli
