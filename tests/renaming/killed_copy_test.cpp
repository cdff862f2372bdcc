// A process killed while it copies a file, or moves one onto another file
// system (/dev/shm), leaves no truncated file under the final name: the file
// is whole there or not there at all, and a move's source is whole until the
// copy has its name. A child process runs the engine's copy or move and is
// killed at several points of the copy.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "renaming/file_ops.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::TempDir;

namespace {

constexpr qsizetype kSize = 96 * 1024 * 1024;
const QString kPartialPrefix = QStringLiteral(".brindle-partial-");

QByteArray pattern()
{
    QByteArray content(kSize, '\0');
    for (qsizetype i = 0; i < content.size(); i += 4096)
        content[i] = static_cast<char>((i / 4096) % 251 + 1);
    return content;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How much of the copy is written in `folder`, under any name; -1 when
// nothing is there yet.
qint64 writtenSize(const QString& folder)
{
    qint64 most = -1;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        most = std::max(most, f.size());
    return most;
}

struct KillPoint {
    OutputMode mode;
    int percent;  // how much of the copy is written when the child is killed
};

TEST(KilledCopy, LeavesNoPartFileUnderTheFinalName)
{
    QTemporaryDir shm(QStringLiteral("/dev/shm/brindle-kill-XXXXXX"));
    if (!shm.isValid())
        GTEST_SKIP() << "no writable /dev/shm here";
    TempDir t;
    struct stat a {}, b {};
    ::stat(QFile::encodeName(t.path()).constData(), &a);
    ::stat(QFile::encodeName(shm.path()).constData(), &b);
    if (a.st_dev == b.st_dev)
        GTEST_SKIP() << "/dev/shm is on the temp folder's file system here";

    const QByteArray content = pattern();
    const KillPoint points[] = {{OutputMode::Copy, 5},  {OutputMode::Copy, 40}, {OutputMode::Copy, 85},
                                {OutputMode::Move, 5},  {OutputMode::Move, 40}, {OutputMode::Move, 85},
                                {OutputMode::Move, 100}};
    int killedMidCopy = 0;
    for (const KillPoint& point : points) {
        SCOPED_TRACE(testing::Message() << (point.mode == OutputMode::Copy ? "copy" : "move") << " killed at "
                                        << point.percent << "%");
        const QString source = t.write(QStringLiteral("source.bin"), content);
        const QString target = shm.path() + QStringLiteral("/final.bin");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(copyOrMoveFile(source, target, point.mode) ? 0 : 1);

        // Wait until the copy holds the share of the content, then kill; a
        // child that finished first is simply reaped.
        const qint64 threshold = std::max<qint64>(1, kSize * point.percent / 100);
        int status = 0;
        for (;;) {
            if (::waitpid(child, &status, WNOHANG) == child)
                break;
            if (const qint64 written = writtenSize(shm.path()); written >= threshold) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                killedMidCopy += written < kSize ? 1 : 0;
                break;
            }
        }

        // The final name holds the whole content or nothing.
        if (QFile::exists(target)) {
            EXPECT_EQ(readAll(target).size(), kSize);
            EXPECT_TRUE(readAll(target) == content);
        }
        // The file is whole somewhere: the source stays until the copy is named.
        EXPECT_TRUE(readAll(source) == content || readAll(target) == content);
        if (point.mode == OutputMode::Copy) {
            EXPECT_TRUE(readAll(source) == content);
        }
        // Whatever else is left is a partial copy under its telling name.
        for (const QString& name : QDir(shm.path()).entryList(QDir::Files | QDir::Hidden)) {
            EXPECT_TRUE(name == QStringLiteral("final.bin") || name.startsWith(kPartialPrefix)) << name.toStdString();
            QFile::remove(shm.path() + QLatin1Char('/') + name);
        }
        QFile::remove(source);
    }
    // The kills met the copy midway, or the test showed nothing.
    EXPECT_GE(killedMidCopy, 4);
}

}  // namespace
