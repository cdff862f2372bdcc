// An error in a piece that runs on a work thread reaches the thread that
// waits with the call-stack lines of the handlers it passed over there; the
// waiting thread's handlers add theirs, and the report reads as if it had all
// happened on one thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "app/error.h"
#include "app/error_fixture.h"
#include "filelist/work_pool.h"

namespace brindle {
namespace {

using WorkPoolError = test::ErrorFixture;

// Number of pieces handed to runPieces. Piece 2 is the only one that raises in the first test, so
// its value 2 appears in the expected nPart lines.
constexpr size_t kPieces = 4;
constexpr size_t kFailingPiece = 2;

void readPart(size_t part)
{
    const ErrorScope scope("mTest.ReadPart(nPart)", [&] { return errValues(part); });
    raiseError(kErrFileNotFound, QStringLiteral("File not found"), QString(), 17);
}

void loadPart(size_t part)
{
    const ErrorScope scope("mTest.LoadPart(nPart)", [&] { return errValues(part); });
    // Only the failing piece goes on to raise; every other part returns without error.
    if (part == kFailingPiece)
        readPart(part);
}

// Opens the scope that each expected report lists between the piece's own lines and the caller's,
// then hands the pieces and the optional waiting callback to runPieces.
void loadAll(const std::function<void(size_t)>& piece, const std::function<bool()>& whileWaiting)
{
    const ErrorScope scope("mTest.LoadAll(nParts)", [&] { return errValues(kPieces); });
    runPieces(kPieces, piece, whileWaiting);
}

// ReadPart and LoadPart, gathered on the work thread, come first. They are followed by LoadAll and
// the button handler, added on the waiting thread, all in one list.
const QString kPieceReport = QStringLiteral(
    "File not found \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.ReadPart \r\n"
    "  Number: 53 = &H35 = OBJECT_ERROR_BASE(&H80040000) + 2147221557 = ERRMAP_APP_FIRST + 2147216359 \r\n"
    "  Source: Brindle \r\n"
    "  Description: File not found\r\n"
    "  Call Stack: mTest.ReadPart(nPart=2)  at Line 17 --------------------------------------------------\r\n"
    "  Call Stack: mTest.LoadPart(nPart=2) --------------------------------------------------------------\r\n"
    "  Call Stack: mTest.LoadAll(nParts=4) --------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnLoad_Click() -----------------------------------------------------------------\r\n");

// elsewhere becomes true only if the failing piece ran on a thread other than the test's, so the
// test proves the stack lines crossed threads.
TEST_F(WorkPoolError, AnErrorOnAWorkThreadKeepsTheLinesItGatheredThere)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> elsewhere = false;
    const auto piece = [&](size_t part) {
        if (part == kFailingPiece)
            elsewhere = std::this_thread::get_id() != caller;
        loadPart(part);
    };
    try {
        const ErrorScope scope("Form1.bnLoad_Click");
        loadAll(piece, {});
    } catch (...) {
        reportCaughtError();
    }
    EXPECT_TRUE(elsewhere);
    // Exactly one report: the error reaches the caller once, not once per thread.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kPieceReport);
}

const QString kWaitingReport = QStringLiteral(
    "Subscript out of range: while waiting \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.Pump \r\n"
    "  Number: 9 = &H9 = OBJECT_ERROR_BASE(&H80040000) + 2147221513 = ERRMAP_APP_FIRST + 2147216315 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Subscript out of range: while waiting\r\n"
    "  Call Stack: mTest.Pump() -------------------------------------------------------------------------\r\n"
    "  Call Stack: mTest.LoadAll(nParts=4) --------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnLoad_Click() -----------------------------------------------------------------\r\n");

// Each piece spins until the waiting callback releases it, so all of them are still running when
// that callback throws. After the catch, ended equals kPieces, which shows that every piece had
// finished.
TEST_F(WorkPoolError, AnErrorWhileWaitingPassesOnWhenThePiecesHaveEnded)
{
    std::atomic<bool> released = false;
    std::atomic<int> ended = 0;
    const auto piece = [&](size_t) {
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ended;
    };
    const auto pump = [&]() -> bool {
        released = true;
        const ErrorScope scope("mTest.Pump");
        // The expected report shows std::out_of_range as the subscript error, with its message
        // appended to the description.
        throw std::out_of_range("while waiting");
    };
    try {
        const ErrorScope scope("Form1.bnLoad_Click");
        loadAll(piece, pump);
    } catch (...) {
        reportCaughtError();
    }
    EXPECT_EQ(ended, int(kPieces));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kWaitingReport);
}

const QString kLaterRunReport = QStringLiteral(
    "Out of memory \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.LoadAll \r\n"
    "  Number: 7 = &H7 = OBJECT_ERROR_BASE(&H80040000) + 2147221511 = ERRMAP_APP_FIRST + 2147216313 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Out of memory\r\n"
    "  Call Stack: mTest.LoadAll(nParts=4) --------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnLoad_Click() -----------------------------------------------------------------\r\n");

// Many pieces raise and then drop their errors with forgetCaughtError. The later run's report must
// then hold only its own lines, with no ReadPart or LoadPart line left from the dropped errors.
TEST_F(WorkPoolError, AnErrorAWorkThreadDroppedLeavesNothingInALaterRunsReport)
{
    // Every piece fails and drops its error, on whichever threads run them,
    // several at once.
    const auto dropping = [](size_t) {
        try {
            loadPart(kFailingPiece);
        } catch (const AppError&) {
            // A part that cannot be read is left out.
            forgetCaughtError();
        }
    };
    for (int run = 0; run < 8; ++run)
        runPieces(kPieces * 4, dropping);
    // The piece opens no scope, so the expected out-of-memory report names LoadAll as its method,
    // the innermost scope on the waiting side.
    const auto failing = [](size_t) { throw std::bad_alloc(); };
    try {
        const ErrorScope scope("Form1.bnLoad_Click");
        loadAll(failing, {});
    } catch (...) {
        reportCaughtError();
    }
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kLaterRunReport);
}

}  // namespace
}  // namespace brindle
