/*
 * Tests the file list's context menu commands and the small view options beside them. Each
 * FileListCommand has a row from fileListCommandRow that gives its caption, report number, action
 * name, menu part, separator flag and run function. fileListMenuEntries picks which rows show for
 * a grouping index and a row kind. The menu tests run each command against a real FileGrid with a
 * fake mask asker, fake prompts and a recording desktop, then compare the check marks, questions
 * and desktop requests that result. The option tests cover the grouping list, the column switches,
 * the wide layout toggle and rowPathAt.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/row_commands.h"
#include "filelist/grid_view_options.h"
#include "support/fake_prompts.h"
#include "support/recording_desktop.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace brindle {
// A failure names a command by its value and its row's caption.
static void PrintTo(FileListCommand command, std::ostream* os)
{
    *os << static_cast<int>(command) << " (" << fileListCommandRow(command).caption << ")";
}
}  // namespace brindle

using brindle::test::FakePrompts;
using brindle::test::RecordingDesktop;
using brindle::test::TempDir;

namespace {

using C = FileListCommand;
using P = FileListMenuPart;

// Casts each index below kFileListCommandCount, so the tests walk every value the row table is
// indexed by.
std::vector<FileListCommand> everyCommand()
{
    std::vector<FileListCommand> out;
    for (size_t i = 0; i < kFileListCommandCount; ++i)
        out.push_back(static_cast<FileListCommand>(i));
    return out;
}

TEST(FileListMenuTest, EveryCommandHasItsOwnRow)
{
    std::set<int> reportIds;
    std::set<std::string> captions;
    std::set<std::string> actionNames;
    for (FileListCommand command : everyCommand()) {
        const FileListCommandRow& row = fileListCommandRow(command);
        const int value = static_cast<int>(command);
        // A row stored at the wrong position would report another command, so each row must name
        // the command it was looked up by.
        EXPECT_EQ(row.command, command) << "the row at " << value << " is another command's";
        // ASSERT ends the test, so a null caption or action name never reaches the std::string
        // sets below.
        ASSERT_NE(row.caption, nullptr) << value;
        ASSERT_NE(row.actionName, nullptr) << value;
        EXPECT_NE(row.run, nullptr) << row.caption;
        // insert's second is false on a duplicate, so a repeated number, caption or action name
        // fails.
        EXPECT_TRUE(reportIds.insert(row.reportId).second) << row.caption << ": the number is another row's";
        EXPECT_TRUE(captions.insert(row.caption).second) << row.caption;
        EXPECT_TRUE(actionNames.insert(row.actionName).second) << row.actionName;
    }
}

// The captions, numbers and action names are the program's own (error
// reports, the manual and the tests find the commands by them): this table
// is the one guard against changing one by accident.
TEST(FileListMenuTest, CaptionsNumbersAndActionNamesStay)
{
    const struct {
        FileListCommand command;
        const char* caption;
        int reportId;
        const char* actionName;
        FileListMenuPart part;
        bool beginGroup;
    } expected[] = {
        {C::CheckAll, "Check all", 102, "checkAllAction", P::Always, false},
        {C::CheckByMask, "Check by mask", 112, "checkByMaskAction", P::Always, false},
        {C::UncheckAll, "Uncheck all", 105, "uncheckAllAction", P::Always, false},
        {C::UncheckByMask, "Uncheck by mask", 113, "uncheckByMaskAction", P::Always, false},
        {C::InvertCheckMarks, "Invert selection", 101, "invertCheckMarksAction", P::Always, false},
        {C::CheckAllInGroup, "Check all in group", 109, "checkAllInGroupAction", P::WhileGrouped, true},
        {C::CheckByMaskInGroup, "Check by mask in group", 114, "checkByMaskInGroupAction", P::WhileGrouped, false},
        {C::UncheckAllInGroup, "Uncheck all in group", 111, "uncheckAllInGroupAction", P::WhileGrouped, false},
        {C::UncheckByMaskInGroup, "Uncheck by mask in group", 115, "uncheckByMaskInGroupAction", P::WhileGrouped,
         false},
        {C::InvertCheckMarksInGroup, "Invert selection in group", 110, "invertCheckMarksInGroupAction",
         P::WhileGrouped, false},
        {C::OpenInFileManager, "Open in Explorer", 106, "openInFileManagerAction", P::OnRecordRow, true},
        {C::Execute, "Execute", 107, "executeAction", P::OnRecordRow, false},
        {C::ShowProperties, "Properties", 108, "showPropertiesAction", P::OnRecordRow, true},
    };
    // The table must cover every command, so a new command without a line here fails at once.
    ASSERT_EQ(std::size(expected), kFileListCommandCount);
    for (const auto& e : expected) {
        const FileListCommandRow& row = fileListCommandRow(e.command);
        EXPECT_STREQ(row.caption, e.caption);
        EXPECT_EQ(row.reportId, e.reportId) << e.caption;
        EXPECT_STREQ(row.actionName, e.actionName);
        EXPECT_EQ(row.part, e.part) << e.caption;
        EXPECT_EQ(row.beginGroup, e.beginGroup) << e.caption;
    }
    // The row commands print the numbers the report windows print for them.
    EXPECT_EQ(fileListCommandRow(C::OpenInFileManager).reportId, rowCommandId(RowCommand::OpenInFileManager));
    EXPECT_EQ(fileListCommandRow(C::Execute).reportId, rowCommandId(RowCommand::Execute));
    EXPECT_EQ(fileListCommandRow(C::ShowProperties).reportId, rowCommandId(RowCommand::ShowProperties));
}

TEST(FileListMenuTest, EntriesFollowGroupingAndRowKind)
{
    // Index 0 means no grouping, while 1 and 2 group. The expected list is rebuilt here by the
    // menu rule and compared with fileListMenuEntries.
    for (int groupByIndex : {0, 1, 2}) {
        for (bool recordRow : {false, true}) {
            std::vector<FileListCommand> shown;
            std::vector<FileListCommand> separated;
            for (FileListCommand command : everyCommand()) {
                const FileListCommandRow& row = fileListCommandRow(command);
                // In-group commands are hidden while nothing is grouped, and row commands are
                // hidden when the click is not on a record row.
                if ((row.part == P::WhileGrouped && groupByIndex == 0) || (row.part == P::OnRecordRow && !recordRow))
                    continue;
                // A beginGroup row gets a separator only when something is already shown above it.
                // For example, ungrouped on a record row, Open in file manager gets one; a
                // beginGroup row shown first would not.
                if (row.beginGroup && !shown.empty())
                    separated.push_back(command);
                shown.push_back(command);
            }
            std::vector<FileListCommand> entries;
            std::vector<FileListCommand> entriesSeparated;
            for (const FileListMenuEntry& e : fileListMenuEntries(groupByIndex, recordRow)) {
                entries.push_back(e.command);
                if (e.separatorAbove)
                    entriesSeparated.push_back(e.command);
            }
            EXPECT_EQ(entries, shown) << "grouping " << groupByIndex << ", record row " << recordRow;
            EXPECT_EQ(entriesSeparated, separated) << "grouping " << groupByIndex << ", record row " << recordRow;
        }
    }
}

// Answers every mask question with "*.jpg" and keeps the question's caption.
class JpegMaskAsker final : public MaskAsker {
public:
    // Keeps the caption to show which dialog was asked, and answers "*.jpg" so that mask commands
    // touch only b and d.
    std::optional<QString> askMask(const QString& caption) override
    {
        asked = caption;
        return QStringLiteral("*.jpg");
    }
    QString asked;
};

// Five real files checked 1 0 0 1 1, grouped by type (the JPEG images b and d
// form one group), b.jpg selected: each row runs its own command.
TEST(FileListMenuTest, EachRowRunsItsCommand)
{
    const struct {
        FileListCommand command;
        const char* marks;   // after the command, in record order
        const char* asked;   // the mask dialog's caption, "" when none was asked
        const char* desktop;  // the desktop request of a row command
    } cases[] = {
        {C::CheckAll, "11111", "", ""},
        {C::CheckByMask, "11011", "Check by mask", ""},
        {C::UncheckAll, "00000", "", ""},
        {C::UncheckByMask, "10001", "Uncheck by mask", ""},
        {C::InvertCheckMarks, "01100", "", ""},
        {C::CheckAllInGroup, "11011", "", ""},
        {C::CheckByMaskInGroup, "11011", "Check by mask in group", ""},
        {C::UncheckAllInGroup, "10001", "", ""},
        {C::UncheckByMaskInGroup, "10001", "Uncheck by mask in group", ""},
        {C::InvertCheckMarksInGroup, "11001", "", ""},
        {C::OpenInFileManager, "10011", "", "show"},
        {C::Execute, "10011", "", "open"},
        {C::ShowProperties, "10011", "", "properties"},
    };
    // One case per command, so a new command fails here until a case is added for it.
    ASSERT_EQ(std::size(cases), kFileListCommandCount) << "a command without its case here";
    TempDir dir;
    const QStringList names = {"a.txt", "b.jpg", "c.txt", "d.jpg", "e.txt"};
    for (const QString& name : names)
        dir.write(name);
    for (const auto& c : cases) {
        const char* caption = fileListCommandRow(c.command).caption;
        FileGrid grid;
        for (const QString& name : names)
            grid.appendRecord(QStringLiteral("d"), dir.path() + QLatin1Char('/'), name, {}, 1,
                              name.endsWith(QStringLiteral(".jpg")) ? QStringLiteral("JPEG image")
                                                                    : QStringLiteral("Text"));
        // Grouping by type puts b.jpg and d.jpg into one group, which the in-group commands act
        // on.
        grid.setGrouping(GroupBy::Type);
        // Unchecking records 1 and 2 gives the starting marks 10011.
        for (int r : {1, 2})
            grid.setChecked(r, false);
        grid.flushChanges();
        // b.jpg is the selected row. It picks the group for in-group commands and is the file the
        // row commands send to the desktop.
        const QModelIndex selected = grid.indexOfRecord(1);
        FakePrompts prompts;
        RecordingDesktop desktop;
        JpegMaskAsker asker;
        int rulesChanges = 0;
        // Worked example: Invert in group flips only b and d, so 10011 becomes 11001. Uncheck by
        // mask clears both jpg files and gives 10001. Check by mask sets b and gives 11011.
        fileListCommandRow(c.command)
            .run({.grid = &grid,
                  .selectedDisplayRows = [&] { return displayRowsOf(grid, {selected}); },
                  .selectedRowPath = [&] { return rowPathAt(grid, selected); },
                  .maskAsker = asker,
                  .onRulesChanged = [&] { ++rulesChanges; }});
        std::string marks;
        for (int r = 0; r < grid.recordCount(); ++r)
            marks += grid.record(r).checked ? '1' : '0';
        EXPECT_EQ(marks, c.marks) << caption;
        EXPECT_EQ(asker.asked.toStdString(), c.asked) << caption;
        // A non-empty desktop field marks a row command. A row command reports no rule change and
        // makes exactly one desktop call, carrying b.jpg's full path. Every check command reports
        // exactly one change.
        const bool rowCommand = *c.desktop != '\0';
        EXPECT_EQ(rulesChanges, rowCommand ? 0 : 1) << caption;
        const QList<RecordingDesktop::Call> expected = {{QString::fromLatin1(c.desktop), dir.file(QStringLiteral("b.jpg"))}};
        EXPECT_EQ(desktop.calls, rowCommand ? expected : QList<RecordingDesktop::Call>()) << caption;
        // With a grid and a selection present, no command here shows a prompt.
        EXPECT_TRUE(prompts.shown.isEmpty()) << caption;
    }
}

// Before the panel shows a grid the check commands do nothing, and the row
// commands explain that there is no file to open.
TEST(FileListMenuTest, WithoutAGridOnlyTheRowCommandsSpeak)
{
    // Each command runs with a null grid and an empty selection.
    for (FileListCommand command : everyCommand()) {
        const FileListCommandRow& row = fileListCommandRow(command);
        FakePrompts prompts;
        RecordingDesktop desktop;
        JpegMaskAsker asker;
        int rulesChanges = 0;
        row.run({.grid = nullptr,
                 .selectedDisplayRows = [] { return std::vector<int>(); },
                 .selectedRowPath = [] { return QString(); },
                 .maskAsker = asker,
                 .onRulesChanged = [&] { ++rulesChanges; }});
        EXPECT_EQ(rulesChanges, 0) << row.caption;
        EXPECT_TRUE(asker.asked.isEmpty()) << row.caption;
        EXPECT_TRUE(desktop.calls.isEmpty()) << row.caption;
        // Only the row commands speak, with one prompt each. The check commands change nothing and
        // ask no mask.
        EXPECT_EQ(prompts.shown.size(), row.part == P::OnRecordRow ? 1 : 0) << row.caption;
    }
}

TEST(GridViewOptionsTest, GroupingListAndColumnSwitches)
{
    // The grouping choices in index order.
    EXPECT_EQ(groupByListTexts(), (QStringList{"None", "Path", "Type"}));
    EXPECT_EQ(groupingForIndex(0), GroupBy::None);
    EXPECT_EQ(groupingForIndex(1), GroupBy::Path);
    EXPECT_EQ(groupingForIndex(2), GroupBy::Type);
    // Indexes out of range, above or below, fall back to no grouping.
    EXPECT_EQ(groupingForIndex(3), GroupBy::None);
    EXPECT_EQ(groupingForIndex(-1), GroupBy::None);

    std::vector<int> items;
    for (const ColumnSwitch& s : columnSwitches())
        items.push_back(s.item);
    // The column switches, in this order, cover only these four items.
    EXPECT_EQ(items, (std::vector<int>{ItemPath, ItemSize, ItemType, ItemDate}));
}

TEST(GridViewOptionsTest, WideLayoutTogglesTheShiftAndCaption)
{
    WideListLayout layout;
    // A new layout starts narrow, with the caption "<" and no shift.
    EXPECT_FALSE(layout.isWide());
    EXPECT_EQ(layout.caption(), QStringLiteral("<"));
    // toggle returns the new caption. Once wide, the shift becomes 7180 twips, and a second toggle
    // undoes both.
    EXPECT_EQ(layout.toggle(), QStringLiteral(">"));
    EXPECT_TRUE(layout.isWide());
    EXPECT_EQ(layout.shiftTwips(), 7180);
    EXPECT_EQ(layout.toggle(), QStringLiteral("<"));
    EXPECT_FALSE(layout.isWide());
    EXPECT_EQ(layout.shiftTwips(), 0);
}

TEST(GridViewOptionsTest, RowPathFollowsThePathRuleAndSkipsGroupRows)
{
    FileGrid g;
    g.appendRecord(QStringLiteral("a"), QStringLiteral("/src/a/"), QStringLiteral("one.txt"), {}, 1, QStringLiteral("T"));
    g.appendRecord(QStringLiteral("a"), QStringLiteral("/src/a/"), QStringLiteral("two.txt"), {}, 1, QStringLiteral("T"));
    // Record 1 is marked as renamed by the last run, with a new name and a target folder.
    FileRow& moved = g.recordForEdit(1);
    moved.renamedByLastRun = true;
    moved.newName = QStringLiteral("2.txt");
    moved.targetFolder = QStringLiteral("/out/");
    g.setGrouping(GroupBy::Path);
    // A row not renamed gives its source folder plus its name. The renamed row gives its target
    // folder plus its new name.
    EXPECT_EQ(rowPathAt(g, g.indexOfRecord(0)), QStringLiteral("/src/a/one.txt"));
    EXPECT_EQ(rowPathAt(g, g.indexOfRecord(1)), QStringLiteral("/out/2.txt"));
    // Group header rows and an invalid index give an empty path, so the row commands find no file
    // there.
    EXPECT_EQ(rowPathAt(g, g.indexOfGroup(0)), QString());
    EXPECT_EQ(rowPathAt(g, QModelIndex()), QString());
}

}  // namespace
