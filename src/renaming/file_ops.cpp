/*
 * Wraps the platform's no-replace move, copy and delete calls with error scopes and identity
 * checks. Each operation has a folder-and-name form that works through an OpenFolders, and a
 * full-path form. The full-path form splits its paths and passes a fresh OpenFolders to the first
 * form. After a move, the caller's FileId is brought up to date so that later holdsFile checks
 * expect what the move left. Folder creation swallows every error and reports only through its
 * result or its list of created folders.
 */
#include "renaming/file_ops.h"

#include <QStringList>

#include <cerrno>

#include "app/drives.h"
#include "app/error.h"
#include "app/path_helpers.h"
#include "platform/file_calls.h"
#include "platform/folder_listing.h"
#include "platform/names.h"

namespace brindle {

bool isSafeFinalName(const QString& name)
{
    // "a/b" fails the separator test and "." fails outright, but "..." passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(platform::kPathSeparator) && !name.contains(QChar(0));
}

namespace {

void splitPath(const QString& path, QString& folder, QString& name)
{
    // With no separator lastIndexOf gives -1, so the folder is empty and the name is the whole
    // path. "/x/y.txt" gives "/x/" and "y.txt", and folder + name rebuilds the path.
    const qsizetype cut = path.lastIndexOf(platform::kPathSeparator);
    folder = path.left(cut + 1);
    name = path.mid(cut + 1);
}

}  // namespace

bool holdsFile(platform::OpenFolders& folders, const QString& folder, const QString& name,
               const platform::FileId& expected, bool* isLink, platform::FileId* found)
{
    platform::EntryStatus status;
    // An unknown identity fails at once, without asking the file system.
    if (!expected.known() || !platform::entryStatus(folders, folder, name, status))
        return false;
    // *found is set before the comparison, so it reports the identity found even when holdsFile
    // returns false.
    if (found)
        *found = status.id;
    if (!platform::sameFileOver(expected, status.id))
        return false;
    // *isLink is written only when the file matches.
    if (isLink)
        *isLink = status.isLink;
    return true;
}

bool folderStillListed(platform::OpenFolders& folders, const QString& folder)
{
    // When descriptorOf fails, only these three errno values count as no longer listed; any other
    // failure, such as a refused permission, is treated as still listed.
    return folders.descriptorOf(folder) >= 0 || (errno != ESTALE && errno != ENOTDIR && errno != ELOOP);
}

namespace {

// After the program's own move: where the file system keeps no birth time,
// the move itself set the change time, which the next check must expect.
void renewAfterMove(platform::OpenFolders& folders, const QString& folder, const QString& name,
                    platform::FileId* id)
{
    platform::EntryStatus status;
    // The identity is kept as it is when it has a birth time, or when the entry can no longer be
    // read.
    if (id && !id->hasBirthTime() && platform::entryStatus(folders, folder, name, status))
        *id = status.id;
}

}  // namespace

bool moveFile(platform::OpenFolders& folders, const QString& fromFolder, const QString& fromName,
              const QString& toFolder, const QString& toName, platform::FileId* newId)
{
    const ErrorScope scope("wUnicode.MoveFile(lpExistingFileName,lpNewFileName)",
                           [&] { return errValues(fromFolder + fromName, toFolder + toName); });
    // A failed move returns before the identity is renewed, so *newId keeps what the platform call
    // left in it.
    if (!platform::moveNoReplace(folders, fromFolder, fromName, toFolder, toName, newId))
        return false;
    renewAfterMove(folders, toFolder, toName, newId);
    return true;
}

bool moveFile(const QString& sourcePath, const QString& targetPath)
{
    QString fromFolder, fromName, toFolder, toName;
    splitPath(sourcePath, fromFolder, fromName);
    splitPath(targetPath, toFolder, toName);
    platform::OpenFolders folders;
    return moveFile(folders, fromFolder, fromName, toFolder, toName);
}

bool deleteFile(platform::OpenFolders& folders, const QString& folder, const QString& name)
{
    const ErrorScope scope("wUnicode.DeleteFile(lpExistingFileName)", [&] { return errValues(folder + name); });
    return platform::deleteFileEntry(folders, folder, name);
}

bool deleteFile(const QString& path)
{
    QString folder, name;
    splitPath(path, folder, name);
    platform::OpenFolders folders;
    return deleteFile(folders, folder, name);
}

bool copyOrMoveFile(platform::OpenFolders& folders, const QString& fromFolder, const QString& fromName,
                    const QString& toFolder, const QString& toName, OutputMode mode, platform::FileId* resultId,
                    platform::FileId* othersId)
{
    const ErrorScope scope("wUnicode.CopyMoveFile(lpExistingFileName,lpNewFileName)",
                           [&] { return errValues(fromFolder + fromName, toFolder + toName); });
    switch (mode) {
    case OutputMode::RenameInPlace:
    case OutputMode::Move:
        if (!platform::moveNoReplace(folders, fromFolder, fromName, toFolder, toName, resultId, othersId))
            return false;
        // Only a move is renewed; a copy's identity stays as it was right after the copy.
        renewAfterMove(folders, toFolder, toName, resultId);
        return true;
    case OutputMode::Copy:
        return platform::copyNoReplace(folders, fromFolder, fromName, toFolder, toName,
                                       resultId);
    // Any other mode fails without touching the file system.
    default:
        return false;
    }
}

bool copyOrMoveFile(const QString& sourcePath, const QString& targetPath, OutputMode mode)
{
    QString fromFolder, fromName, toFolder, toName;
    splitPath(sourcePath, fromFolder, fromName);
    splitPath(targetPath, toFolder, toName);
    platform::OpenFolders folders;
    // The platform call is always handed an identity to fill, which this form then drops.
    platform::FileId ignored;
    return copyOrMoveFile(folders, fromFolder, fromName, toFolder, toName, mode, &ignored);
}

bool createFolder(const QString& path)
{
    try {
        return platform::createOneFolder(path);
    } catch (...) {
        // A raised error is dropped, so the caller sees only false.
        forgetCaughtError();
        return false;
    }
}

void createMissingFolders(const QString& path, std::vector<platform::CreatedFolder>* created)
{
    try {
        if (path.isEmpty())
            return;
        // With / as separator, "/a/b" splits into "", "a" and "b", and the walk tries "/", then
        // "/a", then "/a/b".
        const QStringList parts = path.split(platform::kPathSeparator);
        QString prefix;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i == 0)
                prefix = parts[0] + platform::kPathSeparator;
            else if (i == 1)
                prefix += parts[1];
            else
                prefix += platform::kPathSeparator + parts[i];
            // A relative first level ("Out/") has no mount and stops the walk.
            if (!driveProblemMessage(prefix).isEmpty())
                return;
            // Existing levels are skipped. A level that fails to be created does not stop the
            // walk, and the deeper levels are then tried in turn.
            if (!folderExists(prefix) && createFolder(prefix) && created) {
                platform::CreatedFolder made{prefix, {}};
                // A level is recorded only when its identity can be read back.
                if (platform::folderIdOf(prefix, made.id))
                    created->push_back(made);
            }
        }
    } catch (...) {
        // Creating output folders is best effort: the operation into a folder
        // that is still missing fails and is reported by the run.
        forgetCaughtError();
    }
}

}  // namespace brindle
