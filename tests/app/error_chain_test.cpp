// Whole reports of errors that pass through chains of handlers: the text each
// handler adds, byte for byte, for every kind of error and parameter value,
// and for errors that are caught on the way, swallowed or replaced.
#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/error.h"
#include "error_fixture.h"

namespace brindle {
namespace {

using ErrorChain = test::ErrorFixture;

// Three levels below an event: scanFolder calls readEntry, which calls
// openEntry, which fails with a system error at a known line.
void openEntry(const QString& path, int attempt)
{
    // ErrorScope enters this procedure into the call stack for as long as this frame lives. The
    // lambda captures path and attempt by reference and supplies the values printed as pPath='...'
    // and nAttempt=... in the report.
    const ErrorScope scope("mTest.OpenEntry(pPath,nAttempt)", [&] { return errValues(path, attempt); });
    raiseSystemError(kErrPathNotFound, QStringLiteral("Path not found"), EACCES, QString(), 41);
}

QString readEntry(const QString& path)
{
    const ErrorScope scope("mTest.ReadEntry(pPath)", [&] { return errValues(path); });
    // The constant 2 is what every expected report shows as nAttempt=2 when the failure comes
    // through readEntry.
    openEntry(path, 2);
    return path;
}

void scanFolder(const QString& folder, bool deep)
{
    const ErrorScope scope("mTest.ScanFolder(sFolder,bDeep)", [&] { return errValues(folder, deep); });
    // The built path, "/data/a.txt" for "/data", is the pPath that both ReadEntry and OpenEntry
    // show in the scan report.
    readEntry(folder + QStringLiteral("/a.txt"));
}

// This is a function-try-block, so the catch covers the whole body. Locals are destroyed before
// the handler runs, so by then bnScan_Click's scope is gone. The report therefore relies on what
// was recorded while the exception passed each scope.
void onScanClicked()
try {
    const ErrorScope scope("Form1.bnScan_Click");
    // bDeep=True in the report comes from this true, printed in the True/False form.
    scanFolder(QStringLiteral("/data"), true);
} catch (...) {
    reportCaughtError();
}

// The innermost scope becomes the Method line, and each scope adds one Call Stack line, innermost
// first. Header lines and the first line end in a space before CRLF, while the Description line
// does not. Plain call-stack lines are padded with dashes to a fixed width. The number 76 appears
// with its hex form, 0x4C, written &H4C.
const QString kScanReport = QStringLiteral(
    "Path not found \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.OpenEntry \r\n"
    "  Number: 76 = &H4C = OBJECT_ERROR_BASE(&H80040000) + 2147221580 = ERRMAP_APP_FIRST + 2147216382 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Path not found\r\n"
    "  API Error: (13) Permission denied\r\n"
    "  Call Stack: mTest.OpenEntry(pPath='/data/a.txt', nAttempt=2)  at Line 41 -------------------------\r\n"
    "  Call Stack: mTest.ReadEntry(pPath='/data/a.txt') -------------------------------------------------\r\n"
    "  Call Stack: mTest.ScanFolder(sFolder='/data', bDeep=True) ----------------------------------------\r\n"
    "  Call Stack: Form1.bnScan_Click() -----------------------------------------------------------------\r\n");

// One event with one failure gives exactly one report through the fixture's sink.
TEST_F(ErrorChain, SystemErrorThreeLevelsDownGivesTheWholeReport)
{
    onScanClicked();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kScanReport);
}

// Throws what `raise` throws two levels below an event.
void throwInside(const std::function<void()>& raise, const QString& what)
{
    // ThrowInside is the innermost open scope when raise throws, so it becomes the Method line for
    // whatever raise throws.
    const ErrorScope scope("mTest.ThrowInside(sWhat)", [&] { return errValues(what); });
    raise();
}

int countTo(int level, const std::function<void()>& raise)
{
    const ErrorScope scope("mTest.CountTo(nLevel)", [&] { return errValues(level); });
    // For level 3 this produces the text shown as sWhat='level 3'.
    throwInside(raise, QStringLiteral("level %1").arg(level));
    return level;
}

// Errors not raised through raiseError are mapped by type. bad_alloc gives 7, Out of memory.
// out_of_range gives 9, "Subscript out of range: " followed by what(). system_error gives 51,
// "Internal error: " followed by what(), plus an API Error line from its code (28 here). Anything
// else gives 51, "Internal error: unknown exception".
const QString kOutOfMemoryReport = QStringLiteral(
    "Out of memory \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.ThrowInside \r\n"
    "  Number: 7 = &H7 = OBJECT_ERROR_BASE(&H80040000) + 2147221511 = ERRMAP_APP_FIRST + 2147216313 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Out of memory\r\n"
    "  Call Stack: mTest.ThrowInside(sWhat='level 3') ---------------------------------------------------\r\n"
    "  Call Stack: mTest.CountTo(nLevel=3) --------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnCount_Click() ----------------------------------------------------------------\r\n");
const QString kOutOfRangeReport = QStringLiteral(
    "Subscript out of range: index 12 of 3 \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.ThrowInside \r\n"
    "  Number: 9 = &H9 = OBJECT_ERROR_BASE(&H80040000) + 2147221513 = ERRMAP_APP_FIRST + 2147216315 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Subscript out of range: index 12 of 3\r\n"
    "  Call Stack: mTest.ThrowInside(sWhat='level 3') ---------------------------------------------------\r\n"
    "  Call Stack: mTest.CountTo(nLevel=3) --------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnCount_Click() ----------------------------------------------------------------\r\n");
const QString kSystemErrorReport = QStringLiteral(
    "Internal error: write: No space left on device \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.ThrowInside \r\n"
    "  Number: 51 = &H33 = OBJECT_ERROR_BASE(&H80040000) + 2147221555 = ERRMAP_APP_FIRST + 2147216357 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Internal error: write: No space left on device\r\n"
    "  API Error: (28) No space left on device\r\n"
    "  Call Stack: mTest.ThrowInside(sWhat='level 3') ---------------------------------------------------\r\n"
    "  Call Stack: mTest.CountTo(nLevel=3) --------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnCount_Click() ----------------------------------------------------------------\r\n");
const QString kUnknownExceptionReport = QStringLiteral(
    "Internal error: unknown exception \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.ThrowInside \r\n"
    "  Number: 51 = &H33 = OBJECT_ERROR_BASE(&H80040000) + 2147221555 = ERRMAP_APP_FIRST + 2147216357 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Internal error: unknown exception\r\n"
    "  Call Stack: mTest.ThrowInside(sWhat='level 3') ---------------------------------------------------\r\n"
    "  Call Stack: mTest.CountTo(nLevel=3) --------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnCount_Click() ----------------------------------------------------------------\r\n");

TEST_F(ErrorChain, ExceptionsThatAreNotTheProgramsOwnGiveTheWholeReport)
{
    // expected is a reference into the namespace-scope report constants, which outlive the table.
    struct Case {
        const char* name;
        std::function<void()> raise;
        const QString& expected;
    };
    // throw 42 represents any thrown value that is not a std::exception. It still gets a report
    // with the full call stack.
    const Case cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, kOutOfMemoryReport},
        {"out_of_range", [] { throw std::out_of_range("index 12 of 3"); }, kOutOfRangeReport},
        {"system_error", [] { throw std::system_error(ENOSPC, std::generic_category(), "write"); },
         kSystemErrorReport},
        {"int", [] { throw 42; }, kUnknownExceptionReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's sink keeps appending, so each case clears reports before it runs.
        reports.clear();
        try {
            // The event's scope sits inside the try, so it is unwound, and its line recorded,
            // before the catch reports.
            const ErrorScope scope("Form1.bnCount_Click");
            countTo(3, c.raise);
        } catch (...) {
            reportCaughtError();
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0], c.expected);
    }
}

// Parameter values of every kind, one level below an event.
void describeAll(const QDateTime& when, const QDateTime& day, const QDateTime& time)
{
    // sizes is declared before the scope so that the by-reference lambda still finds it alive for
    // as long as the scope stands.
    const std::vector<int> sizes = {1, 2};
    const ErrorScope scope(
        "mTest.DescribeAll(vEmpty,vNull,vMissing,aSizes,oGrid,bFlag,nCount,dRatio,sName,sLong,sLines,dtWhen,"
        "dtDay,dtTime,dtNever)",
        [&] {
            // Each kind has its own rendering. Empty and Null are shown in braces, Missing as
            // nothing after '=', a vector as {Array}, an object as its name in braces, a bool as
            // True or False, and short text in single quotes. Text of 45 characters, or text
            // holding CRLF, shows as {Text} and is written out in full below the line. A null
            // QDateTime shows as {Empty}.
            return errValues(ErrValue(ErrEmpty{}), ErrValue(ErrNull{}), ErrValue(ErrMissing{}), sizes,
                             ErrValue(ErrObject{QStringLiteral("FileGrid")}), true, int64_t(-7), 2.5,
                             QStringLiteral("a.txt"), QString(45, QLatin1Char('x')),
                             QStringLiteral("first\r\nsecond"), when, day, time, QDateTime());
        });
    // A raiseError without errno or a line number produces neither an API Error line nor an "at
    // Line" suffix.
    raiseError(kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
}

// A call-stack line followed by "Value Of" blocks ends in a space and CRLF instead of dashes. Each
// long value is indented on its own lines, and continuation lines are indented too. Dates use the
// pinned US locale: a midnight time shows the date alone, and the 1899-12-30 date shows the time
// alone.
const QString kEveryKindReport = QStringLiteral(
    "Invalid property value \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.DescribeAll \r\n"
    "  Number: 380 = &H17C = OBJECT_ERROR_BASE(&H80040000) + 2147221884 = ERRMAP_APP_FIRST + 2147216686 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Invalid property value\r\n"
    "  Call Stack: mTest.DescribeAll(vEmpty={Empty}, vNull={Null}, vMissing=, aSizes={Array}, "
    "oGrid={FileGrid}, bFlag=True, nCount=-7, dRatio=2.5, sName='a.txt', sLong={Text}, sLines={Text}, "
    "dtWhen='5/9/16 2:03:07 PM', dtDay='5/9/16', dtTime='8:30:00 AM', dtNever={Empty}) \r\n"
    "    Value Of sLong:\r\n"
    "      'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'\r\n"
    "    Value Of sLines:\r\n"
    "      'first\r\n"
    "      second'\r\n"
    "  Call Stack: Form1.bnDescribe_Click(nIndex=0) -----------------------------------------------------\r\n");

TEST_F(ErrorChain, ParameterValuesOfEveryKindShowInTheirLine)
{
    try {
        // The unsigned 0u prints as nIndex=0.
        const ErrorScope scope("Form1.bnDescribe_Click(nIndex)", [] { return errValues(0u); });
        describeAll(QDateTime(QDate(2016, 5, 9), QTime(14, 3, 7)), QDateTime(QDate(2016, 5, 9), QTime(0, 0)),
                    QDateTime(QDate(1899, 12, 30), QTime(8, 30, 0)));
    } catch (...) {
        reportCaughtError();
    }
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kEveryKindReport);
}

// The parameter values of the middle handler cannot be read: its list shows
// empty, and the error and the other lines are kept.
void readValuesFailing(const std::function<ErrValues()>& values)
{
    // values is the reader under test. However it fails, the line reads mTest.Middle() with an
    // empty list, and openEntry's error is still the one reported.
    const ErrorScope scope("mTest.Middle(sName,nCount)", values);
    openEntry(QStringLiteral("/m"), 1);
}

bool failingProcedure()
{
    // failingProcedure has its own scope and raises Overflow from inside the values reader. That
    // nested failure must not replace Path not found.
    const ErrorScope scope("mTest.FailingValue");
    raiseError(kErrOverflow, QStringLiteral("Overflow"));
    return true;
}

const QString kMiddleReport = QStringLiteral(
    "Path not found \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.OpenEntry \r\n"
    "  Number: 76 = &H4C = OBJECT_ERROR_BASE(&H80040000) + 2147221580 = ERRMAP_APP_FIRST + 2147216382 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Path not found\r\n"
    "  API Error: (13) Permission denied\r\n"
    "  Call Stack: mTest.OpenEntry(pPath='/m', nAttempt=1)  at Line 41 ----------------------------------\r\n"
    "  Call Stack: mTest.Middle() -----------------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnMiddle_Click() ---------------------------------------------------------------\r\n");

TEST_F(ErrorChain, AValuesReaderThatFailsShowsAnEmptyListAndKeepsTheRest)
{
    struct Case {
        const char* name;
        std::function<ErrValues()> values;
    };
    // The reader fails in three ways: by a foreign exception, by raiseError, and by a nested
    // procedure that raises. All three must give the identical report.
    const Case cases[] = {
        {"throws", []() -> ErrValues { throw std::runtime_error("cannot read"); }},
        {"raises", []() -> ErrValues { raiseError(kErrTypeMismatch, QStringLiteral("Type mismatch")); }},
        {"calls a failing procedure", [] { return errValues(failingProcedure()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        try {
            const ErrorScope scope("Form1.bnMiddle_Click");
            readValuesFailing(c.values);
        } catch (...) {
            reportCaughtError();
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0], kMiddleReport);
    }
}

// An error that a procedure catches and drops leaves nothing in the report of
// the next one, whether that one is raised or thrown, further in or right there.
bool tryEntry(const QString& path)
{
    // The scope stays open while readEntry fails, so TryEntry's own line is part of what gets
    // forgotten.
    const ErrorScope scope("mTest.TryEntry(pPath)", [&] { return errValues(path); });
    try {
        readEntry(path);
        return true;
    } catch (const AppError& e) {
        // Only kErrPathNotFound is swallowed. Any other AppError leaves through the bare throw
        // unchanged.
        if (e.number != kErrPathNotFound)
            throw;
        // This clears what was recorded for the swallowed failure. The expected reports for the
        // next failure therefore hold only that failure's lines: no TryEntry, ReadEntry or
        // OpenEntry.
        forgetCaughtError();
        return false;
    }
}

void tryThenFail(const QString& path, const std::function<void()>& fail)
{
    const ErrorScope scope("mTest.TryThenFail(pPath)", [&] { return errValues(path); });
    // fail runs only after a swallowed read, so in every case the reported error follows a
    // forgotten one.
    if (!tryEntry(path))
        fail();
}

// Method is ThrowInside even though the forgotten error came from deeper scopes that were already
// gone.
const QString kRaisedAfterSwallowReport = QStringLiteral(
    "Overflow \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.ThrowInside \r\n"
    "  Number: 6 = &H6 = OBJECT_ERROR_BASE(&H80040000) + 2147221510 = ERRMAP_APP_FIRST + 2147216312 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Overflow\r\n"
    "  Call Stack: mTest.ThrowInside(sWhat='next') ------------------------------------------------------\r\n"
    "  Call Stack: mTest.TryThenFail(pPath='/t') --------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnTry_Click() ------------------------------------------------------------------\r\n");
const QString kThrownAfterSwallowReport = QStringLiteral(
    "Out of memory \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.ThrowInside \r\n"
    "  Number: 7 = &H7 = OBJECT_ERROR_BASE(&H80040000) + 2147221511 = ERRMAP_APP_FIRST + 2147216313 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Out of memory\r\n"
    "  Call Stack: mTest.ThrowInside(sWhat='next') ------------------------------------------------------\r\n"
    "  Call Stack: mTest.TryThenFail(pPath='/t') --------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnTry_Click() ------------------------------------------------------------------\r\n");
// Thrown right there: Method is TryThenFail itself, the innermost scope still open when
// out_of_range is thrown.
const QString kThrownRightThereReport = QStringLiteral(
    "Subscript out of range: right there \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.TryThenFail \r\n"
    "  Number: 9 = &H9 = OBJECT_ERROR_BASE(&H80040000) + 2147221513 = ERRMAP_APP_FIRST + 2147216315 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Subscript out of range: right there\r\n"
    "  Call Stack: mTest.TryThenFail(pPath='/t') --------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnTry_Click() ------------------------------------------------------------------\r\n");

TEST_F(ErrorChain, AnErrorSwallowedOnTheWayLeavesNothingInTheNextReport)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        const QString& expected;
    };
    // The failure is raised in a deeper scope, thrown in a deeper scope, or thrown in TryThenFail
    // itself.
    const Case cases[] = {
        {"raised further in",
         [] { throwInside([] { raiseError(kErrOverflow, QStringLiteral("Overflow")); }, QStringLiteral("next")); },
         kRaisedAfterSwallowReport},
        {"thrown further in", [] { throwInside([] { throw std::bad_alloc(); }, QStringLiteral("next")); },
         kThrownAfterSwallowReport},
        {"thrown right there", [] { throw std::out_of_range("right there"); }, kThrownRightThereReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        try {
            const ErrorScope scope("Form1.bnTry_Click");
            tryThenFail(QStringLiteral("/t"), c.fail);
        } catch (...) {
            reportCaughtError();
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0], c.expected);
    }
}

const QString kOtherEventReport = QStringLiteral(
    "Subscript out of range: other \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: Form1.bnOther_Click \r\n"
    "  Number: 9 = &H9 = OBJECT_ERROR_BASE(&H80040000) + 2147221513 = ERRMAP_APP_FIRST + 2147216315 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Subscript out of range: other\r\n"
    "  Call Stack: Form1.bnOther_Click() ----------------------------------------------------------------\r\n");

TEST_F(ErrorChain, AnErrorReportedByAnEventLeavesNothingInTheNextEventsReport)
{
    // The scan report is made and discarded first. The next event's report must then hold only its
    // own single stack line.
    onScanClicked();
    reports.clear();
    try {
        const ErrorScope scope("Form1.bnOther_Click");
        throw std::out_of_range("other");
    } catch (...) {
        reportCaughtError();
    }
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kOtherEventReport);
}

// A handler that cleans up and passes the error on: a cleanup that fails on
// its own is dropped, and a new error raised there replaces the first.
void cleanUp(bool fails)
{
    // A true fails raises Division by zero two levels down, inside ThrowInside.
    const ErrorScope scope("mTest.CleanUp(bFails)", [&] { return errValues(fails); });
    if (fails)
        throwInside([] { raiseError(kErrDivisionByZero, QStringLiteral("Division by zero")); },
                    QStringLiteral("cleanup"));
}

void readWithCleanup(const QString& path, bool replace)
{
    const ErrorScope scope("mTest.ReadWithCleanup(pPath,bReplace)", [&] { return errValues(path, replace); });
    try {
        readEntry(path);
    } catch (...) {
        // The pointer is taken before anything else runs in the handler, so it keeps the readEntry
        // failure even after cleanUp raises and that failure is forgotten.
        const std::exception_ptr error = passedOnError();
        if (replace)
            raiseError(kErrInvalidCall, QStringLiteral("Invalid procedure call"), QString(), 77);
        // The cleanup's own failure is caught and forgotten so that it can neither escape nor
        // become the reported error.
        try {
            cleanUp(true);
        } catch (...) {
            // The error being passed on is the one to report.
            forgetCaughtError();
        }
        // Rethrowing the saved pointer passes on the original error. Its report still lists
        // OpenEntry, ReadEntry and ReadWithCleanup with bReplace=False.
        std::rethrow_exception(error);
    }
}

const QString kCleanupDroppedReport = QStringLiteral(
    "Path not found \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.OpenEntry \r\n"
    "  Number: 76 = &H4C = OBJECT_ERROR_BASE(&H80040000) + 2147221580 = ERRMAP_APP_FIRST + 2147216382 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Path not found\r\n"
    "  API Error: (13) Permission denied\r\n"
    "  Call Stack: mTest.OpenEntry(pPath='/c', nAttempt=2)  at Line 41 ----------------------------------\r\n"
    "  Call Stack: mTest.ReadEntry(pPath='/c') ----------------------------------------------------------\r\n"
    "  Call Stack: mTest.ReadWithCleanup(pPath='/c', bReplace=False) ------------------------------------\r\n"
    "  Call Stack: Form1.bnClean_Click() ----------------------------------------------------------------\r\n");
// Number 5 is written &H5, and the replaced error's stack stops at the handler that raised it.
const QString kReplacedReport = QStringLiteral(
    "Invalid procedure call \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.ReadWithCleanup \r\n"
    "  Number: 5 = &H5 = OBJECT_ERROR_BASE(&H80040000) + 2147221509 = ERRMAP_APP_FIRST + 2147216311 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Invalid procedure call\r\n"
    "  Call Stack: mTest.ReadWithCleanup(pPath='/c', bReplace=True)  at Line 77 -------------------------\r\n"
    "  Call Stack: Form1.bnClean_Click() ----------------------------------------------------------------\r\n");

TEST_F(ErrorChain, AnErrorInAHandlerThatPassesTheErrorOn)
{
    struct Case {
        const char* name;
        bool replace;
        const QString& expected;
    };
    const Case cases[] = {
        {"cleanup fails and is dropped", false, kCleanupDroppedReport},
        {"a new error replaces the first", true, kReplacedReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        try {
            const ErrorScope scope("Form1.bnClean_Click");
            readWithCleanup(QStringLiteral("/c"), c.replace);
        } catch (...) {
            reportCaughtError();
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0], c.expected);
    }
}

// An event handler run inside a procedure (a dialog's button, say) reports
// its own error; the procedure goes on, and its own later error has a report
// of its own.
void runDialog()
{
    // The dialog's own error is caught and reported in here, so RunDialog goes on to its own
    // throw.
    const ErrorScope scope("mTest.RunDialog");
    try {
        // eventScope marks a nested event. Its report ends at Form2.bnOK_Click, with no RunDialog
        // or Form1 line.
        const ErrorScope eventScope("Form2.bnOK_Click");
        scanFolder(QStringLiteral("/inner"), false);
    } catch (...) {
        reportCaughtError();
    }
    // This later error's report starts at RunDialog and shows nothing of the dialog's earlier
    // failure.
    throw std::out_of_range("after the dialog");
}

const QString kDialogEventReport = QStringLiteral(
    "Path not found \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.OpenEntry \r\n"
    "  Number: 76 = &H4C = OBJECT_ERROR_BASE(&H80040000) + 2147221580 = ERRMAP_APP_FIRST + 2147216382 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Path not found\r\n"
    "  API Error: (13) Permission denied\r\n"
    "  Call Stack: mTest.OpenEntry(pPath='/inner/a.txt', nAttempt=2)  at Line 41 ------------------------\r\n"
    "  Call Stack: mTest.ReadEntry(pPath='/inner/a.txt') ------------------------------------------------\r\n"
    "  Call Stack: mTest.ScanFolder(sFolder='/inner', bDeep=False) --------------------------------------\r\n"
    "  Call Stack: Form2.bnOK_Click() -------------------------------------------------------------------\r\n");
const QString kAfterDialogReport = QStringLiteral(
    "Subscript out of range: after the dialog \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.RunDialog \r\n"
    "  Number: 9 = &H9 = OBJECT_ERROR_BASE(&H80040000) + 2147221513 = ERRMAP_APP_FIRST + 2147216315 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Subscript out of range: after the dialog\r\n"
    "  Call Stack: mTest.RunDialog() --------------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnDialog_Click() ---------------------------------------------------------------\r\n");

TEST_F(ErrorChain, AnEventInsideAProcedureReportsOnItsOwn)
{
    try {
        const ErrorScope scope("Form1.bnDialog_Click");
        runDialog();
    } catch (...) {
        reportCaughtError();
    }
    // The two reports are checked in the order they were made: the inner event's report first.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0], kDialogEventReport);
    EXPECT_EQ(reports[1], kAfterDialogReport);
}

// A destructor that calls a procedure while an error passes and drops that
// procedure's own failure.
struct CleansUpOnTheWayOut {
    ~CleansUpOnTheWayOut()
    {
        try {
            // This runs inside a destructor while openEntry's error unwinds. Letting cleanUp's
            // error escape here would end the program through std::terminate, since another
            // exception is already in flight.
            cleanUp(true);
        } catch (...) {
            // Cleaning up must not replace the error on its way.
            forgetCaughtError();
        }
    }
};

void failWithCleanupOnTheWayOut()
{
    const ErrorScope scope("mTest.FailWithGuard");
    // Declared after scope, so it is destroyed first, while FailWithGuard's scope still stands.
    const CleansUpOnTheWayOut cleanup;
    // The expected report names only this failure. The Division by zero raised during unwinding
    // leaves no trace in it.
    openEntry(QStringLiteral("/w"), 3);
}

const QString kOnTheWayOutReport = QStringLiteral(
    "Path not found \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: mTest.OpenEntry \r\n"
    "  Number: 76 = &H4C = OBJECT_ERROR_BASE(&H80040000) + 2147221580 = ERRMAP_APP_FIRST + 2147216382 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Path not found\r\n"
    "  API Error: (13) Permission denied\r\n"
    "  Call Stack: mTest.OpenEntry(pPath='/w', nAttempt=3)  at Line 41 ----------------------------------\r\n"
    "  Call Stack: mTest.FailWithGuard() ----------------------------------------------------------------\r\n"
    "  Call Stack: Form1.bnWay_Click() ------------------------------------------------------------------\r\n");

TEST_F(ErrorChain, AProcedureFailingInADestructorOnTheWayLeavesTheErrorAlone)
{
    try {
        const ErrorScope scope("Form1.bnWay_Click");
        failWithCleanupOnTheWayOut();
    } catch (...) {
        reportCaughtError();
    }
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kOnTheWayOutReport);
}

const QString kAfterApplicationErrorReport = QStringLiteral(
    "Out of memory \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: Form1.bnNext_Click \r\n"
    "  Number: 7 = &H7 = OBJECT_ERROR_BASE(&H80040000) + 2147221511 = ERRMAP_APP_FIRST + 2147216313 \r\n"
    "  Source: Brindle \r\n"
    "  Description: Out of memory\r\n"
    "  Call Stack: Form1.bnNext_Click() -----------------------------------------------------------------\r\n");

TEST_F(ErrorChain, AnApplicationRangeErrorIsNotReportedAndLeavesNothingBehind)
{
    try {
        const ErrorScope scope("Form1.bnApp_Click");
        // kErrAppFirst + 3 is in the application range. reportCaughtError sends nothing to the
        // sink for it.
        throwInside([] { raiseError(kErrAppFirst + 3, QStringLiteral("app")); }, QStringLiteral("x"));
    } catch (...) {
        reportCaughtError();
    }
    EXPECT_TRUE(reports.isEmpty());
    // The next event reports only its own line, which shows that the unreported error left nothing
    // recorded.
    try {
        const ErrorScope scope("Form1.bnNext_Click");
        throw std::bad_alloc();
    } catch (...) {
        reportCaughtError();
    }
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kAfterApplicationErrorReport);
}

}  // namespace
}  // namespace brindle
