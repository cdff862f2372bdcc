#pragma once
// The floors: the least the system calls themselves cost on the same tree, as
// plain C++ loops with no program logic. Every engine stage is compared with
// one of them in the same run.

#include <cstdint>
#include <string>
#include <vector>


namespace bench {

// Walks the tree with opendir/readdir and fstatat on every entry, entering
// subfolders (names starting with "." skipped, as the scan does). Returns the
// number of regular files seen.
int64_t scanFloor(const std::string& root);

// The same walk on `threads` threads, as the load spreads its status calls:
// each folder read on one, the status calls on its names in slices on all.
int64_t parallelScanFloor(const std::string& root, int threads);

// Every file's full path, in the order the walk meets them (untimed set-up).
std::vector<std::string> listFiles(const std::string& root);

// Renames every file to a new name in its folder with renameat2(RENAME_NOREPLACE),
// each named relative to its folder opened once, as the program does; back = false renames to the new names,
// back = true returns them. Returns the number of files renamed; throws on a
// failed call, since the tree would then be left half renamed.
int64_t renameFloor(const std::vector<std::string>& paths, bool back);
// The same with an fstatat (relative to the folder) of the file before each rename: the least a
// program that checks each file is still there before moving it pays.
int64_t statusRenameFloor(const std::vector<std::string>& paths, bool back);

}  // namespace bench
