#pragma once
// "Prepare file list": the source folder becomes the file list.

#include <QString>

#include <cstdint>
#include <optional>

#include "app/command_progress.h"
#include "app/long_command.h"
#include "filelist/file_grid.h"
#include "filelist/folder_scan.h"

namespace brindle {

// What the load's checks show the user and ask of them: the cleaned folder
// text goes back into the source folder field, and a system folder is loaded
// only once the user allows it. The main window answers through its field and
// the system-folder warning; tests and the benchmark answer themselves.
class LoadInteraction {
public:
    virtual ~LoadInteraction() = default;
    // Writes the normalised text into the source folder field.
    virtual void setSourceText(const QString& text) = 0;
    // Shows the system-folder warning listing `folders`; true only after "Yes".
    virtual bool allowSystemFolders(const QString& folders) = 0;
};

struct LoadRequest {
    QString sourceText;  // the source folder field as typed
    ScanOptions scan;    // masks and the subfolders box
};

struct LoadResult {
    CommandOutcome outcome = CommandOutcome::NothingFound;  // Completed: the list holds rows
    int32_t files = 0;
    LeftOut leftOut;  // what the scan met but could not list
};

// The field text as the load uses it: without leading and trailing blanks, and
// ending in the separator unless empty. A relative folder is taken from the
// program's working folder, as a shell takes it, and becomes a full path.
QString normalizedSourceFolder(const QString& text);

// The name the files of the chosen folder get as "Folder": its last component,
// "" for the root.
QString rootFolderName(const QString& folder);

// Whether "Settings"/"CheckForSystemFolders" asks for the warning: the value 1.
// A value that is not a number counts as 1, so a damaged setting never blocks
// loading and never silences the warning.
int16_t checkForSystemFoldersValue();
void setCheckForSystemFolders(bool on);

// The checks before a load, under the load's handler: the field text
// normalised and written back into the field; nothing more for an empty field;
// the masks validated (an invalid one is named in a message and the load does
// not start, the list and the mode as they were); the system-folder warning
// when it applies. Returns the folder to load, or nothing when the load must
// not start.
std::optional<QString> prepareLoad(const LoadRequest& request, LoadInteraction& interaction);

// What the user is told once a load has ended and the window shows its
// closing mode: a source folder that does not exist is said so, rather than
// left to look like an empty one; what the scan left out is named, so no
// file goes missing from the list unsaid.
void announceLoadEnd(const QString& folder, const LoadResult& result);

// "The include mask [z-a] is not a valid pattern." and what makes one valid;
// fieldName is "include" or "exclude", or empty for the check-by-mask dialog's
// one mask ("The mask [z-a] ...").
QString msgInvalidMask(const QString& fieldName, const QString& mask);
QString msgSourceFolderMissing(const QString& folder);  // "The source folder F does not exist."
// "Not in the file list:" and a line for each thing left out: the first
// kLeftOutLinksNamed links into system folders by name, then how many more.
QString msgLeftOut(const LeftOut& leftOut);
inline constexpr int kLeftOutLinksNamed = 10;

// The load's work: empties the list, then scans `folder` into it. Completed
// when the list holds rows, NothingFound when the folder held no matching
// file, Cancelled when a cancel request stopped the scan (the list stays
// empty). An error during the scan leaves the list empty and passes on. Does
// not touch gRulesChanged, the pattern or the output settings. Folders linked
// into system folders are left out unless the source itself is one the user
// allowed, or the warning is switched off.
LoadResult loadFolder(FileGrid& grid, const QString& folder, const ScanOptions& options,
                      const CommandProgress& progress);

}  // namespace brindle
