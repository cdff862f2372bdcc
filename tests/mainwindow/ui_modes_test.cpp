#include <gtest/gtest.h>

#include "mainwindow/ui_modes.h"

using namespace brindle;

namespace {

// One row of the mode table as the window's user sees it. Button cells:
// '1' enabled, '0' disabled, '-' untouched. Cursor: 'W' wait, 'D' default,
// '-' untouched. Status bar: "idle" (the four rest steps), "keep" (untouched),
// "prev" (rest steps, progress value reset first, progress flags recreated),
// "undo" (the run's text and bar shown), "done" (rest steps but the bar value
// kept).
struct Row {
    int mode;
    bool settingsChanged;
    char editor, cursor, load, preview, rename, undo, cancel;
    const char* status;
};

char cell(const std::optional<bool>& v) { return v ? (*v ? '1' : '0') : '-'; }

char cursorCell(CursorChange c)
{
    switch (c) {
    case CursorChange::Wait: return 'W';
    case CursorChange::Default: return 'D';
    default: return '-';
    }
}

std::string statusCell(const StatusBarChange& s)
{
    const bool rest = s.operationText && s.operationText->isEmpty() && s.progressVisible == false &&
                      s.fileCountStretched == true;
    const bool untouched = !s.operationText && !s.progressVisible && !s.fileCountStretched && !s.progressValue &&
                           !s.recreateProcessedFlags && !s.resetProgressFirst;
    if (untouched)
        return "keep";
    if (rest && s.progressValue == 0 && !s.resetProgressFirst && !s.recreateProcessedFlags)
        return "idle";
    if (rest && s.progressValue == 0 && s.resetProgressFirst && s.recreateProcessedFlags)
        return "prev";
    if (rest && !s.progressValue && !s.recreateProcessedFlags)
        return "done";
    if (s.operationText == QStringLiteral("Renaming ") && s.progressVisible == true &&
        s.fileCountStretched == false && !s.progressValue && !s.recreateProcessedFlags)
        return "undo";
    return "other";
}

const Row kTable[] = {
    // mode chg  editor cur load prev ren  undo canc status
    {0, false, '1', '-', '0', '0', '0', '0', '-', "idle"},
    {1, false, '1', '-', '1', '0', '0', '0', '-', "idle"},
    {2, false, '0', 'W', '0', '0', '0', '0', '1', "idle"},
    {3, false, '1', 'D', '1', '1', '0', '0', '0', "idle"},
    {4, false, '1', 'D', '1', '0', '0', '0', '0', "idle"},
    {5, false, '1', 'D', '1', '1', '1', '0', '0', "prev"},
    {6, false, '0', 'W', '0', '0', '0', '0', '1', "keep"},
    {7, false, '0', 'W', '0', '0', '0', '0', '1', "undo"},
    {8, false, '1', 'D', '1', '-', '-', '1', '0', "done"},
    {9, false, '1', 'D', '1', '0', '1', '1', '0', "keep"},
    {10, false, '1', 'D', '1', '1', '1', '0', '0', "idle"},
    {10, true, '1', 'D', '1', '1', '0', '0', '0', "idle"},
    {11, false, '1', 'D', '1', '0', '1', '1', '0', "keep"},
    {11, true, '1', 'D', '1', '0', '0', '1', '0', "keep"},
    // gRulesChanged matters only after an undo.
    {5, true, '1', 'D', '1', '1', '1', '0', '0', "prev"},
    {9, true, '1', 'D', '1', '0', '1', '1', '0', "keep"},
    {3, true, '1', 'D', '1', '1', '0', '0', '0', "idle"},
};

TEST(UiModes, EveryModeSetsItsControls)
{
    for (const Row& r : kTable) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << " changed " << r.settingsChanged);
        const UiModeState st = uiModeState(UiMode(r.mode), r.settingsChanged);
        EXPECT_EQ(cell(st.editingEnabled), r.editor);
        EXPECT_EQ(cursorCell(st.cursor), r.cursor);
        EXPECT_EQ(cell(st.loadEnabled), r.load);
        EXPECT_EQ(cell(st.previewEnabled), r.preview);
        EXPECT_EQ(cell(st.renameEnabled), r.rename);
        EXPECT_EQ(cell(st.undoEnabled), r.undo);
        EXPECT_EQ(cell(st.cancelEnabled), r.cancel);
        EXPECT_EQ(statusCell(st.statusBar), r.status);
        EXPECT_EQ(st.cancelBeforeStatusBar, r.mode == 7 || r.mode == 8);
    }
}

TEST(UiModes, ValuesOutsideTheTableChangeNothing)
{
    for (int mode : {-1, 12, 100, -32768, 32767}) {
        const UiModeState st = uiModeState(UiMode(mode), false);
        EXPECT_FALSE(st.editingEnabled || st.loadEnabled || st.previewEnabled || st.renameEnabled ||
                     st.undoEnabled || st.cancelEnabled)
            << mode;
        EXPECT_EQ(st.cursor, CursorChange::Unchanged) << mode;
        EXPECT_EQ(statusCell(st.statusBar), "keep") << mode;
    }
}

TEST(UiModes, BusyModesAreExactlyTheWaitCursorModes)
{
    for (int mode = 0; mode <= 11; ++mode) {
        const UiModeState st = uiModeState(UiMode(mode), false);
        EXPECT_EQ(isBusyMode(UiMode(mode)), st.cursor == CursorChange::Wait) << mode;
        // In a busy mode nothing but Cancel can start or stop anything.
        if (isBusyMode(UiMode(mode))) {
            EXPECT_EQ(st.cancelEnabled, true);
            EXPECT_EQ(st.editingEnabled, false);
        }
    }
}

// Which mode each long command holds while it works and ends in, by how it
// ended.
TEST(UiModes, EveryCommandEndsInTheModeOfItsOutcome)
{
    using O = CommandOutcome;
    struct Case {
        LongCommand command;
        UiMode busy;
        UiMode completed, nothingFound, cancelled, failed;
    };
    const Case cases[] = {
        {LongCommand::Load, UiMode::Busy, UiMode::ListReady, UiMode::ListEmpty, UiMode::ListEmpty, UiMode::ListEmpty},
        {LongCommand::Preview, UiMode::Busy, UiMode::PreviewReady, UiMode::ListReady, UiMode::ListReady,
         UiMode::ListReady},
        {LongCommand::Rename, UiMode::Renaming, UiMode::RenameDone, UiMode::RenameStopped, UiMode::RenameStopped,
         UiMode::RenameStopped},
        {LongCommand::Undo, UiMode::Undoing, UiMode::UndoDone, UiMode::UndoStopped, UiMode::UndoStopped,
         UiMode::UndoStopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.command));
        EXPECT_EQ(busyMode(c.command), c.busy);
        EXPECT_TRUE(isBusyMode(busyMode(c.command)));
        EXPECT_EQ(closingMode(c.command, O::Completed), c.completed);
        EXPECT_EQ(closingMode(c.command, O::NothingFound), c.nothingFound);
        EXPECT_EQ(closingMode(c.command, O::Cancelled), c.cancelled);
        EXPECT_EQ(closingMode(c.command, O::Failed), c.failed);
        EXPECT_FALSE(isBusyMode(closingMode(c.command, O::Failed)));
    }
    // An undo that left rows to undo keeps Undo open.
    EXPECT_EQ(closingMode(LongCommand::Undo, O::Completed, true), UiMode::UndoStopped);
    EXPECT_TRUE(*uiModeState(closingMode(LongCommand::Undo, O::Completed, true), false).undoEnabled);
}

// What the window shows as a command ends is its closing mode, except after
// an undo that ran to its end and left rows to retry: nothing runs any more,
// so the status bar rests as after a completed undo, while the buttons stay
// those of a stopped undo, Undo open for the retry.
TEST(UiModes, AnUndoThatFinishedWithRowsLeftShowsTheFinishedStatusBarWithUndoOpen)
{
    using O = CommandOutcome;
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale);
        const UiModeState left = closingState(LongCommand::Undo, O::Completed, true, stale);
        const UiModeState stopped = uiModeState(UiMode::UndoStopped, stale);
        EXPECT_EQ(statusCell(left.statusBar), "idle");
        EXPECT_EQ(left.statusBar.progressValue, uiModeState(UiMode::UndoDone, stale).statusBar.progressValue);
        EXPECT_EQ(cell(left.loadEnabled), cell(stopped.loadEnabled));
        EXPECT_EQ(cell(left.previewEnabled), cell(stopped.previewEnabled));
        EXPECT_EQ(cell(left.renameEnabled), cell(stopped.renameEnabled));
        EXPECT_EQ(cell(left.undoEnabled), '1');
        EXPECT_EQ(cell(left.cancelEnabled), '0');
        EXPECT_EQ(cell(left.editingEnabled), '1');
        EXPECT_EQ(cursorCell(left.cursor), 'D');
    }
    // Every other ending is its closing mode's state, status bar included: a
    // cancelled undo keeps the bar where it stopped.
    for (const LongCommand command : {LongCommand::Load, LongCommand::Preview, LongCommand::Rename, LongCommand::Undo})
        for (const O outcome : {O::Completed, O::NothingFound, O::Cancelled, O::Failed})
            for (const bool rowsLeft : {false, true}) {
                if (command == LongCommand::Undo && outcome == O::Completed && rowsLeft)
                    continue;
                SCOPED_TRACE(testing::Message() << int(command) << " " << int(outcome) << " " << rowsLeft);
                const UiModeState st = closingState(command, outcome, rowsLeft, false);
                const UiModeState mode = uiModeState(closingMode(command, outcome, rowsLeft), false);
                EXPECT_EQ(statusCell(st.statusBar), statusCell(mode.statusBar));
                EXPECT_EQ(cell(st.undoEnabled), cell(mode.undoEnabled));
                EXPECT_EQ(cell(st.renameEnabled), cell(mode.renameEnabled));
                EXPECT_EQ(cell(st.previewEnabled), cell(mode.previewEnabled));
            }
    EXPECT_EQ(statusCell(closingState(LongCommand::Undo, O::Cancelled, true, false).statusBar), "keep");
}

}  // namespace
