/*
 * Undo's folder removal: the name is read without following links, and only a folder whose
 * identity still matches the recorded one reaches rmdir.
 */
#include "platform/created_folders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"

namespace brindle::platform {

bool removeEmptyFolder(const QString& path, const FileId& created)
{
    QByteArray native;
    if (!systemPath(path, native))
        return false;
    FileId now;
    EntryFacts facts;
    if (!identityAt(AT_FDCWD, native.constData(), false, now, &facts))
        return false;
    // A link, a file or another folder now under the name gives ESTALE.
    if (!S_ISDIR(facts.mode) || !sameFolderOver(created, now)) {
        errno = ESTALE;
        return false;
    }
    // The system refuses a folder that holds anything.
    return ::rmdir(native.constData()) == 0;
}

}  // namespace brindle::platform
