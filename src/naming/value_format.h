#pragma once
// Date and number formatting with the program's own format codes, shared by
// new names, the date and counter samples, the file list's date texts and the
// error report.
//
// Date codes (letters in either case; a run of one letter is read as the
// longest code it can form, and the rest of the run starts the next code):
//   d dd ddd dddd   day 1-31, day 01-31, short and long weekday name
//   m mm mmm mmmm   month 1-12, 01-12, short and long month name; m and mm are
//                   the minute when the code before them is an hour code
//   yy yyyy y       year 00-99, four-digit year, day of the year 1-366
//   q               quarter 1-4
//   w ww            weekday 1 (Sunday) - 7, week of the year 1-54 (weeks start
//                   on Sunday; week 1 holds 1 January)
//   h hh n nn s ss  hour, minute, second, without and with a leading zero
//   /  :            the locale's date and time separators
//   \x  "text"      x, and text, copied as they are
// Every other character is copied unchanged. Names come from the locale given.
//
// Number formats: "0" placeholders give the minimum number of digits, "#" an
// optional digit, a "," among them the locale's digit grouping; characters
// before and after the placeholders are copied. An empty format gives the plain
// decimal number. A negative value gets "-" in front.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include <cstdint>
#include <vector>

namespace brindle {

// A date format read once, for many values: its codes and literal texts in
// order, with the locale's separators and the hour-then-minute reading of
// "m" settled, so that each value only fills in its numbers and names.
class DateFormat {
public:
    DateFormat() = default;
    DateFormat(const QString& format, const QLocale& locale);
    bool isEmpty() const { return pieces_.empty(); }
    // "" for an invalid date; an invalid time counts as midnight.
    QString apply(QDate date, QTime time) const;
    // The same, appended to out.
    void appendTo(QString& out, QDate date, QTime time) const;

private:
    struct Piece {
        char16_t code = 0;    // 0 for literal text
        int length = 0;       // letters of the code
        bool minute = false;  // "m"/"mm" right after an hour code
        QString text;         // the literal text
    };
    std::vector<Piece> pieces_;
    QLocale locale_;
    qsizetype expectedSize_ = 0;
};

// A number format read once, for many values.
class NumberFormat {
public:
    NumberFormat() = default;
    NumberFormat(const QString& format, const QLocale& locale);
    QString apply(int64_t value) const;
    void appendTo(QString& out, int64_t value) const;

private:
    bool plain_ = true;  // an empty format: the plain decimal number
    QString prefix_;
    QString suffix_;
    QString groupSeparator_;
    int minDigits_ = 0;
    bool grouped_ = false;
};

QString formatDateTime(QDate date, QTime time, const QString& format,
                       const QLocale& locale = QLocale());
// The date and time of `value` as it is held (no conversion between zones).
QString formatDateTime(const QDateTime& value, const QString& format,
                       const QLocale& locale = QLocale());
// A date at midnight.
QString formatDate(QDate date, const QString& format, const QLocale& locale = QLocale());

QString formatNumber(int64_t value, const QString& format, const QLocale& locale = QLocale());

// The separators that "/" and ":" stand for.
QString localeDateSeparator(const QLocale& locale);
QString localeTimeSeparator(const QLocale& locale);

// Week of the year, 1-54, weeks starting on Sunday, week 1 holding 1 January.
int weekOfYearSundayFirst(QDate date);

}  // namespace brindle
