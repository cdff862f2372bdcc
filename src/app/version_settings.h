#pragma once
// The running program's version and folder, written to the settings store at
// every start (sections "Version" and "Path"); the program never reads them.

#include <QString>

namespace brindle {

// The program's folder without a trailing separator, except for the root.
QString programFolder();
// Writes Version\Major, Minor, Revision and Path\AppPath, in that order.
void saveVersionSettings();

}  // namespace brindle
