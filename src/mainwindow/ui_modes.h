#pragma once
// The user-interface modes of the main window: which action buttons can be
// pressed, whether the rule editor can be used, the cursor and the status bar,
// before and after every long command.
//
// EnableDisable() here only decides; the main window applies the result to its
// widgets. Every field that is empty (std::nullopt) leaves its control as it is.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace brindle {

// The twelve modes. Callers name the mode they want; nothing reads it back.
enum UiMode : int16_t {
    kModeNoSourceFolder = 0,
    kModeSourceFolderSet = 1,
    kModeBusy = 2,
    kModeListReady = 3,
    kModeListEmpty = 4,
    kModePreviewReady = 5,
    kModeRenaming = 6,
    kModeUndoing = 7,
    kModeRenameDone = 8,
    kModeRenameStopped = 9,
    kModeUndoDone = 10,
    kModeUndoStopped = 11,
};

// Status-bar pane styles (the status bar's own flags).
inline constexpr uint32_t kPaneNoBorders = 0x100;
inline constexpr uint32_t kPaneNoBordersStretch = 0x08000100;

enum class CursorChange { Unchanged, Wait, Default };

// The status-bar steps of a mode, in the order they are applied:
// progressValue first when resetProgressFirst, then (mode 5 only) the progress
// flags are recreated, then pane 1 text, progress visibility, pane 0 style and,
// unless it was applied first, the progress value.
struct StatusBarChange {
    std::optional<QString> operationText;     // StatusBarPane1
    std::optional<bool> progressVisible;       // ProgressBarPane1
    std::optional<uint32_t> countPaneStyle;    // StatusBarPane0
    std::optional<int> progressValue;          // ProgressBarPane1
    bool resetProgressFirst = false;
    bool recreateProcessedFlags = false;       // ArrProcessed, one zero per grid record
};

struct UiModeState {
    bool valid = false;  // false: a mode outside 0..11; nothing changes
    std::optional<bool> ruleEditorEnabled;  // EnableElements
    CursorChange cursor = CursorChange::Unchanged;
    std::optional<bool> loadEnabled;     // bnLoadFileList
    std::optional<bool> previewEnabled;  // bnPreview
    std::optional<bool> renameEnabled;   // bnRename
    std::optional<bool> undoEnabled;     // bnUndo
    std::optional<bool> cancelEnabled;   // bnCancel
    StatusBarChange statusBar;
    bool cancelBeforeStatusBar = false;  // modes 7 and 8 switch Cancel first
};

// What mode `mode` does, given the current value of gSettingsChanged.
UiModeState EnableDisable(int16_t mode, bool settingsChanged);

// Busy modes show the wait cursor and leave only Cancel usable.
bool isBusyMode(int16_t mode);

// One progress flag per grid record, created afresh by mode 5 and used by the
// rename run and undo to advance and step back the progress pane per record.
inline std::vector<int32_t> ArrProcessed;

}  // namespace brindle
