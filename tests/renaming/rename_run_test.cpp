/*
 * Runs renames through RunFixture and checks the files' contents, the rows' fields and the
 * conflict and failure reports the session keeps. Swaps, cycles and long shift chains within a
 * folder show that a row whose name another row needs is moved aside with no conflict recorded. A
 * target held by a file outside the list gets a numbered name, or fails when numbering is off.
 * Copy and move into output folders, recreated subfolders and names that must fail before touching
 * the file system are covered too. Several cases undo and check that the folder comes back.
 */
#include <gtest/gtest.h>

#include "run_fixture.h"

using namespace brindle;
using brindle::test::expectDone;
using brindle::test::expectFailed;
using brindle::test::RunFixture;

namespace {

// Caption of the conflicts report when exactly one target was renumbered.
const QString kConflictCaption1 = QStringLiteral("Number of resolved conflicts: 1");


TEST(RenameRunTest, SwapInOneFolder)
{
    RunFixture f;
    const int a = f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    const int b = f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("a.txt"), "B");
    f.previewed();
    f.rename(f.inPlace());

    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed}));
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "B");
    for (int i : {a, b}) {
        expectDone(f.row(i));
        EXPECT_EQ(f.row(i).runMode, OutputMode::RenameInPlace);
        EXPECT_EQ(f.row(i).targetFolder, QString());
    }
    // The row moved aside shows its own name again.
    EXPECT_EQ(f.row(b).sourceName, QStringLiteral("b.txt"));
    // Both rows keep their pre-run names as originalName, and an exchange of names among listed
    // rows records no conflict, failure, report or prompt.
    EXPECT_EQ(f.row(b).originalName, QStringLiteral("b.txt"));
    EXPECT_EQ(f.row(a).originalName, QStringLiteral("a.txt"));
    EXPECT_TRUE(f.session.conflicts.empty());
    EXPECT_TRUE(f.session.failures.empty());
    EXPECT_TRUE(f.reportsShown.empty());
    EXPECT_TRUE(f.prompts.shown.isEmpty());
}

// Each target is held by the next row around the cycle; the run still ends with every row done and
// the contents rotated, with no numbered name and no conflict.
TEST(RenameRunTest, ThreeNameCycleInOneFolder)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a"), QStringLiteral("b"), "A");
    f.add(QString(), QStringLiteral("b"), QStringLiteral("c"), "B");
    f.add(QString(), QStringLiteral("c"), QStringLiteral("a"), "C");
    f.previewed();
    f.rename(f.inPlace());
    EXPECT_EQ(f.t.files(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(f.t.read(QStringLiteral("b")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("c")), "B");
    EXPECT_EQ(f.t.read(QStringLiteral("a")), "C");
    for (int i = 0; i < 3; ++i)
        expectDone(f.row(i));
    EXPECT_TRUE(f.session.conflicts.empty());
}

TEST(RenameRunTest, LongShiftChainAndAHolderMovedAsideTwice)
{
    RunFixture f;
    // f0 -> f1 -> ... -> f30: every target is held by the next row.
    for (int i = 0; i < 30; ++i)
        f.add(QStringLiteral("chain"), QStringLiteral("f%1").arg(i), QStringLiteral("f%1").arg(i + 1),
              QByteArray::number(i));
    // Same names in another folder, not part of the chain.
    f.add(QStringLiteral("other"), QStringLiteral("f1"), QStringLiteral("g1"), "other");
    // b is moved aside to b_{1}, then z wants b_{1}: b's row moves aside again.
    const int a = f.add(QString(), QStringLiteral("a"), QStringLiteral("b"), "A");
    const int z = f.add(QString(), QStringLiteral("z"), QStringLiteral("b_{1}"), "Z");
    const int b = f.add(QString(), QStringLiteral("b"), QStringLiteral("c"), "B");
    f.previewed();
    f.rename(f.inPlace());

    // Every name held during the run belonged to a listed row that later left it, so even the
    // double move-aside of b leaves no conflict and no failure.
    EXPECT_TRUE(f.session.conflicts.empty());
    EXPECT_TRUE(f.session.failures.empty());
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(f.t.read(QStringLiteral("chain/f%1").arg(i + 1)), QByteArray::number(i)) << i;
    // chain/f0 is gone because f0 moved to f1 and no row took f0's place.
    EXPECT_FALSE(f.t.exists(QStringLiteral("chain/f0")));
    EXPECT_EQ(f.t.read(QStringLiteral("other/g1")), "other");
    EXPECT_EQ(f.t.read(QStringLiteral("b")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("b_{1}")), "Z");
    EXPECT_EQ(f.t.read(QStringLiteral("c")), "B");
    EXPECT_EQ(f.row(b).sourceName, QStringLiteral("b"));
    for (int i : {a, z, b})
        expectDone(f.row(i));

    // Undo puts back the whole chain, the a, z and b rows and other/f1 without showing a prompt,
    // and chain/f30 disappears again.
    f.undo();
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(f.t.read(QStringLiteral("chain/f%1").arg(i)), QByteArray::number(i)) << i;
    EXPECT_FALSE(f.t.exists(QStringLiteral("chain/f30")));
    EXPECT_EQ(f.t.read(QStringLiteral("a")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("z")), "Z");
    EXPECT_EQ(f.t.read(QStringLiteral("b")), "B");
    EXPECT_EQ(f.t.read(QStringLiteral("other/f1")), "other");
}

TEST(RenameRunTest, TargetHeldOutsideTheListGetsANumber)
{
    RunFixture f;
    const int a = f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    // b.txt belongs to no row, so it cannot be moved aside; with numbering on, a is renamed to
    // b_{1}.txt and the outside file keeps its bytes.
    f.t.write(QStringLiteral("b.txt"), "outside");
    f.previewed();
    f.rename(f.inPlace());

    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "outside");
    EXPECT_EQ(f.t.read(QStringLiteral("b_{1}.txt")), "A");
    expectDone(f.row(a));
    // newName holds the name actually used, while plannedName keeps the one the preview asked for.
    EXPECT_EQ(f.row(a).newName, QStringLiteral("b_{1}.txt"));
    EXPECT_EQ(f.row(a).plannedName, QStringLiteral("b.txt"));
    ASSERT_EQ(f.session.conflicts.size(), 1u);
    const ConflictReportRow& c = f.session.conflicts[0];
    // In an in-place run the conflict row's destination folder is empty and its source folder is
    // the fixture's folder.
    EXPECT_EQ(c.sourceFolder, f.dir());
    EXPECT_EQ(c.destinationFolder, QString());
    EXPECT_EQ(c.originalName, QStringLiteral("a.txt"));
    EXPECT_EQ(c.finalName, QStringLiteral("b_{1}.txt"));
    EXPECT_EQ(c.plannedName, QStringLiteral("b.txt"));
    ASSERT_EQ(f.reportsShown.size(), 1u);
    EXPECT_EQ(f.reportsShown[0], std::make_pair(ReportKind::Conflicts, kConflictCaption1));
}

TEST(RenameRunTest, TargetHeldOutsideTheListFailsWithoutNumbers)
{
    RunFixture f;
    const int a = f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    const int c = f.add(QString(), QStringLiteral("c.txt"), QStringLiteral("d.txt"), "C");
    f.t.write(QStringLiteral("b.txt"), "outside");
    f.previewed();
    RunOptions o = f.inPlace();
    // With numbering off, the outside holder makes a fail, while c, whose target is free, still
    // completes in the same run.
    o.conflicts.addNumber = false;
    f.rename(o);

    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt", "d.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "outside");
    expectFailed(f.row(a));
    // The failed row records no planned name.
    EXPECT_EQ(f.row(a).plannedName, QString());
    expectDone(f.row(c));
    ASSERT_EQ(f.session.failures.size(), 1u);
    const FailureReportRow& r = f.session.failures[0];
    EXPECT_EQ(r.parentName, QString());
    EXPECT_EQ(r.folder, f.dir());
    EXPECT_EQ(r.name, QStringLiteral("a.txt"));
    // The failure report's date is laid out as year.month.day hour:minute:second.
    EXPECT_EQ(r.date, QStringLiteral("2015.03.12 09:05:07"));
    EXPECT_EQ(r.attemptedName, QStringLiteral("b.txt"));
    EXPECT_TRUE(f.session.conflicts.empty());
    ASSERT_EQ(f.reportsShown.size(), 1u);
    EXPECT_EQ(f.reportsShown[0],
              std::make_pair(ReportKind::Failures, QStringLiteral("Number of files failed to rename: 1")));
}

TEST(RenameRunTest, FailuresAreShownBeforeConflicts)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    // c.txt has an empty new name and fails, while a.txt's target is held outside and gets a
    // number; the failures report is shown first.
    f.add(QString(), QStringLiteral("c.txt"), QString());
    f.t.write(QStringLiteral("b.txt"));
    f.previewed();
    f.rename(f.inPlace());
    ASSERT_EQ(f.reportsShown.size(), 2u);
    EXPECT_EQ(f.reportsShown[0].first, ReportKind::Failures);
    EXPECT_EQ(f.reportsShown[1], std::make_pair(ReportKind::Conflicts, kConflictCaption1));
}

TEST(RenameRunTest, CopyIntoTheSourceFolderUnderTheSameName)
{
    for (bool addNumber : {true, false}) {
        SCOPED_TRACE(addNumber);
        RunFixture f;
        // Copying a file onto its own path: with numbering on, the copy becomes a_{1}.txt and
        // counts as a conflict; with it off, the row fails and only the original stays. In both
        // cases the source keeps its bytes.
        const int a = f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("a.txt"), "precious");
        f.previewed();
        RunOptions o = f.to(OutputMode::Copy, f.dir());
        o.conflicts.addNumber = addNumber;
        f.rename(o);
        EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "precious");
        if (addNumber) {
            EXPECT_EQ(f.t.read(QStringLiteral("a_{1}.txt")), "precious");
            expectDone(f.row(a));
            EXPECT_EQ(f.row(a).targetFolder, f.dir());
            EXPECT_EQ(f.session.conflicts.size(), 1u);
        } else {
            EXPECT_EQ(f.t.files(), QStringList{QStringLiteral("a.txt")});
            expectFailed(f.row(a));
        }
    }
}

TEST(RenameRunTest, CopyAndMoveNeverReplaceInTheOutputFolder)
{
    for (OutputMode mode : {OutputMode::Copy, OutputMode::Move}) {
        SCOPED_TRACE(outputModeIndex(mode));
        RunFixture f;
        const int a = f.add(QStringLiteral("src"), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
        f.t.write(QStringLiteral("out/b.txt"), "outside");
        f.previewed();
        RunOptions o = f.to(mode, f.dir(QStringLiteral("out")));
        o.sourceFolder = f.dir(QStringLiteral("src"));
        // In copy and in move alike, an existing file in the output folder is never replaced: with
        // numbering off, the row fails and a.txt stays in src.
        o.conflicts.addNumber = false;
        f.rename(o);
        EXPECT_EQ(f.t.files(), (QStringList{"out/b.txt", "src/a.txt"}));
        EXPECT_EQ(f.t.read(QStringLiteral("out/b.txt")), "outside");
        EXPECT_EQ(f.t.read(QStringLiteral("src/a.txt")), "A");
        expectFailed(f.row(a));
    }
}

TEST(RenameRunTest, OutputFolderTypedWithADoubledSeparator)
{
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists);
        RunFixture f;
        const int a = f.add(QStringLiteral("src"), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
        if (exists)
            f.t.mkdir(QStringLiteral("out"));
        f.previewed();
        // The output path ends in a doubled separator; the copy lands in out both when out is
        // missing beforehand and when it already exists.
        RunOptions o = f.to(OutputMode::Copy, f.t.file(QStringLiteral("out//")));
        o.sourceFolder = f.dir(QStringLiteral("src"));
        f.rename(o);
        expectDone(f.row(a));
        EXPECT_EQ(f.t.read(QStringLiteral("out/b.txt")), "A");
        EXPECT_EQ(f.t.read(QStringLiteral("src/a.txt")), "A");
    }
}

TEST(RenameRunTest, SubfoldersAreRecreatedBelowTheOutputFolder)
{
    RunFixture f;
    f.add(QStringLiteral("src"), QStringLiteral("top.jpg"), QStringLiteral("t.jpg"));
    f.add(QStringLiteral("src/2015/May"), QStringLiteral("x.jpg"), QStringLiteral("x1.jpg"));
    // The whole source folder path recurs deeper in a path: only the leading one is replaced.
    const QString deep = QStringLiteral("x") + f.t.path() + QStringLiteral("/src");
    f.add(QStringLiteral("src/") + deep, QStringLiteral("y.jpg"), QStringLiteral("y1.jpg"));
    f.t.mkdir(QStringLiteral("out"));
    f.previewed();
    // Rows in src and its subfolders keep their relative paths below out, so 2015/May and the deep
    // path are made there.
    RunOptions o = f.to(OutputMode::Copy, f.t.file(QStringLiteral("out")), true);  // typed without separator
    o.sourceFolder = f.dir(QStringLiteral("src"));
    f.rename(o);
    QStringList want{"out/2015/May/x1.jpg", "out/" + deep + "/y1.jpg", "out/t.jpg",
                     "src/2015/May/x.jpg", "src/" + deep + "/y.jpg", "src/top.jpg"};
    want.sort();
    EXPECT_EQ(f.t.files(), want);
    // targetFolder ends with a separator: currentFullPath is exactly that folder followed by the
    // new name.
    EXPECT_EQ(f.row(1).targetFolder, f.dir(QStringLiteral("out/2015/May")));
    EXPECT_EQ(f.row(1).currentFullPath(), f.dir(QStringLiteral("out/2015/May")) + QStringLiteral("x1.jpg"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.row(i).runMode, OutputMode::Copy);

    // Undo deletes the copies and the folders made for them, now empty; the
    // output folder was there before the run and stays.
    f.undo();
    want = QStringList{"src/2015/May/x.jpg", "src/" + deep + "/y.jpg", "src/top.jpg"};
    want.sort();
    EXPECT_EQ(f.t.files(), want);
    EXPECT_TRUE(f.session.failures.empty());
    // out/x is the top of the deep path made for y1.jpg, and undo removes it along with out/2015.
    EXPECT_FALSE(f.t.exists(QStringLiteral("out/2015")));
    EXPECT_FALSE(f.t.exists(QStringLiteral("out/x")));
    EXPECT_TRUE(f.t.exists(QStringLiteral("out")));
}

TEST(RenameRunTest, MoveInsideTheSourceFolderSwapsLikeARename)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("a.txt"), "B");
    f.previewed();
    // A move whose output folder is the source folder itself behaves like an in-place rename: the
    // swap succeeds with no conflict, and undo swaps the names back.
    f.rename(f.to(OutputMode::Move, f.dir()));
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "B");
    EXPECT_TRUE(f.session.conflicts.empty());
    f.undo();
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "B");
}

TEST(RenameRunTest, CaseOnlyRenameInPlace)
{
    RunFixture f;
    // Only the letter case differs; the run leaves a single file named A.txt rather than a
    // numbered one.
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("A.txt"));
    f.previewed();
    f.rename(f.inPlace());
    EXPECT_EQ(f.t.files(), QStringList{QStringLiteral("A.txt")});
    expectDone(f.row(0));
}

TEST(RenameRunTest, UnusableFinalNamesNeverReachTheFileSystem)
{
    // An empty name, dot, dot-dot, names holding a separator and a name with an embedded NUL each
    // fail in every mode.
    const QString bad[] = {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("x/y"),
                           QStringLiteral("/"), QStringLiteral("a") + QChar(0) + QStringLiteral("b")};
    for (OutputMode mode : {OutputMode::RenameInPlace, OutputMode::Copy, OutputMode::Move}) {
        SCOPED_TRACE(outputModeIndex(mode));
        RunFixture f;
        f.t.mkdir(QStringLiteral("x"));
        for (const QString& n : bad)
            f.add(QString(), QStringLiteral("f%1").arg(f.grid.recordCount()), n);
        // A pending row that holds a target but will fail is never moved aside.
        const int holder = f.add(QString(), QStringLiteral("h.txt"), QStringLiteral("x/h.txt"));
        // g.txt wants h.txt while h.txt's own row fails; since that row is never moved aside, g
        // gets h_{1}.txt instead.
        const int taker = f.add(QString(), QStringLiteral("g.txt"), QStringLiteral("h.txt"));
        f.previewed();
        const QStringList before = f.t.files();
        f.rename(mode == OutputMode::RenameInPlace ? f.inPlace() : f.to(mode, f.dir()));
        // holder is the last bad row added, so rows 0 through holder are exactly the failures, and
        // the failure count matches.
        for (int i = 0; i < holder + 1; ++i)
            expectFailed(f.row(i));
        EXPECT_EQ(f.session.failures.size(), static_cast<size_t>(holder + 1));
        EXPECT_EQ(f.row(holder).sourceName, QStringLiteral("h.txt"));
        // The failed holder keeps its source name, an empty originalName and its file's original
        // contents.
        EXPECT_EQ(f.row(holder).originalName, QString());
        EXPECT_EQ(f.t.read(QStringLiteral("h.txt")), "h.txt");
        EXPECT_EQ(f.row(taker).newName, QStringLiteral("h_{1}.txt"));
        // Copy adds h_{1}.txt beside the sources; rename and move put it in place of g.txt.
        QStringList expected = before;
        if (mode == OutputMode::Copy)
            expected << QStringLiteral("h_{1}.txt");
        else
            expected.replace(expected.indexOf(QStringLiteral("g.txt")), QStringLiteral("h_{1}.txt"));
        expected.sort();
        EXPECT_EQ(f.t.files(), expected);
    }
}

TEST(RenameRunTest, ANumberedNameWithASeparatorFails)
{
    RunFixture f;
    const int a = f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    f.t.write(QStringLiteral("b.txt"), "outside");
    f.previewed();
    RunOptions o = f.inPlace();
    // A separator in the text left of the number makes the numbered name unusable, so the row
    // fails before anything is written. The attempted name b/1}.txt is b, then "/", then "1}",
    // then .txt: the left text stands where "_{" would be and the closing brace stays.
    o.conflicts.textLeftOfNumber = QStringLiteral("/");
    f.rename(o);
    expectFailed(f.row(a));
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt"}));
    ASSERT_EQ(f.session.failures.size(), 1u);
    EXPECT_EQ(f.session.failures[0].attemptedName, QStringLiteral("b/1}.txt"));
}

}  // namespace
