#pragma once
// File calls that never replace an existing file or folder. Every call reports
// failure through its result; errno holds the reason after a failure.
//
// The calls of a run name a file as a folder and a name in it and work relative
// to the folder's descriptor, which OpenFolders opens once per folder: the
// system then resolves the folder's path once, not once per file. The
// full-path forms split the path at its last separator.
//
// A name that is empty, holds NUL or holds the separator names nothing: every
// call refuses it (EINVAL) instead of letting the system see another name.
// Whether a name is taken is asked with pathTaken (platform/file_system.h) or
// entryStatus.

#include <QByteArray>
#include <QString>

#include "platform/file_id.h"
#include "platform/open_folders.h"

namespace brindle::platform {

// What one directory entry is: its own identity (a link's own, not its
// target's) and whether it is a link.
struct EntryStatus {
    FileId id;
    bool isLink = false;
};

// The status of `name` in `folder`; false with errno when nothing has that name.
bool entryStatus(OpenFolders& folders, const QString& folder, const QString& name, EntryStatus& out);

// Whether the link `name` in `folder` holds a relative target (one that
// depends on the folder the link is in); false for anything else.
bool linkTargetIsRelative(OpenFolders& folders, const QString& folder, const QString& name);

// Renames or moves a file (or a link) to a new name, also onto another file
// system; fails (EEXIST) when the new name is taken. A target name that is the
// very entry of the source succeeds: the same folder and the same name, or, on
// a folder that ignores case, a name equal ignoring case that the folder does
// not list as it is written; a change of letter case then goes through a fresh
// temporary name in the same folder. Two names of one file (hard links) are
// two entries: the target is taken.
//
// Within one file system no data are copied. Where the system lacks the
// no-replace rename and hard links (FUSE, SMB, some NFS), the new name is
// reserved by an exclusive create and the file renamed over that empty
// placeholder; see docs/architecture.md for what that costs.
//
// The moved entry keeps its identity, except across file systems, where a new
// file is made, and where the placeholder fallback ran (such file systems may
// number the entry anew): the identity it has then goes to *newId (when given).
// Across file systems a source with other names (hard links) stays under
// them with one name less: the identity it then has goes to *othersId (when
// given; left as it is when the source had no other name).
bool moveNoReplace(OpenFolders& folders, const QString& fromFolder, const QString& fromName,
                   const QString& toFolder, const QString& toName, FileId* newId = nullptr,
                   FileId* othersId = nullptr);
bool moveNoReplace(const QString& from, const QString& to);

// Writes a new file with the content of an existing one (links followed) and,
// where the target keeps them, its permission bits and times (a refusal there
// does not fail the copy); fails when the new name is taken. The content is
// written under a temporary name in the target folder (".brindle-partial-"
// with the process id and a counter) and takes its final name only when
// complete; a failed copy removes it. The new file's identity goes to *copyId
// (when given).
bool copyNoReplace(OpenFolders& folders, const QString& fromFolder, const QString& fromName,
                   const QString& toFolder, const QString& toName, FileId* copyId = nullptr);
bool copyNoReplace(const QString& from, const QString& to);

// Removes one file (or link); never a folder.
bool deleteFileEntry(OpenFolders& folders, const QString& folder, const QString& name);
bool deleteFileEntry(const QString& path);

// Creates one folder level; fails when the name is taken or the parent missing.
bool createOneFolder(const QString& path);

}  // namespace brindle::platform
