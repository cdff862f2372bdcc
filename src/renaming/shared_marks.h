#pragma once
// A file's identity holds its number of names and, where the file system
// keeps no birth time, its change time; the program's own moves change them:
// a move sets the change time, and a move onto another file system takes one
// name from a file that has others (hard links). A move renews the moved
// row's identity; the other names of the same file (listed as rows of their
// own) are renewed here, so that the run's own move of one name does not make
// the next row's check fail as if another program had changed the file.

#include <QHash>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/file_id.h"

namespace brindle {

class FileGrid;

// One per run or undo.
class SharedFileMarks {
public:
    // The program's own move took the file `before` to `after` (the same
    // object, its mark renewed): every row whose listed or resulting identity
    // is `before` gets `after`'s mark. Nothing to do when the mark is the
    // same (a move within a file system that keeps birth times). The rows
    // are indexed at the first renewal.
    void renew(FileGrid& grid, const platform::FileId& before, const platform::FileId& after);

private:
    QHash<std::pair<uint64_t, uint64_t>, std::vector<int>> rowsOfFile_;
    bool built_ = false;
};

}  // namespace brindle
