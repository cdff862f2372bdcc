#pragma once
// The file grid: records (FileRow) kept in the order they were added, and the
// display rows built from them by sorting and grouping. Rename and undo walk
// records; the preview walks display rows, group rows included.
//
// As a QAbstractItemModel it is a two-level tree when grouped (group rows at
// the top, their records below) and a flat list otherwise.

#include <QAbstractItemModel>
#include <QHash>

#include <cstdint>
#include <functional>
#include <vector>

#include "filelist/file_row.h"
#include "filelist/row_store.h"
#include "platform/created_folders.h"
#include "platform/open_folders.h"

namespace brindle {

enum class GroupBy : uint8_t { None, Path, Type };

struct ColumnInfo {
    const char* caption;
    int width;
    bool resizable;
    bool hiddenAlways;  // the undo items are never shown
};
// The fourteen columns in item order.
const ColumnInfo& columnInfo(int item);

// The folders of the run whose undo state the rows hold, beyond the rows'
// own items. They belong to those rows: a new list drops them, and so does an
// undo that takes the run back whole, so an undo never touches a folder of
// another run.
struct RunFolders {
    // Made for the run's output; undo removes those that are empty again.
    std::vector<platform::CreatedFolder> created;
    // Written into without being listed by the load, with the identities the
    // run found: undo opens them only while they are still those folders.
    platform::ListedFolders written;
};

struct DisplayRow {
    bool isGroup = false;
    int32_t group = -1;   // the group a row belongs to (or is), -1 when ungrouped
    int32_t record = -1;  // the record of a non-group row
};

class FileGrid : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit FileGrid(QObject* parent = nullptr);

    // --- records, in the order they were added
    int recordCount() const { return static_cast<int>(rows_.size()); }
    const FileRow& record(int i) const { return rows_[static_cast<size_t>(i)]; }
    // Edits go through here; call noteChanged() so the view learns of them.
    FileRow& recordForEdit(int i)
    {
        nameRunsKnown_ = false;  // the name may change
        return rows_[static_cast<size_t>(i)];
    }
    // Appends a fresh, checked, waiting row. Does not re-display.
    void appendRecord(const QString& folderName, const QString& folderPath, QString fileName,
                      LocalStamp date, int64_t size, const QString& type,
                      platform::FileId identity = {});
    // Fills a fresh row with what the load found.
    static void setRecord(FileRow& row, const QString& folderName, const QString& folderPath, QString fileName,
                          LocalStamp date, int64_t size, const QString& type, platform::FileId identity);
    // Appends `count` fresh, checked, waiting rows at once: build(first,
    // last, rowAt) fills rows first .. last - 1 of them (rowAt(k) is row k of
    // this call). Many rows are built in parts on the work threads, so
    // `build` must be safe to run on several threads for different parts.
    // `whileWaiting` is called about every 20 ms meanwhile and must leave
    // the grid as it is (the load's window is busy); the rows count only once
    // all are built, and none count when `build` fails. Does not re-display.
    using RowAt = std::function<FileRow&(size_t)>;
    void appendRecords(size_t count, const std::function<void(size_t, size_t, const RowAt&)>& build,
                       const std::function<void()>& whileWaiting);
    // The load appends a folder's rows in name order (filelist/name_order)
    // between these two calls, and a sort by name then takes that order as it
    // is instead of working it out again. Rows appended outside, or any
    // record edited since, make the sort work it out.
    void beginNameRun();
    void endNameRun() { inNameRun_ = false; }
    // Removes every record and display row, the listed folders and the run's
    // folders.
    void clearRecords();
    // The folders the load listed (path ending in the separator -> identity),
    // which a run and undo open only while they are still those folders.
    const platform::ListedFolders& listedFolders() const { return listedFolders_; }
    void addListedFolder(const QString& folderPath, const platform::ListedFolder& folder)
    {
        listedFolders_.insert(folderPath, folder);
    }
    // The folders the run that the rows can undo made or wrote into.
    RunFolders& runFolders() { return runFolders_; }
    const RunFolders& runFolders() const { return runFolders_; }

    // --- display rows
    void setGrouping(GroupBy g);  // re-displays
    GroupBy grouping() const { return grouping_; }
    // Sort column (an item) and order; column -1 is record order. Re-displays.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    // Rebuilds the display rows from the records.
    void redisplay();

    int displayRowCount() const { return static_cast<int>(display_.size()); }
    const DisplayRow& displayRow(int i) const { return display_[static_cast<size_t>(i)]; }
    int groupCount() const { return static_cast<int>(groups_.size()); }
    QString groupValue(int g) const { return groups_[static_cast<size_t>(g)].value; }
    // Records of group g in display order.
    std::vector<int> groupMembers(int g) const;
    // Display-row position of a record, -1 when not displayed.
    int displayPosOfRecord(int record) const;

    // --- model positions
    QModelIndex indexOfRecord(int record, int column = 0) const;
    // The record at a model index, -1 for a group row or an invalid index.
    int recordAt(const QModelIndex& index) const;
    // The group of a group-row index, -1 otherwise.
    int groupAt(const QModelIndex& index) const;
    QModelIndex indexOfGroup(int group, int column = 0) const;

    // --- change notification: gather, then tell the view in one go
    void noteChanged(int record);
    // One dataChanged per run of changed rows that are neighbours on screen
    // (same parent, consecutive rows), in display order. A walk in record
    // order over a sorted list changes rows scattered over the whole list:
    // one notice spanning them would make a view redo every row in between.
    void flushChanges();
    // Display-row position of a model index (group or record row), -1 when invalid.
    int displayPosAt(const QModelIndex& index) const;
    // Sets a record's check mark; the check item's value (FileRow::checkValue)
    // follows it only when the user clicked.
    void setChecked(int record, bool checked, bool fromClick = false);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The user clicked a row's check box (not emitted for changes made by code).
    void checkClicked(int record);
    // The display order changed by a sort or a change of grouping.
    void displayOrderChanged();

private:
    platform::ListedFolders listedFolders_;
    RunFolders runFolders_;
    struct Group {
        QString value;
        int32_t first = 0;  // position of its first member in order_
        int32_t count = 0;
    };
    const QString& groupKey(const FileRow& r) const;
    // Puts order_ (all records) in the order of the sort column.
    void sortRecords();
    void rebuild();

    // Rows never move while a load appends, so a large load does not copy
    // every row each time the storage grows.
    RowStore rows_;
    // Where each run of rows appended in name order starts; the order holds
    // while nameRunsKnown_.
    std::vector<int32_t> nameRunStarts_;
    bool nameRunsKnown_ = true;
    bool inNameRun_ = false;
    std::vector<int32_t> order_;        // records in display order (members of groups consecutive)
    std::vector<Group> groups_;
    std::vector<DisplayRow> display_;   // group rows and record rows
    std::vector<int32_t> posInOrder_;   // record -> position in order_
    std::vector<int32_t> groupOfRecord_;
    std::vector<int32_t> displayPos_;   // record -> position in display_
    GroupBy grouping_ = GroupBy::None;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // Display positions of the records changed since the last flush (may repeat).
    std::vector<int32_t> dirtyRows_;
};

}  // namespace brindle
