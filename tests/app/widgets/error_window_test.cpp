// The error window as a user meets it: its texts and links, modal over the
// main window and modeless without it, the report file written first, the
// text on standard error even when no report can be written, and its place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "app/error.h"
#include "app/error_report.h"
#include "app/loaded_windows.h"
#include "app/settings_store.h"
#include "app/widgets/error_window.h"
#include "app/widgets/window_config.h"
#include "dialog_checks.h"
#include "mainwindow/widgets/main_window.h"
#include "support/fake_prompts.h"
#include "support/recording_desktop.h"
#include "support/temp_dir.h"
#include "support/widgets/ui_answers.h"

namespace brindle {
namespace {

using test::clickOn;
using test::controlOf;

// Each test gets its own settings store, and the documents folder used for error reports is
// redirected to a Documents path in the temporary folder. The previous ErrorReportFacts are saved
// here and put back in TearDown.
class ErrorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        savedFacts_ = errorReportFacts();
        // The lambda reads documents at call time, so a test that reassigns documents changes the
        // report folder of windows built afterwards.
        errorReportFacts().documentsFolder = [this] { return documents; };
    }
    void TearDown() override
    {
        // Closes every ErrorWindow left open, then delivers deferred deletes so closed windows are
        // destroyed before openErrorWindowCount is checked. A window still counted fails the test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ErrorWindow*>(w))
                w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openErrorWindowCount(), 0);
        // The sink is cleared before the facts and the store are restored, so nothing reported
        // during cleanup opens a window.
        setErrorSink(nullptr);
        errorReportFacts() = savedFacts_;
        resetSettingsStore();
    }

    QString reportFolder() const { return documents + QStringLiteral("/Brindle"); }
    // Counts only visible top-level error windows; hidden ones are ignored.
    QList<ErrorWindow*> shownErrorWindows() const
    {
        QList<ErrorWindow*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<ErrorWindow*>(w); e && e->isVisible())
                out << e;
        return out;
    }
    // A function-try-block that raises kErrFileNotFound inside an ErrorScope named
    // Form1.bnAbout_Click, then hands the caught exception to reportCaughtError. The description
    // becomes the first line of the report.
    static void failingEvent(const QString& description)
    try {
        const ErrorScope scope("Form1.bnAbout_Click");
        raiseError(kErrFileNotFound, description);
    } catch (...) {
        reportCaughtError();
    }

    test::TempDir dir;
    QString documents = dir.file(QStringLiteral("Documents"));
    test::FakePrompts prompts;
    test::RecordingDesktop desktop;

private:
    ErrorReportFacts savedFacts_;
};

// Every direction label has its exact text, and each of the three folder links shows the report
// folder path.
TEST_F(ErrorWindowTest, ShowsTheDirectionsWithTheReportFolderInEachOfItsThreeLinks)
{
    ErrorWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Program Error"));
    const struct {
        const char* name;
        const char* text;
    } texts[] = {
        {"sorryLabel", "Sorry, an error has occurred. Try to restart the program."},
        {"introLabel", "If the error occurs again, please send a message with an attached ErrorReport.txt file by "
                       "following these directions:"},
        {"sendToStep1Label", "1) Go to the folder (click to open folder):"},
        {"sendToStep2Label", "2) Locate the ErrorReport.txt file in this folder"},
        {"sendToStep3Label", "3) Attach the file to a new message in your mail program"},
        {"sendToStep4Label", "4) Send the file to support@brindle.example "},
        {"firstOrLabel", "OR"},
        {"mailLinkStep1Label", "1) Click the link below and your default email client will create a message"},
        {"supportMailLink", "support@brindle.example"},
        {"mailLinkStep2Label", "2) Attach the ErrorReport.txt file located in the folder (click to open folder):"},
        {"mailLinkStep3Label", "3) Send the mail"},
        {"secondOrLabel", "OR"},
        {"mailClientStep1Label", "1) Open your email client"},
        {"mailClientStep2Label", "2) Create a new email document"},
        {"mailClientStep3Label", "3) Attach the ErrorReport.txt file located in the folder (click to open folder):"},
        {"mailClientStep4Label", "4) Send the file to support@brindle.example "},
    };
    for (const auto& t : texts) {
        // The if avoids using a null label; controlOf has already failed the test for it.
        if (QLabel* label = controlOf<QLabel>(w, t.name)) {
            EXPECT_EQ(label->text(), QString::fromUtf8(t.text)) << t.name;
        }
    }
    for (const char* link : {"sendFromFolderLink", "mailLinkFolderLink", "mailClientFolderLink"}) {
        if (QLabel* label = controlOf<QLabel>(w, link)) {
            EXPECT_EQ(label->text(), reportFolder()) << link;
        }
    }
    EXPECT_EQ(controlOf<QPushButton>(w, "okButton")->text(), QStringLiteral("OK"));
    EXPECT_FALSE(controlOf<QLabel>(w, "exclamationIcon")->pixmap().isNull());
}

// With the report file present, each folder link asks the desktop to show the file itself, not the
// folder. The mail link opens a mailto with subject "Brindle v3.0 Error report", by mouse click
// and by Space once it has focus. That makes five requests in this order, with no message.
TEST_F(ErrorWindowTest, FolderLinksShowTheReportInTheFileManagerAndTheMailLinkStartsAMailToSupport)
{
    dir.write(QStringLiteral("Documents/Brindle/ErrorReport.txt"), "report");
    ErrorWindow w;
    w.show();
    for (const char* link : {"sendFromFolderLink", "mailLinkFolderLink", "mailClientFolderLink"})
        clickOn(controlOf(w, link));
    clickOn(controlOf(w, "supportMailLink"));
    // The keyboard reaches a link too.
    QWidget* mailLink = controlOf(w, "supportMailLink");
    mailLink->setFocus();
    QTest::keyClick(mailLink, Qt::Key_Space);

    const QString report = reportFolder() + QStringLiteral("/ErrorReport.txt");
    const QString mail = QStringLiteral("mailto:support@brindle.example?Subject=Brindle%20v3.0%20Error%20report");
    using Call = test::RecordingDesktop::Call;
    EXPECT_EQ(desktop.calls, QList<Call>({{QStringLiteral("show"), report},
                                          {QStringLiteral("show"), report},
                                          {QStringLiteral("show"), report},
                                          {QStringLiteral("link"), mail},
                                          {QStringLiteral("link"), mail}}));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Without a report file, a folder link makes no desktop request and shows the not-found message
// instead.
TEST_F(ErrorWindowTest, AFolderLinkToAReportThatWasNeverWrittenSaysSo)
{
    ErrorWindow w;
    w.show();
    clickOn(controlOf(w, "mailLinkFolderLink"));
    EXPECT_TRUE(desktop.calls.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The specified file was not found."));
}

// With the error-window sink and no main window loaded, two errors give two separate non-modal
// windows. Each description reaches standard error followed by a blank and CR LF. Both go into one
// ErrorReport.txt, which starts with the send-to line and separates the second report with blank
// lines.
TEST_F(ErrorWindowTest, WithoutTheMainWindowEachErrorOpensItsOwnModelessWindowAfterTheReport)
{
    test::CapturedStandardError standardError;
    setErrorSink(errorWindowSink());
    failingEvent(QStringLiteral("first"));
    failingEvent(QStringLiteral("second"));
    // text() restores standard error before reading the file, so later output is not captured.
    const QString err = standardError.text();
    EXPECT_TRUE(err.contains(QStringLiteral("first \r\n")));
    EXPECT_TRUE(err.contains(QStringLiteral("second \r\n")));
    const QList<ErrorWindow*> shown = shownErrorWindows();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_FALSE(shown[0]->isModal());
    EXPECT_FALSE(shown[1]->isModal());
    QFile file(reportFolder() + QStringLiteral("/ErrorReport.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.startsWith("Please send this file to support@brindle.example\r\n \r\nfirst \r\n"));
    EXPECT_TRUE(written.contains("\r\n\r\n\r\nsecond \r\n"));
    // Closing one window and delivering its deferred delete leaves a count of exactly one.
    shown[0]->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openErrorWindowCount(), 1);
}

// A LoadedWindow named kMainWindowName is enough to make the error window application-modal.
// failingEvent only returns after the window is closed, here by Escape from the focused OK button.
// The report file already exists when the window is shown.
TEST_F(ErrorWindowTest, WhileTheMainWindowIsLoadedTheWindowIsModalAndHoldsTheEventUntilEscape)
{
    test::CapturedStandardError standardError;
    setErrorSink(errorWindowSink());
    LoadedWindow mainWindow(kMainWindowName);
    bool answered = false;
    test::answerNextDialog<ErrorWindow>([&](ErrorWindow& d) {
        answered = true;
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
        // The report is complete before the window opens.
        EXPECT_TRUE(QFileInfo::exists(reportFolder() + QStringLiteral("/ErrorReport.txt")));
        EXPECT_EQ(d.focusWidget(), controlOf(d, "okButton"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    failingEvent(QStringLiteral("modal"));
    EXPECT_TRUE(answered);
    EXPECT_EQ(openErrorWindowCount(), 0);
    EXPECT_TRUE(standardError.text().contains(QStringLiteral("modal \r\n")));
}

// Documents is made a file, so the report folder cannot be created. The error still reaches
// standard error, starting with the description and including the failing scope's call-stack line.
// One window is shown, its links still name the intended folder, and that folder is never made.
TEST_F(ErrorWindowTest, AReportFolderThatCannotBeMadeStillShowsTheWindowAndTheTextOnStandardError)
{
    dir.write(QStringLiteral("Documents"), "a file, not a folder");
    test::CapturedStandardError standardError;
    setErrorSink(errorWindowSink());
    failingEvent(QStringLiteral("Nowhere to write"));
    const QString err = standardError.text();
    EXPECT_TRUE(err.startsWith(QStringLiteral("Nowhere to write \r\n"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("  Call Stack: Form1.bnAbout_Click() ")));
    ASSERT_EQ(shownErrorWindows().size(), 1);
    EXPECT_EQ(controlOf<QLabel>(*shownErrorWindows()[0], "sendFromFolderLink")->text(), reportFolder());
    EXPECT_FALSE(QFileInfo::exists(reportFolder()));
}

// The documents-folder lookup itself raises an error while the window for the first error is being
// built. Both errors reach standard error, the second with the call stack Form11.Form_Load, and
// only the first error's window is shown.
TEST_F(ErrorWindowTest, AnErrorWhileTheWindowIsBuiltIsReportedWithoutAnEndlessRowOfWindows)
{
    errorReportFacts().documentsFolder = []() -> QString {
        raiseError(kErrPathNotFound, QStringLiteral("No documents folder"));
    };
    test::CapturedStandardError standardError;
    setErrorSink(errorWindowSink());
    failingEvent(QStringLiteral("first"));
    const QString err = standardError.text();
    EXPECT_TRUE(err.startsWith(QStringLiteral("first \r\n"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("No documents folder \r\n")));
    EXPECT_TRUE(err.contains(QStringLiteral("  Call Stack: Form11.Form_Load() ")));
    // The one window of the first error, with its directions.
    ASSERT_EQ(shownErrorWindows().size(), 1);
    EXPECT_EQ(controlOf<QLabel>(*shownErrorWindows()[0], "sorryLabel")->text(),
              QStringLiteral("Sorry, an error has occurred. Try to restart the program."));
}

// The help button goes through MainWindow::urlOpener, and the replacement raises an error on its
// first call only. The modal error window is closed by its close box, after which no modal widget
// remains. A second click then opens the help file's URL once, and standard error names the help
// button's handler scope.
TEST_F(ErrorWindowTest, AfterTheCloseBoxTheMainWindowThatHadTheErrorIsUsable)
{
    test::CapturedStandardError standardError;
    setErrorSink(errorWindowSink());
    MainWindow w;
    w.setUp();
    w.show();
    QList<QUrl> opened;
    bool failOnce = true;
    auto savedOpener = MainWindow::urlOpener();
    MainWindow::urlOpener() = [&](const QUrl& u) {
        if (failOnce) {
            failOnce = false;
            raiseError(kErrInternal, QStringLiteral("The desktop is gone"));
        }
        opened << u;
        return true;
    };
    auto* help = controlOf<QPushButton>(w, "helpButton");
    const QString manual = dir.write(QStringLiteral("index.html"), "<html></html>");
    w.setHelpFile(manual);
    bool answered = false;
    test::answerNextDialog<ErrorWindow>([&](ErrorWindow& d) {
        answered = true;
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
        d.close();  // the close box
    });
    clickOn(help);
    EXPECT_TRUE(answered);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(openErrorWindowCount(), 0);
    // The same button now does its work.
    clickOn(help);
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(manual)}));
    // The original opener is put back so later tests do not use the test's lambda.
    MainWindow::urlOpener() = savedOpener;
    EXPECT_TRUE(standardError.text().contains(QStringLiteral("Form1.bnHelp_Click")));
}

// isWindowLoaded holds from MainWindow's construction and becomes false as soon as it is closed,
// not only once it is destroyed. An error after that gets a non-modal window.
TEST_F(ErrorWindowTest, TheMainWindowCountsAsLoadedFromItsConstructionUntilItUnloads)
{
    EXPECT_FALSE(isWindowLoaded(kMainWindowName));
    {
        MainWindow w;
        EXPECT_TRUE(isWindowLoaded(kMainWindowName));
        w.setUp();
        w.show();
        w.close();
        EXPECT_FALSE(isWindowLoaded(kMainWindowName));
    }
    EXPECT_FALSE(isWindowLoaded(kMainWindowName));
    // An error after the unload opens a modeless window: nothing waits on it.
    setErrorSink(errorWindowSink());
    test::CapturedStandardError standardError;
    failingEvent(QStringLiteral("after the main window"));
    ASSERT_EQ(shownErrorWindows().size(), 1);
    EXPECT_FALSE(shownErrorWindows()[0]->isModal());
}

// ErrorMessage positions live under Windows\ErrorMessage. A stored position is restored on show,
// OK hides the window and stores the moved position, and a new window opens there.
TEST_F(ErrorWindowTest, RestoresAStoredPositionAndStoresAMovedOne)
{
    EXPECT_EQ(placementSection(PlacementWindow::ErrorMessage), QStringLiteral("Windows\\ErrorMessage"));
    test::storePosition(PlacementWindow::ErrorMessage, QPoint(100, 50));
    {
        ErrorWindow w;
        w.show();
        EXPECT_EQ(w.pos(), QPoint(100, 50));
        w.move(120, 90);
        clickOn(controlOf(w, "okButton"));
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(test::storedPosition(PlacementWindow::ErrorMessage), QPoint(120, 90));
    ErrorWindow again;
    again.show();
    EXPECT_EQ(again.pos(), QPoint(120, 90));
}

// Runs once with the normal documents folder and once with a deeply nested one, whose path the
// folder links then show. The window must still reach 90 percent of its designed size, and every
// caption must fit. Its grab must match its size times the device pixel ratio.
TEST_F(ErrorWindowTest, NoCaptionIsClippedAtTheDesignedSizeNorWithALongReportFolder)
{
    for (const QString& docs :
         {documents, dir.file(QStringLiteral("a folder with a rather long name/and another one below it/"
                                             "and a third level of folders/Documents"))}) {
        documents = docs;
        ErrorWindow w;
        w.show();
        EXPECT_GE(w.width(), pixelsAcross(7680) * 9 / 10) << w.width();
        EXPECT_GE(w.height(), pixelsDown(9810) * 9 / 10) << w.height();
        test::expectNoCaptionClipped(w);
        EXPECT_EQ(controlOf(w, "mailClientStep4Label")->font(), commonFont());
        const QImage shot = w.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), w.size() * shot.devicePixelRatio());
    }
}

}  // namespace
}  // namespace brindle
