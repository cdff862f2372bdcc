#pragma once
// The engine's stages on one tree: load, preview (default and seven-item
// patterns), rename in place and undo, copy into mirrored folders and undo,
// each through the same engine functions the window's handlers call, with the
// event pump at the engine's own cadence.

#include <QString>

#include <functional>
#include <string>

#include "measure.h"
#include "tree.h"

namespace bench {

struct EngineOptions {
    std::string outputRoot;  // where the copy stage puts its mirrored tree
    std::string stopAfter;   // "load", "preview", "rename": the stages after it are left out
    bool floors = true;      // time the floors beside the stages
    int repeats = 5;         // runs of each stage (and of its floors, interleaved); the medians count
    bool withView = false;   // the real grid view attached and shown
};

// The scenario's name in the report: "engine" or "view".
QString scenarioName(bool withView);

// Appends one StageResult per stage to report.stages, in the order they run:
// load, sort by name, preview (default pattern), group by Path, preview
// (seven items), check marks, rename in place and undo, copy and undo.
void runEngineStages(const Tree& tree, const EngineOptions& options, RunReport& report);

}  // namespace bench
