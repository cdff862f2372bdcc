// What the program installs before start-up: the start-up steps that fill the
// message table and load the report windows.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/error.h"
#include "app/messages.h"
#include "app/settings_store.h"
#include "mainwindow/widgets/main_window.h"
#include "program/program_setup.h"
#include "renaming/widgets/report_window.h"
#include "started_program.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

// Points the settings store at a temporary file and gathers every raised error. TearDown closes
// the program and detaches the sink, then resets the store and reloads the English messages that
// the test clears.
class ProgramStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        setErrorSink([this](const QString& t) { errors << t; });
    }
    void TearDown() override
    {
        test::closeStartedProgram();
        setErrorSink(nullptr);
        resetSettingsStore();
        loadEnglishMessages();
    }
    test::TempDir dir;
    test::FakePrompts prompts;
    QStringList errors;
};

TEST_F(ProgramStartup, FillsTheMessagesAndLoadsBothReportsHiddenUntilTheWindowCloses)
{
    // Cleared first, so the check below shows that start-up's fill step set it again.
    msgOsNotSupported.clear();
    StartupHooks hooks = programStartupHooks();
    // Keeps the single-copy lock in the temporary folder beside the settings.
    hooks.lockFile = dir.file(QStringLiteral("s.ini.instance"));
    ASSERT_EQ(startProgram(hooks), StartupOutcome::Running);
    EXPECT_EQ(msgOsNotSupported, QStringLiteral("Brindle supports only Windows 2000/XP/2003/Vista"));
    ASSERT_TRUE(gMainWindow);
    ASSERT_TRUE(gFailureReportWindow);
    ASSERT_TRUE(gConflictReportWindow);
    EXPECT_EQ(gFailureReportWindow->windowTitle(), QStringLiteral("Renaming failure"));
    EXPECT_EQ(gConflictReportWindow->windowTitle(), QStringLiteral("Resolved conflicts"));
    EXPECT_TRUE(gFailureReportWindow->isHidden());
    EXPECT_TRUE(gConflictReportWindow->isHidden());
    EXPECT_EQ(gFailureReportWindow->parentWidget(), gMainWindow.data());

    // Without this, closing the main window would end the test's application.
    gMainWindow->setQuitOnClose(false);
    gMainWindow->close();
    // Runs the deferred deletions, so the global window pointers read as null below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gMainWindow);
    EXPECT_FALSE(gFailureReportWindow);
    EXPECT_FALSE(gConflictReportWindow);
    // Closing stored each report window's width under its own section.
    EXPECT_TRUE(settingsStore().contains(QStringLiteral("Windows\\FileErrorReport"), QStringLiteral("MainWidth")));
    EXPECT_TRUE(settingsStore().contains(QStringLiteral("Windows\\FileConflictReport"), QStringLiteral("MainWidth")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
