// The pieces of the error text: parameter list and value block, call-stack
// line, header filling and the system line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "app/error_text.h"
#include "error_fixture.h"

namespace brindle {
namespace {

using ErrorText = test::ErrorFixture;

// 38 and 39 characters sit on either side of the length at which a text value moves from the
// parameter list into the value block.
const QString k38 = QString(38, QLatin1Char('a'));
const QString k39 = QString(39, QLatin1Char('b'));

TEST_F(ErrorText, ParameterListAndValueBlock)
{
    struct Case {
        const char* what;
        QString names;
        ErrValues values;
        QString list;
        QString block;
    };
    // Values pair with the comma-separated names by position. Extra names are dropped, extra
    // values are listed without a name, and the block entry for such a value gets an empty name. A
    // text of 39 or more characters, or one containing CRLF, shows as {Text} in the list, and its
    // value goes to the block with continuation lines indented six spaces.
    const Case cases[] = {
        {"one text", QStringLiteral("FilePath"), errValues("C:\\x.txt"), QStringLiteral("FilePath='C:\\x.txt'"),
         {}},
        {"38 characters stay in the list", QStringLiteral("s"), errValues(k38),
         QStringLiteral("s='") + k38 + QStringLiteral("'"), {}},
        {"39 characters go to the block", QStringLiteral("s"), errValues(k39), QStringLiteral("s={Text}"),
         QStringLiteral("    Value Of s:\r\n      '") + k39 + QStringLiteral("'")},
        {"two lines go to the block", QStringLiteral("pText"), errValues("one\r\ntwo"),
         QStringLiteral("pText={Text}"), QStringLiteral("    Value Of pText:\r\n      'one\r\n      two'")},
        {"a lone LF is no line break", QStringLiteral("s"), errValues("one\ntwo"),
         QStringLiteral("s='one\ntwo'"), {}},
        {"two long values make one block", QStringLiteral("a,b,c"), errValues(k39, 7, "x\r\ny"),
         QStringLiteral("a={Text}, b=7, c={Text}"),
         QStringLiteral("    Value Of a:\r\n      '") + k39 +
             QStringLiteral("'\r\n    Value Of c:\r\n      'x\r\n      y'")},
        {"more names than values", QStringLiteral("a,b,c"), errValues(1), QStringLiteral("a=1"), {}},
        {"more values than names", QStringLiteral("a"), errValues(1, true, k39),
         QStringLiteral("a=1, True, {Text}"), QStringLiteral("    Value Of :\r\n      '") + k39 + QStringLiteral("'")},
        {"no parameters", QString(), ErrValues{}, QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(formatParameterList(c.names, c.values), c.list);
        // The block is held apart from the returned list, and taking it once leaves it empty.
        EXPECT_EQ(takePendingValues(), c.block);
        EXPECT_EQ(takePendingValues(), QString());  // taking empties it
    }
}

TEST_F(ErrorText, ValueTexts)
{
    // A fixed moment with a time other than midnight, so that both the date and the time parts
    // show.
    const QDateTime when(QDate(2016, 5, 9), QTime(14, 3, 7));
    const QLocale loc;  // the user's date and time forms
    const QString date = loc.toString(when.date(), QLocale::ShortFormat);
    const QString time = loc.toString(when.time(), QStringLiteral("h:mm:ss AP"));
    struct Case {
        ErrValue value;
        QString text;
    };
    // Numbers show up to 15 significant digits, so 0.1 + 0.2 prints as 0.3 and 1/3 as fifteen 3s.
    // Texts are wrapped in single quotes without doubling inner quotes. A date-time shows only the
    // date when its time is midnight, and only the time when its date is 30 December 1899.
    const Case cases[] = {
        {ErrEmpty{}, QStringLiteral("{Empty}")},
        {ErrNull{}, QStringLiteral("{Null}")},
        {ErrMissing{}, QString()},
        {errValue(std::vector<int>{1, 2}), QStringLiteral("{Array}")},
        {ErrObject{QStringLiteral("FileRow")}, QStringLiteral("{FileRow}")},
        {errValue(true), QStringLiteral("True")},
        {errValue(false), QStringLiteral("False")},
        {errValue(-5), QStringLiteral("-5")},
        {errValue(4294967296LL), QStringLiteral("4294967296")},
        {errValue(1.5), QStringLiteral("1.5")},
        {errValue(0.1 + 0.2), QStringLiteral("0.3")},
        {errValue(1.0 / 3.0), QStringLiteral("0.333333333333333")},
        {errValue(1234567.25), QStringLiteral("1234567.25")},  // no digit grouping
        {errValue("it's \"so\""), QStringLiteral("'it's \"so\"'")},  // quotes are not doubled
        {errValue(""), QStringLiteral("''")},
        {errValue(when), QLatin1Char('\'') + date + QLatin1Char(' ') + time + QLatin1Char('\'')},
        {errValue(QDateTime(QDate(2016, 5, 9), QTime(0, 0))), QLatin1Char('\'') + date + QLatin1Char('\'')},
        {errValue(QDateTime(QDate(1899, 12, 30), QTime(14, 3, 7))), QLatin1Char('\'') + time + QLatin1Char('\'')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value), c.text);
    // Pins the locale that these expectations assume: a month/day/two-digit-year date and a
    // 12-hour clock.
    EXPECT_EQ(date, QStringLiteral("5/9/16"));
    EXPECT_TRUE(time.startsWith(QStringLiteral("2:03:07"))) << qPrintable(time);
}

TEST_F(ErrorText, DecimalSeparatorIsTheUsers)
{
    // Values follow the default QLocale's decimal separator, here a comma, still without digit
    // grouping.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatValue(errValue(1234.5)), QStringLiteral("1234,5"));
}

TEST_F(ErrorText, CallStackLineIsPaddedToOneHundred)
{
    struct Case {
        QString name;
        QString list;
        int32_t line;
        QString text;
    };
    // The line is "  Call Stack: " (14 characters), the name, the bracketed list, an optional "
    // at Line n", then a space, padded with dashes to 100 characters. For example,
    // Form1.bnAbout_Click gives 14 + 19 + 3 = 36 characters and 64 dashes. Longer lines are never
    // cut.
    const Case cases[] = {
        {QStringLiteral("Form1.bnAbout_Click"), QString(), 0,
         QStringLiteral("  Call Stack: Form1.bnAbout_Click() "
                        "----------------------------------------------------------------")},
        {QStringLiteral("mTest.P"), QStringLiteral("a=1"), 7,
         QStringLiteral("  Call Stack: mTest.P(a=1)  at Line 7 "
                        "--------------------------------------------------------------")},
        // 99 characters before padding: one "-"
        {QString(82, QLatin1Char('n')), QString(), 0,
         QStringLiteral("  Call Stack: ") + QString(82, QLatin1Char('n')) + QStringLiteral("() -")},
        // 100 and 101 characters: no "-" at all
        {QString(83, QLatin1Char('n')), QString(), 0,
         QStringLiteral("  Call Stack: ") + QString(83, QLatin1Char('n')) + QStringLiteral("() ")},
        {QString(84, QLatin1Char('n')), QString(), 0,
         QStringLiteral("  Call Stack: ") + QString(84, QLatin1Char('n')) + QStringLiteral("() ")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callStackLine(c.name, c.list, c.line), c.text);
        // Checks that each expected text is at least 100 characters long.
        EXPECT_EQ(c.text.size(), std::max<qsizetype>(100, c.text.size()));
    }
}

TEST_F(ErrorText, HeaderNumberLine)
{
    struct Case {
        int32_t number;
        QString line4;
    };
    const QString label = QStringLiteral(" = OBJECT_ERROR_BASE(&H80040000) ");
    // The relative parts are the number minus OBJECT_ERROR_BASE as a signed 32-bit value,
    // -2147221504, and minus kErrGeneral, -2147216306; for 53 these give 2147221557 and
    // 2147216359. A negative difference prints with a minus sign, as for the int32 minimum. 262143
    // is the largest number whose first difference, 2147483647, still fits. Only kErrGeneral gets
    // the name ERR_GENERAL in place of the trailing space.
    const Case cases[] = {
        {53, QStringLiteral("  Number: 53 = &H35") + label + QStringLiteral("+ 2147221557 = ERRMAP_APP_FIRST + 2147216359 ")},
        {kErrGeneral, QStringLiteral("  Number: -2147216306 = &H8004144E") + label +
                          QStringLiteral("+ 5198 = ERRMAP_APP_FIRST + 0 = ERR_GENERAL")},
        {-1, QStringLiteral("  Number: -1 = &HFFFFFFFF") + label + QStringLiteral("+ 2147221503 = ERRMAP_APP_FIRST + 2147216305 ")},
        {std::numeric_limits<int32_t>::min(),
         QStringLiteral("  Number: -2147483648 = &H80000000") + label + QStringLiteral("- 262144 = ERRMAP_APP_FIRST - 267342 ")},
        {262143, QStringLiteral("  Number: 262143 = &H3FFFF") + label + QStringLiteral("+ 2147483647 = ERRMAP_APP_FIRST + 2147478449 ")},
        {0, QStringLiteral("  Number: 0 = &H0") + label + QStringLiteral("+ 2147221504 = ERRMAP_APP_FIRST + 2147216306 ")},
    };
    for (const Case& c : cases) {
        const QStringList lines = errorHeader(QStringLiteral("m.P"), c.number, QStringLiteral("S"), QStringLiteral("D"))
                                      .split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[3], c.line4);
    }
}

TEST_F(ErrorText, ValuesAreNeverSearchedForTokens)
{
    // Replaces the computer name with a text that looks like a token, to show that inserted values
    // are not scanned again.
    errorHeaderFacts().computerName = [] { return QStringLiteral("PC%nl%"); };
    const QString descr = QStringLiteral("bad %Descr% at %Time% 100%");
    // The header is filled token by token. Text put in by one token, such as %Descr% inside the
    // description, stays as it is.
    const QString header = errorHeader(QStringLiteral("m.%App%"), 5, QStringLiteral("%Source%"), descr);
    const QString expected = descr + QStringLiteral(
        " \r\n"
        "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='PC%nl%' \r\n"
        "  Method: m.%App% \r\n"
        "  Number: 5 = &H5 = OBJECT_ERROR_BASE(&H80040000) + 2147221509 = ERRMAP_APP_FIRST + 2147216311 \r\n"
        "  Source: %Source% \r\n"
        "  Description: ") + descr + QStringLiteral("\r\n");
    EXPECT_EQ(header, expected);
}

TEST_F(ErrorText, NumberBeyondTheRelativeRangeStopsTheFilling)
{
    // 262144 minus -2147221504 is 2147483648, one past the 32-bit maximum. So filling stops at the
    // relative parts: the time, facts, method, number and hex already filled are kept, while the
    // later tokens, %Descr% and %Source% among them, stay unfilled.
    const QString header = errorHeader(QStringLiteral("m.P"), 262144, QStringLiteral("S"), QStringLiteral("D"));
    const QString expected = QStringLiteral(
        "%Descr% \r\n"
        "  Time='05/09/16 14:03:07' App='Brindle:3.0.0' ADO-version='?' Computer='TESTPC' \r\n"
        "  Method: m.P \r\n"
        "  Number: 262144 = &H40000 = OBJECT_ERROR_BASE(&H80040000) %ErrNumRel1% = ERRMAP_APP_FIRST "
        "%ErrNumRel2% %ErrStd%\r\n"
        "  Source: %Source% \r\n"
        "  Description: %Descr%\r\n");
    EXPECT_EQ(header, expected);
    EXPECT_FALSE(header.contains(QChar(8)));
}

TEST_F(ErrorText, HeaderTimeUsesTheUsersSeparators)
{
    const QDateTime when(QDate(2009, 12, 1), QTime(7, 5, 9));
    // The date is month/day/two-digit year and the time is 24-hour with leading zeros. Only the
    // date separator follows the locale; the field order does not.
    EXPECT_EQ(errorHeaderTime(when), QStringLiteral("12/01/09 07:05:09"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(errorHeaderTime(when), QStringLiteral("12.01.09 07:05:09"));
}

TEST_F(ErrorText, ApiLineOnlyForRealCodes)
{
    // Codes 0 and 203 give no line, 99999 gives the line with nothing after the code, and 2
    // carries the C library's message.
    EXPECT_EQ(apiErrorLine(0), QString());
    EXPECT_EQ(apiErrorLine(203), QString());
    EXPECT_EQ(apiErrorLine(99999), QStringLiteral("  API Error: (99999) "));  // no message known
    EXPECT_EQ(apiErrorLine(2), QStringLiteral("  API Error: (2) ") + QString::fromLocal8Bit(std::strerror(2)));
}

}  // namespace
}  // namespace brindle
