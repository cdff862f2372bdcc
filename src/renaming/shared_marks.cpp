/*
 * Passes a file's renewed mark on to every row that names the same file. Rows are grouped by
 * device and inode only once, on the first renewal that has work to do, and each renewal then
 * edits only that group.
 */
#include "renaming/shared_marks.h"

#include "filelist/file_grid.h"

namespace brindle {

namespace {

std::pair<uint64_t, uint64_t> keyOf(const platform::FileId& id) { return {id.device, id.inode}; }

void renewOne(platform::FileId& id, const platform::FileId& before, const platform::FileId& after)
{
    // Only an identity that still carries the old mark is renewed.
    if (id == before && id.mark == before.mark)
        id.mark = after.mark;
}

}  // namespace

void SharedFileMarks::renew(FileGrid& grid, const platform::FileId& before, const platform::FileId& after)
{
    if (!before.known() || before != after || before.mark == after.mark)
        return;
    if (!built_) {
        for (int i = 0; i < grid.recordCount(); ++i) {
            const FileRow& r = grid.record(i);
            rowsOfFile_[keyOf(r.listedId)].push_back(i);
            // A row is indexed under its result identity too when that differs from its listed
            // one.
            if (r.resultId.known() && r.resultId != r.listedId)
                rowsOfFile_[keyOf(r.resultId)].push_back(i);
        }
        built_ = true;
    }
    const auto it = rowsOfFile_.constFind(keyOf(before));
    if (it == rowsOfFile_.constEnd())
        return;
    for (int i : *it) {
        FileRow& r = grid.recordForEdit(i);
        renewOne(r.listedId, before, after);
        renewOne(r.resultId, before, after);
    }
}

}  // namespace brindle
