/*
 * Measures how one very large flat folder loads through the engine. It builds the tree, then in
 * each run times a single-thread scan floor and then a load whose progress pump records the
 * longest stretch without an event pump. Afterwards the folder is removed, the medians of load and
 * floor times are taken, and the figures are printed with their verdicts.
 */
#include "load_pumps.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <vector>

#include "filelist/load_file_list.h"
#include "floors.h"
#include "measure.h"
#include "tree.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

}  // namespace

bool measureLoadPumps(const QString& dir, int64_t files, int runs, uint64_t seed, LoadPumpsResult& result)
{
    QTemporaryDir base(QDir(dir).filePath(QStringLiteral("brindle-pumps-XXXXXX")));
    if (!base.isValid()) {
        std::fprintf(stderr, "brindle_bench: cannot create a temp folder in %s\n", qPrintable(dir));
        return false;
    }
    base.setAutoRemove(false);  // removed below with a plain walk
    const std::string root = base.filePath(QStringLiteral("flat")).toStdString();
    std::fprintf(stderr, "load pumps: creating %lld files in one folder...\n", static_cast<long long>(files));
    const Tree tree = makeTree("flat", root, files, 0, seed);
    result = {};
    result.files = files;
    result.completed = true;
    const QString folder = QString::fromStdString(tree.root) + QLatin1Char('/');
    brindle::ScanOptions options;
    options.subfolders = true;

    std::vector<double> loads;
    std::vector<double> floors;
    scanFloor(tree.root);  // the same cache state for every timed run
    for (int run = 0; run < runs; ++run) {
        Stopwatch floorClock;
        scanFloor(tree.root);
        floors.push_back(floorClock.seconds());

        auto grid = std::make_unique<brindle::FileGrid>();
        brindle::CommandProgress progress;
        Clock::time_point lastPump = Clock::now();
        int64_t pumps = 0;
        progress.pump = [&] {
            const Clock::time_point now = Clock::now();
            // The gap is measured up to the pump's start. lastPump is taken again after
            // processEvents, so time spent handling events is not counted as a gap.
            result.longestGapSeconds = std::max(result.longestGapSeconds, secondsBetween(lastPump, now));
            ++pumps;
            QCoreApplication::processEvents();
            lastPump = Clock::now();
        };
        const Clock::time_point start = Clock::now();
        lastPump = start;
        const brindle::LoadResult loaded = brindle::loadFolder(*grid, folder, options, progress);
        const Clock::time_point end = Clock::now();
        // The stretch from the last pump to the load's return counts as a gap too.
        // longestGapSeconds is not reset between runs, so it holds the worst over all of them.
        result.longestGapSeconds = std::max(result.longestGapSeconds, secondsBetween(lastPump, end));
        loads.push_back(secondsBetween(start, end));
        // Overwritten each run, so only the last run's count remains.
        result.pumps = pumps;
        // A single run that fails or lists a different number of records marks the whole
        // measurement incomplete.
        if (loaded.outcome != brindle::CommandOutcome::Completed || grid->recordCount() != files)
            result.completed = false;
    }
    removeTree(base.path().toStdString());
    result.loadSeconds = median(loads);
    result.floorSeconds = median(floors);

    // Example: a 1.20 s load against a 1.00 s floor gives 1.20x, a MISS beside the 1.0x target.
    const double ratio = result.loadSeconds / result.floorSeconds;
    const double gapMs = result.longestGapSeconds * 1000;
    std::printf("\nLoad of one folder of %lld files (%d runs, each after a floor run)\n",
                static_cast<long long>(files), runs);
    std::printf("  load %.3f s, floor readdir+fstatat %.3f s, ratio %.2fx, %lld pumps%s\n", result.loadSeconds,
                result.floorSeconds, ratio, static_cast<long long>(result.pumps),
                result.completed ? "" : " (NOT every file listed)");
    std::printf("  %s  longest gap between event pumps <= 50 ms          %.1f ms\n",
                result.completed && gapMs <= 50 ? "PASS" : "MISS", gapMs);
    std::printf("  %s  load <= 1.0x the single-thread scan floor          %.2fx\n",
                result.completed && ratio <= 1.0 ? "PASS" : "MISS", ratio);
    return result.completed;
}

}  // namespace bench
