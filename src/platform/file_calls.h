#pragma once
// File calls that never replace an existing file or folder. Every call takes
// full paths as the caller built them and reports failure through its result;
// errno holds the reason after a failure.
//
// A path that is empty or holds NUL names nothing: every call refuses it
// (EINVAL) instead of letting the system see a shortened name. Whether a name
// is taken is asked with pathTaken (platform/file_system.h).

#include <QString>

namespace brindle::platform {

// Renames or moves a file (or a link) to a new name, also onto another file
// system; fails when the new name is taken. A move onto the very same entry
// succeeds without touching it; a change of letter case only, on a file system
// that ignores case, goes through a fresh temporary name in the same folder.
bool moveNoReplace(const QString& from, const QString& to);

// Writes a new file with the content of an existing one (links followed), its
// permission bits and its modification time; fails when the new name is taken.
// A partly written target is removed.
bool copyNoReplace(const QString& from, const QString& to);

// Removes one file (or link); never a folder.
bool deleteFileEntry(const QString& path);

// Creates one folder level; fails when the name is taken or the parent missing.
bool createOneFolder(const QString& path);

}  // namespace brindle::platform
