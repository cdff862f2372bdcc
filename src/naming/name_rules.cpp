#include "naming/name_rules.h"

#include <QChar>

#include <algorithm>

namespace brindle {

namespace {

qsizetype count(int32_t n) { return std::max<int32_t>(n, 0); }

// first(s, n) and last(s, n), clipped to the text. (QString::left/right take a
// negative count as "everything", which is not what a count below 0 means here.)
QString first(const QString& s, qint64 n) { return n <= 0 ? QString() : s.left(n); }
QString last(const QString& s, qint64 n) { return n <= 0 ? QString() : s.right(n); }

// Maps every character of `s` through `map`, one code point at a time; a
// mapping that would change the number of code units is not taken, so the
// text keeps its length. A lone surrogate is left as it is.
template <class Map>
QString mapChars(const QString& s, qsizetype from, qsizetype to, Map map)
{
    to = std::min(to, s.size());
    // Read up to the first character that changes: a text already in the
    // wanted case is handed back as it is, without a copy.
    const QChar* r = s.constData();
    qsizetype i = from;
    for (; i < to; ++i) {
        const QChar c = r[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && r[i + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(c, r[i + 1]);
            const char32_t m = map(cp);
            if (m != cp && QChar::requiresSurrogates(m))
                break;
            ++i;
        } else if (!c.isSurrogate()) {
            const char32_t m = map(char32_t(c.unicode()));
            if (m != c.unicode() && !QChar::requiresSurrogates(m))
                break;
        }
    }
    if (i >= to)
        return s;
    QString out = s;
    QChar* d = out.data();
    for (; i < to; ++i) {
        const QChar c = d[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && d[i + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(c, d[i + 1]);
            const char32_t m = map(cp);
            if (QChar::requiresSurrogates(m)) {
                d[i] = QChar(QChar::highSurrogate(m));
                d[i + 1] = QChar(QChar::lowSurrogate(m));
            }
            ++i;
        } else if (!c.isSurrogate()) {
            const char32_t m = map(char32_t(c.unicode()));
            if (!QChar::requiresSurrogates(m))
                d[i] = QChar(char16_t(m));
        }
    }
    return out;
}

char32_t upper(char32_t c) { return QChar::toUpper(c); }
char32_t lower(char32_t c) { return QChar::toLower(c); }

char32_t foldChar(char32_t c)
{
    if (c < 0x80)   // plain ASCII has no wide form and folds to lower case
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    // Full-width and half-width forms compare as their ordinary forms.
    const QChar::Decomposition tag = QChar::decompositionTag(c);
    if (tag == QChar::Wide || tag == QChar::Narrow) {
        const QString plain = QChar::decomposition(c);
        const QList<uint> cps = plain.toUcs4();
        if (cps.size() == 1)
            c = cps.front();
    }
    // Hiragana compares as katakana.
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
        c += 0x60;
    return QChar::toCaseFolded(c);
}

}  // namespace

bool rewritesPart(const RuleBlock& b)
{
    const bool letterCase = b.letterCase == LetterCase::Upper || b.letterCase == LetterCase::Lower ||
                            b.letterCase == LetterCase::FirstUpper;
    const bool removes = b.removeMode >= RemoveMode::Text && b.removeMode <= RemoveMode::KeepFirstAndLast;
    return letterCase || removes || !b.replaceWhat.isEmpty();
}

QString applyCase(const QString& part, LetterCase letterCase)
{
    switch (letterCase) {
    case LetterCase::Upper:
        return mapChars(part, 0, part.size(), upper);
    case LetterCase::Lower:
        return mapChars(part, 0, part.size(), lower);
    case LetterCase::FirstUpper: {
        if (part.isEmpty())
            return part;
        // The first character: a surrogate pair counts as one here, since
        // upper-casing half of it means nothing.
        const qsizetype firstLen =
            part.size() > 1 && part.at(0).isHighSurrogate() && part.at(1).isLowSurrogate() ? 2 : 1;
        const QString head = mapChars(part, 0, firstLen, upper);
        return mapChars(head, firstLen, head.size(), lower);
    }
    default:
        return part;
    }
}

QString foldForCompare(const QString& text)
{
    return mapChars(text, 0, text.size(), foldChar);
}

bool equalIgnoringCase(const QString& a, const QString& b)
{
    return a.size() == b.size() && foldForCompare(a) == foldForCompare(b);
}

QString replaceIgnoringCase(const QString& part, const QString& what, const QString& with)
{
    return replaceFolded(part, foldForCompare(what), with);
}

QString replaceFolded(const QString& part, const QString& foldedWhat, const QString& with)
{
    if (foldedWhat.isEmpty() || part.size() < foldedWhat.size())
        return part;
    // Only letters fold, and nothing folds into an ASCII character that is
    // no letter: such a text is found in the part itself, which then needs
    // no folded copy.
    const bool plain = std::all_of(foldedWhat.begin(), foldedWhat.end(), [](QChar c) {
        return c.unicode() < 0x80 && !c.isLetter();
    });
    const QString key = plain ? part : foldForCompare(part);
    qsizetype at = key.indexOf(foldedWhat, 0, Qt::CaseSensitive);
    if (at < 0)
        return part;
    QString out;
    out.reserve(part.size() + (with.size() > foldedWhat.size() ? 8 * (with.size() - foldedWhat.size()) : 0));
    qsizetype from = 0;
    // The leftmost match at or after `from` is what a scan from `from` finds
    // first; continuing after it keeps matches apart and never searches a
    // replacement again. Folding keeps lengths, so positions in the key are
    // positions in the part.
    do {
        out += QStringView(part).mid(from, at - from);
        out += with;
        from = at + foldedWhat.size();
    } while ((at = key.indexOf(foldedWhat, from, Qt::CaseSensitive)) >= 0);
    out += QStringView(part).mid(from);
    return out;
}

PreparedRules::PreparedRules(const RuleBlock& rules)
    : block(&rules),
      foldedReplaceWhat(foldForCompare(rules.replaceWhat)),
      foldedTextToRemove(foldForCompare(rules.textToRemove))
{
}

namespace removeRules {

QString removeText(const QString& s, const QString& t) { return replaceIgnoringCase(s, t, {}); }

QString removeFromStart(const QString& s, int32_t n)
{
    const qint64 l = s.size();
    return l > count(n) ? last(s, l - count(n)) : QString();
}

QString removeFromEnd(const QString& s, int32_t n)
{
    const qint64 l = s.size();
    return l > count(n) ? first(s, l - count(n)) : QString();
}

QString removeAfterFirst(const QString& s, int32_t k, int32_t n)
{
    const qint64 l = s.size(), kk = count(k), nn = count(n);
    if (l <= kk)
        return s;
    if (l > kk + nn)
        return first(s, kk) + last(s, l - kk - nn);
    return first(s, kk);
}

QString removeBeforeLast(const QString& s, int32_t k, int32_t n)
{
    const qint64 l = s.size(), kk = count(k), nn = count(n);
    if (l <= kk)
        return s;
    if (l > kk + nn)
        return first(s, l - kk - nn) + last(s, kk);
    return last(s, kk);
}

QString removeFromBothEnds(const QString& s, int32_t n, int32_t k)
{
    const qint64 l = s.size(), nn = count(n), kk = count(k);
    if (l <= nn + kk)
        return QString();
    return s.mid(nn, l - nn - kk);
}

QString keepFirst(const QString& s, int32_t n) { return first(s, count(n)); }

QString keepLast(const QString& s, int32_t n) { return last(s, count(n)); }

QString keepFirstAndLast(const QString& s, int32_t n, int32_t k)
{
    const qint64 l = s.size(), nn = count(n), kk = count(k);
    if (l <= nn + kk)
        return s;
    return first(s, nn) + last(s, kk);
}

}  // namespace removeRules

namespace addRules {

QString addLeft(const QString& s, const QString& t1) { return t1 + s; }

QString addRight(const QString& s, const QString& t1) { return s + t1; }

QString addBoth(const QString& s, const QString& t1, const QString& t2) { return t1 + s + t2; }

QString insertAfter(const QString& s, const QString& t1, int32_t n)
{
    const qint64 l = s.size(), nn = count(n);
    if (l > nn)
        return first(s, nn) + t1 + last(s, l - nn);
    return s + t1;
}

QString insertBefore(const QString& s, const QString& t1, int32_t n)
{
    const qint64 l = s.size(), nn = count(n);
    if (l > nn)
        return first(s, l - nn) + t1 + last(s, nn);
    return t1 + s;
}

}  // namespace addRules

QString applyRemoveMode(const QString& part, const PreparedRules& rules)
{
    const RuleBlock& b = *rules.block;
    switch (b.removeMode) {
    case RemoveMode::Text: return replaceFolded(part, rules.foldedTextToRemove, {});
    case RemoveMode::FromStart: return removeRules::removeFromStart(part, b.removeCountN);
    case RemoveMode::FromEnd: return removeRules::removeFromEnd(part, b.removeCountN);
    case RemoveMode::AfterFirst: return removeRules::removeAfterFirst(part, b.removeCountK, b.removeCountN);
    case RemoveMode::BeforeLast: return removeRules::removeBeforeLast(part, b.removeCountK, b.removeCountN);
    case RemoveMode::FromBothEnds: return removeRules::removeFromBothEnds(part, b.removeCountN, b.removeCountK);
    case RemoveMode::KeepFirst: return removeRules::keepFirst(part, b.removeCountN);
    case RemoveMode::KeepLast: return removeRules::keepLast(part, b.removeCountN);
    case RemoveMode::KeepFirstAndLast: return removeRules::keepFirstAndLast(part, b.removeCountN, b.removeCountK);
    default: return part;
    }
}

QString applyRemoveMode(const QString& part, const RuleBlock& b) { return applyRemoveMode(part, PreparedRules(b)); }

QString applyReplace(const QString& part, const PreparedRules& rules)
{
    return replaceFolded(part, rules.foldedReplaceWhat, rules.block->replaceWith);
}

QString applyReplace(const QString& part, const RuleBlock& b) { return applyReplace(part, PreparedRules(b)); }

QString applyAddMode(const QString& part, const RuleBlock& b)
{
    switch (b.addMode) {
    case AddMode::Left: return addRules::addLeft(part, b.textToAdd);
    case AddMode::Right: return addRules::addRight(part, b.textToAdd);
    case AddMode::Both: return addRules::addBoth(part, b.textToAdd, b.textToAddRight);
    case AddMode::InsertAfter: return addRules::insertAfter(part, b.textToAdd, b.insertCountN);
    case AddMode::InsertBefore: return addRules::insertBefore(part, b.textToAdd, b.insertCountN);
    default: return part;
    }
}

}  // namespace brindle
