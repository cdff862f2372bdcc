#pragma once
// One grid record per file: what the scan found, the name the pattern makes,
// and the one-level undo state of the last run. There is no other store of a
// file's state.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/file_id.h"
#include "filelist/output_mode.h"

namespace brindle {

// Item positions of a record, also the grid's column numbers.
enum FileItem : int {
    ItemPath = 0,        // folder holding the file, ending in the separator
    ItemSize = 1,        // size in bytes
    ItemType = 2,        // file type name
    ItemDate = 3,        // last-write time, local, "yyyy.mm.dd hh:mm:ss"
    ItemCheck = 4,       // check box
    ItemSourceName = 5,  // the file's name with extension
    ItemStatus = 6,      // status marker
    ItemNewName = 7,     // previewed name; after a successful run the file's name
    ItemFolder = 8,      // name of the folder holding the file (hidden)
    ItemOriginalName = 9,    // name before the last run (hidden)
    ItemNewNameBeforeAside = 10,       // new name saved while undo moves a file aside (hidden)
    ItemTargetFolder = 11,    // destination folder of a copy or move (hidden)
    ItemRunMode = 12,       // output mode of the last run (hidden)
    ItemPlannedName = 13,// the pattern's name when a numbered one was used (hidden)
    ItemCount = 14
};

// A local wall-clock time to the second, kept as seconds of a calendar that has
// no time zone, so that rows stay small and sorting is a plain comparison.
struct LocalStamp {
    static constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
    int64_t secs = kNone;

    bool valid() const { return secs != kNone; }
    static LocalStamp fromParts(int year, int month, int day, int hour, int minute, int second);
    static LocalStamp fromDateTime(const QDateTime& local);
    QDateTime toDateTime() const;  // in the local time zone; invalid when !valid()
    // The stored fields as a UTC date-time: UTC has no gaps or repeated hours,
    // so the fields read back exactly as stored. Invalid when !valid().
    QDateTime wallClock() const;
    // The stored day and time of day, read straight from the fields (no
    // date-time object, no zone); invalid when !valid().
    QDate day() const;
    QTime timeOfDay() const;
    QString text() const;          // "yyyy.mm.dd hh:mm:ss", "" when !valid()
    bool operator==(const LocalStamp&) const = default;
};

enum class StatusText : uint8_t { Waiting, Done, Failed };   // ">>", "Done", "Failed"
enum class StatusColor : uint8_t { Blue, Green, Red };

QString statusTextOf(StatusText t);
// RGB(50,100,250), RGB(50,150,50), RGB(255,0,0)
uint32_t statusRgbOf(StatusColor c);

struct FileRow {
    QString folderPath;        // shared between the rows of one folder
    int64_t size = 0;          // bytes
    QString type;        // shared between the rows of one type
    LocalStamp date;
    QString sourceName;
    QString newName;
    QString folderName;      // shared between the rows of one folder
    platform::FileId listedId;   // the directory entry the scan found (a link's own, not its target's)
    // While renamedByLastRun: the entry the run left at currentFullPath(), the
    // moved file itself or the copy (a new file when moved across file systems).
    platform::FileId resultId;
    QString originalName;
    QString newNameBeforeAside;
    QString targetFolder;
    QString plannedName;
    std::optional<OutputMode> runMode;  // the mode of the run that processed the row, if one did
    std::optional<bool> checkValue;  // the check item's value: empty until the first click
    bool checked = true;
    bool renamedByLastRun = false;         // renamed by the last run
    StatusText statusText = StatusText::Waiting;
    StatusColor statusColor = StatusColor::Blue;

    // The file's current full path: where the last run put it when the row is
    // renamed by that run, else where the scan found it.
    QString currentFullPath() const;
    // The current folder (ending in the separator) under the same rule.
    QString currentFolder() const;
    // The displayed text of an item.
    QString itemText(int item) const;
};

}  // namespace brindle
