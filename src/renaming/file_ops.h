#pragma once
// The file operations of the rename, copy, move and undo runs, and the
// creation of output folders. None of them ever replaces an existing file or
// folder: an operation onto a taken name fails, and the callers decide before
// and report after. Results: true on success, false on failure.

#include <QString>

#include "renaming/output_mode.h"

namespace brindle {

// A name that may reach the file system as the last part of a path: not
// empty, not "." or "..", no separator, no NUL.
bool isSafeFinalName(const QString& name);

bool moveFile(const QString& sourcePath, const QString& targetPath);
bool deleteFile(const QString& path);
// RenameInPlace and Move move, Copy copies; a value outside the three does
// nothing and fails.
bool copyOrMoveFile(const QString& sourcePath, const QString& targetPath, OutputMode mode);
// Creates one folder level; false on any failure, never raises.
bool createFolder(const QString& path);
// Creates the missing levels of an absolute folder path (given without a
// trailing separator), from the root down. Stops quietly at a level whose
// mount is absent or not ready; a relative path is never created; a level
// that cannot be created is passed over. Never raises.
void createMissingFolders(const QString& path);

}  // namespace brindle
