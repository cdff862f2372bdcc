#pragma once
// The engine's stages on one tree: load, preview (default and seven-item
// patterns), rename in place and undo, copy into mirrored folders and undo,
// each through the same engine functions the window's handlers call, with the
// event pump at the engine's own cadence.

#include <functional>
#include <string>

#include "measure.h"
#include "tree.h"

namespace bench {

struct EngineOptions {
    std::string outputRoot;  // where the copy stage puts its mirrored tree
    std::string stopAfter;   // "load", "preview", "rename": the stages after it are left out
    std::function<void()> beforeLoad;    // measures the scan floor
    std::function<void()> beforeRename;  // measures the rename floor
};

// Appends one StageResult per stage to report.stages, in the order they run.
void runEngineStages(const Tree& tree, const EngineOptions& options, RunReport& report);

}  // namespace bench
