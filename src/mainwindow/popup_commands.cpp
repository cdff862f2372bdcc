/*
 * Turns a popup menu id into a PopupCommand and carries it out against the host window.
 * popupCommand tries the fixed check ids 101-115 first, then whatever isRowCommand accepts, then
 * the insert ids; any other id yields kind None, which execute ignores. Insert commands set the
 * global insert and settings flags, disable Rename and ask the host to place the item beside the
 * selected pattern tab.
 */
#include "mainwindow/popup_commands.h"

#include "app/error.h"
#include "app/globals.h"
#include "app/row_commands.h"

namespace brindle {

namespace {

PopupCommand insertCommand(bool right, int16_t type, const QString& text, const QString& caption)
{
    PopupCommand c;
    c.kind = right ? CommandKind::InsertRight : CommandKind::InsertLeft;
    c.itemType = type;
    c.itemText = text;
    c.tabCaption = caption;
    return c;
}

PopupCommand checkCommand(CheckCommand which)
{
    PopupCommand c;
    c.kind = CommandKind::Check;
    c.check = which;
    return c;
}

// Ids 22 and 1-9 insert to the right; 10-19 the same items to the left; 20
// and 21 a custom text.
PopupCommand insertById(int id)
{
    struct Item {
        int16_t type;
        const char* text;
        const char* caption;
    };
    // Indexed by id for the right-hand ids 1-9 and by id - 10 for 10-19, so entry 0 is reached
    // from the right only through id 22 and from the left through id 10. Type -1 entries are
    // literal separators whose caption is the text itself.
    static const Item items[] = {
        {0, "", "<Source file name>"},
        {1, "", "<Extension>"},
        {2, "", "<Parent folder name>"},
        {3, "", "<File date>"},
        {4, "", "<Today's date>"},
        {5, "", "<Counter>"},
        {-1, ".", "."},
        {-1, "-", "-"},
        {-1, "_", "_"},
        {-1, " ", " "},
    };
    const auto make = [](bool right, const Item& it) {
        return insertCommand(right, it.type, QString::fromLatin1(it.text), QString::fromLatin1(it.caption));
    };
    if (id == 22)
        return make(true, items[0]);
    if (id >= 1 && id <= 9)
        return make(true, items[id]);
    if (id >= 10 && id <= 19)
        return make(false, items[id - 10]);
    if (id == 20 || id == 21) {
        // Id 20 inserts to the right and 21 to the left; text and caption stay empty here and are
        // asked for when the command runs.
        PopupCommand c = insertCommand(id == 20, -1, QString(), QString());
        c.customText = true;
        return c;
    }
    return {};
}

}  // namespace

PopupCommand popupCommand(int id)
{
    switch (id) {
    case 101: return checkCommand(CheckCommand::InvertSelection);
    case 102: return checkCommand(CheckCommand::CheckAll);
    case 105: return checkCommand(CheckCommand::UnCheckAll);
    case 109: return checkCommand(CheckCommand::CheckAllInGroup);
    case 110: return checkCommand(CheckCommand::InvertSelectionInGroup);
    case 111: return checkCommand(CheckCommand::UnCheckAllInGroup);
    case 112: return checkCommand(CheckCommand::CheckByMask);
    case 113: return checkCommand(CheckCommand::UnCheckByMask);
    case 114: return checkCommand(CheckCommand::CheckByMaskInGroup);
    case 115: return checkCommand(CheckCommand::UnCheckByMaskInGroup);
    default: break;
    }
    if (isRowCommand(id)) {
        PopupCommand c;
        c.kind = CommandKind::Row;
        c.rowCommand = id;
        return c;
    }
    return insertById(id);
}

void PopupCommands::CommandBars1_Execute(int id)
{
    // The id goes to errValues for the guard's error report, and execute runs inside the guard.
    eventGuard("Form1.CommandBars1_Execute(Control)", [&] { return errValues(id); }, [&] { execute(id); });
}

void PopupCommands::execute(int id)
{
    // The row path is worked out for every command, as the menu shows it.
    const QString rowPath = host_.selectedRowPath();
    const PopupCommand c = popupCommand(id);
    switch (c.kind) {
    case CommandKind::None:
        return;
    case CommandKind::InsertRight:
    case CommandKind::InsertLeft:
        insert(c);
        return;
    case CommandKind::Check:
        host_.runCheckCommand(c.check);
        return;
    case CommandKind::Row:
        RunRowCommand(c.rowCommand, rowPath);
        return;
    }
}

void PopupCommands::insert(const PopupCommand& c)
{
    QString text = c.itemText;
    QString caption = c.tabCaption;
    if (c.customText) {
        text = host_.GetTextToInsert();
        if (text.isEmpty())
            return;  // cancelled: nothing inserted, no flag changed
        caption = text;
    }
    // Left of the selection is its own position, right of it the next one; an
    // empty strip takes the first item at position 0 either way.
    const int tabs = host_.patternTabCount();
    // Example: with 3 tabs and tab 1 selected, a right insert goes to position 2 and a left insert
    // to 1; with no tabs both go to 0.
    const int base = tabs > 0 ? host_.selectedPatternTab() : 0;
    const int rightOffset = tabs > 0 ? 1 : 0;
    const bool right = c.kind == CommandKind::InsertRight;

    // The flags are set only after a custom text was confirmed, so a cancelled dialog leaves them
    // as they were; gItemType keeps the type of the last insert.
    gItemInserted = true;
    gSettingsChanged = true;
    host_.disableRename();
    gItemType = c.itemType;
    host_.insertPatternItem(right, right ? base + rightOffset : base, gItemType, text, caption);
}

}  // namespace brindle
