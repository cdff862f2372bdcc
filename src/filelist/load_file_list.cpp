/*
 * Runs the checks and the work of loading a source folder into the file grid, and the messages
 * around them. prepareLoad writes the normalised folder back to the field, validates both masks
 * and, when the stored CheckForSystemFolders value is 1, asks before loading a system folder.
 * loadFolder then empties the grid, scans the folder into it and returns the outcome, what was
 * left out and the file count. announceLoadEnd takes that result and tells the user about a
 * missing folder or left-out entries.
 */
#include "filelist/load_file_list.h"

#include <QDir>

#include <algorithm>

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "app/prompts.h"
#include "app/settings_store.h"
#include "filelist/mask_list.h"
#include "filelist/system_folder.h"
#include "platform/folder_listing.h"
#include "platform/local_time.h"
#include "platform/names.h"

namespace brindle {

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kKey = QStringLiteral("CheckForSystemFolders");

// A mask the user typed wrong is their mistake, not a fault of the program:
// the message names the field and the mask, and the load does not start.
bool maskAccepted(const QString& mask, const QString& fieldName)
{
    // A mask of blanks only filters nothing, so it is accepted without being compiled.
    if (maskIsBlank(mask))
        return true;
    const ErrorScope scope("mCommon.ValidateMask(str)", [&] { return errValues(mask); });
    try {
        // validate compiles every part, so an invalid part raises here even if no name would ever
        // reach it.
        MaskList(mask).validate();
        return true;
    } catch (const AppError& e) {
        // Only the invalid-pattern error turns into a message; any other error goes on to the
        // caller unchanged.
        if (e.number != kErrInvalidPattern)
            throw;
        forgetCaughtError();
    }
    prompts().message(msgInvalidMask(fieldName, mask), MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

void showEmptyList(FileGrid& grid, const CommandProgress& progress)
{
    grid.clearRecords();
    grid.redisplay();
    progress.showFileCount(QStringLiteral("Total 0 files"));
}

}  // namespace

QString msgInvalidMask(const QString& fieldName, const QString& mask)
{
    const QString field = fieldName.isEmpty() ? QString() : fieldName + QLatin1Char(' ');
    return QStringLiteral("The %1mask \"%2\" is not a valid pattern.\r\n"
                          "A \"[\" needs its \"]\", and a range such as [a-z] must run upwards.")
        .arg(field, mask);
}

QString msgSourceFolderMissing(const QString& folder)
{
    return QStringLiteral("The source folder %1 does not exist.").arg(folder);
}

QString msgLeftOut(const LeftOut& leftOut)
{
    QString text = QStringLiteral("Not in the file list:");
    const qsizetype links = leftOut.linkedSystemFolders.size();
    // With 12 links, 10 are named and 12 - 10 = 2 gives "and 2 more links"; 11 gives "and 1 more
    // link"; 10 or fewer leave nothing to count.
    for (qsizetype i = 0; i < std::min(links, qsizetype(kLeftOutLinksNamed)); ++i)
        text += QStringLiteral("\r\n- %1: a link into a system folder")
                    .arg(platform::displayName(leftOut.linkedSystemFolders[i]));
    // A tree full of such links would give a message taller than any
    // screen: the first ones show what they are, the rest are counted.
    if (const qsizetype more = links - kLeftOutLinksNamed; more == 1)
        text += QStringLiteral("\r\n- and 1 more link into a system folder");
    else if (more > 1)
        text += QStringLiteral("\r\n- and %1 more links into system folders").arg(more);
    if (leftOut.unreadableFolders > 0)
        text += QStringLiteral("\r\n- %1 folder(s) that could not be opened").arg(leftOut.unreadableFolders);
    if (leftOut.unreadableEntries > 0)
        text += QStringLiteral("\r\n- %1 entries whose details could not be read").arg(leftOut.unreadableEntries);
    return text;
}

void announceLoadEnd(const QString& folder, const LoadResult& result)
{
    if (result.outcome == CommandOutcome::Cancelled)
        return;
    const QString path = withoutTrailingSeparator(folder);
    // Only an empty result leads to the existence check, and the missing-folder message then
    // replaces the left-out list; an empty path skips the check.
    if (result.outcome == CommandOutcome::NothingFound && !path.isEmpty() && !folderExists(path)) {
        prompts().message(msgSourceFolderMissing(folder), MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    if (result.leftOut.any())
        prompts().message(msgLeftOut(result.leftOut), MsgIcon::Exclamation, MsgButtons::Ok);
}

QString normalizedSourceFolder(const QString& text)
{
    const QString trimmed = trimBlanks(text);
    // An empty or already absolute text only gets its ending separator, e.g. "  /home/a  " becomes
    // "/home/a/"; with the working folder /w, "x/../y" becomes "/w/y/".
    if (trimmed.isEmpty() || trimmed.startsWith(platform::kPathSeparator))
        return withTrailingSeparator(trimmed);
    // A relative folder means what it means to a shell started here; the run
    // and undo only ever work on full paths, which do not move with the
    // program's working folder.
    return withTrailingSeparator(QDir::cleanPath(QDir::currentPath() + platform::kPathSeparator + trimmed));
}

QString rootFolderName(const QString& folder)
{
    return lastFolderOf(withoutTrailingSeparator(folder), QString(platform::kPathSeparator));
}

int16_t checkForSystemFoldersValue()
{
    bool ok = false;
    const double v = settingsStore().read(kSection, kKey, QStringLiteral("1")).trimmed().toDouble(&ok);
    // A missing entry reads as "1". Text that does not parse, or a number outside the int16 range,
    // also gives 1; other numbers are truncated, so "2.7" gives 2 and asks for no warning.
    if (!ok || v < -32768 || v > 32767)
        return 1;
    return static_cast<int16_t>(v);
}

void setCheckForSystemFolders(bool on)
{
    settingsStore().write(kSection, kKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<QString> prepareLoad(const LoadRequest& request, LoadInteraction& interaction)
{
    const QString folder = normalizedSourceFolder(request.sourceText);
    interaction.setSourceText(folder);
    if (folder.isEmpty())
        return std::nullopt;

    // An invalid include mask stops the checks before the exclude mask is checked, so at most one
    // message shows.
    if (!maskAccepted(request.scan.includeMask, QStringLiteral("include")) ||
        !maskAccepted(request.scan.excludeMask, QStringLiteral("exclude")))
        return std::nullopt;

    const QString folders = systemFoldersConcernedBy(folder);
    // The warning is asked only when the folder concerns system folders and the setting is exactly
    // 1; any answer but "Yes" stops the load.
    if (!folders.isEmpty() && checkForSystemFoldersValue() == 1 && !interaction.allowSystemFolders(folders))
        return std::nullopt;
    return folder;
}

LoadResult loadFolder(FileGrid& grid, const QString& folder, const ScanOptions& options,
                      const CommandProgress& progress)
{
    grid.clearRecords();
    grid.redisplay();
    platform::forgetLocalTimeSpans();
    ScanOptions scanOptions = options;
    // Linked system folders can only be met when subfolders are scanned. They stay left out only
    // while the warning is on and the source itself is not a system folder.
    if (scanOptions.subfolders && scanOptions.leaveOutLinkedSystemFolders)
        scanOptions.leaveOutLinkedSystemFolders =
            checkForSystemFoldersValue() == 1 && systemFoldersConcernedBy(folder).isEmpty();
    FolderScan scan(grid, scanOptions, progress);
    LoadResult result;
    try {
        result.outcome = runCancellable([&] {
            scan.scanTree(rootFolderName(folder), folder);
            return grid.recordCount() > 0 ? CommandOutcome::Completed : CommandOutcome::NothingFound;
        });
    } catch (...) {
        // The error is taken before the list is emptied and then rethrown, so the caller sees the
        // scan's error.
        const std::exception_ptr error = passedOnError();
        showEmptyList(grid, progress);
        std::rethrow_exception(error);
    }
    result.leftOut = scan.leftOut();
    // Any outcome but Completed ends with an empty grid and "Total 0 files", and files stays 0.
    if (result.outcome != CommandOutcome::Completed) {
        showEmptyList(grid, progress);
        return result;
    }
    grid.redisplay();
    platform::returnFreedMemory();
    result.files = scan.filesFound();
    return result;
}

}  // namespace brindle
