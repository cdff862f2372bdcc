/*
 * Supplies the data behind the file grid's view controls: the column switch table, the grouping
 * list and its index mapping, the wide-layout toggle, and the context menu's command table.
 * fileListMenuEntries walks that table in enum order and keeps the entries a right click may show;
 * the panel then calls the chosen row's run with a FileListCommandScope it gathers. Both tables
 * are function-local statics, built on the first call and shared by every later caller.
 */
#include "filelist/grid_view_options.h"

#include <type_traits>

#include "app/row_commands.h"

namespace brindle {

const std::vector<ColumnSwitch>& columnSwitches()
{
    // Built once on the first call, so the returned reference stays valid for the program's life.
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

// Indexes follow groupByListTexts(): 0 "None", 1 "Path", 2 "Type"; a negative index or one of 3 or
// more also yields None.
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
    // From normal (0) the shift becomes 7180 and the caption ">"; from wide it goes back to 0 and
    // "<".
    shiftTwips_ = isWide() ? 0 : kWideListShiftTwips;
    return caption();
}

// The enum value is used directly as the index into rows, so each row must sit at its command's
// position.
const FileListCommandRow& fileListCommandRow(FileListCommand command)
{
    using C = FileListCommand;
    using P = FileListMenuPart;
    using S = FileListCommandScope;
    // In the enum's order, which is the menu's. A check command acts on the
    // grid the view shows; without one there is nothing to check. A row
    // command acts on the first selected row's file where it is now; with no
    // record row selected it explains that nothing can be opened.
    static const FileListCommandRow rows[] = {
        {C::CheckAll, "Check all", 102, "checkAllAction", P::Always, false,
         [](const S& s) {
             // Every check command tests for a grid first, so a right click before the panel shows
             // a grid does nothing.
             if (s.grid)
                 checkAll(*s.grid, s.onRulesChanged);
         }},
        {C::CheckByMask, "Check by mask", 112, "checkByMaskAction", P::Always, false,
         [](const S& s) {
             if (s.grid)
                 checkByMask(*s.grid, s.maskAsker, s.onRulesChanged);
         }},
        {C::UncheckAll, "Uncheck all", 105, "uncheckAllAction", P::Always, false,
         [](const S& s) {
             if (s.grid)
                 uncheckAll(*s.grid, s.onRulesChanged);
         }},
        {C::UncheckByMask, "Uncheck by mask", 113, "uncheckByMaskAction", P::Always, false,
         [](const S& s) {
             if (s.grid)
                 uncheckByMask(*s.grid, s.maskAsker, s.onRulesChanged);
         }},
        {C::InvertCheckMarks, "Invert selection", 101, "invertCheckMarksAction", P::Always, false,
         [](const S& s) {
             if (s.grid)
                 invertCheckMarks(*s.grid, s.onRulesChanged);
         }},
        {C::CheckAllInGroup, "Check all in group", 109, "checkAllInGroupAction", P::WhileGrouped, true,
         [](const S& s) {
             if (s.grid)
                 checkAllInGroup(*s.grid, s.selectedDisplayRows(), s.onRulesChanged);
         }},
        {C::CheckByMaskInGroup, "Check by mask in group", 114, "checkByMaskInGroupAction", P::WhileGrouped, false,
         [](const S& s) {
             if (s.grid)
                 checkByMaskInGroup(*s.grid, s.selectedDisplayRows(), s.maskAsker, s.onRulesChanged);
         }},
        {C::UncheckAllInGroup, "Uncheck all in group", 111, "uncheckAllInGroupAction", P::WhileGrouped, false,
         [](const S& s) {
             if (s.grid)
                 uncheckAllInGroup(*s.grid, s.selectedDisplayRows(), s.onRulesChanged);
         }},
        {C::UncheckByMaskInGroup, "Uncheck by mask in group", 115, "uncheckByMaskInGroupAction", P::WhileGrouped,
         false,
         [](const S& s) {
             if (s.grid)
                 uncheckByMaskInGroup(*s.grid, s.selectedDisplayRows(), s.maskAsker, s.onRulesChanged);
         }},
        {C::InvertCheckMarksInGroup, "Invert selection in group", 110, "invertCheckMarksInGroupAction",
         P::WhileGrouped, false,
         [](const S& s) {
             if (s.grid)
                 invertCheckMarksInGroup(*s.grid, s.selectedDisplayRows(), s.onRulesChanged);
         }},
        {C::OpenInFileManager, "Open in Explorer", rowCommandId(RowCommand::OpenInFileManager),
         "openInFileManagerAction", P::OnRecordRow, true,
         [](const S& s) { runRowCommand(RowCommand::OpenInFileManager, s.selectedRowPath()); }},
        {C::Execute, "Execute", rowCommandId(RowCommand::Execute), "executeAction", P::OnRecordRow, false,
         [](const S& s) { runRowCommand(RowCommand::Execute, s.selectedRowPath()); }},
        {C::ShowProperties, "Properties", rowCommandId(RowCommand::ShowProperties), "showPropertiesAction",
         P::OnRecordRow, true, [](const S& s) { runRowCommand(RowCommand::ShowProperties, s.selectedRowPath()); }},
    };
    // Ties the table's length to the enum's count; the order of the rows is not checked here, so a
    // new row must go at its enum's position.
    static_assert(std::extent_v<decltype(rows)> == kFileListCommandCount, "one row per FileListCommand");
    return rows[static_cast<size_t>(command)];
}

std::vector<FileListMenuEntry> fileListMenuEntries(int groupByIndex, bool recordRow)
{
    std::vector<FileListMenuEntry> out;
    // Example: groupByIndex 0 and no record row give only the five Always entries, none with a
    // separator. Grouped on a record row, separators go above "Check all in group", "Open in
    // Explorer" and "Properties".
    for (size_t i = 0; i < kFileListCommandCount; ++i) {
        const FileListCommandRow& row = fileListCommandRow(static_cast<FileListCommand>(i));
        if ((row.part == FileListMenuPart::WhileGrouped && groupByIndex < 1) ||
            (row.part == FileListMenuPart::OnRecordRow && !recordRow))
            continue;
        // A separator before the first entry would only be an empty line.
        out.push_back({row.command, row.beginGroup && !out.empty()});
    }
    return out;
}

QString rowPathAt(const FileGrid& grid, const QModelIndex& row)
{
    // A negative record index stands for a group row or no row, which gives the empty path.
    const int rec = grid.recordAt(row);
    return rec < 0 ? QString() : grid.record(rec).currentFullPath();
}

}  // namespace brindle
