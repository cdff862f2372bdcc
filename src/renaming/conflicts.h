#pragma once
// Name conflicts: a name that a row's file is to get (in a run) or to get
// back (in undo) is already taken in the target folder.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

#include "platform/open_folders.h"
#include "naming/conflict_options.h"
#include "renaming/shared_marks.h"

namespace brindle {

class FileGrid;

// The numbered form of a name: the part before its last ".", the left text,
// n, the right text, then "." and the part after the last "." when that part
// is not empty. a.txt -> a_{1}.txt, README -> README_{1}, .htaccess -> _{1}.htaccess.
QString numberedName(const QString& name, int32_t n, const ConflictOptions& options);

// The first of `name`, numbered form 1, 2, ... that names nothing in `folder`
// (a folder ending in the separator). Stops early at a form that is not a
// usable file name; the caller's safety check then refuses it.
QString firstFreeName(const QString& folder, const QString& name, const ConflictOptions& options);

// Puts the first free numbered name into `correctedName` when `name` is
// taken in `folder`; leaves it unchanged when `name` is free.
void numberIfTaken(const QString& folder, const QString& name, QString& correctedName,
                   const ConflictOptions& options);

// The name under which a file of the list is moved aside in `folder` to free
// `name`: the first free numbered form when it fits the file system's limit
// for one name, else a short temporary name in the same folder, so that long
// names can still be swapped.
QString asideName(const QString& folder, const QString& name, const ConflictOptions& options);

// Where moveHolderAside looks for the row that holds a name, so that a run or
// undo with many conflicts does not walk every record for each of them. Built
// at first use from the grid as it then stands; moveHolderAside keeps it current
// for the names it gives. Use one index for one run or one undo only.
class HolderIndex {
public:
    // The records that may hold name, in record order (stale entries are
    // possible: the caller tests each candidate).
    const std::vector<int>& candidates(const FileGrid& grid, bool undoing, const QString& name);
    void add(const QString& name, int record);

private:
    static QString key(const QString& name);
    QHash<QString, std::vector<int>> byName_;
    bool built_ = false;
};

// Frees `name` in `folder` when the file that holds it belongs to a row of the
// list whose own name will change anyway, by moving that file aside
// (asideName). The holder's file must still be the one its row means
// (identity); any other file there is left alone, like a file outside the
// list.
//
// Run (`undoing` false): the holder is the first record from `firstHolder` on
// (the records the run has not visited yet: a visited row still holding its
// name failed or was skipped) with this exact Path, not renamed by the last
// run, checked, whose Source file name is `name` and whose New file name
// differs from it and is usable. Its file is moved aside and the row remembers
// its former name in originalName (the hidden "Rollback" item) and shows the
// aside name as Source file name. When no row holds the name, `correctedName`
// receives the first free numbered name instead.
//
// Undo (`undoing` true): the holder is the first record from `firstHolder` on
// renamed by the last run whose file is now at `folder` + `name` (its current
// full path), whatever folder it came from, or whose file was moved aside to
// that name and stayed there. Its file is moved aside; for a renamed row
// newNameBeforeAside (the hidden "Temp" item) keeps its New file name (unless
// it already keeps one) and New file name becomes the aside name; a row that
// was only moved aside shows the new aside name as Source file name.
// `correctedName` is never touched.
//
// A failed move aside changes no item. Without an index every record is walked.
// The move's renewed identity goes to the holder's other names through `marks`.
void moveHolderAside(FileGrid& grid, platform::OpenFolders& folders, const QString& folder, const QString& name,
                     bool undoing, int firstHolder, QString& correctedName, const ConflictOptions& options,
                     HolderIndex* index = nullptr, SharedFileMarks* marks = nullptr);

}  // namespace brindle
