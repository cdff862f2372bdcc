#include "platform/open_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/file_system.h"

namespace brindle::platform {

namespace {

// Enough for the folders a run meets in a row (it walks the files folder by
// folder), far below any descriptor limit.
constexpr size_t kMostOpenFolders = 64;

}  // namespace

OpenFolders::~OpenFolders()
{
    for (const Open& o : open_)
        ::close(o.descriptor);
}

int OpenFolders::descriptorOf(const QString& folder)
{
    if (folder.isEmpty())
        return AT_FDCWD;
    ++clock_;
    if (last_ < open_.size() && open_[last_].folder == folder) {
        open_[last_].lastUse = clock_;
        return open_[last_].descriptor;
    }
    for (size_t i = 0; i < open_.size(); ++i) {
        if (open_[i].folder == folder) {
            open_[i].lastUse = clock_;
            last_ = i;
            return open_[i].descriptor;
        }
    }
    QByteArray path;
    if (!systemPath(folder, path))
        return -1;
    const int fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (open_.size() < kMostOpenFolders) {
        open_.push_back({folder, fd, clock_});
        last_ = open_.size() - 1;
        return fd;
    }
    size_t oldest = 0;
    for (size_t i = 1; i < open_.size(); ++i)
        if (open_[i].lastUse < open_[oldest].lastUse)
            oldest = i;
    ::close(open_[oldest].descriptor);
    open_[oldest] = {folder, fd, clock_};
    last_ = oldest;
    return fd;
}

}  // namespace brindle::platform
