/*
 * Plays the user for the code under test: each request is recorded, then answered with the front
 * of the queue for its kind, which is removed. A test fills the queues before the code asks. An
 * empty queue adds a test failure but still returns the cautious answer (No, Cancel), so the code
 * under test runs on instead of blocking or crashing.
 */
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace lignovar::testing {

void ScriptedPlatform::show(const MessageRecord& message)
{
    if (onMessage)
        onMessage(message);
    messages.push_back(message);
}

bool ScriptedPlatform::ask(const MessageRecord& message)
{
    // The callback runs before the queue is looked at, so it can still push the answer to this
    // very question; messages does not hold the box yet.
    if (onMessage)
        onMessage(message);
    messages.push_back(message);
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << message.text.toStdString();
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

SaveAnswer ScriptedPlatform::askToSave(const MessageRecord& message)
{
    // Checked first, so that scripted answers stay in their queue and nothing is recorded while
    // the flag is set.
    if (discardingUnsavedInputs)
        return SaveAnswer::Discard;
    messages.push_back(message);
    if (saveQuestionAnswers.empty()) {
        ADD_FAILURE() << "unscripted save question: " << message.text.toStdString();
        return SaveAnswer::Cancel;
    }
    const SaveAnswer answer = saveQuestionAnswers.front();
    saveQuestionAnswers.pop_front();
    return answer;
}

namespace {

// The next scripted answer, after recording the request; an unscripted
// request fails the running test.
template <class Answer, class Request>
Answer answering(std::deque<Answer>& answers, std::vector<Request>& requests, Request request, const char* what)
{
    // Copied because request is moved from on the next line, while the failure text still needs
    // the title.
    const QString title = request.title;
    requests.push_back(std::move(request));
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted " << what << ": " << title.toStdString();
        // A default Answer is an empty optional for the callers below, which means Cancel.
        return Answer();
    }
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<QString> ScriptedPlatform::chooseOpenFile(const QString& title, const QString& filter)
{
    return answering(openAnswers, openRequests, ChooserRequest{title, filter, QString()}, "open-file chooser");
}

std::optional<QString> ScriptedPlatform::chooseSaveFile(const QString& title, const QString& filter)
{
    return answering(saveAnswers, saveRequests, ChooserRequest{title, filter, QString()}, "save-file chooser");
}

std::optional<QString> ScriptedPlatform::chooseOpenFileIn(const QString& title, const QString& filter,
                                                          const QString& folderKind)
{
    // Shares its queue and its record with chooseOpenFile; folderKind tells the two apart in
    // openRequests.
    return answering(openAnswers, openRequests, ChooserRequest{title, filter, folderKind}, "open-file chooser");
}

std::optional<QString> ScriptedPlatform::chooseSaveFileIn(const QString& title, const QString& filter,
                                                          const QString& folderKind)
{
    return answering(saveAnswers, saveRequests, ChooserRequest{title, filter, folderKind}, "save-file chooser");
}

std::optional<int> ScriptedPlatform::chooseItem(const QString& title, const QString& label, const QStringList& items)
{
    return answering(itemAnswers, itemRequests, ItemRequest{title, label, items}, "list choice");
}

QStringList ScriptedPlatform::texts() const
{
    QStringList out;
    for (const MessageRecord& message : messages)
        out.append(message.text);
    return out;
}

} // namespace lignovar::testing
