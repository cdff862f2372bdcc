/*
 * Splits a mask list into patterns, compiles each pattern into tokens and matches case-folded
 * names against them. maskListParts turns quotes and blanks into separators. MaskList compiles a
 * part the first time a name reaches it and folds each name once into a buffer shared by all
 * parts. A compiled pattern holds literals, wildcards, digit tokens and character sets; each set
 * caches, per character, whether it falls in a range, and ranges outside ASCII letters and digits
 * are ordered by a collator created only when first needed. Matching walks the tokens greedily,
 * going back only to the latest star.
 */
#include "filelist/mask_list.h"

#include "app/error.h"

#include <QChar>
#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace brindle {

namespace {

constexpr QChar kBlank = QLatin1Char(' ');
constexpr QChar kColon = QLatin1Char(':');
constexpr QChar kBar = QLatin1Char('|');

// ASCII A-Z move down by 32; other units use Qt's folding of that single unit, so the folded text
// keeps its length.
inline char16_t fold(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

[[noreturn]] void invalidPattern()
{
    raiseError(kErrInvalidPattern, QStringLiteral("Invalid pattern string"));
}

// Replaces every run of `c` by a single `c`.
QString squeeze(const QString& s, QChar c)
{
    QString out;
    out.reserve(s.size());
    for (QChar ch : s) {
        // For example, squeeze("a::b", ':') gives "a:b"; a lone c is kept.
        if (ch == c && !out.isEmpty() && out.back() == c)
            continue;
        out.append(ch);
    }
    return out;
}

inline bool isAsciiLetterOrDigit(char16_t folded)
{
    return (folded >= u'0' && folded <= u'9') || (folded >= u'a' && folded <= u'z');
}

QLocale localeOfRanges()
{
    // The C locale has no sort order of its own beyond code points, which
    // would put "_" and "[" between the digits and the letters.
    const QLocale user;
    return user.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : user;
}

}  // namespace

// The user's locale's sort order ignoring case, one character at a time;
// each character's sort key is made once.
class RangeOrder {
public:
    RangeOrder() : collator_(localeOfRanges())
    {
        // Without numeric mode and with punctuation counted, punctuation such as "_" takes part in
        // ranges rather than being skipped.
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
        collator_.setNumericMode(false);
        collator_.setIgnorePunctuation(false);
    }
    // Below 0, 0 or above 0 as `a` sorts before, with or after `b`.
    int compare(char16_t a, char16_t b) { return keyOf(a).compare(keyOf(b)); }

private:
    const QCollatorSortKey& keyOf(char16_t c)
    {
        // Each character's sort key is computed on first use and reused for every later comparison
        // by this order.
        auto it = keys_.find(c);
        if (it == keys_.end())
            it = keys_.emplace(c, collator_.sortKey(QString(QChar(c)))).first;
        return it->second;
    }

    QCollator collator_;
    std::unordered_map<char16_t, QCollatorSortKey> keys_;
};

QString trimBlanks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Only code 32 is trimmed, so tabs stay; text with nothing to trim is returned as it is.
    while (b < e && text[b] == kBlank)
        ++b;
    while (e > b && text[e - 1] == kBlank)
        --e;
    return (b == 0 && e == text.size()) ? text : text.mid(b, e - b);
}

bool maskIsBlank(const QString& mask) { return trimBlanks(mask).isEmpty(); }

void foldCase(const QString& text, std::u16string& out)
{
    out.resize(static_cast<size_t>(text.size()));
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = fold(in[i]);
}

// ---------------------------------------------------------------- one pattern

MaskPattern::~MaskPattern() = default;
MaskPattern::MaskPattern(MaskPattern&&) noexcept = default;
MaskPattern& MaskPattern::operator=(MaskPattern&&) noexcept = default;

RangeOrder& MaskPattern::order() const
{
    // Created on first use, so patterns whose ranges all lie between ASCII letters and digits
    // never build a collator.
    if (!order_)
        order_ = std::make_unique<RangeOrder>();
    return *order_;
}

bool MaskPattern::setContains(CharSet& set, char16_t folded) const
{
    bool in = std::find(set.members.begin(), set.members.end(), folded) != set.members.end();
    // Members decide first, and with no ranges their absence is final; negation flips the answer
    // through in != negated.
    if (in || set.ranges.empty())
        return in != set.negated;
    // In the table, -1 means not yet worked out, while 0 and 1 are stored answers before negation.
    if (folded < set.asciiInRange.size() && set.asciiInRange[folded] >= 0)
        return (set.asciiInRange[folded] == 1) != set.negated;
    const auto found = set.inRangeFound.find(folded);
    if (found != set.inRangeFound.end())
        return found->second != set.negated;
    // For [a-f] and 'c', the codes decide; for '_', the collator compares it with both ends of
    // each range.
    for (const auto& [first, last] : set.ranges) {
        // Between ASCII letters and digits the order is alphabetical and
        // numeric, digits first, as their folded codes already are.
        if (isAsciiLetterOrDigit(folded) && isAsciiLetterOrDigit(first) && isAsciiLetterOrDigit(last))
            in = first <= folded && folded <= last;
        else
            in = order().compare(first, folded) <= 0 && order().compare(folded, last) <= 0;
        if (in)
            break;
    }
    if (folded < set.asciiInRange.size())
        set.asciiInRange[folded] = in ? 1 : 0;
    else
        set.inRangeFound.emplace(folded, in);
    return in != set.negated;
}

MaskPattern::MaskPattern(const QString& pattern)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(pattern.utf16());
    const qsizetype n = pattern.size();
    tokens_.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        switch (c) {
        case u'?':
            tokens_.push_back({Kind::AnyOne});
            break;
        case u'*':
            // A run of stars is one star; keeps the matcher's work small.
            if (tokens_.empty() || tokens_.back().kind != Kind::Star)
                tokens_.push_back({Kind::Star});
            break;
        case u'#':
            tokens_.push_back({Kind::Digit});
            break;
        case u'[': {
            // The first "]" after "[" closes the set, so "]" can never be a member while "[" can.
            qsizetype close = i + 1;
            while (close < n && p[close] != u']')
                ++close;
            if (close >= n)
                invalidPattern();
            qsizetype j = i + 1;
            i = close;
            if (j == close)
                break;  // "[]" matches the empty text: nothing to consume
            CharSet set;
            set.asciiInRange.fill(-1);
            // Only a "!" right after "[" negates; "[!]" is a negated empty set and matches any
            // single character.
            if (p[j] == u'!') {
                set.negated = true;
                ++j;
            }
            while (j < close) {
                const char16_t first = fold(p[j]);
                // "-" marks a range only between two members; first or last it is itself.
                if (j + 2 < close && p[j + 1] == u'-') {
                    const char16_t last = fold(p[j + 2]);
                    // For example, [z-a] raises by code order, while [_-0] is judged by the
                    // collator and raises only if the locale sorts "_" after "0".
                    const bool backward = isAsciiLetterOrDigit(first) && isAsciiLetterOrDigit(last)
                                              ? first > last
                                              : order().compare(first, last) > 0;
                    if (backward)
                        invalidPattern();
                    set.ranges.emplace_back(first, last);
                    j += 3;
                } else {
                    set.members.push_back(first);
                    ++j;
                }
            }
            // The token records the set's index before the set is moved in, so the index points at
            // this set.
            tokens_.push_back({Kind::Set, 0, static_cast<uint32_t>(sets_.size())});
            sets_.push_back(std::move(set));
            break;
        }
        default:
            tokens_.push_back({Kind::Literal, fold(c)});
            break;
        }
    }
}

inline bool MaskPattern::oneMatches(const Token& t, char16_t c) const
{
    switch (t.kind) {
    case Kind::Literal:
        return c == t.ch;
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= u'0' && c <= u'9';
    case Kind::Set:
        return setContains(sets_[t.set], c);
    case Kind::Star:
        break;
    }
    return false;
}

bool MaskPattern::matchesFolded(const char16_t* text, qsizetype length) const
{
    // Every token but "*" consumes exactly one character, so the greedy walk that
    // only ever returns to the most recent star finds a match whenever one exists,
    // and never goes back further: at most length x tokens steps.
    const size_t m = tokens_.size();
    const size_t n = static_cast<size_t>(length);
    size_t t = 0;
    size_t p = 0;
    size_t starP = SIZE_MAX;
    size_t starT = 0;
    // With "*.txt" on "a.txt", the star is noted, "." fails on "a", the star takes "a", and then
    // ".txt" matches to the end.
    while (t < n) {
        if (p < m && tokens_[p].kind == Kind::Star) {
            starP = p++;
            starT = t;
        } else if (p < m && oneMatches(tokens_[p], text[t])) {
            ++p;
            ++t;
        } else if (starP != SIZE_MAX) {
            // On a mismatch after a star, the star swallows one more character and the tokens
            // after it are retried from there.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "a*" matches "a"; any other token left over means the name
    // ran out first.
    while (p < m && tokens_[p].kind == Kind::Star)
        ++p;
    return p == m;
}

bool MaskPattern::matches(const QString& text) const
{
    std::u16string folded;
    foldCase(text, folded);
    return matchesFolded(folded.data(), static_cast<qsizetype>(folded.size()));
}

bool matchesPattern(const QString& text, const QString& pattern)
{
    return MaskPattern(pattern).matches(text);
}

// ---------------------------------------------------------------- lists

QStringList maskListParts(const QString& list)
{
    // For example, a.txt "my file.doc" becomes a.txt :my file.doc:, then a.txt|:my file.doc:, and
    // finally the parts a.txt and my file.doc.
    QString s = trimBlanks(list);
    s.replace(QLatin1Char('"'), kColon);
    s = squeeze(s, kColon);
    // A colon typed by the user now toggles quoting like a quote mark does.
    QString t;
    t.reserve(s.size());
    bool quoted = false;
    for (QChar c : s) {
        if (c == kColon)
            quoted = !quoted;
        else if (c == kBlank && !quoted)
            c = kBar;
        t.append(c);
    }
    // Runs of blanks or bars give one separator; colons, which serve as quote marks here, never
    // reach a pattern.
    t = squeeze(t, kBar);
    t.remove(kColon);
    if (t.isEmpty())
        return {};
    return t.split(kBar);
}

// One empty slot per part; each slot is filled when its part is first compiled.
MaskList::MaskList(const QString& list) : parts_(maskListParts(list)), compiled_(static_cast<size_t>(parts_.size())) {}
MaskList::~MaskList() = default;
MaskList::MaskList(MaskList&&) noexcept = default;
MaskList& MaskList::operator=(MaskList&&) noexcept = default;

const MaskPattern& MaskList::compiled(qsizetype i) const
{
    auto& slot = compiled_[static_cast<size_t>(i)];
    // If compiling throws, the slot stays empty, so an invalid part raises again each time it is
    // reached.
    if (!slot)
        slot = std::make_unique<MaskPattern>(parts_[i]);
    return *slot;
}

bool MaskList::matches(const QString& name) const
{
    if (parts_.isEmpty())
        return false;
    // The name is folded once into the shared buffer and tested against each compiled part.
    foldCase(name, folded_);
    // Parts are tried in order and the first match ends the test, so later parts, valid or not,
    // are not compiled.
    for (qsizetype i = 0; i < parts_.size(); ++i) {
        if (compiled(i).matchesFolded(folded_.data(), static_cast<qsizetype>(folded_.size())))
            return true;
    }
    return false;
}

void MaskList::validate() const
{
    for (qsizetype i = 0; i < parts_.size(); ++i)
        compiled(i);
}

bool matchesMaskList(const QString& maskList, const QString& fileName)
{
    const ErrorScope scope("mCommon.LikeFilter(str,Filename)", [&] { return errValues(maskList, fileName); });
    return MaskList(maskList).matches(fileName);
}

}  // namespace brindle
