/*
 * Runs the file list's bulk check-mark commands. Each command opens an ErrorScope named by its
 * signature and picks its records: every shown record row through shownRecords, or the members of
 * the selected rows' groups through recordsOfSelectedGroups. It hands them to applyCheckAction,
 * which sets the marks and then has the grid redisplay or flush its notices, and it ends with
 * markRulesChanged. The by-mask commands first ask a MaskAsker and return early on a cancel.
 * displayRowsOf turns a view selection into the display positions that the in-group commands take.
 */
#include "filelist/check_marks.h"

#include <algorithm>

#include "app/error.h"
#include "app/globals.h"
#include "filelist/mask_list.h"

namespace brindle {

// The flag is set before the handler runs, so a handler that reads gRulesChanged sees it set; an
// empty handler is skipped.
void markRulesChanged(const RulesChangedHandler& onRulesChanged)
{
    gRulesChanged = true;
    if (onRulesChanged)
        onRulesChanged();
}

// Walks display rows rather than records, so the result follows the current sort and grouping and
// holds only records placed by the last rebuild; recordCount() is the most the vector can need.
std::vector<int> shownRecords(const FileGrid& grid)
{
    std::vector<int> out;
    out.reserve(static_cast<size_t>(grid.recordCount()));
    for (int i = 0; i < grid.displayRowCount(); ++i) {
        const DisplayRow& row = grid.displayRow(i);
        if (!row.isGroup)
            out.push_back(row.record);
    }
    return out;
}

std::vector<int> recordsOfSelectedGroups(const FileGrid& grid, const std::vector<int>& selectedDisplayRows)
{
    // A group is processed once for every selected row in it (its group row
    // included): setting commands give the same result however often, while an
    // invert flips the group once per selected row, as users of earlier versions
    // know it (two selected rows of one group leave it as it was).
    std::vector<int> groups;
    for (int d : selectedDisplayRows) {
        if (d < 0 || d >= grid.displayRowCount())
            continue;
        // On an ungrouped list every row's group is -1, so the first valid position returns the
        // whole list and later positions are never looked at.
        const int g = grid.displayRow(d).group;
        if (g < 0)
            return shownRecords(grid);  // ungrouped: the whole list is the group
        groups.push_back(g);
    }
    std::vector<int> out;
    // Example: positions 3 and 5 in group 1 and position 8 in group 2 give group 1's members
    // twice, then group 2's, each group in display order.
    for (int g : groups) {
        const std::vector<int> members = grid.groupMembers(g);
        out.insert(out.end(), members.begin(), members.end());
    }
    return out;
}

// Indexes of one row in several columns map to the same position, which the sort and unique at the
// end fold into one; an index that is neither a record nor a group row is dropped.
std::vector<int> displayRowsOf(const FileGrid& grid, const QModelIndexList& selected)
{
    std::vector<int> groupPos;
    std::vector<int> out;
    for (const QModelIndex& idx : selected) {
        const int rec = grid.recordAt(idx);
        if (rec >= 0) {
            out.push_back(grid.displayPosOfRecord(rec));
            continue;
        }
        const int g = grid.groupAt(idx);
        if (g < 0)
            continue;
        // The group-to-position table is built at most once per call, and only when a group row is
        // among the indexes.
        if (groupPos.empty()) {
            groupPos.assign(size_t(grid.groupCount()), -1);
            for (int i = 0; i < grid.displayRowCount(); ++i) {
                if (grid.displayRow(i).isGroup)
                    groupPos[size_t(grid.displayRow(i).group)] = i;
            }
        }
        out.push_back(groupPos[size_t(g)]);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The mask is validated before the loop, so a bad mask raises its error before any mark changes.
// Records already holding the wanted mark are skipped and not counted, so the result counts only
// real changes. When sorted by the check column, the redisplay rebuilds every row and also drops
// the notes setChecked took.
int applyCheckAction(FileGrid& grid, const std::vector<int>& records, CheckAction action, const QString* mask)
{
    std::optional<MaskList> masks;
    if (mask) {
        masks.emplace(*mask);
        masks->validate();
    }
    int changed = 0;
    for (int rec : records) {
        const FileRow& r = grid.record(rec);
        if (masks && !masks->matches(r.sourceName))
            continue;
        // The mark is read afresh for each entry, so under Invert a record listed twice flips and
        // flips back.
        const bool now = action == CheckAction::Check ? true : action == CheckAction::Uncheck ? false : !r.checked;
        if (now == r.checked)
            continue;
        grid.setChecked(rec, now);
        ++changed;
    }
    // Rows sorted by their check mark move; otherwise the marks change in place.
    if (changed > 0 && grid.sortColumn() == ItemCheck)
        grid.redisplay();
    else
        grid.flushChanges();
    return changed;
}

namespace {

// The ErrorScope lasts until return, covering both the change and the rules flag; the flag is set
// even when no mark changed.
void wholeList(const char* signature, FileGrid& grid, CheckAction action, const RulesChangedHandler& onRulesChanged)
{
    const ErrorScope scope(signature);
    applyCheckAction(grid, shownRecords(grid), action);
    markRulesChanged(onRulesChanged);
}

// As wholeList, but over the members of the selected rows' groups, repeats included.
void inGroups(const char* signature, FileGrid& grid, const std::vector<int>& selected, CheckAction action,
              const RulesChangedHandler& onRulesChanged)
{
    const ErrorScope scope(signature);
    applyCheckAction(grid, recordsOfSelectedGroups(grid, selected), action);
    markRulesChanged(onRulesChanged);
}

// With `selected` null the mask filters the whole shown list. A cancel returns before gLastMask,
// any mark or the rules flag is touched; gLastMask takes the trimmed text only after it has
// validated.
bool byMask(const char* signature, const QString& caption, FileGrid& grid, const std::vector<int>* selected,
            CheckAction action, MaskAsker& asker, const RulesChangedHandler& onRulesChanged)
{
    const ErrorScope scope(signature);
    const std::optional<QString> answer = asker.askMask(caption);
    if (!answer)
        return false;
    const QString mask = trimBlanks(*answer);
    MaskList(mask).validate();  // nothing changes for a mask that is not valid
    gLastMask = mask;
    applyCheckAction(grid, selected ? recordsOfSelectedGroups(grid, *selected) : shownRecords(grid), action,
                     &mask);
    markRulesChanged(onRulesChanged);
    return true;
}

}  // namespace

// Each wrapper from here on only chooses a signature, the caption given to the asker, the record
// set and the action.
void checkAll(FileGrid& grid, const RulesChangedHandler& onRulesChanged)
{
    wholeList("MainWindow.CheckAll", grid, CheckAction::Check, onRulesChanged);
}

void uncheckAll(FileGrid& grid, const RulesChangedHandler& onRulesChanged)
{
    wholeList("MainWindow.UnCheckAll", grid, CheckAction::Uncheck, onRulesChanged);
}

void invertCheckMarks(FileGrid& grid, const RulesChangedHandler& onRulesChanged)
{
    wholeList("MainWindow.InvertSelection", grid, CheckAction::Invert, onRulesChanged);
}

void checkAllInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows,
                     const RulesChangedHandler& onRulesChanged)
{
    inGroups("MainWindow.CheckAllInGroup", grid, selectedDisplayRows, CheckAction::Check, onRulesChanged);
}

void uncheckAllInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows,
                       const RulesChangedHandler& onRulesChanged)
{
    inGroups("MainWindow.UnCheckAllInGroup", grid, selectedDisplayRows, CheckAction::Uncheck, onRulesChanged);
}

void invertCheckMarksInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows,
                             const RulesChangedHandler& onRulesChanged)
{
    inGroups("MainWindow.InvertSelectionInGroup", grid, selectedDisplayRows, CheckAction::Invert, onRulesChanged);
}

bool checkByMask(FileGrid& grid, MaskAsker& asker, const RulesChangedHandler& onRulesChanged)
{
    return byMask("MainWindow.CheckByMask", QStringLiteral("Check by mask"), grid, nullptr, CheckAction::Check,
                  asker, onRulesChanged);
}

bool uncheckByMask(FileGrid& grid, MaskAsker& asker, const RulesChangedHandler& onRulesChanged)
{
    return byMask("MainWindow.UnCheckByMask", QStringLiteral("Uncheck by mask"), grid, nullptr,
                  CheckAction::Uncheck, asker, onRulesChanged);
}

bool checkByMaskInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows, MaskAsker& asker,
                        const RulesChangedHandler& onRulesChanged)
{
    return byMask("MainWindow.CheckByMaskInGroup", QStringLiteral("Check by mask in group"), grid,
                  &selectedDisplayRows, CheckAction::Check, asker, onRulesChanged);
}

bool uncheckByMaskInGroup(FileGrid& grid, const std::vector<int>& selectedDisplayRows, MaskAsker& asker,
                          const RulesChangedHandler& onRulesChanged)
{
    return byMask("MainWindow.UnCheckByMaskInGroup", QStringLiteral("Uncheck by mask in group"), grid,
                  &selectedDisplayRows, CheckAction::Uncheck, asker, onRulesChanged);
}

}  // namespace brindle
