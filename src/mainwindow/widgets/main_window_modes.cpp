// Modes and layout switches of the main window: how a mode decided by
// uiModeState() reaches the command buttons, the editing parts, the cursor
// and the status panes, and the wide file-list layout.
#include <QApplication>
#include <QPushButton>

#include "app/error.h"
#include "app/globals.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/widgets/command_buttons.h"
#include "mainwindow/widgets/folder_pages.h"
#include "mainwindow/widgets/main_window.h"
#include "mainwindow/widgets/status_panes.h"
#include "mainwindow/widgets/template_box.h"
#include "naming/widgets/item_option_panes.h"
#include "naming/widgets/pattern_editor.h"

namespace brindle {

namespace {

void enableIf(QWidget* w, const std::optional<bool>& on)
{
    if (on)
        w->setEnabled(*on);
}

}  // namespace

void MainWindow::setMode(UiMode mode) { applyModeState(mode, uiModeState(mode, gRulesChanged)); }

void MainWindow::setClosingMode(LongCommand command, CommandOutcome outcome, bool rowsLeftToUndo)
{
    applyModeState(closingMode(command, outcome, rowsLeftToUndo),
                   closingState(command, outcome, rowsLeftToUndo, gRulesChanged));
}

void MainWindow::applyModeState(UiMode mode, const UiModeState& st)
{
    const ErrorScope scope("Form1.EnableDisable(mode)", [&] { return errValues(int(mode)); });
    if (st.editingEnabled)
        setEditingEnabled(*st.editingEnabled);
    if (st.cursor != CursorChange::Unchanged)
        applyWaitCursor(st.cursor == CursorChange::Wait);
    enableIf(commandButtons_->loadFileListButton(), st.loadEnabled);
    enableIf(commandButtons_->previewButton(), st.previewEnabled);
    enableIf(commandButtons_->renameButton(), st.renameEnabled);
    enableIf(commandButtons_->undoButton(), st.undoEnabled);
    if (st.cancelBeforeStatusBar)
        enableIf(commandButtons_->cancelButton(), st.cancelEnabled);
    applyStatusBar(st.statusBar);
    if (!st.cancelBeforeStatusBar)
        enableIf(commandButtons_->cancelButton(), st.cancelEnabled);
}

void MainWindow::setEditingEnabled(bool enabled)
{
    const ErrorScope scope("Form1.EnableElements(pEnable)", [&] { return errValues(enabled); });
    folderPages_->setEnabled(enabled);
    patternEditor_->setEnabled(enabled);
    patternEditor_->optionPanes()->setOptionsEnabled(enabled);
    fileListPanel_->setControlsEnabled(enabled);
    templateBox_->setEnabled(enabled);
}

void MainWindow::applyWaitCursor(bool wait)
{
    // One override per window at most: the busy modes follow one another
    // (Busy then Renaming, say) without stacking cursors that a single
    // restore would leave behind.
    if (wait == waitCursor_)
        return;
    if (wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    waitCursor_ = wait;
}

void MainWindow::applyStatusBar(const StatusBarChange& change)
{
    if (change.recreateProcessedFlags)
        runSession_.prepare(fileGrid_->recordCount());
    statusPanes_->apply(change);
}

void MainWindow::onWideListToggled()
try {
    const ErrorScope scope("Form1.bnWideFileList_Click");
    if (!wideList_.isWide()) {
        // Wide: the editor column gives its room to the grid.
        folderPages_->setVisible(false);
        patternEditor_->setVisible(false);
        patternEditor_->optionPanes()->hideAll();
        wideList_.toggle();
        showWideListState();
        commandButtons_->setVisible(false);
        aboutButton_->setVisible(false);
        leftColumn_->setVisible(false);
    } else {
        leftColumn_->setVisible(true);
        folderPages_->setVisible(true);
        patternEditor_->setVisible(true);
        wideList_.toggle();
        showWideListState();
        patternEditor_->showSelectedItemOptions();
        commandButtons_->setVisible(true);
        aboutButton_->setVisible(true);
    }
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
