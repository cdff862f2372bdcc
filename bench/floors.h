#pragma once
// The floors: the least the system calls themselves cost on the same tree, as
// plain C++ loops with no program logic. Every engine stage is compared with
// one of them in the same run.

#include <cstdint>
#include <string>
#include <vector>

#include "measure.h"
#include "tree.h"

namespace bench {

// Walks the tree with opendir/readdir and fstatat on every entry, entering
// subfolders (names starting with "." skipped, as the scan does). Returns the
// number of regular files seen.
int64_t scanFloor(const std::string& root);

// Every file's full path, in the order the walk meets them (untimed set-up).
std::vector<std::string> listFiles(const std::string& root);

// Renames every file to a new name in its folder with renameat2(RENAME_NOREPLACE)
// on full paths, as the program does; back = false renames to the new names,
// back = true returns them. Returns the number of files renamed; throws on a
// failed call, since the tree would then be left half renamed.
int64_t renameFloor(const std::vector<std::string>& paths, bool back);

// The floors as the report shows them: `runs` timed passes each, the median
// counting. The scan floor takes one untimed pass first, so every timed pass
// meets the same cache state; the rename floor times each way separately.
void measureScanFloor(const Tree& tree, int runs, RunReport& report);
void measureRenameFloor(const Tree& tree, int runs, RunReport& report);

}  // namespace bench
