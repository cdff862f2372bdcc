#pragma once
// Folders a run creates for its output, and their removal by undo: a folder
// goes only when it is still the one created (identity) and empty.

#include <QString>

#include "platform/file_id.h"

namespace brindle::platform {

// A folder a run created (a full path without a trailing separator), with the
// identity it had then.
struct CreatedFolder {
    QString path;
    FileId id;
};

// Removes the folder `path` when it is the folder `created` (not a link to
// it, not another folder made under its name since) and empty. False with
// errno otherwise (ENOTEMPTY while it holds anything, ESTALE when another
// object has the name).
bool removeEmptyFolder(const QString& path, const FileId& created);

}  // namespace brindle::platform
