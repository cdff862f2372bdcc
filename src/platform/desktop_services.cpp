/*
 * One function-local pointer holds the installed services; while it is null, desktopServices()
 * returns a single lazily built SystemDesktop.
 */
#include "platform/desktop_services.h"

#include "platform/system_desktop.h"

namespace brindle::platform {

namespace {

DesktopServices*& slot()
{
    static DesktopServices* d = nullptr;
    return d;
}

}  // namespace

DesktopServices& desktopServices()
{
    static SystemDesktop fallback;
    return slot() ? *slot() : fallback;
}

void setDesktopServices(DesktopServices* d) { slot() = d; }

}  // namespace brindle::platform
