#pragma once
// Program-wide state shared by the subsystems. Everything runs on the one GUI
// thread; long loops poll gCancel at their event-pump points.

#include <QString>

#include <cstdint>
#include <functional>

namespace brindle {

inline bool gCancel = false;           // Cancel pressed; cleared and polled by long loops
inline bool gRulesChanged = false;  // rules or check marks changed since the last preview
inline QString gLastMask = QStringLiteral("*.*");  // last mask accepted by the check-by-mask dialog
inline int16_t gBrowseTarget = 0;      // 0 source folder field, 1 output folder field
inline int32_t gWideListShift = 0;     // twips; 7180 while the wide file-list layout is on
inline int32_t gMinWidth = 0;          // twips; the main window's minimum (and default) size
inline int32_t gMinHeight = 0;
inline bool gManifestPresent = false;  // printed in the error report only
inline bool gRuntimePresent = false;

// What a long loop calls at its pump points: lets the window process pending
// events (so Cancel can be pressed) and refresh progress. Tests pass their own,
// for instance one that sets gCancel after a number of calls.
using EventPump = std::function<void()>;

}  // namespace brindle
