#include "renaming/conflicts.h"

#include <algorithm>
#include <limits>

#include "app/error.h"
#include "app/path_helpers.h"
#include "filelist/file_grid.h"
#include "platform/names.h"
#include "renaming/file_ops.h"

namespace brindle {

namespace {

inline constexpr int32_t ERR_OVERFLOW = 6;

// A row of the list that holds pName in pPath and will be renamed from it
// later in this run.
bool holdsForRun(const FileRow& r, const QString& pPath, const QString& pName)
{
    return r.path == pPath && !r.tag1 && r.checked && platform::namesEqual(r.sourceName, pName) &&
           !platform::namesEqual(r.newName, r.sourceName) && isSafeFinalName(r.newName);
}

}  // namespace

QString numberedName(const QString& name, int32_t n, const ConflictOptions& options)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1);
    QString out = base + options.ConflictNumberLeft + QString::number(n) + options.ConflictNumberRight;
    if (!ext.isEmpty())
        out += QLatin1Char('.') + ext;
    return out;
}

QString firstFreeName(const QString& pPath, const QString& pName, const ConflictOptions& options)
{
    QString candidate = pName;
    int32_t n = 0;
    while (isSafeFinalName(candidate) && FileExist(pPath + candidate)) {
        if (n == std::numeric_limits<int32_t>::max())
            raiseError(ERR_OVERFLOW, QStringLiteral("Overflow"));
        ++n;
        candidate = numberedName(pName, n, options);
    }
    return candidate;
}

void CreateUniqueName(const QString& pPath, const QString& pName, QString& CorrectedNewName,
                      const ConflictOptions& options)
{
    errGuard("Form1.CreateUniqueName(pPath,pName,CorrectedNewName)",
             [&] { return errValues(pPath, pName, CorrectedNewName); }, [&] {
                 const QString m = firstFreeName(pPath, pName, options);
                 if (m != pName)
                     CorrectedNewName = m;
             });
}

const std::vector<int>& HolderIndex::candidates(const FileGrid& grid, bool rollback, const QString& name)
{
    if (!built_) {
        for (int i = 0; i < grid.recordCount(); ++i) {
            const FileRow& r = grid.record(i);
            if (rollback && r.tag1)
                add(r.newName, i);
            else if (!rollback && !r.tag1)
                add(r.sourceName, i);
        }
        built_ = true;
    }
    static const std::vector<int> none;
    const auto it = byName_.constFind(key(name));
    return it == byName_.constEnd() ? none : *it;
}

void HolderIndex::add(const QString& name, int record)
{
    std::vector<int>& v = byName_[key(name)];
    const auto at = std::lower_bound(v.begin(), v.end(), record);
    if (at == v.end() || *at != record)
        v.insert(at, record);
}

QString HolderIndex::key(const QString& name)
{
    // Names that namesEqual() calls equal share a key.
    return platform::nameCaseSensitivity() == Qt::CaseInsensitive ? name.toCaseFolded() : name;
}

namespace {

// The first record in record order that holds pPath + pName, -1 when none.
int findHolder(FileGrid& grid, const QString& pPath, const QString& pName, bool rollback, HolderIndex* index)
{
    const QString taken = pPath + pName;
    const auto holds = [&](int i) {
        const FileRow& r = grid.record(i);
        return rollback ? r.tag1 && platform::namesEqual(r.currentFullPath(), taken)
                        : holdsForRun(r, pPath, pName);
    };
    if (index) {
        for (int i : index->candidates(grid, rollback, pName))
            if (holds(i))
                return i;
        return -1;
    }
    for (int i = 0; i < grid.recordCount(); ++i)
        if (holds(i))
            return i;
    return -1;
}

}  // namespace

void FindAndRename(FileGrid& grid, const QString& pPath, const QString& pName, bool pRollback,
                   QString& CorrectedNewName, const ConflictOptions& options, HolderIndex* index)
{
    errGuard("Form1.FindAndRename(pPath,pName,pRollback,CorrectedNewName)",
             [&] { return errValues(pPath, pName, pRollback, CorrectedNewName); }, [&] {
                 const QString m = firstFreeName(pPath, pName, options);
                 const int i = findHolder(grid, pPath, pName, pRollback, index);
                 if (i < 0) {
                     if (!pRollback)
                         CorrectedNewName = m;
                     return;
                 }
                 FileRow& r = grid.recordForEdit(i);
                 if (!isSafeFinalName(m))
                     return;
                 if (!pRollback) {
                     if (MoveFile(r.path + r.sourceName, r.path + m) == 0)
                         return;
                     if (r.rollback.isEmpty())
                         r.rollback = r.sourceName;
                     r.sourceName = m;
                 } else {
                     if (MoveFile(r.currentFullPath(), r.currentFolder() + m) == 0)
                         return;
                     // A second move aside keeps the run's name, not the first numbered one.
                     if (r.temp.isEmpty())
                         r.temp = r.newName;
                     r.newName = m;
                 }
                 if (index)
                     index->add(m, i);
                 grid.noteChanged(i);
             });
}

}  // namespace brindle
