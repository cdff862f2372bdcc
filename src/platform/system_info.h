#pragma once
// Facts about the running system that only the error report prints: the
// system's name and version, and the free space of the volume that holds a
// path.

#include <QString>

#include <cstdint>

namespace brindle::platform {

// The system as the report's "OS:" line names it: the distribution's name
// ("Debian GNU/Linux 12 (bookworm)"), the kernel release, the kernel's build
// text and the processor architecture. Fields the system does not tell stay
// empty.
struct SystemVersion {
    QString name;
    QString version;
    QString build;
    QString architecture;
};
SystemVersion systemVersion();

// Free bytes on the volume that holds the path (all of them, not only the
// share the user may fill); 0 when the path lies on no readable volume.
int64_t volumeFreeBytes(const QString& path);

}  // namespace brindle::platform
