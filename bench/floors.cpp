#include "floors.h"

#include "report.h"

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

int64_t renameFloor(const std::vector<std::string>& paths, bool back)
{
    // Building each target path is part of any real rename loop, so it is
    // timed along with the calls.
    int64_t n = 0;
    for (const std::string& p : paths) {
        const std::string q = renamedPath(p);
        const std::string& from = back ? q : p;
        const std::string& to = back ? p : q;
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
            throw std::runtime_error("renameat2 " + from + ": " + std::strerror(errno));
        ++n;
    }
    return n;
}

void measureScanFloor(const Tree& tree, int runs, RunReport& report)
{
    FloorResult scan{kFloorScan, QString::fromStdString(tree.label), 0, 0, 0, {}, {}};
    scanFloor(tree.root);
    for (int i = 0; i < runs; ++i) {
        Stopwatch clock;
        scan.files = scanFloor(tree.root);
        scan.runs.push_back(clock.seconds());
        scan.cpuRuns.push_back(clock.cpuSeconds());
    }
    scan.seconds = median(scan.runs);
    scan.cpuSeconds = median(scan.cpuRuns);
    report.floors.push_back(scan);
}

void measureRenameFloor(const Tree& tree, int runs, RunReport& report)
{
    const QString t = QString::fromStdString(tree.label);
    const std::vector<std::string> paths = listFiles(tree.root);
    FloorResult fwd{kFloorRename, t, 0, 0, 0, {}, {}};
    FloorResult back{kFloorRenameBack, t, 0, 0, 0, {}, {}};
    for (int i = 0; i < runs; ++i) {
        Stopwatch c1;
        fwd.files = renameFloor(paths, false);
        fwd.runs.push_back(c1.seconds());
        fwd.cpuRuns.push_back(c1.cpuSeconds());
        Stopwatch c2;
        back.files = renameFloor(paths, true);
        back.runs.push_back(c2.seconds());
        back.cpuRuns.push_back(c2.cpuSeconds());
    }
    for (FloorResult* f : {&fwd, &back}) {
        f->seconds = median(f->runs);
        f->cpuSeconds = median(f->cpuRuns);
        report.floors.push_back(*f);
    }
}

}  // namespace bench
