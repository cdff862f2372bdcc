/*
 * Paces a long walk over grid rows: at every step-th row it flushes changed rows and progress and
 * lets events through, and the destructor reports once more.
 */
#include "renaming/grid_walk.h"

#include <algorithm>

#include "app/command_context.h"
#include "app/globals.h"
#include "filelist/file_grid.h"

namespace brindle {

int eventStep(int items)
{
    // 900 items give a step of 3; fewer than 600 items give 1.
    return std::max(1, items / 300);
}

GridWalk::GridWalk(FileGrid& grid, const CommandContext& ctx, int items)
    : grid_(grid), ctx_(ctx), step_(eventStep(items)), progress_(ctx.progressNow())
{
}

GridWalk::~GridWalk()
{
    try {
        report();
    } catch (...) {
        // Reporting progress must not replace the error that ended the walk.
    }
}

bool GridWalk::stopBefore(int i)
{
    if (i % step_ == 0) {
        report();
        ctx_.doEvents();
    }
    return gCancel;
}

void GridWalk::report()
{
    grid_.flushChanges();
    ctx_.progress(progress_);
}

}  // namespace brindle
