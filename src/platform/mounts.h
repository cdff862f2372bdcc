#pragma once
// Mounted volumes: what stands in for drives here. A path's "drive" is the
// mount that holds it; the drive is "ready" when that mount can be read.

#include <QString>
#include <QStringList>

#include <optional>

namespace brindle::platform {

struct MountState {
    bool found = false;  // an absolute path held by some mount
    bool ready = false;  // that mount answers
    QString root;        // its mount point
};

// The mount that holds path, or the one that would hold it: a path that does
// not exist yet is judged by its nearest existing ancestor. A relative or
// empty path is held by no mount.
MountState mountOf(const QString& path);

// The mount points, in the order the system lists them.
QStringList mountRoots();

// The label of the volume mounted at root ("" when it has none), or no value
// when no ready volume is mounted there.
std::optional<QString> volumeLabel(const QString& root);

// The user's documents folder without a trailing separator; the home folder
// when the desktop names none; "" when neither is known.
QString documentsFolder();

}  // namespace brindle::platform
