#pragma once
// How responsive a load of one huge folder is: the longest time without an
// event pump (the window can neither repaint nor see Cancel in between), and
// the load's time against the single-thread readdir + fstatat floor.

#include <QString>

#include <cstdint>

namespace bench {

struct LoadPumpsResult {
    int64_t files = 0;
    double longestGapSeconds = 0;  // over every load run, from its start to its end
    double loadSeconds = 0;        // median of the runs
    double floorSeconds = 0;       // median of the runs, interleaved with the loads
    int64_t pumps = 0;             // of the last run
    bool completed = false;        // every run listed every file
};

// Makes a flat tree of `files` files under `dir`, times `runs` loads through
// the engine's load, each right after a floor run, removes the tree, and
// prints the figures with their verdicts (gap <= 50 ms, load <= 1.0x the
// floor). Returns false when a load did not list every file.
bool measureLoadPumps(const QString& dir, int64_t files, int runs, uint64_t seed, LoadPumpsResult& result);

}  // namespace bench
