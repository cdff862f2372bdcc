/*
 * Checks the formatting of dates, times and numbers from a code string: which letters are codes,
 * when mm means minutes, quoting and escapes, the Sunday-first week count, and number formats with
 * padding and grouping. Every case uses one fixed moment and fixed locales, so results depend on
 * neither the machine's clock nor its settings.
 */
#include "naming/value_format.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
// Finnish is included for its time separator, which is not the colon that English uses.
const QLocale kFinnish(QLocale::Finnish, QLocale::Finland);

// Tuesday, 5 March 2024, 14:07:09.
const QDate kDate(2024, 3, 5);
const QTime kTime(14, 7, 9);

struct DateCase {
    const char* format;
    const char* expected;
};

// Codes match in either case, and a run longer than any code splits greedily: "ddddd" is dddd then
// d, "mmmmmm" is mmmm then mm, and "yyy" is yy then y. mm means minutes only directly after an
// hour code with nothing copied between them.
TEST(ValueFormatTest, DateCodesInEnglish)
{
    // Worked codes for 5 March 2024: y is the day of the year (31 + 29 + 5 = 65 in this leap
    // year), q is the quarter, w is the weekday with Sunday as 1 (Tuesday is 3), and ww is the
    // week (10).
    const DateCase cases[] = {
        {"yyyy-mm-dd", "2024-03-05"},
        {"dd.mm.yy", "05.03.24"},
        {"d mmmm yyyy", "5 March 2024"},
        {"mmm_yy", "Mar_24"},
        {"yyyyhmmhdd", "202414071405"},   // mm after an hour code is the minute
        {"YYYY-MM-DD", "2024-03-05"},     // code letters count in either case
        {"d/m/yyyy", "5/3/2024"},
        {"ddd dddd", "Tue Tuesday"},
        {"y q w ww", "65 1 3 10"},
        {"h:n:s", "14:7:9"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:mm:ss", "14:07:09"},
        {"h.m", "14.7"},                  // copied characters between do not count
        {"h mmm", "14 Mar"},              // names stay names after an hour
        {"mm:ss", "03:09"},               // no hour before: the month
        {"hhmm-mm", "1407-03"},           // only the code right after the hour
        {"yyy", "2465"},                  // longest code first: yy, then y
        {"ddddd", "Tuesday5"},
        {"mmmmmm", "March03"},
        {"\\d\\a\\y d", "day 5"},
        {"\"dd mm\"-d", "dd mm-5"},
        {"\"open", "open"},               // an unclosed quote runs to the end
        {"d\\", "5"},
        {"x_a.b", "x_a.b"},
        {"", ""},
    };
    // A backslash copies the next character, and a lone one at the end is dropped. Double quotes
    // copy their contents, and an unclosed quote copies the rest. Letters that are not codes, such
    // as x, a and b, pass through unchanged.
    for (const DateCase& c : cases)
        EXPECT_EQ(formatDateTime(kDate, kTime, QString::fromUtf8(c.format), kEnglish),
                  QString::fromUtf8(c.expected))
            << c.format;
}

// A slash or colon in the format is not copied as is; it becomes the locale's date or time
// separator. So the German date takes dots, and the Finnish time takes a dot as well.
TEST(ValueFormatTest, NamesAndSeparatorsComeFromTheLocaleGiven)
{
    EXPECT_EQ(formatDateTime(kDate, kTime, QStringLiteral("d mmmm yyyy"), kGerman),
              QString::fromUtf8("5 M\xC3\xA4rz 2024"));
    EXPECT_EQ(formatDateTime(kDate, kTime, QStringLiteral("dd/mm/yyyy hh:nn"), kGerman),
              QStringLiteral("05.03.2024 14:07"));
    EXPECT_EQ(formatDateTime(kDate, kTime, QStringLiteral("hh:nn"), kFinnish),
              QStringLiteral("14.07"));
    EXPECT_EQ(localeDateSeparator(kEnglish), QStringLiteral("/"));
    EXPECT_EQ(localeTimeSeparator(kEnglish), QStringLiteral(":"));
    EXPECT_EQ(localeDateSeparator(QLocale::c()), QStringLiteral("/"));
}

// formatDate supplies midnight as the time, so time codes print zeros. An invalid QDate gives an
// empty string whatever the format. The QDateTime overload takes both parts from the one value.
TEST(ValueFormatTest, DateAloneIsMidnightAndInvalidDatesGiveNothing)
{
    EXPECT_EQ(formatDate(kDate, QStringLiteral("yyyy-mm-dd hh:nn:ss"), kEnglish),
              QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(formatDateTime(QDate(), kTime, QStringLiteral("yyyy"), kEnglish), QString());
    EXPECT_EQ(formatDateTime(QDateTime(kDate, kTime), QStringLiteral("yyyy.mm.dd hh:mm:ss"),
                             kEnglish),
              QStringLiteral("2024.03.05 14:07:09"));
}

TEST(ValueFormatTest, WeeksStartOnSundayAndWeekOneHoldsFirstJanuary)
{
    struct Case { QDate date; int week; };
    // Worked example: 2000 began on a Saturday, so 1 January is week 1 on its own, and Sunday 2
    // January opens week 2. 31 December is the 52nd Sunday after that, so it opens week 54.
    const Case cases[] = {
        {QDate(2024, 1, 1), 1},      // Monday
        {QDate(2024, 1, 6), 1},      // Saturday
        {QDate(2024, 1, 7), 2},      // Sunday starts week 2
        {QDate(2023, 1, 1), 1},      // a Sunday 1 January
        {QDate(2023, 1, 8), 2},
        {QDate(2022, 1, 1), 1},      // Saturday
        {QDate(2022, 1, 2), 2},
        {QDate(2000, 12, 31), 54},   // leap year beginning on a Saturday
        {QDate(2024, 12, 31), 53},
    };
    for (const Case& c : cases)
        EXPECT_EQ(weekOfYearSundayFirst(c.date), c.week) << c.date.toString().toStdString();
    // The single code w is the weekday, not the week: Sunday 1 January 2023 prints 1, and the
    // Saturday after it prints 7.
    EXPECT_EQ(formatDate(QDate(2023, 1, 1), QStringLiteral("w"), kEnglish), QStringLiteral("1"));
    EXPECT_EQ(formatDate(QDate(2023, 1, 7), QStringLiteral("w"), kEnglish), QStringLiteral("7"));
}

struct NumberCase {
    // int64_t lets the table reach INT64_MIN, whose digits the last case expects in full behind
    // the minus sign.
    int64_t value;
    const char* format;
    const char* expected;
};

TEST(ValueFormatTest, NumberFormats)
{
    // Zeros set a minimum digit count with the sign before the padding ("-005"), and longer
    // numbers are never cut. "#,##0" groups thousands with the locale's separator, a lone "#"
    // prints nothing for 0, and other characters such as brackets are copied.
    const NumberCase cases[] = {
        {7, "000", "007"},
        {1234, "000", "1234"},
        {-5, "000", "-005"},
        {7, "", "7"},
        {-5, "", "-5"},
        {0, "0000", "0000"},
        {10000, "0000", "10000"},
        {2147483647, "0000000000", "2147483647"},
        {1, "0000000000", "0000000001"},
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {0, "#,##0", "0"},
        {0, "#", ""},
        {5, "[000]", "[005]"},
        {INT64_MIN, "0", "-9223372036854775808"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format), kEnglish),
                  QString::fromUtf8(c.expected))
            << c.value << " " << c.format;
    EXPECT_EQ(formatNumber(1234567, QStringLiteral("#,##0"), kGerman),
              QStringLiteral("1.234.567"));
}

}  // namespace
}  // namespace brindle
