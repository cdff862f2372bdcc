// Runs and undos on FUSE mounts that keep no birth time and let the kernel
// keep each name's status for a second, as sshfs, rclone and most other FUSE
// mounts do: after a wait longer than that cache, one Undo still brings back
// every name and deletes every copy, and a second Rename after a new preview
// is not refused; a file replaced or edited since the run still fails its
// row. Both mounts find names ignoring case; one refuses hard links, so its
// moves go over a placeholder, the other makes them but refuses the
// no-replace rename, so its moves go through a link and an unlink. Skips
// where mounting is impossible.

#include <QFile>
#include <QHash>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

#include "filelist/load_file_list.h"
#include "run_fixture.h"
#include "support/fuse_mount.h"

using namespace brindle;
using brindle::test::FuseMount;
using brindle::test::RunFixture;

namespace {

const QString kSinceRun = QStringLiteral("the file changed since the run");
const QString kCopyChanged = QStringLiteral("the copy was changed since the run");

// Longer than the kernel keeps a status: what is read after it is what the
// file system itself says.
void waitPastTheCache() { QThread::msleep(FuseMount::kCacheMilliseconds + 600); }

// Another program puts a new file under the name, as editors save: written
// beside it, then renamed over it.
void replaceFile(RunFixture& f, const QString& rel, const QByteArray& content)
{
    const QString fresh = f.t.write(rel + QStringLiteral(".new"), content);
    ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(f.t.file(rel)).constData()), 0);
}

void appendTo(RunFixture& f, const QString& rel, const QByteArray& more)
{
    QFile file(f.t.file(rel));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(more);
}

// Loads `rel` as "Prepare file list" does and gives each listed name the new
// name `newNames` holds for it, as a preview would.
void loadAndName(RunFixture& f, const QString& rel, const QHash<QString, QString>& newNames)
{
    ASSERT_EQ(loadFolder(f.grid, f.dir(rel), ScanOptions(), f.commandProgress()).outcome, CommandOutcome::Completed);
    ASSERT_EQ(f.grid.recordCount(), newNames.size());
    for (int i = 0; i < f.grid.recordCount(); ++i) {
        ASSERT_TRUE(newNames.contains(f.row(i).sourceName)) << f.row(i).sourceName.toStdString();
        f.grid.recordForEdit(i).newName = newNames.value(f.row(i).sourceName);
    }
    f.previewed();
}

int rowOf(const RunFixture& f, const QString& name)
{
    for (int i = 0; i < f.grid.recordCount(); ++i)
        if (f.row(i).sourceName == name)
            return i;
    return -1;
}

QStringList reasons(const RunFixture& f)
{
    QStringList out;
    for (const FailureReportRow& r : f.session.failures)
        out << r.reason;
    return out;
}

// One folder on the mount for each run: in place, copy, move.
struct Runs {
    RunFixture inPlace;
    RunFixture copy;
    RunFixture move;
    std::unique_ptr<FuseMount> inPlaceMount, copyMount, moveMount;
    RunOptions inPlaceOptions, copyOptions, moveOptions;
    int replaced = -1;  // the in-place row whose file another program replaces after the run
    int edited = -1;    // the copy row whose copy another program edits after the run

    void renameAll()
    {
        inPlace.rename(inPlaceOptions);
        copy.rename(copyOptions);
        move.rename(moveOptions);
    }
    void undoAll()
    {
        inPlace.undo();
        copy.undo();
        move.undo();
    }
};

class CachedMountRun : public ::testing::TestWithParam<FuseMount::Kind> {};

TEST_P(CachedMountRun, OneUndoAfterAWaitRestoresEveryNameAndASecondRunIsNotRefused)
{
    Runs r;
    QString whyNot;
    r.inPlaceMount = FuseMount::make(GetParam(), whyNot, r.inPlace.t.path());
    if (r.inPlaceMount) {
        r.copyMount = FuseMount::make(GetParam(), whyNot, r.copy.t.path());
        if (r.copyMount)
            r.moveMount = FuseMount::make(GetParam(), whyNot, r.move.t.path());
    }
    if (!r.moveMount)
        GTEST_SKIP() << "cannot mount here: " << whyNot.toStdString();

    // In place: a plain rename, a swap, a change of letter case alone, and
    // one whose file is replaced after the run.
    RunFixture& p = r.inPlace;
    p.t.write(QStringLiteral("plain.txt"), "P");
    p.t.write(QStringLiteral("x.txt"), "X");
    p.t.write(QStringLiteral("y.txt"), "Y");
    p.t.write(QStringLiteral("IMG_0001.JPG"), "I");
    p.t.write(QStringLiteral("mine.txt"), "M");
    loadAndName(p, QString(),
                {{"plain.txt", "renamed.txt"},
                 {"x.txt", "y.txt"},
                 {"y.txt", "x.txt"},
                 {"IMG_0001.JPG", "img_0001.jpg"},
                 {"mine.txt", "kept.txt"}});
    r.replaced = rowOf(p, QStringLiteral("mine.txt"));
    r.inPlaceOptions = p.inPlace();
    const QStringList inPlaceBefore = p.disk();

    // Copies into a folder on the mount, one of them edited after the run.
    RunFixture& c = r.copy;
    c.t.write(QStringLiteral("src/a.txt"), "A");
    c.t.write(QStringLiteral("src/b.txt"), "B");
    loadAndName(c, QStringLiteral("src"), {{"a.txt", "copied.txt"}, {"b.txt", "draft.txt"}});
    r.edited = rowOf(c, QStringLiteral("b.txt"));
    r.copyOptions = c.to(OutputMode::Copy, c.dir(QStringLiteral("out")));
    r.copyOptions.sourceFolder = c.dir(QStringLiteral("src"));

    // Moves into a folder on the mount that the run makes.
    RunFixture& m = r.move;
    m.t.write(QStringLiteral("src/a.txt"), "A");
    m.t.write(QStringLiteral("src/b.txt"), "B");
    loadAndName(m, QStringLiteral("src"), {{"a.txt", "moved.txt"}, {"b.txt", "B.TXT"}});
    r.moveOptions = m.to(OutputMode::Move, m.dir(QStringLiteral("out")));
    r.moveOptions.sourceFolder = m.dir(QStringLiteral("src"));
    const QStringList moveBefore = m.disk();

    r.renameAll();
    for (RunFixture* f : {&p, &c, &m}) {
        EXPECT_EQ(reasons(*f), QStringList());
        for (int i = 0; i < f->grid.recordCount(); ++i)
            test::expectDone(f->row(i));
    }
    ASSERT_EQ(p.disk(), (QStringList{"img_0001.jpg=I", "kept.txt=M", "renamed.txt=P", "x.txt=Y", "y.txt=X"}));
    ASSERT_EQ(c.disk(), (QStringList{"out/copied.txt=A", "out/draft.txt=B", "src/a.txt=A", "src/b.txt=B"}));
    ASSERT_EQ(m.disk(), (QStringList{"out/B.TXT=B", "out/moved.txt=A"}));

    waitPastTheCache();
    replaceFile(p, QStringLiteral("kept.txt"), "theirs");
    appendTo(c, QStringLiteral("out/draft.txt"), " and more");
    r.undoAll();

    // Every name back, every copy gone but the edited one; the replaced file
    // and the edited copy fail their rows and stay.
    QStringList expectedInPlace = inPlaceBefore;
    expectedInPlace.removeOne(QStringLiteral("mine.txt=M"));
    expectedInPlace << QStringLiteral("kept.txt=theirs");
    expectedInPlace.sort();
    EXPECT_EQ(p.disk(), expectedInPlace);
    EXPECT_EQ(reasons(p), QStringList{kSinceRun});
    EXPECT_EQ(p.session.failures.at(0).name, QStringLiteral("mine.txt"));
    EXPECT_TRUE(p.row(r.replaced).renamedByLastRun);
    EXPECT_EQ(c.disk(), (QStringList{"out/draft.txt=B and more", "src/a.txt=A", "src/b.txt=B"}));
    EXPECT_EQ(reasons(c), QStringList{kCopyChanged});
    EXPECT_TRUE(c.row(r.edited).renamedByLastRun);
    EXPECT_EQ(m.disk(), moveBefore);
    EXPECT_EQ(reasons(m), QStringList());

    // A new preview, no reload, after another wait: the same run again.
    waitPastTheCache();
    for (RunFixture* f : {&p, &c, &m})
        f->previewed();
    r.renameAll();
    for (RunFixture* f : {&p, &c, &m}) {
        EXPECT_EQ(reasons(*f), QStringList());
        for (int i = 0; i < f->grid.recordCount(); ++i)
            EXPECT_EQ(f->row(i).statusText, StatusText::Done) << i;
    }
    EXPECT_EQ(p.disk(), (QStringList{"img_0001.jpg=I", "kept.txt=theirs", "renamed.txt=P", "x.txt=Y", "y.txt=X"}));
    EXPECT_EQ(c.disk(),
              (QStringList{"out/copied.txt=A", "out/draft.txt=B and more", "src/a.txt=A", "src/b.txt=B"}));
    EXPECT_EQ(m.disk(), (QStringList{"out/B.TXT=B", "out/moved.txt=A"}));
}

// A list made right after a run, while the kernel still holds what it kept
// of the run's moves, names the files as a later check finds them: two names
// of one file (moved one after the other through links and unlinks where the
// mount makes hard links) and a file of its own.
TEST_P(CachedMountRun, AListMadeRightAfterARunHoldsPastTheCache)
{
    RunFixture f;
    BRINDLE_MOUNT_OR_SKIP(mount, GetParam(), f.t.path());
    f.t.write(QStringLiteral("x"), "X");
    f.t.write(QStringLiteral("z"), "Z");
    const bool linked = ::link(QFile::encodeName(f.t.file(QStringLiteral("x"))).constData(),
                               QFile::encodeName(f.t.file(QStringLiteral("y"))).constData()) == 0;
    if (!linked)
        f.t.write(QStringLiteral("y"), "X");
    loadAndName(f, QString(), {{"x", "x2"}, {"y", "y2"}, {"z", "z2"}});
    f.rename(f.inPlace());
    ASSERT_EQ(reasons(f), QStringList());

    // Prepare file list at once, a preview, and Rename after a wait.
    loadAndName(f, QString(), {{"x2", "x3"}, {"y2", "y3"}, {"z2", "z3"}});
    waitPastTheCache();
    f.rename(f.inPlace());
    EXPECT_EQ(reasons(f), QStringList());
    EXPECT_EQ(f.disk(), (QStringList{"x3=X", "y3=X", "z3=Z"}));
}

INSTANTIATE_TEST_SUITE_P(Mounts, CachedMountRun,
                         ::testing::Values(FuseMount::Kind::CaseFoldingCached, FuseMount::Kind::HardLinksCached,
                                           FuseMount::Kind::Bindfs),
                         [](const auto& info) { return std::string(test::nameOf(info.param)); });

}  // namespace
