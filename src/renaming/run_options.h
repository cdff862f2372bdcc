#pragma once
// What a rename run is told by the window: the destination and the conflict
// options, as plain values read when the run starts.

#include <QString>

#include <cstdint>

#include "renaming/conflict_options.h"

namespace brindle {

struct RunOptions {
    int16_t outputFolderMode = 0;  // 0 rename in place, 1 copy to, 2 move to
    QString sourceFolder;          // the loaded source folder, ending in the separator
    QString outputFolder;          // the output folder as typed (modes 1 and 2)
    bool subfolders = false;       // recreate each file's subfolder below the output folder
    ConflictOptions conflicts;
};

}  // namespace brindle
