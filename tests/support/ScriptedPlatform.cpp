#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace lignovar::testing {

void ScriptedPlatform::show(const MessageRecord& message) { messages.push_back(message); }

bool ScriptedPlatform::ask(const MessageRecord& message)
{
    messages.push_back(message);
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << message.text.toStdString();
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPlatform::chooseOpenFile(const QString& title, const QString& filter)
{
    openRequests.push_back({title, filter});
    if (openAnswers.empty()) {
        ADD_FAILURE() << "unscripted open-file chooser: " << title.toStdString();
        return std::nullopt;
    }
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPlatform::chooseSaveFile(const QString& title, const QString& filter)
{
    saveRequests.push_back({title, filter});
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "unscripted save-file chooser: " << title.toStdString();
        return std::nullopt;
    }
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

QStringList ScriptedPlatform::texts() const
{
    QStringList out;
    for (const MessageRecord& message : messages)
        out.append(message.text);
    return out;
}

} // namespace lignovar::testing
