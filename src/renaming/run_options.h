#pragma once
// What a rename run is told by the window: the destination and the conflict
// options, as plain values read when the run starts.

#include <QString>

#include "naming/conflict_options.h"
#include "filelist/output_mode.h"

namespace brindle {

struct RunOptions {
    OutputMode outputMode = OutputMode::RenameInPlace;
    QString sourceFolder;          // the loaded source folder, ending in the separator
    QString outputFolder;          // the output folder as typed (Copy and Move)
    bool subfolders = false;       // recreate each file's subfolder below the output folder
    ConflictOptions conflicts;
};

}  // namespace brindle
