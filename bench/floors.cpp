/*
 * Times the plain system-call loops that engine stages are compared with, and lists a tree's files
 * for the rename loops. A recursive walk underlies the single-thread scan and the file list. The
 * parallel scan instead shares a queue of folder and name-slice items among threads. The two
 * rename floors share one template that differs only in a status call before each rename; both
 * take the paths listFiles returns, and a pass with back = false needs a later pass with back =
 * true on the same paths to restore the names.
 */
#include "floors.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace bench {

namespace {

// Depth-first: each regular file goes to onFile with its folder and name, and subfolders are
// entered as they are met. A folder's later files therefore come after its subfolders' files.
// Entries whose status call fails, symlinks (seen, not followed) and other types are skipped. The
// skip of names starting with "." also drops "." and "..". An unreadable folder counts 0.
template <typename OnFile>
int64_t walk(const std::string& dir, OnFile&& onFile)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return 0;
    const int fd = dirfd(d);
    int64_t files = 0;
    while (dirent* e = readdir(d)) {
        struct stat st {};
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (e->d_name[0] != '.')
                files += walk(dir + "/" + e->d_name, onFile);
        } else if (S_ISREG(st.st_mode)) {
            onFile(dir, e->d_name, st);
            ++files;
        }
    }
    closedir(d);
    return files;
}

}  // namespace

int64_t scanFloor(const std::string& root)
{
    int64_t bytes = 0;
    // Summing size and modification time makes each status result be read, not merely fetched.
    const int64_t n = walk(root, [&bytes](const std::string&, const char*, const struct stat& st) {
        bytes += st.st_size + st.st_mtim.tv_sec;
    });
    // Keep the loop's reads observable, so that nothing is optimised away.
    if (bytes == -1)
        std::fputs("", stderr);
    return n;
}

int64_t parallelScanFloor(const std::string& root, int threads)
{
    // Work items: a folder to read, or a slice of names read from one.
    struct Item {
        std::string folder;
        std::shared_ptr<std::vector<std::string>> names;
        size_t first = 0;
        size_t last = 0;
        int fd = -1;
    };
    // Names per slice: a folder of 5000 entries becomes slices [0,2048), [2048,4096) and
    // [4096,5000), which idle threads can take at once.
    constexpr size_t kSlice = 2048;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Item> queue;
    // Items in hand. A thread returns only when the queue is empty and busy is 0, since any item
    // still in hand may push subfolders.
    int busy = 0;
    std::atomic<int64_t> files{0};
    std::atomic<int64_t> bytes{0};
    std::vector<int> opened;
    queue.push_back({root, nullptr, 0, 0, -1});
    const auto work = [&] {
        for (;;) {
            Item item;
            {
                std::unique_lock<std::mutex> guard(lock);
                wake.wait(guard, [&] { return !queue.empty() || busy == 0; });
                if (queue.empty())
                    return;
                item = std::move(queue.front());
                queue.pop_front();
                ++busy;
            }
            std::vector<Item> more;
            if (!item.names) {
                // This fd stays open for every slice's fstatat. readdir gets a dup, so closedir
                // does not close the fd the slices use. All these fds are closed after the threads
                // join.
                const int fd = ::open(item.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (fd >= 0) {
                    DIR* d = fdopendir(::dup(fd));
                    auto names = std::make_shared<std::vector<std::string>>();
                    if (d) {
                        while (dirent* e = readdir(d))
                            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                                names->emplace_back(e->d_name);
                        closedir(d);
                    }
                    for (size_t i = 0; i < names->size(); i += kSlice)
                        more.push_back({item.folder, names, i, std::min(names->size(), i + kSlice), fd});
                    const std::lock_guard<std::mutex> guard(lock);
                    opened.push_back(fd);
                }
            } else {
                int64_t mine = 0, sum = 0;
                for (size_t i = item.first; i < item.last; ++i) {
                    const std::string& name = (*item.names)[i];
                    struct stat st {};
                    if (fstatat(item.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                        continue;
                    if (S_ISDIR(st.st_mode)) {
                        if (name[0] != '.')
                            more.push_back({item.folder + "/" + name, nullptr, 0, 0, -1});
                    } else if (S_ISREG(st.st_mode)) {
                        sum += st.st_size + st.st_mtim.tv_sec;
                        ++mine;
                    }
                }
                files += mine;
                bytes += sum;
            }
            // New items are queued and busy is dropped under one lock, then every waiter is woken,
            // so each sees either new work or, with nothing queued and busy at 0, that the walk is
            // over.
            const std::lock_guard<std::mutex> guard(lock);
            for (Item& m : more)
                queue.push_back(std::move(m));
            --busy;
            wake.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, threads); ++i)
        pool.emplace_back(work);
    for (std::thread& t : pool)
        t.join();
    for (const int fd : opened)
        ::close(fd);
    if (bytes == -1)
        std::fputs("", stderr);
    return files;
}

// Walk order means one folder's paths can be split by a subfolder's files; OpenParents' cache
// means such a folder is still opened once.
std::vector<std::string> listFiles(const std::string& root)
{
    std::vector<std::string> out;
    walk(root, [&out](const std::string& dir, const char* name, const struct stat&) {
        out.push_back(dir + "/" + name);
    });
    return out;
}

// The folders of the paths, each opened once, as the engine keeps them open
// for a run; the calls then name each file relative to its folder.
class OpenParents {
public:
    ~OpenParents()
    {
        for (const auto& [path, fd] : fds_)
            ::close(fd);
    }
    // Returns the cached fd, opening the folder on first use. The object owns every fd and closes
    // them when destroyed, so a rename that throws midway still releases them.
    int of(const std::string& folder)
    {
        const auto it = fds_.find(folder);
        if (it != fds_.end())
            return it->second;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("open " + folder + ": " + std::strerror(errno));
        fds_.emplace(folder, fd);
        return fd;
    }

private:
    std::unordered_map<std::string, int> fds_;
};

template <bool WithStatus>
int64_t renameEvery(const std::vector<std::string>& paths, bool back)
{
    // Building each target name is part of any real rename loop, so it is
    // timed along with the calls, and so is opening each folder once.
    OpenParents parents;
    int64_t n = 0;
    std::string folder;
    int fd = -1;
    for (const std::string& p : paths) {
        const size_t slash = p.rfind('/');
        // The folder is looked up again only when it changes: the part before the last slash must
        // match folder in content and length. For example, "/t/a/x" against folder "/t/a" (slash
        // 4) keeps the fd, and "/t/ab/x" does not.
        if (fd < 0 || p.compare(0, slash, folder) != 0 || folder.size() != slash) {
            folder.assign(p, 0, slash);
            fd = parents.of(folder);
        }
        const std::string name = p.substr(slash + 1);
        // Forward, x becomes ~x in the same folder; back, ~x becomes x.
        const std::string renamed = "~" + name;
        const std::string& from = back ? renamed : name;
        const std::string& to = back ? name : renamed;
        if constexpr (WithStatus) {
            struct stat st {};
            if (fstatat(fd, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                throw std::runtime_error("fstatat " + from + ": " + std::strerror(errno));
        }
        // With RENAME_NOREPLACE an existing target makes the call fail and throw instead of
        // overwriting a file.
        if (renameat2(fd, from.c_str(), fd, to.c_str(), RENAME_NOREPLACE) != 0)
            throw std::runtime_error("renameat2 " + from + ": " + std::strerror(errno));
        ++n;
    }
    return n;
}

int64_t renameFloor(const std::vector<std::string>& paths, bool back) { return renameEvery<false>(paths, back); }

int64_t statusRenameFloor(const std::vector<std::string>& paths, bool back)
{
    return renameEvery<true>(paths, back);
}

}  // namespace bench
