#include "program/startup.h"

#include <QFileInfo>

#include <memory>

#include "app/error.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/os_version.h"
#include "app/prompts.h"
#include "app/settings_store.h"
#include "app/single_instance.h"
#include "app/version_settings.h"
#include "mainwindow/widgets/main_window.h"

namespace brindle {

namespace {

std::unique_ptr<SingleInstanceLock>& instanceLock()
{
    static std::unique_ptr<SingleInstanceLock> lock;
    return lock;
}

}  // namespace

StartupHooks& defaultStartupHooks()
{
    static StartupHooks hooks;
    return hooks;
}

QString manifestFileName() { return QStringLiteral("Brindle.exe.manifest"); }
QString runtimeLibraryFileName() { return QStringLiteral("libQt6Core.so.6"); }

QString settingsCannotBeSavedText(const QString& settingsFile)
{
    return QStringLiteral("Brindle cannot write its settings file\n%1\n\nThe program runs, but the options, "
                          "templates and window places of this session cannot be saved. Check that the folder "
                          "exists and that you may write to it.")
        .arg(settingsFile);
}

void warnSettingsCannotBeSaved()
{
    prompts().message(settingsCannotBeSavedText(settingsStore().fileName()), MsgIcon::Exclamation, MsgButtons::Ok);
}

bool keepsRunning(StartupOutcome outcome)
{
    return outcome == StartupOutcome::Running || outcome == StartupOutcome::RunningAfterError;
}

void releaseInstanceLock() { instanceLock().reset(); }

StartupOutcome startProgram(const StartupHooks& hooks)
try {
    const ErrorScope scope("mMain.Main");
    // The messages first: every later step may show one.
    if (hooks.fillMessageTable)
        hooks.fillMessageTable();
    // Only a supported system goes on.
    const bool accepted = hooks.versionAccepted ? hooks.versionAccepted() : platformVersionAccepted();
    if (!accepted) {
        prompts().message(msgOsNotSupported, MsgIcon::Exclamation, MsgButtons::Ok);
        return StartupOutcome::Refused;
    }
    // One copy per user: a second start while a copy runs ends silently.
    // A lock that cannot be made means a settings folder that cannot be
    // written: the program runs, and says so.
    auto lock = std::make_unique<SingleInstanceLock>(hooks.lockFile.isEmpty() ? defaultInstanceLockFile()
                                                                              : hooks.lockFile);
    const LockOutcome locked = lock->acquire();
    if (locked == LockOutcome::HeldByAnotherCopy)
        return StartupOutcome::AlreadyRunning;
    bool warned = false;
    if (locked == LockOutcome::Unavailable) {
        warnSettingsCannotBeSaved();
        warned = true;
    } else {
        instanceLock() = std::move(lock);
    }
    // Facts for the error report only.
    gManifestPresent = QFileInfo::exists(manifestFileName());
    gRuntimePresent = QFileInfo::exists(runtimeLibraryFileName());
    // The mask dialog's first mask.
    gLastMask = QStringLiteral("*.*");
    // The main window. It becomes known to the program only once it is
    // fully built; its own set-up reports its own errors and still shows.
    auto window = std::make_unique<MainWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setQuitOnClose(true);
    gMainWindow = window.get();
    MainWindow* w = window.release();
    w->setUp();
    w->show();
    // The report windows, loaded and hidden.
    if (hooks.createReportWindows)
        hooks.createReportWindows();
    // The version record, flushed so that it is there even if the
    // program is ended abruptly; a store that takes no writes is said
    // once, as start-up found it. The file may already hold the record
    // from an earlier start, so it is also asked whether it takes writes.
    saveVersionSettings();
    const bool saved = settingsStore().sync();
    if (!warned && (!saved || !settingsStore().takesWrites()))
        warnSettingsCannotBeSaved();
    return StartupOutcome::Running;
} catch (...) {
    reportCaughtError();
    return gMainWindow ? StartupOutcome::RunningAfterError : StartupOutcome::Failed;
}

}  // namespace brindle
