/*
 * Keeps a file's last-write time as seconds of a zoneless calendar counted from 1970-01-01, and
 * turns those seconds back into a day, a time of day and text by splitting off whole days. It also
 * builds the text each grid column shows for a record, the status marker and colour, and the
 * file's current path after the last run.
 */
#include "filelist/file_row.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

namespace brindle {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Counting years from March puts the leap day at the end of the year, so January and February
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

LocalStamp LocalStamp::fromParts(int year, int month, int day, int hour, int minute, int second)
{
    LocalStamp s;
    // Example: 1970-01-02 00:00:01 is one day after 1970-01-01, so secs is 86401; no zone or
    // daylight rule is applied.
    s.secs = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
             hour * 3600 + minute * 60 + second;
    return s;
}

LocalStamp LocalStamp::fromDateTime(const QDateTime& local)
{
    // An invalid input gives the default stamp, which holds kNone.
    if (!local.isValid())
        return {};
    const QDate d = local.date();
    const QTime t = local.time();
    return fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

namespace {

constexpr int64_t kJulianDayOf1970 = 2440588;  // QDate(1970, 1, 1).toJulianDay()

// Whole days since 1970-01-01 and the seconds into the last one, also for
// stamps before 1970.
void splitDays(int64_t secs, int64_t& days, int64_t& rest)
{
    // Division truncates toward zero, and the step below turns that into flooring. Example: secs
    // -1 gives days 0 and rest -1, then rest 86399 and days -1, which is 1969-12-31 23:59:59.
    days = secs / 86400;
    rest = secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
}

}  // namespace

QDate LocalStamp::day() const
{
    if (!valid())
        return {};
    int64_t days = 0, rest = 0;
    splitDays(secs, days, rest);
    return QDate::fromJulianDay(kJulianDayOf1970 + days);
}

QTime LocalStamp::timeOfDay() const
{
    if (!valid())
        return {};
    int64_t days = 0, rest = 0;
    splitDays(secs, days, rest);
    // rest lies in 0..86399, so the milliseconds fit an int.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(rest * 1000));
}

QDateTime LocalStamp::wallClock() const
{
    if (!valid())
        return {};
    return QDateTime(day(), timeOfDay(), QTimeZone::utc());
}

QDateTime LocalStamp::toDateTime() const
{
    const QDateTime w = wallClock();
    // The UTC fields are read again as a local date and time, so the wall-clock reading is kept,
    // not the instant.
    return w.isValid() ? QDateTime(w.date(), w.time()) : QDateTime();
}

QString LocalStamp::text() const
{
    if (!valid())
        return QString();
    // From the fields themselves: a local date-time would be invalid for a
    // time that the local zone skips when its clocks go forward.
    return wallClock().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

QString statusTextOf(StatusText t)
{
    switch (t) {
    case StatusText::Done:
        return QStringLiteral("Done");
    case StatusText::Failed:
        return QStringLiteral("Failed");
    case StatusText::Waiting:
        break;
    }
    // Waiting, and any value not named above, shows as the marker.
    return QStringLiteral(">>");
}

uint32_t statusRgbOf(StatusColor c)
{
    switch (c) {
    case StatusColor::Green:
        return (50u << 16) | (150u << 8) | 50u;
    case StatusColor::Red:
        return 255u << 16;
    case StatusColor::Blue:
        break;
    }
    // Blue, and any value not named above, falls through to this colour; all colours are packed as
    // 0xRRGGBB.
    return (50u << 16) | (100u << 8) | 250u;
}

QString FileRow::currentFolder() const
{
    // A renamed row with no target folder was renamed in place, so the scanned folder still holds
    // it.
    if (renamedByLastRun && !targetFolder.isEmpty())
        return targetFolder;
    return folderPath;
}

QString FileRow::currentFullPath() const
{
    // The concatenation relies on the folder ending in the separator.
    return currentFolder() + (renamedByLastRun ? newName : sourceName);
}

QString FileRow::itemText(int item) const
{
    switch (item) {
    case ItemPath:
        return folderPath;
    case ItemSize:
        return QString::number(size);
    case ItemType:
        return type;
    case ItemDate:
        return date.text();
    case ItemCheck:
        // Before the first click the item shows a blank rather than 0.
        if (!checkValue)
            return QStringLiteral(" ");
        return *checkValue ? QStringLiteral("1") : QStringLiteral("0");
    case ItemSourceName:
        return sourceName;
    case ItemStatus:
        return statusTextOf(statusText);
    case ItemNewName:
        return newName;
    case ItemFolder:
        return folderName;
    case ItemOriginalName:
        return originalName;
    case ItemNewNameBeforeAside:
        return newNameBeforeAside;
    case ItemTargetFolder:
        return targetFolder;
    case ItemRunMode:
        // Shows the mode's index, or empty text when no run processed the row.
        return runMode ? QString::number(outputModeIndex(*runMode)) : QString();
    case ItemPlannedName:
        return plannedName;
    default:
        return QString();
    }
}

}  // namespace brindle
