// A listed folder moved away and a link left in its place, or replaced by a
// link to another folder, between the load and the run or between the run
// and undo: the run and undo never follow such a link out of the listed tree;
// the folder's rows fail with the reason, the other rows go on. Folders the
// load itself met through a link are still followed. The rows come from a
// real load of the folder; each case is checked by what is on disk.

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include "filelist/load_file_list.h"
#include "run_fixture.h"

using namespace brindle;
using brindle::test::RunFixture;

namespace {

const QString kFolderChanged = QStringLiteral("the folder was moved or replaced since it was listed");

void moveAway(RunFixture& f, const QString& from, const QString& to)
{
    f.t.mkdir(to.left(to.lastIndexOf(QLatin1Char('/'))));
    ASSERT_EQ(::rename(QFile::encodeName(f.t.file(from)).constData(), QFile::encodeName(f.t.file(to)).constData()), 0);
}

void linkTo(RunFixture& f, const QString& target, const QString& link)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(f.t.file(link)).constData()), 0);
}

// Sub moved away, a link to it (same folder, same files) in its place.
void linkToItself(RunFixture& f)
{
    moveAway(f, QStringLiteral("src/Sub"), QStringLiteral("away/Sub"));
    linkTo(f, QStringLiteral("../away/Sub"), QStringLiteral("src/Sub"));
}

struct SwapCase {
    const char* what;
    std::function<void(RunFixture&)> beforeRun;
    std::function<void(RunFixture&)> beforeUndo;
    QStringList afterRun;
    QStringList runReasons;
    QStringList afterUndo;
    QStringList undoReasons;
};

const std::vector<SwapCase>& swapCases()
{
    static const std::vector<SwapCase> all = {
        {"listed subfolder moved away, a link to it left in its place, before the run", linkToItself, {},
         {"away/Sub/b.txt=B", "src/a2.txt=A", "src/Lnk/c2.txt=C"}, {kFolderChanged},
         {"away/Sub/b.txt=B", "src/a.txt=A", "src/Lnk/c.txt=C"}, {}},
        {"listed subfolder replaced by a link to another folder holding the same name before the run",
         [](RunFixture& f) {
             moveAway(f, QStringLiteral("src/Sub"), QStringLiteral("away/Sub"));
             f.t.write(QStringLiteral("other/b.txt"), "THEIRS");
             linkTo(f, QStringLiteral("../other"), QStringLiteral("src/Sub"));
         },
         {}, {"away/Sub/b.txt=B", "other/b.txt=THEIRS", "src/a2.txt=A", "src/Lnk/c2.txt=C"}, {kFolderChanged},
         {"away/Sub/b.txt=B", "other/b.txt=THEIRS", "src/a.txt=A", "src/Lnk/c.txt=C"}, {}},
        {"listed subfolder moved away, a link to it left in its place, before undo", {}, linkToItself,
         {"src/Sub/b2.txt=B", "src/a2.txt=A", "src/Lnk/c2.txt=C"}, {},
         {"away/Sub/b2.txt=B", "src/a.txt=A", "src/Lnk/c.txt=C"}, {kFolderChanged}},
    };
    return all;
}

QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

TEST(FolderSwapTest, ALinkInPlaceOfAListedFolderIsNeverFollowed)
{
    for (const SwapCase& c : swapCases()) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.t.write(QStringLiteral("src/a.txt"), "A");
        f.t.write(QStringLiteral("src/Sub/b.txt"), "B");
        // Listed through a link from the start: followed as the load followed it.
        f.t.write(QStringLiteral("src/Lnk/c.txt"), "C");
        moveAway(f, QStringLiteral("src/Lnk"), QStringLiteral("ext/Lnk"));
        linkTo(f, QStringLiteral("../ext/Lnk"), QStringLiteral("src/Lnk"));
        ScanOptions scan;
        scan.subfolders = true;
        ASSERT_EQ(loadFolder(f.grid, f.dir(QStringLiteral("src")), scan, f.commandProgress()).outcome,
                  CommandOutcome::Completed);
        ASSERT_EQ(f.grid.recordCount(), 3);
        for (int i = 0; i < f.grid.recordCount(); ++i) {
            const QString name = f.row(i).sourceName;
            f.grid.recordForEdit(i).newName = name.left(1) + QStringLiteral("2.txt");
        }
        f.previewed();
        RunOptions options = f.inPlace();
        options.sourceFolder = f.dir(QStringLiteral("src"));

        if (c.beforeRun)
            c.beforeRun(f);
        f.rename(options);
        // Files listed through the link live in ext/: shown as seen from src/.
        QStringList disk = f.disk().replaceInStrings(QStringLiteral("ext/Lnk/"), QStringLiteral("src/Lnk/"));
        disk.sort();
        EXPECT_EQ(disk, sorted(c.afterRun));
        QStringList reasons;
        for (const FailureReportRow& r : f.session.failures)
            reasons << r.reason;
        EXPECT_EQ(reasons, c.runReasons);

        if (c.beforeUndo)
            c.beforeUndo(f);
        f.undo(options.conflicts);
        disk = f.disk().replaceInStrings(QStringLiteral("ext/Lnk/"), QStringLiteral("src/Lnk/"));
        disk.sort();
        EXPECT_EQ(disk, sorted(c.afterUndo));
        reasons.clear();
        for (const FailureReportRow& r : f.session.failures)
            reasons << r.reason;
        EXPECT_EQ(reasons, c.undoReasons);
    }
}

}  // namespace
