#include "mainwindow/ui_modes.h"

#include "app/error.h"

namespace brindle {

namespace {

// The four steps that bring the status bar back to rest: no operation text,
// no progress bar, the file count stretched over the freed room, progress 0.
StatusBarChange idlePanes()
{
    StatusBarChange s;
    s.operationText = QString();
    s.progressVisible = false;
    s.countPaneStyle = kPaneNoBordersStretch;
    s.progressValue = 0;
    return s;
}

// A mode's buttons in the order Load, Preview, Rename, Undo.
void setButtons(UiModeState& st, std::optional<bool> load, std::optional<bool> preview,
                std::optional<bool> rename, std::optional<bool> undo)
{
    st.loadEnabled = load;
    st.previewEnabled = preview;
    st.renameEnabled = rename;
    st.undoEnabled = undo;
}

}  // namespace

bool isBusyMode(int16_t mode)
{
    return mode == kModeBusy || mode == kModeRenaming || mode == kModeUndoing;
}

UiModeState EnableDisable(int16_t mode, bool settingsChanged)
{
    return errGuard(
        "Form1.EnableDisable(mode)", [&] { return errValues(int(mode)); },
        [&] {
            UiModeState st;
            if (mode < kModeNoSourceFolder || mode > kModeUndoStopped)
                return st;
            st.valid = true;
            const bool busy = isBusyMode(mode);
            st.ruleEditorEnabled = !busy;
            // Modes 0 and 1 come from the window's set-up and from the source
            // folder field, which no busy mode lets the user reach: they leave
            // the cursor and Cancel alone.
            if (mode > kModeSourceFolderSet) {
                st.cursor = busy ? CursorChange::Wait : CursorChange::Default;
                st.cancelEnabled = busy;
            }
            const std::optional<bool> none;
            // After an undo, Rename is usable again only while the last
            // completed preview still matches the rules and check marks.
            const bool renameAfterUndo = !settingsChanged;
            switch (mode) {
            case kModeNoSourceFolder:
                setButtons(st, false, false, false, false);
                st.statusBar = idlePanes();
                break;
            case kModeSourceFolderSet:
                setButtons(st, true, false, false, false);
                st.statusBar = idlePanes();
                break;
            case kModeBusy:
                setButtons(st, false, false, false, false);
                st.statusBar = idlePanes();
                break;
            case kModeListReady:
                setButtons(st, true, true, false, false);
                st.statusBar = idlePanes();
                break;
            case kModeListEmpty:
                setButtons(st, true, false, false, false);
                st.statusBar = idlePanes();
                break;
            case kModePreviewReady:
                setButtons(st, true, true, true, false);
                st.statusBar = idlePanes();
                st.statusBar.resetProgressFirst = true;
                st.statusBar.recreateProcessedFlags = true;
                break;
            case kModeRenaming:
                setButtons(st, false, false, false, false);
                break;
            case kModeUndoing:
                setButtons(st, false, false, false, false);
                st.cancelBeforeStatusBar = true;
                // The undo run shows the rename run's text and keeps its range.
                st.statusBar.operationText = QStringLiteral("Renaming ");
                st.statusBar.progressVisible = true;
                st.statusBar.countPaneStyle = kPaneNoBorders;
                break;
            case kModeRenameDone:
                // Preview and Rename stay as the run left them (disabled).
                setButtons(st, true, none, none, true);
                st.cancelBeforeStatusBar = true;
                st.statusBar = idlePanes();
                st.statusBar.progressValue.reset();  // the bar keeps where the run ended
                break;
            case kModeRenameStopped:
                setButtons(st, true, false, true, true);
                break;
            case kModeUndoDone:
                setButtons(st, true, true, renameAfterUndo, false);
                st.statusBar = idlePanes();
                break;
            case kModeUndoStopped:
                setButtons(st, true, false, renameAfterUndo, true);
                break;
            default:
                break;
            }
            return st;
        });
}

}  // namespace brindle
