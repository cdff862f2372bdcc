#pragma once
// How the user shapes the file grid: the column switches, the grouping list,
// the wide layout, and the commands of the grid's context menu (one row each:
// caption, number, action name, what it runs).

#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "filelist/check_marks.h"
#include "filelist/file_grid.h"

namespace brindle {

// The four column switches of the file list panel, in the order shown.
struct ColumnSwitch {
    const char* boxName;  // the check box's objectName
    const char* handler;  // its click handler, as error reports name it
    const char* caption;
    int item;             // the grid column it shows or hides
};
const std::vector<ColumnSwitch>& columnSwitches();

// The grouping list: "None", "Path", "Type".
QStringList groupByListTexts();
// Index 1 groups by Path, 2 by Type, any other index not at all.
GroupBy groupingForIndex(int index);

// The wide layout gives the grid the rule editor's room on its left; the
// toggle button's caption tells the state ("<" normal, ">" wide). The window
// that shows the list keeps one.
inline constexpr int32_t kWideListShiftTwips = 7180;
class WideListLayout {
public:
    bool isWide() const { return shiftTwips_ != 0; }
    QString caption() const;
    // Switches the layout and returns the new caption.
    QString toggle();
    // How far the grid's left edge moves as designed: kWideListShiftTwips
    // while wide. The window's layout moves it by hiding the editor column.
    int32_t shiftTwips() const { return shiftTwips_; }

private:
    int32_t shiftTwips_ = 0;
};

// The commands of the grid's context menu, in the menu's order; each has its
// row in fileListCommandRow().
enum class FileListCommand : uint8_t {
    CheckAll,
    CheckByMask,
    UncheckAll,
    UncheckByMask,
    InvertCheckMarks,  // "Invert selection"
    CheckAllInGroup,
    CheckByMaskInGroup,
    UncheckAllInGroup,
    UncheckByMaskInGroup,
    InvertCheckMarksInGroup,
    OpenInFileManager,  // "Open in Explorer"
    Execute,
    ShowProperties,  // the last: kFileListCommandCount names it
};
inline constexpr size_t kFileListCommandCount = static_cast<size_t>(FileListCommand::ShowProperties) + 1;

// Which right clicks show a command: every one, those while the list is
// grouped (groupByIndex 1 or more), those on a record row.
enum class FileListMenuPart : uint8_t { Always, WhileGrouped, OnRecordRow };

// What a command of the grid's menu works with, gathered by the panel that
// shows the grid as the command runs.
struct FileListCommandScope {
    FileGrid* grid;  // none until the panel shows a grid: the check commands then do nothing
    std::function<std::vector<int>()> selectedDisplayRows;  // asked by the in-group commands only
    std::function<QString()> selectedRowPath;  // the first selected record row's current path, "" for none
    MaskAsker& maskAsker;
    RulesChangedHandler onRulesChanged;
};

// One command of the grid's menu: the menu, the command's QAction and what
// the action runs all come from its row.
struct FileListCommandRow {
    FileListCommand command;
    const char* caption;
    // The number error reports print for a failed command
    // ("Form1.CommandBars1_Execute(Control=102)"); the row commands' numbers
    // are rowCommandId()'s (app/row_commands).
    int reportId;
    const char* actionName;  // the QAction's objectName
    FileListMenuPart part;
    bool beginGroup;  // drawn with a separator above it, unless it comes first
    void (*run)(const FileListCommandScope& scope);
};
const FileListCommandRow& fileListCommandRow(FileListCommand command);

struct FileListMenuEntry {
    FileListCommand command;
    bool separatorAbove;
};
// The entries for a right click: the in-group entries only while the list is
// grouped (groupByIndex 1 or more), the row commands only on a record row.
std::vector<FileListMenuEntry> fileListMenuEntries(int groupByIndex, bool recordRow);

// The current full path of a display row's file, "" for a group row or no row.
QString rowPathAt(const FileGrid& grid, const QModelIndex& row);

}  // namespace brindle
