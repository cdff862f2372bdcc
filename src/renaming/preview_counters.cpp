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
    for (std::size_t i : counters_)
        if (pattern_[i].counterValue == std::numeric_limits<int32_t>::max())
            raiseError(kErrOverflow, QStringLiteral("Overflow"));
    for (std::size_t i : counters_)
        ++pattern_[i].counterValue;
}

}  // namespace brindle
