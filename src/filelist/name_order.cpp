#include "filelist/name_order.h"

#include "filelist/work_pool.h"

#include <algorithm>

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

// The order of two folded texts whose heads are known; 0 when they fold alike.
int compareFolded(const uint64_t* headA, const char16_t* a, size_t lengthA, const uint64_t* headB,
                  const char16_t* b, size_t lengthB)
{
    if (headA[0] != headB[0])
        return headA[0] < headB[0] ? -1 : 1;
    if (headA[1] != headB[1])
        return headA[1] < headB[1] ? -1 : 1;
    if (a == b && lengthA == lengthB)
        return 0;  // one shared text
    // Equal heads: the first eight units (or the whole of a shorter text) match.
    const size_t skip = std::min<size_t>(8, std::min(lengthA, lengthB));
    return compareUnits(a + skip, lengthA - skip, b + skip, lengthB - skip);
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
        const int c = compareFolded(a.head, folded + a.at, a.length, b.head, folded + b.at, b.length);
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

namespace {

// The strict order of two run keys: folded text, exact text, item number.
struct RunKeyLess {
    const NameRuns::TextOf& textOf;
    bool operator()(const NameRuns::Key& a, const NameRuns::Key& b) const
    {
        int c = compareFolded(a.head, a.folded, a.length, b.head, b.folded, b.length);
        if (c == 0 && a.item != b.item)
            c = compareUnits(textOf(a.item), textOf(b.item));
        return c != 0 ? c < 0 : a.item < b.item;
    }
};

}  // namespace

NameRuns::~NameRuns()
{
    for (const Block& block : blocks_)
        platform::ListingAllocator<char16_t>().deallocate(block.units, block.size);
}

char16_t* NameRuns::foldedRoom(size_t units)
{
    // Blocks that grow as the listing does: a small folder's fits on the
    // heap at once, a large one's soon come mapped from the system, each
    // for many runs.
    constexpr size_t kFirstBlockUnits = 2048;
    constexpr size_t kLargestBlockUnits = 512 * 1024;
    const std::lock_guard<std::mutex> hold(blocksLock_);
    if (blocks_.empty() || blockUsed_ + units > blocks_.back().size) {
        const size_t grown = blocks_.empty() ? kFirstBlockUnits : std::min(kLargestBlockUnits, 2 * blocks_.back().size);
        const size_t size = std::max(grown, units);
        blocks_.reserve(blocks_.size() + 1);
        blocks_.push_back({platform::ListingAllocator<char16_t>().allocate(size), size});
        blockUsed_ = 0;
    }
    char16_t* room = blocks_.back().units + blockUsed_;
    blockUsed_ += units;
    return room;
}

void NameRuns::add(size_t first, size_t last)
{
    if (keys_.size() < last)
        keys_.resize(std::max(last, keys_.size() * 2));
    runs_.emplace_back(first, last);
}

void NameRuns::sort(size_t first, size_t last, const TextOf& textOf)
{
    size_t units = 0;
    for (size_t i = first; i < last; ++i)
        units += size_t(textOf(i).size());
    char16_t* out = foldedRoom(units);
    for (size_t i = first; i < last; ++i) {
        const QStringView text = textOf(i);
        Key& key = keys_[i];
        foldInto(text, out);
        key.folded = out;
        key.length = uint32_t(text.size());
        key.item = uint32_t(i);
        headOf(out, key.length, key.head);
        out += text.size();
    }
    std::sort(keys_.begin() + ptrdiff_t(first), keys_.begin() + ptrdiff_t(last), RunKeyLess{textOf});
}

std::vector<uint32_t> NameRuns::merged(const TextOf& textOf, const std::function<bool()>& whileWaiting) const
{
    const RunKeyLess less{textOf};
    size_t total = 0;
    for (const auto& [first, last] : runs_)
        total += last - first;
    const auto runKeys = [this](const std::pair<size_t, size_t>& run) {
        return std::make_pair(keys_.begin() + ptrdiff_t(run.first), keys_.begin() + ptrdiff_t(run.second));
    };
    // Each part takes the keys between two splitters from every run, so the
    // parts merge at once and side by side. The splitters come from a sample
    // of every run, which keeps the parts about equally large.
    constexpr size_t kParallelFrom = 4096;
    constexpr size_t kSamplesPerPart = 64;
    size_t parts = total < kParallelFrom ? 1 : size_t(workThreadCount());
    std::vector<Key> splitters;
    if (parts > 1) {
        const size_t stride = std::max<size_t>(1, total / (parts * kSamplesPerPart));
        // Every stride-th key of the runs taken together: the stride runs on
        // across runs, so that the keys come from every part of them (the
        // same places in each run would pick the same few quantiles).
        std::vector<Key> sample;
        size_t next = stride / 2;
        size_t passed = 0;
        for (const auto& [first, last] : runs_) {
            for (; next < passed + (last - first); next += stride)
                sample.push_back(keys_[first + next - passed]);
            passed += last - first;
        }
        std::sort(sample.begin(), sample.end(), less);
        for (size_t p = 1; p < parts && !sample.empty(); ++p)
            splitters.push_back(sample[p * sample.size() / parts]);
        parts = splitters.size() + 1;
    }
    std::vector<uint32_t> order(total);
    const auto mergePart = [&](size_t p) {
        // This part's share of each run.
        using Keys = std::vector<Key, platform::ListingAllocator<Key>>;
        std::vector<std::pair<Keys::const_iterator, Keys::const_iterator>> shares;
        size_t offset = 0;
        size_t count = 0;
        for (const auto& run : runs_) {
            const auto [begin, end] = runKeys(run);
            const auto from = p == 0 ? begin : std::lower_bound(begin, end, splitters[p - 1], less);
            const auto to = p + 1 == parts ? end : std::lower_bound(begin, end, splitters[p], less);
            offset += size_t(from - begin);
            count += size_t(to - from);
            if (from != to)
                shares.emplace_back(from, to);
        }
        Keys keys;
        keys.reserve(count);
        std::vector<size_t> bounds{0};
        for (const auto& [from, to] : shares) {
            keys.insert(keys.end(), from, to);
            bounds.push_back(keys.size());
        }
        // Neighbouring runs merged pairwise until one is left.
        Keys into(keys.size());
        while (bounds.size() > 2) {
            std::vector<size_t> joined{0};
            for (size_t i = 0; i + 1 < bounds.size(); i += 2) {
                const size_t middle = bounds[i + 1];
                const size_t last = i + 2 < bounds.size() ? bounds[i + 2] : middle;
                std::merge(keys.begin() + ptrdiff_t(bounds[i]), keys.begin() + ptrdiff_t(middle),
                           keys.begin() + ptrdiff_t(middle), keys.begin() + ptrdiff_t(last),
                           into.begin() + ptrdiff_t(bounds[i]), less);
                joined.push_back(last);
            }
            keys.swap(into);
            bounds = std::move(joined);
        }
        for (size_t k = 0; k < keys.size(); ++k)
            order[offset + k] = keys[k].item;
    };
    if (!runPieces(parts, mergePart, whileWaiting))
        return {};
    return order;
}

}  // namespace brindle
