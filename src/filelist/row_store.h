#pragma once
// The grid's records, in blocks of many rows that never move: a large load
// appends a row without copying the others and without a heap block of its
// own per row (a std::deque keeps a row this size alone in its block).

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "filelist/file_row.h"

namespace brindle {

class RowStore {
public:
    RowStore() = default;
    ~RowStore() { clear(); }
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    size_t size() const { return size_; }
    FileRow& operator[](size_t i) { return blocks_[i >> kShift][i & kMask]; }
    const FileRow& operator[](size_t i) const { return blocks_[i >> kShift][i & kMask]; }

    // A fresh row at the end.
    FileRow& emplace_back()
    {
        if ((size_ >> kShift) == blocks_.size()) {
            blocks_.reserve(blocks_.size() + 1);
            blocks_.push_back(static_cast<FileRow*>(::operator new(sizeof(FileRow) << kShift)));
        }
        FileRow* row = new (&blocks_[size_ >> kShift][size_ & kMask]) FileRow();
        ++size_;
        return *row;
    }

    // Room for `count` rows past the end, in blocks that never move, so that
    // other threads may build them (constructAt) while this one waits.
    void reserveMore(size_t count)
    {
        const size_t blocks = (size_ + count + kMask) >> kShift;
        blocks_.reserve(blocks);
        while (blocks_.size() < blocks)
            blocks_.push_back(static_cast<FileRow*>(::operator new(sizeof(FileRow) << kShift)));
    }
    // A fresh row at position `i` past the end, in room reserveMore made;
    // it counts once commit() takes it in.
    FileRow& constructAt(size_t i) { return *new (&(*this)[i]) FileRow(); }
    void destroyAt(size_t i) { (*this)[i].~FileRow(); }
    // Takes the next `count` rows, all constructed, in.
    void commit(size_t count) { size_ += count; }

    // Removes every row and gives the blocks back.
    void clear()
    {
        for (size_t i = size_; i-- > 0;)
            (*this)[i].~FileRow();
        for (FileRow* block : blocks_)
            ::operator delete(block);
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
    }

private:
    static constexpr size_t kShift = 10;  // 1024 rows a block
    static constexpr size_t kMask = (size_t(1) << kShift) - 1;
    std::vector<FileRow*> blocks_;
    size_t size_ = 0;
};

}  // namespace brindle
