#pragma once
// The temp tree the benchmark works on: N empty files with realistic names
// (camera names, documents with blanks and parentheses, non-ASCII letters, a few
// without extension or starting with a dot) and spread modification times,
// either all in one folder or dealt round-robin over a number of subfolders.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct Tree {
    std::string label;  // "flat" or "spread"
    std::string root;   // the tree's folder, no trailing separator
    std::vector<std::string> folders;  // every folder holding files, root first when used
    int64_t files = 0;
};

// The name of file number i (UTF-8); unique for distinct i.
std::string fileName(int64_t i, uint64_t seed);

// Creates the tree under root (which must not exist yet). subfolders 0 makes
// the flat tree. Throws std::runtime_error on a failed system call.
Tree makeTree(const std::string& label, const std::string& root, int64_t files, int subfolders,
              uint64_t seed);

// Removes a folder and everything below it (a plain unlinkat walk).
void removeTree(const std::string& root);

}  // namespace bench
