#include "filelist/file_grid.h"

#include "filelist/name_order.h"

#include <algorithm>

// The grid's sort by a column: each row's key is taken once per sort, never
// compared as display text.

namespace brindle {

void FileGrid::sortRecords()
{
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const size_t n = rows_.size();
    const auto numberOf = [this](const FileRow& r) -> int64_t {
        switch (sortColumn_) {
        case ItemSize:
            return r.size;
        case ItemDate:
            return r.date.secs;
        case ItemCheck:
            return r.checked ? 1 : 0;
        default:
            return int64_t(r.statusText);
        }
    };
    switch (sortColumn_) {
    case ItemSize:
    case ItemDate:
    case ItemCheck:
    case ItemStatus: {
        // Each row's number taken once; equal numbers keep the record order.
        std::vector<std::pair<int64_t, int32_t>> keys(n);
        for (size_t i = 0; i < n; ++i)
            keys[i] = {numberOf(rows_[i]), int32_t(i)};
        std::sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
            if (a.first != b.first)
                return descending ? a.first > b.first : a.first < b.first;
            return a.second < b.second;
        });
        for (size_t i = 0; i < n; ++i)
            order_[i] = keys[i].second;
        break;
    }
    default: {
        // Rows the load appended in name order from one folder run need no
        // sort: a folder's names are all different, so none tie.
        const bool oneRun = nameRunsKnown_ && (nameRunStarts_.empty() ||
                                               (nameRunStarts_.size() == 1 && nameRunStarts_[0] == 0));
        if (sortColumn_ == ItemSourceName && oneRun) {
            for (size_t i = 0; i < n; ++i)
                order_[i] = int32_t(descending ? n - 1 - i : i);
            break;
        }
        // Texts in the list's name order, each folded once for this sort.
        NameOrderKeys keys;
        keys.build(n, [this](size_t i) { return rows_[i].itemText(sortColumn_); });
        const std::vector<uint32_t> sorted = keys.sorted(descending);
        for (size_t i = 0; i < n; ++i)
            order_[i] = int32_t(sorted[i]);
        break;
    }
    }
}

}  // namespace brindle
