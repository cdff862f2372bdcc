/*
 * Tests each single name rule over table cases: applyRemoveMode with its numbered modes and N and
 * K counts, applyReplace and text removal with a case-insensitive search that never overlaps,
 * applyCase, and applyAddMode. Each row sets only the RuleBlock fields the function under test
 * reads, and writes out the expected string. Counts are in UTF-16 code units, so a surrogate pair
 * can be split like any other unit, and every case change keeps the length in units. u turns the
 * tables' UTF-8 literals into QStrings.
 */
#include "renaming/name_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace brindle {
namespace {

// Every table literal is UTF-8, so each one goes through here before it is compared.
QString u(const char* s) { return QString::fromUtf8(s); }

// One removal case: mode, source piece, the N and K counts, and the expected result.
struct RemoveCase {
    int32_t mode;
    const char* part;
    int32_t n;
    int32_t k;
    const char* expected;
};

TEST(NameRulesTest, RemoveModesAtTheirBoundaries)
{
    // Traced examples: mode 4 with N 3 and K 2 keeps "ab", drops "cde", keeps "fgh"; mode 5 with N
    // 3 and K 2 keeps "gh" and drops the "def" before it; mode 6 with N 5 and K 3 covers all eight
    // units, so nothing is left; mode 9 with N 5 and K 3 overlaps and keeps the whole piece.
    const RemoveCase cases[] = {
        // 2: from the start
        {kRemoveFromStart, "abcdefgh", 3, 0, "defgh"},
        {kRemoveFromStart, "abcdefgh", 7, 0, "h"},
        {kRemoveFromStart, "abcdefgh", 8, 0, ""},
        {kRemoveFromStart, "abcdefgh", 50, 0, ""},
        {kRemoveFromStart, "abcdefgh", 0, 0, "abcdefgh"},
        {kRemoveFromStart, "", 0, 0, ""},
        // 3: from the end
        {kRemoveFromEnd, "abcdefgh", 3, 0, "abcde"},
        {kRemoveFromEnd, "abcdefgh", 8, 0, ""},
        {kRemoveFromEnd, "abcdefgh", 0, 0, "abcdefgh"},
        // 4: N after the first K
        {kRemoveAfterFirst, "abcdefgh", 3, 2, "abfgh"},
        {kRemoveAfterFirst, "abcdefgh", 6, 2, "ab"},     // L = K + N
        {kRemoveAfterFirst, "abcdefgh", 10, 2, "ab"},
        {kRemoveAfterFirst, "abcdefgh", 3, 8, "abcdefgh"},   // L = K
        {kRemoveAfterFirst, "abcdefgh", 3, 7, "abcdefg"},    // K < L <= K + N
        {kRemoveAfterFirst, "abcdefgh", 0, 2, "abcdefgh"},
        {kRemoveAfterFirst, "", 3, 0, ""},
        // 5: N before the last K
        {kRemoveBeforeLast, "abcdefgh", 3, 2, "abcgh"},
        {kRemoveBeforeLast, "abcdefgh", 10, 2, "gh"},
        {kRemoveBeforeLast, "abcdefgh", 6, 2, "gh"},
        {kRemoveBeforeLast, "abcdefgh", 3, 8, "abcdefgh"},
        {kRemoveBeforeLast, "abcdefgh", 3, 0, "abcde"},
        // 6: N from the start and K from the end
        {kRemoveFromBothEnds, "abcdefgh", 2, 3, "cde"},
        {kRemoveFromBothEnds, "abcdefgh", 5, 3, ""},
        {kRemoveFromBothEnds, "abcdefgh", 4, 3, "e"},
        {kRemoveFromBothEnds, "abcdefgh", 0, 0, "abcdefgh"},
        {kRemoveFromBothEnds, "", 0, 0, ""},
        // 7: keep the first N
        {kKeepFirst, "abcdefgh", 3, 0, "abc"},
        {kKeepFirst, "abcdefgh", 0, 0, ""},
        {kKeepFirst, "abcdefgh", 20, 0, "abcdefgh"},
        // 8: keep the last N
        {kKeepLast, "abcdefgh", 3, 0, "fgh"},
        {kKeepLast, "abcdefgh", 0, 0, ""},
        {kKeepLast, "abcdefgh", 20, 0, "abcdefgh"},
        // 9: keep the first N and the last K
        {kKeepFirstAndLast, "abcdefgh", 2, 3, "abfgh"},
        {kKeepFirstAndLast, "abcdefgh", 5, 3, "abcdefgh"},
        {kKeepFirstAndLast, "abcdefgh", 4, 3, "abcdfgh"},
        {kKeepFirstAndLast, "abcdefgh", 0, 0, ""},
        // unknown modes and "Do nothing"
        {kRemoveNothing, "abcdefgh", 3, 3, "abcdefgh"},
        {10, "abcdefgh", 3, 3, "abcdefgh"},
        {-1, "abcdefgh", 3, 3, "abcdefgh"},
        // counts below 0 count as 0
        {kRemoveFromStart, "abcdefgh", -3, 0, "abcdefgh"},
        {kKeepFirst, "abcdefgh", -1, 0, ""},
        {kKeepLast, "abcdefgh", -1, 0, ""},
        {kRemoveAfterFirst, "abcdefgh", 2, -5, "cdefgh"},
        // huge counts do not overflow
        {kKeepFirstAndLast, "abcdefgh", INT32_MAX, INT32_MAX, "abcdefgh"},
        {kRemoveFromBothEnds, "abcdefgh", INT32_MAX, INT32_MAX, ""},
        {kRemoveAfterFirst, "abcdefgh", INT32_MAX, 1, "a"},
    };
    // A fresh RuleBlock for each case, so no field set by an earlier case carries over.
    for (const RemoveCase& c : cases) {
        RuleBlock b;
        b.removeMode = c.mode;
        b.removeCountN = c.n;
        b.removeCountK = c.k;
        b.textToRemove = QStringLiteral("abc");   // ignored by every mode but 1
        EXPECT_EQ(applyRemoveMode(u(c.part), b), u(c.expected))
            << "mode " << c.mode << " part " << c.part << " N " << c.n << " K " << c.k;
    }
}

// The emoji takes two units: keeping the first two gives "a" and half the pair, and removing two
// from the start leaves the other half and "z".
TEST(NameRulesTest, CountsSplitSurrogatePairsLikeAnyOtherCodeUnit)
{
    const QString s = u("a\xF0\x9F\x98\x80z");   // a, one emoji (two units), z
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(removeRules::keepFirst(s, 2), s.left(2));
    EXPECT_EQ(removeRules::removeFromStart(s, 2).size(), 2);
}

// One replacement case: the piece, the text to find, its replacement, and the expected result.
struct ReplaceCase {
    const char* part;
    const char* what;
    const char* with;
    const char* expected;
};

// Traced: in "aaa" the match at 0 is replaced and the search resumes at 2, where only "a" is left,
// giving "ba". An empty search text does nothing, and folding maps one unit to one unit, so a
// letter never matches two.
TEST(NameRulesTest, OccurrenceSearchIsCaseInsensitiveAndNeverOverlaps)
{
    const ReplaceCase cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"aaaa", "aa", "b", "bb"},
        {"x.JPG", "jpg", "jpeg", "x.jpeg"},
        {"Photo_PHOTO", "photo", "", "_"},
        {"abab", "ab", "abab", "abababab"},   // a replacement is never searched again
        {"abc", "", "zzz", "abc"},            // nothing to find: nothing done
        {"abc", "abcd", "x", "abc"},
        {"abc", "abc", "", ""},
        {"", "a", "b", ""},
        {"stra\xC3\x9F" "e", "SS", "x", "stra\xC3\x9F" "e"},   // no multi-letter folding
        {"\xCE\xA3\xCE\xA3", "\xCF\x82", "s", "ss"},               // final sigma folds like sigma
        {"\xEF\xBC\xA1" "bc", "ab", "x", "xc"},                    // full-width A
        {"\xE3\x81\x8B" "1", "\xE3\x82\xAB", "k", "k1"},           // hiragana ka = katakana ka
        {"\xEF\xBD\xB6" "1", "\xE3\x82\xAB", "k", "k1"},           // half-width katakana ka
    };
    // A fresh RuleBlock per case; only the two replace fields are set.
    for (const ReplaceCase& c : cases) {
        RuleBlock b;
        b.replaceWhat = u(c.what);
        b.replaceWith = u(c.with);
        EXPECT_EQ(applyReplace(u(c.part), b), u(c.expected))
            << c.part << " / " << c.what << " -> " << c.with;
    }
}

// Text removal (mode 1) takes every match in any case; an empty text removes nothing, and an empty
// piece stays empty.
TEST(NameRulesTest, RemoveTextTakesEveryOccurrenceInAnyCase)
{
    RuleBlock b;
    b.removeMode = kRemoveText;
    b.textToRemove = QStringLiteral("photo");
    EXPECT_EQ(applyRemoveMode(QStringLiteral("Photo_PHOTO_pHoTo1"), b), QStringLiteral("__1"));
    b.textToRemove.clear();
    EXPECT_EQ(applyRemoveMode(QStringLiteral("Photo"), b), QStringLiteral("Photo"));
    b.textToRemove = QStringLiteral("x");
    EXPECT_EQ(applyRemoveMode(QString(), b), QString());
}

// Equal length is required before any letters are compared, since folding keeps the length: two
// units in, two units out.
TEST(NameRulesTest, EqualIgnoringCaseNeedsEqualLength)
{
    EXPECT_TRUE(equalIgnoringCase(QStringLiteral("ReadMe.TXT"), QStringLiteral("readme.txt")));
    EXPECT_FALSE(equalIgnoringCase(QStringLiteral("readme"), QStringLiteral("readm")));
    EXPECT_FALSE(equalIgnoringCase(u("stra\xC3\x9F" "e"), QStringLiteral("STRASSE")));
    EXPECT_EQ(foldForCompare(u("\xEF\xBD\xB6\xEF\xBE\x9E")).size(), 2);   // length kept
}

// One letter-case case: mode, source piece, and expected result.
struct LetterCaseCase {
    int32_t mode;
    const char* part;
    const char* expected;
};

// First-upper raises the first unit and lowers the rest, without skipping to a letter: "1ABC" and
// " aBC" only lose capitals. A unit with no one-unit counterpart is kept, and an unknown mode (7)
// changes nothing.
TEST(NameRulesTest, CaseModesKeepTheLength)
{
    const LetterCaseCase cases[] = {
        {kCaseUnchanged, "hELLO wORLD", "hELLO wORLD"},
        {kCaseUpper, "hELLO wORLD", "HELLO WORLD"},
        {kCaseLower, "hELLO wORLD", "hello world"},
        {kCaseFirstUpper, "hELLO wORLD", "Hello world"},
        {kCaseFirstUpper, "1ABC", "1abc"},
        {kCaseFirstUpper, " aBC", " abc"},
        {kCaseFirstUpper, "x", "X"},
        {kCaseFirstUpper, "", ""},
        {kCaseUpper, "", ""},
        {kCaseUpper, "stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},     // no "SS"
        {kCaseFirstUpper, "\xC3\x9F" "A", "\xC3\x9F" "a"},
        {kCaseLower, "\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},
        {kCaseLower, "\xC4\xB0" "STANBUL", "\xC4\xB0" "stanbul"},   // no one-unit lower case: kept
        {kCaseUpper, "\xEF\xAC\x81" "x", "\xEF\xAC\x81" "X"},   // the "fi" ligature stays one unit
        {kCaseUpper, "\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},     // a letter beyond the BMP
        {kCaseFirstUpper, "\xF0\x90\x90\xA8\xF0\x90\x90\x80", "\xF0\x90\x90\x80\xF0\x90\x90\xA8"},
        {7, "aBc", "aBc"},
    };
    for (const LetterCaseCase& c : cases) {
        const QString out = applyCase(u(c.part), c.mode);
        EXPECT_EQ(out, u(c.expected)) << "mode " << c.mode << " part " << c.part;
        // Every case, whatever its mode, must keep the length in code units.
        EXPECT_EQ(out.size(), u(c.part).size());
    }
    // A lone surrogate is left alone, not mangled.
    const QString lone(QChar(char16_t(0xD801)));
    EXPECT_EQ(applyCase(lone + QStringLiteral("a"), kCaseUpper), lone + QStringLiteral("A"));
}

// One add case: mode, piece, the left and right texts, the insert count N, and the expected
// result.
struct AddCase {
    int32_t mode;
    const char* part;
    const char* t1;
    const char* t2;
    int32_t n;
    const char* expected;
};

// Insert-after counts N from the start and insert-before from the end, both clamped to the piece
// (30 acts as 8) and a negative N as 0. Add-right uses textToAdd; textToAddRight is read only by
// add-both. Unlike nameElement, applyAddMode adds to an empty piece: "" becomes "<>".
TEST(NameRulesTest, AddModesAtTheirBoundaries)
{
    const AddCase cases[] = {
        {kAddLeft, "abcdefgh", "<", ">", 0, "<abcdefgh"},
        {kAddRight, "abcdefgh", "<", ">", 0, "abcdefgh<"},
        {kAddBoth, "abcdefgh", "<", ">", 0, "<abcdefgh>"},
        {kAddBoth, "", "<", ">", 0, "<>"},
        {kAddLeft, "", "<", ">", 0, "<"},
        {kAddRight, "abc", "", ">", 0, "abc"},
        {kInsertAfter, "abcdefgh", "-", "", 3, "abc-defgh"},
        {kInsertAfter, "abcdefgh", "-", "", 0, "-abcdefgh"},
        {kInsertAfter, "abcdefgh", "-", "", 7, "abcdefg-h"},
        {kInsertAfter, "abcdefgh", "-", "", 8, "abcdefgh-"},
        {kInsertAfter, "abcdefgh", "-", "", 30, "abcdefgh-"},
        {kInsertAfter, "", "-", "", 0, "-"},
        {kInsertBefore, "abcdefgh", "-", "", 3, "abcde-fgh"},
        {kInsertBefore, "abcdefgh", "-", "", 0, "abcdefgh-"},
        {kInsertBefore, "abcdefgh", "-", "", 7, "a-bcdefgh"},
        {kInsertBefore, "abcdefgh", "-", "", 8, "-abcdefgh"},
        {kInsertBefore, "abcdefgh", "-", "", 30, "-abcdefgh"},
        {kInsertBefore, "", "-", "", 3, "-"},
        {kInsertAfter, "abcdefgh", "-", "", -2, "-abcdefgh"},
        {kAddNothing, "abc", "<", ">", 1, "abc"},
        {6, "abc", "<", ">", 1, "abc"},
    };
    // Each case builds its own RuleBlock from the table row; textToAddRight matters only for
    // add-both.
    for (const AddCase& c : cases) {
        RuleBlock b;
        b.addMode = c.mode;
        b.textToAdd = u(c.t1);
        b.textToAddRight = u(c.t2);
        b.insertCountN = c.n;
        EXPECT_EQ(applyAddMode(u(c.part), b), u(c.expected))
            << "mode " << c.mode << " part " << c.part << " N " << c.n;
    }
}

}  // namespace
}  // namespace brindle
