#pragma once
// Reading one folder of the file system for the file list.

#include <QString>

#include "platform/file_id.h"

#include <cstdint>
#include <vector>

namespace brindle::platform {


struct FolderEntry {
    QString name;
    bool isFolder = false;  // a folder or a link to one; otherwise a regular file or a link to one
    int64_t size = 0;       // files: bytes
    int64_t mtime = 0;      // files: last-write time, seconds since 1970-01-01 UTC
    FileId id;              // folders: where the entry leads
    FileId entryId;         // the entry itself: a link's own identity, not its target's
};

// Lists the folder `path` (text, with or without a trailing separator) into `out`,
// in the order the file system returns the entries. Links are followed. Left out:
// "." and "..", everything that is neither a regular file nor a folder (pipes,
// sockets, devices, dangling links), entries whose details cannot be read, names
// that do not survive the conversion to text and back, and - when skipDotFolders -
// folders whose name begins with ".". The folder is closed before this returns, so
// a caller may descend without holding it open. False when it cannot be opened.
bool listFolder(const QString& path, bool skipDotFolders, std::vector<FolderEntry>& out);

// The identity of the folder `path`; false when it is not a reachable folder.
bool folderIdOf(const QString& path, FileId& id);

// A name as text when its bytes convert to text and back unchanged, else a null QString.
QString nameFromNative(const char* bytes, size_t length);

}  // namespace brindle::platform
