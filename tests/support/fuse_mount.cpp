/*
 * Makes real FUSE mounts for tests and takes them down again. `make` first checks that /dev/fuse
 * opens, then lays out a temporary folder and a mount point. By kind it formats a FAT image and
 * mounts it with fusefat, mounts bindfs over a backing folder, or starts foldfs with switches for
 * its caches and hard links. It then waits until the point shows a device of its own. The
 * destructor unmounts only a point that `make` recorded, trying the FUSE unmount tools before a
 * lazy umount.
 */
#include "support/fuse_mount.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindle::test {

namespace {

// Runs a tool to its end, allowing up to 30 seconds. A timeout, a crash or a nonzero exit puts the
// program and everything it printed into `whyNot`, and returns false.
bool run(const QString& program, const QStringList& args, QString& whyNot)
{
    QProcess p;
    // Merged channels let readAll() pick up the tool's error output together with its normal
    // output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        whyNot = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

// Returns 0 when stat fails, and mountedAt treats 0 as not mounted yet.
dev_t deviceOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

// Whether a file system is mounted at `point` (it shows another device than
// the folder above it), waiting a little for a mount that is coming up.
bool mountedAt(const QString& point, const QString& above)
{
    // Polls 100 times at 20 ms, about two seconds in all, before giving up.
    for (int i = 0; i < 100; ++i) {
        if (deviceOf(point) != 0 && deviceOf(point) != deviceOf(above))
            return true;
        QThread::msleep(20);
    }
    return false;
}

// Looks on PATH first, then in /sbin and /usr/sbin, which a user's PATH may leave out; an empty
// result carries its reason in `whyNot`.
QString tool(const QString& name, QString& whyNot)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")});
    if (found.isEmpty())
        whyNot = name + QStringLiteral(" is not installed (scripts/deps installs it)");
    return found;
}

}  // namespace

std::unique_ptr<FuseMount> FuseMount::make(Kind kind, QString& whyNot, const QString& at)
{
    // Opened only to learn whether FUSE can be used here, then closed at once.
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        whyNot = QStringLiteral("/dev/fuse cannot be opened");
        return nullptr;
    }
    ::close(fuse);
    std::unique_ptr<FuseMount> m(new FuseMount);
    if (!m->dir_.isValid()) {
        whyNot = QStringLiteral("no temp folder");
        return nullptr;
    }
    const QString root = m->dir_.path();
    // With no `at`, the point is "mnt" inside the fresh temp folder.
    const QString point = at.isEmpty() ? root + QStringLiteral("/mnt") : at;
    QDir().mkpath(point);
    if (kind == Kind::FatImage) {
        const QString mkfs = tool(QStringLiteral("mkfs.fat"), whyNot);
        // fusefat is looked up only once mkfs.fat has been found, so `whyNot` names the first tool
        // that is missing.
        const QString fusefat = mkfs.isEmpty() ? QString() : tool(QStringLiteral("fusefat"), whyNot);
        if (fusefat.isEmpty())
            return nullptr;
        const QString image = root + QStringLiteral("/fat.img");
        QFile img(image);
        // A 64 MiB file, which mkfs.fat then formats as FAT32.
        if (!img.open(QIODevice::WriteOnly) || !img.resize(64 * 1024 * 1024)) {
            whyNot = QStringLiteral("cannot make the image file");
            return nullptr;
        }
        img.close();
        // 4 KiB clusters, as cards have (and more): with the 512-byte ones
        // mkfs.fat picks for so small an image, fusefat soon fails to grow a
        // folder full of long names.
        if (!run(mkfs, {QStringLiteral("-F"), QStringLiteral("32"), QStringLiteral("-s"), QStringLiteral("8"), image},
                 whyNot) ||
            !run(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), image, point}, whyNot))
            return nullptr;
    } else if (kind == Kind::Bindfs) {
        // A file system in everyday use rather than one of ours: it keeps the
        // kernel's caches, keeps no birth time, makes hard links and refuses
        // the no-replace rename.
        const QString bindfs = tool(QStringLiteral("bindfs"), whyNot);
        if (bindfs.isEmpty())
            return nullptr;
        const QString backing = root + QStringLiteral("/backing");
        QDir().mkpath(backing);
        if (!run(bindfs, {backing, point}, whyNot))
            return nullptr;
    } else {
#ifdef BRINDLE_FOLDFS
        const QString backing = root + QStringLiteral("/backing");
        QDir().mkpath(backing);
        QStringList args;
        // Only CaseFolding runs without the kernel's caches; HardLinksCached adds --hard-links on
        // top of them. "-s" is passed on to libfuse.
        if (kind != Kind::CaseFolding)
            args << QStringLiteral("--kernel-caches");
        if (kind == Kind::HardLinksCached)
            args << QStringLiteral("--hard-links");
        args << backing << point << QStringLiteral("-s");
        if (!run(QStringLiteral(BRINDLE_FOLDFS), args, whyNot))
            return nullptr;
#else
        whyNot = QStringLiteral("foldfs was not built (libfuse3-dev missing at configure time)");
        return nullptr;
#endif
    }
    // The parent is reached through "/..", so a point whose device differs from its parent's has a
    // file system of its own.
    if (!mountedAt(point, point + QStringLiteral("/.."))) {
        whyNot = QStringLiteral("nothing appeared mounted at ") + point;
        return nullptr;
    }
    // Set only after the mount is seen, so an object dropped on any failure path unmounts nothing
    // in its destructor.
    m->mountPoint_ = point;
    return m;
}

FuseMount::~FuseMount()
{
    if (mountPoint_.isEmpty())
        return;
    // Stops at the first of fusermount3 and fusermount that exits with 0; if neither does, a lazy
    // umount detaches the point even while it is busy.
    for (const QString& unmount : {QStringLiteral("fusermount3"), QStringLiteral("fusermount")}) {
        QProcess p;
        p.start(unmount, {QStringLiteral("-u"), mountPoint_});
        if (p.waitForFinished(30000) && p.exitCode() == 0)
            return;
    }
    QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint_});
}

QString FuseMount::path() const { return mountPoint_; }

}  // namespace brindle::test
