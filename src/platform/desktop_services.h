#pragma once
// What the program asks of the desktop: open a file with its program, show it
// in the file manager, offer the "Open with" chooser, show its properties, open
// a link (mail), and let the user pick a folder. Everything goes through this
// interface so that tests can put a recording double in its place.
//
// Paths travel as file URLs or argument lists, never through a shell command
// line, and stay Unicode all the way.

#include <QString>
#include <QUrl>

#include <cstdint>

namespace brindle::platform {

// Results in the shell's convention: above 32 is success, 32 or less a failure
// code. The failures this platform can tell apart:
inline constexpr int32_t kShellOutOfResources = 0;
inline constexpr int32_t kShellFileNotFound = 2;
inline constexpr int32_t kShellPathNotFound = 3;
inline constexpr int32_t kShellAccessDenied = 5;
inline constexpr int32_t kShellNoAssociation = 31;
inline constexpr int32_t kShellOk = 42;

inline bool shellSucceeded(int32_t code) { return code > 32; }

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Opens the file with the program the desktop associates with it.
    virtual int32_t openFile(const QString& path) = 0;
    // Lets the user choose the program ("Open with"); kShellNoAssociation when
    // the desktop offers no chooser.
    virtual int32_t openWithChooser(const QString& path) = 0;
    // Shows the file manager at the item's folder with the item selected.
    virtual int32_t showInFileManager(const QString& path) = 0;
    // Shows the desktop's properties window of the item.
    virtual int32_t showProperties(const QString& path) = 0;
    // Opens a link such as a "mailto:" URL with its handler.
    virtual int32_t openLink(const QUrl& link) = 0;
    // Asks for a folder, starting at startFolder (ignored when empty); returns
    // the chosen path, "" when cancelled or when no dialog can be shown.
    virtual QString browseForFolder(const QString& startFolder) = 0;
};

// The installed services; without an installed one, the plain system services
// (which cannot show a folder dialog).
DesktopServices& desktopServices();
// Installs d (not owned); nullptr restores the default.
void setDesktopServices(DesktopServices* d);

}  // namespace brindle::platform
