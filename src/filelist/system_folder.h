#pragma once
// Whether a source folder is, lies inside or holds one of the operating system's
// own folders, where renaming files may damage the system.

#include <QString>
#include <QStringList>

namespace brindle {

// The system folders concerned by `source` (a folder path, with or without a
// trailing separator): the folder alone when the source is exactly one of them;
// otherwise every folder that the source lies inside, then every folder that the
// source holds, each followed by "\n"; "" when none. Folders are compared by whole
// path components, on the path as written and on `realSource` (the same path with
// its links resolved, "" when unknown). Neither text is changed.
QString systemFoldersConcerned(const QString& source, const QString& realSource, const QStringList& systemFolders);

// The same test against this platform's system folders, on the path as typed and
// on its real path.
QString systemFoldersConcernedBy(const QString& sourcePath);

}  // namespace brindle
