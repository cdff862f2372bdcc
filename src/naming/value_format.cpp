/*
 * Implements the program's date and number codes. DateFormat reads a format once into literal and
 * code pieces, settling the locale separators and whether m means minute. Its appendTo then fills
 * each piece from the date and time. NumberFormat splits a format into prefix, digit body and
 * suffix, then pads and groups the digits. The free format functions build a new reader on each
 * call, so a kept DateFormat or NumberFormat serves repeated values.
 */
#include "naming/value_format.h"

#include <QChar>

#include <algorithm>

namespace brindle {

namespace {

// Appends the decimal digits of magnitude, with zeros in front up to width digits.
void appendDigits(QString& out, uint64_t magnitude, int width)
{
    // The buffer holds up to 24 digits, more than the 20 of the largest 64-bit value. Digits are
    // collected lowest first and written out in reverse.
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int z = n; z < width; ++z)
        out += QLatin1Char('0');
    while (n > 0)
        out += QChar(digits[--n]);
}

// The same for a signed value: a minus sign counts in the width and stands
// before the zeros.
void appendPadded(QString& out, int64_t value, int width)
{
    if (value < 0) {
        out += QLatin1Char('-');
        // Negation in unsigned arithmetic also covers the smallest int64 value. For example, value
        // -5 with width 3 gives "-05".
        appendDigits(out, uint64_t(0) - uint64_t(value), width - 1);
    } else {
        appendDigits(out, uint64_t(value), width);
    }
}

void appendNumber(QString& out, int64_t value) { appendPadded(out, value, 0); }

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
    // Text between single quotes is skipped. For example, "dd/MM/yyyy" gives "/", and "h:mm"
    // searched from h gives ":".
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
    // A year run takes 4, else 2, else 1 letter, so "yyy" is read as yy and then y: the two-digit
    // year followed by the day of the year.
    case u'y': return run >= 4 ? 4 : run >= 2 ? 2 : 1;
    case u'w':
    case u'h':
    case u'n':
    case u's': longest = 2; break;
    default: longest = 1; break;
    }
    // A longer run is cut to the longest code, and the caller reads the remaining letters as a new
    // code: "mmmmm" is mmmm, then m.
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
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

}  // namespace

int weekOfYearSundayFirst(QDate date)
{
    // dayOfWeek gives Monday 1 to Sunday 7, and % 7 moves Sunday to 0.
    const int jan1Weekday = QDate(date.year(), 1, 1).dayOfWeek() % 7;   // Sunday 0
    // Example: with 1 January on a Wednesday (3), 5 January (day 5) gives (4 + 3) / 7 + 1 = 2, the
    // Sunday that starts week 2.
    return (date.dayOfYear() - 1 + jan1Weekday) / 7 + 1;
}

QString localeDateSeparator(const QLocale& locale)
{
    return separatorIn(locale.dateFormat(QLocale::ShortFormat), QString(), QStringLiteral("/"));
}

QString localeTimeSeparator(const QLocale& locale)
{
    // The search starts at the first h in either case, so the separator found lies after the hour.
    return separatorIn(locale.timeFormat(QLocale::ShortFormat), QStringLiteral("h"),
                       QStringLiteral(":"));
}

DateFormat::DateFormat(const QString& format, const QLocale& locale) : locale_(locale)
{
    // Literal text runs are joined into one piece.
    const auto literal = [this](QStringView text) {
        if (text.isEmpty())
            return;
        // A new literal piece starts only when the last piece is a code, so adjacent literal text,
        // quoted or not, ends up in one piece.
        if (pieces_.empty() || pieces_.back().code != 0)
            pieces_.push_back({});
        pieces_.back().text += text;
    };
    bool afterHour = false;   // the last code read was an hour code
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 < n)
                literal(QStringView(format).mid(i + 1, 1));
            // Skips the backslash and the character it escapes; a backslash at the very end adds
            // nothing.
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"')) {
            qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = n;
            literal(QStringView(format).mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            literal(localeDateSeparator(locale));
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            literal(localeTimeSeparator(locale));
            ++i;
            continue;
        }
        const char16_t letter = lowerAscii(c);
        if (!isCodeLetter(letter)) {
            literal(QStringView(format).mid(i, 1));
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && lowerAscii(format.at(i + run)) == letter)
            ++run;
        const int len = codeLength(letter, run);
        i += len;
        // Literal text leaves afterHour as it is, so in "h:m" the m is still read as the minute.
        // Any other code in between, as in "h d m", makes it the month.
        pieces_.push_back({letter, len, letter == u'm' && len <= 2 && afterHour, QString()});
        afterHour = letter == u'h';
    }
    for (const Piece& p : pieces_)
        expectedSize_ += p.code == 0 ? p.text.size() : 4;
}

QString DateFormat::apply(QDate date, QTime time) const
{
    QString out;
    out.reserve(expectedSize_ + 8);
    appendTo(out, date, time);
    return out;
}

void DateFormat::appendTo(QString& out, QDate date, QTime time) const
{
    // An invalid date appends nothing, not even the literal text.
    if (!date.isValid())
        return;
    if (!time.isValid())
        time = QTime(0, 0);
    for (const Piece& p : pieces_) {
        const int len = p.length;
        switch (p.code) {
        case 0: out += p.text; break;
        case u'd':
            if (len <= 2) appendPadded(out, date.day(), len);
            else out += locale_.dayName(date.dayOfWeek(), len == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'm':
            if (p.minute) appendPadded(out, time.minute(), len);
            else if (len <= 2) appendPadded(out, date.month(), len);
            else out += locale_.monthName(date.month(), len == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'y':
            if (len == 1) appendNumber(out, date.dayOfYear());
            else if (len == 2) appendPadded(out, ((date.year() % 100) + 100) % 100, 2);
            else appendPadded(out, date.year(), 4);
            break;
        case u'q': appendNumber(out, (date.month() - 1) / 3 + 1); break;
        // With w alone, Sunday becomes 1 and Saturday 7.
        case u'w': appendNumber(out, len == 1 ? date.dayOfWeek() % 7 + 1 : weekOfYearSundayFirst(date)); break;
        case u'h': appendPadded(out, time.hour(), len); break;
        case u'n': appendPadded(out, time.minute(), len); break;
        case u's': appendPadded(out, time.second(), len); break;
        }
    }
}

QString formatDateTime(QDate date, QTime time, const QString& format, const QLocale& locale)
{
    if (!date.isValid())
        return QString();
    return DateFormat(format, locale).apply(date, time);
}

QString formatDateTime(const QDateTime& value, const QString& format, const QLocale& locale)
{
    return formatDateTime(value.date(), value.time(), format, locale);
}

QString formatDate(QDate date, const QString& format, const QLocale& locale)
{
    return formatDateTime(date, QTime(0, 0), format, locale);
}

NumberFormat::NumberFormat(const QString& format, const QLocale& locale) : plain_(format.isEmpty())
{
    if (plain_)
        return;
    const auto isPlaceholder = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',');
    };
    qsizetype begin = 0;
    // The body runs from the first to the last 0, # or comma. For example, "No. #,##0 pcs" gives
    // prefix "No. ", one minimum digit with grouping, and suffix " pcs".
    while (begin < format.size() && !isPlaceholder(format.at(begin)))
        ++begin;
    qsizetype end = format.size();
    // With no placeholder at all, begin reaches the end, so the whole format becomes the prefix
    // and digits print without padding.
    while (end > begin && !isPlaceholder(format.at(end - 1)))
        --end;
    const QStringView body = QStringView(format).mid(begin, end - begin);
    minDigits_ = static_cast<int>(body.count(QLatin1Char('0')));
    grouped_ = body.contains(QLatin1Char(','));
    if (grouped_)
        groupSeparator_ = locale.groupSeparator();
    prefix_ = format.left(begin);
    suffix_ = format.mid(end);
}

QString NumberFormat::apply(int64_t value) const
{
    QString out;
    out.reserve(prefix_.size() + suffix_.size() + std::max(minDigits_, 20) + 1);
    appendTo(out, value);
    return out;
}

void NumberFormat::appendTo(QString& out, int64_t value) const
{
    if (plain_) {
        appendNumber(out, value);
        return;
    }
    // The minus sign goes before the prefix, so -5 with "No. 0" gives "-No. 5".
    if (value < 0)
        out += QLatin1Char('-');
    out += prefix_;
    const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    // A body of only # and commas prints nothing for zero; the prefix and suffix still appear.
    if (minDigits_ == 0 && magnitude == 0) {
        // "#" alone shows no digit for zero
    } else if (!grouped_) {
        appendDigits(out, magnitude, minDigits_);
    } else {
        QString digits = QString::number(magnitude);
        if (digits.size() < minDigits_)
            digits.prepend(QString(minDigits_ - digits.size(), QLatin1Char('0')));
        // Separators are inserted from the right every three digits, padding zeros included. With
        // a comma, 1234567 becomes 1,234,567, and 12 with five zeros becomes 00,012.
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, groupSeparator_);
        out += digits;
    }
    out += suffix_;
}

QString formatNumber(int64_t value, const QString& format, const QLocale& locale)
{
    return NumberFormat(format, locale).apply(value);
}

}  // namespace brindle
