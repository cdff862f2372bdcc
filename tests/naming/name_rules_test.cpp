/*
 * Checks the text rules a naming rule block applies to one part of a name: the remove modes,
 * case-insensitive replacement, case-ignoring equality, the letter-case modes and the add and
 * insert modes. Most tests are tables. Each row fills a fresh RuleBlock with only the fields its
 * mode reads, passes a part through one apply function and compares the result with the expected
 * string. On a mismatch the row's inputs are streamed into the failure message, so the broken row
 * can be found. Counts are measured in UTF-16 code units, negative counts act as zero, and mode
 * values outside a list leave the part unchanged.
 */
#include "naming/name_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace brindle {
namespace {

// Turns the tables' UTF-8 byte literals into QString, so rows with non-ASCII text can be written
// as escaped bytes.
QString u(const char* s) { return QString::fromUtf8(s); }

// One remove row: the mode, the input part, the counts N and K the mode reads, and the text the
// rule must produce.
struct RemoveCase {
    RemoveMode mode;
    const char* part;
    int32_t n;
    int32_t k;
    const char* expected;
};

TEST(NameRulesTest, RemoveModesAtTheirBoundaries)
{
    // Except for the empty-part rows, the part is "abcdefgh", so L = 8 and each boundary reads
    // straight off the counts. For AfterFirst with N = 3 and K = 2, "ab" is kept, "cde" goes and
    // "fgh" stays, giving "abfgh". For FromBothEnds, 5 + 3 reaches L and leaves nothing. For
    // KeepFirstAndLast, 4 + 3 keeps "abcd" and "fgh" and drops only "e". The numbered headings in
    // the table are each mode's position in the editor's list.
    const RemoveCase cases[] = {
        // 2: from the start
        {RemoveMode::FromStart, "abcdefgh", 3, 0, "defgh"},
        {RemoveMode::FromStart, "abcdefgh", 7, 0, "h"},
        {RemoveMode::FromStart, "abcdefgh", 8, 0, ""},
        {RemoveMode::FromStart, "abcdefgh", 50, 0, ""},
        {RemoveMode::FromStart, "abcdefgh", 0, 0, "abcdefgh"},
        {RemoveMode::FromStart, "", 0, 0, ""},
        // 3: from the end
        {RemoveMode::FromEnd, "abcdefgh", 3, 0, "abcde"},
        {RemoveMode::FromEnd, "abcdefgh", 8, 0, ""},
        {RemoveMode::FromEnd, "abcdefgh", 0, 0, "abcdefgh"},
        // 4: N after the first K
        {RemoveMode::AfterFirst, "abcdefgh", 3, 2, "abfgh"},
        {RemoveMode::AfterFirst, "abcdefgh", 6, 2, "ab"},     // L = K + N
        {RemoveMode::AfterFirst, "abcdefgh", 10, 2, "ab"},
        {RemoveMode::AfterFirst, "abcdefgh", 3, 8, "abcdefgh"},   // L = K
        {RemoveMode::AfterFirst, "abcdefgh", 3, 7, "abcdefg"},    // K < L <= K + N
        {RemoveMode::AfterFirst, "abcdefgh", 0, 2, "abcdefgh"},
        {RemoveMode::AfterFirst, "", 3, 0, ""},
        // 5: N before the last K
        {RemoveMode::BeforeLast, "abcdefgh", 3, 2, "abcgh"},
        {RemoveMode::BeforeLast, "abcdefgh", 10, 2, "gh"},
        {RemoveMode::BeforeLast, "abcdefgh", 6, 2, "gh"},
        {RemoveMode::BeforeLast, "abcdefgh", 3, 8, "abcdefgh"},
        {RemoveMode::BeforeLast, "abcdefgh", 3, 0, "abcde"},
        // 6: N from the start and K from the end
        {RemoveMode::FromBothEnds, "abcdefgh", 2, 3, "cde"},
        {RemoveMode::FromBothEnds, "abcdefgh", 5, 3, ""},
        {RemoveMode::FromBothEnds, "abcdefgh", 4, 3, "e"},
        {RemoveMode::FromBothEnds, "abcdefgh", 0, 0, "abcdefgh"},
        {RemoveMode::FromBothEnds, "", 0, 0, ""},
        // 7: keep the first N
        {RemoveMode::KeepFirst, "abcdefgh", 3, 0, "abc"},
        {RemoveMode::KeepFirst, "abcdefgh", 0, 0, ""},
        {RemoveMode::KeepFirst, "abcdefgh", 20, 0, "abcdefgh"},
        // 8: keep the last N
        {RemoveMode::KeepLast, "abcdefgh", 3, 0, "fgh"},
        {RemoveMode::KeepLast, "abcdefgh", 0, 0, ""},
        {RemoveMode::KeepLast, "abcdefgh", 20, 0, "abcdefgh"},
        // 9: keep the first N and the last K
        {RemoveMode::KeepFirstAndLast, "abcdefgh", 2, 3, "abfgh"},
        {RemoveMode::KeepFirstAndLast, "abcdefgh", 5, 3, "abcdefgh"},
        {RemoveMode::KeepFirstAndLast, "abcdefgh", 4, 3, "abcdfgh"},
        {RemoveMode::KeepFirstAndLast, "abcdefgh", 0, 0, ""},
        // unknown modes and "Do nothing"
        {RemoveMode::Nothing, "abcdefgh", 3, 3, "abcdefgh"},
        {choiceAt<RemoveMode>(10), "abcdefgh", 3, 3, "abcdefgh"},
        {choiceAt<RemoveMode>(-1), "abcdefgh", 3, 3, "abcdefgh"},
        // counts below 0 count as 0
        {RemoveMode::FromStart, "abcdefgh", -3, 0, "abcdefgh"},
        {RemoveMode::KeepFirst, "abcdefgh", -1, 0, ""},
        {RemoveMode::KeepLast, "abcdefgh", -1, 0, ""},
        {RemoveMode::AfterFirst, "abcdefgh", 2, -5, "cdefgh"},
        // huge counts do not overflow
        {RemoveMode::KeepFirstAndLast, "abcdefgh", INT32_MAX, INT32_MAX, "abcdefgh"},
        {RemoveMode::FromBothEnds, "abcdefgh", INT32_MAX, INT32_MAX, ""},
        {RemoveMode::AfterFirst, "abcdefgh", INT32_MAX, 1, "a"},
    };
    // A new block per row means no field set by an earlier row can reach a later one. The negative
    // rows expect the same as zero: AfterFirst with K = -5 and N = 2 removes the first two letters
    // ("cdefgh"). In the INT32_MAX rows, N + K cannot be held in 32 bits, yet the expected results
    // equal those for counts at or above the length.
    for (const RemoveCase& c : cases) {
        RuleBlock b;
        b.removeMode = c.mode;
        b.removeCountN = c.n;
        b.removeCountK = c.k;
        b.textToRemove = QStringLiteral("abc");   // ignored by every mode but 1
        // The mode is printed as its list index, so it matches the numbered headings of the table.
        EXPECT_EQ(applyRemoveMode(u(c.part), b), u(c.expected))
            << "mode " << choiceIndex(c.mode) << " part " << c.part << " N " << c.n << " K " << c.k;
    }
}

// Counts measure UTF-16 code units, not characters. The part is a, high surrogate, low surrogate,
// z. keepFirst with 2 therefore stops inside the pair, just as QString::left(2) does.
// removeFromStart with 2 leaves the low surrogate and "z". Both calls go straight to the
// removeRules helpers, with no RuleBlock.
TEST(NameRulesTest, CountsSplitSurrogatePairsLikeAnyOtherCodeUnit)
{
    const QString s = u("a\xF0\x9F\x98\x80z");   // a, one emoji (two units), z
    // The two expectations below depend on this four-unit layout, so an ASSERT ends the test if
    // the literal encodes differently.
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(removeRules::keepFirst(s, 2), s.left(2));
    EXPECT_EQ(removeRules::removeFromStart(s, 2).size(), 2);
}

// One replace row: the part, the text searched for, its replacement, and the expected part.
struct ReplaceCase {
    const char* part;
    const char* what;
    const char* with;
    const char* expected;
};

TEST(NameRulesTest, OccurrenceSearchIsCaseInsensitiveAndNeverOverlaps)
{
    // The search runs left to right and resumes after each match. In "aaa" the match at 0 uses two
    // letters and the lone "a" left over cannot match, giving "ba". In "aaaa" the matches at 0 and
    // 2 give "bb". Case folding covers the case-insensitive rows, such as ".JPG" found by "jpg".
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
        // Texts without letters: only themselves match, never a look-alike.
        {"a b\xC2\xA0" "c d ", " ", "_", "a_b\xC2\xA0" "c_d_"},      // a no-break space stays
        {"1-2\xE2\x80\x90" "3--", "-", "", "12\xE2\x80\x90" "3"},   // so does a hyphen
        {"\xC3\x84 . \xC3\x84", " . ", "+", "\xC3\x84+\xC3\x84"},
    };
    // Only the two replace fields are set; the remove and add fields keep their defaults, so
    // applyReplace is checked on its own.
    for (const ReplaceCase& c : cases) {
        RuleBlock b;
        b.replaceWhat = u(c.what);
        b.replaceWith = u(c.with);
        EXPECT_EQ(applyReplace(u(c.part), b), u(c.expected))
            << c.part << " / " << c.what << " -> " << c.with;
    }
}

// RemoveMode::Text deletes every match of textToRemove whatever its case: "Photo_PHOTO_pHoTo1"
// loses its three five-letter matches, leaving "__1". An empty textToRemove removes nothing, and
// an empty part stays empty.
TEST(NameRulesTest, RemoveTextTakesEveryOccurrenceInAnyCase)
{
    RuleBlock b;
    b.removeMode = RemoveMode::Text;
    b.textToRemove = QStringLiteral("photo");
    EXPECT_EQ(applyRemoveMode(QStringLiteral("Photo_PHOTO_pHoTo1"), b), QStringLiteral("__1"));
    b.textToRemove.clear();
    EXPECT_EQ(applyRemoveMode(QStringLiteral("Photo"), b), QStringLiteral("Photo"));
    b.textToRemove = QStringLiteral("x");
    EXPECT_EQ(applyRemoveMode(QString(), b), QString());
}

// Case is ignored but length is not. "readme" against "readm" fails. The six-unit word with the
// sharp s does not equal the seven-unit "STRASSE". The last check requires that folding keeps a
// string's unit count.
TEST(NameRulesTest, EqualIgnoringCaseNeedsEqualLength)
{
    EXPECT_TRUE(equalIgnoringCase(QStringLiteral("ReadMe.TXT"), QStringLiteral("readme.txt")));
    EXPECT_FALSE(equalIgnoringCase(QStringLiteral("readme"), QStringLiteral("readm")));
    EXPECT_FALSE(equalIgnoringCase(u("stra\xC3\x9F" "e"), QStringLiteral("STRASSE")));
    EXPECT_EQ(foldForCompare(u("\xEF\xBD\xB6\xEF\xBE\x9E")).size(), 2);   // length kept
}

// One letter-case row: the mode, the part, and the expected text, whose length must equal the
// part's.
struct LetterCaseCase {
    LetterCase mode;
    const char* part;
    const char* expected;
};

TEST(NameRulesTest, CaseModesKeepTheLength)
{
    // FirstUpper upper-cases the first character and lower-cases all the rest. A leading digit or
    // space is not a letter, so "1ABC" only has its letters lowered, giving "1abc". A first
    // character beyond the BMP is a surrogate pair and is treated as one character. Mode value 7
    // is outside the list, so the part is returned as it is.
    const LetterCaseCase cases[] = {
        {LetterCase::Unchanged, "hELLO wORLD", "hELLO wORLD"},
        {LetterCase::Upper, "hELLO wORLD", "HELLO WORLD"},
        {LetterCase::Lower, "hELLO wORLD", "hello world"},
        {LetterCase::FirstUpper, "hELLO wORLD", "Hello world"},
        {LetterCase::FirstUpper, "1ABC", "1abc"},
        {LetterCase::FirstUpper, " aBC", " abc"},
        {LetterCase::FirstUpper, "x", "X"},
        {LetterCase::FirstUpper, "", ""},
        {LetterCase::Upper, "", ""},
        {LetterCase::Upper, "stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},     // no "SS"
        {LetterCase::FirstUpper, "\xC3\x9F" "A", "\xC3\x9F" "a"},
        {LetterCase::Lower, "\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},
        {LetterCase::Lower, "\xC4\xB0" "STANBUL", "\xC4\xB0" "stanbul"},   // no one-unit lower case: kept
        {LetterCase::Upper, "\xEF\xAC\x81" "x", "\xEF\xAC\x81" "X"},   // the "fi" ligature stays one unit
        {LetterCase::Upper, "\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},     // a letter beyond the BMP
        {LetterCase::FirstUpper, "\xF0\x90\x90\xA8\xF0\x90\x90\x80", "\xF0\x90\x90\x80\xF0\x90\x90\xA8"},
        {choiceAt<LetterCase>(7), "aBc", "aBc"},
        // Already in the case asked for, and changing only after a stretch that is.
        {LetterCase::Lower, "abc.jpg", "abc.jpg"},
        {LetterCase::Lower, "abc.jpG", "abc.jpg"},
        {LetterCase::Lower, "\xF0\x90\x90\xA8" "a\xF0\x90\x90\x80", "\xF0\x90\x90\xA8" "a\xF0\x90\x90\xA8"},
        {LetterCase::Upper, "ABC\xC3\xA9", "ABC\xC3\x89"},
    };
    // Besides the text, every row checks that the unit count is unchanged. A character whose
    // mapping would lengthen or shorten the string is therefore kept as it is.
    for (const LetterCaseCase& c : cases) {
        const QString out = applyCase(u(c.part), c.mode);
        EXPECT_EQ(out, u(c.expected)) << "mode " << choiceIndex(c.mode) << " part " << c.part;
        EXPECT_EQ(out.size(), u(c.part).size());
    }
    // A lone surrogate is left alone, not mangled.
    const QString lone(QChar(char16_t(0xD801)));
    // The trailing "a" is still upper-cased, showing that processing continues past the unpaired
    // unit.
    EXPECT_EQ(applyCase(lone + QStringLiteral("a"), LetterCase::Upper), lone + QStringLiteral("A"));
}

// One add row: the mode, the part, textToAdd and textToAddRight, the count N for the insert modes,
// and the expected result.
struct AddCase {
    AddMode mode;
    const char* part;
    const char* t1;
    const char* t2;
    int32_t n;
    const char* expected;
};

TEST(NameRulesTest, AddModesAtTheirBoundaries)
{
    // Right mode appends textToAdd, not textToAddRight, so an empty textToAdd adds nothing.
    // InsertAfter puts the text after the first N units and InsertBefore puts it before the last
    // N, with N kept within 0..L. With L = 8, InsertBefore N = 3 inserts at 8 - 3 = 5
    // ("abcde-fgh"), N = 0 appends, and N = 30 goes to the start. A negative N for InsertAfter
    // acts as 0.
    const AddCase cases[] = {
        {AddMode::Left, "abcdefgh", "<", ">", 0, "<abcdefgh"},
        {AddMode::Right, "abcdefgh", "<", ">", 0, "abcdefgh<"},
        {AddMode::Both, "abcdefgh", "<", ">", 0, "<abcdefgh>"},
        {AddMode::Both, "", "<", ">", 0, "<>"},
        {AddMode::Left, "", "<", ">", 0, "<"},
        {AddMode::Right, "abc", "", ">", 0, "abc"},
        {AddMode::InsertAfter, "abcdefgh", "-", "", 3, "abc-defgh"},
        {AddMode::InsertAfter, "abcdefgh", "-", "", 0, "-abcdefgh"},
        {AddMode::InsertAfter, "abcdefgh", "-", "", 7, "abcdefg-h"},
        {AddMode::InsertAfter, "abcdefgh", "-", "", 8, "abcdefgh-"},
        {AddMode::InsertAfter, "abcdefgh", "-", "", 30, "abcdefgh-"},
        {AddMode::InsertAfter, "", "-", "", 0, "-"},
        {AddMode::InsertBefore, "abcdefgh", "-", "", 3, "abcde-fgh"},
        {AddMode::InsertBefore, "abcdefgh", "-", "", 0, "abcdefgh-"},
        {AddMode::InsertBefore, "abcdefgh", "-", "", 7, "a-bcdefgh"},
        {AddMode::InsertBefore, "abcdefgh", "-", "", 8, "-abcdefgh"},
        {AddMode::InsertBefore, "abcdefgh", "-", "", 30, "-abcdefgh"},
        {AddMode::InsertBefore, "", "-", "", 3, "-"},
        {AddMode::InsertAfter, "abcdefgh", "-", "", -2, "-abcdefgh"},
        {AddMode::Nothing, "abc", "<", ">", 1, "abc"},
        {choiceAt<AddMode>(6), "abc", "<", ">", 1, "abc"},
    };
    // A new block per row. Only the Both mode reads textToAddRight; only the two insert modes read
    // insertCountN.
    for (const AddCase& c : cases) {
        RuleBlock b;
        b.addMode = c.mode;
        b.textToAdd = u(c.t1);
        b.textToAddRight = u(c.t2);
        b.insertCountN = c.n;
        EXPECT_EQ(applyAddMode(u(c.part), b), u(c.expected))
            << "mode " << choiceIndex(c.mode) << " part " << c.part << " N " << c.n;
    }
}

}  // namespace
}  // namespace brindle
