#pragma once
// Small helpers on texts that are paths, file names and name parts. Their
// results at the edges are relied on by the new-name computation and the run,
// so they are exact: every comparison is case-sensitive and a delimiter is
// used exactly as given.
//
// On this platform the path separator is platform::kPathSeparator ("/") and the file
// system root (platform::kRoot) plays the part of a drive root.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace brindle {

// A text cut at every occurrence of the delimiter: n occurrences give n + 1
// parts (empty parts included); an empty text gives no parts; an empty
// delimiter gives the whole text as one part.
QStringList splitParts(const QString& text, const QString& delimiter);

// True when the text holds one of \ / : * ? " < > | ; then it first warns the
// user with a message box listing them.
bool containsInvalidFileChars(const QString& text);
// The text with those characters left out; shows nothing.
QString withoutInvalidFileChars(const QString& text);

// The last part after the delimiter; "" when the delimiter does not occur.
// Callers pass platform::kPathSeparator to get the last folder of a path.
QString lastFolderOf(const QString& text, const QString& delimiter);
// Same rule as lastFolderOf; callers pass "." to get a file's extension.
QString fileExtension(const QString& text, const QString& delimiter);
// The parts before the last one, joined with "."; the text unchanged when the
// delimiter does not occur. Callers pass "." to get a file's name part.
QString fileBaseName(const QString& text, const QString& delimiter);

// The path without one trailing separator.
QString withoutTrailingSeparator(const QString& path);
// The path with a trailing separator; "" stays "".
QString withTrailingSeparator(const QString& path);

// Whether something occupies the exact name (a file counts as a folder too).
// The root is taken without a look; any other name that ends in a separator
// gives false. No wildcard matching; a dangling link counts as existing.
bool folderExists(const QString& folderPath);
// Whether something (file or folder) occupies the exact name; a name that
// ends in a separator gives false.
bool fileExists(const QString& filePath);

// The text up to, not including, its first NUL character.
QString textBeforeNul(const QString& text);

// A file size from the two signed 32-bit halves a directory entry reports:
// the low half read as unsigned, plus the high half times 2^32 when it is
// greater than 0.
int64_t fileSizeFromHalves(int32_t sizeHigh, int32_t sizeLow);

}  // namespace brindle
