#pragma once
// "Prepare file list": the source folder becomes the file list.

#include <QString>

#include <cstdint>

#include "app/command_context.h"
#include "filelist/file_grid.h"
#include "filelist/folder_scan.h"

namespace brindle {

// What the load needs of the main window besides the command context.
class LoadWindow {
public:
    virtual ~LoadWindow() = default;
    // Writes the normalised text into the source folder field.
    virtual void setSourceText(const QString& text) = 0;
    // Shows the system-folder warning listing `folders`; true only after "Yes".
    virtual bool allowSystemFolders(const QString& folders) = 0;
};

struct LoadRequest {
    QString sourceText;  // the source folder field as typed
    ScanOptions scan;    // masks and the subfolders box
};

enum class LoadOutcome {
    NoFolder,   // the field is empty: nothing changed
    Declined,   // "No!" in the system-folder warning: nothing changed
    ListEmpty,  // mode 4: no rows (also after a cancel or a folder that cannot be read)
    ListReady,  // mode 3: the rows are shown
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::NoFolder;
    QString sourceText;  // the normalised field text
    int32_t files = 0;
};

// The field text as the load uses it: without leading and trailing blanks, and
// ending in the separator unless empty.
QString normalizedSourceFolder(const QString& text);

// The name the files of the chosen folder get as "Folder": its last component,
// "" for the root.
QString rootFolderName(const QString& folder);

// Whether "Settings"/"CheckForSystemFolders" asks for the warning: the value 1.
// A value that is not a number counts as 1, so a damaged setting never blocks
// loading and never silences the warning.
int16_t checkForSystemFoldersValue();
void setCheckForSystemFolders(bool on);

// The whole load. Masks are checked before anything is cleared, so an invalid
// mask raises its error (93) with the list and the mode as they were. An error
// during the scan leaves the list empty in mode 4, then passes on. Does not touch
// gSettingsChanged, the pattern or the output settings.
LoadResult LoadFileList(FileGrid& grid, const LoadRequest& request, LoadWindow& window, const CommandContext& ctx);

}  // namespace brindle
