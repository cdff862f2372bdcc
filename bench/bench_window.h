#pragma once
// What the main window holds while the engine's commands run: the grid, the
// pattern and the status panes, with the CommandProgress the window's handlers
// pass (the benchmark's pump processes events like the window's).

#include <QString>

#include <memory>

#include "app/command_progress.h"
#include "filelist/file_grid.h"
#include "rules/pattern_items.h"

namespace bench {

struct BenchWindow {
    std::unique_ptr<brindle::FileGrid> grid = std::make_unique<brindle::FileGrid>();
    brindle::Pattern pattern;
    QString countText;      // StatusBarPane0
    QString operationText;  // StatusBarPane1
    int progressMin = 0;
    int progressMax = 0;
    int progressValue = 0;
    bool progressVisible = false;

    brindle::CommandProgress progress();
};

// Source name, ".", extension: the pattern a new window starts with.
brindle::Pattern defaultPattern();
// Source name lower-cased with blanks replaced by "_", "-", the file date
// "yyyy-mm-dd", "_", a four-digit counter from 1 restarting in every group,
// ".", the extension lower-cased.
brindle::Pattern sevenItemPattern();

}  // namespace bench
