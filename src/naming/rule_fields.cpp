/*
 * Turns rule-editor field states into plain values. Each remove or add mode maps to the parameters
 * it shows, and number fields pass through leadingNumber and then normaliseNumberEntry. The
 * samples use those same rules with value_format, and insertMenuRows builds the insert-menu table
 * once from the item kinds and a fixed list of literal texts.
 */
#include "naming/rule_fields.h"

#include <cmath>
#include <limits>

#include "naming/value_format.h"
#include "naming/pattern_items.h"

namespace brindle {

std::optional<RemoveParameters> removeParametersShown(RemoveMode mode)
{
    switch (mode) {
    case RemoveMode::Nothing:
        return RemoveParameters{};
    case RemoveMode::Text:
        return RemoveParameters{false, false, true};
    case RemoveMode::FromStart:
    case RemoveMode::FromEnd:
    case RemoveMode::KeepFirst:
    case RemoveMode::KeepLast:
        return RemoveParameters{true, false, false};
    case RemoveMode::AfterFirst:
    case RemoveMode::BeforeLast:
    case RemoveMode::FromBothEnds:
    case RemoveMode::KeepFirstAndLast:
        return RemoveParameters{true, true, false};
    }
    // Reached only for a value outside the enumerators listed in the switch.
    return std::nullopt;
}

std::optional<AddParameters> addParametersShown(AddMode mode)
{
    // This caption is shared by the one-text modes; Both, which also shows a second text, labels
    // its first one Text1.
    const QString single = QStringLiteral("Text:");
    switch (mode) {
    case AddMode::Nothing:
        return AddParameters{};
    case AddMode::Left:
    case AddMode::Right:
        return AddParameters{true, false, false, single};
    case AddMode::Both:
        return AddParameters{true, true, false, QStringLiteral("Text1:")};
    case AddMode::InsertAfter:
    case AddMode::InsertBefore:
        return AddParameters{true, false, true, single};
    }
    return std::nullopt;
}

namespace {

// The value of an ASCII digit in `base` (8, 10 or 16), -1 for any other character.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    // Digits at or above the base are rejected, so in base 8 both '8' and 'a' give -1.
    return v < base ? v : -1;
}

// "&H1F" and "&O17": the digits after the prefix up to the first other
// character; no digit at all reads as 0.
double prefixedNumber(const QString& t, int base)
{
    double v = 0;
    // Starts after the two-character prefix. Digits accumulate as a double, so a long run grows
    // past 32 bits instead of wrapping: "&H1F" gives 1*16+15 = 31.
    for (qsizetype i = 2; i < t.size(); ++i) {
        const int d = digitValue(t[i], base);
        if (d < 0)
            break;
        v = v * base + d;
    }
    return v;
}

}  // namespace

double leadingNumber(const QString& text)
{
    QString t;
    t.reserve(text.size());
    // Whitespace is removed everywhere, not only at the start, so "1 2" reads as 12.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            t += c;
    if (t.startsWith(QLatin1Char('&'))) {
        const QChar kind = t.size() > 1 ? t[1].toUpper() : QChar();
        if (kind == QLatin1Char('H'))
            return prefixedNumber(t, 16);
        if (kind == QLatin1Char('O'))
            return prefixedNumber(t, 8);
        return 0;
    }
    const auto digitAt = [&](qsizetype i) { return i < t.size() && digitValue(t[i], 10) >= 0; };
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    for (; digitAt(i); ++i)
        ++digits;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        for (; digitAt(i); ++i)
            ++digits;
    }
    // A lone sign or point, such as "-.", has no digits and reads as 0.
    if (digits == 0)
        return 0;
    qsizetype end = i;
    // An exponent counts only when digits follow it.
    if (i < t.size() && QStringLiteral("eEdD").contains(t[i])) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            ++j;
        if (digitAt(j)) {
            while (digitAt(j))
                ++j;
            // "1e5x" ends after the 5, while "1e" or "1e+" leaves end before the e, giving 1.
            end = j;
        }
    }
    QString number = t.left(end);
    number.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    bool ok = false;
    const double v = number.toDouble(&ok);
    // A failed parse gives the infinity of the number's sign instead of 0.
    return ok ? v : (number.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL);
}

NumberEntry normaliseNumberEntry(const QString& text, int32_t current)
{
    double whole = leadingNumber(text);
    // 15 significant digits first, so that a fraction written with more
    // digits than that rounds as its shortened form does. A half goes to the
    // even number (the default rounding mode).
    if (std::isfinite(whole))
        whole = std::nearbyint(QString::number(whole, 'g', 15).toDouble());
    if (whole <= 0)
        return {QStringLiteral("0"), 0, false};
    // Written as a negated <= so that anything not provably in range keeps the current value;
    // "3000000000" keeps current and sets keptCurrent.
    if (!(whole <= std::numeric_limits<int32_t>::max()))
        return {QString::number(current), current, true};
    const auto value = static_cast<int32_t>(whole);
    return {QString::number(value), value, false};
}

QString dateSample(const QString& format, QDate day)
{
    const QString prefix = QStringLiteral("Example: ");
    if (format.isEmpty())
        return prefix;
    // The sample date is 1 January of day's year, so day and month codes show 1 and year codes
    // show that year.
    return prefix + formatDate(QDate(day.year(), 1, 1), format);
}

QString counterSample(const QString& startText, const QString& counterFormat, int32_t currentStart)
{
    const QString prefix = QStringLiteral("Example: ");
    if (startText.isEmpty())
        return prefix;
    // The sample uses the value that leaving the field would store, with currentStart as the
    // fallback for an out-of-range entry.
    return prefix + formatNumber(normaliseNumberEntry(startText, currentStart).value, counterFormat);
}

const std::vector<InsertMenuRow>& insertMenuRows()
{
    const auto text = [](const char* caption, const char* name, const char* text, bool beginGroup, int left,
                         int right) {
        const QString t = QString::fromLatin1(text);
        return InsertMenuRow{QString::fromLatin1(caption), QString::fromLatin1(name), PatternItemType::Text, t, t,
                             false, beginGroup, left, right};
    };
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid.
    static const std::vector<InsertMenuRow> rows = [&] {
        std::vector<InsertMenuRow> r;
        // The item types first, each under its own caption; literal text has
        // the ready texts and the custom one after them.
        for (PatternItemType type : patternItemTypes()) {
            const PatternItemKind kind = *itemKind(type);
            // Item kinds without an action name get no menu row.
            if (!kind.actionName)
                continue;
            const QString caption = QString::fromLatin1(kind.caption);
            r.push_back(InsertMenuRow{caption, QString::fromLatin1(kind.actionName), type, QString(), caption, false,
                                      false, kind.leftReportId, kind.rightReportId});
        }
        // The arguments are caption, action name, text, separator above, then the left and right
        // report numbers. Only the dot begins a group.
        r.push_back(text(". (dot)", "Dot", ".", true, 16, 6));
        r.push_back(text("- (dash)", "Dash", "-", false, 17, 7));
        r.push_back(text("_ (underscore)", "Underscore", "_", false, 18, 8));
        r.push_back(text("  (space)", "Space", " ", false, 19, 9));
        // The custom row has no text or caption of its own; both are asked for when it is chosen.
        r.push_back(InsertMenuRow{QStringLiteral("Custom text"), QStringLiteral("CustomText"), PatternItemType::Text,
                                  QString(), QString(), true, false, 21, 20});
        return r;
    }();
    return rows;
}

}  // namespace brindle
