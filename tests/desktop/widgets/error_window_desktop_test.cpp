// The error window as a failed command opens it over the main window, on
// small screens under a window manager: with a report folder whose path is
// long and has no blank, it fits the screen, OK shows, and the folder links
// break onto more lines rather than widen the window. Opened by a damaged
// setting while the main window is set up, before any window of the program
// has a frame, it fits the screen with its own frame too.
#include <QFile>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include "app/error_report.h"
#include "app/widgets/error_window.h"
#include "app/widgets/link_label.h"
#include "app/widgets/window_config.h"
#include "desktop_fixture.h"
#include "mainwindow/widgets/main_window_fixture.h"
#include "support/widgets/ui_answers.h"

namespace brindle::test {
namespace {

class ErrorWindowOnDesktop : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SKIP_WITHOUT_DESKTOP();
        savedFacts_ = errorReportFacts();
    }
    void TearDown() override
    {
        errorReportFacts() = savedFacts_;
        MainWindowTest::TearDown();
    }

    static QRect onScreen(const QWidget* c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); }

    // Opens the error window the way a failed event does and checks it as
    // shown; `documentsLength` is the length of the documents folder's path.
    void checkFitsTheScreen(QSize screen, int documentsLength, bool linksBreak)
    {
        ASSERT_EQ(screenSize(), screen) << "the desktop this suite runs on";
        QString documents = dir.path() + QStringLiteral("/");
        documents += QString(documentsLength - documents.size(), QLatin1Char('D'));
        ASSERT_EQ(documents.size(), documentsLength);
        errorReportFacts().documentsFolder = [documents] { return documents; };
        w->setUp();
        showFramed(w.get());
        setErrorSink(errorWindowSink());

        bool checked = false;
        answerNextDialog<ErrorWindow>([&](ErrorWindow& e) {
            EXPECT_TRUE(waitFramed(&e));
            waitSettled(&e);
            const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_TRUE(room.contains(frameOf(&e))) << ::testing::PrintToString(frameOf(&e));
            auto* ok = e.findChild<QPushButton*>(QStringLiteral("okButton"));
            EXPECT_TRUE(ok && room.contains(onScreen(ok)));
            // Every link shows its whole text inside the window, without
            // scrolling sideways.
            const auto* scroller = e.findChild<QScrollArea*>(QStringLiteral("directionsScroller"));
            ASSERT_NE(scroller, nullptr);
            for (const char* name : {"sendFromFolderLink", "mailLinkFolderLink", "mailClientFolderLink"}) {
                SCOPED_TRACE(name);
                auto* link = e.findChild<LinkLabel*>(QString::fromLatin1(name));
                ASSERT_NE(link, nullptr);
                EXPECT_EQ(link->text(), documents + QStringLiteral("/Brindle"));
                if (linksBreak) {
                    // Too long for one line: it must break.
                    EXPECT_GT(link->fontMetrics().horizontalAdvance(link->text()), link->width());
                    EXPECT_GE(link->height(), 2 * link->fontMetrics().height());
                }
                EXPECT_GE(link->height(), link->heightForWidth(link->width()));
                const QRect inView(link->mapTo(scroller->viewport(), QPoint(0, 0)), link->size());
                EXPECT_LE(inView.right(), scroller->viewport()->width() - 1);
                EXPECT_GE(inView.left(), 0);
            }
            // What does not fit the screen's height scrolls; the end of the
            // directions can be reached.
            QScrollBar* bar = scroller->verticalScrollBar();
            bar->setValue(bar->maximum());
            auto* last = e.findChild<QLabel*>(QStringLiteral("mailClientStep4Label"));
            ASSERT_NE(last, nullptr);
            const QRect lastInView(last->mapTo(scroller->viewport(), QPoint(0, 0)), last->size());
            EXPECT_TRUE(scroller->viewport()->rect().contains(lastInView));
            checked = true;
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        try {
            const ErrorScope scope("Form1.bnAbout_Click");
            raiseError(kErrFileNotFound, QStringLiteral("a test failure"));
        } catch (...) {
            reportCaughtError();
        }
        EXPECT_TRUE(checked);
        setErrorSink(nullptr);
    }

private:
    ErrorReportFacts savedFacts_;
};

class ErrorWindowOn1024x600 : public ErrorWindowOnDesktop {};
class ErrorWindowOn1024x768 : public ErrorWindowOnDesktop {};

TEST_F(ErrorWindowOn1024x600, FitsTheScreenWithAShortOrALongReportFolder)
{
    for (const int length : {40, 195}) {
        SCOPED_TRACE(length);
        checkFitsTheScreen(QSize(1024, 600), length, length > 100);
    }
}

TEST_F(ErrorWindowOnDesktop, BeforeAnyFrameIsKnownItExpectsOneAtLeastAsLargeAsTheWindowManagers)
{
    for (const QWidget* shown : QApplication::topLevelWidgets())
        ASSERT_FALSE(shown->isVisible());
    const QMargins expected = expectedFrameMargins(nullptr);
    w->setUp();
    showFramed(w.get());
    const QMargins frame = w->windowHandle()->frameMargins();
    ASSERT_GT(frame.top(), 0);
    EXPECT_GE(expected.top(), frame.top());
    EXPECT_GE(expected.bottom(), frame.bottom());
    EXPECT_GE(expected.left(), frame.left());
    EXPECT_GE(expected.right(), frame.right());
    // Once a window is framed, its frame is the one expected.
    EXPECT_EQ(expectedFrameMargins(nullptr), frame);
}

TEST_F(ErrorWindowOn1024x600, OpenedByADamagedSettingAtStartItFitsTheScreenWithItsFrame)
{
    ASSERT_EQ(screenSize(), QSize(1024, 600)) << "the desktop this suite runs on";
    // A settings file with one value edited by hand into one no control takes.
    const QString file = dir.file(QStringLiteral("edited.ini"));
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\nFolders\\OutputFolderMode=7\n");
    ini.close();
    resetSettingsStore(file);
    const QString documents = dir.path();
    errorReportFacts().documentsFolder = [documents] { return documents; };
    setErrorSink(errorWindowSink());
    for (const QWidget* shown : QApplication::topLevelWidgets())
        ASSERT_FALSE(shown->isVisible()) << "a window that was framed before the start";

    bool checked = false;
    answerNextDialog<ErrorWindow>([&](ErrorWindow& e) {
        // A failed check must not leave the window waiting for a person.
        const auto closeAnyway = qScopeGuard([&e] {
            if (e.isVisible())
                e.reject();
        });
        // The main window is still being set up: nothing of the program has
        // a frame to go by.
        EXPECT_FALSE(w->isVisible());
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(waitFramed(&e));
        EXPECT_TRUE(room.contains(frameOf(&e))) << "as it opens: " << ::testing::PrintToString(frameOf(&e));
        waitSettled(&e);
        // The title bar is part of what must fit.
        EXPECT_LT(frameOf(&e).top(), e.geometry().top());
        EXPECT_TRUE(room.contains(frameOf(&e))) << ::testing::PrintToString(frameOf(&e));
        auto* ok = e.findChild<QPushButton*>(QStringLiteral("okButton"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(room.contains(onScreen(ok))) << ::testing::PrintToString(onScreen(ok));
        // No larger room was left unused: the window fills the screen's
        // height with its frame, as it scrolls.
        EXPECT_GE(frameOf(&e).height(), room.height() - 2);
        checked = true;
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    w->setUp();
    EXPECT_TRUE(checked);
    EXPECT_EQ(openErrorWindowCount(), 0);
    setErrorSink(nullptr);
    // The start goes on with the damaged value at its default.
    showFramed(w.get());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ErrorWindowOn1024x768, FitsTheScreenWithALongReportFolder) { checkFitsTheScreen(QSize(1024, 768), 195, true); }

}  // namespace
}  // namespace brindle::test
