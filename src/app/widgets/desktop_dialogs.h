#pragma once
// The desktop services with the one part that needs a window: the folder
// browse dialog. The main window installs this at start-up.

#include "platform/system_desktop.h"

namespace brindle {

class WidgetDesktop : public platform::SystemDesktop {
public:
    QString browseForFolder(const QString& startFolder) override;
};

// Installs one program-wide WidgetDesktop as platform::desktopServices().
void installWidgetDesktop();

}  // namespace brindle
