/*
 * Turns dates, times and integers into text from format codes. Date and time codes are the letters
 * d, m, y, q, w, h, n and s in either case, and run length picks the variant; quoted or
 * backslashed text is copied, and / and : become the locale's short-format separators. Numbers use
 * 0, # and comma placeholders with literal text around them.
 */
#include "renaming/value_format.h"

#include <QChar>

#include <algorithm>

namespace brindle {

namespace {

QString pad(int64_t value, int width)
{
    // Zero-pads to at least width digits: 7 with width 2 gives "07".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The first punctuation mark in a locale's format pattern, after the letter
// `after` when one is given; invisible marks (such as right-to-left marks)
// and blanks do not count.
QString separatorIn(const QString& pattern, const QString& after, const QString& fallback)
{
    qsizetype from = 0;
    if (!after.isEmpty()) {
        from = pattern.indexOf(after, 0, Qt::CaseInsensitive);
        if (from < 0)
            return fallback;
    }
    bool quoted = false;
    // An apostrophe toggles quoting, and quoted text is skipped; "h:mm" scanned after "h" stops at
    // ":", and "dd.MM.yyyy" scanned from the start stops at ".".
    for (qsizetype i = from; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c.isLetterOrNumber() || c.isSpace() || c == QLatin1Char('\'') ||
            c.category() == QChar::Other_Format)
            continue;
        return QString(c);
    }
    return fallback;
}

// Longest code of `letter` that a run of `run` such letters can form.
int codeLength(char16_t letter, qsizetype run)
{
    int longest = 1;
    switch (letter) {
    case u'd':
    case u'm': longest = 4; break;
    // A year run takes 4 or 2 letters, so "yyy" reads as "yy" then "y": for 1 February 2024 that
    // gives "24" followed by day 32.
    case u'y': return run >= 4 ? 4 : run >= 2 ? 2 : 1;
    case u'w':
    case u'h':
    case u'n':
    case u's': longest = 2; break;
    default: longest = 1; break;
    }
    // Other letters cap the run, so "ddddd" is "dddd" followed by "d".
    return static_cast<int>(std::min<qsizetype>(run, longest));
}

bool isCodeLetter(char16_t c)
{
    switch (c) {
    case u'd': case u'm': case u'y': case u'q': case u'w': case u'h': case u'n': case u's':
        return true;
    default:
        return false;
    }
}

char16_t lowerAscii(QChar c)
{
    const char16_t u = c.unicode();
    // Only ASCII capitals fold, which makes "DD" and "dd" the same code.
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

}  // namespace

int weekOfYearSundayFirst(QDate date)
{
    // With Sunday as 0, 1 January 2023 (a Sunday) and 7 January fall in week 1, and 8 January
    // gives (7 + 0) / 7 + 1 = 2.
    const int jan1Weekday = QDate(date.year(), 1, 1).dayOfWeek() % 7;   // Sunday 0
    return (date.dayOfYear() - 1 + jan1Weekday) / 7 + 1;
}

QString localeDateSeparator(const QLocale& locale)
{
    return separatorIn(locale.dateFormat(QLocale::ShortFormat), QString(), QStringLiteral("/"));
}

QString localeTimeSeparator(const QLocale& locale)
{
    return separatorIn(locale.timeFormat(QLocale::ShortFormat), QStringLiteral("h"),
                       QStringLiteral(":"));
}

QString formatDateTime(QDate date, QTime time, const QString& format, const QLocale& locale)
{
    if (!date.isValid())
        return QString();
    // A missing time formats as midnight, so time codes still produce digits.
    if (!time.isValid())
        time = QTime(0, 0);
    QString out;
    out.reserve(format.size() * 2);
    bool afterHour = false;   // the last code read was an hour code
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\\')) {
            // A backslash emits the next character as is; a lone trailing backslash emits nothing.
            if (i + 1 < n)
                out += format.at(i + 1);
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"')) {
            qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote copies the rest of the format.
            if (end < 0)
                end = n;
            out += QStringView(format).mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            out += localeDateSeparator(locale);
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            out += localeTimeSeparator(locale);
            ++i;
            continue;
        }
        const char16_t letter = lowerAscii(c);
        if (!isCodeLetter(letter)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && lowerAscii(format.at(i + run)) == letter)
            ++run;
        const int len = codeLength(letter, run);
        i += len;
        switch (letter) {
        case u'd':
            if (len == 1) out += QString::number(date.day());
            else if (len == 2) out += pad(date.day(), 2);
            else out += locale.dayName(date.dayOfWeek(), len == 3 ? QLocale::ShortFormat
                                                                  : QLocale::LongFormat);
            break;
        case u'm':
            // One or two m letters right after an hour code mean minutes, so "hh:mm" and "hh mm"
            // both show minutes; literals do not clear afterHour, only the next code letter does.
            if (len <= 2 && afterHour)
                out += len == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
            else if (len == 1) out += QString::number(date.month());
            else if (len == 2) out += pad(date.month(), 2);
            else out += locale.monthName(date.month(), len == 3 ? QLocale::ShortFormat
                                                                : QLocale::LongFormat);
            break;
        case u'y':
            // A single y gives the day of the year; the double modulo keeps the two-digit year
            // non-negative for negative years.
            if (len == 1) out += QString::number(date.dayOfYear());
            else if (len == 2) out += pad(((date.year() % 100) + 100) % 100, 2);
            else out += pad(date.year(), 4);
            break;
        // Quarter of the year: May gives (5 - 1) / 3 + 1 = 2.
        case u'q': out += QString::number((date.month() - 1) / 3 + 1); break;
        case u'w':
            // A single w gives the weekday, Sunday 1 through Saturday 7.
            out += len == 1 ? QString::number(date.dayOfWeek() % 7 + 1)
                            : QString::number(weekOfYearSundayFirst(date));
            break;
        case u'h': out += len == 1 ? QString::number(time.hour()) : pad(time.hour(), 2); break;
        case u'n': out += len == 1 ? QString::number(time.minute()) : pad(time.minute(), 2); break;
        case u's': out += len == 1 ? QString::number(time.second()) : pad(time.second(), 2); break;
        }
        afterHour = letter == u'h';
    }
    return out;
}

QString formatDateTime(const QDateTime& value, const QString& format, const QLocale& locale)
{
    return formatDateTime(value.date(), value.time(), format, locale);
}

QString formatDate(QDate date, const QString& format, const QLocale& locale)
{
    return formatDateTime(date, QTime(0, 0), format, locale);
}

QString formatNumber(int64_t value, const QString& format, const QLocale& locale)
{
    if (format.isEmpty())
        return QString::number(value);
    const auto isPlaceholder = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',');
    };
    // The placeholder body runs from the first to the last 0, # or comma; whatever lies outside it
    // is copied as prefix and suffix.
    qsizetype begin = 0;
    while (begin < format.size() && !isPlaceholder(format.at(begin)))
        ++begin;
    qsizetype end = format.size();
    while (end > begin && !isPlaceholder(format.at(end - 1)))
        --end;
    const QStringView body = QStringView(format).mid(begin, end - begin);
    const int minDigits = static_cast<int>(body.count(QLatin1Char('0')));
    const bool grouped = body.contains(QLatin1Char(','));

    // Negating in unsigned arithmetic yields the magnitude even for the lowest int64 value.
    const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    QString digits = QString::number(magnitude);
    // Each 0 in the body is a minimum digit, so 7 with "000" gives "007".
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), QLatin1Char('0')));
    if (minDigits == 0 && magnitude == 0)
        digits.clear();   // "#" alone shows no digit for zero
    if (grouped) {
        const QString sep = locale.groupSeparator();
        // Separators go in every three digits from the right: "1234567" gets one at position 4,
        // then one at 1, giving "1,234,567" with a comma separator.
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, sep);
    }
    QString out;
    // The minus sign comes before the prefix, so -5 with "$0" gives "-$5".
    if (value < 0)
        out += QLatin1Char('-');
    out += QStringView(format).left(begin);
    out += digits;
    out += QStringView(format).mid(end);
    return out;
}

}  // namespace brindle
