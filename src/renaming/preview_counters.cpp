/*
 * Keeps a pattern's counter items in step with a walk: the constructor notes the counter positions
 * once, start sets each to its start value, groupRow restarts the per-group ones, and afterRow
 * raises an overflow error before any counter would pass the int32 maximum, else adds one to each.
 * values and setValues save and restore them in counter order.
 */
#include "renaming/preview_counters.h"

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
    // A shorter list leaves the remaining counters as they are.
    for (std::size_t k = 0; k < counters_.size() && k < values.size(); ++k)
        pattern_[counters_[k]].counterValue = values[k];
}

}  // namespace brindle
