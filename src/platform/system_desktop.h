#pragma once
// The desktop services of a freedesktop.org desktop: QDesktopServices for
// opening, the file manager's D-Bus interface for "show" and "properties",
// and the desktop portal's chooser for "Open with".

#include "platform/desktop_services.h"

// Declared only, so that code building on SystemDesktop needs no D-Bus headers.
QT_BEGIN_NAMESPACE
class QDBusMessage;
QT_END_NAMESPACE

namespace brindle::platform {

class SystemDesktop : public DesktopServices {
public:
    int32_t openFile(const QString& path) override;
    int32_t openWithChooser(const QString& path) override;
    int32_t showInFileManager(const QString& path) override;
    int32_t showProperties(const QString& path) override;
    int32_t openLink(const QUrl& link) override;
    // The system layer has no windows: the widget layer overrides this.
    QString browseForFolder(const QString& startFolder) override;
};

// The file URL of a local path, fully encoded (UTF-8, reserved characters escaped).
QString fileUrlText(const QString& path);
// A call of the file manager's interface (ShowItems, ShowItemProperties) for one item.
QDBusMessage fileManagerCall(const QString& method, const QString& path);

// Why the shell could not act on a path, judged before asking it:
// kShellFileNotFound, kShellPathNotFound, kShellAccessDenied (needRead only),
// or kShellOk when the path looks usable.
int32_t shellPathFailure(const QString& path, bool needRead);

}  // namespace brindle::platform
