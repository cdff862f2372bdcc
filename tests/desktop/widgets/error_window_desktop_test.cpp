// The error window as a failed command opens it over the main window, on
// small screens under a window manager: with a report folder whose path is
// long and has no blank, it fits the screen, OK shows, and the folder links
// break onto more lines rather than widen the window.
#include <QScrollArea>
#include <QScrollBar>

#include "app/error_report.h"
#include "app/widgets/error_window.h"
#include "app/widgets/link_label.h"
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

TEST_F(ErrorWindowOn1024x768, FitsTheScreenWithALongReportFolder) { checkFitsTheScreen(QSize(1024, 768), 195, true); }

}  // namespace
}  // namespace brindle::test
