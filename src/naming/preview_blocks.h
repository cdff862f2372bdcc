#pragma once
// The preview of a large grid: the names are made on the work threads in
// blocks of display rows, and the main thread puts them into the rows block by
// block, in display order, letting events through meanwhile.
//
// The counters are worked out first in one cheap pass over the check marks and
// group rows, so that each block starts from the values the walk row by row
// would have reached; the rows come out exactly as that walk names them. A
// block whose naming threw anything is named again on the main thread, which
// raises the error as the walk row by row would (a work thread reports
// nothing: the report comes from the main thread's own call path). The counter that would go past the largest
// 32-bit value raises error 6 at the same row as that walk, after the rows
// before it are named.

#include "app/command_progress.h"
#include "filelist/file_grid.h"
#include "naming/preview.h"
#include "naming/pattern_items.h"

namespace brindle {

// Display rows from which the preview names in blocks; smaller grids are
// named on the main thread, where the work is done before threads would pay.
inline constexpr int kPreviewInBlocksFrom = 4096;

// As writeNewNames (naming/preview.h) without its handler, but: events run
// and the view learns of the named rows about every 20 ms rather than at every
// event step, a cancel stops between two blocks (the blocks before stay
// named), and today's date is read on the main thread at the start and at
// every pump, each block taking the date last read.
void writeNewNamesInBlocks(FileGrid& grid, Pattern& pattern, const CommandProgress& progress,
                           const PreviewOptions& options);

}  // namespace brindle
