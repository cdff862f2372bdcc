/*
 * Implements the Preview command on the main thread: it checks that there is something to name,
 * starts every counter from its start value, then names the display rows one by one with a
 * prepared pattern and a reader built once and shared by all rows. Grids of kPreviewInBlocksFrom
 * rows or more go to the block naming instead. previewNewNames wraps the walk in runCancellable
 * and clears gRulesChanged only when the walk completes.
 */
#include "naming/preview.h"

#include "app/error.h"
#include "app/globals.h"
#include "filelist/grid_walk.h"
#include "naming/name_compose.h"
#include "naming/preview_blocks.h"
#include "naming/preview_counters.h"
#include "naming/preview_rows.h"

namespace brindle {

bool previewCanStart(const FileGrid& grid, const Pattern& pattern)
{
    return grid.displayRowCount() > 0 && !pattern.empty();
}

void writeNewNames(FileGrid& grid, Pattern& pattern, const CommandProgress& progress,
                   const PreviewOptions& options)
{
    const ErrorScope scope("Form1.SetPreview");
    const int rows = grid.displayRowCount();
    // With the threshold at 4096, a grid of 4095 display rows is walked here and one of 4096 is
    // named in blocks.
    if (rows >= kPreviewInBlocksFrom) {
        writeNewNamesInBlocks(grid, pattern, progress, options);
        return;
    }
    PreviewCounters counters(pattern);
    counters.start();
    // Search texts folded and formats read once for all rows.
    const PreparedPattern prepared(pattern, options.locale);
    const PreviewReader reader(pattern);
    GridWalk walk(grid, progress, rows);
    for (int r = 0; r < rows; ++r) {
        // A cancel returns at once: the rows before keep their new names and the counters stay
        // where the last row left them.
        if (walk.stopBefore(r))
            return;
        walk.advance();
        previewRowHere(grid, r, prepared, counters, reader, options.today);
    }
}

CommandOutcome previewNewNames(FileGrid& grid, Pattern& pattern, const CommandProgress& progress,
                               const PreviewOptions& options)
{
    progress.moveTo(0);
    progress.begin(QStringLiteral("Preview "), grid.displayRowCount());
    const CommandOutcome outcome = runCancellable([&] {
        writeNewNames(grid, pattern, progress, options);
        return CommandOutcome::Completed;
    });
    // A cancelled run leaves gRulesChanged set, since some rows still carry names from the old
    // rules.
    if (outcome == CommandOutcome::Completed)
        gRulesChanged = false;
    return outcome;
}

}  // namespace brindle
