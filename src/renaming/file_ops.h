#pragma once
// The file operations of the rename, copy, move and undo runs, and the
// creation of output folders. None of them ever replaces an existing file or
// folder: an operation onto a taken name fails, and the callers decide before
// and report after. Results: true on success, false on failure.
//
// A run or undo names each file as a folder and a name in it and keeps its
// folders open (platform::OpenFolders) for the whole command; the full-path
// forms open what they need for one call.

#include <QString>

#include <vector>

#include "platform/created_folders.h"
#include "platform/file_id.h"
#include "platform/open_folders.h"
#include "filelist/output_mode.h"

namespace brindle {

// A name that may reach the file system as the last part of a path: not
// empty, not "." or "..", no separator, no NUL.
bool isSafeFinalName(const QString& name);

// Whether `name` in `folder` still holds the file `expected` (the entry's own
// identity, a link's own; platform::sameFileOver). False when the name holds
// another file, nothing, or when no identity is known. *isLink tells whether
// it is a link; *found gets the identity read now, also when it differs.
bool holdsFile(platform::OpenFolders& folders, const QString& folder, const QString& name,
               const platform::FileId& expected, bool* isLink = nullptr, platform::FileId* found = nullptr);

// False when `folder` is a listed folder that no longer opens as the folder
// listed: moved away with a link left in its place, or replaced.
bool folderStillListed(platform::OpenFolders& folders, const QString& folder);

// Moves a file. *newId (when given) holds the moved file's identity before and
// what the next check must expect after: the new file's when the move had to
// copy it onto another file system, the change time the move set where no
// birth time is kept, else it is left as it is.
bool moveFile(platform::OpenFolders& folders, const QString& fromFolder, const QString& fromName,
              const QString& toFolder, const QString& toName, platform::FileId* newId = nullptr);
bool moveFile(const QString& sourcePath, const QString& targetPath);
bool deleteFile(platform::OpenFolders& folders, const QString& folder, const QString& name);
bool deleteFile(const QString& path);
// RenameInPlace and Move move, Copy copies; a value outside the three does
// nothing and fails. *resultId receives the identity of a copy as it was right
// after the copy, and is renewed by a move as moveFile renews *newId. A move
// onto another file system leaves a file with other names (hard links) under
// those names: what it is there goes to *othersId (when given), so that their
// rows can expect the number of names and change time the move left.
bool copyOrMoveFile(platform::OpenFolders& folders, const QString& fromFolder, const QString& fromName,
                    const QString& toFolder, const QString& toName, OutputMode mode, platform::FileId* resultId,
                    platform::FileId* othersId = nullptr);
bool copyOrMoveFile(const QString& sourcePath, const QString& targetPath, OutputMode mode);
// Creates one folder level; false on any failure, never raises.
bool createFolder(const QString& path);
// Creates the missing levels of an absolute folder path (given without a
// trailing separator), from the root down. Stops quietly at a level whose
// mount is absent or not ready; a relative path is never created; a level
// that cannot be created is passed over. Each level created goes to *created
// (when given). Never raises.
void createMissingFolders(const QString& path, std::vector<platform::CreatedFolder>* created = nullptr);

}  // namespace brindle
