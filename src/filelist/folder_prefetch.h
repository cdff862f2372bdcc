#pragma once
// Small folders listed ahead on a work thread: while the scan hands on one
// folder's entries, the subfolders it will enter next are read (names, status
// calls, name order) in the background, so a tree of many small folders keeps
// every processor busy instead of one.

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/folder_listing.h"

namespace brindle {

// A folder's entries with their details, and their positions in name order.
struct ListedFolder {
    platform::FolderEntries entries;
    std::vector<uint32_t> order;
};

// The entries' positions in name order (filelist/name_order); empty when
// `whileWaiting` stopped the sort.
std::vector<uint32_t> orderByName(const platform::FolderEntries& entries,
                                  const std::function<bool()>& whileWaiting = {});

class FolderPrefetch {
public:
    // Starts listing `path` on the pool; a folder of more than `maxEntries`
    // entries is left to the caller (see listed()).
    static std::shared_ptr<FolderPrefetch> start(const QString& path, size_t maxEntries);

    // Not needed any more: skipped when not yet started.
    void cancel();
    // Waits until the listing has ended, calling `whileWaiting` about every
    // 20 ms; false when it returned false. An error of the listing passes on.
    bool wait(const std::function<bool()>& whileWaiting);
    // After wait(): true when the folder was listed whole (a folder that cannot
    // be opened is listed as empty); false when it was too large.
    bool listed() const { return listed_; }
    // After wait(), when listed(): whether the folder could be opened.
    bool opened() const { return opened_; }
    ListedFolder& result() { return result_; }
    // Directory entries read, "." and ".." included.
    int64_t namesRead() const { return namesRead_; }

private:
    void run(const QString& path, size_t maxEntries);

    std::mutex lock_;
    std::condition_variable ended_;
    bool done_ = false;
    bool cancelled_ = false;
    bool listed_ = false;
    bool opened_ = false;
    int64_t namesRead_ = 0;
    ListedFolder result_;
    std::exception_ptr error_;
};

}  // namespace brindle
