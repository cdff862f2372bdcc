#include "floors.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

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

// The renamed form of a path: its name with "~" in front.
std::string renamedPath(const std::string& p)
{
    const size_t slash = p.rfind('/');
    return p.substr(0, slash + 1) + "~" + p.substr(slash + 1);
}

}  // namespace

int64_t scanFloor(const std::string& root)
{
    int64_t bytes = 0;
    const int64_t n = walk(root, [&bytes](const std::string&, const char*, const struct stat& st) {
        bytes += st.st_size + st.st_mtim.tv_sec;
    });
    // Keep the loop's reads observable, so that nothing is optimised away.
    if (bytes == -1)
        std::fputs("", stderr);
    return n;
}

std::vector<std::string> listFiles(const std::string& root)
{
    std::vector<std::string> out;
    walk(root, [&out](const std::string& dir, const char* name, const struct stat&) {
        out.push_back(dir + "/" + name);
    });
    return out;
}

template <bool WithStatus>
int64_t renameEvery(const std::vector<std::string>& paths, bool back)
{
    // Building each target path is part of any real rename loop, so it is
    // timed along with the calls.
    int64_t n = 0;
    for (const std::string& p : paths) {
        const std::string q = renamedPath(p);
        const std::string& from = back ? q : p;
        const std::string& to = back ? p : q;
        if constexpr (WithStatus) {
            struct stat st {};
            if (fstatat(AT_FDCWD, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                throw std::runtime_error("fstatat " + from + ": " + std::strerror(errno));
        }
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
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
