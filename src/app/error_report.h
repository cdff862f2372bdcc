#pragma once
// The error report file: every reported error is appended to ErrorReport.txt
// in a folder named after the program inside the user's documents folder (the
// home folder when the desktop names none), so that the user can mail it to
// support. A new file starts with a line naming the support address and a
// line holding one blank; each report is the error text followed by lines
// about the program and the machine, closed by two empty lines. Lines end in
// CR LF; the text is UTF-8, so that paths and descriptions in any script
// arrive as they were.
//
// The facts the lines print (folders, free space, the program file, the
// system) come through errorReportFacts(), so tests can check exact bytes.

#include <QString>

#include <cstdint>
#include <functional>

#include "platform/system_info.h"

class QFile;

namespace brindle {

inline const QString kErrorReportFileName = QStringLiteral("ErrorReport.txt");
// The label of the report's line on the runtime-library check at start-up.
inline const QString kRuntimeLineLabel = QStringLiteral("Runtime library: ");

struct ErrorReportFacts {
    // The user's documents folder without a trailing separator; "" when unknown.
    std::function<QString()> documentsFolder;
    // The folder of the program's executable, and its file name without extension.
    std::function<QString()> programFolder;
    std::function<QString()> executableName;
    // The executable's size in bytes; 0 when it cannot be found.
    std::function<int64_t()> executableSize;
    // Free bytes of the volume holding a path; 0 when unknown.
    std::function<int64_t(const QString&)> freeBytes;
    std::function<platform::SystemVersion()> systemVersion;
    // The retry of a refused open: a steady clock in milliseconds and a pause.
    std::function<int64_t()> steadyMilliseconds;
    std::function<void(int milliseconds)> pause;
};
ErrorReportFacts& errorReportFacts();

// The folder reports go to: the documents folder, "/", the program's title.
QString errorReportFolder();

// Appends one report holding errorText (which ends with its own CR LF). An
// empty text writes nothing and counts as done. A folder that cannot be
// created or a file that cannot be opened within a little over a second
// writes nothing; a failure while writing keeps the lines already written.
// Returns false in those cases; never raises, and leaves the error being
// reported as it was.
bool writeErrorReport(const QString& errorText, const QString& fileName = kErrorReportFileName);

// Opens the path for appending (creating the file), retrying every 200 ms
// until more than one second has passed. Returns whether it opened.
bool openForAppendWithRetry(QFile& file);

// The size texts of the report. sizeInBytes: the count with the user's digit
// grouping and "bytes" (1,234,567 bytes). roundedSize: three significant
// characters, cut not rounded, and the unit (1.50 KB, 117 MB, 0.97 KB for
// 1000). sizeText: the rounded size and, when `withBytes`, the count in
// parentheses; below 1000 bytes only the count.
QString sizeInBytes(int64_t bytes);
QString roundedSize(int64_t bytes);
QString sizeText(int64_t bytes, bool withBytes);
// The report's free-space text of the volume holding the path.
QString freeSpaceText(const QString& path);
// The report's size text of the program's executable.
QString executableSizeText(bool withBytes);
// The report's "OS: " line without its line end.
QString systemLine(const platform::SystemVersion& v);

}  // namespace brindle
