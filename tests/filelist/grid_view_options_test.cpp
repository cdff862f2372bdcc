#include <gtest/gtest.h>

#include "filelist/grid_view_options.h"

using namespace brindle;

namespace {

std::vector<int> reportIds(const std::vector<FileListMenuEntry>& entries)
{
    std::vector<int> out;
    for (const FileListMenuEntry& e : entries)
        out.push_back(e.reportId);
    return out;
}

TEST(FileListMenuTest, EntriesFollowGroupingAndRowKind)
{
    EXPECT_EQ(reportIds(fileListMenuEntries(0, true)), (std::vector<int>{102, 112, 105, 113, 101, 106, 107, 108}));
    EXPECT_EQ(reportIds(fileListMenuEntries(0, false)), (std::vector<int>{102, 112, 105, 113, 101}));
    EXPECT_EQ(reportIds(fileListMenuEntries(1, false)),
              (std::vector<int>{102, 112, 105, 113, 101, 109, 114, 111, 115, 110}));
    EXPECT_EQ(reportIds(fileListMenuEntries(2, true)),
              (std::vector<int>{102, 112, 105, 113, 101, 109, 114, 111, 115, 110, 106, 107, 108}));

    using C = FileListCommand;
    const std::vector<FileListMenuEntry> all = fileListMenuEntries(1, true);
    const std::vector<std::tuple<C, int, QString, bool>> expected = {
        {C::CheckAll, 102, "Check all", false},
        {C::CheckByMask, 112, "Check by mask", false},
        {C::UncheckAll, 105, "Uncheck all", false},
        {C::UncheckByMask, 113, "Uncheck by mask", false},
        {C::InvertCheckMarks, 101, "Invert selection", false},
        {C::CheckAllInGroup, 109, "Check all in group", true},
        {C::CheckByMaskInGroup, 114, "Check by mask in group", false},
        {C::UncheckAllInGroup, 111, "Uncheck all in group", false},
        {C::UncheckByMaskInGroup, 115, "Uncheck by mask in group", false},
        {C::InvertCheckMarksInGroup, 110, "Invert selection in group", false},
        {C::OpenInFileManager, 106, "Open in Explorer", true},
        {C::Execute, 107, "Execute", false},
        {C::ShowProperties, 108, "Properties", true},
    };
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].command, std::get<0>(expected[i])) << i;
        EXPECT_EQ(all[i].reportId, std::get<1>(expected[i]));
        EXPECT_EQ(all[i].caption, std::get<2>(expected[i]));
        EXPECT_EQ(all[i].beginGroup, std::get<3>(expected[i])) << all[i].reportId;
    }
}

TEST(GridViewOptionsTest, GroupingListAndColumnSwitches)
{
    EXPECT_EQ(groupByListTexts(), (QStringList{"None", "Path", "Type"}));
    EXPECT_EQ(groupingForIndex(0), GroupBy::None);
    EXPECT_EQ(groupingForIndex(1), GroupBy::Path);
    EXPECT_EQ(groupingForIndex(2), GroupBy::Type);
    EXPECT_EQ(groupingForIndex(3), GroupBy::None);
    EXPECT_EQ(groupingForIndex(-1), GroupBy::None);

    std::vector<int> items;
    for (const ColumnSwitch& s : columnSwitches())
        items.push_back(s.item);
    EXPECT_EQ(items, (std::vector<int>{ItemPath, ItemSize, ItemType, ItemDate}));
}

TEST(GridViewOptionsTest, WideLayoutTogglesTheShiftAndCaption)
{
    WideListLayout layout;
    EXPECT_FALSE(layout.isWide());
    EXPECT_EQ(layout.caption(), QStringLiteral("<"));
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
    FileRow& moved = g.recordForEdit(1);
    moved.renamedByLastRun = true;
    moved.newName = QStringLiteral("2.txt");
    moved.targetFolder = QStringLiteral("/out/");
    g.setGrouping(GroupBy::Path);
    EXPECT_EQ(rowPathAt(g, g.indexOfRecord(0)), QStringLiteral("/src/a/one.txt"));
    EXPECT_EQ(rowPathAt(g, g.indexOfRecord(1)), QStringLiteral("/out/2.txt"));
    EXPECT_EQ(rowPathAt(g, g.indexOfGroup(0)), QString());
    EXPECT_EQ(rowPathAt(g, QModelIndex()), QString());
}

}  // namespace
