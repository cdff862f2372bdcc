#pragma once
// The commands of the main window's popup menus, by id: the insert menus of
// the pattern strip (1-22) and the file grid's context menu (101-115). The
// menus and the dispatcher share only these ids. The window implements
// PopupCommandHost; PopupCommands decides what each id does.

#include <QString>

#include <cstdint>

namespace brindle {

enum class CommandKind : uint8_t { None, InsertRight, InsertLeft, Check, Row };

enum class CheckCommand : uint8_t {
    None,
    InvertSelection,
    CheckAll,
    UnCheckAll,
    CheckAllInGroup,
    InvertSelectionInGroup,
    UnCheckAllInGroup,
    CheckByMask,
    UnCheckByMask,
    CheckByMaskInGroup,
    UnCheckByMaskInGroup,
};

struct PopupCommand {
    CommandKind kind = CommandKind::None;
    // Insert commands: the new item's type (-1 literal text, 0 source file
    // name, 1 extension, 2 parent folder name, 3 file date, 4 today's date,
    // 5 counter), its text and its tab caption. customText: both come from the
    // custom text dialog.
    int16_t itemType = 0;
    QString itemText;
    QString tabCaption;
    bool customText = false;
    CheckCommand check = CheckCommand::None;  // Check commands
    int rowCommand = 0;                       // Row commands: 106, 107 or 108
};

// What id does; kind None for an id without a command.
PopupCommand popupCommand(int id);

// What the commands need of the main window.
class PopupCommandHost {
public:
    virtual ~PopupCommandHost() = default;
    // The pattern strip: how many tabs, and the position of the selected one.
    virtual int patternTabCount() const = 0;
    virtual int selectedPatternTab() const = 0;
    // Asks for a custom text; "" when cancelled.
    virtual QString GetTextToInsert() = 0;
    virtual void disableRename() = 0;
    // Inserts the item into the pattern at position (to the right or to the
    // left of the selection), then its tab at the same position with the
    // caption, tagged with the type.
    virtual void insertPatternItem(bool right, int position, int16_t type, const QString& text,
                                   const QString& caption) = 0;
    // The check commands mark the preview stale themselves.
    virtual void runCheckCommand(CheckCommand command) = 0;
    // The current full path of the first selected record row, "" when none.
    virtual QString selectedRowPath() const = 0;
};

class PopupCommands {
public:
    explicit PopupCommands(PopupCommandHost& host) : host_(host) {}

    // The event handler of every popup command: reports an unexpected error
    // itself and ends.
    void CommandBars1_Execute(int id);
    // The same, letting errors pass to the caller (for callers with their own
    // handler).
    void execute(int id);

private:
    void insert(const PopupCommand& c);

    PopupCommandHost& host_;
};

}  // namespace brindle
