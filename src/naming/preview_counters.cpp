/*
 * Keeps the running numbers of a pattern's counter items during a preview, writing them straight
 * into each item's counterValue. The constructor records the counter items' indexes once, so the
 * pattern must not gain, lose or reorder items while the object lives. start, groupRow and
 * afterRow follow the walk row by row. fits and advanceOver take a whole stretch at once, and
 * values and setValues carry the numbers to another copy of the same pattern.
 */
#include "naming/preview_counters.h"

#include "app/error.h"

#include <limits>

namespace brindle {

PreviewCounters::PreviewCounters(Pattern& pattern) : pattern_(pattern)
{
    for (std::size_t i = 0; i < pattern_.size(); ++i)
        if (pattern_[i].type == PatternItemType::Counter)
            counters_.push_back(i);
}

void PreviewCounters::start()
{
    for (std::size_t i : counters_)
        pattern_[i].counterValue = pattern_[i].counterStart;
}

void PreviewCounters::groupRow()
{
    for (std::size_t i : counters_)
        if (pattern_[i].counterRestartsPerGroup)
            pattern_[i].counterValue = pattern_[i].counterStart;
}

void PreviewCounters::afterRow(bool checked)
{
    if (!checked)
        return;
    // The check comes before any increment, so an overflow leaves every counter unchanged; one
    // counter at the limit stops them all.
    if (atLimit())
        raiseError(kErrOverflow, QStringLiteral("Overflow"));
    for (std::size_t i : counters_)
        ++pattern_[i].counterValue;
}

bool PreviewCounters::atLimit() const
{
    for (std::size_t i : counters_)
        if (pattern_[i].counterValue == std::numeric_limits<int32_t>::max())
            return true;
    return false;
}

bool PreviewCounters::fits(const Stretch& rows) const
{
    // A counter never stands below its start, and a restart takes it back
    // there: no row of the stretch sees more than the value now plus the
    // checked rows before it.
    for (std::size_t i : counters_)
        if (int64_t(pattern_[i].counterValue) + rows.checked > std::numeric_limits<int32_t>::max())
            return false;
    return true;
}

void PreviewCounters::advanceOver(const Stretch& rows)
{
    for (std::size_t i : counters_) {
        PatternItem& item = pattern_[i];
        // After a group row, a restarting counter ends at its start plus the checked rows after
        // the last group: start 1 with 3 such rows gives 4.
        if (rows.groupSeen && item.counterRestartsPerGroup)
            item.counterValue = int32_t(item.counterStart + rows.checkedAfterGroup);
        else
            item.counterValue = int32_t(item.counterValue + rows.checked);
    }
}

std::vector<int32_t> PreviewCounters::values() const
{
    std::vector<int32_t> out;
    out.reserve(counters_.size());
    for (std::size_t i : counters_)
        out.push_back(pattern_[i].counterValue);
    return out;
}

void PreviewCounters::setValues(const std::vector<int32_t>& values)
{
    // Only the shorter of the two lists is applied: extra values are ignored, and counters without
    // a value keep theirs.
    for (std::size_t k = 0; k < counters_.size() && k < values.size(); ++k)
        pattern_[counters_[k]].counterValue = values[k];
}

}  // namespace brindle
