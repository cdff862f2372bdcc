#include "naming/preview_blocks.h"

#include "app/error.h"
#include "app/globals.h"
#include "filelist/work_pool.h"
#include "filelist/grid_walk.h"
#include "naming/name_compose.h"
#include "naming/preview_counters.h"
#include "naming/preview_rows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace brindle {

namespace {

using Clock = std::chrono::steady_clock;

// Rows of one block: enough that preparing the pattern once per block costs
// little, few enough that the main thread gets the first names soon and a
// cancel stops quickly.
constexpr int kBlockRows = 1024;

struct Block {
    int first = 0;
    int end = 0;
    std::vector<int32_t> counterValues;  // the counters before the block's first row
    // Filled by a work thread: the block's rows that the last run did not
    // rename, in display order, and their names.
    std::vector<int32_t> records;
    std::vector<QString> names;
    bool failed = false;  // naming threw; the main thread names the block again
    bool done = false;    // under the walk's lock
};

struct Layout {
    std::vector<Block> blocks;
    int overflowRow = -1;             // the row whose counters go past the limit, -1 when none does
    std::vector<int32_t> endValues;   // the counters after the last block (at the overflow row)
};

// The checked rows and group rows of display rows [first, end).
PreviewCounters::Stretch tally(const FileGrid& grid, int first, int end)
{
    PreviewCounters::Stretch rows;
    for (int r = first; r < end; ++r) {
        const DisplayRow& shown = grid.displayRow(r);
        if (shown.isGroup) {
            rows.groupSeen = true;
            rows.checkedAfterGroup = 0;
        } else if (grid.record(shown.record).checked) {
            ++rows.checked;
            ++rows.checkedAfterGroup;
        }
    }
    return rows;
}

// The blocks over the display rows, each with the counters' values at its
// start, as the walk row by row advances them; ends them before the row whose
// counters would go past the largest 32-bit value. The blocks' check marks
// are counted on the work threads; a block near that limit is walked here
// row by row.
Layout layOutBlocks(const FileGrid& grid, PreviewCounters& counters)
{
    Layout layout;
    const int rows = grid.displayRowCount();
    for (int first = 0; first < rows; first += kBlockRows) {
        Block& block = layout.blocks.emplace_back();
        block.first = first;
        block.end = std::min(rows, first + kBlockRows);
    }
    if (counters.empty())
        return layout;
    std::vector<PreviewCounters::Stretch> stretches(layout.blocks.size());
    runPieces(stretches.size(), [&](size_t b) {
        stretches[b] = tally(grid, layout.blocks[b].first, layout.blocks[b].end);
    });
    for (size_t b = 0; b < layout.blocks.size() && layout.overflowRow < 0; ++b) {
        Block& block = layout.blocks[b];
        block.counterValues = counters.values();
        if (counters.fits(stretches[b])) {
            counters.advanceOver(stretches[b]);
            continue;
        }
        for (int r = block.first; r < block.end; ++r) {
            const DisplayRow& shown = grid.displayRow(r);
            if (shown.isGroup) {
                counters.groupRow();
                continue;
            }
            const bool checked = grid.record(shown.record).checked;
            if (checked && counters.atLimit()) {
                layout.overflowRow = r;
                block.end = r;
                layout.blocks.resize(block.first < r ? b + 1 : b);
                break;
            }
            counters.afterRow(checked);
        }
    }
    layout.endValues = counters.values();
    return layout;
}

}  // namespace

void writeNewNamesInBlocks(FileGrid& grid, Pattern& pattern, const CommandProgress& progress,
                           const PreviewOptions& options)
{
    // Hands the named rows and the progress to the window at every pump and
    // once more however the walk ends.
    GridWalk walk(grid, progress, grid.displayRowCount());
    PreviewCounters counters(pattern);
    counters.start();
    Layout layout = layOutBlocks(grid, counters);

    // What the work threads read: a copy of the pattern no one changes while
    // they run, the grid's rows (the main thread writes only rows of blocks
    // already named), and the day last read.
    const Pattern base = pattern;
    const PreviewReader reader(pattern);
    const bool needsToday = reader.needsToday();
    std::atomic<qint64> todayDay{needsToday ? options.today().toJulianDay() : 0};
    std::mutex lock;
    std::condition_variable blockDone;

    const auto nameBlock = [&](size_t b) {
        Block& block = layout.blocks[b];
        try {
            // Each block its own pattern: the counters run in its items, and a
            // prepared pattern serves one thread.
            Pattern own = base;
            PreviewCounters ownCounters(own);
            ownCounters.setValues(block.counterValues);
            const PreparedPattern prepared(own, options.locale);
            const QDate day = QDate::fromJulianDay(todayDay.load());
            const std::function<QDate()> today = [day] { return day; };
            block.records.reserve(size_t(block.end - block.first));
            block.names.reserve(size_t(block.end - block.first));
            for (int r = block.first; r < block.end; ++r)
                walkPreviewRow(grid, r, ownCounters, [&](int record, const FileRow& row) {
                    block.records.push_back(record);
                    QString name = prepared.previewNameQuietly(reader.read(row, today)).value_or(QString());
                    shareIfUnchanged(name, row.sourceName);
                    block.names.push_back(std::move(name));
                });
        } catch (...) {
            // Nothing of the error is kept here: the main thread names the
            // block again and reports what it meets.
            forgetCaughtError();
            block.failed = true;
        }
        {
            const std::lock_guard<std::mutex> hold(lock);
            block.done = true;
        }
        blockDone.notify_all();
    };

    auto nextPump = Clock::now() + options.eventGap;
    const auto pump = [&] {
        walk.report();
        progress.runPendingEvents();
        if (needsToday)
            todayDay = options.today().toJulianDay();
        nextPump = Clock::now() + options.eventGap;
    };
    // Waits for the block, letting events through; false when a cancel came.
    const auto waitFor = [&](const Block& block) {
        std::unique_lock<std::mutex> hold(lock);
        while (!blockDone.wait_until(hold, nextPump, [&] { return block.done; })) {
            hold.unlock();
            pump();
            hold.lock();
            if (gCancel)
                return false;
        }
        return true;
    };
    const auto nameAgainHere = [&](const Block& block) {
        counters.setValues(block.counterValues);
        const PreparedPattern prepared(pattern, options.locale);
        for (int r = block.first; r < block.end; ++r) {
            walk.advance();
            previewRowHere(grid, r, prepared, counters, reader, options.today);
        }
    };
    const auto putNames = [&](Block& block) {
        // The rows are cold (and scattered in a sorted list): each is asked
        // for a few rows ahead of its turn.
        constexpr size_t kAhead = 8;
        const size_t count = block.records.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) {
                const FileRow& ahead = grid.record(block.records[i + kAhead]);
                __builtin_prefetch(&ahead.newName, 1);
                __builtin_prefetch(&ahead.statusColor, 1);
            }
            writePreviewName(grid, block.records[i], block.names[i]);
        }
        walk.advance(block.end - block.first);
    };

    PieceRun run(layout.blocks.size(), nameBlock);
    for (Block& block : layout.blocks) {
        if (gCancel || !waitFor(block)) {
            // The counters stand where the walk row by row would have stopped.
            counters.setValues(block.counterValues);
            return;
        }
        if (block.failed)
            nameAgainHere(block);
        else
            putNames(block);
        // The first block holds the rows on screen of a list scrolled to the
        // top: they show while the work threads go on, and the notices of the
        // later blocks, all off screen, cost the view nothing.
        if (&block == &layout.blocks.front() || Clock::now() >= nextPump)
            pump();
    }
    run.wait();
    if (layout.overflowRow >= 0 && !gCancel) {
        // Named here as the walk row by row names it; its counters raise.
        counters.setValues(layout.endValues);
        walk.advance();
        previewRowHere(grid, layout.overflowRow, PreparedPattern(pattern, options.locale), counters, reader,
                       options.today);
    }
    counters.setValues(layout.endValues);
}

}  // namespace brindle
