/*
 * GridWalk flushes changed grid rows and moves the progress bar at every step_-th item, and once
 * more when it is destroyed.
 */
#include "filelist/grid_walk.h"

#include <algorithm>

#include "app/command_progress.h"
#include "app/error.h"
#include "app/globals.h"
#include "filelist/file_grid.h"

namespace brindle {

int eventStep(int items)
{
    // For 1000 items, 1000/300 = 3; fewer than 300 items give 0, which is raised to 1 so every
    // item is a pump point.
    return std::max(1, items / 300);
}

GridWalk::GridWalk(FileGrid& grid, const CommandProgress& progress, int items)
    : grid_(grid), progress_(progress), step_(eventStep(items)), done_(progress.position())
{
}

GridWalk::~GridWalk()
{
    try {
        report();
    } catch (...) {
        // Reporting progress must not replace the error that ended the walk.
        forgetCaughtError();
    }
}

bool GridWalk::stopBefore(int i)
{
    if (i % step_ == 0) {
        report();
        progress_.runPendingEvents();
    }
    return gCancel;
}

void GridWalk::report()
{
    grid_.flushChanges();
    progress_.moveTo(done_);
}

}  // namespace brindle
