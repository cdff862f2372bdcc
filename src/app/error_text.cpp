/*
 * Builds the text pieces of an error report: a six-line header filled from a template, a line with
 * the system's error message, and one dash-padded call-stack line per handler with its parameter
 * list. formatParameterList turns each value into text through formatValue. It moves any long or
 * multi-line value into a per-thread pending block, which takePendingValues hands over and
 * empties. That block must therefore be taken after the list it belongs to and before the same
 * thread builds another list. errorHeader reads the shared errorHeaderFacts for time, application,
 * version and computer name, falling back to the running executable and the build's version
 * macros. Every line break is CR LF, and the current locale supplies the date, time and number
 * formats or separators.
 */
#include "app/error_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <limits>
#include <type_traits>

#include "platform/system_error.h"

// Two levels are needed so that an argument such as BRINDLE_VERSION_MAJOR is macro-expanded before
// # turns it into text; with only the inner one the macro's name itself would be quoted.
#define BRINDLE_STR2(x) #x
#define BRINDLE_STR(x) BRINDLE_STR2(x)

namespace brindle {

namespace {

// Every line break the report writes or looks for is CR LF, including the one formatParameterList
// tests to decide that a value is multi-line.
const QString kCrLf = QStringLiteral("\r\n");
// A value of 41 characters or more leaves the parameter list for the pending block; exactly 40
// stays inline.
constexpr int kMaxListValueLength = 40;
// Call-stack lines shorter than this are padded with dashes up to it; longer ones are left as they
// are.
constexpr int kCallStackWidth = 100;

// The long values of the call-stack line being built, each thread's own, as
// the error in the making is: threads that record a line at once never write
// into one text.
QString& pendingValues()
{
    static thread_local QString block;
    return block;
}

// The first separator character of a locale format ("M/d/yy" gives "/").
QString separatorOf(const QString& format, const QString& fallback)
{
    // Letters are format fields, and spaces and quote marks are skipped, so the first other
    // character counts; a format made only of those gives the fallback.
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return QString(c);
    }
    return fallback;
}

// Pads with a leading zero: 7 gives "07", 12 stays "12".
QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// A time-only value shows without a date and a midnight value as its date alone; anything else
// shows both, in the locale's short date and long time formats. An invalid value shows as {Empty}.
QString dateValueText(const QDateTime& d)
{
    if (!d.isValid())
        return QStringLiteral("{Empty}");
    const QLocale loc;
    // The long time format carries the time zone; the value is shown without it.
    QString timeFormat = loc.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    const QString time = loc.toString(d.time(), timeFormat.trimmed());
    const QString date = loc.toString(d.date(), QLocale::ShortFormat);
    QString text;
    if (d.date() == QDate(1899, 12, 30))  // a time with no date part
        text = time;
    else if (d.time() == QTime(0, 0))
        text = date;
    else
        text = date + QLatin1Char(' ') + time;
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString doubleText(double v)
{
    QLocale loc;
    // Without group separators and with up to 15 significant digits in 'g' form, 1234.5 shows as
    // "1234.5" with no thousands mark; the locale still picks the decimal mark.
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'g', 15);
}

// "+ 5198" or "- 12": a number relative to a base, as header line 4 shows it.
QString signedText(int64_t x)
{
    return x >= 0 ? QStringLiteral("+ ") + QString::number(x) : QStringLiteral("- ") + QString::number(-x);
}

// The executable's file name without its last suffix; falls back to the application name when
// there is no application object yet or the path yields no name.
QString executableName()
{
    if (QCoreApplication::instance() != nullptr) {
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (!name.isEmpty())
            return name;
    }
    return QCoreApplication::applicationName();
}

QString defaultVersion()
{
    return QStringLiteral(BRINDLE_STR(BRINDLE_VERSION_MAJOR) "." BRINDLE_STR(
        BRINDLE_VERSION_MINOR) "." BRINDLE_STR(BRINDLE_VERSION_PATCH));
}

}  // namespace

// Each alternative of the value variant maps to one text: braced markers for empty, null, array
// and object (with its class name), nothing for a missing value, True or False, locale doubles,
// and quoted strings and dates. Any other alternative shows {?}.
QString formatValue(const ErrValue& value)
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, ErrEmpty>)
                return QStringLiteral("{Empty}");
            else if constexpr (std::is_same_v<T, ErrNull>)
                return QStringLiteral("{Null}");
            else if constexpr (std::is_same_v<T, ErrMissing>)
                return QString();
            else if constexpr (std::is_same_v<T, ErrArray>)
                return QStringLiteral("{Array}");
            else if constexpr (std::is_same_v<T, ErrObject>)
                return QLatin1Char('{') + v.className + QLatin1Char('}');
            else if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<T, int64_t>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, double>)
                return doubleText(v);
            else if constexpr (std::is_same_v<T, QString>)
                return QLatin1Char('\'') + v + QLatin1Char('\'');
            else if constexpr (std::is_same_v<T, QDateTime>)
                return dateValueText(v);
            else
                return QStringLiteral("{?}");
        },
        value);
}

QString formatParameterList(const QString& names, const ErrValues& values)
{
    QString& block = pendingValues();
    block.clear();
    // An empty names text gives no names rather than one empty name, so every value is then listed
    // alone.
    const QStringList nameList = names.isEmpty() ? QStringList() : names.split(QLatin1Char(','));
    QStringList items;
    for (size_t i = 0; i < values.size(); ++i) {
        QString text;
        // An exception while formatting one value must not lose the rest of the list.
        try {
            text = formatValue(values[i]);
        } catch (...) {
            text.clear();  // a value that cannot be shown shows as nothing
        }
        // Values beyond the last name are listed without a name; surplus names are ignored.
        const bool named = i < size_t(nameList.size());
        const QString name = named ? nameList[qsizetype(i)] : QString();
        // Example: names "a,b" with the values 1 and a 50-character string give "a=1, b={Text}".
        // The block then reads "    Value Of b:", then the string on the next line indented six
        // spaces, with each further line of a multi-line value indented the same way.
        if (text.contains(kCrLf) || text.size() > kMaxListValueLength) {
            // Entries in the block are separated by one CR LF, with none before the first.
            if (!block.isEmpty())
                block += kCrLf;
            block += QStringLiteral("    Value Of ") + name + QLatin1Char(':') + kCrLf +
                     QStringLiteral("      ") + QString(text).replace(kCrLf, kCrLf + QStringLiteral("      "));
            text = QStringLiteral("{Text}");
        }
        items << (named ? name + QLatin1Char('=') + text : text);
    }
    return items.join(QStringLiteral(", "));
}

QString takePendingValues()
{
    QString block;
    // Swapping hands over the text and leaves this thread's block empty in one step, so a second
    // call returns an empty text.
    block.swap(pendingValues());
    return block;
}

QString errorHeaderTime(const QDateTime& when)
{
    const QLocale loc;
    // Only the separators come from the locale. The field order is always month, day, two-digit
    // year, then 24-hour hours, minutes and seconds; 9 h 5 min 3 s gives "09:05:03" with a colon
    // separator.
    const QString ds = separatorOf(loc.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    const QString ts = separatorOf(loc.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    const QDate d = when.date();
    const QTime t = when.time();
    return twoDigits(d.month()) + ds + twoDigits(d.day()) + ds + twoDigits(d.year() % 100) +
           QLatin1Char(' ') + twoDigits(t.hour()) + ts + twoDigits(t.minute()) + ts + twoDigits(t.second());
}

QString errorHeader(const QString& methodName, int32_t number, const QString& source,
                    const QString& description)
{
    static const QString templ =
        QStringLiteral("%Descr% %nl%"
                       "  Time='%Time%' App='%App%:%Ver%' ADO-version='%ADOVersion%' Computer='%Comp%' %nl%"
                       "  Method: %MethodName% %nl%"
                       "  Number: %ErrNum% = &H%ErrHex% = ") +
        kObjectErrorBaseLabel +
        QStringLiteral(" %ErrNumRel1% = ERRMAP_APP_FIRST %ErrNumRel2% %ErrStd%%nl%"
                       "  Source: %Source% %nl%"
                       "  Description: %Descr%%nl%");
    // Tokens are filled in this order; a value is never searched for tokens.
    static const QStringList order = {
        QStringLiteral("nl"),         QStringLiteral("MethodName"), QStringLiteral("Comp"),
        QStringLiteral("Time"),       QStringLiteral("App"),        QStringLiteral("Ver"),
        QStringLiteral("ADOVersion"), QStringLiteral("ErrNum"),     QStringLiteral("ErrHex"),
        QStringLiteral("ErrNumRel1"), QStringLiteral("ErrNumRel2"), QStringLiteral("ErrStd"),
        QStringLiteral("Source"),     QStringLiteral("Descr")};

    const ErrorHeaderFacts& facts = errorHeaderFacts();
    // Example: the number -2147221499 gives 5 here, shown as "+ 5", and its hex field reads
    // 80040005.
    const int64_t fromObjectBase = int64_t(number) + 2147221504;  // number - &H80040000
    // Widened to 64 bits so the difference of two 32-bit values cannot overflow before it is
    // shown.
    const int64_t fromGeneral = int64_t(number) - int64_t(kErrGeneral);
    // A relative number outside the 32-bit range ends the filling there.
    const qsizetype stopAt = fromObjectBase > std::numeric_limits<int32_t>::max()
                                 ? order.indexOf(QStringLiteral("ErrNumRel1"))
                                 : order.size();

    auto valueOf = [&](const QString& token) -> QString {
        // Maps the token through its position in order, so these cases must follow that list; a
        // token the list lacks comes back unchanged with its percent signs.
        switch (order.indexOf(token)) {
        case 0: return kCrLf;
        case 1: return methodName;
        // Each fact may be left unset. No computer-name callback gives an empty name, and no clock
        // callback gives the current local time. Empty application, version or data-access texts
        // get fallbacks.
        case 2: return facts.computerName ? facts.computerName() : QString();
        case 3: return errorHeaderTime(facts.now ? facts.now() : QDateTime::currentDateTime());
        case 4: return facts.appName.isEmpty() ? executableName() : facts.appName;
        case 5: return facts.version.isEmpty() ? defaultVersion() : facts.version;
        case 6: return facts.dataAccessVersion.isEmpty() ? QStringLiteral("?") : facts.dataAccessVersion;
        case 7: return QString::number(number);
        // The bits of the signed number read as unsigned, in upper-case hex without leading zeros.
        case 8: return QString::number(uint32_t(number), 16).toUpper();
        case 9: return signedText(fromObjectBase);
        case 10: return signedText(fromGeneral);
        case 11: return number == kErrGeneral ? QStringLiteral("= ERR_GENERAL") : QString();
        case 12: return source;
        case 13: return description;
        default: return QLatin1Char('%') + token + QLatin1Char('%');
        }
    };

    // The template's "%" pairs enclose the tokens: split there, odd pieces are tokens.
    const QStringList pieces = templ.split(QLatin1Char('%'));
    QString out;
    // The template starts with a token, so piece 0 is the empty text before it, and pieces
    // alternate text, token, text from there.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            out += pieces[i];
            continue;
        }
        const QString& token = pieces[i];
        // The order index decides which tokens are filled. With the number 262144, fromObjectBase
        // is 2147483648, one past the 32-bit maximum. ErrNumRel1 and every token after it in
        // order, Source and Descr included, are then copied back as %Token% wherever they appear.
        if (order.indexOf(token) < stopAt)
            out += valueOf(token);
        else
            out += QLatin1Char('%') + token + QLatin1Char('%');
    }
    return out;
}

QString apiErrorLine(int32_t lastSystemError)
{
    if (lastSystemError == 0 || lastSystemError == 203)
        return {};
    return QStringLiteral("  API Error: (") + QString::number(lastSystemError) + QStringLiteral(") ") +
           platform::systemErrorMessage(lastSystemError);
}

QString callStackLine(const QString& procedureName, const QString& paramList, int32_t line)
{
    QString text = QStringLiteral("  Call Stack: ") + procedureName + QLatin1Char('(') + paramList +
                   QLatin1Char(')');
    // A line number of 0 leaves out the "at Line" part.
    if (line != 0)
        text += QStringLiteral("  at Line ") + QString::number(line);
    text += QLatin1Char(' ');
    if (text.size() < kCallStackWidth)
        text += QString(kCallStackWidth - text.size(), QLatin1Char('-'));
    return text;
}

}  // namespace brindle
