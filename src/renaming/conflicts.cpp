#include "renaming/conflicts.h"

#include <limits>

#include "app/error.h"
#include "filelist/file_grid.h"
#include "platform/names.h"
#include "renaming/file_ops.h"
#include "renaming/run_paths.h"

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
    while (isSafeFinalName(candidate) && runpaths::fileExist(pPath + candidate)) {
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

void FindAndRename(FileGrid& grid, const QString& pPath, const QString& pName, bool pRollback,
                   QString& CorrectedNewName, const ConflictOptions& options)
{
    errGuard("Form1.FindAndRename(pPath,pName,pRollback,CorrectedNewName)",
             [&] { return errValues(pPath, pName, pRollback, CorrectedNewName); }, [&] {
                 const QString m = firstFreeName(pPath, pName, options);
                 const int n = grid.recordCount();
                 if (!pRollback) {
                     for (int i = 0; i < n; ++i) {
                         if (!holdsForRun(grid.record(i), pPath, pName))
                             continue;
                         FileRow& r = grid.recordForEdit(i);
                         if (isSafeFinalName(m) && MoveFile(r.path + r.sourceName, r.path + m) != 0) {
                             if (r.rollback.isEmpty())
                                 r.rollback = r.sourceName;
                             r.sourceName = m;
                             grid.noteChanged(i);
                         }
                         return;
                     }
                     CorrectedNewName = m;
                     return;
                 }
                 const QString taken = pPath + pName;
                 for (int i = 0; i < n; ++i) {
                     const FileRow& r = grid.record(i);
                     if (!r.tag1 || !platform::namesEqual(r.currentFullPath(), taken))
                         continue;
                     FileRow& w = grid.recordForEdit(i);
                     if (isSafeFinalName(m) && MoveFile(w.currentFullPath(), w.currentFolder() + m) != 0) {
                         // A second move aside keeps the run's name, not the first numbered one.
                         if (w.temp.isEmpty())
                             w.temp = w.newName;
                         w.newName = m;
                         grid.noteChanged(i);
                     }
                     return;
                 }
             });
}

}  // namespace brindle
