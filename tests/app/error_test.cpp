// The error convention end to end: handlers on a call path build one text,
// the event handler at the top reports it, and no exception escapes.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <system_error>

#include "app/error.h"
#include "error_fixture.h"

namespace brindle {
namespace {

using test::ErrorFixture;

// Three levels: an event handler calls checkAll, which calls fileExists, which fails.
void failingFileExists(const QString& filePath)
{
    // The values lambda is called only if an error leaves this scope, so building the parameter
    // text costs nothing when nothing fails. The bracketed part of the signature names the
    // parameters, and the Method line shows only the part before it.
    const ErrorScope scope("mScanCD.FileExist(FilePath)", [&] { return errValues(filePath); });
    raiseSystemError(kErrFileNotFound, QStringLiteral("File not found"), ENOENT, QString(), 12);
}

void checkAll(const QString& path, int count)
{
    // Each scope that is unwound adds one call-stack line below the origin's, so this one appears
    // second, with the path extended by "/x.txt" in the inner call but its own path here.
    const ErrorScope scope("mTest.CheckAll(sPath,nCount)", [&] { return errValues(path, count); });
    failingFileExists(path + QStringLiteral("/x.txt"));
}

using ErrorConvention = ErrorFixture;

TEST_F(ErrorConvention, ThreeLevelChainGivesTheWholeTextByteForByte)
{
    // ok shows whether the catch ran. The event handler's scope sits inside the try, so its
    // call-stack line is added while unwinding, before the catch reports.
    bool ok = true;
    try {
        const ErrorScope scope("Form1.bnGo_Click");
        checkAll(QStringLiteral("/tmp/photos"), 3);
    } catch (...) {
        // Must run inside the catch, while the exception is current. It passes the finished text
        // to the error sink, which in this fixture collects it in reports.
        reportCaughtError();
        ok = false;
    }

    // Reads top down: description line, header facts, origin method, number with its two relative
    // forms, source, description, API line, then one call-stack line per scope from the origin
    // outward, each padded with dashes to 100 characters. The strerror part is taken at run time
    // because its wording depends on the C library.
    const QString expected =
        QStringLiteral("File not found \r\n"
                       "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
                       "  Method: mScanCD.FileExist \r\n"
                       "  Number: 53 = &H35 = OBJECT_ERROR_BASE(&H80040000) + 2147221557 = ERRMAP_APP_FIRST "
                       "+ 2147216359 \r\n"
                       "  Source: Brindle \r\n"
                       "  Description: File not found\r\n"
                       "  API Error: (2) ") +
        QString::fromLocal8Bit(std::strerror(ENOENT)) +
        QStringLiteral(
            "\r\n"
            "  Call Stack: mScanCD.FileExist(FilePath='/tmp/photos/x.txt')  at Line 12 --------------------------\r\n"
            "  Call Stack: mTest.CheckAll(sPath='/tmp/photos', nCount=3) ----------------------------------------\r\n"
            "  Call Stack: Form1.bnGo_Click() -------------------------------------------------------------------\r\n");
    EXPECT_FALSE(ok);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], expected);
    EXPECT_EQ(errorText(), expected);  // kept after the report
}

TEST_F(ErrorConvention, PassedOnErrorKeepsNumberAndCarriesTheTextInItsDescription)
{
    try {
        checkAll(QStringLiteral("/a"), 1);
        ADD_FAILURE() << "no error passed on";
    } catch (...) {
        // Called in the catch with the error still current: it wraps the error and the text built
        // so far into an AppError that a non-event handler rethrows.
        const std::exception_ptr passedOn = passedOnError();
        try {
            std::rethrow_exception(passedOn);
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, kErrFileNotFound);
            EXPECT_EQ(e.source, kErrOriginSource);
            EXPECT_EQ(e.description, errorText());
            EXPECT_TRUE(e.description.startsWith(QStringLiteral("File not found \r\n")));
            EXPECT_TRUE(e.description.endsWith(QStringLiteral(
                "  Call Stack: mTest.CheckAll(sPath='/a', nCount=1) -----------------------------------------------"
                "--\r\n")));
            EXPECT_EQ(e.description.count(QStringLiteral("  Method: ")), 1);  // one header, at the origin
            EXPECT_EQ(e.line, 0);  // only the origin's line shows "at Line"
            EXPECT_EQ(e.lastSystemError, 0);
        }
    }
    EXPECT_TRUE(reports.isEmpty());  // only event handlers report
}

TEST_F(ErrorConvention, AnErrorThatPassedNoHandlerIsPassedOnAsItIs)
{
    try {
        throw std::out_of_range("as it is");
    } catch (...) {
        // This exception passed through no ErrorScope, so there is no text to carry and the
        // original std::out_of_range comes back unchanged.
        const std::exception_ptr passedOn = passedOnError();
        EXPECT_THROW(std::rethrow_exception(passedOn), std::out_of_range);
    }
}

// Runs `body` as the body of the event handler `signature`: false when an
// error ended it (and was reported).
bool runEvent(const char* signature, const std::function<void()>& body)
try {
    // In a function-try-block the scope is destroyed before the catch runs, so its call-stack line
    // is already in the text when reportCaughtError reports it. The event handler is the one level
    // that swallows the error and returns false.
    const ErrorScope scope(signature);
    body();
    return true;
} catch (...) {
    reportCaughtError();
    return false;
}

void raiseInner(int32_t number)
{
    const ErrorScope scope("mTest.Inner");
    // The description "quiet" starts the text here, and later tests check that this word never
    // leaks into a following report.
    raiseError(number, QStringLiteral("quiet"));
}

// Raises `number` two levels below an event handler.
bool raiseBelowEvent(int32_t number)
{
    return runEvent("Form1.bnGo_Click", [&] { raiseInner(number); });
}

TEST_F(ErrorConvention, ApplicationRangeIsNeitherRecordedNorReported)
{
    struct Case {
        uint32_t number;
        bool reported;
    };
    // Boundary cases: 0x80041065 through 0x8004144D form the quiet range, while the numbers just
    // outside it and an ordinary 53 are recorded and reported.
    const Case cases[] = {
        {0x80041064u, true},  {0x80041065u, false}, {0x80041066u, false},
        {0x8004144Du, false}, {0x8004144Eu, true},  {53u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.number, 16).toStdString());
        reports.clear();
        // Clears the record left by the previous case, so an empty errorText below can come only
        // from this case not recording.
        savedError() = SavedError{};
        EXPECT_FALSE(raiseBelowEvent(int32_t(c.number)));  // the event ends either way
        EXPECT_EQ(reports.size(), c.reported ? 1 : 0);
        EXPECT_EQ(errorText().isEmpty(), !c.reported);
    }
}

void raiseInApplicationRange()
{
    const ErrorScope scope("mTest.Inner");
    // Source "mine" and description "app" are set explicitly so the test can see that passing on
    // leaves them untouched, not replaced by the built text.
    raiseError(kErrAppFirst, QStringLiteral("app"), QStringLiteral("mine"));
}

TEST_F(ErrorConvention, ApplicationRangeErrorIsStillPassedOnUnchanged)
{
    try {
        const ErrorScope scope("mTest.Outer");
        raiseInApplicationRange();
        ADD_FAILURE() << "no error passed on";
    } catch (...) {
        const std::exception_ptr passedOn = passedOnError();
        try {
            std::rethrow_exception(passedOn);
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, kErrAppFirst);
            EXPECT_EQ(e.source, QStringLiteral("mine"));
            EXPECT_EQ(e.description, QStringLiteral("app"));
        }
    }
}

// Expected when a handler finds no error information: the General number, an empty source, the
// lost-information message as description, and only the event's own call-stack line.
const QString kLostHeader = QStringLiteral(
    "ErrorIn: Error information was lost. To fix: call ErrPreserve before doing anything in error handler. \r\n"
    "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
    "  Method: Form1.bnAbout_Click \r\n"
    "  Number: -2147216306 = &H8004144E = OBJECT_ERROR_BASE(&H80040000) + 5198 = ERRMAP_APP_FIRST + 0 "
    "= ERR_GENERAL\r\n"
    "  Source:  \r\n"
    "  Description: ErrorIn: Error information was lost. To fix: call ErrPreserve before doing anything in "
    "error handler.\r\n"
    "  Call Stack: Form1.bnAbout_Click() ----------------------------------------------------------------\r\n");

TEST_F(ErrorConvention, LostInformationIsReportedUnderGeneralNumber)
{
    // A default-constructed AppError carries no number or description, which the handler treats as
    // lost information.
    EXPECT_FALSE(runEvent("Form1.bnAbout_Click", [] { throw AppError(); }));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], kLostHeader);
}

TEST_F(ErrorConvention, HandlerReachedWithNoErrorAtAllRecordsLostInformation)
{
    // Calling the handler step directly, with no exception at all, returns the same text that the
    // default AppError produced through runEvent.
    EXPECT_EQ(recordHandlerLine(QStringLiteral("Form1.bnAbout_Click"), {}, kErrLogLine), kLostHeader);
}

void throwInner(const std::function<void()>& raise)
{
    const ErrorScope scope("mTest.Inner");
    raise();
}

TEST_F(ErrorConvention, ForeignExceptionsGetNumbersOfTheSameFamily)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        int32_t number;
        QString description;
        QString apiLine;
    };
    // Each foreign exception maps to a number and a description prefix. Only std::system_error
    // adds an API Error line, built from its error code just as an errno would be.
    const Case cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, kErrOutOfMemory, QStringLiteral("Out of memory"), {}},
        {"out_of_range", [] { throw std::out_of_range("index 9"); }, kErrSubscriptOutOfRange,
         QStringLiteral("Subscript out of range: index 9"), {}},
        {"runtime_error", [] { throw std::runtime_error("boom"); }, kErrInternal,
         QStringLiteral("Internal error: boom"), {}},
        {"system_error", [] { throw std::system_error(EACCES, std::generic_category(), "open"); }, kErrInternal,
         QStringLiteral("Internal error: open: ") + QString::fromLocal8Bit(std::strerror(EACCES)),
         QStringLiteral("  API Error: (13) ") + QString::fromLocal8Bit(std::strerror(EACCES)) +
             QStringLiteral("\r\n")},
        {"int", [] { throw 42; }, kErrInternal, QStringLiteral("Internal error: unknown exception"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        EXPECT_FALSE(runEvent("Form1.bnGo_Click", [&] { throwInner(c.raise); }));
        ASSERT_EQ(reports.size(), 1);
        // Split on CRLF: index 3 is the Number line, 4 the Source line and 5 the Description line.
        // The text ends with CRLF, so the last element is empty and the one before it is the
        // outermost call-stack line.
        const QStringList lines = reports[0].split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 7);
        // Only the prefix is compared, because the rest of the Number line is checked in the
        // header tests.
        EXPECT_TRUE(lines[3].startsWith(QStringLiteral("  Number: %1 = ").arg(c.number))) << qPrintable(lines[3]);
        EXPECT_EQ(lines[4], QStringLiteral("  Source: Brindle "));
        EXPECT_EQ(lines[5], QStringLiteral("  Description: ") + c.description);
        EXPECT_EQ(reports[0].contains(QStringLiteral("  API Error: ")), !c.apiLine.isEmpty());
        if (!c.apiLine.isEmpty()) {
            EXPECT_TRUE(reports[0].contains(c.apiLine));
        }
        EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("  Call Stack: Form1.bnGo_Click() ---")));
    }
}

TEST_F(ErrorConvention, PreserveKeepsTheFirstErrorOfAHandler)
{
    try {
        raiseError(kErrFileNotFound, QStringLiteral("first"));
    } catch (...) {
        // Keeps the first error, so that handling code which fails in turn cannot overwrite it.
        preserveCurrentError();
        try {
            raiseError(kErrInvalidCall, QStringLiteral("second"));
        } catch (...) {
            preserveCurrentError();  // something the handler evaluated failed: must not replace the first
        }
        // Recording the handler line uses the preserved error and clears the preserved mark, which
        // the last check reads.
        recordHandlerLine(QStringLiteral("Form1.bnGo_Click"), {}, kErrLogLine);
    }
    EXPECT_TRUE(errorText().startsWith(QStringLiteral("first \r\n"))) << qPrintable(errorText());
    EXPECT_EQ(savedError().number, kErrFileNotFound);
    EXPECT_FALSE(savedError().preserved);
}

TEST_F(ErrorConvention, FailingParameterValuesShowEmptyListAndKeepTheError)
{
    bool ok = true;
    try {
        // This values lambda throws while the error is unwinding. The scope must absorb that, show
        // an empty parameter list, and let the original Path not found error go on.
        const ErrorScope scope("Form1.Text1_Change(pText)",
                               []() -> ErrValues { throw std::runtime_error("cannot read"); });
        raiseError(kErrPathNotFound, QStringLiteral("Path not found"));
    } catch (...) {
        reportCaughtError();
        ok = false;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Path not found \r\n")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("  Call Stack: Form1.Text1_Change() ---")));
}

TEST_F(ErrorConvention, AnErrorNoSystemCallRaisedNamesNoSystemErrorWhateverErrnoHolds)
{
    // errno as earlier calls leave it: a file that was not found, a name taken.
    for (const int leftOver : {ENOENT, EEXIST}) {
        SCOPED_TRACE(leftOver);
        reports.clear();
        // errno is set just before a plain raiseError, so an API Error line could come only from
        // reading this stale value.
        errno = leftOver;
        try {
            const ErrorScope scope("Form1.bnOther_Click");
            raiseError(kErrFileNotFound, QStringLiteral("File not found"));
        } catch (...) {
            reportCaughtError();
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_FALSE(reports[0].contains(QStringLiteral("API Error"))) << reports[0].toStdString();
    }
}

TEST_F(ErrorConvention, NextErrorStartsANewTextAtItsOrigin)
{
    // Leaves a finished, reported "quiet" error behind; the next raise must not build on its text.
    raiseBelowEvent(kErrFileNotFound);
    try {
        const ErrorScope scope("Form1.bnOther_Click");
        raiseError(kErrTypeMismatch, QStringLiteral("Type mismatch"));
    } catch (...) {
        reportCaughtError();
    }
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[1].startsWith(QStringLiteral("Type mismatch \r\n")));
    EXPECT_FALSE(reports[1].contains(QStringLiteral("quiet")));
    // Exactly one call-stack line, because the raise happens directly in the event's scope.
    EXPECT_EQ(reports[1].count(QStringLiteral("  Call Stack: ")), 1);
}

TEST_F(ErrorConvention, WithoutSinkTheReportGoesToStandardError)
{
    // With no sink installed, reports go to standard error instead.
    setErrorSink(nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(raiseBelowEvent(kErrFileNotFound));
    const QString err = QString::fromLocal8Bit(::testing::internal::GetCapturedStderr().c_str());
    EXPECT_TRUE(err.startsWith(QStringLiteral("quiet \r\n")));
    EXPECT_TRUE(err.contains(QStringLiteral("  Call Stack: mTest.Inner() ---")));
}

TEST_F(ErrorConvention, FailingSinkFallsBackToStandardErrorAndNothingEscapes)
{
    int calls = 0;
    // The sink throws on its one call. Reporting must catch that, write to standard error, and not
    // call the sink again.
    setErrorSink([&](const QString&) {
        ++calls;
        throw std::runtime_error("window failed");
    });
    ::testing::internal::CaptureStderr();
    bool ok = true;
    EXPECT_NO_THROW(ok = raiseBelowEvent(kErrFileNotFound));
    const QString err = QString::fromLocal8Bit(::testing::internal::GetCapturedStderr().c_str());
    EXPECT_FALSE(ok);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("quiet \r\n")));
}

int addOne(int a, int& valuesRead)
{
    // Counts each call of the values lambda, to prove it is called only when an error leaves the
    // scope.
    const ErrorScope scope("mTest.Sum(a)", [&] {
        ++valuesRead;
        return errValues(a);
    });
    return a + 1;
}

TEST_F(ErrorConvention, HandlersChangeNothingWhenNothingFails)
{
    int valuesRead = 0;
    EXPECT_EQ(addOne(41, valuesRead), 42);
    EXPECT_EQ(valuesRead, 0);  // read only when an error leaves
    int touched = 0;
    EXPECT_TRUE(runEvent("Form1.bnGo_Click", [&] { ++touched; }));
    EXPECT_EQ(touched, 1);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ErrorConvention, ValuesAreReadOnceWhenAnErrorLeaves)
{
    int valuesRead = 0;
    EXPECT_FALSE(runEvent("Form1.bnGo_Click", [&] {
        // The lambda returns the count it has just raised, so the shown n=1 proves it ran exactly
        // once, while the scope was unwound.
        const ErrorScope scope("mTest.Count(n)", [&] {
            ++valuesRead;
            return errValues(valuesRead);
        });
        throw std::bad_alloc();
    }));
    EXPECT_EQ(valuesRead, 1);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("  Call Stack: mTest.Count(n=1) ---")));
}

TEST_F(ErrorConvention, ASignatureBuiltAtRunTimeIsKeptByItsScope)
{
    const QByteArray form = "Form3";
    EXPECT_FALSE(runEvent("Form1.bnGo_Click", [&] {
        // The temporary QByteArray ends at the end of this statement, so the report can show
        // Form3.Form_Load only if the scope holds its own copy.
        const ErrorScope scope(form + QByteArray(".Form_Load"));
        throw std::bad_alloc();
    }));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("  Method: Form3.Form_Load \r\n")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("  Call Stack: Form3.Form_Load() ---")));
}

// A catch block that drops an error but does not forget its lines: the next
// procedure entered with no error in flight forgets them, so they never show
// in a later report.
TEST_F(ErrorConvention, LinesOfAnErrorDroppedWithoutForgettingNeverShowLater)
{
    try {
        // checkAll's error leaves its text and call-stack lines behind when this catch drops it.
        checkAll(QStringLiteral("/dropped"), 1);
    } catch (...) {
        // dropped, its lines not forgotten
    }
    // The new error's report must hold just its own two call-stack lines, mTest.Inner and
    // Form1.bnGo_Click.
    EXPECT_FALSE(runEvent("Form1.bnGo_Click", [] { throwInner([] { throw std::bad_alloc(); }); }));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(reports[0].contains(QStringLiteral("dropped"))) << qPrintable(reports[0]);
    EXPECT_EQ(reports[0].count(QStringLiteral("  Call Stack: ")), 2);
}

TEST_F(ErrorConvention, ACatchBlockWithoutAScopeReportsItsOwnErrorNeverAnEarlierOne)
{
    // Leaves an earlier quiet error behind, to show that a later report does not reuse it.
    raiseBelowEvent(kErrFileNotFound);
    try {
        throw std::out_of_range("no scope");
    } catch (...) {
        reportCaughtError();
    }
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[1].startsWith(QStringLiteral("Subscript out of range: no scope \r\n")));
    EXPECT_FALSE(reports[1].contains(QStringLiteral("quiet")));
    // With no scope in this catch, the only call-stack line names no procedure: an empty name and
    // empty brackets.
    EXPECT_TRUE(reports[1].endsWith(test::dashesTo100(QStringLiteral("  Call Stack: () ")) + QStringLiteral("\r\n")));
}

TEST_F(ErrorConvention, ARaiseStartsANewErrorWithoutTheLinesOfOneDropped)
{
    EXPECT_FALSE(runEvent("Form1.bnGo_Click", [] {
        try {
            checkAll(QStringLiteral("/dropped"), 1);
        } catch (...) {
            // dropped, its lines not forgotten
        }
        // raiseError starts the new text at once, discarding the dropped error's lines even though
        // no procedure was entered in between.
        raiseError(kErrOverflow, QStringLiteral("Overflow"));
    }));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(reports[0].contains(QStringLiteral("dropped"))) << qPrintable(reports[0]);
    EXPECT_EQ(reports[0].count(QStringLiteral("  Call Stack: ")), 1);
}

}  // namespace
}  // namespace brindle
