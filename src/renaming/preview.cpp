#include "renaming/preview.h"

#include "app/error.h"
#include "app/globals.h"
#include "renaming/name_compose.h"
#include "renaming/preview_counters.h"

#include <QTimeZone>

#include <algorithm>

namespace brindle {

namespace {

bool hasItemOfType(const ArrConstr& pattern, int32_t type)
{
    return std::any_of(pattern.begin(), pattern.end(),
                       [type](const ConstrItem& item) { return item.ItemType == type; });
}

// Tells the window what the walk did since the last pump point: the rows
// changed and where the progress stands. Runs once more when the walk ends,
// however it ends, so no written row stays unseen.
class WalkReporter {
public:
    WalkReporter(FileGrid& grid, const CommandContext& ctx)
        : grid_(grid), ctx_(ctx), progress_(ctx.progressNow())
    {
    }
    ~WalkReporter()
    {
        try {
            report();
        } catch (...) {
            // Reporting progress must not replace the error that ended the walk.
        }
    }
    void step() { ++progress_; }
    void report()
    {
        grid_.flushChanges();
        ctx_.progress(progress_);
    }

private:
    FileGrid& grid_;
    const CommandContext& ctx_;
    int progress_;
};

}  // namespace

int previewEventStep(int displayRows)
{
    return std::max(1, displayRows / 300);
}

QDateTime wallClockOf(LocalStamp stamp)
{
    if (!stamp.valid())
        return {};
    int64_t days = stamp.secs / 86400;
    int64_t rest = stamp.secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const QDate date = QDate(1970, 1, 1).addDays(days);
    const QTime time(int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
    // UTC has no gaps or repeated hours, so the fields stay as the file list shows them.
    return QDateTime(date, time, QTimeZone::utc());
}

void SetPreview(FileGrid& grid, ArrConstr& pattern, const CommandContext& ctx,
                const PreviewOptions& options)
{
    errGuard("Form1.SetPreview", [&] {
        PreviewCounters counters(pattern);
        counters.start();

        const int rows = grid.displayRowCount();
        const int step = previewEventStep(rows);
        const bool needsToday = hasItemOfType(pattern, kItemTodayDate);
        const bool needsDate = hasItemOfType(pattern, kItemFileDate);
        WalkReporter reporter(grid, ctx);

        for (int r = 0; r < rows; ++r) {
            if (r % step == 0) {
                reporter.report();
                ctx.doEvents();
            }
            if (gCancel)
                return;
            reporter.step();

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
                    input.source.fileDate = wallClockOf(record.date);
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
