/*
 * Holds the file list's records and the display tables derived from them, and serves both to a Qt
 * view as a flat list or, when grouped, a two-level tree. Records live in rows_ in append order.
 * rebuild derives order_, groups_, display_ and the reverse maps posInOrder_, groupOfRecord_ and
 * displayPos_ from the records, and the model methods answer from those tables. After appending,
 * the caller must therefore redisplay, directly or through sort or setGrouping, before the view
 * sees new rows. Edits are noted by display position in dirtyRows_ and reported by flushChanges; a
 * rebuild discards the notes.
 */
#include "filelist/file_grid.h"

#include "filelist/name_order.h"
#include "filelist/work_pool.h"
#include "platform/names.h"

#include <QColor>

#include <algorithm>
#include <numeric>

namespace brindle {

namespace {

// One entry per item, indexed by item number: caption, default width, whether it can be resized
// and whether it is always hidden; the last six are the hidden undo items.
const ColumnInfo kColumns[ItemCount] = {
    {"Path", 300, true, false},
    {"Size", 80, true, false},
    {"Type", 100, true, false},
    {"Date", 120, true, false},
    {"", 20, false, false},
    {"Source file name", 220, true, false},
    {">>", 40, false, false},
    {"New file name", 220, true, false},
    {"Folder", 150, true, true},
    {"Rollback", 150, true, true},
    {"Temp", 150, true, true},
    {"NewPath", 150, true, true},
    {"Mode", 150, true, true},
    {"Planned Name", 150, true, true},
};

// Internal ids: 0 for top-level rows, group + 1 for the members of a group.
constexpr quintptr kTop = 0;

// The changed-row list keeps its storage between flushes up to this many rows.
constexpr size_t kKeptDirtyCapacity = 65536;

}  // namespace

const ColumnInfo& columnInfo(int item) { return kColumns[item]; }

FileGrid::FileGrid(QObject* parent) : QAbstractItemModel(parent) {}

void FileGrid::appendRecord(const QString& folderName, const QString& folderPath, QString fileName,
                            LocalStamp date, int64_t size, const QString& type,
                            platform::FileId identity)
{
    // The row is created in place and then filled; appending outside a name run makes the name
    // order unknown, so a later sort by name works it out again.
    setRecord(rows_.emplace_back(), folderName, folderPath, std::move(fileName), date, size, type, identity);
    if (!inNameRun_)
        nameRunsKnown_ = false;
}

void FileGrid::setRecord(FileRow& r, const QString& folderName, const QString& folderPath, QString fileName,
                         LocalStamp date, int64_t size, const QString& type, platform::FileId identity)
{
    r.folderPath = folderPath;
    r.size = size;
    r.type = type;
    r.date = date;
    r.sourceName = std::move(fileName);
    r.folderName = folderName;
    r.listedId = identity;
}

void FileGrid::appendRecords(size_t count, const std::function<void(size_t, size_t, const RowAt&)>& build,
                              const std::function<void()>& whileWaiting)
{
    // Parts of whole blocks, none smaller than a block.
    constexpr size_t kRowsPerPart = 1024;
    rows_.reserveMore(count);
    const size_t start = rows_.size();
    const size_t threads = size_t(workThreadCount());
    // Rows are split evenly over the work threads, rounded down to whole 1024-row blocks but never
    // below one block. Example: 10000 rows on 4 threads give 2500, rounded down to 2048 per part,
    // so 5 parts, the last holding rows 8192 .. 9999; 0 rows give 0 parts.
    const size_t perPart = std::max(kRowsPerPart, (count + threads - 1) / threads / kRowsPerPart * kRowsPerPart);
    const size_t parts = (count + perPart - 1) / perPart;
    // Which parts were constructed: every row of such a part is, even when
    // `build` failed on it, and only those are taken down on a failure.
    std::vector<uint8_t> constructed(parts, 0);
    // rowAt counts from the first new row, so `build` sees indexes 0 .. count - 1 of this call.
    const RowAt rowAt = [this, start](size_t k) -> FileRow& { return rows_[start + k]; };
    try {
        runPieces(
            parts,
            [&](size_t p) {
                const size_t first = p * perPart;
                const size_t last = std::min(count, first + perPart);
                for (size_t k = first; k < last; ++k)
                    rows_.constructAt(start + k);
                // The part is marked before `build` runs, so a throw from `build` still leaves its
                // rows listed for destruction below.
                constructed[p] = 1;
                build(first, last, rowAt);
            },
            [&] {
                // Every part must end: the store takes in whole runs of rows only.
                if (whileWaiting)
                    whileWaiting();
                return true;
            });
    } catch (...) {
        // Only rows of parts that got as far as construction are destroyed, then the exception
        // goes on; commit is never reached, so none of the new rows count.
        for (size_t p = 0; p < parts; ++p) {
            if (!constructed[p])
                continue;
            for (size_t k = p * perPart; k < std::min(count, (p + 1) * perPart); ++k)
                rows_.destroyAt(start + k);
        }
        throw;
    }
    rows_.commit(count);
    if (!inNameRun_)
        nameRunsKnown_ = false;
}

void FileGrid::beginNameRun()
{
    inNameRun_ = true;
    const auto start = static_cast<int32_t>(rows_.size());
    // A run start is kept only while the name order is still known, and never twice for one
    // position. Example: runs begun at 0 and, after 50 appends, at 50 give {0, 50}; beginning
    // again with nothing appended adds nothing.
    if (nameRunsKnown_ && (nameRunStarts_.empty() || nameRunStarts_.back() != start))
        nameRunStarts_.push_back(start);
}

void FileGrid::clearRecords()
{
    beginResetModel();
    rows_.clear();
    nameRunStarts_.clear();
    // An empty list has no rows out of name order, so the order counts as known again.
    nameRunsKnown_ = true;
    inNameRun_ = false;
    listedFolders_.clear();
    runFolders_ = {};
    order_.clear();
    groups_.clear();
    display_.clear();
    posInOrder_.clear();
    groupOfRecord_.clear();
    displayPos_.clear();
    dirtyRows_.clear();
    endResetModel();
}

void FileGrid::setGrouping(GroupBy g)
{
    grouping_ = g;
    redisplay();
    emit displayOrderChanged();
}

void FileGrid::sort(int column, Qt::SortOrder order)
{
    sortColumn_ = (column >= 0 && column < ItemCount) ? column : -1;
    sortOrder_ = order;
    redisplay();
    emit displayOrderChanged();
}

const QString& FileGrid::groupKey(const FileRow& r) const
{
    return grouping_ == GroupBy::Type ? r.type : r.folderPath;
}

void FileGrid::rebuild()
{
    const int n = recordCount();
    order_.resize(static_cast<size_t>(n));
    std::iota(order_.begin(), order_.end(), 0);
    if (sortColumn_ >= 0)
        sortRecords();

    groups_.clear();
    groupOfRecord_.assign(static_cast<size_t>(n), -1);
    if (grouping_ != GroupBy::None) {
        // The rows of one folder or type share one text, and the load appends
        // them together: a row whose key is the very text of the previous
        // row's joins its group without hashing the text again.
        QHash<QString, int32_t> byValue;
        const QString* previous = nullptr;
        int32_t group = -1;
        for (int i = 0; i < n; ++i) {
            // One row a cache line apart from the next: asked for ahead.
            constexpr int kLookAhead = 8;
            if (i + kLookAhead < n)
                __builtin_prefetch(&groupKey(rows_[size_t(i + kLookAhead)]));
            const QString& key = groupKey(rows_[size_t(i)]);
            // Same data pointer and size means the very same shared text, so the hash lookup is
            // skipped: 1000 rows sharing one path string cost one lookup. Equal text in separate
            // storage only takes the slower path and still finds the same group.
            if (!previous || key.constData() != previous->constData() || key.size() != previous->size()) {
                auto it = byValue.constFind(key);
                if (it == byValue.constEnd()) {
                    it = byValue.insert(key, static_cast<int32_t>(groups_.size()));
                    groups_.push_back({key, 0, 0});
                }
                group = *it;
            }
            previous = &key;
            groupOfRecord_[size_t(i)] = group;
            ++groups_[size_t(group)].count;
        }
        // Groups in the name order of their value (ignoring case, exact text breaking ties).
        std::vector<int32_t> rank(groups_.size());
        std::iota(rank.begin(), rank.end(), 0);
        std::sort(rank.begin(), rank.end(), [this](int32_t a, int32_t b) {
            return compareNames(groups_[size_t(a)].value, groups_[size_t(b)].value) < 0;
        });
        std::vector<Group> sorted;
        sorted.reserve(groups_.size());
        std::vector<int32_t> newIndex(groups_.size());
        int32_t first = 0;
        // Each group's first position is the running total of the counts before it: sorted groups
        // of 2 and 3 members start at 0 and 2.
        for (int32_t g : rank) {
            newIndex[size_t(g)] = static_cast<int32_t>(sorted.size());
            Group gr = groups_[size_t(g)];
            gr.first = first;
            first += gr.count;
            sorted.push_back(std::move(gr));
        }
        groups_ = std::move(sorted);
        for (auto& g : groupOfRecord_)
            g = newIndex[size_t(g)];
        // Stable placement keeps the sort (or record order) inside each group.
        std::vector<int32_t> fill(groups_.size());
        for (size_t g = 0; g < groups_.size(); ++g)
            fill[g] = groups_[g].first;
        std::vector<int32_t> placed(order_.size());
        // Example: order_ 4, 1, 3 with record 1 alone in group 0 and records 4 and 3 in group 1
        // becomes 1, 4, 3.
        for (int32_t rec : order_)
            placed[size_t(fill[size_t(groupOfRecord_[size_t(rec)])]++)] = rec;
        order_ = std::move(placed);
    }

    posInOrder_.assign(size_t(n), -1);
    for (size_t p = 0; p < order_.size(); ++p)
        posInOrder_[size_t(order_[p])] = static_cast<int32_t>(p);

    display_.clear();
    display_.reserve(order_.size() + groups_.size());
    displayPos_.assign(size_t(n), -1);
    // Ungrouped, display rows are the records in order with group -1; grouped, each group row is
    // followed by its members, so groups of 2 and 3 take rows 0 (group), 1 .. 2, 3 (group), 4 ..
    // 6.
    if (grouping_ == GroupBy::None) {
        for (int32_t rec : order_) {
            displayPos_[size_t(rec)] = static_cast<int32_t>(display_.size());
            display_.push_back({false, -1, rec});
        }
    } else {
        for (size_t g = 0; g < groups_.size(); ++g) {
            display_.push_back({true, static_cast<int32_t>(g), -1});
            const Group& gr = groups_[g];
            for (int32_t p = gr.first; p < gr.first + gr.count; ++p) {
                const int32_t rec = order_[size_t(p)];
                displayPos_[size_t(rec)] = static_cast<int32_t>(display_.size());
                display_.push_back({false, static_cast<int32_t>(g), rec});
            }
        }
    }
    // Notes taken before the rebuild hold old display positions; they are dropped, as redisplay
    // resets the model and the view reads every row again.
    dirtyRows_.clear();
}

void FileGrid::redisplay()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

std::vector<int> FileGrid::groupMembers(int g) const
{
    const Group& gr = groups_[size_t(g)];
    return std::vector<int>(order_.begin() + gr.first, order_.begin() + gr.first + gr.count);
}

int FileGrid::displayPosOfRecord(int record) const
{
    // displayPos_ is sized at the last rebuild, so a record appended since then also gives -1.
    if (record < 0 || size_t(record) >= displayPos_.size())
        return -1;
    return displayPos_[size_t(record)];
}

QModelIndex FileGrid::indexOfRecord(int record, int column) const
{
    if (record < 0 || size_t(record) >= posInOrder_.size() || posInOrder_[size_t(record)] < 0)
        return {};
    // Flat, the row is the position in order_; grouped, it is the offset within the group and the
    // internal id is group + 1. Example: position 4 in group 1 starting at 2 gives row 2, id 2.
    const int32_t pos = posInOrder_[size_t(record)];
    if (grouping_ == GroupBy::None)
        return createIndex(pos, column, kTop);
    const int32_t g = groupOfRecord_[size_t(record)];
    return createIndex(pos - groups_[size_t(g)].first, column, quintptr(g + 1));
}

QModelIndex FileGrid::indexOfGroup(int group, int column) const
{
    if (grouping_ == GroupBy::None || group < 0 || size_t(group) >= groups_.size())
        return {};
    return createIndex(group, column, kTop);
}

int FileGrid::recordAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    if (grouping_ == GroupBy::None)
        return index.internalId() == kTop && size_t(index.row()) < order_.size() ? order_[size_t(index.row())] : -1;
    if (index.internalId() == kTop)
        return -1;
    // A member index carries group + 1, so the group is the id minus one and the row counts from
    // that group's first position.
    const Group& gr = groups_[size_t(index.internalId() - 1)];
    return index.row() < gr.count ? order_[size_t(gr.first + index.row())] : -1;
}

int FileGrid::groupAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || grouping_ == GroupBy::None || index.internalId() != kTop)
        return -1;
    return index.row();
}

void FileGrid::noteChanged(int record)
{
    // Records without a display position are ignored; the note keeps the display position, not the
    // record, so flushChanges can sort notes into screen order.
    if (record < 0 || size_t(record) >= displayPos_.size() || displayPos_[size_t(record)] < 0)
        return;
    dirtyRows_.push_back(displayPos_[size_t(record)]);
}

void FileGrid::flushChanges()
{
    if (dirtyRows_.empty())
        return;
    std::sort(dirtyRows_.begin(), dirtyRows_.end());
    dirtyRows_.erase(std::unique(dirtyRows_.begin(), dirtyRows_.end()), dirtyRows_.end());
    // Taken out first: a slot that notes or flushes again starts a new batch.
    std::vector<int32_t> rows;
    rows.swap(dirtyRows_);
    for (size_t i = 0; i < rows.size();) {
        // A run ends where the next changed row is not the next on screen, or
        // belongs to another group (a group row lies between them).
        size_t j = i;
        // Example: notes 5, 6, 7 and 9 in one group give two notices, one for rows 5 .. 7 and one
        // for row 9, each over every column.
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1 &&
               display_[size_t(rows[j + 1])].group == display_[size_t(rows[i])].group)
            ++j;
        emit dataChanged(indexOfRecord(display_[size_t(rows[i])].record, 0),
                         indexOfRecord(display_[size_t(rows[j])].record, ItemCount - 1));
        i = j + 1;
    }
    // A large batch (every row checked at once) gives its memory back.
    rows.clear();
    // The emptied vector becomes the note list again only when it is small and no slot noted a
    // change meanwhile; otherwise its memory is freed at scope end and a slot's notes stay in
    // dirtyRows_.
    if (rows.capacity() <= kKeptDirtyCapacity && dirtyRows_.empty())
        dirtyRows_.swap(rows);
}

int FileGrid::displayPosAt(const QModelIndex& index) const
{
    const int rec = recordAt(index);
    if (rec >= 0)
        return displayPosOfRecord(rec);
    const int g = groupAt(index);
    // A group without members has no first member to stand above, so it gives -1.
    if (g < 0 || size_t(g) >= groups_.size() || groups_[size_t(g)].count == 0)
        return -1;
    // A group row stands right above its first member.
    return displayPosOfRecord(order_[size_t(groups_[size_t(g)].first)]) - 1;
}

void FileGrid::setChecked(int record, bool checked, bool fromClick)
{
    // No range check on record; the change is only noted, so the caller must flush or redisplay
    // for the view to show it.
    FileRow& r = rows_[size_t(record)];
    r.checked = checked;
    if (fromClick)
        r.checkValue = checked;
    noteChanged(record);
}

QModelIndex FileGrid::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= ItemCount)
        return {};
    if (!parent.isValid()) {
        // Top-level rows are the records when flat and the groups when grouped; a parent that is
        // not a group row, any record row included, has no children.
        const size_t top = grouping_ == GroupBy::None ? order_.size() : groups_.size();
        return size_t(row) < top ? createIndex(row, column, kTop) : QModelIndex();
    }
    const int g = groupAt(parent);
    if (g < 0 || row >= groups_[size_t(g)].count)
        return {};
    return createIndex(row, column, quintptr(g + 1));
}

QModelIndex FileGrid::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTop)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kTop);
}

int FileGrid::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(grouping_ == GroupBy::None ? order_.size() : groups_.size());
    if (parent.column() != 0)
        return 0;
    const int g = groupAt(parent);
    return g < 0 ? 0 : groups_[size_t(g)].count;
}

int FileGrid::columnCount(const QModelIndex&) const { return ItemCount; }

QVariant FileGrid::data(const QModelIndex& index, int role) const
{
    const int g = groupAt(index);
    if (g >= 0) {
        // A group row shows text only in column 0: the grouping's caption, the value through
        // platform::displayName and the member count, as in "Type: <value> (12)".
        if (role == Qt::DisplayRole && index.column() == 0) {
            const Group& gr = groups_[size_t(g)];
            const char* caption = grouping_ == GroupBy::Type ? "Type" : "Path";
            return QStringLiteral("%1: %2 (%3)").arg(QLatin1String(caption), platform::displayName(gr.value)).arg(gr.count);
        }
        return {};
    }
    const int rec = recordAt(index);
    if (rec < 0)
        return {};
    const FileRow& r = rows_[size_t(rec)];
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Bytes of a name that are not UTF-8 show as \xNN; the row keeps them.
        return col == ItemCheck ? QVariant() : QVariant(platform::displayName(r.itemText(col)));
    case Qt::CheckStateRole:
        if (col == ItemCheck)
            return r.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (col == ItemStatus)
            return QColor::fromRgb(statusRgbOf(r.statusColor));
        return {};
    case Qt::TextAlignmentRole:
        if (col == ItemSize)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool FileGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int rec = recordAt(index);
    if (rec < 0 || index.column() != ItemCheck || role != Qt::CheckStateRole)
        return false;
    // Any state but Qt::Checked counts as unchecked; fromClick makes checkValue follow, and the
    // flush comes before checkClicked so the view is current when its slots run.
    setChecked(rec, value.toInt() == Qt::Checked, true);
    flushChanges();
    emit checkClicked(rec);
    return true;
}

QVariant FileGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ItemCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kColumns[section].caption);
    // A first click on a heading sorts A to Z, whatever the desktop's style
    // would choose.
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    return {};
}

Qt::ItemFlags FileGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A heading can be selected (a right click selects it), so that the
    // in-group commands have its group to act on.
    if (groupAt(index) >= 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only record rows in the check column get a check box; group rows are selectable but never
    // checkable.
    if (index.column() == ItemCheck)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace brindle
