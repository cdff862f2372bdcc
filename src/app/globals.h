#pragma once
// Program-wide state shared by the subsystems. Everything runs on the one GUI
// thread; long loops poll gCancel at their event-pump points. What belongs to
// one window lives in that window.

#include <QString>

#include <functional>

namespace brindle {

// Cancel pressed; cleared and polled by long loops. Program-wide because the
// engine's loops poll it without knowing the window whose button set it.
inline bool gCancel = false;
// Rules or check marks changed since the last preview. Set by the pattern
// editor, the option panes and the file list, cleared by a completed preview,
// read by the modes: parts that do not know each other.
inline bool gRulesChanged = false;
// The last mask accepted by the check-by-mask dialog: each dialog offers it,
// whichever group or list command opened it, and start-up resets it.
inline QString gLastMask = QStringLiteral("*.*");
// Facts start-up notes for the error report's header, which any part of the
// program may print.
inline bool gManifestPresent = false;
inline bool gRuntimePresent = false;

// What a long loop calls at its pump points: lets the window process pending
// events (so Cancel can be pressed) and refresh progress. Tests pass their own,
// for instance one that sets gCancel after a number of calls.
using EventPump = std::function<void()>;

}  // namespace brindle
