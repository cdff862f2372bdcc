#pragma once
// The program's start: version check, single copy, presence flags, the main
// window and the report windows, the version record. main() calls
// startProgram() and runs the event loop only when a window is left to run.
// It sits above every subsystem's windows, so it is the one place that may
// open the main window.

#include <QString>

#include <functional>

namespace brindle {

enum class StartupOutcome {
    Refused,           // unsupported system: the message was shown, nothing else happened
    AlreadyRunning,    // another running copy holds the lock: nothing shown, nothing written
    Running,           // all steps done
    RunningAfterError, // an error was reported after the main window opened; it stays
    Failed,            // an error was reported before any window opened
};

// Where the other subsystems join start-up. Each hook may be empty.
struct StartupHooks {
    std::function<void()> fillMessageTable;     // before anything else
    std::function<void()> createReportWindows;  // failure report, then conflict report, loaded hidden
    std::function<bool()> versionAccepted;      // empty: the running system's check
    QString lockFile;                           // empty: beside the settings store
};

// Hooks the program installs before calling startProgram().
StartupHooks& defaultStartupHooks();

StartupOutcome startProgram(const StartupHooks& hooks = defaultStartupHooks());

// Whether start-up left something for the event loop to run.
bool keepsRunning(StartupOutcome outcome);

// The warning of a start whose settings cannot be written (the lock or the
// version record could not be written): the program runs without saving.
QString settingsCannotBeSavedText(const QString& settingsFile);
void warnSettingsCannotBeSaved();

// Gives back the single-copy lock (the program's end; tests).
void releaseInstanceLock();

// The file names whose presence start-up notes for the error report, looked
// up relative to the current folder.
QString manifestFileName();
QString runtimeLibraryFileName();

}  // namespace brindle
