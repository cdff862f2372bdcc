#pragma once
// What the program installs before start-up: the services the windows provide
// to the engine (message boxes, the error report and window, the desktop with its
// folder dialog) and the start-up steps that need the other subsystems.

#include "program/startup.h"

namespace brindle {

// Message boxes, the error sink (report file and error window) and the
// desktop services.
void installProgramServices();

// The start-up steps: the message table, then (after the main window) the two
// report windows, loaded hidden and owned by the main window.
StartupHooks programStartupHooks();

}  // namespace brindle
