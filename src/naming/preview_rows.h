#pragma once
// One row of a preview: the name it makes of what PreviewReader
// (naming/name_compose) reads of a file row, and how that name goes into the
// row. Shared by the walk on the main thread (preview.cpp) and the walk in
// blocks on the work threads (preview_blocks).

#include "filelist/file_grid.h"
#include "naming/name_compose.h"
#include "naming/preview_counters.h"
#include "naming/pattern_items.h"

#include <QDate>

#include <functional>

namespace brindle {

// A name equal to the row's own takes the row's text itself: the row then
// holds one text instead of two, and the run knows the name unchanged from
// the storage alone, without reading it again. Called where the name was just
// made, while both texts are at hand.
void shareIfUnchanged(QString& name, const QString& sourceName);

// Puts a row's new name in place (the name given is left with the row's
// previous one) and marks it waiting unless it failed last time (a red
// "Failed" stays until undo clears it); the view learns of it at the next
// flush.
void writePreviewName(FileGrid& grid, int record, QString& name);

// Display row `r` as the preview's walk takes it: a group row restarts the
// counters that restart per group; a file row not renamed by the last run is
// named, `name(record, row)`, with the counters' values as they stand; a
// checked row then advances the counters (which raises error 6 past the
// largest 32-bit value).
template <class Name>
void walkPreviewRow(const FileGrid& grid, int r, PreviewCounters& counters, Name&& name)
{
    const DisplayRow& shown = grid.displayRow(r);
    if (shown.isGroup) {
        counters.groupRow();
        return;
    }
    const FileRow& record = grid.record(shown.record);
    if (!record.renamedByLastRun)
        name(shown.record, record);
    counters.afterRow(record.checked);
}

// The same on the main thread, the name written into the row.
void previewRowHere(FileGrid& grid, int r, const PreparedPattern& prepared, PreviewCounters& counters,
                    const PreviewReader& reader, const std::function<QDate()>& today);

}  // namespace brindle
