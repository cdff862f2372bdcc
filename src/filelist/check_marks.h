#pragma once
// The bulk check-mark commands of the file list: check, uncheck or invert every
// row, the rows whose source name matches a mask, or the rows of the selected
// rows' groups. Every command that runs to its end marks the rules changed, also
// when no mark moved, so that Rename waits for the next preview.

#include <QModelIndexList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "filelist/file_grid.h"

namespace brindle {

enum class CheckAction : uint8_t { Check, Uncheck, Invert };

// Asks the user for a mask list (the check-by-mask dialog, offered gLastMask).
class MaskAsker {
public:
    virtual ~MaskAsker() = default;
    // The accepted mask, or nothing when the user cancelled.
    virtual std::optional<QString> askMask(const QString& caption) = 0;
};

// What a command calls once it has set gRulesChanged: the window disables
// Rename until the next preview. May be empty.
using RulesChangedHandler = std::function<void()>;

// Sets gRulesChanged and calls the handler.
void markRulesChanged(const RulesChangedHandler& onRulesChanged);

// The records of every shown record row, in display order.
std::vector<int> shownRecords(const FileGrid& grid);
// The records of the groups of the selected display rows (a group row stands for
// its own group), each group once, in display order. Without grouping the whole
// list is one group.
std::vector<int> recordsOfSelectedGroups(const FileGrid& grid, const std::vector<int>& selectedDisplayRows);
// The display rows of the view's selected indexes (one per row).
std::vector<int> displayRowsOf(const FileGrid& grid, const QModelIndexList& selected);

// Applies `action` to `records`, only to those whose source name matches `mask`
// when one is given (an invalid mask raises error 93 before any change), then
// lets the view show the new marks. Returns how many marks changed.
int applyCheckAction(FileGrid& grid, const std::vector<int>& records, CheckAction action,
                     const QString* mask = nullptr);

// The ten commands.
void checkAll(FileGrid& grid, const RulesChangedHandler& onRulesChanged);
void uncheckAll(FileGrid& grid, const RulesChangedHandler& onRulesChanged);
void invertCheckMarks(FileGrid& grid, const RulesChangedHandler& onRulesChanged);
void checkAllInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows,
                     const RulesChangedHandler& onRulesChanged);
void uncheckAllInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows,
                       const RulesChangedHandler& onRulesChanged);
void invertCheckMarksInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows,
                             const RulesChangedHandler& onRulesChanged);
// The by-mask commands return false when the user cancelled the dialog: then
// nothing changed, neither a mark nor gLastMask nor the rules flag.
bool checkByMask(FileGrid& grid, MaskAsker& asker, const RulesChangedHandler& onRulesChanged);
bool uncheckByMask(FileGrid& grid, MaskAsker& asker, const RulesChangedHandler& onRulesChanged);
bool checkByMaskInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows, MaskAsker& asker,
                        const RulesChangedHandler& onRulesChanged);
bool uncheckByMaskInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows, MaskAsker& asker,
                          const RulesChangedHandler& onRulesChanged);

}  // namespace brindle
