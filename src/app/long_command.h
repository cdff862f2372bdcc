#pragma once
// How a long command (load, preview, rename, undo) ended, and the engine's
// half of the frame every one of them runs in. The window's half (busy mode,
// error report, closing mode) is MainWindow::runLongCommand.

#include <cstdint>

#include "app/globals.h"

namespace brindle {

enum class CommandOutcome : uint8_t {
    Completed,     // the work ran to its end
    NothingFound,  // it ran to its end and has nothing to show (a load that found no file)
    Cancelled,     // a cancel request stopped it between two steps
    Failed,        // an unexpected error stopped it; the error has been reported
};

// Runs a long command's work. A cancel request left over from before is
// dropped first; one that arrives while the work runs stops the work at its
// next pump point and is consumed here, so it never reaches the next command.
// `work` returns its own outcome (Completed or NothingFound), which a cancel
// request overrides. Errors pass on, the request dropped as well.
template <class Work>
CommandOutcome runCancellable(Work&& work)
{
    gCancel = false;
    CommandOutcome outcome = CommandOutcome::Failed;
    try {
        outcome = work();
    } catch (...) {
        gCancel = false;
        throw;
    }
    if (gCancel) {
        gCancel = false;
        return CommandOutcome::Cancelled;
    }
    return outcome;
}

// The Cancel button: asks the running command to stop at its next pump point.
inline void requestCancel() { gCancel = true; }

}  // namespace brindle
