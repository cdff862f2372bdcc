// The main window's long commands: "Prepare file list", "Preview", "Rename"
// and "Undo". The engine does the work and says how it ended; the window
// gives it the grid, the pattern, the folder pages' options, an event pump and
// the status panes, and runs every command in one frame (runLongCommand):
// busy mode, error report, closing mode.
#include <QApplication>
#include <QPushButton>

#include <optional>

#include "app/command_progress.h"
#include "app/error.h"
#include "app/long_command.h"
#include "filelist/file_grid.h"
#include "filelist/load_file_list.h"
#include "filelist/widgets/system_folder_warning.h"
#include "mainwindow/widgets/command_buttons.h"
#include "mainwindow/widgets/folder_pages.h"
#include "mainwindow/widgets/main_window.h"
#include "mainwindow/widgets/status_panes.h"
#include "naming/preview.h"
#include "renaming/rename_run.h"
#include "renaming/run_options.h"
#include "renaming/undo.h"
#include "renaming/widgets/report_window.h"
#include "naming/widgets/pattern_editor.h"

namespace brindle {

namespace {

// The load's exchange with the user through this window: the source folder
// field and the system-folder warning (or the answer a test installed).
class WindowLoadInteraction final : public LoadInteraction {
public:
    explicit WindowLoadInteraction(MainWindow& window) : window_(window) {}
    void setSourceText(const QString& text) override { window_.folderPages()->setSourceFolder(text); }
    bool allowSystemFolders(const QString& folders) override
    {
        if (window_.askSystemFolders)
            return window_.askSystemFolders(folders);
        return confirmSystemFolderLoad(&window_, folders);
    }

private:
    MainWindow& window_;
};

}  // namespace

// While one is held, closing the window only asks the command to stop; the
// last hold to go closes the window once the command's handler has returned
// to the event loop, so nothing is destroyed under a running loop.
class MainWindow::BusyHold {
public:
    explicit BusyHold(MainWindow& window) : window_(&window) { ++window.busyDepth_; }
    ~BusyHold()
    {
        MainWindow* window = window_.data();
        if (!window || --window->busyDepth_ > 0 || !window->closePending_)
            return;
        window->closePending_ = false;
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

private:
    QPointer<MainWindow> window_;
};

CommandProgress MainWindow::commandProgress()
{
    CommandProgress p = statusPanes_->commandProgress();
    // The pump is read when it runs, so a test may wrap it meanwhile.
    p.pump = [this] {
        if (eventPump)
            eventPump();
    };
    return p;
}

namespace {

// Moves the focus as a keyboard move does, so that its frame shows: the
// styles draw it only in a window that the keyboard moved the focus in
// (Qt marks that for Tab key presses alone), and Space carries on where the
// user can see it.
void showFocusOn(QWidget* control)
{
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::TabFocusReason);
    control->update();
}

}  // namespace

CommandOutcome MainWindow::runLongCommand(LongCommand command, const char* handlerSignature,
                                          const std::function<CommandOutcome()>& work)
{
    BusyHold hold(*this);
    CommandOutcome outcome = CommandOutcome::Failed;
    bool ok = true;
    try {
        const ErrorScope scope(handlerSignature);
        setMode(busyMode(command));
        // While the command runs, Space or Enter on the focus stops it.
        if (commandButtons_->cancelButton()->isEnabled())
            showFocusOn(commandButtons_->cancelButton());
        try {
            outcome = work();
        } catch (...) {
            const std::exception_ptr error = passedOnError();
            try {
                setClosingMode(command, CommandOutcome::Failed, false);
            } catch (...) {
                // The error on its way is the one to report.
                forgetCaughtError();
            }
            std::rethrow_exception(error);
        }
        // Rows whose reversal failed keep their undo state: Undo stays open
        // to retry them, while the status bar shows that the undo finished.
        const bool rowsLeftToUndo = command == LongCommand::Undo && !runSession_.failures.empty();
        setClosingMode(command, outcome, rowsLeftToUndo);
    } catch (...) {
        reportCaughtError();
        ok = false;
    }
    if (!closePending_)
        focusNextAction(command);
    return ok ? outcome : CommandOutcome::Failed;
}

void MainWindow::focusNextAction(LongCommand command)
{
    // The busy mode disabled the button that had the focus, and Qt handed it
    // on to the next control in the chain (the layout toggle after the
    // command buttons); a second Space would then widen the list. Go on to
    // the next step instead: Preview after a load, Rename after a preview,
    // Undo after a run; the command's own button when the next step is not
    // open (a stopped or failed command).
    const CommandButtons& c = *commandButtons_;
    QList<QPushButton*> candidates;
    switch (command) {
    case LongCommand::Load: candidates = {c.previewButton(), c.loadFileListButton()}; break;
    case LongCommand::Preview: candidates = {c.renameButton(), c.previewButton()}; break;
    case LongCommand::Rename: candidates = {c.undoButton(), c.renameButton(), c.previewButton()}; break;
    case LongCommand::Undo: candidates = {c.previewButton(), c.undoButton()}; break;
    }
    for (QPushButton* b : candidates) {
        if (b->isEnabled()) {
            showFocusOn(b);
            return;
        }
    }
    folderPages_->focusSourceFolder();
}

void MainWindow::loadFileList()
{
    const ErrorScope scope("Form1.LoadFileList");
    LoadRequest request;
    request.sourceText = folderPages_->sourceFolder();
    request.scan = folderPages_->scanOptions();
    WindowLoadInteraction interaction(*this);
    const std::optional<QString> folder = prepareLoad(request, interaction);
    if (!folder)
        return;
    LoadResult loaded;
    loaded.outcome = runLongCommand(LongCommand::Load, "Form1.bnLoadFileList_Click", [&] {
        const ErrorScope innerScope("Form1.LoadFileList");
        loaded = loadFolder(*fileGrid_, *folder, request.scan, commandProgress());
        return loaded.outcome;
    });
    announceLoadEnd(*folder, loaded);
}

void MainWindow::previewFiles()
{
    Pattern& pattern = patternEditor_->pattern();
    if (!previewCanStart(*fileGrid_, pattern))
        return;
    runLongCommand(LongCommand::Preview, "Form1.bnPreview_Click",
                   [&] { return previewNewNames(*fileGrid_, pattern, commandProgress()); });
}

void MainWindow::renameFiles()
{
    // The destination as the folder pages show it; the conflict options as
    // the Conflicts dialog last stored them.
    RunOptions options = folderPages_->runDestination();
    options.conflicts = loadConflictOptions();
    if (!renameCanStart(*fileGrid_, options))
        return;
    const CommandOutcome outcome = runLongCommand(LongCommand::Rename, "Form1.bnRename_Click", [&] {
        return renameCheckedFiles(*fileGrid_, options, runSession_, commandProgress());
    });
    // The windows hold exactly the last run's rows, shown or not.
    try {
        const ErrorScope scope("Form1.bnRename_Click");
        fillReportWindows(runSession_);
        announceRenameEnd(outcome, runSession_, [this](ReportKind kind, const QString& caption) {
            showRunReport(kind, caption, runSession_, this);
        });
    } catch (...) {
        reportCaughtError();
    }
}

void MainWindow::undoRename()
{
    const CommandOutcome outcome = runLongCommand(LongCommand::Undo, "Form1.bnUndo_Click", [&] {
        return undoLastRun(*fileGrid_, runSession_, commandProgress(), loadConflictOptions());
    });
    try {
        const ErrorScope scope("Form1.bnUndo_Click");
        fillReportWindows(runSession_);
        announceUndoEnd(outcome, runSession_);
    } catch (...) {
        reportCaughtError();
    }
}

}  // namespace brindle
