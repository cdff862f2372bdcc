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
    s.fileCountStretched = true;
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

bool isBusyMode(UiMode mode)
{
    return mode == UiMode::Busy || mode == UiMode::Renaming || mode == UiMode::Undoing;
}

UiModeState uiModeState(UiMode mode, bool previewStale)
{
    const ErrorScope scope("Form1.EnableDisable(mode)", [&] { return errValues(int(mode)); });
    UiModeState st;
    // A value outside the table (a cast from a stored or reported
    // number) changes nothing.
    if (int(mode) < int(UiMode::NoSourceFolder) || int(mode) > int(UiMode::UndoStopped))
        return st;
    const bool busy = isBusyMode(mode);
    st.editingEnabled = !busy;
    // The two modes without a list come from the window's set-up and
    // from the source folder field, which no busy mode lets the user
    // reach: they leave the cursor and Cancel alone.
    if (mode != UiMode::NoSourceFolder && mode != UiMode::SourceFolderSet) {
        st.cursor = busy ? CursorChange::Wait : CursorChange::Default;
        st.cancelEnabled = busy;
    }
    const std::optional<bool> none;
    // After an undo, Rename is usable again only while the last
    // completed preview still matches the rules and check marks.
    const bool renameAfterUndo = !previewStale;
    switch (mode) {
    case UiMode::NoSourceFolder:
        setButtons(st, false, false, false, false);
        st.statusBar = idlePanes();
        break;
    case UiMode::SourceFolderSet:
        setButtons(st, true, false, false, false);
        st.statusBar = idlePanes();
        break;
    case UiMode::Busy:
        setButtons(st, false, false, false, false);
        st.statusBar = idlePanes();
        break;
    case UiMode::ListReady:
        setButtons(st, true, true, false, false);
        st.statusBar = idlePanes();
        break;
    case UiMode::ListEmpty:
        setButtons(st, true, false, false, false);
        st.statusBar = idlePanes();
        break;
    case UiMode::PreviewReady:
        setButtons(st, true, true, true, false);
        st.statusBar = idlePanes();
        st.statusBar.resetProgressFirst = true;
        st.statusBar.recreateProcessedFlags = true;
        break;
    case UiMode::Renaming:
        setButtons(st, false, false, false, false);
        break;
    case UiMode::Undoing:
        setButtons(st, false, false, false, false);
        st.cancelBeforeStatusBar = true;
        // The undo run shows the rename run's text and keeps its range.
        st.statusBar.operationText = QStringLiteral("Renaming ");
        st.statusBar.progressVisible = true;
        st.statusBar.fileCountStretched = false;
        break;
    case UiMode::RenameDone:
        // Preview and Rename stay as the run left them (disabled).
        setButtons(st, true, none, none, true);
        st.cancelBeforeStatusBar = true;
        st.statusBar = idlePanes();
        st.statusBar.progressValue.reset();  // the bar keeps where the run ended
        break;
    case UiMode::RenameStopped:
        setButtons(st, true, false, true, true);
        break;
    case UiMode::UndoDone:
        setButtons(st, true, true, renameAfterUndo, false);
        st.statusBar = idlePanes();
        break;
    case UiMode::UndoStopped:
        setButtons(st, true, false, renameAfterUndo, true);
        break;
    }
    return st;
}

UiMode busyMode(LongCommand command)
{
    switch (command) {
    case LongCommand::Load:
    case LongCommand::Preview: return UiMode::Busy;
    case LongCommand::Rename: return UiMode::Renaming;
    case LongCommand::Undo: break;
    }
    return UiMode::Undoing;
}

UiMode closingMode(LongCommand command, CommandOutcome outcome, bool rowsLeftToUndo)
{
    const bool completed = outcome == CommandOutcome::Completed;
    switch (command) {
    case LongCommand::Load: return completed ? UiMode::ListReady : UiMode::ListEmpty;
    case LongCommand::Preview: return completed ? UiMode::PreviewReady : UiMode::ListReady;
    case LongCommand::Rename: return completed ? UiMode::RenameDone : UiMode::RenameStopped;
    case LongCommand::Undo: break;
    }
    return completed && !rowsLeftToUndo ? UiMode::UndoDone : UiMode::UndoStopped;
}

UiModeState closingState(LongCommand command, CommandOutcome outcome, bool rowsLeftToUndo, bool previewStale)
{
    UiModeState st = uiModeState(closingMode(command, outcome, rowsLeftToUndo), previewStale);
    if (command == LongCommand::Undo && outcome == CommandOutcome::Completed && rowsLeftToUndo)
        st.statusBar = uiModeState(UiMode::UndoDone, previewStale).statusBar;
    return st;
}

}  // namespace brindle
