// A file deleted and another created under its name at once: on ext4 the
// newcomer gets the freed inode number back, so only the birth time (or the
// change time) tells it from the row's file. Run and undo must leave the
// newcomer alone, by name and content, on each file system at hand.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <sys/statfs.h>
#include <unistd.h>

#include "run_fixture.h"

using namespace brindle;
using brindle::test::RunFixture;

namespace {

constexpr long kExt4 = 0xEF53;
constexpr long kTmpfs = 0x01021994;

const QString kListed = QStringLiteral("the file changed since it was listed");
const QString kSinceRun = QStringLiteral("the file changed since the run");

// Deletes rel and writes another file under its name right away; true when
// the newcomer got the deleted file's inode number.
bool deleteAndCreate(RunFixture& f, const QString& rel, const QByteArray& content)
{
    const platform::FileId before = RunFixture::idOf(f.t.file(rel));
    EXPECT_EQ(::unlink(QFile::encodeName(f.t.file(rel)).constData()), 0);
    f.t.write(rel, content);
    return RunFixture::idOf(f.t.file(rel)).inode == before.inode;
}

struct ReuseCase {
    const char* what;
    OutputMode mode;
    QString replaced;       // the name deleted and created anew
    bool beforeRun;         // between preview and run, else between run and undo
    QStringList afterRun;   // on disk after the run
    QString reason;         // the one failure's reason, in the run or the undo
    QStringList afterUndo;  // on disk after one Undo
};

const std::vector<ReuseCase>& reuseCases()
{
    static const std::vector<ReuseCase> all = {
        {"row's file replaced before the run", OutputMode::RenameInPlace, "a", true, {"a=new"}, kListed, {"a=new"}},
        {"renamed file replaced before undo", OutputMode::RenameInPlace, "b", false, {"b=new"}, kSinceRun, {"b=new"}},
        {"copy replaced before undo", OutputMode::Copy, "out/b", false, {"a=A", "out/b=new"}, kSinceRun,
         {"a=A", "out/b=new"}},
        {"moved file replaced before undo", OutputMode::Move, "out/b", false, {"out/b=new"}, kSinceRun,
         {"out/b=new"}},
    };
    return all;
}

// Runs every case below `base`; returns how many provoked an inode reuse.
int runCases(const QString& base)
{
    int reused = 0;
    for (const ReuseCase& c : reuseCases()) {
        SCOPED_TRACE(c.what);
        RunFixture f(base);
        f.add(QString(), QStringLiteral("a"), QStringLiteral("b"), "A");
        f.t.mkdir(QStringLiteral("out"));
        f.previewed();
        const RunOptions options =
            c.mode == OutputMode::RenameInPlace ? f.inPlace() : f.to(c.mode, f.dir(QStringLiteral("out")));
        if (c.beforeRun)
            reused += deleteAndCreate(f, c.replaced, "new");
        f.rename(options);
        QStringList reasons;
        for (const FailureReportRow& r : f.session.failures)
            reasons << r.reason;
        if (!c.beforeRun)
            reused += deleteAndCreate(f, c.replaced, "new");
        EXPECT_EQ(f.disk(), c.afterRun);
        f.undo(options.conflicts);
        EXPECT_EQ(f.disk(), c.afterUndo);
        for (const FailureReportRow& r : f.session.failures)
            reasons << r.reason;
        EXPECT_EQ(reasons, QStringList{c.reason});
    }
    return reused;
}

// The first of the folders whose file system is of `type`; "" when none is.
QString folderOn(long type, const QStringList& candidates)
{
    for (const QString& folder : candidates) {
        struct statfs fs {};
        if (::statfs(QFile::encodeName(folder).constData(), &fs) == 0 && fs.f_type == type &&
            ::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            return folder;
    }
    return QString();
}

TEST(InodeReuseTest, OnExt4TheNewcomerUnderTheFreedNumberIsLeftAlone)
{
    const QString base = folderOn(kExt4, {QDir::tempPath(), QStringLiteral("/var/tmp"), QDir::homePath()});
    if (base.isEmpty())
        GTEST_SKIP() << "no writable folder on ext4 here (looked at the temp folder, /var/tmp and home)";
    const int reused = runCases(base);
    if (reused == 0)
        GTEST_SKIP() << "ext4 at " << base.toStdString() << " gave no inode number back at once; checked anyway";
}

TEST(InodeReuseTest, OnTmpfsANewcomerIsLeftAlone)
{
    const QString base = folderOn(kTmpfs, {QStringLiteral("/dev/shm"), QDir::tempPath()});
    if (base.isEmpty())
        GTEST_SKIP() << "no writable tmpfs folder here (looked at /dev/shm and the temp folder)";
    runCases(base);
}

}  // namespace
