/*
 * Drives previewNewNames through FakeWindow, which plays the main window. It checks
 * previewCanStart, switches to the busy mode, runs the preview with a progress object that logs
 * every call, and then applies the closing mode for the outcome, reporting any error that escapes.
 * Tests read that log for the order of window calls, along with the grid's new names in display
 * order and the counters left in the pattern. gRulesChanged and gCancel are checked after each
 * run, since a completed preview clears the first and a cancelled one clears the second.
 */
#include "naming/preview.h"

#include "app/error.h"
#include "app/globals.h"
#include "mainwindow/ui_modes.h"
#include "filelist/grid_walk.h"
#include "support/command_state.h"

#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace brindle {
namespace {

// One stamp for every file: 2024-03-05 14:07:09.
const LocalStamp kStamp = LocalStamp::fromParts(2024, 3, 5, 14, 7, 9);

// A mode as the log below records it.
QString modeLine(UiMode mode) { return QStringLiteral("mode %1").arg(int(mode)); }

// Stands in for the main window: records every call the command makes, and
// runs the command as the Preview button does, logging the modes the window
// would apply.
struct FakeWindow {
    QStringList log;
    int progress = 0;
    // Called at each pump with the pump's 1-based number, because pumps is raised before onPump
    // runs.
    std::function<void(int pumpCall)> onPump;
    int pumps = 0;

    CommandProgress commandProgress()
    {
        CommandProgress c;
        c.pump = [this] {
            log << QStringLiteral("pump");
            ++pumps;
            if (onPump)
                onPump(pumps);
        };
        // The preview's title ends in a blank, which the expected log line keeps: "Preview ".
        c.start = [this](const QString& t, int total) { log << QStringLiteral("start '%1' 0-%2").arg(t).arg(total); };
        c.setValue = [this](int v) {
            progress = v;
            log << QStringLiteral("value %1").arg(v);
        };
        c.value = [this] { return progress; };
        return c;
    }

    void mode(UiMode m) { log << modeLine(m); }

    // Nothing when the preview had nothing to do.
    std::optional<CommandOutcome> preview(FileGrid& grid, Pattern& pattern, const PreviewOptions& options = {})
    try {
        const ErrorScope scope("Form1.bnPreview_Click");
        // With nothing to preview there is no mode change and no log entry, and the names stay
        // untouched.
        if (!previewCanStart(grid, pattern))
            return std::nullopt;
        mode(busyMode(LongCommand::Preview));
        CommandOutcome outcome = CommandOutcome::Failed;
        try {
            outcome = previewNewNames(grid, pattern, commandProgress(), options);
        } catch (...) {
            // On a throw the window still leaves the busy mode as it would for a failure, then the
            // error goes on to the outer handler.
            mode(closingMode(LongCommand::Preview, CommandOutcome::Failed));
            throw;
        }
        mode(closingMode(LongCommand::Preview, outcome));
        return outcome;
    } catch (...) {
        // Unlike the blocks fixture, an escaped error counts here as a Failed outcome, not as no
        // outcome.
        reportCaughtError();
        return CommandOutcome::Failed;
    }
};

// A flat grid of files "f0.txt" ... in folder /data/pics/.
void addFiles(FileGrid& grid, int count, const QString& folder = QStringLiteral("pics"))
{
    // Files are named f0.txt, f1.txt, ..., all in one folder and all dated kStamp.
    for (int i = 0; i < count; ++i)
        grid.appendRecord(folder, QStringLiteral("/data/%1/").arg(folder), QStringLiteral("f%1.txt").arg(i),
                       kStamp, 10, QStringLiteral("Text"));
}

Pattern defaultPattern()
{
    return {newPatternItem(PatternItemType::SourceName, {}), newPatternItem(PatternItemType::Text, QStringLiteral(".")),
            newPatternItem(PatternItemType::Extension, {})};
}

// source name, "_", counter
Pattern counterPattern(int32_t start = 1, bool resetPerGroup = true)
{
    Pattern p{newPatternItem(PatternItemType::SourceName, {}),
              newPatternItem(PatternItemType::Text, QStringLiteral("_")),
              newPatternItem(PatternItemType::Counter, {})};
    p[2].counterStart = start;
    p[2].counterRestartsPerGroup = resetPerGroup;
    return p;
}

// New file names in display order; group rows as "[value]".
QStringList shownNames(const FileGrid& grid)
{
    QStringList out;
    for (int i = 0; i < grid.displayRowCount(); ++i) {
        const DisplayRow& d = grid.displayRow(i);
        // A group row shows as its group value in brackets.
        out << (d.isGroup ? QLatin1Char('[') + grid.groupValue(d.group) + QLatin1Char(']')
                          : grid.record(d.record).newName);
    }
    return out;
}

class PreviewTest : public ::testing::Test {
protected:
    FileGrid grid;
    FakeWindow window;
    test::CommandState state;
    QStringList& reported = state.reported;
};

TEST_F(PreviewTest, NothingHappensWithoutRowsOrWithoutPattern)
{
    Pattern pattern = defaultPattern();
    // The grid has no rows yet.
    EXPECT_EQ(window.preview(grid, pattern), std::nullopt);

    addFiles(grid, 2);
    grid.redisplay();
    grid.recordForEdit(0).newName = QStringLiteral("kept");
    Pattern empty;
    // There are rows now, but the pattern is empty, so again nothing runs and the stale name
    // stays.
    EXPECT_EQ(window.preview(grid, empty), std::nullopt);

    EXPECT_TRUE(window.log.isEmpty());
    EXPECT_EQ(grid.record(0).newName, QStringLiteral("kept"));
    // Still set, since no preview ran.
    EXPECT_TRUE(gRulesChanged);
}

TEST_F(PreviewTest, CompletedPreviewDrivesTheWindowInOrder)
{
    addFiles(grid, 2);
    grid.redisplay();
    Pattern pattern = defaultPattern();
    pattern[0].sourceNameRules.letterCase = LetterCase::Upper;

    EXPECT_EQ(window.preview(grid, pattern), CommandOutcome::Completed);
    // With two rows the step is 1, so each row is preceded by a pump. The progress before each
    // pump is the number of rows done, 0 then 1, and the end sets it to 2.
    EXPECT_EQ(window.log, (QStringList{
        modeLine(UiMode::Busy), QStringLiteral("value 0"), QStringLiteral("start 'Preview ' 0-2"),
        // the walk: progress and changed rows go out at each pump point and at the end
        QStringLiteral("value 0"), QStringLiteral("pump"), QStringLiteral("value 1"),
        QStringLiteral("pump"), QStringLiteral("value 2"),
        modeLine(UiMode::PreviewReady)}));
    // The upper-case rule applies to the name only; the extension keeps its case.
    EXPECT_EQ(shownNames(grid), (QStringList{QStringLiteral("F0.txt"), QStringLiteral("F1.txt")}));
    EXPECT_FALSE(gRulesChanged);
    EXPECT_FALSE(gCancel);
}

TEST_F(PreviewTest, RowsByTagCheckAndMarker)
{
    addFiles(grid, 5);
    grid.redisplay();
    // 0: renamed by the last run; 1: unchecked with a stale name; 2: failed last
    // time; 3: unchecked and failed; 4: ordinary.
    FileRow& done = grid.recordForEdit(0);
    done.renamedByLastRun = true;
    done.newName = QStringLiteral("renamed.txt");
    done.statusText = StatusText::Done;
    done.statusColor = StatusColor::Green;
    grid.recordForEdit(1).newName = QStringLiteral("stale");
    grid.setChecked(1, false);
    grid.recordForEdit(2).statusText = StatusText::Failed;
    grid.recordForEdit(2).statusColor = StatusColor::Red;
    grid.setChecked(3, false);
    grid.recordForEdit(3).statusText = StatusText::Failed;
    grid.recordForEdit(3).statusColor = StatusColor::Red;
    grid.flushChanges();

    Pattern pattern = counterPattern();
    ASSERT_EQ(window.preview(grid, pattern), CommandOutcome::Completed);

    // Row 0 keeps its name but takes number 1, so f2 gets 2 and f4 gets 3; the unchecked rows 1
    // and 3 lose their names.
    EXPECT_EQ(shownNames(grid), (QStringList{QStringLiteral("renamed.txt"), QString(),
                                             QStringLiteral("f2_0002"), QString(),
                                             QStringLiteral("f4_0003")}));
    EXPECT_EQ(grid.record(0).statusText, StatusText::Done);
    EXPECT_EQ(grid.record(0).statusColor, StatusColor::Green);
    // The unchecked row 1 goes back to Waiting, but row 3 keeps Failed although it is unchecked.
    EXPECT_EQ(grid.record(1).statusText, StatusText::Waiting);
    EXPECT_EQ(grid.record(2).statusText, StatusText::Failed);
    EXPECT_EQ(grid.record(3).statusText, StatusText::Failed);
    EXPECT_EQ(grid.record(4).statusText, StatusText::Waiting);
    EXPECT_EQ(pattern[2].counterValue, 4);   // three checked rows, the renamed one included
}

TEST_F(PreviewTest, CountersFollowTheDisplayOrderAndRestartPerGroup)
{
    // Record order b, a, b, a; grouped by path the "a" folder comes first.
    grid.appendRecord(QStringLiteral("b"), QStringLiteral("/data/b/"), QStringLiteral("x1"), kStamp, 1, {});
    grid.appendRecord(QStringLiteral("a"), QStringLiteral("/data/a/"), QStringLiteral("y1"), kStamp, 1, {});
    grid.appendRecord(QStringLiteral("b"), QStringLiteral("/data/b/"), QStringLiteral("x2"), kStamp, 1, {});
    grid.appendRecord(QStringLiteral("a"), QStringLiteral("/data/a/"), QStringLiteral("y2"), kStamp, 1, {});
    grid.setGrouping(GroupBy::Path);

    Pattern restart = counterPattern(1, true);
    ASSERT_EQ(window.preview(grid, restart), CommandOutcome::Completed);
    EXPECT_EQ(shownNames(grid), (QStringList{QStringLiteral("[/data/a/]"), QStringLiteral("y1_0001"),
                                             QStringLiteral("y2_0002"), QStringLiteral("[/data/b/]"),
                                             QStringLiteral("x1_0001"), QStringLiteral("x2_0002")}));
    // Two group rows plus four files make 6 progress steps.
    EXPECT_TRUE(window.log.contains(QStringLiteral("start 'Preview ' 0-6")));   // group rows count

    Pattern runOn = counterPattern(1, false);
    ASSERT_EQ(window.preview(grid, runOn), CommandOutcome::Completed);
    // Running on, the numbers follow the display order with the "a" group first: y1 1, y2 2, x1 3,
    // x2 4.
    EXPECT_EQ(grid.record(1).newName, QStringLiteral("y1_0001"));
    EXPECT_EQ(grid.record(3).newName, QStringLiteral("y2_0002"));
    EXPECT_EQ(grid.record(0).newName, QStringLiteral("x1_0003"));
    EXPECT_EQ(grid.record(2).newName, QStringLiteral("x2_0004"));

    // Without grouping the display follows record order: x1, y1, x2, y2.
    grid.setGrouping(GroupBy::None);
    Pattern ungrouped = counterPattern(1, true);
    ASSERT_EQ(window.preview(grid, ungrouped), CommandOutcome::Completed);
    EXPECT_EQ(shownNames(grid), (QStringList{QStringLiteral("x1_0001"), QStringLiteral("y1_0002"),
                                             QStringLiteral("x2_0003"), QStringLiteral("y2_0004")}));
}

TEST_F(PreviewTest, DatesComeFromTheRowAndTodayIsReadForEveryRow)
{
    addFiles(grid, 3);
    grid.recordForEdit(2).date = LocalStamp();   // a file without a usable time
    grid.redisplay();
    Pattern pattern{newPatternItem(PatternItemType::FileDate, {}),
                    newPatternItem(PatternItemType::Text, QStringLiteral("_")),
                    newPatternItem(PatternItemType::TodayDate, {})};
    pattern[0].fileDateSeparator = QStringLiteral("h");   // the hour code: 2024 14 07 14 05
    updateDerivedFormats(pattern[0]);

    PreviewOptions options;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    int calls = 0;
    // Each call returns the next day, so the names show that today is read once per row, in
    // display order, the dateless row included.
    options.today = [&calls] { return QDate(2030, 1, 1).addDays(calls++); };

    ASSERT_EQ(window.preview(grid, pattern, options), CommandOutcome::Completed);
    // The file without a usable stamp gets an empty date part.
    EXPECT_EQ(shownNames(grid), (QStringList{QStringLiteral("202414071405_2030-01-01"),
                                             QStringLiteral("202414071405_2030-01-02"),
                                             QStringLiteral("_2030-01-03")}));
}

TEST_F(PreviewTest, EventsArePumpedAtTheStepAndTheViewLearnsInBatches)
{
    struct Case { int rows; int pumps; int step; };
    // The step stays 1 at 599 rows and is 3 at 900 and at 1000 rows; 1000 rows give 334 pumps,
    // before rows 0, 3, ..., 999.
    for (const Case c : {Case{599, 599, 1}, Case{900, 300, 3}, Case{1000, 334, 3}}) {
        FileGrid g;
        addFiles(g, c.rows);
        g.redisplay();
        int rowsTold = 0;
        int notices = 0;
        QObject::connect(&g, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& tl, const QModelIndex& br) {
                             rowsTold += br.row() - tl.row() + 1;
                             ++notices;
                         });
        FakeWindow w;
        std::vector<int> progressAtPump;
        std::vector<int> toldAtPump;
        w.onPump = [&](int) {
            progressAtPump.push_back(w.progress);
            toldAtPump.push_back(rowsTold);
        };
        Pattern pattern = defaultPattern();
        ASSERT_EQ(w.preview(g, pattern), CommandOutcome::Completed);

        EXPECT_EQ(eventStep(c.rows), c.step);
        ASSERT_EQ(w.pumps, c.pumps) << c.rows;
        for (int i = 0; i < c.pumps; ++i) {
            // At pump i the progress and the rows told both equal i times the step, so the view
            // hears of every written row before the pump.
            EXPECT_EQ(progressAtPump[size_t(i)], i * c.step) << c.rows;
            EXPECT_EQ(toldAtPump[size_t(i)], i * c.step) << c.rows;   // every written row, before the pump
        }
        EXPECT_EQ(rowsTold, c.rows);
        // The view is told at most once per pump plus once at the end, so changes reach it in
        // batches.
        EXPECT_LE(notices, c.pumps + 1);
    }
    // Zero rows still give a step of 1; 30000 rows give 100.
    EXPECT_EQ(eventStep(0), 1);
    EXPECT_EQ(eventStep(30000), 100);
}

TEST_F(PreviewTest, CancelStopsBeforeTheNextRowAndLeavesRenameDisabled)
{
    addFiles(grid, 900);
    grid.redisplay();
    for (int i = 0; i < 900; ++i)
        grid.recordForEdit(i).newName = QStringLiteral("old");
    window.onPump = [](int call) {
        if (call == 3)   // the pump before row 6
            gCancel = true;
    };
    Pattern pattern = defaultPattern();
    EXPECT_EQ(window.preview(grid, pattern), CommandOutcome::Cancelled);

    // With a step of 3 the pumps come before rows 0, 3 and 6. The cancel raised at the third is
    // seen before row 6, so rows 0 to 5 are named.
    EXPECT_EQ(grid.record(5).newName, QStringLiteral("f5.txt"));
    EXPECT_EQ(grid.record(6).newName, QStringLiteral("old"));
    EXPECT_EQ(grid.record(899).newName, QStringLiteral("old"));
    EXPECT_EQ(window.pumps, 3);
    // The changed rows and the progress reach the window, then the list is ready again.
    const QStringList tail = window.log.mid(window.log.size() - 2);
    // The progress is the 6 rows done, and it is followed by the list-ready mode instead of the
    // preview-ready mode.
    EXPECT_EQ(tail, (QStringList{QStringLiteral("value 6"), modeLine(UiMode::ListReady)}));
    EXPECT_FALSE(window.log.contains(modeLine(UiMode::PreviewReady)));
    EXPECT_TRUE(gRulesChanged);
    EXPECT_FALSE(gCancel);
}

TEST_F(PreviewTest, ErrorInsideTheWalkIsReportedAndTheWindowIsUsableAgain)
{
    addFiles(grid, 3);
    grid.redisplay();
    int rowsTold = 0;
    QObject::connect(&grid, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& tl, const QModelIndex& br) { rowsTold += br.row() - tl.row() + 1; });
    // The counter starts at the largest value, so row 0 is named with it and advancing past row 0
    // overflows.
    Pattern pattern = counterPattern(2147483647);

    EXPECT_EQ(window.preview(grid, pattern), CommandOutcome::Failed);

    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Call Stack: Form1.SetPreview()"))) << qPrintable(reported[0]);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Call Stack: Form1.bnPreview_Click()")));
    EXPECT_EQ(grid.record(0).newName, QStringLiteral("f0_2147483647"));
    // Row 1 is never reached and keeps the empty name that addFiles leaves.
    EXPECT_EQ(grid.record(1).newName, QString());
    EXPECT_EQ(rowsTold, 1);   // the row written before the error reached the view
    // The failed step leaves the value at the maximum, without wrapping.
    EXPECT_EQ(pattern[2].counterValue, 2147483647);
    EXPECT_EQ(window.log.last(), modeLine(UiMode::ListReady));
    EXPECT_FALSE(window.log.contains(modeLine(UiMode::PreviewReady)));
    EXPECT_TRUE(gRulesChanged);
}

TEST(PreviewWallClockTest, StampFieldsAreKeptAsTheyAre)
{
    // wallClock builds a QDateTime from the stamp's fields as they stand, with no time-zone shift.
    const QDateTime dt = kStamp.wallClock();
    EXPECT_EQ(dt.date(), QDate(2024, 3, 5));
    EXPECT_EQ(dt.time(), QTime(14, 7, 9));
    // 02:30 on the morning clocks go forward in much of Europe still reads 02:30.
    const QDateTime gap = LocalStamp::fromParts(2024, 3, 31, 2, 30, 0).wallClock();
    EXPECT_EQ(gap.time(), QTime(2, 30, 0));
    // Dates before 1970 keep their fields as well.
    EXPECT_EQ(LocalStamp::fromParts(1969, 12, 31, 23, 59, 58).wallClock().date(), QDate(1969, 12, 31));
    // A default stamp gives an invalid QDateTime.
    EXPECT_FALSE(LocalStamp().wallClock().isValid());
}

}  // namespace
}  // namespace brindle

namespace brindle {
namespace {

// A row whose name the pattern leaves as it is holds one text for both names,
// on the main thread's walk and on the work threads' alike; a changed name
// has its own.
TEST_F(PreviewTest, AnUnchangedNameSharesTheRowsOwnText)
{
    // The same checks run on a small grid and on one of 6000 rows.
    for (const int rows : {10, 6000}) {
        FileGrid g;
        addFiles(g, rows);
        g.redisplay();
        // Record 3's upper-case extension is the only one the lower-case rule changes.
        g.recordForEdit(3).sourceName = QStringLiteral("f3.TXT");
        FakeWindow w;
        Pattern pattern = defaultPattern();
        pattern[2].extensionRules.letterCase = LetterCase::Lower;
        ASSERT_EQ(w.preview(g, pattern), CommandOutcome::Completed) << rows;
        for (const int i : {0, rows - 1}) {
            EXPECT_EQ(g.record(i).newName, g.record(i).sourceName) << rows;
            // Equal data pointers mean the new name shares the source name's buffer, not just
            // equal text.
            EXPECT_EQ(g.record(i).newName.constData(), g.record(i).sourceName.constData()) << rows;
        }
        EXPECT_EQ(g.record(3).newName, QStringLiteral("f3.txt")) << rows;
        // A changed name must have its own buffer.
        EXPECT_NE(g.record(3).newName.constData(), g.record(3).sourceName.constData()) << rows;
    }
}

}  // namespace
}  // namespace brindle
