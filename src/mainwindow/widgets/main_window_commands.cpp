// The main window's long commands: "Prepare file list", "Preview", "Rename",
// "Undo" and "Cancel", with the source folder's browse button. The engine does
// the work and says how it ended; the window gives it the grid, the pattern,
// its options, an event pump and the status panes, and runs every command in
// one frame (runLongCommand): busy mode, error report, closing mode.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <optional>

#include "app/command_progress.h"
#include "app/error.h"
#include "app/globals.h"
#include "app/long_command.h"
#include "app/path_helpers.h"
#include "app/shell.h"
#include "filelist/file_grid.h"
#include "filelist/load_file_list.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "filelist/widgets/system_folder_warning.h"
#include "mainwindow/widgets/main_window.h"
#include "renaming/preview.h"
#include "renaming/rename_run.h"
#include "renaming/run_options.h"
#include "renaming/undo.h"
#include "renaming/widgets/report_window.h"
#include "rules/widgets/pattern_editor.h"

namespace brindle {

namespace {

// The load's questions to the window.
class WindowLoad final : public LoadWindow {
public:
    explicit WindowLoad(MainWindow& w) : w_(w) {}
    void setSourceText(const QString& text) override
    {
        if (w_.fdSourceFolder->text() != text)
            w_.fdSourceFolder->setText(text);
    }
    bool allowSystemFolders(const QString& folders) override
    {
        if (w_.askSystemFolders)
            return w_.askSystemFolders(folders);
        return confirmSystemFolderLoad(&w_, folders);
    }

private:
    MainWindow& w_;
};

}  // namespace

// While one is held, closing the window only asks the command to stop; the
// last hold to go closes the window once the command's handler has returned
// to the event loop, so nothing is destroyed under a running loop.
class MainWindow::BusyHold {
public:
    explicit BusyHold(MainWindow& w) : w_(&w) { ++w.busyDepth_; }
    ~BusyHold()
    {
        MainWindow* w = w_.data();
        if (!w || --w->busyDepth_ > 0 || !w->closePending_)
            return;
        w->closePending_ = false;
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
    }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

private:
    QPointer<MainWindow> w_;
};

void MainWindow::setUpCommands()
{
    fileGrid = new FileGrid(this);
    fileGrid->setObjectName(QStringLiteral("fileGrid"));
    fileListPanel()->gridView()->setGrid(fileGrid);
    connect(Command2, &QPushButton::clicked, this, &MainWindow::Command2_Click);

    eventPump = [] { QCoreApplication::processEvents(); };

    // The buttons run these unless the program installed other commands.
    if (!hooks.loadFileList)
        hooks.loadFileList = [](MainWindow& w) { w.loadFileListCommand(); };
    if (!hooks.preview)
        hooks.preview = [](MainWindow& w) { w.previewCommand(); };
    if (!hooks.rename)
        hooks.rename = [](MainWindow& w) { w.renameCommand(); };
    if (!hooks.undo)
        hooks.undo = [](MainWindow& w) { w.undoCommand(); };
    if (!hooks.unloadReportWindows)
        hooks.unloadReportWindows = [](MainWindow&) { destroyReportWindows(); };
}

CommandProgress MainWindow::commandProgress()
{
    CommandProgress p;
    // The pump is read when it runs, so a test may wrap it meanwhile.
    p.pump = [this] {
        if (eventPump)
            eventPump();
    };
    p.start = [this](const QString& operation, int total) {
        StatusBarPane1->setText(operation);
        ProgressBarPane1->setVisible(true);
        setPaneStretched(StatusBarPane0, false);
        ProgressBarPane1->setRange(0, total);
    };
    p.setValue = [this](int v) { ProgressBarPane1->setValue(v); };
    p.value = [this] { return ProgressBarPane1->value(); };
    p.setFileCount = [this](const QString& t) { StatusBarPane0->setText(t); };
    return p;
}

CommandOutcome MainWindow::runLongCommand(LongCommand command, const char* handlerSignature,
                                          const std::function<CommandOutcome()>& work)
{
    BusyHold hold(*this);
    CommandOutcome outcome = CommandOutcome::Failed;
    const bool ok = eventGuard(handlerSignature, [&] {
        setMode(busyMode(command));
        try {
            outcome = work();
        } catch (...) {
            try {
                setMode(closingMode(command, CommandOutcome::Failed));
            } catch (...) {
                // The error on its way is the one to report.
            }
            throw;
        }
        setMode(closingMode(command, outcome));
    });
    return ok ? outcome : CommandOutcome::Failed;
}

void MainWindow::Command2_Click()
{
    eventGuard("Form1.Command2_Click", [&] {
        gBrowseTarget = 0;
        const QString path = withTrailingSeparator(browseForTargetFolder(fdSourceFolder->text(), fdDestination->text()));
        if (path.isEmpty())
            return;  // cancelled: nothing changes
        fdSourceFolder->setText(path);
        setMode(UiMode::SourceFolderSet);
    });
}

void MainWindow::loadFileListCommand()
{
    errGuard("Form1.LoadFileList", [&] {
        LoadRequest request;
        request.sourceText = fdSourceFolder->text();
        request.scan.includeMask = fdIncludeMask->text();
        request.scan.excludeMask = fdExcludeMask->text();
        request.scan.subfolders = chSubfolders->isChecked();
        WindowLoad window(*this);
        const std::optional<QString> folder = prepareLoad(request, window);
        if (!folder)
            return;
        runLongCommand(LongCommand::Load, "Form1.bnLoadFileList_Click", [&] {
            return errGuard("Form1.LoadFileList",
                            [&] { return loadFolder(*fileGrid, *folder, request.scan, commandProgress()).outcome; });
        });
    });
}

void MainWindow::previewCommand()
{
    Pattern& pattern = patternEditor()->pattern();
    if (!previewCanStart(*fileGrid, pattern))
        return;
    runLongCommand(LongCommand::Preview, "Form1.bnPreview_Click",
                   [&] { return previewNewNames(*fileGrid, pattern, commandProgress()); });
}

void MainWindow::renameCommand()
{
    // The destination as the "Output folder" page shows it; the conflict
    // options as the Conflicts dialog last stored them.
    RunOptions options;
    options.outputFolderMode = int16_t(cmbDestination->currentIndex());
    options.sourceFolder = fdSourceFolder->text();
    options.outputFolder = fdDestination->text();
    options.subfolders = chDestinationSubfolders->isChecked();
    options.conflicts = loadConflictOptions();
    const ShowReport show = showReport ? showReport : ShowReport([this](ReportKind kind, const QString& caption) {
        showRunReport(kind, caption, runSession, this);
    });
    if (!renameCanStart(*fileGrid, options))
        return;
    const CommandOutcome outcome = runLongCommand(LongCommand::Rename, "Form1.bnRename_Click", [&] {
        return renameCheckedFiles(*fileGrid, options, runSession, commandProgress());
    });
    // The windows hold exactly the last run's rows, shown or not.
    eventGuard("Form1.bnRename_Click", [&] {
        fillReportWindows(runSession);
        announceRenameEnd(outcome, runSession, show);
    });
}

void MainWindow::undoCommand()
{
    const CommandOutcome outcome = runLongCommand(LongCommand::Undo, "Form1.bnUndo_Click", [&] {
        return undoLastRun(*fileGrid, runSession, commandProgress(), loadConflictOptions());
    });
    eventGuard("Form1.bnUndo_Click", [&] {
        fillReportWindows(runSession);
        announceUndoEnd(outcome, runSession);
    });
}

}  // namespace brindle
