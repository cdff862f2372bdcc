#include "filelist/name_order.h"

#include "filelist/work_pool.h"

namespace brindle {

namespace {

// Plain comparison of UTF-16 code units, the same everywhere the order is used.
int compareUnits(const char16_t* x, size_t xn, const char16_t* y, size_t yn)
{
    const size_t n = std::min(xn, yn);
    for (size_t i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    }
    return xn < yn ? -1 : (xn > yn ? 1 : 0);
}

int compareUnits(QStringView a, QStringView b)
{
    return compareUnits(reinterpret_cast<const char16_t*>(a.utf16()), size_t(a.size()),
                        reinterpret_cast<const char16_t*>(b.utf16()), size_t(b.size()));
}

// Folds `text` into `out` (room for text.size() units), one character at a
// time; a character whose folding would change its length in units stays.
void foldInto(QStringView text, char16_t* out)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            out[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i + 1]));
            const bool wide = QChar::requiresSurrogates(folded);
            out[i] = wide ? QChar::highSurrogate(folded) : c;
            out[i + 1] = wide ? QChar::lowSurrogate(folded) : p[i + 1];
            ++i;
        } else {
            const char32_t folded = QChar::toCaseFolded(char32_t(c));
            out[i] = QChar::requiresSurrogates(folded) ? c : char16_t(folded);
        }
    }
}

// The first eight units of a folded text in two numbers, the first unit in
// the highest bits; a shorter text is padded with zeros, which sort before
// every character, so heads order as the texts do, and equal heads leave the
// decision to the rest of the text.
void headOf(const char16_t* folded, size_t length, uint64_t head[2])
{
    for (size_t half = 0; half < 2; ++half) {
        uint64_t h = 0;
        for (size_t i = half * 4; i < half * 4 + 4; ++i)
            h = (h << 16) | (i < length ? folded[i] : 0u);
        head[half] = h;
    }
}

}  // namespace

QString foldedForOrder(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    foldInto(text, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

int compareNames(QStringView a, QStringView b)
{
    const int c = compareUnits(foldedForOrder(a), foldedForOrder(b));
    return c != 0 ? c : compareUnits(a, b);
}

void NameOrderKeys::build(size_t count, const std::function<QString(size_t)>& textOf)
{
    // Parts large enough to be worth a thread of their own.
    constexpr size_t kPart = 16384;
    const size_t parts = (count + kPart - 1) / kPart;
    const auto inParts = [&](const std::function<void(size_t, size_t)>& work) {
        runPieces(parts, [&](size_t p) { work(p * kPart, std::min(count, (p + 1) * kPart)); });
    };
    // Taken on this thread: rows of one folder share their text, and threads
    // copying it at once would fight over its reference count.
    exact_.clear();
    exact_.reserve(count);
    for (size_t i = 0; i < count; ++i)
        exact_.push_back(textOf(i));
    keys_.assign(count, Key{});
    // Where each folded text goes; rows of one folder or type share their
    // text, which is then folded once.
    std::vector<uint8_t> folds(count, 0);
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        Key& key = keys_[i];
        key.item = uint32_t(i);
        key.length = uint32_t(exact_[i].size());
        if (i > 0 && exact_[i].isSharedWith(exact_[i - 1]) && !exact_[i].isNull()) {
            key.at = keys_[i - 1].at;
        } else {
            key.at = uint32_t(total);
            total += key.length;
            folds[i] = 1;
        }
    }
    folded_.resize(total);
    inParts([&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            Key& key = keys_[i];
            if (folds[i])
                foldInto(exact_[i], folded_.data() + key.at);
            // The head from the text itself: a shared text may be folded by
            // another part. A pair of surrogates is folded whole.
            char16_t start[9];
            size_t n = std::min<size_t>(8, key.length);
            if (n == 8 && key.length > 8 && QChar::isHighSurrogate(exact_[i].at(7).unicode()))
                n = 9;
            foldInto(QStringView(exact_[i]).first(qsizetype(n)), start);
            headOf(start, std::min<size_t>(8, n), key.head);
        }
    });
}

std::vector<uint32_t> NameOrderKeys::sorted(bool descending, const std::function<bool()>& whileWaiting)
{
    std::vector<Key>& items = keys_;
    const char16_t* folded = folded_.data();
    const auto order = [&](const Key& a, const Key& b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0] ? -1 : 1;
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1] ? -1 : 1;
        if (a.at == b.at && a.length == b.length)
            return 0;  // one shared text
        // Equal heads: the first eight units (or the whole of a shorter text) match.
        const size_t skip = std::min<size_t>(8, std::min(a.length, b.length));
        const int c = compareUnits(folded + a.at + skip, a.length - skip, folded + b.at + skip, b.length - skip);
        return c != 0 ? c : compareUnits(exact_[a.item], exact_[b.item]);
    };
    const auto less = [&](const Key& a, const Key& b) {
        const int c = order(a, b);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.item < b.item;
    };
    std::vector<uint32_t> result;
    if (!sortInPieces(items, less, whileWaiting))
        return result;
    result.reserve(items.size());
    for (const Key& k : items)
        result.push_back(k.item);
    return result;
}

}  // namespace brindle
