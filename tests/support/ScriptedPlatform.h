#pragma once
// Platform services for tests: records every message box, answers questions
// and file choosers from queues, and fails the running test loudly when a
// question or chooser comes that nobody scripted.

#include "platform/Platform.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace lignovar::testing {

struct ChooserRequest {
    QString title;
    QString filter;
    QString folderKind; // empty for the choosers without a remembered folder
};

struct ItemRequest {
    QString title;
    QString label;
    QStringList items;
};

class ScriptedPlatform final : public PlatformServices {
public:
    // Every box shown or asked, in order.
    std::vector<MessageRecord> messages;
    // Answers to the next questions, in order (true = Yes / OK).
    std::deque<bool> answers;
    // Answers to the next Save / Discard / Cancel questions.
    std::deque<SaveAnswer> saveQuestionAnswers;
    // Once set, every Save / Discard / Cancel question gets Discard, unrecorded
    // (the windows a test leaves open close without their inputs).
    bool discardingUnsavedInputs = false;
    // Answers to the next open and save choosers (nothing = Cancel).
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::vector<ChooserRequest> openRequests;
    std::vector<ChooserRequest> saveRequests;
    // Answers to the next list choices (an index, nothing = Cancel).
    std::deque<std::optional<int>> itemAnswers;
    std::vector<ItemRequest> itemRequests;
    // Documents asked to open, in order; openDocument answers openResult.
    QStringList openedDocuments;
    bool openResult = true;
    QStringList debugLines;
    // Called with every box as it is shown or asked, when set.
    std::function<void(const MessageRecord&)> onMessage;
    // Regional settings the code under test sees; English (United States)
    // unless a test sets another.
    QLocale regional{QLocale::English, QLocale::UnitedStates};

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
    bool openDocument(const QString& path) override
    {
        openedDocuments.append(path);
        return openResult;
    }
    const QLocale& locale() const override { return regional; }
    void debug(const QString& line) override { debugLines.append(line); }

    // The texts of all boxes so far, in order.
    QStringList texts() const;
};

} // namespace lignovar::testing
