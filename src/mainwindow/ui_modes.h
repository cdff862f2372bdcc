#pragma once
// The user-interface modes of the main window: which command buttons can be
// pressed, whether the user can edit (the folder pages, the pattern and its
// options, the file list, the templates), the cursor and the status bar,
// before and after every long command, and which mode ends each command.
//
// This part only decides; the main window applies the result to its widgets.
// Every field that is empty (std::nullopt) leaves its control as it is.

#include <QString>

#include <cstdint>
#include <optional>

#include "app/long_command.h"

namespace brindle {

// The twelve modes. The numbers are what an error report shows.
enum class UiMode : int16_t {
    NoSourceFolder = 0,
    SourceFolderSet = 1,
    Busy = 2,           // loading or previewing
    ListReady = 3,      // also after a cancelled preview
    ListEmpty = 4,      // also after a cancelled load
    PreviewReady = 5,
    Renaming = 6,
    Undoing = 7,
    RenameDone = 8,
    RenameStopped = 9,
    UndoDone = 10,
    UndoStopped = 11,
};

enum class CursorChange { Unchanged, Wait, Default };

// The status-bar steps of a mode, in the order they are applied: the progress
// value first when resetProgressFirst, then (preview ready only) the progress
// flags are recreated, then the operation text, the progress bar's
// visibility, whether the file count stretches over the free room and, unless
// it was applied first, the progress value.
struct StatusBarChange {
    std::optional<QString> operationText;
    std::optional<bool> progressVisible;
    std::optional<bool> fileCountStretched;
    std::optional<int> progressValue;
    bool resetProgressFirst = false;
    bool recreateProcessedFlags = false;  // one zeroed flag per grid record
};

// An empty state (the default) changes nothing.
struct UiModeState {
    std::optional<bool> editingEnabled;  // every part but the command buttons
    CursorChange cursor = CursorChange::Unchanged;
    std::optional<bool> loadEnabled;
    std::optional<bool> previewEnabled;
    std::optional<bool> renameEnabled;
    std::optional<bool> undoEnabled;
    std::optional<bool> cancelEnabled;
    StatusBarChange statusBar;
    bool cancelBeforeStatusBar = false;  // Undoing and RenameDone switch Cancel first
};

// What `mode` does, given whether the last preview is stale (gRulesChanged).
UiModeState uiModeState(UiMode mode, bool previewStale);

// Busy modes show the wait cursor and leave only Cancel usable.
bool isBusyMode(UiMode mode);

// The four long commands, and the modes around each.
enum class LongCommand { Load, Preview, Rename, Undo };

// The mode a command holds while it works.
UiMode busyMode(LongCommand command);
// The mode a command ends in: load ListReady when it found files, ListEmpty
// otherwise; preview PreviewReady when completed, ListReady otherwise; rename
// RenameDone when completed, RenameStopped otherwise; undo UndoDone when
// completed, UndoStopped otherwise. An undo that completed with rows left to
// undo (a reversal that failed keeps its row's undo state) ends in
// UndoStopped as well, so that Undo can be pressed again to retry them.
UiMode closingMode(LongCommand command, CommandOutcome outcome, bool rowsLeftToUndo = false);

// What the window shows when a command ends: the state of its closing mode,
// except after an undo that ran to its end with rows left to undo. That one
// keeps the buttons of UndoStopped, Undo open for the retry, while its status
// bar comes to rest as after a completed undo, since nothing runs any more
// (a cancelled undo's bar stays where it stopped).
UiModeState closingState(LongCommand command, CommandOutcome outcome, bool rowsLeftToUndo, bool previewStale);

}  // namespace brindle
