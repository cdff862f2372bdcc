/*
 * Lists a folder on a work thread and hands the result back under a lock. start() queues run(),
 * which reads the names, their details and their name order, then stores everything and sets
 * done_. wait() polls for done_ while letting the caller do its own work, and cancel() only stops
 * a listing that has not begun.
 */
#include "filelist/folder_prefetch.h"

#include <chrono>

#include "app/error.h"
#include "filelist/name_order.h"
#include "filelist/work_pool.h"

namespace brindle {

std::vector<uint32_t> orderByName(const platform::FolderEntries& entries,
                                  const std::function<bool()>& whileWaiting)
{
    NameRuns runs;
    const NameRuns::TextOf textOf = [&entries](size_t i) { return QStringView(entries[i].name); };
    // One run over all entries, sorted and then merged, gives the whole name order.
    runs.add(0, entries.size());
    runs.sort(0, entries.size(), textOf);
    return runs.merged(textOf, whileWaiting);
}

std::shared_ptr<FolderPrefetch> FolderPrefetch::start(const QString& path, size_t maxEntries)
{
    auto prefetch = std::make_shared<FolderPrefetch>();
    // The task holds its own shared pointer, so the object outlives a caller that drops its
    // pointer.
    startTask([prefetch, path, maxEntries] { prefetch->run(path, maxEntries); });
    return prefetch;
}

void FolderPrefetch::run(const QString& path, size_t maxEntries)
{
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // Once past this check a listing runs to its end, and a later cancel() changes nothing.
        if (cancelled_) {
            done_ = true;
            ended_.notify_all();
            return;
        }
    }
    bool listed = false;
    bool opened = false;
    int64_t namesRead = 0;
    ListedFolder folder;
    std::exception_ptr error;
    try {
        platform::FolderReader reader(path, true);
        // Set before the open check, so a folder that cannot be opened counts as listed with no
        // entries.
        listed = true;
        opened = reader.isOpen();
        if (opened) {
            // One entry more than allowed tells a folder that is too large.
            namesRead = int64_t(reader.readNames(maxEntries + 1, folder.entries));
            // Example: with maxEntries 100, reading 101 names means too large; the entries are
            // dropped, but namesRead stays 101.
            if (size_t(namesRead) > maxEntries) {
                listed = false;
                folder = {};
            } else {
                reader.readDetails(folder.entries, 0, folder.entries.size());
                folder.order = orderByName(folder.entries);
            }
        }
    } catch (...) {
        error = passedOnError();
    }
    const std::lock_guard<std::mutex> hold(lock_);
    listed_ = listed;
    opened_ = opened;
    namesRead_ = namesRead;
    result_ = std::move(folder);
    error_ = error;
    done_ = true;
    ended_.notify_all();
}

void FolderPrefetch::cancel()
{
    const std::lock_guard<std::mutex> hold(lock_);
    cancelled_ = true;
}

bool FolderPrefetch::wait(const std::function<bool()>& whileWaiting)
{
    std::unique_lock<std::mutex> hold(lock_);
    while (!ended_.wait_for(hold, std::chrono::milliseconds(20), [this] { return done_; })) {
        // The lock is released during the callback so run() can publish meanwhile; returning false
        // leaves the listing running.
        hold.unlock();
        const bool goOn = !whileWaiting || whileWaiting();
        hold.lock();
        if (!goOn)
            return false;
    }
    if (error_)
        std::rethrow_exception(error_);
    return true;
}

}  // namespace brindle
