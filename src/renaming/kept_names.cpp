#include "renaming/kept_names.h"

#include <algorithm>
#include <atomic>

#include "app/globals.h"
#include "filelist/file_grid.h"
#include "filelist/work_pool.h"
#include "renaming/file_ops.h"
#include "renaming/rename_run.h"

namespace brindle {

namespace {

// Records per piece: each piece opens the folders of its rows once, and the
// work threads take the pieces as they get free, so a list whose kept names
// gather in one part still spreads over all of them.
constexpr size_t kRecordsPerPiece = 1024;

}  // namespace

KeptName checkKeptName(platform::OpenFolders& folders, const FileRow& row)
{
    if (!folderStillListed(folders, row.folderPath))
        return KeptName::FolderChanged;
    return holdsFile(folders, row.folderPath, row.sourceName, row.listedId) ? KeptName::Holds : KeptName::FileChanged;
}

QString keptNameFailure(KeptName result)
{
    switch (result) {
    case KeptName::FolderChanged:
        return msgFolderChanged();
    case KeptName::FileChanged:
        return msgChangedSinceListed();
    case KeptName::NotChecked:
    case KeptName::Holds:
        break;
    }
    return QString();
}

bool KeptNameChecks::checkAll(const FileGrid& grid, const std::function<bool(const FileRow&)>& keepsName,
                              const CommandProgress& progress)
{
    const size_t records = size_t(grid.recordCount());
    results_.assign(records, KeptName::NotChecked);
    const platform::ListedFolders* listed = &grid.listedFolders();
    // A cancel request ends each piece at its next row, not after all of
    // them: on a slow share that could be seconds without events let through.
    std::atomic<bool> stop{false};
    const auto checkPiece = [&](size_t piece) {
        platform::OpenFolders folders(listed);
        const size_t last = std::min(records, (piece + 1) * kRecordsPerPiece);
        for (size_t i = piece * kRecordsPerPiece; i < last && !stop.load(std::memory_order_relaxed); ++i) {
            const FileRow& row = grid.record(int(i));
            if (!row.renamedByLastRun && row.checked && keepsName(row))
                results_[i] = checkKeptName(folders, row);
        }
    };
    // Even a single piece runs on a work thread, so that this thread lets
    // events through while a slow file system answers.
    PieceRun pieces((records + kRecordsPerPiece - 1) / kRecordsPerPiece, checkPiece);
    return pieces.wait([&progress, &stop] {
        progress.runPendingEvents();
        if (gCancel)
            stop = true;
        return !gCancel;
    });
}

}  // namespace brindle
