// A FUSE file system for tests: it shows a backing folder, finds every name
// ignoring letter case (as FAT, SMB or a casefold folder do) while keeping the
// spelling a file was created with, and refuses what such mounts refuse: the
// no-replace rename (EINVAL) and hard links (EPERM).
//
//   foldfs [--kernel-caches] [--hard-links] <backing folder> <mount point> [FUSE options]
//
// By default the kernel asks for every name and status afresh. With
// --kernel-caches it keeps them for libfuse's default time (a second), as
// sshfs, rclone and most other FUSE mounts let it. With --hard-links the
// mount makes hard links (and still refuses the no-replace rename).

#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

std::string backing;
bool kernelCaches = false;
bool hardLinks = false;

// The backing path of `path`, each part found ignoring case when it is not
// there as written. A missing last part keeps its spelling (a name to create).
std::string resolve(const char* path)
{
    std::string out = backing;
    const char* p = path;
    while (*p) {
        while (*p == '/')
            ++p;
        if (!*p)
            break;
        const char* end = std::strchr(p, '/');
        const std::string part = end ? std::string(p, end) : std::string(p);
        p = end ? end : p + part.size();
        struct stat st {};
        std::string chosen = part;
        if (::lstat((out + "/" + part).c_str(), &st) != 0) {
            if (DIR* dir = ::opendir(out.c_str())) {
                while (const dirent* e = ::readdir(dir)) {
                    if (::strcasecmp(e->d_name, part.c_str()) == 0) {
                        chosen = e->d_name;
                        break;
                    }
                }
                ::closedir(dir);
            }
        }
        out += "/" + chosen;
    }
    return out;
}

// The backing path for a new name: the folder found ignoring case, the last
// part as written.
std::string resolveNew(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const std::string parent(path, slash);
    return resolve(parent.empty() ? "/" : parent.c_str()) + slash;
}

bool exists(const std::string& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

int result(int r) { return r < 0 ? -errno : r; }

int fsGetattr(const char* path, struct stat* st, fuse_file_info*) { return result(::lstat(resolve(path).c_str(), st)); }

int fsReaddir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    DIR* dir = ::opendir(resolve(path).c_str());
    if (!dir)
        return -errno;
    while (const dirent* e = ::readdir(dir))
        fill(buf, e->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    ::closedir(dir);
    return 0;
}

int fsOpen(const char* path, fuse_file_info* fi)
{
    const int fd = ::open(resolve(path).c_str(), fi->flags);
    if (fd < 0)
        return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int fsCreate(const char* path, mode_t mode, fuse_file_info* fi)
{
    const std::string found = resolve(path);
    if (exists(found) && (fi->flags & O_EXCL))
        return -EEXIST;
    const int fd = ::open(exists(found) ? found.c_str() : resolveNew(path).c_str(), fi->flags, mode);
    if (fd < 0)
        return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int fsRead(const char*, char* buf, size_t size, off_t off, fuse_file_info* fi)
{
    return result(static_cast<int>(::pread(static_cast<int>(fi->fh), buf, size, off)));
}

int fsWrite(const char*, const char* buf, size_t size, off_t off, fuse_file_info* fi)
{
    return result(static_cast<int>(::pwrite(static_cast<int>(fi->fh), buf, size, off)));
}

int fsRelease(const char*, fuse_file_info* fi) { return result(::close(static_cast<int>(fi->fh))); }
int fsFsync(const char*, int, fuse_file_info* fi) { return result(::fsync(static_cast<int>(fi->fh))); }

int fsTruncate(const char* path, off_t size, fuse_file_info* fi)
{
    return fi ? result(::ftruncate(static_cast<int>(fi->fh), size)) : result(::truncate(resolve(path).c_str(), size));
}

int fsUnlink(const char* path) { return result(::unlink(resolve(path).c_str())); }
int fsRmdir(const char* path) { return result(::rmdir(resolve(path).c_str())); }

int fsMkdir(const char* path, mode_t mode)
{
    if (exists(resolve(path)))
        return -EEXIST;
    return result(::mkdir(resolveNew(path).c_str(), mode));
}

int fsSymlink(const char* target, const char* path)
{
    if (exists(resolve(path)))
        return -EEXIST;
    return result(::symlink(target, resolveNew(path).c_str()));
}

int fsReadlink(const char* path, char* buf, size_t size)
{
    const ssize_t n = ::readlink(resolve(path).c_str(), buf, size - 1);
    if (n < 0)
        return -errno;
    buf[n] = '\0';
    return 0;
}

// A plain rename replaces what the target finds ignoring case and leaves the
// new name spelled as written.
int fsRename(const char* from, const char* to, unsigned int flags)
{
    if (flags)
        return -EINVAL;
    const std::string source = resolve(from);
    const std::string found = resolve(to);
    const std::string wanted = resolveNew(to);
    if (exists(found) && found != source && found != wanted && ::unlink(found.c_str()) != 0)
        return -errno;
    return result(::rename(source.c_str(), wanted.c_str()));
}

int fsLink(const char* from, const char* to)
{
    if (!hardLinks)
        return -EPERM;
    if (exists(resolve(to)))
        return -EEXIST;
    return result(::link(resolve(from).c_str(), resolveNew(to).c_str()));
}
int fsChmod(const char* path, mode_t mode, fuse_file_info*) { return result(::chmod(resolve(path).c_str(), mode)); }

int fsUtimens(const char* path, const timespec tv[2], fuse_file_info* fi)
{
    if (fi)
        return result(::futimens(static_cast<int>(fi->fh), tv));
    return result(::utimensat(AT_FDCWD, resolve(path).c_str(), tv, AT_SYMLINK_NOFOLLOW));
}

int fsStatfs(const char*, struct statvfs* st) { return result(::statvfs(backing.c_str(), st)); }

void* fsInit(fuse_conn_info*, fuse_config* cfg)
{
    // Inode numbers are the backing ones, so both spellings show one file.
    cfg->use_ino = 1;
    // Unless caches are wanted, every lookup asks again: a name found under
    // one spelling must not be remembered once the entry is renamed.
    if (!kernelCaches) {
        cfg->entry_timeout = 0;
        cfg->negative_timeout = 0;
        cfg->attr_timeout = 0;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Our own switches come first; FUSE sees the rest.
    while (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) {
        if (std::strcmp(argv[1], "--kernel-caches") == 0)
            kernelCaches = true;
        else if (std::strcmp(argv[1], "--hard-links") == 0)
            hardLinks = true;
        else
            break;
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: foldfs [--kernel-caches] [--hard-links] <backing folder> <mount point> [FUSE options]\n");
        return 2;
    }
    char* real = ::realpath(argv[1], nullptr);
    if (!real) {
        std::perror(argv[1]);
        return 2;
    }
    backing = real;
    std::free(real);
    fuse_operations ops {};
    ops.getattr = fsGetattr;
    ops.readdir = fsReaddir;
    ops.open = fsOpen;
    ops.create = fsCreate;
    ops.read = fsRead;
    ops.write = fsWrite;
    ops.release = fsRelease;
    ops.fsync = fsFsync;
    ops.truncate = fsTruncate;
    ops.unlink = fsUnlink;
    ops.rmdir = fsRmdir;
    ops.mkdir = fsMkdir;
    ops.symlink = fsSymlink;
    ops.readlink = fsReadlink;
    ops.rename = fsRename;
    ops.link = fsLink;
    ops.chmod = fsChmod;
    ops.utimens = fsUtimens;
    ops.statfs = fsStatfs;
    ops.init = fsInit;
    argv[1] = argv[0];
    return fuse_main(argc - 1, argv + 1, &ops, nullptr);
}
