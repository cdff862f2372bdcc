// The error report file: where it goes, its exact bytes, the size texts, the
// retry of a refused open, and that a report that cannot be written changes
// nothing else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <map>

#include "app/error.h"
#include "app/error_report.h"
#include "app/globals.h"
#include "error_fixture.h"
#include "support/temp_dir.h"

namespace brindle {
namespace {

class ErrorReport : public test::ErrorFixture {
protected:
    // The base fixture runs first, then every outside fact the report file draws on is replaced.
    // These are a documents folder inside the temp dir, a fixed program folder, the executable
    // name and size, and free space read from the freeBytes map. They also include a fixed OS
    // description, a fake clock, and a pause that never sleeps.
    void SetUp() override
    {
        ErrorFixture::SetUp();
        savedFacts_ = errorReportFacts();
        savedManifest_ = gManifestPresent;
        savedRuntime_ = gRuntimePresent;
        ErrorReportFacts& f = errorReportFacts();
        f.documentsFolder = [this] { return dir.file(QStringLiteral("Documents")); };
        f.programFolder = [] { return QStringLiteral("/opt/brindle"); };
        f.executableName = [] { return QStringLiteral("brindle"); };
        f.executableSize = [] { return int64_t(2048); };
        // at() throws std::out_of_range for a path with no entry, which lets a test make one
        // report line fail.
        f.freeBytes = [this](const QString& path) { return freeBytes.at(path); };
        f.systemVersion = [] {
            return platform::SystemVersion{QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                                           QStringLiteral("6.1.0-18-amd64"),
                                           QStringLiteral("#1 SMP PREEMPT_DYNAMIC"), QStringLiteral("x86_64")};
        };
        f.steadyMilliseconds = [this] { return clockMs; };
        // Each wait is recorded and added to clockMs instead of sleeping. onPause then lets a test
        // change the disk between tries.
        f.pause = [this](int ms) {
            pauses << ms;
            clockMs += ms;
            if (onPause)
                onPause();
        };
        freeBytes[QStringLiteral("/opt/brindle")] = 999;
        // 1536 is chosen to show the KB form: 1536 / 1024 = 1.50.
        freeBytes[reportFolder()] = 1536;
        gManifestPresent = false;
        gRuntimePresent = true;
    }
    void TearDown() override
    {
        errorReportFacts() = savedFacts_;
        gManifestPresent = savedManifest_;
        gRuntimePresent = savedRuntime_;
        ErrorFixture::TearDown();
    }

    QString reportFolder() const { return dir.file(QStringLiteral("Documents/Brindle")); }
    QString reportFile() const { return reportFolder() + QStringLiteral("/ErrorReport.txt"); }
    QByteArray reportBytes() const
    {
        QFile f(reportFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    // An event handler that fails with this description; returns its text.
    QString failWith(const QString& description)
    {
        try {
            const ErrorScope scope("Form1.bnAbout_Click");
            // errno is cleared so that no leftover system error adds an API Error line to the
            // text.
            errno = 0;
            raiseError(kErrFileNotFound, description);
        } catch (...) {
            reportCaughtError();
        }
        // Returns an empty string when nothing was reported.
        return reports.isEmpty() ? QString() : reports.last();
    }

    test::TempDir dir;
    std::map<QString, int64_t> freeBytes;
    int64_t clockMs = 0;
    QList<int> pauses;
    std::function<void()> onPause;

private:
    ErrorReportFacts savedFacts_;
    bool savedManifest_ = false;
    bool savedRuntime_ = false;
};

// The block that follows every error text, with this machine's fake facts.
QString machineLines(const QString& reportFolder)
{
    // Free space under 1000 bytes shows as a plain count, and 1536 and 2048 show the KB form with
    // the full count. Manifest and Runtime library print the globals set in SetUp as False and
    // True.
    return QStringLiteral("Program path: /opt/brindle\r\n"
                          "Error report path: ") +
           reportFolder +
           QStringLiteral("\r\n"
                          "Free space (Program): 999 bytes\r\n"
                          "Free space (Error): 1.50 KB (1,536 bytes)\r\n"
                          "File name : brindle\r\n"
                          "File size : 2.00 KB (2,048 bytes)\r\n"
                          "Manifest: False\r\n"
                          "Runtime library: True\r\n"
                          "OS: Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64 build #1 SMP PREEMPT_DYNAMIC (x86_64)\r\n"
                          "\r\n"
                          "\r\n");
}

TEST_F(ErrorReport, TheFirstReportCreatesFolderAndFileWithTheHeaderAndTheSecondIsAppendedWithoutIt)
{
    // Only Documents exists. The Brindle folder beneath it must be made by writeErrorReport.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("Documents"))));
    const QString first = failWith(QStringLiteral("File not found: Größe 日本.txt"));
    EXPECT_TRUE(writeErrorReport(first));

    // A new file opens with the support line and a line holding a single space. Every report is
    // followed by an empty line and the machine lines.
    const QString firstReport =
        QStringLiteral("Please send this file to support@brindle.example\r\n"
                       " \r\n"
                       "File not found: Größe 日本.txt \r\n"
                       "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
                       "  Method: Form1.bnAbout_Click \r\n"
                       "  Number: 53 = &H35 = OBJECT_ERROR_BASE(&H80040000) + 2147221557 = ERRMAP_APP_FIRST "
                       "+ 2147216359 \r\n"
                       "  Source: Brindle \r\n"
                       "  Description: File not found: Größe 日本.txt\r\n"
                       "  Call Stack: Form1.bnAbout_Click() ----------------------------------------------------------------\r\n"
                       "\r\n") +
        machineLines(reportFolder());
    EXPECT_EQ(reportBytes(), firstReport.toUtf8());
    // Non-ASCII text is written as UTF-8, not squeezed into one byte per letter.
    EXPECT_TRUE(reportBytes().contains("Gr\xC3\xB6\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC.txt"));

    const QString second = failWith(QStringLiteral("Second"));
    EXPECT_TRUE(writeErrorReport(second));
    // An existing file gets no header: the second report is appended as its text, CRLF, then the
    // machine lines.
    const QString secondReport = second + QStringLiteral("\r\n") + machineLines(reportFolder());
    EXPECT_TRUE(second.startsWith(QStringLiteral("Second \r\n")));
    EXPECT_EQ(reportBytes(), (firstReport + secondReport).toUtf8());
}

TEST_F(ErrorReport, AMissingDocumentsFolderIsCreatedWithTheReportFolder)
{
    EXPECT_TRUE(writeErrorReport(failWith(QStringLiteral("x"))));
    EXPECT_TRUE(reportBytes().startsWith("Please send this file to support@brindle.example\r\n \r\nx \r\n"));
}

TEST_F(ErrorReport, AnEmptyTextWritesNothing)
{
    EXPECT_TRUE(writeErrorReport(QString()));
    // Empty text counts as success yet creates nothing at all, not even the folder.
    EXPECT_FALSE(QFileInfo::exists(reportFolder()));
}

TEST_F(ErrorReport, AFolderThatCannotBeMadeGivesNoReportAndLeavesTheErrorAsItWas)
{
    // A file where the documents folder should be: nothing can be made below it.
    dir.write(QStringLiteral("Documents"), "not a folder");
    const QString text = failWith(QStringLiteral("x"));
    // The saved error is read before the write so the test can show the report's own failure is
    // not recorded over it.
    const SavedError before = savedError();
    EXPECT_FALSE(writeErrorReport(text));
    EXPECT_FALSE(QFileInfo::exists(reportFile()));
    EXPECT_EQ(savedError().text, before.text);
    EXPECT_EQ(savedError().number, before.number);
    // A folder that cannot be made is never retried, so no pause is taken.
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(ErrorReport, ARefusedOpenIsTriedEvery200MsForALittleOverASecond)
{
    // A folder in the file's place: every open is refused.
    ASSERT_TRUE(QDir().mkpath(reportFile()));
    // The tries at 0, 200, 400, 600, 800 and 1000 ms each fail and pause. The sixth pause takes
    // the fake clock to 1200, past 1000, and writing gives up, leaving the blocking folder in
    // place.
    EXPECT_FALSE(writeErrorReport(failWith(QStringLiteral("x"))));
    // Tries at 0, 200, ... 1000 ms; the pause that passes 1000 ms ends it.
    EXPECT_EQ(pauses, QList<int>({200, 200, 200, 200, 200, 200}));
    EXPECT_TRUE(QFileInfo(reportFile()).isDir());
}

TEST_F(ErrorReport, AnOpenThatSucceedsOnALaterTryWritesTheWholeReport)
{
    ASSERT_TRUE(QDir().mkpath(reportFile()));
    // The blocking folder is removed during the second pause, so the third try opens the file.
    onPause = [this] {
        if (pauses.size() == 2)
            QDir().rmdir(reportFile());
    };
    const QString text = failWith(QStringLiteral("x"));
    EXPECT_TRUE(writeErrorReport(text));
    EXPECT_EQ(pauses.size(), 2);
    // The file did exist (as a folder) when the report began, so it gets no header.
    EXPECT_EQ(reportBytes(), (text + QStringLiteral("\r\n") + machineLines(reportFolder())).toUtf8());
}

TEST_F(ErrorReport, AFailureInALineEndsTheReportThereKeepingTheLinesBefore)
{
    // Without this entry, freeBytes.at throws while the "Free space (Error)" line is built. The
    // lines already written stay in the file.
    freeBytes.erase(reportFolder());  // the second free-space line fails
    const QString text = failWith(QStringLiteral("x"));
    const SavedError before = savedError();
    EXPECT_FALSE(writeErrorReport(text));
    const QString expected = QStringLiteral("Please send this file to support@brindle.example\r\n \r\n") + text +
                             QStringLiteral("\r\nProgram path: /opt/brindle\r\nError report path: ") + reportFolder() +
                             QStringLiteral("\r\nFree space (Program): 999 bytes\r\n");
    EXPECT_EQ(reportBytes(), expected.toUtf8());
    // The failure inside the report did not become the error being reported.
    EXPECT_EQ(savedError().text, before.text);
    EXPECT_EQ(savedError().description, before.description);
}

TEST_F(ErrorReport, AFullDiskEndsTheReportWithoutAnError)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    // A name with a separator is the whole path: every write there fails as on a full disk.
    const QString text = failWith(QStringLiteral("x"));
    const SavedError before = savedError();
    // /dev/full opens but refuses every write, so no open is retried and pauses stays empty. The
    // failure is still reported as false without touching the saved error.
    EXPECT_FALSE(writeErrorReport(text, QStringLiteral("/dev/full")));
    EXPECT_EQ(savedError().text, before.text);
    EXPECT_TRUE(pauses.isEmpty());
}

// The sizes do not need the fixture. The test sets and restores the default locale itself, because
// grouping and decimal marks follow it.
TEST(ErrorReportSizes, CutToThreeCharactersWithTheUnitAndTheFullCount)
{
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    constexpr int64_t kKB = 1024;
    constexpr int64_t kGB = kKB * kKB * kKB;
    // Values are cut, not rounded, to three characters: 1000 / 1024 = 0.976 gives 0.97, 12345 /
    // 1024 = 12.06 gives 12.0, and 123456789 / 1048576 = 117.7 gives 117. A unit moves up once the
    // value reaches 1000 of it, so 1,024,000 bytes, which is 1000 KB, shows as 0.97 MB. Below 1000
    // bytes only the count shows.
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {999, "999 bytes"},
        {1000, "0.97 KB (1,000 bytes)"},
        {1023, "0.99 KB (1,023 bytes)"},
        {1024, "1.00 KB (1,024 bytes)"},
        {1536, "1.50 KB (1,536 bytes)"},
        {2048, "2.00 KB (2,048 bytes)"},
        {10 * kKB, "10.0 KB (10,240 bytes)"},
        {12345, "12.0 KB (12,345 bytes)"},
        {100 * kKB, "100 KB (102,400 bytes)"},
        {1023999, "999 KB (1,023,999 bytes)"},
        {1024000, "0.97 MB (1,024,000 bytes)"},
        {123456789, "117 MB (123,456,789 bytes)"},
        {10 * kGB, "10.0 GB (10,737,418,240 bytes)"},
        {999 * kGB, "999 GB (1,072,668,082,176 bytes)"},
        {1000 * kGB, "0.97 TB (1,073,741,824,000 bytes)"},
        {1024 * kGB, "1.00 TB (1,099,511,627,776 bytes)"},
        {1024 * 1024 * kGB, "1.00 PB (1,125,899,906,842,624 bytes)"},
        {1024 * 1024 * 1024 * kGB, "1.00 EB (1,152,921,504,606,846,976 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sizeText(c.bytes, true), QString::fromLatin1(c.text)) << c.bytes;
    // With false the parenthesised full count is left off, while a size under 1000 stays a plain
    // count.
    EXPECT_EQ(sizeText(1536, false), QStringLiteral("1.50 KB"));
    EXPECT_EQ(sizeText(999, false), QStringLiteral("999 bytes"));
    // The user's separators.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German swaps the marks: a decimal comma in 1,50 and a thousands dot in 1.536.
    EXPECT_EQ(sizeText(1536, true), QStringLiteral("1,50 KB (1.536 bytes)"));
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace brindle
