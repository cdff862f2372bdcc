/*
 * Builds a synthetic directory tree of files for the benchmark and removes it again. makeTree
 * creates the root and any numbered subfolders, then spreads the files over them in turn, naming
 * each with fileName and stamping a modification time from a generator seeded by seed, so the same
 * arguments rebuild the same tree. Every failing system call in makeTree throws std::runtime_error
 * carrying the path and the errno text; removeTree ignores errors instead.
 */
#include "tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <stdexcept>

namespace bench {

namespace {

// errno must still hold the failing call's code, so this is called right after that call.
[[noreturn]] void fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

std::string pad(int64_t v, int width)
{
    char buf[32];
    // Zero-pads to width: pad(7, 5) gives "00007"; a longer number is not cut.
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
    return buf;
}

// A camera-style stamp that differs for every i: 2019-01-01 plus i * 37 s.
std::string stampText(int64_t i, const char* fmt)
{
    const time_t t = static_cast<time_t>(1546300800 + i * 37);
    struct tm tmv {};
    gmtime_r(&t, &tmv);
    char buf[64];
    std::strftime(buf, sizeof buf, fmt, &tmv);
    return buf;
}

const char* const kFolderWords[] = {
    "Photos", "Urlaub Mallorca", "Projekt Ärger", "Été à Nice", "docs", "Музыка", "写真",
    "Invoices 2023", "scans", "Family (old)",
};

}  // namespace

std::string fileName(int64_t i, uint64_t seed)
{
    // Each index gets its own generator, mixed from seed and i, so a name depends only on (i,
    // seed) and not on which names were made before it.
    std::mt19937_64 rng(seed ^ (static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull));
    // The first draw picks a family by cumulative bands: pick 45 falls in [40, 50) and gives
    // "Report final (45).docx". Every branch puts i, or a stamp that differs for each i, into the
    // name, so names within a tree do not collide, which O_EXCL in makeTree relies on.
    const unsigned pick = static_cast<unsigned>(rng() % 100);
    const std::string n = std::to_string(i);
    if (pick < 30)
        return stampText(i, "IMG_%Y%m%d_%H%M%S") + (rng() % 4 ? ".jpg" : ".JPG");
    if (pick < 40)
        return "DSC" + pad(i, 5) + ".JPG";
    if (pick < 50)
        return "Report final (" + n + ").docx";
    if (pick < 57)
        return "Meeting notes " + stampText(i, "%Y-%m-%d") + " #" + n + ".txt";
    if (pick < 62)
        return "Présentation été " + n + ".pptx";
    if (pick < 66)
        return "Übersicht Müller " + n + ".xlsx";
    if (pick < 70)
        return "Фото " + n + ".jpg";
    if (pick < 73)
        return "写真 " + pad(i, 5) + ".png";
    if (pick < 82)
        return "track " + pad(static_cast<int64_t>(rng() % 20 + 1), 2) + " - Artist Name - Song " + n + ".mp3";
    if (pick < 90)
        return "scan_" + n + ".pdf";
    if (pick < 95)
        return "archive backup " + n + ".tar.gz";
    if (pick < 98)
        return "Video " + stampText(i, "%Y-%m-%d %H.%M.%S") + ".mov";
    if (pick < 99)
        return "README " + n;
    return ".config" + n;
}

Tree makeTree(const std::string& label, const std::string& root, int64_t files, int subfolders,
              uint64_t seed)
{
    Tree t;
    t.label = label;
    t.root = root;
    if (mkdir(root.c_str(), 0755) != 0)
        fail("mkdir", root);
    std::vector<int> dirFds;
    // With no subfolders, all files go directly into the root.
    if (subfolders <= 0) {
        t.folders.push_back(root);
    } else {
        for (int d = 0; d < subfolders; ++d) {
            // Folder names cycle through kFolderWords and the four-digit number keeps repeats
            // apart: d = 12 gives "Projekt Ärger 0012".
            const std::string dir = root + "/" + kFolderWords[d % std::size(kFolderWords)] + " " + pad(d, 4);
            if (mkdir(dir.c_str(), 0755) != 0)
                fail("mkdir", dir);
            t.folders.push_back(dir);
        }
    }
    for (const std::string& dir : t.folders) {
        // Directory descriptors let openat create each file without building and resolving its
        // full path again.
        const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            fail("open", dir);
        dirFds.push_back(fd);
    }
    std::mt19937_64 rng(seed);
    for (int64_t i = 0; i < files; ++i) {
        // Files go round-robin: with three folders, file 4 lands in folder 1.
        const size_t d = static_cast<size_t>(i % static_cast<int64_t>(dirFds.size()));
        const std::string name = fileName(i, seed);
        const int fd = openat(dirFds[d], name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            fail("create", t.folders[d] + "/" + name);
        // Modification times spread over about three years, to the second.
        struct timespec times[2];
        // Access and modification time are set to the same value; this generator is separate from
        // the per-file ones in fileName, so names and times vary independently.
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(1577836800 + rng() % (3 * 365 * 86400ull));
        times[0].tv_nsec = times[1].tv_nsec = 0;
        if (futimens(fd, times) != 0)
            fail("futimens", name);
        close(fd);
        ++t.files;
    }
    for (int fd : dirFds)
        close(fd);
    return t;
}

// Deletes depth-first without following symbolic links: a link to a directory is unlinked, not
// entered. A missing root returns at once, and failures are not reported.
void removeTree(const std::string& root)
{
    DIR* d = opendir(root.c_str());
    if (!d)
        return;
    const int fd = dirfd(d);
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        struct stat st {};
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            removeTree(root + "/" + e->d_name);
        else
            unlinkat(fd, e->d_name, 0);
    }
    closedir(d);
    // The directory is removed only after its entries; if any of them could not be removed, this
    // call fails as well and the directory is left.
    rmdir(root.c_str());
}

}  // namespace bench
