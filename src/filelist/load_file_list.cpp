#include "filelist/load_file_list.h"

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "app/settings_store.h"
#include "filelist/mask_list.h"
#include "filelist/system_folder.h"
#include "platform/names.h"

namespace brindle {

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kKey = QStringLiteral("CheckForSystemFolders");

void validateMask(const QString& mask)
{
    if (maskIsBlank(mask))
        return;
    errGuard("mCommon.ValidateMask(str)", [&] { return errValues(mask); },
             [&] { MaskList(mask).validate(); });
}

void showEmptyList(FileGrid& grid, const CommandContext& ctx)
{
    grid.clearRecords();
    grid.redisplay();
    ctx.countText(QStringLiteral("Total 0 files"));
    ctx.mode(4);
}

}  // namespace

QString normalizedSourceFolder(const QString& text)
{
    return NormalizePath(trimBlanks(text));
}

QString rootFolderName(const QString& folder)
{
    return SplitingFolder(GetPathWithNoSlash(folder), QString(platform::kSep));
}

int16_t checkForSystemFoldersValue()
{
    bool ok = false;
    const double v = settingsStore().read(kSection, kKey, QStringLiteral("1")).trimmed().toDouble(&ok);
    if (!ok || v < -32768 || v > 32767)
        return 1;
    return static_cast<int16_t>(v);
}

void setCheckForSystemFolders(bool on)
{
    settingsStore().write(kSection, kKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

LoadResult LoadFileList(FileGrid& grid, const LoadRequest& request, LoadWindow& window, const CommandContext& ctx)
{
    LoadResult result;
    result.sourceText = normalizedSourceFolder(request.sourceText);
    window.setSourceText(result.sourceText);
    if (result.sourceText.isEmpty())
        return result;

    validateMask(request.scan.includeMask);
    validateMask(request.scan.excludeMask);

    const QString folders = SystemFolder(result.sourceText);
    if (!folders.isEmpty() && checkForSystemFoldersValue() == 1 && !window.allowSystemFolders(folders)) {
        result.outcome = LoadOutcome::Declined;
        return result;
    }

    grid.clearRecords();
    grid.redisplay();
    ctx.mode(2);
    gCancel = false;

    FolderScan scan(grid, request.scan, ctx);
    try {
        scan.ShowDir3_FillPreview(rootFolderName(result.sourceText), result.sourceText);
    } catch (...) {
        // Never leave the window busy: the list is emptied and the error goes on.
        gCancel = false;
        showEmptyList(grid, ctx);
        throw;
    }

    if (grid.recordCount() == 0 || gCancel) {
        gCancel = false;
        showEmptyList(grid, ctx);
        result.outcome = LoadOutcome::ListEmpty;
        return result;
    }
    grid.redisplay();
    ctx.mode(3);
    result.outcome = LoadOutcome::ListReady;
    result.files = scan.filesFound();
    return result;
}

}  // namespace brindle
