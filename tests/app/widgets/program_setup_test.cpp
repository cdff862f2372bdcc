// What the program installs before start-up: its message boxes, the interim
// error sink and the start-up steps that load the report windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/error.h"
#include "app/messages.h"
#include "app/settings_store.h"
#include "app/widgets/message_box_prompts.h"
#include "app/widgets/program_setup.h"
#include "mainwindow/widgets/main_window.h"
#include "renaming/widgets/report_window.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

// Checks icons and button sets against QMessageBox values, and the answer taken from a clicked
// code, including a box closed with no button.
TEST(MessageBoxPromptsTest, MapsIconsButtonsAndAnswers)
{
    EXPECT_EQ(messageBoxIcon(MsgIcon::None), QMessageBox::NoIcon);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Information), QMessageBox::Information);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Exclamation), QMessageBox::Warning);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Critical), QMessageBox::Critical);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Question), QMessageBox::Question);
    EXPECT_EQ(messageBoxButtons(MsgButtons::Ok), QMessageBox::Ok);
    EXPECT_EQ(messageBoxButtons(MsgButtons::OkCancel), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(messageBoxButtons(MsgButtons::YesNo), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(messageBoxButtons(MsgButtons::YesNoCancel), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    struct Case {
        int clicked;
        MsgButtons buttons;
        MsgAnswer answer;
    };
    const Case cases[] = {
        {QMessageBox::Ok, MsgButtons::Ok, MsgAnswer::Ok},
        {QMessageBox::Cancel, MsgButtons::OkCancel, MsgAnswer::Cancel},
        {QMessageBox::Yes, MsgButtons::YesNo, MsgAnswer::Yes},
        {QMessageBox::No, MsgButtons::YesNoCancel, MsgAnswer::No},
        // Closed without a button: never a "yes".
        {-1, MsgButtons::Ok, MsgAnswer::Ok},
        {-1, MsgButtons::OkCancel, MsgAnswer::Cancel},
        {-1, MsgButtons::YesNo, MsgAnswer::No},
        {-1, MsgButtons::YesNoCancel, MsgAnswer::Cancel},
    };
    // The clicked code is streamed so that a failure names the row.
    for (const Case& c : cases)
        EXPECT_EQ(messageBoxAnswer(c.clicked, c.buttons), c.answer) << c.clicked;
}

// The box runs modally inside message, so the timer, which is started before the call, does the
// answering from within the box's own event loop.
TEST(MessageBoxPromptsTest, ShowsABoxWithTheProgramTitleAndReturnsTheClickedButton)
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Answers the box once it is up; gives up (closing whatever is modal) so
    // that the test can never wait for a person.
    int tries = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->standardButtons());
            // Pressing No, which is not the first button, ties the result to the click.
            box->button(QMessageBox::No)->click();
            answer.stop();
        } else if (++tries > 500) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            answer.stop();
        }
    });
    answer.start();
    MessageBoxPrompts boxes;
    const MsgAnswer a = boxes.message(QStringLiteral("Delete it?"), MsgIcon::Question, MsgButtons::YesNo);
    EXPECT_EQ(a, MsgAnswer::No);
    EXPECT_EQ(title, QStringLiteral("Brindle"));
    EXPECT_EQ(text, QStringLiteral("Delete it?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, int(QMessageBox::Yes | QMessageBox::No));
}

// The error text goes through the sink into a recording FakePrompts, so no real box opens.
TEST(MessageBoxPromptsTest, TheErrorSinkShowsTheTextInACriticalBox)
{
    test::FakePrompts prompts;
    messageBoxErrorSink()(QStringLiteral("Error 53: File not found"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Error 53: File not found"));
    EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::Ok);
}

// Gives each start-up test its own settings file and an error list, and restores all the global
// state it touched afterwards so that tests stay independent.
class ProgramStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings go to a file in the temporary directory, so placement written when windows
        // close lands there.
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        // Errors raised during start-up are collected instead of shown, so a test can assert that
        // there were none.
        setErrorSink([this](const QString& t) { errors << t; });
    }
    void TearDown() override
    {
        // gMainWindow tests false once the window has been deleted, so the window is closed here
        // only if a test left it open.
        if (gMainWindow) {
            gMainWindow->setQuitOnClose(false);
            gMainWindow->close();
        }
        // Flushing DeferredDelete events runs pending deleteLater calls, so the windows are gone
        // before the next test begins.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseInstanceLock();
        // The sink's lambda captures this, so leaving it installed would leave a dangling pointer
        // once the fixture is destroyed.
        setErrorSink(nullptr);
        resetSettingsStore();
        lngEng();
    }
    test::TempDir dir;
    test::FakePrompts prompts;
    QStringList errors;
};

TEST_F(ProgramStartup, FillsTheMessagesAndLoadsBothReportsHiddenUntilTheWindowCloses)
{
    // Clearing the message first shows that start-up itself fills it in.
    lngOSNotSupported.clear();
    StartupHooks hooks = programStartupHooks();
    // The lock file sits in the temporary directory next to the settings file, and TearDown
    // releases it again.
    hooks.lockFile = dir.file(QStringLiteral("s.ini.instance"));
    // Running means start-up went all the way through and left the main window up.
    ASSERT_EQ(Main(hooks), StartupOutcome::Running);
    EXPECT_EQ(lngOSNotSupported, QStringLiteral("Brindle supports only Windows 2000/XP/2003/Vista"));
    ASSERT_TRUE(gMainWindow);
    ASSERT_TRUE(gFileErrorReport);
    ASSERT_TRUE(gFileConflictReport);
    EXPECT_EQ(gFileErrorReport->windowTitle(), QStringLiteral("Renaming failure"));
    EXPECT_EQ(gFileConflictReport->windowTitle(), QStringLiteral("Resolved conflicts"));
    // Both reports are loaded at start-up but stay hidden.
    EXPECT_TRUE(gFileErrorReport->isHidden());
    EXPECT_TRUE(gFileConflictReport->isHidden());
    // The error report is parented to the main window, which ties its lifetime to that window.
    EXPECT_EQ(gFileErrorReport->parentWidget(), gMainWindow.data());

    gMainWindow->setQuitOnClose(false);
    gMainWindow->close();
    // The pointers are expected to be null only after the posted deletes have been processed here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gMainWindow);
    EXPECT_FALSE(gFileErrorReport);
    EXPECT_FALSE(gFileConflictReport);
    // A width key in each report's section shows that each report saved its placement as it
    // closed.
    EXPECT_TRUE(settingsStore().contains(QStringLiteral("Windows\\FileErrorReport"), QStringLiteral("MainWidth")));
    EXPECT_TRUE(settingsStore().contains(QStringLiteral("Windows\\FileConflictReport"), QStringLiteral("MainWidth")));
    // On failure the collected errors are printed, showing what went wrong during start-up.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
