#pragma once
// Which operating-system versions the program starts on.
//
// The checks work on a version record as the extended version query fills it
// (major, minor, build, platform id). On Windows the record comes from the
// system; on this platform there is no such query and the start-up check
// passes by itself (platformVersionAccepted).

#include <cstdint>

namespace brindle {

inline constexpr uint32_t kPlatformWin32s = 0;
inline constexpr uint32_t kPlatformWin9x = 1;
inline constexpr uint32_t kPlatformNT = 2;

struct OsVersionRecord {
    bool queryOk = false;  // the query returned success
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    uint32_t platformId = 0;
};

// NT platform, version 5.0.
bool isWindows2000(const OsVersionRecord& v);
// NT platform, version 5.1 or 5.2, or any 6.x.
bool isWindowsXpOrVista(const OsVersionRecord& v);
// Start-up's version test: both checks run, one of them must pass.
bool versionSupported(const OsVersionRecord& v);

// Start-up's version test on the running system.
bool platformVersionAccepted();

}  // namespace brindle
