#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>
#include <vector>

#include "filelist/name_order.h"

using namespace brindle;

namespace {

TEST(NameOrderTest, IgnoresCaseAndLetsTheExactTextBreakTies)
{
    struct Case {
        const char* first;
        const char* second;
    };
    // Each pair in order: `first` comes before `second`.
    const Case cases[] = {
        {"a.tar.gz", "holiday (1).jpeg"},
        {"holiday (1).jpeg", "IMG 0001.JPG"},  // capitals do not come first
        {"IMG 0001.JPG", "img 0002.jpg"},
        {"IMG 0002.JPG", "README"},
        {"README", "Über.txt"},                // a folded letter past ASCII
        {"über", "Übersicht"},                 // a shorter text first
        {".hidden", "a"},
        {"Apple", "apple"},                    // equal ignoring case: the exact text decides
        {"APPLE", "Apple"},
        {"ÉTÉ", "été"},
        {"Фото 1", "фото 2"},                  // Cyrillic folds too
        {"a\U0001F600", "a\U0001F601"},        // characters beyond the first plane
        {"ab", "abc"},
        {"seven u\U00010400", "seven u\U00010429"},  // a folded pair across the eighth unit
        {"track 01 - Artist", "Track 01 - artist name"},  // past the first eight characters
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.first);
        const QString b = QString::fromUtf8(c.second);
        SCOPED_TRACE(std::string(c.first) + " < " + c.second);
        EXPECT_LT(compareNames(a, b), 0);
        EXPECT_GT(compareNames(b, a), 0);
        EXPECT_EQ(compareNames(a, a), 0);
    }
    // A letter beyond the first plane folds like any other.
    EXPECT_EQ(foldedForOrder(QString::fromUtf8("\U00010400")), QString::fromUtf8("\U00010428"));
}

// The keyed sort must give exactly the order of the single comparison, also
// when it splits the work into parts (many texts) and for sharing texts.
TEST(NameOrderTest, KeyedSortAgreesWithTheComparison)
{
    const QStringList stems = {QStringLiteral("IMG_2019"), QStringLiteral("img_2019"), QStringLiteral("Über"),
                               QStringLiteral("über"), QStringLiteral("track 01 - Artist"),
                               QStringLiteral("Track 01 - artist"), QStringLiteral(".config"),
                               QStringLiteral("写真"), QStringLiteral("a"),
                               // a pair of surrogates across the eighth unit, and its folded form
                               QString::fromUtf8("seven u\U00010400"), QString::fromUtf8("seven u\U00010428")};
    std::mt19937 random(7);
    std::vector<QString> texts;
    const QString shared = QStringLiteral("/Data/Shared/");
    for (int i = 0; i < 20000; ++i) {
        if (i % 10 < 3) {
            texts.push_back(shared);  // one text in many rows, runs of it as a folder path makes
            continue;
        }
        if (i % 97 == 3) {
            texts.push_back(QString());  // an empty text, then a new one in the same place
            continue;
        }
        const QString& stem = stems[int(random() % stems.size())];
        texts.push_back(stem + QString::number(random() % 3000));
    }
    NameOrderKeys keys;
    keys.build(texts.size(), [&texts](size_t i) { return texts[i]; });
    ASSERT_EQ(keys.size(), texts.size());

    std::vector<uint32_t> expected(texts.size());
    for (uint32_t i = 0; i < expected.size(); ++i)
        expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](uint32_t a, uint32_t b) { return compareNames(texts[a], texts[b]) < 0; });
    EXPECT_EQ(keys.sorted(), expected);

    std::stable_sort(expected.begin(), expected.end(),
                     [&](uint32_t a, uint32_t b) { return compareNames(texts[a], texts[b]) > 0; });
    keys.build(texts.size(), [&texts](size_t i) { return texts[i]; });
    EXPECT_EQ(keys.sorted(true), expected);  // equal texts still in the order they were added
}

// A listing sorts its names in runs (a chunk's share each, sorted where its
// details are read) and merges them: the order must be exactly the single
// sort's, for names that fold alike, equal names (by their position), runs
// of every size and a small listing merged on this thread alone.
TEST(NameOrderTest, MergedRunsAgreeWithTheSingleSort)
{
    const QStringList stems = {QStringLiteral("IMG_2019"), QStringLiteral("img_2019"), QStringLiteral("Img_2019"),
                               QStringLiteral("Über"), QStringLiteral("über"), QStringLiteral("ÜBER"),
                               QStringLiteral("holiday photo "), QStringLiteral("Holiday Photo "),
                               QString::fromUtf8("seven u\U00010400"), QString::fromUtf8("seven u\U00010428"),
                               QStringLiteral("")};
    std::mt19937 random(11);
    for (const size_t count : {size_t(300), size_t(30000)}) {
        SCOPED_TRACE(count);
        std::vector<QString> texts;
        for (size_t i = 0; i < count; ++i) {
            const QString& stem = stems[int(random() % stems.size())];
            // Few numbers, so that equal texts occur as well.
            texts.push_back(stem + QString::number(random() % 400));
        }
        const NameRuns::TextOf textOf = [&texts](size_t i) { return QStringView(texts[i]); };
        NameRuns runs;
        size_t first = 0;
        for (size_t n = 0; first < count; ++n) {
            // Runs of 1, 0, 7, 512 and odd sizes, as chunks of a listing come.
            const size_t sizes[] = {1, 0, 7, 512, 333, 2, 1000};
            const size_t last = std::min(count, first + sizes[n % std::size(sizes)]);
            runs.add(first, last);
            runs.sort(first, last, textOf);
            first = last;
        }
        std::vector<uint32_t> expected(count);
        for (uint32_t i = 0; i < expected.size(); ++i)
            expected[i] = i;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](uint32_t a, uint32_t b) { return compareNames(texts[a], texts[b]) < 0; });
        EXPECT_EQ(runs.merged(textOf), expected);
    }
}

}  // namespace
