#pragma once
// Unexpected failures: the operation's fixed prefix (for example
// "error: GlobalUncultiInfoForm::Calculatebutton_Click:   ") plus the
// description, written to the debug output and shown in a plain box.
//
// Memory exhaustion stops the whole operation, not just the step that ran
// out: a guard inside another lets it pass, and the outermost one (a window
// handler, the batch front end) shows one message instead of a partial
// result.

#include <QString>

#include <exception>
#include <new>
#include <utility>

namespace lignovar {

void reportFailure(const QString& prefix, const QString& description);
// The one message of memory exhaustion, in the user's language.
void reportMemoryExhaustion();

// Counts the guards that are running, so that each knows whether it is the
// outermost.
class GuardNesting {
public:
    GuardNesting() { ++depth_; }
    ~GuardNesting() { --depth_; }
    GuardNesting(const GuardNesting&) = delete;
    GuardNesting& operator=(const GuardNesting&) = delete;
    bool outermost() const { return depth_ == 1; }

private:
    static inline int depth_ = 0;
};

// Runs body(); if anything escapes it, reports it under prefix and returns
// failureValue instead.
template <class Result, class Body>
Result guarded(const QString& prefix, Result failureValue, Body&& body)
{
    const GuardNesting nesting;
    try {
        return std::forward<Body>(body)();
    } catch (const std::bad_alloc&) {
        if (!nesting.outermost())
            throw;
        reportMemoryExhaustion();
    } catch (const std::exception& e) {
        reportFailure(prefix, QString::fromUtf8(e.what()));
    } catch (...) {
        reportFailure(prefix, QStringLiteral("unknown failure"));
    }
    return failureValue;
}

template <class Body>
void guardedVoid(const QString& prefix, Body&& body)
{
    guarded(prefix, 0, [&] {
        std::forward<Body>(body)();
        return 0;
    });
}

} // namespace lignovar
