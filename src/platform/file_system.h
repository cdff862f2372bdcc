#pragma once
// Existence tests on the exact name. No wildcard matching: "*" and "?" are
// ordinary name characters here, and a link counts as the name it occupies,
// whether or not its target exists.

#include <QByteArray>
#include <QString>

namespace brindle::platform {

// The bytes a system call takes for the path. The empty text and a text
// holding NUL name nothing: false with errno EINVAL, since the call would
// otherwise see a shortened name.
bool systemPath(const QString& path, QByteArray& out);

// True when something (file, folder, link, device...) occupies exactly this
// name. The empty text and a text holding NUL name nothing and give false:
// the system call would otherwise test a shortened name.
bool pathTaken(const QString& path);

// Whether one name (a path's last part) is short enough for the file systems
// here: at most 255 bytes in the file-name encoding.
bool nameFits(const QString& name);

}  // namespace brindle::platform
