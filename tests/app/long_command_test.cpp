/*
 * Tests runCancellable against the shared gCancel flag. A cancel request left over from before the
 * call is cleared before the work runs. A request made during the work turns any outcome into
 * Cancelled and is then cleared. An error raised by the work passes on to the caller and also
 * clears the flag.
 */
#include <gtest/gtest.h>

#include "app/error.h"
#include "app/long_command.h"

using namespace brindle;

namespace {

class RunCancellableTest : public ::testing::Test {
protected:
    // Clears the shared flag even when a check fails partway, so a request left by one test cannot
    // cancel the next test's work.
    void TearDown() override { gCancel = false; }
};

TEST_F(RunCancellableTest, AStaleRequestIsDroppedBeforeTheWorkStarts)
{
    gCancel = true;
    bool sawRequest = true;
    const CommandOutcome outcome = runCancellable([&] {
        // Records the flag as the work sees it; the check below needs false, so the stale request
        // must be cleared before the lambda starts.
        sawRequest = gCancel;
        return CommandOutcome::Completed;
    });
    EXPECT_FALSE(sawRequest);
    EXPECT_EQ(outcome, CommandOutcome::Completed);
}

TEST_F(RunCancellableTest, TheWorksOwnOutcomeStandsWithoutARequest)
{
    EXPECT_EQ(runCancellable([] { return CommandOutcome::NothingFound; }), CommandOutcome::NothingFound);
    EXPECT_FALSE(gCancel);
}

TEST_F(RunCancellableTest, ARequestDuringTheWorkCancelsItAndIsConsumed)
{
    // Cancelled wins over both of the work's own outcomes alike.
    for (CommandOutcome own : {CommandOutcome::Completed, CommandOutcome::NothingFound}) {
        const CommandOutcome outcome = runCancellable([&] {
            requestCancel();  // the Cancel button, pressed at a pump point
            return own;
        });
        EXPECT_EQ(outcome, CommandOutcome::Cancelled);
        EXPECT_FALSE(gCancel) << "the next command must not see it";
    }
}

TEST_F(RunCancellableTest, AnErrorPassesOnAndDropsTheRequest)
{
    try {
        runCancellable([]() -> CommandOutcome {
            requestCancel();
            raiseError(kErrInvalidCall, QStringLiteral("boom"));
        });
        ADD_FAILURE() << "the error was swallowed";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, kErrInvalidCall);
    }
    EXPECT_FALSE(gCancel);
}

}  // namespace
