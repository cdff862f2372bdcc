#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTest>

#include "app/error.h"
#include "app/globals.h"
#include "app/settings_store.h"
#include "program/startup.h"
#include "mainwindow/widgets/command_buttons.h"
#include "mainwindow/widgets/main_window.h"
#include "started_program.h"
#include "support/fake_prompts.h"
#include "support/immutable_flag.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

int mainWindowsShown()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow*>(w) && w->isVisible())
            ++n;
    return n;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        hooks.lockFile = dir.file(QStringLiteral("s.ini.instance"));
        hooks.fillMessageTable = [this] { steps << QStringLiteral("messages"); };
        hooks.createReportWindows = [this] {
            steps << QStringLiteral("reports");
            // The main window is up and shown before the report windows.
            EXPECT_TRUE(gMainWindow && gMainWindow->isVisible());
        };
        setErrorSink([this](const QString& t) { errors << t; });
        gLastMask = QStringLiteral("x");
    }
    void TearDown() override
    {
        test::closeStartedProgram();
        setErrorSink(nullptr);
        resetSettingsStore();
    }
    bool wroteVersion() { return settingsStore().contains(QStringLiteral("Version"), QStringLiteral("Major")); }

    test::TempDir dir;
    test::FakePrompts prompts;
    StartupHooks hooks;
    QStringList steps;
    QStringList errors;
};

TEST_F(Startup, RunsItsStepsInOrder)
{
    EXPECT_EQ(startProgram(hooks), StartupOutcome::Running);
    EXPECT_EQ(steps, QStringList({QStringLiteral("messages"), QStringLiteral("reports")}));
    ASSERT_TRUE(gMainWindow);
    EXPECT_TRUE(gMainWindow->isVisible());
    EXPECT_EQ(gLastMask, QStringLiteral("*.*"));
    EXPECT_TRUE(wroteVersion());
    EXPECT_EQ(settingsStore().read(QStringLiteral("Path"), QStringLiteral("AppPath")),
              QCoreApplication::applicationDirPath());
    // Started from the test folder, where neither file lies.
    EXPECT_FALSE(gManifestPresent);
    EXPECT_FALSE(gRuntimePresent);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Startup, PresenceFlagsLookInTheCurrentFolder)
{
    test::TempDir here;
    here.write(manifestFileName());
    here.write(runtimeLibraryFileName());
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(here.path()));
    const StartupOutcome outcome = startProgram(hooks);
    QDir::setCurrent(saved);
    EXPECT_EQ(outcome, StartupOutcome::Running);
    EXPECT_TRUE(gManifestPresent);
    EXPECT_TRUE(gRuntimePresent);
}

TEST_F(Startup, ASecondCopyEndsWithoutWindowOrSettings)
{
    ASSERT_EQ(startProgram(hooks), StartupOutcome::Running);
    settingsStore().deleteSection(QStringLiteral("Version"));
    steps.clear();
    EXPECT_EQ(startProgram(hooks), StartupOutcome::AlreadyRunning);
    EXPECT_EQ(mainWindowsShown(), 1);
    EXPECT_FALSE(wroteVersion());
    EXPECT_EQ(steps, QStringList({QStringLiteral("messages")}));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(Startup, AnUnwritableSettingsFolderStartsWithAWarningAndTheCloseSaysTheSettingsWereNotSaved)
{
    // A file where the settings folder should be: neither the lock nor the
    // store can be written there.
    const QString blocker = dir.write(QStringLiteral("blocker"));
    resetSettingsStore(blocker + QStringLiteral("/s.ini"));
    hooks.lockFile = blocker + QStringLiteral("/s.ini.instance");
    EXPECT_EQ(startProgram(hooks), StartupOutcome::Running);
    ASSERT_TRUE(gMainWindow);
    EXPECT_TRUE(gMainWindow->isVisible());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, settingsCannotBeSavedText(blocker + QStringLiteral("/s.ini")));
    EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The window works: a folder is loaded, previewed and renamed.
    test::TempDir files;
    files.write(QStringLiteral("A.TXT"));
    auto* source = gMainWindow->findChild<QLineEdit*>(QStringLiteral("sourceFolderEdit"));
    ASSERT_NE(source, nullptr);
    source->setText(files.path());
    MainWindow* window = gMainWindow;
    QTest::mouseClick(window->commandButtons()->loadFileListButton(), Qt::LeftButton);
    QTest::mouseClick(window->commandButtons()->previewButton(), Qt::LeftButton);
    QTest::mouseClick(window->commandButtons()->renameButton(), Qt::LeftButton);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("A.TXT")}));  // the default pattern keeps the name
    EXPECT_EQ(window->fileGrid()->recordCount(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Closing says that the settings were not saved and where they live:
    // the machine's state, so no error report. The window closes.
    window->setQuitOnClose(false);
    EXPECT_TRUE(window->close());
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].text, msgSettingsNotSaved(blocker + QStringLiteral("/s.ini")));
    EXPECT_TRUE(prompts.shown[1].text.contains(QStringLiteral("were not saved")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(gMainWindow);
}

TEST_F(Startup, ASettingsFileThatTakesNoWritesIsSaidOnceAfterTheWindowOpens)
{
    // The folder takes the lock, but a folder stands where the file should be.
    dir.mkdir(QStringLiteral("s.ini"));
    resetSettingsStore(dir.file(QStringLiteral("s.ini")));
    hooks.createReportWindows = [this] {
        steps << QStringLiteral("reports");
        EXPECT_TRUE(prompts.shown.isEmpty());  // nothing said before the windows
    };
    EXPECT_EQ(startProgram(hooks), StartupOutcome::Running);
    ASSERT_TRUE(gMainWindow);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, settingsCannotBeSavedText(dir.file(QStringLiteral("s.ini"))));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A settings file that takes no writes (immutable, so root is refused too),
// with or without a section header left without its "]" by a hand edit: the
// start says so, and the close says whether the settings reached the file,
// judged from the file its own write left. Made writable again before the
// close, the file takes every value of the session and nothing is said.
TEST_F(Startup, TheStartSaysAFileTakesNoWritesAndTheCloseWhetherItsWriteReachedTheFile)
{
    struct Case {
        const char* what;
        const char* content;
        bool writableByTheClose;
    };
    const Case cases[] = {
        {"locked throughout, with an unreadable header", "[Settings\nSkin=1\n", false},
        {"locked throughout", "[Settings]\nSkin=1\n", false},
        {"writable by the close, with an unreadable header", "[Settings\nSkin=1\n", true},
        {"writable by the close", "[Settings]\nSkin=1\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir here;
        const QString file = here.write(QStringLiteral("s.ini"), c.content);
        resetSettingsStore(file);
        hooks.lockFile = file + QStringLiteral(".instance");
        prompts.shown.clear();
        test::ImmutableFlag locked(file);
        if (!locked.set())
            GTEST_SKIP() << locked.whyNot().toStdString();

        ASSERT_EQ(startProgram(hooks), StartupOutcome::Running);
        ASSERT_TRUE(gMainWindow);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, settingsCannotBeSavedText(file));
        MainWindow* window = gMainWindow;
        auto* source = window->findChild<QLineEdit*>(QStringLiteral("sourceFolderEdit"));
        ASSERT_NE(source, nullptr);
        source->setText(QStringLiteral("/photos/typed"));

        if (c.writableByTheClose)
            locked.clear();
        window->setQuitOnClose(false);
        EXPECT_TRUE(window->close());
        test::closeStartedProgram();
        if (c.writableByTheClose) {
            EXPECT_EQ(prompts.shown.size(), 1);
            const QString copy = here.write(QStringLiteral("copy.ini"), here.read(QStringLiteral("s.ini")));
            const SettingsStore onDisk(copy);
            EXPECT_EQ(onDisk.read(QStringLiteral("Settings\\Folders"), QStringLiteral("SourceFolderPath")),
                      QStringLiteral("/photos/typed"));
            EXPECT_TRUE(onDisk.contains(QStringLiteral("Version"), QStringLiteral("Major")));
        } else {
            ASSERT_EQ(prompts.shown.size(), 2);
            EXPECT_EQ(prompts.shown[1].text, msgSettingsNotSaved(file));
            EXPECT_EQ(here.read(QStringLiteral("s.ini")), QByteArray(c.content));
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

// The file from an earlier start holds the whole version record the start
// writes, so nothing is missing from it; it takes no writes all the same,
// and the start says so.
TEST_F(Startup, AFileThatHoldsTheStartsValuesButTakesNoWritesIsSaidAtTheStart)
{
    const QString file = dir.file(QStringLiteral("s.ini"));
    ASSERT_EQ(startProgram(hooks), StartupOutcome::Running);
    test::closeStartedProgram();
    ASSERT_TRUE(prompts.shown.isEmpty());
    resetSettingsStore(file);
    test::ImmutableFlag locked(file);
    if (!locked.set())
        GTEST_SKIP() << locked.whyNot().toStdString();

    ASSERT_EQ(startProgram(hooks), StartupOutcome::Running);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, settingsCannotBeSavedText(file));
    // What the user changes then is not saved, and the close says so.
    gMainWindow->findChild<QLineEdit*>(QStringLiteral("sourceFolderEdit"))->setText(QStringLiteral("/photos/new"));
    test::closeStartedProgram();
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].text, msgSettingsNotSaved(file));
}

// A file that takes writes: nothing is said at the start or at the close, and
// the session's values are in the file.
TEST_F(Startup, AWritableFileIsSavedWithoutAWord)
{
    const QString file = dir.write(QStringLiteral("s.ini"), "[Settings\nSkin=1\n");
    resetSettingsStore(file);
    ASSERT_EQ(startProgram(hooks), StartupOutcome::Running);
    gMainWindow->findChild<QLineEdit*>(QStringLiteral("sourceFolderEdit"))->setText(QStringLiteral("/photos/kept"));
    test::closeStartedProgram();
    EXPECT_TRUE(prompts.shown.isEmpty());
    const SettingsStore onDisk(dir.write(QStringLiteral("copy.ini"), dir.read(QStringLiteral("s.ini"))));
    EXPECT_EQ(onDisk.read(QStringLiteral("Settings\\Folders"), QStringLiteral("SourceFolderPath")),
              QStringLiteral("/photos/kept"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Startup, AnUnsupportedSystemShowsOneMessageAndNothingElse)
{
    hooks.versionAccepted = [] { return false; };
    EXPECT_EQ(startProgram(hooks), StartupOutcome::Refused);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Brindle supports only Windows 2000/XP/2003/Vista"));
    EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(gMainWindow);
    EXPECT_EQ(mainWindowsShown(), 0);
    EXPECT_TRUE(settingsStore().keys(QStringLiteral("Version")).isEmpty());
    EXPECT_FALSE(QFile::exists(hooks.lockFile));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Startup, AnErrorBeforeTheWindowIsReportedAndLeavesNoWindow)
{
    hooks.fillMessageTable = [] { raiseError(kErrOutOfMemory, QStringLiteral("Out of memory")); };
    EXPECT_EQ(startProgram(hooks), StartupOutcome::Failed);
    EXPECT_FALSE(keepsRunning(StartupOutcome::Failed));
    EXPECT_FALSE(gMainWindow);
    EXPECT_EQ(mainWindowsShown(), 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("mMain.Main"))) << errors[0].toStdString();
    EXPECT_FALSE(wroteVersion());
}

TEST_F(Startup, AnErrorAfterTheWindowKeepsTheWindowRunning)
{
    hooks.createReportWindows = [] { raiseError(kErrFileNotFound, QStringLiteral("File not found")); };
    const StartupOutcome outcome = startProgram(hooks);
    EXPECT_EQ(outcome, StartupOutcome::RunningAfterError);
    EXPECT_TRUE(keepsRunning(outcome));
    ASSERT_TRUE(gMainWindow);
    EXPECT_TRUE(gMainWindow->isVisible());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("mMain.Main")));
    EXPECT_FALSE(wroteVersion());  // the remaining steps are skipped
}

TEST_F(Startup, AHandEditedSettingIsReportedAndTheCloseKeepsEveryOtherValue)
{
    // A settings file as the program writes it, then one value edited by hand
    // into a copy that this process has never read (the store caches what it
    // read of a file).
    const QString written = dir.file(QStringLiteral("written.ini"));
    const QString file = dir.file(QStringLiteral("edited.ini"));
    const QString output = dir.file(QStringLiteral("backup/photos"));
    {
        SettingsStore first(written);
        first.write(QStringLiteral("Settings\\Folders"), QStringLiteral("OutputFolderMode"), QStringLiteral("1"));
        first.write(QStringLiteral("Settings\\Folders"), QStringLiteral("OutputFolderPath"), output);
        first.write(QStringLiteral("Settings\\Folders"), QStringLiteral("OutputFolderSubfolders"), QStringLiteral("1"));
        first.write(QStringLiteral("Settings\\FileList"), QStringLiteral("GroupBy"), QStringLiteral("2"));
        ASSERT_TRUE(first.sync());
    }
    QFile source(written);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    ASSERT_TRUE(text.contains("OutputFolderMode=1"));
    text.replace("OutputFolderMode=1", "OutputFolderMode=7");
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
    ini.close();
    resetSettingsStore(file);
    hooks.lockFile = file + QStringLiteral(".instance");

    EXPECT_EQ(startProgram(hooks), StartupOutcome::Running);
    ASSERT_TRUE(gMainWindow);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Invalid property value"))) << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(QStringLiteral("API Error"))) << errors[0].toStdString();
    MainWindow* window = gMainWindow;
    window->setQuitOnClose(false);
    EXPECT_TRUE(window->close());

    // The file as the close left it: the damaged value at its default, the
    // others as they were.
    const SettingsStore after(file);
    const QString folders = QStringLiteral("Settings\\Folders");
    EXPECT_EQ(after.read(folders, QStringLiteral("OutputFolderMode")), QStringLiteral("0"));
    EXPECT_EQ(after.read(folders, QStringLiteral("OutputFolderPath")), output);
    EXPECT_EQ(after.read(folders, QStringLiteral("OutputFolderSubfolders")), QStringLiteral("1"));
    EXPECT_EQ(after.read(QStringLiteral("Settings\\FileList"), QStringLiteral("GroupBy")), QStringLiteral("2"));
    EXPECT_EQ(after.read(QStringLiteral("Settings\\Save"), QStringLiteral("SaveOutputFolderOptions")),
              QStringLiteral("1"));
}

// The built program, run twice: the second start must end by itself, show
// nothing and write nothing, while the first one keeps running.
class SingleCopyProcess : public ::testing::Test {
protected:
    QProcess* start()
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRINDLE_SETTINGS"), ini);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->start(QStringLiteral(BRINDLE_EXECUTABLE), QStringList());
        procs.push_back(p);
        return p;
    }
    bool versionWritten()
    {
        return SettingsStore(ini).contains(QStringLiteral("Path"), QStringLiteral("AppPath"));
    }
    void TearDown() override
    {
        for (QProcess* p : procs) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
            delete p;
        }
    }
    test::TempDir dir;
    QString ini = dir.file(QStringLiteral("settings.ini"));
    std::vector<QProcess*> procs;
};

TEST_F(SingleCopyProcess, SecondStartEndsSilentlyAndACrashedCopyDoesNotBlockTheNext)
{
    QProcess* first = start();
    ASSERT_TRUE(first->waitForStarted(30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return versionWritten(); }, 60000)) << "the first copy never finished starting";
    ASSERT_EQ(first->state(), QProcess::Running);

    // Mark the values a second copy would write at its start: its version
    // record. Only these are compared, so that nothing the first copy still
    // writes to the file of its own accord can make the test fail.
    const auto versionRecord = [&] {
        SettingsStore s(ini);
        QStringList values;
        for (const char* key : {"Major", "Minor", "Revision"})
            values << s.read(QStringLiteral("Version"), QString::fromLatin1(key), QStringLiteral("absent"));
        values << s.read(QStringLiteral("Path"), QStringLiteral("AppPath"), QStringLiteral("absent"));
        return values;
    };
    {
        SettingsStore s(ini);
        s.write(QStringLiteral("Version"), QStringLiteral("Major"), QStringLiteral("marker"));
        s.write(QStringLiteral("Path"), QStringLiteral("AppPath"), QStringLiteral("marker"));
        ASSERT_TRUE(s.sync());
    }
    const QStringList before = versionRecord();
    ASSERT_EQ(before[0], QStringLiteral("marker"));

    QProcess* second = start();
    ASSERT_TRUE(second->waitForFinished(60000)) << "the second copy kept running";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(versionRecord(), before);
    EXPECT_EQ(first->state(), QProcess::Running);

    // A copy that dies without cleaning up leaves its lock behind; the next
    // start must not be refused because of it.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(30000));
    ASSERT_TRUE(QFile::remove(ini));
    QProcess* third = start();
    ASSERT_TRUE(third->waitForStarted(30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return versionWritten(); }, 60000));
    EXPECT_EQ(third->state(), QProcess::Running);
}

}  // namespace
