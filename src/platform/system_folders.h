#pragma once
// The operating system's own folders, where renaming files may damage the system.

#include <QString>
#include <QStringList>

namespace brindle::platform {

// The system folders, each without a trailing separator.
const QStringList& systemFolders();

// The path with every link resolved, or "" when it does not exist.
QString realPath(const QString& path);

}  // namespace brindle::platform
