#pragma once
// What each stage must have done, checked after its clock has stopped. Each
// returns "" when the result is right, else what is wrong with it.

#include <QString>

#include "filelist/file_grid.h"

namespace bench {

// Bytes of UTF-16 text the rows' file names hold.
int64_t nameTextBytes(const brindle::FileGrid& g);

QString checkDefaultPreview(const brindle::FileGrid& g);
// Every row has a new name, different from its old one, and no two rows of one
// folder share one.
QString checkSevenItemPreview(const brindle::FileGrid& g);
// Every row is marked done and its file is at folder + new name, and the old
// name is free (in place) or still taken (copy).
QString checkRenamedInPlace(const brindle::FileGrid& g);
QString checkCopied(const brindle::FileGrid& g, const QString& sourceFolder, const QString& outputFolder);
// Every row is an ordinary row again and its file has its old name back.
QString checkUndone(const brindle::FileGrid& g);

}  // namespace bench
