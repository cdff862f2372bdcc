#pragma once
// The Preview command: compute the new name of every checked file row that the
// last run has not renamed, walking the grid's display rows in order so that
// counters follow what the user sees.
//
// The window's handler calls runPreviewCommand(); it keeps its own
// SetPreview() entry point by calling SetPreview() here.

#include "app/command_context.h"
#include "filelist/file_grid.h"
#include "rules/pattern_items.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <functional>

namespace brindle {

struct PreviewOptions {
    // Today's date, read anew for every row that needs it (a preview that runs
    // past midnight names the later rows with the new day).
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    QLocale locale;   // month and day names, date and time separators
};

// The walk. Starts every counter, then for each display row: pumps events at
// the event step (eventStep, renaming/grid_walk.h), stops at once when gCancel is set, advances the progress,
// restarts per-group counters at group rows, writes the New file name and the
// waiting marker of rows not renamed by the last run, and advances the
// counters for checked rows. Changed rows and the progress reach the window at
// the pump points and when the walk ends (also on an error).
void SetPreview(FileGrid& grid, ArrConstr& pattern, const CommandContext& ctx,
                const PreviewOptions& options = {});

enum class PreviewOutcome {
    NothingToDo,   // no display rows, or no pattern items: nothing changed
    Completed,     // mode 5, gSettingsChanged cleared
    Cancelled,     // mode 3, gSettingsChanged kept
    Failed,        // an error was reported; mode 3 with the idle status bar
};

// The Preview button's handler: guards, status bar, modes, cancel handling and
// gSettingsChanged. Reports its own errors; never throws.
PreviewOutcome runPreviewCommand(FileGrid& grid, ArrConstr& pattern, const CommandContext& ctx,
                                 const PreviewOptions& options = {});

}  // namespace brindle
