#include "renaming/conflicts.h"

#include <algorithm>
#include <limits>

#include "app/error.h"
#include "app/path_helpers.h"
#include "filelist/file_grid.h"
#include "platform/folder_case.h"
#include "platform/names.h"
#include "platform/file_system.h"
#include "renaming/file_ops.h"

namespace brindle {

namespace {

// A row of the list that holds `name` in `folder` and will be renamed from it
// later in this run.
bool holdsForRun(platform::OpenFolders& folders, const FileRow& r, const QString& folder, const QString& name)
{
    return r.folderPath == folder && !r.renamedByLastRun && r.checked &&
           platform::sameNameIn(folders, folder, r.sourceName, name) &&
           !platform::sameNameIn(folders, folder, r.newName, r.sourceName) && isSafeFinalName(r.newName);
}

}  // namespace

QString numberedName(const QString& name, int32_t n, const ConflictOptions& options)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1);
    QString out = base + options.textLeftOfNumber + QString::number(n) + options.textRightOfNumber;
    if (!ext.isEmpty())
        out += QLatin1Char('.') + ext;
    return out;
}

QString firstFreeName(const QString& folder, const QString& name, const ConflictOptions& options)
{
    QString candidate = name;
    int32_t n = 0;
    while (isSafeFinalName(candidate) && fileExists(folder + candidate)) {
        if (n == std::numeric_limits<int32_t>::max())
            raiseError(kErrOverflow, QStringLiteral("Overflow"));
        ++n;
        candidate = numberedName(name, n, options);
    }
    return candidate;
}

void numberIfTaken(const QString& folder, const QString& name, QString& correctedName,
                   const ConflictOptions& options)
{
    const ErrorScope scope("Form1.CreateUniqueName(pPath,pName,CorrectedNewName)",
                           [&] { return errValues(folder, name, correctedName); });
    const QString freeName = firstFreeName(folder, name, options);
    if (freeName != name)
        correctedName = freeName;
}

const std::vector<int>& HolderIndex::candidates(const FileGrid& grid, bool undoing, const QString& name)
{
    if (!built_) {
        for (int i = 0; i < grid.recordCount(); ++i) {
            const FileRow& r = grid.record(i);
            if (undoing && r.renamedByLastRun)
                add(r.newName, i);
            else if (!r.renamedByLastRun && (!undoing || !r.originalName.isEmpty()))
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
    // Names that a folder folding case calls equal share a key; whether the
    // folder does is asked only of the candidates.
    return name.toCaseFolded();
}

namespace {

// The first record from firstHolder on that holds `folder` + `name` with the
// file its row means; -1 when none.
int findHolder(FileGrid& grid, platform::OpenFolders& folders, const QString& folder, const QString& name,
               bool undoing, int firstHolder, HolderIndex* index)
{
    const auto holds = [&](int i) {
        if (i < firstHolder)
            return false;
        const FileRow& r = grid.record(i);
        if (undoing && r.renamedByLastRun)
            return r.currentFolder() == folder && platform::sameNameIn(folders, folder, r.newName, name) &&
                   holdsFile(folders, r.currentFolder(), r.newName, r.resultId);
        // A file moved aside whose own rename then failed waits under its
        // aside name for undo to give its name back.
        if (undoing)
            return !r.originalName.isEmpty() && r.folderPath == folder &&
                   platform::sameNameIn(folders, folder, r.sourceName, name) &&
                   holdsFile(folders, r.folderPath, r.sourceName, r.listedId);
        return holdsForRun(folders, r, folder, name) && holdsFile(folders, r.folderPath, r.sourceName, r.listedId);
    };
    if (index) {
        for (int i : index->candidates(grid, undoing, name))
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

QString asideName(const QString& folder, const QString& name, const ConflictOptions& options)
{
    const QString numbered = firstFreeName(folder, name, options);
    if (platform::nameFits(numbered))
        return numbered;
    // Keep a short extension, so that the file still opens with its program
    // should its own rename fail.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    return firstFreeName(folder, QStringLiteral("brindle-aside") + extension, options);
}

void moveHolderAside(FileGrid& grid, platform::OpenFolders& folders, const QString& folder, const QString& name,
                     bool undoing, int firstHolder, QString& correctedName, const ConflictOptions& options,
                     HolderIndex* index, SharedFileMarks* marks)
{
    const ErrorScope scope("Form1.FindAndRename(pPath,pName,pRollback,CorrectedNewName)",
                           [&] { return errValues(folder, name, undoing, correctedName); });
    const int i = findHolder(grid, folders, folder, name, undoing, firstHolder, index);
    if (i < 0) {
        if (!undoing)
            correctedName = firstFreeName(folder, name, options);
        return;
    }
    FileRow& r = grid.recordForEdit(i);
    const QString freeName = asideName(folder, name, options);
    if (!isSafeFinalName(freeName))
        return;
    // Where the move falls back the entry may come out renumbered:
    // the row's identity follows it.
    platform::FileId& moved = undoing && r.renamedByLastRun ? r.resultId : r.listedId;
    const platform::FileId before = moved;
    if (!undoing) {
        if (!moveFile(folders, r.folderPath, r.sourceName, r.folderPath, freeName, &moved))
            return;
        if (r.originalName.isEmpty())
            r.originalName = r.sourceName;
        r.sourceName = freeName;
    } else if (!r.renamedByLastRun) {
        if (!moveFile(folders, r.folderPath, r.sourceName, r.folderPath, freeName, &moved))
            return;
        r.sourceName = freeName;
    } else {
        if (!moveFile(folders, r.currentFolder(), r.newName, r.currentFolder(), freeName, &moved))
            return;
        // A second move aside keeps the run's name, not the first aside name.
        if (r.newNameBeforeAside.isEmpty())
            r.newNameBeforeAside = r.newName;
        r.newName = freeName;
    }
    if (index)
        index->add(freeName, i);
    if (marks)
        marks->renew(grid, before, moved);
    grid.noteChanged(i);
}

}  // namespace brindle
