#pragma once
// The new name of one file row: every pattern item adds its piece, in pattern
// order, and the joined text is cleaned of trailing dots and blanks.

#include "naming/name_rules.h"
#include "naming/value_format.h"
#include "naming/pattern_items.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brindle {

// What a pattern reads of one file row.
struct NameSource {
    QString sourceName;   // the file's name with its extension
    QString folderName;   // the name of the folder that holds it
    QDate fileDay;        // its last-write date; invalid when the file has no usable time
    QTime fileTime;       // its last-write time of day
    QDate today;          // the current local date
};

// A file row as the preview sees it.
struct PreviewRow {
    NameSource source;
    bool checked = true;
    bool renamedByLastRun = false;
};

struct FileRow;

// What the pattern reads of a file row: the folder's name and the dates only
// when an item shows them (the folder's name is one text shared by all rows of
// the folder, which threads copying it at once would fight over). Kept beside
// NameSource: an item that reads something new of the row changes both.
class PreviewReader {
public:
    explicit PreviewReader(const Pattern& pattern);
    // `today` is asked only for a checked row of a pattern that shows it.
    PreviewRow read(const FileRow& record, const std::function<QDate()>& today) const;
    bool needsToday() const { return needsToday_; }

private:
    bool needsFolder_ = false;
    bool needsDate_ = false;
    bool needsToday_ = false;
};

// One name element (source name, extension or folder name) through its rule
// block: case, removal, replacement, addition. The element adds nothing when
// its source text is empty or the replacement empties it; a part emptied by a
// removal still adds its add texts. Bytes of the source that are not UTF-8
// stay as they are unless the rules change the part (rawBytesAsWestern).
QString nameElement(const QString& source, const RuleBlock& block);
QString nameElement(const QString& source, const PreparedRules& rules);

// A pattern made ready for many rows: search texts folded and date and number
// formats read once, so that each row only applies them. Counters print the
// value their item holds when a row is named; the pattern must stay in place
// (and keep its items) while this is in use. One object serves one thread.
class PreparedPattern {
public:
    PreparedPattern(const Pattern& pattern, const QLocale& locale);
    // All items' pieces joined, before clean-up.
    QString compose(const NameSource& row) const;
    // As previewName() below.
    std::optional<QString> previewName(const PreviewRow& row) const;
    // The same without a handler line recorded when an error passes, for a
    // work thread: its errors are never reported from there, since the main
    // thread names a failed row again and reports it as the walk row by row
    // would.
    std::optional<QString> previewNameQuietly(const PreviewRow& row) const;

private:
    struct Item {
        const PatternItem* item;
        std::optional<PreparedRules> rules;  // the three name items
        DateFormat date;                     // file date, today's date
        NumberFormat number;                 // counter
    };
    // Appends the text one item adds for this row.
    void appendPiece(QString& out, const Item& item, const NameSource& row) const;
    std::optional<QString> previewNameTrimmedBy(const PreviewRow& row,
                                                QString (*trim)(const QString&)) const;

    std::vector<Item> items_;
    qsizetype fixedSize_ = 0;  // the literal texts' length
    mutable QString scratch_;  // the name being built
};

// The text one item adds for this row; counters print their running value.
QString itemPiece(const PatternItem& item, const NameSource& row, const QLocale& locale);

// All items' pieces joined, before clean-up.
QString composeName(const Pattern& pattern, const NameSource& row,
                    const QLocale& locale = QLocale());

// Drops trailing dots and blanks (U+0020 only) together with the dot-separated
// pieces that hold nothing else; leading blanks and inner empty pieces stay.
QString trimTrailingDotsAndBlanks(const QString& name);
// The same without its handler (no handler line recorded), for work threads.
QString trimTrailingDotsAndBlanksQuietly(const QString& name);

// The New file name the preview writes for a row: nothing (nullopt) for a row
// renamed by the last run, which keeps its name; the empty text for an
// unchecked row; else the cleaned composed name.
std::optional<QString> previewName(const Pattern& pattern, const PreviewRow& row,
                                   const QLocale& locale = QLocale());

// The name and extension halves of a file name at its last dot: "a.b.c" gives
// "a.b" and "c"; without a dot the whole text is the name and the extension is
// empty; ".htaccess" has an empty name.
QString namePartOf(const QString& fileName);
QString extensionPartOf(const QString& fileName);

}  // namespace brindle
