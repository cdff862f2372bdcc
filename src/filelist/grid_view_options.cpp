#include "filelist/grid_view_options.h"

#include "app/row_commands.h"

namespace brindle {

const std::vector<ColumnSwitch>& columnSwitches()
{
    static const std::vector<ColumnSwitch> switches = {
        {"pathColumnBox", "Form1.chColumnPath_Click", "Path", ItemPath},
        {"sizeColumnBox", "Form1.chColumnSize_Click", "Size", ItemSize},
        {"typeColumnBox", "Form1.chColumnType_Click", "Type", ItemType},
        {"dateColumnBox", "Form1.chColumnDate_Click", "Date", ItemDate},
    };
    return switches;
}

QStringList groupByListTexts()
{
    return {QStringLiteral("None"), QStringLiteral("Path"), QStringLiteral("Type")};
}

GroupBy groupingForIndex(int index)
{
    switch (index) {
    case 1: return GroupBy::Path;
    case 2: return GroupBy::Type;
    default: return GroupBy::None;
    }
}

QString WideListLayout::caption() const { return isWide() ? QStringLiteral(">") : QStringLiteral("<"); }

QString WideListLayout::toggle()
{
    shiftTwips_ = isWide() ? 0 : kWideListShiftTwips;
    return caption();
}

std::vector<FileListMenuEntry> fileListMenuEntries(int groupByIndex, bool recordRow)
{
    using C = FileListCommand;
    std::vector<FileListMenuEntry> out = {
        {C::CheckAll, QStringLiteral("Check all"), false, 102},
        {C::CheckByMask, QStringLiteral("Check by mask"), false, 112},
        {C::UncheckAll, QStringLiteral("Uncheck all"), false, 105},
        {C::UncheckByMask, QStringLiteral("Uncheck by mask"), false, 113},
        {C::InvertCheckMarks, QStringLiteral("Invert selection"), false, 101},
    };
    if (groupByIndex >= 1) {
        out.push_back({C::CheckAllInGroup, QStringLiteral("Check all in group"), true, 109});
        out.push_back({C::CheckByMaskInGroup, QStringLiteral("Check by mask in group"), false, 114});
        out.push_back({C::UncheckAllInGroup, QStringLiteral("Uncheck all in group"), false, 111});
        out.push_back({C::UncheckByMaskInGroup, QStringLiteral("Uncheck by mask in group"), false, 115});
        out.push_back({C::InvertCheckMarksInGroup, QStringLiteral("Invert selection in group"), false, 110});
    }
    if (recordRow) {
        out.push_back({C::OpenInFileManager, QStringLiteral("Open in Explorer"), true,
                       rowCommandId(RowCommand::OpenInFileManager)});
        out.push_back({C::Execute, QStringLiteral("Execute"), false, rowCommandId(RowCommand::Execute)});
        out.push_back(
            {C::ShowProperties, QStringLiteral("Properties"), true, rowCommandId(RowCommand::ShowProperties)});
    }
    return out;
}

QString rowPathAt(const FileGrid& grid, const QModelIndex& row)
{
    const int rec = grid.recordAt(row);
    return rec < 0 ? QString() : grid.record(rec).currentFullPath();
}

}  // namespace brindle
