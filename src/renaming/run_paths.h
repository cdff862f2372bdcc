#pragma once
// The few path tests that the file operations, conflicts, run and undo share.
// Paths use the platform's separator; a folder path ends in it.

#include <QString>

#include "platform/file_calls.h"
#include "platform/names.h"

namespace brindle::runpaths {

// Something (file, folder, link) occupies exactly this name.
inline bool fileExist(const QString& path) { return platform::nameOccupied(path); }

// As fileExist; the root always counts as existing.
inline bool folderExist(const QString& path)
{
    return path == platform::kRoot || platform::nameOccupied(path);
}

// The folder text with one trailing separator ("" stays "").
inline QString normalizeDir(const QString& path)
{
    if (path.isEmpty() || path.endsWith(platform::kSep))
        return path;
    return path + platform::kSep;
}

// The path without one trailing separator.
inline QString withoutSlash(const QString& path)
{
    return path.endsWith(platform::kSep) ? path.chopped(1) : path;
}

}  // namespace brindle::runpaths
