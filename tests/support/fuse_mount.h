#pragma once
// Real FUSE mounts for tests of the file calls on file systems other than the
// temp folder's: a FAT image through fusefat, and foldfs (tests/support/foldfs.cpp),
// which finds names ignoring case and refuses the no-replace rename and hard
// links. Each mount sits in a fresh temp folder and is unmounted when the
// object goes. Where mounting is impossible the reason says why, for a skip.
//
// foldfs comes in three kinds: with the kernel's caches off (every status
// asked afresh), with them on for libfuse's default second (as sshfs, rclone
// and most FUSE mounts run), and, caches on, making hard links.

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

namespace brindle::test {

class FuseMount {
public:
    enum class Kind {
        FatImage,
        CaseFolding,         // foldfs, caches off
        CaseFoldingCached,   // foldfs with the kernel's caches on
        HardLinksCached,     // foldfs with caches on that makes hard links
        Bindfs,              // Debian's bindfs over a folder, as it mounts by default
    };

    // How long the kernel may keep a name's status on a cached kind; a test
    // that waits longer meets what the file system itself says.
    static constexpr int kCacheMilliseconds = 1000;

    // The mount, or null with `whyNot` saying why it could not be made. It sits
    // on `at` (an existing empty folder) when given, else in a fresh folder.
    static std::unique_ptr<FuseMount> make(Kind kind, QString& whyNot, const QString& at = QString());
    ~FuseMount();
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    // The mounted folder, without a trailing separator.
    QString path() const;

private:
    FuseMount() = default;
    QTemporaryDir dir_;
    QString mountPoint_;
};

// The kind's name in parameterised test names.
inline const char* nameOf(FuseMount::Kind kind)
{
    switch (kind) {
    case FuseMount::Kind::FatImage:
        return "FatImage";
    case FuseMount::Kind::CaseFolding:
        return "CaseFolding";
    case FuseMount::Kind::CaseFoldingCached:
        return "CaseFoldingCached";
    case FuseMount::Kind::HardLinksCached:
        return "HardLinksCached";
    case FuseMount::Kind::Bindfs:
        return "Bindfs";
    }
    return "?";
}
// The kind in failure messages.
inline void PrintTo(FuseMount::Kind kind, std::ostream* os)
{
    switch (kind) {
    case FuseMount::Kind::FatImage:
        *os << "FAT image";
        return;
    case FuseMount::Kind::CaseFolding:
        *os << "case-folding mount";
        return;
    case FuseMount::Kind::CaseFoldingCached:
        *os << "case-folding mount with the kernel's caches";
        return;
    case FuseMount::Kind::HardLinksCached:
        *os << "mount with hard links and the kernel's caches";
        return;
    case FuseMount::Kind::Bindfs:
        *os << "bindfs mount";
        return;
    }
}

}  // namespace brindle::test

// Mounts `kind` on `at` ("" for a fresh folder) as `var`, or skips the test
// with the reason when the mount cannot be made.
#define BRINDLE_MOUNT_OR_SKIP(var, kind, at)                                                   \
    QString var##WhyNot;                                                                       \
    const auto var = brindle::test::FuseMount::make(kind, var##WhyNot, at);                    \
    if (!var)                                                                                  \
    GTEST_SKIP() << "cannot mount here: " << var##WhyNot.toStdString()
