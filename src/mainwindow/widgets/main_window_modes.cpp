// Modes, panes and layout switches of the main window: how a mode decided by
// EnableDisable() reaches the widgets, the status-bar panes, the wide
// file-list layout, and the long-command guard.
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

const char* const kStyleProperty = "paneStyle";
constexpr uint32_t kStretchBit = 0x08000000;

void enableIf(QWidget* w, const std::optional<bool>& on)
{
    if (on)
        w->setEnabled(*on);
}

}  // namespace

void MainWindow::EnableDisable(int16_t mode)
{
    errGuard("Form1.EnableDisable(mode)", [&] { return errValues(int(mode)); }, [&] {
        const UiModeState st = brindle::EnableDisable(mode, gSettingsChanged);
        if (!st.valid)
            return;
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
    if (s.countPaneStyle)
        setPaneStyle(StatusBarPane0, *s.countPaneStyle);
    if (!s.resetProgressFirst && s.progressValue)
        ProgressBarPane1->setValue(*s.progressValue);
}

void MainWindow::setPaneStyle(QWidget* pane, uint32_t style)
{
    pane->setProperty(kStyleProperty, uint(style));
    // A stretched pane takes the room the other panes leave.
    const int i = statusLayout_->indexOf(pane);
    if (i >= 0)
        statusLayout_->setStretch(i, (style & kStretchBit) ? 1 : 0);
    if (auto* label = qobject_cast<QLabel*>(pane))
        label->setFrameShape(QFrame::NoFrame);
}

uint32_t MainWindow::paneStyle(const QWidget* pane) const
{
    return uint32_t(pane->property(kStyleProperty).toUInt());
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

MainWindow::LongCommand::LongCommand(MainWindow& w, int16_t fallbackMode) : w_(&w), fallback_(fallbackMode)
{
    ++w.busyDepth_;
}

void MainWindow::LongCommand::finish(int16_t closingMode)
{
    finished_ = true;
    if (w_)
        w_->EnableDisable(closingMode);
}

MainWindow::LongCommand::~LongCommand()
{
    MainWindow* w = w_.data();
    if (!w)
        return;
    --w->busyDepth_;
    if (!finished_) {
        // The command stopped on an error: give the user a usable window back.
        try {
            w->EnableDisable(fallback_);
        } catch (...) {
            // Reported by the command's own handler already; never throw here.
        }
    }
    if (w->busyDepth_ == 0 && w->closePending_) {
        w->closePending_ = false;
        // Close once the command's handler has returned to the event loop.
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
    }
}

}  // namespace brindle
