/*
 * Reads system facts from QSysInfo and uname(), and a volume's free space from QStorageInfo.
 */
#include "platform/system_info.h"

#include <QStorageInfo>
#include <QSysInfo>

#include <sys/utsname.h>

#include <algorithm>

namespace brindle::platform {

SystemVersion systemVersion()
{
    SystemVersion v;
    v.name = QSysInfo::prettyProductName();
    v.version = QSysInfo::kernelVersion();
    struct utsname names {};
    // A failed uname() leaves build empty.
    if (uname(&names) == 0)
        v.build = QString::fromLocal8Bit(names.version);
    v.architecture = QSysInfo::currentCpuArchitecture();
    return v;
}

int64_t volumeFreeBytes(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QStorageInfo volume(path);
    if (!volume.isValid() || !volume.isReady())
        return 0;
    // QStorageInfo gives -1 when it cannot tell, and the clamp turns that into 0.
    return std::max<int64_t>(0, volume.bytesFree());
}

}  // namespace brindle::platform
