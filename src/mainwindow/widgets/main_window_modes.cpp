// Modes, panes and layout switches of the main window: how a mode decided by
// uiModeState() reaches the widgets, the status-bar panes and the wide
// file-list layout.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "app/error.h"
#include "app/globals.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/widgets/main_window.h"
#include "rules/widgets/item_option_panes.h"
#include "rules/widgets/pattern_editor.h"

namespace brindle {

namespace {

const char* const kStretchedProperty = "paneStretched";

void enableIf(QWidget* w, const std::optional<bool>& on)
{
    if (on)
        w->setEnabled(*on);
}

}  // namespace

void MainWindow::setMode(UiMode mode)
{
    errGuard("Form1.EnableDisable(mode)", [&] { return errValues(int(mode)); }, [&] {
        const UiModeState st = uiModeState(mode, gRulesChanged);
        if (st.ruleEditorEnabled)
            EnableElements(*st.ruleEditorEnabled);
        if (st.cursor != CursorChange::Unchanged)
            applyWaitCursor(st.cursor == CursorChange::Wait);
        enableIf(bnLoadFileList, st.loadEnabled);
        enableIf(bnPreview, st.previewEnabled);
        enableIf(bnRename, st.renameEnabled);
        enableIf(bnUndo, st.undoEnabled);
        if (st.cancelBeforeStatusBar)
            enableIf(bnCancel, st.cancelEnabled);
        applyStatusBar(st.statusBar);
        if (!st.cancelBeforeStatusBar)
            enableIf(bnCancel, st.cancelEnabled);
    });
}

void MainWindow::EnableElements(bool pEnable)
{
    errGuard("Form1.EnableElements(pEnable)", [&] { return errValues(pEnable); }, [&] {
        TabControl2->setEnabled(pEnable);
        patternEditor_->setEnabled(pEnable);
        patternEditor_->optionPanes()->setOptionsEnabled(pEnable);
        fileListPanel_->setControlsEnabled(pEnable);
        Frame3->setEnabled(pEnable);
    });
}

void MainWindow::applyWaitCursor(bool wait)
{
    // One override per window at most: the busy modes follow one another
    // (2 then 6, say) without stacking cursors that a single restore would
    // leave behind.
    if (wait == waitCursor_)
        return;
    if (wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    waitCursor_ = wait;
}

void MainWindow::applyStatusBar(const StatusBarChange& s)
{
    if (s.resetProgressFirst && s.progressValue)
        ProgressBarPane1->setValue(*s.progressValue);
    if (s.recreateProcessedFlags)
        runSession.prepare(std::max(0, gridRecordCount()));
    if (s.operationText)
        StatusBarPane1->setText(*s.operationText);
    if (s.progressVisible)
        ProgressBarPane1->setVisible(*s.progressVisible);
    if (s.fileCountStretched)
        setPaneStretched(StatusBarPane0, *s.fileCountStretched);
    if (!s.resetProgressFirst && s.progressValue)
        ProgressBarPane1->setValue(*s.progressValue);
}

void MainWindow::setPaneStretched(QWidget* pane, bool stretched)
{
    pane->setProperty(kStretchedProperty, stretched);
    const int i = statusLayout_->indexOf(pane);
    if (i >= 0)
        statusLayout_->setStretch(i, stretched ? 1 : 0);
    if (auto* label = qobject_cast<QLabel*>(pane))
        label->setFrameShape(QFrame::NoFrame);
}

bool MainWindow::paneStretched(const QWidget* pane) const
{
    return pane->property(kStretchedProperty).toBool();
}

void MainWindow::bnWideFileList_Click()
{
    eventGuard("Form1.bnWideFileList_Click", [&] {
        Command5->setFocus();
        const QList<QWidget*> buttons = {bnLoadFileList, bnPreview, bnRename, bnUndo, bnCancel, bnAbout};
        if (bnWideFileList->text() == QStringLiteral("<")) {
            // Wide: the editor column gives its room to the grid.
            TabControl2->setVisible(false);
            patternEditor_->setVisible(false);
            patternEditor_->optionPanes()->hideAll();
            bnWideFileList->setText(QStringLiteral(">"));
            for (QWidget* b : buttons)
                b->setVisible(false);
            leftColumn_->setVisible(false);
            gWideListShift = 7180;
        } else {
            leftColumn_->setVisible(true);
            TabControl2->setVisible(true);
            patternEditor_->setVisible(true);
            bnWideFileList->setText(QStringLiteral("<"));
            patternEditor_->showSelectedItemOptions();
            for (QWidget* b : buttons)
                b->setVisible(true);
            gWideListShift = 0;
        }
    });
}

}  // namespace brindle
