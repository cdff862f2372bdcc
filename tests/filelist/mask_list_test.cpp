/*
 * Tests for the mask-list matcher: tables of lists, names and expected results are run through
 * matchesMaskList, maskListParts, MaskList and matchesPattern. Lists split on blanks and "|", with
 * quotes or a colon keeping blanks inside one part; names match case-blind against the whole
 * pattern. Malformed patterns must throw AppError carrying kErrInvalidPattern. Bracket ranges are
 * judged in the default QLocale, which the range test sets per row and restores afterwards. Long
 * names check that matching finishes with near-linear work.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "app/error.h"
#include "filelist/mask_list.h"

using namespace brindle;

namespace {

// One row of kMatchCases: a mask list, a name, and whether matchesMaskList should report a match
// for that pair.
struct MatchCase {
    const char* list;
    const char* name;
    bool expected;
};

// List syntax and the pattern operator together, as matchesMaskList sees them.
const MatchCase kMatchCases[] = {
    // dots and stars
    {"*.*", "README", false},
    {"*.*", "a.b", true},
    {"*", "README", true},
    {"*", "", true},
    {"*.txt", "a.b.txt", true},
    {"*.txt", "A.TXT", true},
    {"*.txt", "a.txt.bak", false},
    {"*.TXT", "notes.txt", true},
    {"a*", "a", true},
    {"*a", "banana", true},
    {"*an*a", "banana", true},
    {"*an*x", "banana", false},
    // ? and #
    {"?", "", false},
    {"???", "a.b", true},
    {"a?c", "a.c", true},
    {"a?c", "ac", false},
    {"IMG_####.jpg", "img_0042.JPG", true},
    {"IMG_####.jpg", "IMG_42.jpg", false},
    {"#", "x", false},
    // lists and ranges
    {"[a-c]*", "Beta.doc", true},
    {"[a-c]*", "delta", false},
    {"[A-C]x", "bx", true},
    {"[a-z0-9_]", "_", true},
    {"[a-z0-9_]", "7", true},
    {"[a-z0-9_]", "-", false},
    {"[!a]*", "apple", false},
    {"[!a]*", "Apple", false},
    {"[!a]*", "pear", true},
    {"[!a-c]", "d", true},
    {"x[-a]", "x-", true},
    {"x[a-]", "x-", true},
    {"x[!-]", "x-", false},
    {"x[a!]", "x!", true},
    {"[*]", "*", true},
    {"[*]", "a", false},
    {"[?]", "?", true},
    {"[#]", "#", true},
    {"[[]", "[", true},
    {"a[]b", "ab", true},
    {"a[]b", "axb", false},
    {"a]b", "a]b", true},
    {"!a", "!A", true},
    {"[!]", "q", true},
    // list syntax: blanks, "|", quotes
    {"*.jpg *.png", "a.png", true},
    {"*.jpg|*.png", "a.png", true},
    {"   *.jpg    *.png   ", "a.png", true},
    {"*.jpg *.png", "a.gif", false},
    {"*.jpg;*.png", "a.png", false},
    {"*.jpg;*.png", "x.jpg;y.png", true},
    {"*.jpg,*.png", "a.jpg", false},
    {"\"my file*.txt\" *.doc", "my file 2.txt", true},
    {"\"my file*.txt\" *.doc", "b.doc", true},
    {"my file*.txt", "my file 2.txt", false},  // unquoted: two parts "my" and "file*.txt"
    {"my file*.txt", "my", true},
    {"my file*.txt", "file2.txt", true},
    {"\"a b|c d\"", "a b", true},               // "|" separates inside quotes too
    {"\"a b|c d\"", "c d", true},
    {"\"a b c", "a b c", true},                 // unbalanced quote runs to the end
    {"a:b c", "ab c", true},                    // a colon acts as a quote mark
    {"a:b c", "ab", false},
    {"\"\"", "", false},
    {"\"\"", "x", false},
    {"", "x", false},
    {"     ", "x", false},
    {"|*.txt", "a.txt", true},
    {"|*.txt", "a.doc", false},
    {"*.txt [abc", "x.txt", true},              // an invalid later part is never reached
};

TEST(MaskListTest, TableOfListsAndPatterns)
{
    for (const MatchCase& c : kMatchCases) {
        const QString list = QString::fromUtf8(c.list);
        const QString name = QString::fromUtf8(c.name);
        // EXPECT rather than ASSERT lets the loop go on past a failing row, so the message names
        // the raw list and name to tell which row failed.
        EXPECT_EQ(matchesMaskList(list, name), c.expected) << "list [" << c.list << "] name [" << c.name << "]";
    }
}

TEST(MaskListTest, PartsOfLists)
{
    const QStringList two = {QStringLiteral("*.jpg"), QStringLiteral("*.png")};
    EXPECT_EQ(maskListParts(QStringLiteral("*.jpg *.png")), two);
    EXPECT_EQ(maskListParts(QStringLiteral("*.jpg|*.png")), two);
    // Empty parts between blanks and a lone "|" are dropped here, unlike the leading and trailing
    // "|" in the last check.
    EXPECT_EQ(maskListParts(QStringLiteral("   *.jpg  | |  *.png  ")), two);
    EXPECT_EQ(maskListParts(QStringLiteral("\"my file*.txt\" *.doc")),
              (QStringList{QStringLiteral("my file*.txt"), QStringLiteral("*.doc")}));
    EXPECT_EQ(maskListParts(QStringLiteral("a:b c")), QStringList{QStringLiteral("ab c")});
    // A quoted empty string yields no part at all, which is why the table expects "\"\"" to match
    // neither "" nor "x".
    EXPECT_TRUE(maskListParts(QStringLiteral("\"\"")).isEmpty());
    EXPECT_TRUE(maskListParts(QStringLiteral("   ")).isEmpty());
    EXPECT_EQ(maskListParts(QStringLiteral("\t*.x")), QStringList{QStringLiteral("\t*.x")});  // only blanks are trimmed
    // A leading or trailing "|" keeps an empty part at each end, yet kMatchCases shows "|*.txt"
    // still rejects "a.doc", so the empty part does not match that name.
    EXPECT_EQ(maskListParts(QStringLiteral("|a|")), (QStringList{QString(), QStringLiteral("a"), QString()}));
}

// Row for kInvalidCases: no expected result, since every row must throw.
struct InvalidCase {
    const char* list;
    const char* name;
};

const InvalidCase kInvalidCases[] = {
    {"[abc", "a"},
    {"[abc", "zzz"},
    {"*.txt [abc", "x.doc"},
    {"[z-a]", "b"},
    {"[Z-a]", "b"},   // Z sorts after a when case is ignored
    {"a[", "a"},
};

TEST(MaskListTest, InvalidPatternsRaiseError93)
{
    for (const InvalidCase& c : kInvalidCases) {
        try {
            matchesMaskList(QString::fromUtf8(c.list), QString::fromUtf8(c.name));
            // Reached only if matchesMaskList returned normally; an exception of another type
            // leaves the loop and fails the test.
            ADD_FAILURE() << "no error for [" << c.list << "]";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, kErrInvalidPattern) << c.list;
        }
    }
}

TEST(MaskListTest, ValidateChecksEveryPart)
{
    // validate takes no name, so it checks every part, and the valid first parts below do not hide
    // the broken last one.
    EXPECT_NO_THROW(MaskList(QStringLiteral("*.txt [a-c]* \"x y\"")).validate());
    EXPECT_THROW(MaskList(QStringLiteral("*.txt [abc")).validate(), AppError);
    EXPECT_THROW(MaskList(QStringLiteral("*.txt [c-a]")).validate(), AppError);
}

TEST(MaskListTest, PatternMatchIsWholeNameAndCaseBlind)
{
    // Argument order is name first, pattern second, the reverse of matchesMaskList; "Ä" against
    // "ä" shows case folding beyond ASCII.
    EXPECT_TRUE(matchesPattern(QStringLiteral("Ärger.TXT"), QStringLiteral("ä*.txt")));
    EXPECT_FALSE(matchesPattern(QStringLiteral("xa.txt"), QStringLiteral("a.txt")));
    EXPECT_FALSE(matchesPattern(QStringLiteral("a.txtx"), QStringLiteral("a.txt")));
    EXPECT_THROW(matchesPattern(QStringLiteral("a"), QStringLiteral("[a")), AppError);
}

// A range holds what sorts between its ends in the user's locale, ignoring
// case: punctuation sorts before the digits, the digits before the letters.
TEST(MaskListTest, RangesFollowTheLocalesOrderIgnoringCase)
{
    // Invalid marks rows whose pattern must throw AppError instead of returning a result.
    enum Result { NoMatch, Match, Invalid };
    const struct {
        const char* locale;
        const char* pattern;
        const char* name;
        Result expected;
    } table[] = {
        {"en_US", "[0-Z]", "5", Match},      {"en_US", "[0-Z]", "q", Match},     {"en_US", "[0-Z]", "Q", Match},
        {"en_US", "[0-Z]", "_", NoMatch},    {"en_US", "[0-Z]", "[", NoMatch},   {"en_US", "[0-Z]", "\\", NoMatch},
        {"en_US", "[0-Z]", "]", NoMatch},    {"en_US", "[0-Z]", "^", NoMatch},   {"en_US", "[0-Z]", "`", NoMatch},
        {"en_US", "[9-A]", "9", Match},      {"en_US", "[9-A]", "a", Match},     {"en_US", "[9-A]", "A", Match},
        {"en_US", "[9-A]", "5", NoMatch},    {"en_US", "[9-A]", "b", NoMatch},   {"en_US", "[9-A]", "_", NoMatch},
        {"en_US", "[9-A]", "`", NoMatch},    {"en_US", "[a-z]", "m", Match},     {"en_US", "[A-z]", "M", Match},
        {"en_US", "[0-9]", "0", Match},      {"en_US", "[0-9]", "a", NoMatch},   {"en_US", "[b-d]", "a", NoMatch},
        {"en_US", "[a-z]", "é", Match},      {"en_US", "[a-z]", "Ö", Match},     {"en_US", "[a-ö]", "z", NoMatch},
        {"sv_SE", "[a-z]", "ö", NoMatch},    {"sv_SE", "[a-ö]", "z", Match},     {"sv_SE", "[a-z]", "m", Match},
        {"en_US", "[_-0]", "_", Match},      {"en_US", "[_-0]", "0", Match},     {"en_US", "[_-0]", "1", NoMatch},
        {"en_US", "[!0-9]", "_", Match},     {"en_US", "[!0-9]", "7", NoMatch},  {"en_US", "x[a-c]y", "XBY", Match},
        {"en_US", "[z-a]", "b", Invalid},    {"en_US", "[Z-a]", "b", Invalid},   {"en_US", "[9-0]", "5", Invalid},
        {"en_US", "[a-_]", "a", Invalid},    {"en_US", "[a-9]", "a", Invalid},   {"sv_SE", "[ö-z]", "z", Invalid},
        // The C locale sorts no other way than by code, which is no order for
        // ranges: English order then.
        {"C", "[0-Z]", "_", NoMatch},        {"C", "[0-Z]", "é", Match},         {"C", "[a-z]", "B", Match},
        {"C", "[Z-a]", "b", Invalid},
    };
    // The default locale is saved so that later tests do not inherit the last row's locale; it is
    // restored after the loop.
    const QLocale before;
    for (const auto& row : table) {
        // Each row sets the default locale before matching, because the test expects ranges to be
        // ordered by it.
        QLocale::setDefault(QLocale(QString::fromLatin1(row.locale)));
        const QString pattern = QString::fromUtf8(row.pattern);
        const QString name = QString::fromUtf8(row.name);
        try {
            const bool matched = matchesPattern(name, pattern);
            EXPECT_EQ(matched ? Match : NoMatch, row.expected) << row.locale << " " << row.pattern << " " << row.name;
        } catch (const AppError& e) {
            // A throw is accepted only with the invalid-pattern number and only on rows marked
            // Invalid.
            EXPECT_EQ(e.number, kErrInvalidPattern);
            EXPECT_EQ(row.expected, Invalid) << row.locale << " " << row.pattern << " " << row.name;
        }
    }
    QLocale::setDefault(before);
}

TEST(MaskListTest, PathologicalPatternsFinishOnLongNames)
{
    // A backtracking matcher would need about n^k steps here; these finish only if
    // the work stays near linear in the name.
    const QString longA(200000, QLatin1Char('a'));
    // 200000 'a' with no 'b', so every split of the stars fails and the answer is false.
    EXPECT_FALSE(matchesPattern(longA, QStringLiteral("*a*a*a*a*a*a*a*a*a*a*b")));
    // Appending a single 'b' lets the final literal match, so the same pattern must now succeed.
    EXPECT_TRUE(matchesPattern(longA + QLatin1Char('b'), QStringLiteral("*a*a*a*a*a*a*a*a*a*a*b")));
    // The pattern ends in '#', which needs a digit, and longA holds none.
    EXPECT_FALSE(matchesPattern(longA, QStringLiteral("*?*?*?*?*?*?*?*?*#")));
    // A list with no blank or "|" is one part; the run of stars still needs a final 'b'.
    EXPECT_FALSE(matchesMaskList(QStringLiteral("**********************b"), longA));
    // Characters placed by the locale's order: each is looked up once.
    QString mixed;
    for (int i = 0; i < 200000; ++i)
        mixed += QChar(char16_t(0xC0 + i % 0x180));
    // The final '#' needs a digit, which mixed lacks, so this must fail after scanning the name.
    EXPECT_FALSE(matchesPattern(mixed, QStringLiteral("*[0-Z]*[!0-Z]*[_-0]*#")));
    // The appended "_z" gives "[_-0]" its underscore and the final literal its 'z', so
    // MaskList::matches must succeed.
    EXPECT_TRUE(MaskList(QStringLiteral("*[0-Z]*[!0-Z]*[_-0]*z")).matches(mixed + QStringLiteral("_z")));
}

}  // namespace
