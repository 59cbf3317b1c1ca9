#pragma once
// Unexpected failures: the operation's fixed prefix (for example
// "error: GlobalUncultiInfoForm::Calculatebutton_Click:   ") plus the
// description, written to the debug output and shown in a plain box.

#include <QString>

#include <exception>
#include <utility>

namespace lignovar {

void reportFailure(const QString& prefix, const QString& description);

// Runs body(); if anything escapes it, reports it under prefix and returns
// failureValue instead.
template <class Result, class Body>
Result guarded(const QString& prefix, Result failureValue, Body&& body)
{
    try {
        return std::forward<Body>(body)();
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
