#include "renaming/preview.h"

#include "app/error.h"
#include "app/globals.h"
#include "renaming/grid_walk.h"
#include "renaming/name_compose.h"
#include "renaming/preview_counters.h"


#include <algorithm>

namespace brindle {

namespace {

bool hasItemOfType(const ArrConstr& pattern, int32_t type)
{
    return std::any_of(pattern.begin(), pattern.end(),
                       [type](const ConstrItem& item) { return item.ItemType == type; });
}

}  // namespace

void SetPreview(FileGrid& grid, ArrConstr& pattern, const CommandContext& ctx,
                const PreviewOptions& options)
{
    errGuard("Form1.SetPreview", [&] {
        PreviewCounters counters(pattern);
        counters.start();

        const int rows = grid.displayRowCount();
        const bool needsToday = hasItemOfType(pattern, kItemTodayDate);
        const bool needsDate = hasItemOfType(pattern, kItemFileDate);
        GridWalk walk(grid, ctx, rows);

        for (int r = 0; r < rows; ++r) {
            if (walk.stopBefore(r))
                return;
            walk.advance();

            const DisplayRow& shown = grid.displayRow(r);
            if (shown.isGroup) {
                counters.groupRow();
                continue;
            }
            const FileRow& record = grid.record(shown.record);
            if (!record.tag1) {
                PreviewRow input;
                input.checked = record.checked;
                input.source.sourceName = record.sourceName;
                input.source.folderName = record.folder;
                if (needsDate)
                    input.source.fileDate = record.date.wallClock();
                if (needsToday && record.checked)
                    input.source.today = options.today();
                const QString name = previewName(pattern, input, options.locale).value_or(QString());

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

PreviewOutcome runPreviewCommand(FileGrid& grid, ArrConstr& pattern, const CommandContext& ctx,
                                 const PreviewOptions& options)
{
    PreviewOutcome outcome = PreviewOutcome::NothingToDo;
    bool busy = false;
    const bool ok = eventGuard("Form1.bnPreview_Click", [&] {
        if (grid.displayRowCount() == 0 || pattern.empty())
            return;
        ctx.mode(2);
        busy = true;
        ctx.operationText(QStringLiteral("Preview "));
        ctx.progressVisible(true);
        ctx.countPaneStyle(kPaneNoBorders);
        ctx.progress(0);
        ctx.progressRange(0, grid.displayRowCount());
        ctx.progress(0);
        gCancel = false;

        SetPreview(grid, pattern, ctx, options);

        if (gCancel) {
            gCancel = false;
            ctx.operationText(QString());
            ctx.progressVisible(false);
            ctx.countPaneStyle(kPaneNoBordersStretch);
            ctx.progress(0);
            ctx.mode(3);
            outcome = PreviewOutcome::Cancelled;
        } else {
            ctx.mode(5);
            gSettingsChanged = false;
            outcome = PreviewOutcome::Completed;
        }
    });
    if (ok)
        return outcome;
    // The error is reported; leave the window usable rather than busy. Mode 3
    // keeps Rename disabled, so no half-computed names can be used.
    if (busy) {
        try {
            gCancel = false;
            ctx.mode(3);
        } catch (...) {
            // Nothing more can be done; the error itself is already reported.
        }
    }
    return PreviewOutcome::Failed;
}

}  // namespace brindle
