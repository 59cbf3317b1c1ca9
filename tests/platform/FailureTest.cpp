// The guards of the operations: a failure is reported under the prefix of
// the guard that caught it; memory exhaustion stops the whole operation.

#include "platform/Failure.h"
#include "tests/support/LignovarTest.h"

#include <new>
#include <stdexcept>

namespace lignovar {
namespace {

class FailureTest : public testing::LignovarTest {};

const QString memoryEnglish =
    QStringLiteral("There is not enough memory for this operation: it was stopped and nothing was computed.");

// An operation whose step runs under its own guard, as the core's steps do
// under a window handler's.
int operationWithAGuardedStep(bool& wentOnAfterTheStep, void (*step)())
{
    return guarded(QStringLiteral("outer: "), -1, [&] {
        const int stepResult = guarded(QStringLiteral("inner: "), -2, [step] {
            step();
            return 2;
        });
        wentOnAfterTheStep = true;
        return stepResult;
    });
}

TEST_F(FailureTest, MemoryExhaustionPassesTheInnerGuardsAndIsReportedOnceByTheOutermost)
{
    bool wentOn = false;
    EXPECT_EQ(operationWithAGuardedStep(wentOn, [] { throw std::bad_alloc(); }), -1);
    EXPECT_FALSE(wentOn) << "no partial result after memory ran out";
    EXPECT_EQ(platform().texts(), QStringList{memoryEnglish});

    platform().messages.clear();
    useFrench();
    wentOn = false;
    EXPECT_EQ(operationWithAGuardedStep(wentOn, [] { throw std::bad_array_new_length(); }), -1);
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(platform().texts(),
              QStringList{QString::fromUtf8(
                  "La mémoire ne suffit pas pour cette opération : elle a été arrêtée et rien n'a été calculé.")});
}

TEST_F(FailureTest, OtherFailuresStopAtTheGuardThatCaughtThem)
{
    bool wentOn = false;
    EXPECT_EQ(operationWithAGuardedStep(wentOn, [] { throw std::runtime_error("bad step"); }), -2);
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(platform().texts(), QStringList{QStringLiteral("inner: bad step")});

    platform().messages.clear();
    EXPECT_EQ(guarded(QStringLiteral("alone: "), -3, []() -> int { throw std::bad_alloc(); }), -3);
    EXPECT_EQ(platform().texts(), QStringList{memoryEnglish}) << "a guard alone is the outermost";
}

} // namespace
} // namespace lignovar
