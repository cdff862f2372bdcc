/*
 * Decides from a version record whether the program may start. Only the NT platform counts, and
 * only versions 5.0, 5.1, 5.2 or any 6.x pass. On Windows, platformVersionAccepted fills the
 * record from Qt's view of the running system; every other platform is accepted.
 */
#include "app/os_version.h"

#include <QOperatingSystemVersion>

#include "app/error.h"

namespace brindle {

bool isWindows2000(const OsVersionRecord& v)
{
    const ErrorScope scope("mOSVersion.IsWin2000");
    return v.queryOk && v.platformId == kPlatformNT && v.major == 5 && v.minor == 0;
}

bool isWindowsXpOrVista(const OsVersionRecord& v)
{
    const ErrorScope scope("mOSVersion.IsWinXP");
    if (!v.queryOk || v.platformId != kPlatformNT)
        return false;
    // Example: 6.1 passes on its major number alone, while 5.3 fails.
    return (v.major == 5 && (v.minor == 1 || v.minor == 2)) || v.major == 6;
}

bool versionSupported(const OsVersionRecord& v)
{
    const bool xp = isWindowsXpOrVista(v);
    const bool w2k = isWindows2000(v);
    return xp || w2k;
}

bool platformVersionAccepted()
{
#ifdef Q_OS_WIN
    const QOperatingSystemVersion cur = QOperatingSystemVersion::current();
    OsVersionRecord v;
    // Qt always reports a version, so the record is marked as a successful NT query; otherwise
    // both checks would return false.
    v.queryOk = true;
    v.platformId = kPlatformNT;
    v.major = uint32_t(cur.majorVersion());
    v.minor = uint32_t(cur.minorVersion());
    v.build = uint32_t(cur.microVersion());
    return versionSupported(v);
#else
    // The version table describes Windows releases only; every release of
    // this platform that builds the program runs it.
    return true;
#endif
}

}  // namespace brindle
