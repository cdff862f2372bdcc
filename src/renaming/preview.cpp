/*
 * Fills the New file name of each file row the last run has not renamed, walking display rows in
 * the order shown so counters follow the grid. writeNewNames resets the counters, prepares the
 * pattern once, then composes each row's name, writes it with the waiting marker and advances the
 * counters, while GridWalk paces the event pumping. previewNewNames wraps this with the progress
 * bar.
 */
#include "renaming/preview.h"

#include "app/error.h"
#include "app/globals.h"
#include "renaming/grid_walk.h"
#include "renaming/name_compose.h"
#include "renaming/preview_counters.h"

namespace brindle {

namespace {

// The stamp's fields as they are stored (no conversion between zones), read
// without building a date-time object for every row.
void setFileDate(NameSource& source, LocalStamp stamp)
{
    source.fileDay = stamp.day();
    source.fileTime = stamp.timeOfDay();
}

}  // namespace

bool previewCanStart(const FileGrid& grid, const Pattern& pattern)
{
    // An empty grid or a pattern without items leaves nothing to compute.
    return grid.displayRowCount() > 0 && !pattern.empty();
}

void writeNewNames(FileGrid& grid, Pattern& pattern, const CommandProgress& progress,
                   const PreviewOptions& options)
{
    errGuard("Form1.SetPreview", [&] {
        PreviewCounters counters(pattern);
        counters.start();
        // Search texts folded and formats read once for all rows.
        const PreparedPattern prepared(pattern, options.locale);

        const int rows = grid.displayRowCount();
        // Only patterns that show a date read the row's stamp or today's date, so other patterns
        // skip that work on every row.
        const bool needsToday = hasItemOfType(pattern, PatternItemType::TodayDate);
        const bool needsDate = hasItemOfType(pattern, PatternItemType::FileDate);
        GridWalk walk(grid, progress, rows);

        for (int r = 0; r < rows; ++r) {
            if (walk.stopBefore(r))
                return;
            // Progress advances for group rows too, since the bar was begun over the display row
            // count.
            walk.advance();

            const DisplayRow& shown = grid.displayRow(r);
            if (shown.isGroup) {
                // Group rows carry no file; they only restart the counters set to restart per
                // group.
                counters.groupRow();
                continue;
            }
            const FileRow& record = grid.record(shown.record);
            // Rows renamed by the last run keep their name and status, yet still advance the
            // counters below when checked, so numbering stays tied to the shown order.
            if (!record.renamedByLastRun) {
                PreviewRow input;
                input.checked = record.checked;
                input.source.sourceName = record.sourceName;
                input.source.folderName = record.folderName;
                if (needsDate)
                    setFileDate(input.source, record.date);
                if (needsToday && record.checked)
                    input.source.today = options.today();
                // An empty optional from the prepared pattern becomes an empty name.
                const QString name = prepared.previewName(input).value_or(QString());

                FileRow& row = grid.recordForEdit(shown.record);
                row.newName = name;
                // A red "Failed" stays until undo clears it.
                if (row.statusColor != StatusColor::Red)
                    row.statusText = StatusText::Waiting;
                grid.noteChanged(shown.record);
            }
            counters.afterRow(record.checked);
        }
    });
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
    // Any other outcome leaves gRulesChanged as it was.
    if (outcome == CommandOutcome::Completed)
        gRulesChanged = false;
    return outcome;
}

}  // namespace brindle
