#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

#include "app/error.h"
#include "run_fixture.h"

using namespace brindle;
using brindle::test::RunFixture;

namespace {

// Undone: an ordinary waiting row again, showing the name the preview made.
void expectUndone(const FileRow& r, const QString& source, const QString& previewName)
{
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
    ASSERT_EQ(f.t.read(QStringLiteral("a.txt")), "B");
    ASSERT_EQ(f.t.read(QStringLiteral("c/x")), "Z");
    EXPECT_EQ(f.progress, 5);

    f.undo();
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed, CommandOutcome::Completed}));
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt", "c/x", "c/y", "c/z"}));
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "B");
    EXPECT_EQ(f.t.read(QStringLiteral("c/x")), "X");
    EXPECT_EQ(f.t.read(QStringLiteral("c/y")), "Y");
    EXPECT_EQ(f.t.read(QStringLiteral("c/z")), "Z");
    expectUndone(f.row(0), QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    expectUndone(f.row(1), QStringLiteral("b.txt"), QStringLiteral("a.txt"));
    expectUndone(f.row(2), QStringLiteral("x"), QStringLiteral("y"));
    expectUndone(f.row(4), QStringLiteral("z"), QStringLiteral("x"));
    EXPECT_EQ(f.progress, 0);
    EXPECT_EQ(f.session.processedFlags, (std::vector<bool>(5, false)));

    // Ready for the same run again.
    f.rename(f.inPlace());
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
    ASSERT_EQ(f.row(0).newName, QStringLiteral("b_{1}.txt"));
    f.undo();
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "outside");
    expectUndone(f.row(0), QStringLiteral("a.txt"), QStringLiteral("b.txt"));
}

TEST(UndoTest, AFormerNameTakenMeanwhileFailsThatRowOnly)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("x.txt"), "A");
    f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("y.txt"), "B");
    f.previewed();
    f.rename(f.inPlace());
    f.t.write(QStringLiteral("a.txt"), "newcomer");

    f.undo();
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed, CommandOutcome::Completed}));
    ASSERT_EQ(f.prompts.shown.size(), 1);
    EXPECT_EQ(f.prompts.shown[0].text, QStringLiteral("Undo failed for 1 file(s)"));
    EXPECT_EQ(f.prompts.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "newcomer");
    EXPECT_EQ(f.t.read(QStringLiteral("x.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "B");
    const FileRow& kept = f.row(0);
    EXPECT_TRUE(kept.renamedByLastRun);
    EXPECT_EQ(kept.statusText, StatusText::Done);
    EXPECT_EQ(kept.originalName, QStringLiteral("a.txt"));
    EXPECT_EQ(kept.runMode, OutputMode::RenameInPlace);
    ASSERT_EQ(f.session.failures.size(), 1u);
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

TEST(UndoTest, AFileMovedAsideWhoseRenameFailedComesBack)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    const int b = f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("c.txt"), "B");
    f.t.write(QStringLiteral("c.txt"), "outside");
    f.previewed();
    RunOptions o = f.inPlace();
    o.conflicts.addNumber = false;
    f.rename(o);
    ASSERT_EQ(f.row(b).sourceName, QStringLiteral("b_{1}.txt"));
    ASSERT_EQ(f.row(b).statusText, StatusText::Failed);
    ASSERT_EQ(f.t.read(QStringLiteral("b_{1}.txt")), "B");

    f.undo();
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("b.txt")), "B");
    expectUndone(f.row(b), QStringLiteral("b.txt"), QStringLiteral("c.txt"));
}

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

TEST(UndoTest, MoveIntoAnOutputFolderAndBack)
{
    RunFixture f;
    f.add(QStringLiteral("src"), QStringLiteral("a.txt"), QStringLiteral("same.txt"), "A");
    f.add(QStringLiteral("src/sub"), QStringLiteral("b.txt"), QStringLiteral("same.txt"), "B");
    f.previewed();
    RunOptions o = f.to(OutputMode::Move, f.dir(QStringLiteral("out")));
    o.sourceFolder = f.dir(QStringLiteral("src"));
    f.rename(o);
    ASSERT_EQ(f.t.files(), (QStringList{"out/same.txt", "out/same_{1}.txt"}));
    f.undo();
    EXPECT_EQ(f.t.files(), (QStringList{"src/a.txt", "src/sub/b.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("src/sub/b.txt")), "B");
    expectUndone(f.row(1), QStringLiteral("b.txt"), QStringLiteral("same.txt"));
}

TEST(UndoTest, MoveAcrossFileSystemsAndBack)
{
    RunFixture f;
    std::unique_ptr<QTemporaryDir> far;
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir())
        far = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/brindle-test-XXXXXX"));
    struct stat a {}, b {};
    if (!far || !far->isValid() || ::stat(QFile::encodeName(far->path()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(f.t.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no folder on a second file system (/dev/shm) on this machine";

    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"), "A");
    f.add(QString(), QStringLiteral("c.txt"), QStringLiteral("d.txt"), "C");
    f.previewed();
    f.rename(f.to(OutputMode::Move, far->path() + QStringLiteral("/out")));
    EXPECT_TRUE(f.t.files().isEmpty());
    QFile moved(far->path() + QStringLiteral("/out/b.txt"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "A");
    EXPECT_EQ(f.row(0).targetFolder, far->path() + QStringLiteral("/out/"));

    f.undo();
    EXPECT_EQ(f.t.files(), (QStringList{"a.txt", "c.txt"}));
    EXPECT_EQ(f.t.read(QStringLiteral("a.txt")), "A");
    EXPECT_EQ(f.t.read(QStringLiteral("c.txt")), "C");
    EXPECT_FALSE(QFileInfo::exists(far->path() + QStringLiteral("/out/b.txt")));
    // The run made the output folder, and it is empty again.
    EXPECT_FALSE(QFileInfo::exists(far->path() + QStringLiteral("/out")));
    EXPECT_TRUE(QFileInfo(far->path()).isDir());
}

TEST(UndoTest, CancelThenASecondUndoFinishes)
{
    RunFixture f;
    for (int i = 0; i < 4; ++i)
        f.add(QString(), QStringLiteral("f%1").arg(i), QStringLiteral("g%1").arg(i));
    f.previewed();
    f.rename(f.inPlace());
    ASSERT_EQ(f.progress, 4);

    f.pumps = 0;
    f.onPump = [&] {
        if (f.pumps == 3)
            requestCancel();
    };
    f.undo();
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed, CommandOutcome::Cancelled}));
    EXPECT_FALSE(gCancel);
    ASSERT_EQ(f.prompts.shown.size(), 1);
    EXPECT_EQ(f.prompts.shown[0].text,
              QStringLiteral("Process is not completed.\r\nSome of the files are still renamed."));
    EXPECT_EQ(f.prompts.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.t.files(), (QStringList{"f0", "f1", "g2", "g3"}));
    EXPECT_EQ(f.progress, 2);
    EXPECT_FALSE(f.row(1).renamedByLastRun);
    EXPECT_TRUE(f.row(2).renamedByLastRun);

    f.onPump = nullptr;
    f.undo();
    EXPECT_EQ(f.outcomes.back(), CommandOutcome::Completed);
    EXPECT_EQ(f.t.files(), (QStringList{"f0", "f1", "f2", "f3"}));
    EXPECT_EQ(f.progress, 0);
}

TEST(UndoTest, AnUnexpectedErrorIsReportedAndEndsTheUndoAsFailed)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a"), QStringLiteral("a1"));
    f.add(QString(), QStringLiteral("b"), QStringLiteral("b1"));
    f.previewed();
    f.rename(f.inPlace());
    QString reported;
    setErrorSink([&](const QString& text) { reported = text; });
    f.pumps = 0;
    f.onPump = [&] {
        if (f.pumps == 2)
            raiseError(kErrInvalidCall, QStringLiteral("boom"));
    };
    f.undo();
    setErrorSink({});
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed, CommandOutcome::Failed}));
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    EXPECT_TRUE(reported.contains(QStringLiteral("Form1.bnUndo_Click")));
    EXPECT_EQ(f.t.files(), (QStringList{"a", "b1"}));
    EXPECT_FALSE(f.row(0).renamedByLastRun);
    EXPECT_TRUE(f.row(1).renamedByLastRun);
}

}  // namespace
