#pragma once
// The order of names in the file list: a folder's entries are handed on in it,
// and the grid sorts its text columns by it. Case is ignored (each character's
// case folding), and the exact text breaks ties, so two different names never
// stand as equal.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/folder_listing.h"

namespace brindle {

// The text the order compares first: each character case-folded on its own
// (simple folding, so the text keeps its length).
QString foldedForOrder(QStringView text);

// Below zero when a comes first, zero for the same text, above zero otherwise.
int compareNames(QStringView a, QStringView b);

// Sorting many texts by that order, each text folded once.
class NameOrderKeys {
public:
    // The keys of items 0 .. count - 1, whose texts textOf(i) gives; many
    // are folded in parts on the work threads.
    void build(size_t count, const std::function<QString(size_t)>& textOf);
    size_t size() const { return keys_.size(); }
    // Item numbers in name order (descending when asked); items of equal
    // text keep their item order. Empty when `whileWaiting` stopped the sort
    // (see runPieces). Sorts the keys in place: build again before the next sort.
    std::vector<uint32_t> sorted(bool descending = false, const std::function<bool()>& whileWaiting = {});

    struct Key {
        uint64_t head[2];  // the first eight folded units, for quick comparisons
        uint32_t at;       // where the folded text starts in folded_
        uint32_t length;   // in UTF-16 units
        uint32_t item;
    };

private:
    std::vector<Key> keys_;
    std::vector<char16_t> folded_;  // every folded text, one after the other
    std::vector<QString> exact_;
};

// A listing's name order built while it is read: each range of entries is
// sorted as a run of its own as soon as its names are text, on whichever
// thread details them, and the sorted runs are merged at the end, in parts
// on the work threads. The order is the one NameOrderKeys gives (items of
// equal text keep their item order).
class NameRuns {
public:
    using TextOf = std::function<QStringView(size_t)>;

    // Items first .. last - 1 make the next run (first is where the last
    // run ended). Only while no run is being sorted: it may make room.
    void add(size_t first, size_t last);
    // Sorts the run of items first .. last - 1. textOf(i) gives item i's
    // text; it must stay readable until merged() has returned. Different
    // runs may be sorted on different threads at once.
    void sort(size_t first, size_t last, const TextOf& textOf);
    // The items of every run in name order. Empty when `whileWaiting` stopped
    // the merge (see runPieces).
    std::vector<uint32_t> merged(const TextOf& textOf, const std::function<bool()>& whileWaiting = {}) const;

    NameRuns() = default;
    ~NameRuns();
    NameRuns(const NameRuns&) = delete;
    NameRuns& operator=(const NameRuns&) = delete;

    struct Key {
        uint64_t head[2];        // the first eight folded units
        const char16_t* folded;  // the whole folded text
        uint32_t length;         // in UTF-16 units
        uint32_t item;
    };

private:
    // Room for `units` folded units that never moves; safe on several threads.
    char16_t* foldedRoom(size_t units);

    // Item i's key at i until its run is sorted, the run's keys in order
    // there after that. This and the folded texts are mapped from the
    // system when large, so that they never leave holes among the rows the
    // load keeps on the heap.
    std::vector<Key, platform::ListingAllocator<Key>> keys_;
    std::vector<std::pair<size_t, size_t>> runs_;
    struct Block {
        char16_t* units;
        size_t size;
    };
    std::mutex blocksLock_;
    std::vector<Block> blocks_;
    size_t blockUsed_ = 0;
};

}  // namespace brindle
