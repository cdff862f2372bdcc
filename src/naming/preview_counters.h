#pragma once
// The counters of one preview. The preview walks the grid's display rows in
// order, group rows included, and tells this class what each row was; the
// running values live in the counter items themselves (counterValue), where
// the names read them and where they stay after the preview.
//
//   counters.start();
//   for each display row:
//       group row:  counters.groupRow();
//       file row:   name it (the counters show their current values),
//                   then counters.afterRow(checked);

#include "naming/pattern_items.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brindle {

class PreviewCounters {
public:
    explicit PreviewCounters(Pattern& pattern);

    // Every counter item back to its start value.
    void start();
    // A group row: the counters that restart per group go back to their start.
    void groupRow();
    // After a file row: a checked row advances every counter by one, also a row
    // the last run renamed (it keeps its name but still takes its number);
    // unchecked rows advance nothing. Going past the largest 32-bit value
    // raises error 6 (Overflow) and leaves the values as they were.
    void afterRow(bool checked);
    // Whether a checked row now would go past the largest 32-bit value (the
    // row is still named, then afterRow raises).
    bool atLimit() const;

    bool empty() const { return counters_.empty(); }

    // A stretch of display rows taken at once: its checked rows (the ones the
    // last run renamed included), and whether it holds a group row, with the
    // checked rows after the last one.
    struct Stretch {
        int64_t checked = 0;
        bool groupSeen = false;
        int64_t checkedAfterGroup = 0;
    };
    // Whether no row of the stretch can take a counter past the largest
    // 32-bit value; only then may advanceOver() take it.
    bool fits(const Stretch& rows) const;
    // The values the stretch's rows, one by one, would leave.
    void advanceOver(const Stretch& rows);

    // The running values, one per counter item in pattern order, to be set
    // again later or on another copy of the same pattern.
    std::vector<int32_t> values() const;
    void setValues(const std::vector<int32_t>& values);

private:
    Pattern& pattern_;
    std::vector<std::size_t> counters_;   // indexes of the counter items
};

}  // namespace brindle
