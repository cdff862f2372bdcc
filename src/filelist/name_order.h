#pragma once
// The order of names in the file list: a folder's entries are handed on in it,
// and the grid sorts its text columns by it. Case is ignored (each character's
// case folding), and the exact text breaks ties, so two different names never
// stand as equal.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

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

}  // namespace brindle
