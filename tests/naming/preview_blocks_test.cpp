// The preview of a grid large enough to be named on the work threads, held
// against the walk row by row that smaller grids take: the same names, the
// same counters, the same statuses, and an overflow at the same row.

#include "naming/preview.h"

#include "app/error.h"
#include "app/globals.h"
#include "app/long_command.h"
#include "naming/name_compose.h"
#include "naming/preview_blocks.h"
#include "naming/preview_counters.h"
#include "support/command_state.h"

#include <QThread>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace brindle {
namespace {

// The largest value a counter can hold; the overflow cases start a counter at it or a few thousand
// short of it.
constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
// US English is used for every preview and every walk here, so dates and numbers come out the same
// on any machine.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Folders of uneven sizes, so that group rows fall inside blocks and on their
// edges; well above the size from which the preview works in blocks.
const std::vector<int> kFolderSizes{3000, 1, 5000, 1023, 1025, 2, 4000, 6000};

// Total rows the grid gets: 20051 for the sizes above.
int fileCount()
{
    int n = 0;
    for (int size : kFolderSizes)
        n += size;
    return n;
}

// The folders' rows interleaved, so that grouping reorders them; every row's
// day differs, some extensions are upper case, the names hold blanks.
void addFiles(FileGrid& grid)
{
    // Files still to add per folder. Each pass takes one file from every folder that has any left,
    // so the first pass gives dir0 to dir7 one row each; dir1 is empty from the second pass and
    // dir5 from the third.
    std::vector<int> left = kFolderSizes;
    int n = 0;
    for (bool any = true; any;) {
        any = false;
        for (size_t f = 0; f < left.size(); ++f) {
            if (left[f] == 0)
                continue;
            any = true;
            --left[f];
            const QString folder = QStringLiteral("dir%1").arg(f);
            // Row n is named "File n", with extension "jpg" when n is a multiple of 3 and "TXT"
            // otherwise; e.g. n = 4 gives "File 4.TXT".
            const QString name = QStringLiteral("File %1.%2").arg(n).arg(n % 3 ? QStringLiteral("TXT")
                                                                                 : QStringLiteral("jpg"));
            // The stamp cycles the year over 20, the month over 12 and the day over 28, always at
            // 10:20:30; e.g. n = 13 gives 2013-02-14.
            grid.appendRecord(folder, QStringLiteral("/data/%1/").arg(folder), name,
                              LocalStamp::fromParts(2000 + n % 20, 1 + n % 12, 1 + n % 28, 10, 20, 30), 1,
                              QStringLiteral("Text"));
            ++n;
        }
    }
}

// Unchecked rows, rows the last run renamed, failed rows, stale names.
void markRows(FileGrid& grid)
{
    for (int i = 0; i < grid.recordCount(); ++i) {
        FileRow& row = grid.recordForEdit(i);
        // Every record starts with the stale name "old", so a row the preview did not reach can be
        // told apart from one it wrote.
        row.newName = QStringLiteral("old");
        // Records 3, 10, 17, ... (every seventh from 3) are unchecked.
        if (i % 7 == 3)
            grid.setChecked(i, false);
        // Records 5, 16, 27, ... count as renamed by the last run, with their own name and a green
        // Done status that the preview must leave alone.
        if (i % 11 == 5) {
            row.renamedByLastRun = true;
            row.newName = QStringLiteral("renamed %1").arg(i);
            row.statusText = StatusText::Done;
            row.statusColor = StatusColor::Green;
        }
        // Records 8, 21, 34, ... failed last time. Where this meets the renamed rule, first at
        // record 60, Failed overrides Done, as expectStatuses assumes.
        if (i % 13 == 8) {
            row.statusText = StatusText::Failed;
            row.statusColor = StatusColor::Red;
        }
    }
    grid.flushChanges();
}

// Lower-cased name with blanks replaced, the file's date, a counter that
// restarts per group, one that runs on, the extension lower-cased, the folder.
Pattern widePattern(int32_t restartingStart = 1, int32_t runningStart = 1)
{
    PatternItem name = newPatternItem(PatternItemType::SourceName, {});
    name.sourceNameRules.letterCase = LetterCase::Lower;
    name.sourceNameRules.replaceWhat = QStringLiteral(" ");
    name.sourceNameRules.replaceWith = QStringLiteral("_");
    // The restarting counter goes back to its start at each group row; the running counter counts
    // every checked row of the whole list.
    PatternItem restarting = newPatternItem(PatternItemType::Counter, {});
    restarting.counterStart = restartingStart;
    restarting.counterRestartsPerGroup = true;
    PatternItem running = newPatternItem(PatternItemType::Counter, {});
    running.counterStart = runningStart;
    running.counterRestartsPerGroup = false;
    PatternItem ext = newPatternItem(PatternItemType::Extension, {});
    ext.extensionRules.letterCase = LetterCase::Lower;
    // The parts join in this order with no other separators, so the parent folder's name comes
    // straight after the running counter.
    return {name,
            newPatternItem(PatternItemType::Text, QStringLiteral("-")),
            newPatternItem(PatternItemType::FileDate, {}),
            newPatternItem(PatternItemType::Text, QStringLiteral("_")),
            restarting,
            newPatternItem(PatternItemType::Text, QStringLiteral("_")),
            running,
            newPatternItem(PatternItemType::ParentName, {}),
            newPatternItem(PatternItemType::Text, QStringLiteral(".")),
            ext};
}

// What the walk row by row gives, worked out here on its own terms: the names
// per record ("old" where the walk stops first), the counters' values after,
// and the display row whose counters overflow (-1 when none does).
struct Expected {
    // One name per record, indexed by record number and not by display row, since grouping and
    // sorting reorder the display.
    std::vector<QString> names;
    // What PreviewCounters::values() reports once the walk has finished or stopped.
    std::vector<int32_t> counters;
    int overflowRow = -1;
};

Expected walkRowByRow(const FileGrid& grid, const Pattern& original)
{
    // PreviewCounters advances the counter values stored in the pattern it is given, so the walk
    // works on a copy and leaves the caller's pattern as the preview will find it.
    Pattern pattern = original;
    Expected out;
    // Names start as the records hold them, so a row the walk never writes keeps "old" or its
    // "renamed i" name: rows renamed by the last run, and rows past an overflow.
    for (int i = 0; i < grid.recordCount(); ++i)
        out.names.push_back(grid.record(i).newName);
    PreviewCounters counters(pattern);
    counters.start();
    for (int r = 0; r < grid.displayRowCount(); ++r) {
        const DisplayRow& shown = grid.displayRow(r);
        // A group row gets no name and only restarts the counters that restart per group.
        if (shown.isGroup) {
            counters.groupRow();
            continue;
        }
        const FileRow& record = grid.record(shown.record);
        // The walk builds the same input per row that the preview builds: the check state, the
        // last-run mark, the name, the folder, and the date split into day and time of day.
        PreviewRow row;
        row.checked = record.checked;
        row.renamedByLastRun = record.renamedByLastRun;
        row.source.sourceName = record.sourceName;
        row.source.folderName = record.folderName;
        row.source.fileDay = record.date.day();
        row.source.fileTime = record.date.timeOfDay();
        // previewName gives no value for a row renamed by the last run, which keeps its name, and
        // an empty name for an unchecked row.
        if (const std::optional<QString> name = previewName(pattern, row, kEnglish))
            out.names[size_t(shown.record)] = *name;
        // The row is named first and checked for the limit afterwards, as the preview also writes
        // the row whose counter cannot advance. atLimit is asked instead of letting afterRow
        // throw, so the walk can note the row and stop. Unchecked rows never overflow.
        if (record.checked && counters.atLimit()) {
            out.overflowRow = r;
            break;
        }
        // Only checked rows advance the counters; checked rows renamed by the last run still take
        // a number.
        counters.afterRow(record.checked);
    }
    // After an overflow these are the values from before the failing step, and the preview must
    // leave the same values behind.
    out.counters = counters.values();
    return out;
}

// Reads the values the pattern holds now without calling start(), so after a preview it shows
// where that preview left the counters.
std::vector<int32_t> counterValues(Pattern& pattern) { return PreviewCounters(pattern).values(); }

class PreviewBlocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        addFiles(grid);
        grid.redisplay();
        markRows(grid);
        // Adds the height of every changed range, so rowsTold counts the rows the view was told
        // about. It is connected after marking, so the setup's own edits are not counted.
        QObject::connect(&grid, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& tl, const QModelIndex& br) { rowsTold += br.row() - tl.row() + 1; });
    }

    CommandProgress progress()
    {
        CommandProgress c;
        // Each pump runs onPump, so a test can act from inside the preview's event pump.
        c.pump = [this] {
            ++pumps;
            if (onPump)
                onPump();
        };
        // position mirrors the progress bar; after a completed preview it equals the number of
        // display rows.
        c.setValue = [this](int v) { position = v; };
        c.value = [this] { return position; };
        return c;
    }

    // The Preview button's handler, as far as the grid sees it.
    std::optional<CommandOutcome> preview(Pattern& pattern, const PreviewOptions& options)
    try {
        // Opens the handler's frame, so an error report carries the same call stack as one from
        // the Preview button.
        const ErrorScope scope("Form1.bnPreview_Click");
        return previewNewNames(grid, pattern, progress(), options);
    } catch (...) {
        reportCaughtError();
        return std::nullopt;
    }

    PreviewOptions englishOptions() const
    {
        PreviewOptions options;
        options.locale = kEnglish;
        return options;
    }

    // After a preview, Failed and Done statuses must stand and every other row must show Waiting,
    // whether checked or not.
    void expectStatuses() const
    {
        for (int i = 0; i < grid.recordCount(); ++i) {
            const FileRow& row = grid.record(i);
            const StatusText expected = i % 13 == 8          ? StatusText::Failed
                                        : row.renamedByLastRun ? StatusText::Done
                                                               : StatusText::Waiting;
            ASSERT_EQ(row.statusText, expected) << i;
        }
    }

    FileGrid grid;
    test::CommandState state;
    // Messages the error handler reported during the test, kept in the CommandState.
    QStringList& reported = state.reported;
    int rowsTold = 0;
    int pumps = 0;
    int position = 0;
    std::function<void()> onPump;
};

TEST_F(PreviewBlocksTest, NamesCountersAndStatusesAreThoseOfTheWalkRowByRow)
{
    // At 20051 rows the grid is at least four times the size from which the preview works in
    // blocks, so several blocks run.
    ASSERT_GE(fileCount(), kPreviewInBlocksFrom * 4);
    struct Case {
        const char* view;
        std::function<void(FileGrid&)> arrange;
    };
    // Each view orders the display rows differently, so group edges, block edges and counter
    // values fall on different records.
    const std::vector<Case> views{
        {"as loaded", [](FileGrid& g) { g.redisplay(); }},
        {"grouped by path", [](FileGrid& g) { g.setGrouping(GroupBy::Path); }},
        {"grouped, sorted by name descending", [](FileGrid& g) {
             g.setGrouping(GroupBy::Path);
             g.sort(ItemSourceName, Qt::DescendingOrder);
         }},
        {"grouped by type", [](FileGrid& g) { g.setGrouping(GroupBy::Type); }},
    };
    for (const Case& c : views) {
        // The views are applied in turn to the same grid. Each case starts from the names the
        // previous case wrote, and the walk takes those names as its starting point too.
        c.arrange(grid);
        // Starts of 5 and 100 stay far below kLargest, and the next assertion makes sure the walk
        // sees no overflow.
        Pattern pattern = widePattern(5, 100);
        const Expected expected = walkRowByRow(grid, pattern);
        ASSERT_EQ(expected.overflowRow, -1);
        // Reset after arranging, because regrouping or sorting may itself raise dataChanged.
        rowsTold = 0;

        ASSERT_EQ(preview(pattern, englishOptions()), CommandOutcome::Completed) << c.view;

        for (int i = 0; i < grid.recordCount(); ++i)
            ASSERT_EQ(grid.record(i).newName, expected.names[size_t(i)]) << c.view << ", record " << i;
        EXPECT_EQ(counterValues(pattern), expected.counters) << c.view;
        expectStatuses();
        // The progress ends on the last display row, with group rows counted.
        EXPECT_EQ(position, grid.displayRowCount()) << c.view;
        // Every row the preview wrote reached the view.
        int written = 0;
        for (int i = 0; i < grid.recordCount(); ++i)
            written += grid.record(i).renamedByLastRun ? 0 : 1;
        EXPECT_EQ(rowsTold, written) << c.view;
        EXPECT_FALSE(gRulesChanged);
        // Set again, so that the next case proves its own preview clears it.
        gRulesChanged = true;
    }
    // A second preview replaces the names of the first.
    Pattern plain{newPatternItem(PatternItemType::SourceName, {})};
    ASSERT_EQ(preview(plain, englishOptions()), CommandOutcome::Completed);
    const Expected again = walkRowByRow(grid, plain);
    for (int i = 0; i < grid.recordCount(); ++i)
        ASSERT_EQ(grid.record(i).newName, again.names[size_t(i)]) << i;
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PreviewBlocksTest, OverflowIsRaisedAtTheRowOfTheWalkRowByRow)
{
    struct Case {
        const char* what;
        int32_t restartingStart;
        int32_t runningStart;
        bool grouped;
    };
    // The counter reaches kLargest at a different row in each case: the 9001st checked row
    // overall, the 15001st in the grouped display, the 3001st checked row of one group, or the
    // very first checked row.
    const std::vector<Case> cases{
        {"the running counter, mid-list", 1, kLargest - 9000, false},
        {"the running counter, grouped", 1, kLargest - 15000, true},
        {"the restarting counter in a large group", kLargest - 3000, 1, true},
        {"the first checked row", 1, kLargest, false},
    };
    for (const Case& c : cases) {
        if (c.grouped)
            grid.setGrouping(GroupBy::Path);
        else
            grid.setGrouping(GroupBy::None);
        // Marked again so that every case starts from the same names and marks, whatever the
        // previous case wrote before it failed.
        markRows(grid);
        Pattern pattern = widePattern(c.restartingStart, c.runningStart);
        const Expected expected = walkRowByRow(grid, pattern);
        // A case whose walk does not overflow would prove nothing.
        ASSERT_GE(expected.overflowRow, 0) << c.what;
        reported.clear();
        // The saved error is cleared so that this case's report holds only its own overflow.
        savedError() = SavedError{};
        // Set beforehand, so that finding it still true shows a failed preview does not clear it.
        gRulesChanged = true;

        EXPECT_EQ(preview(pattern, englishOptions()), std::nullopt) << c.what;

        ASSERT_EQ(reported.size(), 1) << c.what;
        EXPECT_TRUE(reported[0].contains(QStringLiteral("Overflow"))) << qPrintable(reported[0]);
        EXPECT_TRUE(reported[0].contains(QStringLiteral("Call Stack: Form1.SetPreview()")));
        EXPECT_TRUE(reported[0].contains(QStringLiteral("Call Stack: Form1.bnPreview_Click()")));
        // The rows up to the overflowing row carry the walk's names, that row included, and later
        // rows keep "old".
        for (int i = 0; i < grid.recordCount(); ++i)
            ASSERT_EQ(grid.record(i).newName, expected.names[size_t(i)]) << c.what << ", record " << i;
        EXPECT_EQ(counterValues(pattern), expected.counters) << c.what;
        // Progress stops one past the overflowing display row; e.g. an overflow at display row
        // 9050 leaves 9051.
        EXPECT_EQ(position, expected.overflowRow + 1) << c.what;
        EXPECT_TRUE(gRulesChanged);
    }
}

TEST_F(PreviewBlocksTest, CancelStopsBetweenBlocksLeavingTheBlocksBeforeNamed)
{
    grid.setGrouping(GroupBy::Path);
    Pattern pattern = widePattern();
    const Expected expected = walkRowByRow(grid, pattern);
    PreviewOptions options = englishOptions();
    options.eventGap = std::chrono::milliseconds(0);   // events after every block
    // The first pump raises gCancel, and the preview must notice it before it starts the next
    // block.
    onPump = [] { gCancel = true; };

    EXPECT_EQ(preview(pattern, options), CommandOutcome::Cancelled);

    // Exactly one pump means the cancel was honoured at the first check after it was raised.
    EXPECT_EQ(pumps, 1);
    // The rows named are the display rows before the stop, as the walk names them.
    const int stop = position;
    ASSERT_LT(stop, grid.displayRowCount());
    for (int r = 0; r < grid.displayRowCount(); ++r) {
        const DisplayRow& shown = grid.displayRow(r);
        // Group rows have no name, and rows renamed by the last run are never written, so both are
        // skipped.
        if (shown.isGroup || grid.record(shown.record).renamedByLastRun)
            continue;
        const QString& name = grid.record(shown.record).newName;
        if (r < stop)
            ASSERT_EQ(name, expected.names[size_t(shown.record)]) << r;
        else
            ASSERT_EQ(name, QStringLiteral("old")) << r;
    }
    // A cancelled preview leaves the flag set, as it does not count as a finished preview.
    EXPECT_TRUE(gRulesChanged);
    // The preview clears gCancel as it stops, so the next command does not start already
    // cancelled.
    EXPECT_FALSE(gCancel);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PreviewBlocksTest, TodayIsReadOnTheMainThreadOnly)
{
    // TodayDate reads options.today, and on this grid the rows are named in blocks, so a read from
    // a work thread would show up in the counts.
    Pattern pattern{newPatternItem(PatternItemType::SourceName, {}), newPatternItem(PatternItemType::TodayDate, {})};
    PreviewOptions options = englishOptions();
    int calls = 0;
    int callsElsewhere = 0;
    QThread* const main = QThread::currentThread();
    // Each call is counted by the thread it came from; the date is fixed, so every row gets the
    // same one.
    options.today = [&] {
        ++(QThread::currentThread() == main ? calls : callsElsewhere);
        return QDate(2030, 1, 2);
    };

    ASSERT_EQ(preview(pattern, options), CommandOutcome::Completed);

    EXPECT_GE(calls, 1);
    EXPECT_EQ(callsElsewhere, 0);
    const FileRow& checkedRow = grid.record(0);
    ASSERT_TRUE(checkedRow.checked);
    // The source name without its extension, "File 0", followed by the today date.
    EXPECT_EQ(checkedRow.newName, QStringLiteral("File 02030-01-02"));
    // Record 3 is unchecked (3 mod 7 is 3), so its name is empty.
    EXPECT_EQ(grid.record(3).newName, QString());   // unchecked
}

}  // namespace
}  // namespace brindle
