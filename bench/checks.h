#pragma once
// What each stage must have done, checked after its clock has stopped. Each
// returns "" when the result is right, else what is wrong with it.

#include <QDate>
#include <QString>

#include <string>
#include <vector>

#include "filelist/file_grid.h"

namespace bench {

// Bytes of UTF-16 text the rows' file names hold.
int64_t nameTextBytes(const brindle::FileGrid& g);

// Every file of diskFiles (full paths) is one row and every row one of them,
// with the size and the modification time (in local time, to the second) the
// disk has.
QString checkLoadAgainstDisk(const brindle::FileGrid& g, const std::vector<std::string>& diskFiles);

QString checkDefaultPreview(const brindle::FileGrid& g);
// Every row's new name is the one worked out here from the seven-item
// pattern's definition (sevenItemPattern()), with the file's date read from
// disk and the counter following the grid's display order.
QString checkSevenItemPreview(const brindle::FileGrid& g);

// Names worked out from the patterns' definitions, independently of the
// engine: the seven-item pattern, the lower-cased extension, and the counter
// prefix. Trailing dots and blanks are dropped, as for every new name.
QString expectedSevenItemName(const QString& sourceName, const QDate& fileDay, int counter);
QString expectedLowerExtensionName(const QString& sourceName);
QString expectedCounterPrefixName(const QString& sourceName, int counter);
// Every row is marked done and its file is at folder + new name, and the old
// name is free (in place) or still taken (copy).
QString checkRenamedInPlace(const brindle::FileGrid& g);
QString checkCopied(const brindle::FileGrid& g, const QString& sourceFolder, const QString& outputFolder);
// Every row is an ordinary row again and its file has its old name back.
QString checkUndone(const brindle::FileGrid& g);

}  // namespace bench
