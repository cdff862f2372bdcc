// The main window's long commands: "Prepare file list", "Preview", "Rename",
// "Undo" and "Cancel", with the source folder's browse button. The engine does
// the work; the window gives it the grid, the pattern, its options, an event
// pump and the status panes, holds a LongCommand while the command is busy
// and shows the report windows after a run.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <optional>

#include "app/command_context.h"
#include "app/error.h"
#include "app/globals.h"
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

// One command's hold on the window. The LongCommand starts with the first busy
// mode the engine asks for (a command that stops before it, such as a refused
// mask or a declined warning, never makes the window busy) and ends when the
// command returns: in the closing mode the engine asked for last, or, when the
// engine stopped inside its busy mode, in `fallback`.
class CommandScope {
public:
    CommandScope(MainWindow& w, int16_t fallback) : w_(w), fallback_(fallback) {}
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

    ~CommandScope()
    {
        if (!busy_)
            return;
        try {
            if (lastMode_ >= 0 && !isBusyMode(int16_t(lastMode_)))
                busy_->finish(int16_t(lastMode_));
        } catch (...) {
            // The LongCommand still falls back to a usable mode below.
        }
        busy_.reset();
    }

    CommandContext context()
    {
        CommandContext ctx = w_.commandContext();
        const auto apply = ctx.setMode;
        ctx.setMode = [this, apply](int m) {
            if (isBusyMode(int16_t(m)) && !busy_)
                busy_.emplace(w_, fallback_);
            lastMode_ = m;
            apply(m);
        };
        return ctx;
    }

private:
    MainWindow& w_;
    int16_t fallback_;
    int lastMode_ = -1;
    std::optional<MainWindow::LongCommand> busy_;
};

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
        return askSystemFolderWarning(&w_, folders);
    }

private:
    MainWindow& w_;
};

}  // namespace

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
        hooks.unloadReportWindows = [](MainWindow&) { unloadReportWindows(); };
}

CommandContext MainWindow::commandContext()
{
    CommandContext ctx;
    // The pump is read when it runs, so a test may wrap it meanwhile.
    ctx.pump = [this] {
        if (eventPump)
            eventPump();
    };
    ctx.setMode = [this](int m) { EnableDisable(int16_t(m)); };
    StatusPanes& p = ctx.panes;
    p.setCountText = [this](const QString& t) { StatusBarPane0->setText(t); };
    p.setOperationText = [this](const QString& t) { StatusBarPane1->setText(t); };
    p.setProgressRange = [this](int lo, int hi) { ProgressBarPane1->setRange(lo, hi); };
    p.setProgressValue = [this](int v) { ProgressBarPane1->setValue(v); };
    p.progressValue = [this] { return ProgressBarPane1->value(); };
    p.setProgressVisible = [this](bool v) { ProgressBarPane1->setVisible(v); };
    p.setCountPaneStyle = [this](uint32_t s) { setPaneStyle(StatusBarPane0, s); };
    return ctx;
}

void MainWindow::Command2_Click()
{
    eventGuard("Form1.Command2_Click", [&] {
        gBrowseTarget = 0;
        const QString path = NormalizePath(BrowseForDisk(fdSourceFolder->text(), fdDestination->text()));
        if (path.isEmpty())
            return;  // cancelled: nothing changes
        fdSourceFolder->setText(path);
        EnableDisable(kModeSourceFolderSet);
    });
}

void MainWindow::loadFileListCommand()
{
    errGuard("Form1.LoadFileList", [&] {
        CommandScope scope(*this, kModeListEmpty);
        LoadRequest request;
        request.sourceText = fdSourceFolder->text();
        request.scan.includeMask = fdIncludeMask->text();
        request.scan.excludeMask = fdExcludeMask->text();
        request.scan.subfolders = chSubfolders->isChecked();
        WindowLoad window(*this);
        LoadFileList(*fileGrid, request, window, scope.context());
    });
}

void MainWindow::previewCommand()
{
    CommandScope scope(*this, kModeListReady);
    runPreviewCommand(*fileGrid, patternEditor()->pattern(), scope.context());
}

void MainWindow::renameCommand()
{
    // The destination as the "Output folder" page shows it; the conflict
    // options as the Conflicts dialog last stored them.
    RunOptions options;
    options.OutputFolderMode = int16_t(cmbDestination->currentIndex());
    options.sourceFolder = fdSourceFolder->text();
    options.outputFolder = fdDestination->text();
    options.subfolders = chDestinationSubfolders->isChecked();
    options.conflicts = loadConflictOptions();
    const ShowReport show = showReport ? showReport : ShowReport([this](ReportKind kind, const QString& caption) {
        showRunReport(kind, caption, runSession, this);
    });
    {
        CommandScope scope(*this, kModeRenameStopped);
        RenameCommand(*fileGrid, options, runSession, scope.context(), show);
    }
    // The windows hold exactly the last run's rows, shown or not.
    eventGuard("Form1.bnRename_Click", [&] { fillReportWindows(runSession); });
}

void MainWindow::undoCommand()
{
    {
        CommandScope scope(*this, kModeUndoStopped);
        UndoCommand(*fileGrid, runSession, scope.context(), loadConflictOptions());
    }
    eventGuard("Form1.bnUndo_Click", [&] { fillReportWindows(runSession); });
}

}  // namespace brindle
