/*
 * Checks the guards and flow of the rename command through RunFixture. Nothing runs when there are
 * no rows, or when copy or move has no output folder. Unchecked rows still count on the progress
 * bar. A cancel stops between rows and a later run finishes the rest. An error raised mid-run ends
 * the run as Failed and reaches the error sink. Each case builds its own fixture, previews, calls
 * rename, then reads the outcomes, prompts and the folder's files.
 */
#include <gtest/gtest.h>

#include "app/error.h"
#include "run_fixture.h"

using namespace brindle;
using brindle::test::expectDone;
using brindle::test::RunFixture;

namespace {

TEST(RenameCommandTest, GuardsBeforeTheRun)
{
    // With no rows at all the run returns before recording an outcome or showing a prompt, even
    // though copy mode here has an empty output folder.
    RunFixture empty;
    empty.rename(empty.to(OutputMode::Copy, QString()));
    EXPECT_TRUE(empty.outcomes.empty());
    EXPECT_TRUE(empty.prompts.shown.isEmpty());

    // Both modes that write into an output folder refuse an empty one with one warning prompt,
    // record no outcome and leave a.txt where it was.
    for (OutputMode mode : {OutputMode::Copy, OutputMode::Move}) {
        RunFixture f;
        f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"));
        f.previewed();
        f.rename(f.to(mode, QString()));
        EXPECT_TRUE(f.outcomes.empty());
        ASSERT_EQ(f.prompts.shown.size(), 1);
        EXPECT_EQ(f.prompts.shown[0].text, QStringLiteral("Please select output folder"));
        EXPECT_EQ(f.prompts.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(f.t.files(), QStringList{QStringLiteral("a.txt")});
    }
}

TEST(RenameCommandTest, SkippedRowsAreCountedOnTheProgressBar)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a"), QStringLiteral("a1"));
    // The middle row is unchecked: b keeps its name and its Waiting status, yet its processed flag
    // is set and it counts toward the progress total of 3.
    f.grid.setChecked(f.add(QString(), QStringLiteral("b"), QStringLiteral("b1")), false);
    f.add(QString(), QStringLiteral("c"), QStringLiteral("c1"));
    f.previewed();
    int rangeMax = -1;
    QString text;
    CommandProgress c = f.commandProgress();
    c.start = [&](const QString& s, int total) {
        text = s;
        rangeMax = total;
    };
    f.rename(f.inPlace(), c);
    EXPECT_EQ(rangeMax, 3);
    EXPECT_EQ(text, QStringLiteral("Renaming "));
    EXPECT_EQ(f.progress, 3);
    EXPECT_EQ(f.session.processedFlags, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(f.t.files(), (QStringList{"a1", "b", "c1"}));
    EXPECT_EQ(f.row(1).statusText, StatusText::Waiting);
}

TEST(RenameCommandTest, CancelStopsBetweenRowsAndASecondRunFinishes)
{
    RunFixture f;
    for (int i = 0; i < 5; ++i)
        f.add(QString(), QStringLiteral("f%1").arg(i), QStringLiteral("g%1").arg(i));
    f.previewed();
    // Cancel is requested on the third pump, after f0 and f1 are renamed; the run ends Cancelled
    // with the partial-run prompt, progress stops at 2, no report is shown and gCancel is cleared
    // again.
    f.onPump = [&] {
        if (f.pumps == 3)
            requestCancel();
    };
    f.rename(f.inPlace());
    EXPECT_FALSE(gCancel);
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Cancelled}));
    ASSERT_EQ(f.prompts.shown.size(), 1);
    EXPECT_EQ(f.prompts.shown[0].text,
              QStringLiteral("Process is not completed.\r\nSome of the files have been renamed."));
    EXPECT_EQ(f.t.files(), (QStringList{"f2", "f3", "f4", "g0", "g1"}));
    EXPECT_EQ(f.progress, 2);
    EXPECT_TRUE(f.reportsShown.empty());

    // The second run renames the three rows still pending and leaves g0 and g1 as they are, so
    // progress reaches 5 and every row ends done.
    f.onPump = nullptr;
    f.rename(f.inPlace());
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Cancelled, CommandOutcome::Completed}));
    EXPECT_EQ(f.t.files(), (QStringList{"g0", "g1", "g2", "g3", "g4"}));
    EXPECT_EQ(f.progress, 5);
    for (int i = 0; i < 5; ++i)
        expectDone(f.row(i));
}

TEST(RenameCommandTest, CancelAsksTheRunningCommandToStop)
{
    // gCancel is a global that every test sees, so it is reset both before and after the check.
    gCancel = false;
    requestCancel();
    EXPECT_TRUE(gCancel);
    gCancel = false;
}

TEST(RenameCommandTest, AnUnexpectedErrorIsReportedAndEndsTheRunAsFailed)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a"), QStringLiteral("a1"));
    f.add(QString(), QStringLiteral("b"), QStringLiteral("b1"));
    f.previewed();
    QString reported;
    // The sink captures `reported` by reference, so it is cleared right after the run, before this
    // local string goes out of scope.
    setErrorSink([&](const QString& text) { reported = text; });
    // The error lands on the second pump, after row a is renamed: a stays done, b keeps its name,
    // and the reported text names both the click handler and the run routine.
    f.onPump = [&] {
        if (f.pumps == 2)
            raiseError(kErrInvalidCall, QStringLiteral("boom"));
    };
    f.rename(f.inPlace());
    setErrorSink({});
    EXPECT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Failed}));
    EXPECT_TRUE(f.reportsShown.empty());
    EXPECT_TRUE(reported.contains(QStringLiteral("Form1.bnRename_Click")));
    EXPECT_TRUE(reported.contains(QStringLiteral("Form1.RunRename")));
    expectDone(f.row(0));
    EXPECT_EQ(f.t.files(), (QStringList{"a1", "b"}));
}

}  // namespace
