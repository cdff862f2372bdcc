#pragma once
// The file operations of the rename, copy, move and undo runs, and the
// creation of output folders. None of them ever replaces an existing file or
// folder: an operation onto a taken name fails, and the callers decide before
// and report after. Results: true on success, false on failure.

#include <QString>

#include <cstdint>

namespace brindle {

// Values of RunOptions::outputFolderMode: the destination choice.
inline constexpr int16_t kModeRenameInPlace = 0;
inline constexpr int16_t kModeCopy = 1;
inline constexpr int16_t kModeMove = 2;

// A name that may reach the file system as the last part of a path: not
// empty, not "." or "..", no separator, no NUL.
bool isSafeFinalName(const QString& name);

bool moveFile(const QString& sourcePath, const QString& targetPath);
bool deleteFile(const QString& path);
// Mode 0 and 2 move, mode 1 copies; any other mode does nothing and fails.
bool copyOrMoveFile(const QString& sourcePath, const QString& targetPath,
                    int16_t outputFolderMode);
// Creates one folder level; false on any failure, never raises.
bool createFolder(const QString& path);
// Creates the missing levels of an absolute folder path (given without a
// trailing separator), from the root down. Stops quietly at a level whose
// mount is absent or not ready; a relative path is never created; a level
// that cannot be created is passed over. Never raises.
void createMissingFolders(const QString& path);

}  // namespace brindle
