#pragma once
// Whether a folder tells names apart by letter case. Linux file systems mostly
// do, but FAT and exFAT cards, SMB shares, ext4 and tmpfs folders marked
// casefold and some FUSE mounts do not, and one run may meet both kinds.
// Every "same name in this folder?" question of a run or undo goes here.

#include <QString>

#include "platform/open_folders.h"

namespace brindle::platform {

// Asks the system about the folder open as `descriptor`: the file-system type
// first, then the casefold flag, and where neither tells (FUSE, NFS), whether
// a listed name is also found under another spelling. A folder that cannot be
// asked, or holds no name with a letter, counts as telling case apart.
bool probeFoldsCase(int descriptor);

// Whether `a` and `b` name one entry of `folder`: equal, or equal ignoring
// case where the folder folds case. The folder is asked only for names that
// differ in case alone, once per folder for the life of `folders` (one run or
// one undo).
bool sameNameIn(OpenFolders& folders, const QString& folder, const QString& a, const QString& b);

}  // namespace brindle::platform
