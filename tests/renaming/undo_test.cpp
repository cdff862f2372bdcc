/*
 * Exercises Undo after a rename run, using RunFixture. Each test adds rows (folder, source name,
 * new name, content) to a temporary folder and marks them previewed. It then runs a rename with
 * chosen RunOptions and calls undo. The checks cover the files on disk, the rows, the progress
 * count, the outcomes and prompts the fixture recorded, and the session's failure rows. Every test
 * keeps the order add, previewed, rename, undo, because undo takes back what the last rename left
 * recorded. Cancels and errors are injected through the fixture's onPump hook, armed by pump
 * count; the last two tests check that undo removes only the output folders its own run created.
 */
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

#include "app/error.h"
#include "filelist/load_file_list.h"
#include "run_fixture.h"

using namespace brindle;
using brindle::test::RunFixture;

namespace {

// Undone: an ordinary waiting row again, showing the name the preview made.
void expectUndone(const FileRow& r, const QString& source, const QString& previewName)
{
    // Besides status and names, every per-run field must be back to empty: the last-run flag, the
    // original name, the name held before a move aside, the target folder, the planned name and
    // the run mode.
    EXPECT_FALSE(r.renamedByLastRun);
    EXPECT_EQ(r.statusText, StatusText::Waiting);
    EXPECT_EQ(r.statusColor, StatusColor::Blue);
    EXPECT_EQ(r.sourceName, source);
    EXPECT_EQ(r.newName, previewName);
    EXPECT_TRUE(r.originalName.isEmpty());
    EXPECT_TRUE(r.newNameBeforeAside.isEmpty());
    EXPECT_TRUE(r.targetFolder.isEmpty());
    EXPECT_TRUE(r.plannedName.isEmpty());
    EXPECT_EQ(r.runMode, std::nullopt);
}

// A two-file swap in the root and a three-file cycle x to y to z to x in folder c. Each target
// name is held by another source of the same run, so neither the run nor the undo can use direct
// renames alone; after undo each file must hold its own content again.
TEST(UndoTest, SwapAndCycleComeBack)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("a.txt"), "B");
    f.add(QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("y"), "X");
    f.add(QStringLiteral("c"), QStringLiteral("y"), QStringLiteral("z"), "Y");
    f.add(QStringLiteral("c"), QStringLiteral("z"), QStringLiteral("x"), "Z");
    f.previewed();
    f.rename(f.inPlace());
    // Content proves the swap happened: a.txt now holds B's content and c/x holds Z's.
    ASSERT_EQ(f.t.read(QStringLiteral("a.txt")), "B");
    ASSERT_EQ(f.t.read(QStringLiteral("c/x")), "Z");
    EXPECT_EQ(f.progress, 5);

    f.undo();
    // One outcome per command, the rename and then the undo, both Completed, and no prompt.
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed, CommandOutcome::Completed}));
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    // Exactly the five original paths remain, so no intermediate name is left behind.
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt", "c/x", "c/y", "c/z"}));
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "B");
    EXPECT_EQ(f.t.read(QStringLiteral("c/x")), "X");
    EXPECT_EQ(f.t.read(QStringLiteral("c/y")), "Y");
    EXPECT_EQ(f.t.read(QStringLiteral("c/z")), "Z");
    // Each row shows its source name again beside the name the preview made, ready to be renamed
    // once more.
    expectUndone(f.row(0), QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    expectUndone(f.row(1), QStringLiteral("b.txt"), QStringLiteral("a.txt"));
    expectUndone(f.row(2), QStringLiteral("x"), QStringLiteral("y"));
    expectUndone(f.row(4), QStringLiteral("z"), QStringLiteral("x"));
    // Undo sets progress back to zero and clears every processed flag in the session.
    EXPECT_EQ(f.progress, 0);
    EXPECT_EQ(f.session.processedFlags, (std::vector<bool>(5, false)));

    // Ready for the same run again.
    f.rename(f.inPlace());
    // Running the same options again reproduces the swap and the cycle.
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "B");
    EXPECT_EQ(f.t.read(QStringLiteral("c/y")), "X");
}

TEST(UndoTest, ANumberedRowShowsItsPlannedNameAgain)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    f.t.write(QStringLiteral("b.txt"), "outside");
    f.previewed();
    f.rename(f.inPlace());
    // During the run the row shows the numbered name it actually got.
    ASSERT_EQ(f.row(0).newName, QStringLiteral("b_{1}.txt"));
    f.undo();
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "outside");
    expectUndone(f.row(0), QStringLiteral("a.txt"), QStringLiteral("b.txt"));
}

// After the run a new file takes the former name a.txt. Undoing row 0 would overwrite it, so only
// that row fails while row 1 is still taken back.
TEST(UndoTest, AFormerNameTakenMeanwhileFailsThatRowOnly)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("x.txt"), "A");
    f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("y.txt"), "B");
    f.previewed();
    f.rename(f.inPlace());
    f.t.write(QStringLiteral("a.txt"), "newcomer");

    f.undo();
    // The undo still ends Completed; the per-row failure is reported by a Critical prompt instead.
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed, CommandOutcome::Completed}));
    ASSERT_EQ(f.prompts.shown.size(), 1);
    EXPECT_EQ(f.prompts.shown[0].text, QStringLiteral("Undo failed for 1 file(s)"));
    EXPECT_EQ(f.prompts.shown[0].icon, MsgIcon::Critical);
    // Nothing was overwritten: the newcomer keeps a.txt and the renamed file stays at x.txt.
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "newcomer");
    EXPECT_EQ(f.t.read(QStringLiteral("x.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "B");
    // The failed row keeps its run state (Done, last-run flag, original name, mode), which is what
    // a later undo needs to retry it.
    const FileRow& kept = f.row(0);
    EXPECT_TRUE(kept.renamedByLastRun);
    EXPECT_EQ(kept.statusText, StatusText::Done);
    EXPECT_EQ(kept.originalName, QStringLiteral("a.txt"));
    EXPECT_EQ(kept.runMode, OutputMode::RenameInPlace);
    ASSERT_EQ(f.session.failures.size(), 1u);
    // The failure row names the fixture folder, the name the file should get back and the name
    // tried (both a.txt), and a date text compared exactly.
    const FailureReportRow& r = f.session.failures[0];
    EXPECT_EQ(r.folder, f.dir());
    EXPECT_EQ(r.name, QStringLiteral("a.txt"));
    EXPECT_EQ(r.attemptedName, QStringLiteral("a.txt"));
    EXPECT_EQ(r.date, QStringLiteral("2015.03.12 09:05:07"));
    expectUndone(f.row(1), QStringLiteral("b.txt"), QStringLiteral("y.txt"));

    // The blocker goes; a second undo retries the row.
    QFile::remove(f.t.file(QStringLiteral("a.txt")));
    f.prompts.shown.clear();
    f.undo();
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "A");
    expectUndone(f.row(0), QStringLiteral("a.txt"), QStringLiteral("x.txt"));
}

// a.txt targets b.txt, so b.txt is first moved aside to b_{1}.txt. Its own target c.txt is held by
// an outside file and numbering is off, so b's rename fails while the file sits under the aside
// name. Undo must still return it to b.txt.
TEST(UndoTest, AFileMovedAsideWhoseRenameFailedComesBack)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    const int b = f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("c.txt"), "B");
    f.t.write(QStringLiteral("c.txt"), "outside");
    f.previewed();
    RunOptions o = f.inPlace();
    // Without numbering, a taken target makes the row fail instead of giving it a numbered name.
    o.conflicts.addNumber = false;
    f.rename(o);
    // The failed row's source now points at the aside name, which is where undo has to find the
    // file.
    ASSERT_EQ(f.row(b).sourceName, QStringLiteral("b_{1}.txt"));
    ASSERT_EQ(f.row(b).statusText, StatusText::Failed);
    ASSERT_EQ(f.t.read(QStringLiteral("b_{1}.txt")), "B");

    f.undo();
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "B");
    // The row's source is b.txt again and its new name is the previewed c.txt.
    expectUndone(f.row(b), QStringLiteral("b.txt"), QStringLiteral("c.txt"));
}

// The row with an empty new name ends the run red. Undo has no file to move, yet it still sets the
// row back to Waiting and blue and leaves a.txt alone.
TEST(UndoTest, AFailedRowIsMarkedWaitingAgain)
{
    RunFixture f;
    const int a = f.add(QString(), QStringLiteral("a.txt"), QString());
    f.previewed();
    f.rename(f.inPlace());
    ASSERT_EQ(f.row(a).statusColor, StatusColor::Red);
    f.undo();
    EXPECT_EQ(f.row(a).statusText, StatusText::Waiting);
    EXPECT_EQ(f.row(a).statusColor, StatusColor::Blue);
    EXPECT_EQ(f.t.files(), QStringList{QStringLiteral("a.txt")});
}

// Sources in src and src/sub both want same.txt in one output folder, so the second becomes
// same_{1}.txt. Undo moves each back to its own folder, the subfolder included.
TEST(UndoTest, MoveIntoAnOutputFolderAndBack)
{
    RunFixture f;
    f.add(QStringLiteral("src"), QStringLiteral("a.txt"), QStringLiteral("same.txt"), "A");
    f.add(QStringLiteral("src/sub"), QStringLiteral("b.txt"), QStringLiteral("same.txt"), "B");
    f.previewed();
    RunOptions o = f.to(OutputMode::Move, f.dir(QStringLiteral("out")));
    o.sourceFolder = f.dir(QStringLiteral("src"));
    f.rename(o);
    // Both files land flat in out; the second is numbered because the first took same.txt.
    ASSERT_EQ(f.t.files(), (QStringList{"out/same.txt", "out/same_{1}.txt"}));
    f.undo();
    EXPECT_EQ(f.t.files(), (QStringList{"src/a.txt", "src/sub/b.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("src/sub/b.txt")), "B");
    // Row 1 shows the previewed same.txt again, not the numbered name it got.
    expectUndone(f.row(1), QStringLiteral("b.txt"), QStringLiteral("same.txt"));
}

// Moves files into a folder under /dev/shm on another file system and back, so both directions
// involve moves that a plain rename call cannot do across devices.
TEST(UndoTest, MoveAcrossFileSystemsAndBack)
{
    RunFixture f;
    std::unique_ptr<QTemporaryDir> far;
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir())
        far = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/brindle-test-XXXXXX"));
    struct stat a {}, b {};
    // Skips unless /dev/shm exists, the temporary folder was made, both stat calls succeed and
    // st_dev differs, that is, the two folders really sit on different devices.
    if (!far || !far->isValid() || ::stat(QFile::encodeName(far->path()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(f.t.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no folder on a second file system (/dev/shm) on this machine";

    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    f.add(QString(), QStringLiteral("c.txt"), QStringLiteral("d.txt"), "C");
    f.previewed();
    f.rename(f.to(OutputMode::Move, far->path() + QStringLiteral("/out")));
    // The move left nothing in the fixture folder.
    EXPECT_TRUE(f.t.files().isEmpty());
    QFile moved(far->path() + QStringLiteral("/out/b.txt"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "A");
    // The target folder is recorded with a trailing separator.
    EXPECT_EQ(f.row(0).targetFolder, far->path() + QStringLiteral("/out/"));

    f.undo();
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "c.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("c.txt")), "C");
    // Undo removes the moved file on the far side, not only restores the source.
    EXPECT_FALSE(QFileInfo::exists(far->path() + QStringLiteral("/out/b.txt")));
    // The run made the output folder, and it is empty again.
    EXPECT_FALSE(QFileInfo::exists(far->path() + QStringLiteral("/out")));
    // The temporary folder, which the run did not make, stays.
    EXPECT_TRUE(QFileInfo(far->path()).isDir());
}

// Cancels the undo partway, checks that it stops with rows still renamed, then lets a second undo
// finish the rest.
TEST(UndoTest, CancelThenASecondUndoFinishes)
{
    RunFixture f;
    for (int i = 0; i < 4; ++i)
        f.add(QString(), QStringLiteral("f%1").arg(i), QStringLiteral("g%1").arg(i));
    f.previewed();
    f.rename(f.inPlace());
    ASSERT_EQ(f.progress, 4);

    // Resetting pumps makes the count start with the undo; with the cancel requested on the third
    // pump, f0 and f1 have been taken back and f2 has not.
    f.pumps = 0;
    f.onPump = [&] {
        if (f.pumps == 3)
            requestCancel();
    };
    f.undo();
    // The undo ends Cancelled, and gCancel is cleared afterwards so the next command is not
    // stopped at once.
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed, CommandOutcome::Cancelled}));
    EXPECT_FALSE(gCancel);
    ASSERT_EQ(f.prompts.shown.size(), 1);
    EXPECT_EQ(f.prompts.shown[0].text,
              QStringLiteral("Process is not completed.\r\nSome of the files are still renamed."));
    EXPECT_EQ(f.prompts.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.t.files(), (QStringList{"f0", "f1", "g2", "g3"}));
    // progress counts the two rows still renamed: row 1 has lost its last-run flag while row 2
    // keeps it.
    EXPECT_EQ(f.progress, 2);
    EXPECT_FALSE(f.row(1).renamedByLastRun);
    EXPECT_TRUE(f.row(2).renamedByLastRun);

    // Without the hook, the second undo takes back only the rows still flagged, ending with all
    // four originals and zero progress.
    f.onPump = nullptr;
    f.undo();
    EXPECT_EQ(f.outcomes.back(), CommandOutcome::Completed);
    EXPECT_EQ(f.t.files(), (QStringList{"f0", "f1", "f2", "f3"}));
    EXPECT_EQ(f.progress, 0);
}

// An error raised during the undo goes to the error sink rather than a prompt and ends the undo
// Failed. The row taken back before it stays taken back.
TEST(UndoTest, AnUnexpectedErrorIsReportedAndEndsTheUndoAsFailed)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a"), QStringLiteral("a1"));
    f.add(QString(), QStringLiteral("b"), QStringLiteral("b1"));
    f.previewed();
    f.rename(f.inPlace());
    QString reported;
    // Collects the reported text; the empty sink set right after undo keeps later tests
    // unaffected.
    setErrorSink([&](const QString& text) { reported = text; });
    f.pumps = 0;
    // Raised on the second pump: by then row a has been taken back and row b has not.
    f.onPump = [&] {
        if (f.pumps == 2)
            raiseError(kErrInvalidCall, QStringLiteral("boom"));
    };
    f.undo();
    setErrorSink({});
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed, CommandOutcome::Failed}));
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    // The report text names the undo handler Form1.bnUndo_Click.
    EXPECT_TRUE(reported.contains(QStringLiteral("Form1.bnUndo_Click")));
    EXPECT_EQ(f.t.files(), (QStringList{"a", "b1"}));
    EXPECT_FALSE(f.row(0).renamedByLastRun);
    EXPECT_TRUE(f.row(1).renamedByLastRun);
}

// Loads the folder rel of the fixture as the load does, names its one file
// and leaves the list as a preview does.
void loadAndName(RunFixture& f, const QString& rel, const QString& newName)
{
    // Loads with default ScanOptions and an empty progress; the folder must hold exactly one file.
    ASSERT_EQ(loadFolder(f.grid, f.dir(rel), ScanOptions{}, CommandProgress{}).outcome, CommandOutcome::Completed);
    ASSERT_EQ(f.grid.recordCount(), 1);
    // The new name is set by hand through recordForEdit before the list is marked previewed.
    f.grid.recordForEdit(0).newName = newName;
    f.previewed();
}

// Undo removes only the folders of the run it takes back: a folder an earlier
// run created, emptied by hand since, stays when a later run is undone,
// whether the list was loaded anew or the earlier run was taken back whole
// while the folder still held a file of the user's.
TEST(UndoTest, RemovesOnlyTheFoldersOfTheRunItTakesBack)
{
    // Each case builds out/made with a first Copy run, empties it in its own way, then undoes a
    // second in-place run and expects out/made to stay.
    struct Case {
        const char* what;
        bool newLoad;
        QStringList files;  // at the end
    };
    const Case cases[] = {
        {"a new load of another folder", true, {"first/a.txt", "second/b.txt"}},
        {"the earlier run undone while the folder held a file", false, {"first/a.txt", "second/b.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.t.write(QStringLiteral("first/a.txt"), "A");
        f.t.write(QStringLiteral("second/b.txt"), "B");
        // out exists beforehand, so the copy run creates only out/made.
        f.t.mkdir(QStringLiteral("out"));
        loadAndName(f, QStringLiteral("first"), QStringLiteral("a1.txt"));
        RunOptions copy = f.to(OutputMode::Copy, f.dir(QStringLiteral("out/made")));
        copy.sourceFolder = f.dir(QStringLiteral("first"));
        // The first Copy run copies a.txt into out/made as a1.txt.
        f.rename(copy);
        ASSERT_EQ(f.t.read(QStringLiteral("out/made/a1.txt")), "A");

        QString source = QStringLiteral("first");
        // New load: the copy is deleted by hand and the list is replaced with the second folder,
        // leaving out/made empty but still made by the first run.
        if (c.newLoad) {
            ASSERT_TRUE(QFile::remove(f.t.file(QStringLiteral("out/made/a1.txt"))));
            loadAndName(f, QStringLiteral("second"), QStringLiteral("b1.txt"));
            source = QStringLiteral("second");
        } else {
            // A user file keeps out/made from being emptied, so undoing the copy run removes
            // a1.txt yet must leave the folder. The user file is then deleted by hand and the list
            // is previewed again.
            f.t.write(QStringLiteral("out/made/mine.txt"), "mine");
            f.undo();
            ASSERT_TRUE(f.session.failures.empty());
            ASSERT_EQ(f.t.files(), (QStringList{"first/a.txt", "out/made/mine.txt", "second/b.txt"}));
            ASSERT_TRUE(QFile::remove(f.t.file(QStringLiteral("out/made/mine.txt"))));
            f.previewed();
        }
        RunOptions inPlace = f.inPlace();
        inPlace.sourceFolder = f.dir(source);
        f.rename(inPlace);
        ASSERT_TRUE(f.row(0).renamedByLastRun);
        // Undoing the in-place run must not remove out/made, although it is empty now, because
        // this run did not create it.
        f.undo();
        EXPECT_TRUE(f.session.failures.empty());
        EXPECT_EQ(f.t.files(), c.files);
        EXPECT_TRUE(QFileInfo(f.t.file(QStringLiteral("out/made"))).isDir());
    }
}

// The folders stay recorded while rows of their run are left to undo: a
// Rename that carries on a stopped run, and a second Undo after a stopped
// one, still remove what the run created.
TEST(UndoTest, TheFoldersOfAStoppedRunOrUndoAreStillRemoved)
{
    // Runs both ways: the Copy run is stopped and carried on by a second Rename, or the first Undo
    // is stopped and Undo runs again. Either way the final undo must remove out/made, which the
    // run created, and keep out.
    for (const bool stopTheRun : {true, false}) {
        SCOPED_TRACE(stopTheRun ? "the run stopped and carried on" : "the undo stopped and done again");
        RunFixture f;
        f.add(QStringLiteral("src"), QStringLiteral("a.txt"), QStringLiteral("a1.txt"));
        f.add(QStringLiteral("src"), QStringLiteral("b.txt"), QStringLiteral("b1.txt"));
        f.t.mkdir(QStringLiteral("out"));
        f.previewed();
        RunOptions copy = f.to(OutputMode::Copy, f.dir(QStringLiteral("out/made")));
        copy.sourceFolder = f.dir(QStringLiteral("src"));
        // Arms a cancel request on the second pump of the next command; for the copy run this
        // leaves a1.txt copied and b.txt not yet.
        const auto cancelAtSecondRow = [&f] {
            f.pumps = 0;
            f.onPump = [&f] {
                if (f.pumps == 2)
                    requestCancel();
            };
        };
        if (stopTheRun)
            cancelAtSecondRow();
        f.rename(copy);
        // Disarms the hook so the following commands run through.
        f.onPump = nullptr;
        if (stopTheRun) {
            ASSERT_EQ(f.t.files(), (QStringList{"out/made/a1.txt", "src/a.txt", "src/b.txt"}));
            // The second Rename with the same options completes the copy with b1.txt.
            f.rename(copy);
        }
        ASSERT_EQ(f.t.files(), (QStringList{"out/made/a1.txt", "out/made/b1.txt", "src/a.txt", "src/b.txt"}));
        if (!stopTheRun) {
            cancelAtSecondRow();
            // The cancelled undo has removed a1.txt only, so out/made still holds b1.txt.
            f.undo();
            f.onPump = nullptr;
            ASSERT_EQ(f.outcomes.back(), CommandOutcome::Cancelled);
            ASSERT_EQ(f.t.files(), (QStringList{"out/made/b1.txt", "src/a.txt", "src/b.txt"}));
        }
        // This undo takes back what is left and must now remove the folder the run created.
        f.undo();
        EXPECT_EQ(f.outcomes.back(), CommandOutcome::Completed);
        EXPECT_EQ(f.t.files(), (QStringList{"src/a.txt", "src/b.txt"}));
        EXPECT_FALSE(f.t.exists(QStringLiteral("out/made")));
        EXPECT_TRUE(f.t.exists(QStringLiteral("out")));
    }
}

}  // namespace
