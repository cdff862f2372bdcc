#pragma once
// The Preview command: compute the new name of every checked file row that the
// last run has not renamed, walking the grid's display rows in order so that
// counters follow what the user sees.

#include "app/command_progress.h"
#include "app/long_command.h"
#include "filelist/file_grid.h"
#include "naming/pattern_items.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <chrono>
#include <functional>

namespace brindle {

struct PreviewOptions {
    // Today's date, read anew for every row that needs it (a preview that runs
    // past midnight names the later rows with the new day); a grid named in
    // blocks reads it on the main thread at the start and at every pump.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    QLocale locale;   // month and day names, date and time separators
    // A grid named in blocks on the work threads (naming/preview_blocks.h):
    // the longest the main thread goes without letting events through.
    std::chrono::milliseconds eventGap{20};
};

// Whether a preview has anything to do: display rows and at least one
// pattern item. Without them the Preview button changes nothing.
bool previewCanStart(const FileGrid& grid, const Pattern& pattern);

// The walk. Starts every counter, then for each display row: pumps events at
// the event step (eventStep, filelist/grid_walk.h), stops at once when gCancel
// is set, advances the progress, restarts per-group counters at group rows,
// writes the New file name and the waiting marker of rows not renamed by the
// last run, and advances the counters for checked rows. Changed rows and the
// progress reach the window at the pump points and when the walk ends (also on
// an error). A grid of kPreviewInBlocksFrom display rows or more is named in
// blocks on the work threads instead (naming/preview_blocks.h), with the
// same names, counters, statuses and errors.
void writeNewNames(FileGrid& grid, Pattern& pattern, const CommandProgress& progress,
                   const PreviewOptions& options = {});

// The Preview command's work: shows "Preview " with the bar over the display
// rows from 0, then writes the new names. Completed clears gRulesChanged
// (the names match the rules and check marks again); Cancelled keeps it.
// Errors pass on.
CommandOutcome previewNewNames(FileGrid& grid, Pattern& pattern, const CommandProgress& progress,
                               const PreviewOptions& options = {});

}  // namespace brindle
