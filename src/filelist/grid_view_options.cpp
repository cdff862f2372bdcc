#include "filelist/grid_view_options.h"

#include "app/globals.h"

namespace brindle {

const std::vector<ColumnSwitch>& columnSwitches()
{
    static const std::vector<ColumnSwitch> switches = {
        {"chColumnPath", "Form1.chColumnPath_Click", "Path", ItemPath},
        {"chColumnSize", "Form1.chColumnSize_Click", "Size", ItemSize},
        {"chColumnType", "Form1.chColumnType_Click", "Type", ItemType},
        {"chColumnDate", "Form1.chColumnDate_Click", "Date", ItemDate},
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

QString wideListCaption() { return gWideListShift != 0 ? QStringLiteral(">") : QStringLiteral("<"); }

QString toggleWideList()
{
    gWideListShift = gWideListShift != 0 ? 0 : kWideListShiftTwips;
    return wideListCaption();
}

int wideListShiftPixels() { return gWideListShift / kTwipsPerPixel; }

std::vector<PopupEntry> fileListPopupEntries(int groupByIndex, bool recordRow)
{
    std::vector<PopupEntry> out = {
        {102, QStringLiteral("Check all"), false},
        {112, QStringLiteral("Check by mask"), false},
        {105, QStringLiteral("Uncheck all"), false},
        {113, QStringLiteral("Uncheck by mask"), false},
        {101, QStringLiteral("Invert selection"), false},
    };
    if (groupByIndex >= 1) {
        out.push_back({109, QStringLiteral("Check all in group"), true});
        out.push_back({114, QStringLiteral("Check by mask in group"), false});
        out.push_back({111, QStringLiteral("Uncheck all in group"), false});
        out.push_back({115, QStringLiteral("Uncheck by mask in group"), false});
        out.push_back({110, QStringLiteral("Invert selection in group"), false});
    }
    if (recordRow) {
        out.push_back({106, QStringLiteral("Open in Explorer"), true});
        out.push_back({107, QStringLiteral("Execute"), false});
        out.push_back({108, QStringLiteral("Properties"), true});
    }
    return out;
}

QString rowPathAt(const FileGrid& grid, const QModelIndex& row)
{
    const int rec = grid.recordAt(row);
    return rec < 0 ? QString() : grid.record(rec).currentFullPath();
}

}  // namespace brindle
