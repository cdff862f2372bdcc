#pragma once
// Existence tests on the exact name. No wildcard matching: "*" and "?" are
// ordinary name characters here, and a link counts as the name it occupies,
// whether or not its target exists.

#include <QByteArray>
#include <QString>

namespace brindle::platform {

// The bytes a system call takes for the path (platform/names). The empty
// text, a text holding NUL and one holding a lone surrogate that stands for no
// byte name nothing: false with errno EINVAL, since the call would otherwise
// see another name.
bool systemPath(const QString& path, QByteArray& out);

// open() of a path of any length: one of PATH_MAX bytes or more, which the
// system refuses, is opened piece by piece relative to the folder before.
// The descriptor is close-on-exec; -1 with errno on failure.
int openPath(const QByteArray& path, int flags);

// True when something (file, folder, link, device...) occupies exactly this
// name. The empty text and a text holding NUL name nothing and give false:
// the system call would otherwise test a shortened name.
bool pathTaken(const QString& path);

// Whether one name (a path's last part) is short enough for the file systems
// here: at most 255 bytes in the file-name encoding.
bool nameFits(const QString& name);

}  // namespace brindle::platform
