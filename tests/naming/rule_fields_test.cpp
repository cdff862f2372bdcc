/*
 * Checks the pure helpers behind the rule panes: which parameter fields each remove and add mode
 * shows, how the number at the start of a text is read, how a number field's text becomes a stored
 * count, the date and counter example lines, and the rows of the insert menus. Most tests are
 * tables of input and expected result walked by one loop, with each failure tagged by its input.
 * The menu tests first pin one fixed list of rows, then check rules that any set of item types
 * must keep.
 */
#include "naming/rule_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace brindle {
namespace {

// Each mode number goes through choiceAt and then removeParametersShown, and the result must equal
// the row's three flags or hold no value.
TEST(RuleFieldsTest, RemoveModesShowTheirParameters)
{
    // Modes 2 to 9 all show the first flag, and modes 4, 5, 6 and 9 add the second. Mode 1 shows
    // only the third and mode 0 shows none, so no two flags differ in just the third.
    const struct {
        int mode;
        // nullopt is expected for numbers that name no mode (-1 and 10), rather than the flags of
        // some default mode.
        std::optional<RemoveParameters> shown;
    } table[] = {
        {0, RemoveParameters{false, false, false}}, {1, RemoveParameters{false, false, true}},
        {2, RemoveParameters{true, false, false}},  {3, RemoveParameters{true, false, false}},
        {4, RemoveParameters{true, true, false}},   {5, RemoveParameters{true, true, false}},
        {6, RemoveParameters{true, true, false}},   {7, RemoveParameters{true, false, false}},
        {8, RemoveParameters{true, false, false}},  {9, RemoveParameters{true, true, false}},
        {-1, std::nullopt},                      {10, std::nullopt},
    };
    for (const auto& row : table)
        EXPECT_EQ(removeParametersShown(choiceAt<RemoveMode>(row.mode)), row.shown) << row.mode;
}

// Mode 3 alone shows a second text, so it alone labels the first one "Text1:". Modes 4 and 5 show
// the count flag instead. Mode 0 shows nothing and keeps an empty label, and -1 and 6 fall outside
// the six modes and give nullopt.
TEST(RuleFieldsTest, AddModesShowTheirParametersAndNameTheFirstText)
{
    const struct {
        int mode;
        std::optional<AddParameters> shown;
    } table[] = {
        {0, AddParameters{false, false, false, QString()}},
        {1, AddParameters{true, false, false, QStringLiteral("Text:")}},
        {2, AddParameters{true, false, false, QStringLiteral("Text:")}},
        {3, AddParameters{true, true, false, QStringLiteral("Text1:")}},
        {4, AddParameters{true, false, true, QStringLiteral("Text:")}},
        {5, AddParameters{true, false, true, QStringLiteral("Text:")}},
        {-1, std::nullopt},
        {6, std::nullopt},
    };
    for (const auto& row : table)
        EXPECT_EQ(addParametersShown(choiceAt<AddMode>(row.mode)), row.shown) << row.mode;
}

// leadingNumber reads as far as a number goes and ignores the rest. Whitespace between characters
// is skipped ("1 2" and "\t3\n4" give 12 and 34). One sign may stand apart from the digits ("-
// 7"), but a second sign gives 0. d works like e as the exponent mark, so "2d2" is 2 × 10² = 200.
// A dangling exponent or a second point ends the number ("5e+" is 5, "1.5.5" is 1.5).
TEST(RuleFieldsTest, TheNumberAtATextsStart)
{
    // "&H" and "&O" read hex and octal, in either case and with spaces allowed. A digit the base
    // lacks ends the number, so "&O8" and "&HG" give 0. "&" followed by a plain digit also gives
    // 0, as does a sign before "&".
    const struct {
        const char* text;
        // The expected value is a double so that "&HFFFFFFFF" can come out as 4294967295, read
        // unsigned rather than as a negative 32-bit value.
        double value;
    } table[] = {
        {"12", 12},          {"", 0},             {"ab", 0},          {"12ab", 12},        {"1 2", 12},
        {"\t3\n4", 34},      {"2.5", 2.5},        {".5", 0.5},        {"5.", 5},           {"-4", -4},
        {"+8x", 8},          {"- 7", -7},         {"--5", 0},         {"1e3", 1000},       {"2d2", 200},
        {"1E-2", 0.01},      {"5e", 5},           {"5e+", 5},         {"1.5.5", 1.5},      {"&H1F", 31},
        {"&h1f", 31},        {"& H 1 F", 31},     {"&HFFFF", 65535},  {"&HFFFFFFFF", 4294967295.0},
        {"&H1Fz9", 31},      {"&H", 0},           {"&HG", 0},         {"&O17", 15},        {"&o777", 511},
        {"&O8", 0},          {"&12", 0},          {"&", 0},           {"-&H10", 0},        {"\xd9\xa3", 0},
    };
    for (const auto& row : table)
        EXPECT_EQ(leadingNumber(QString::fromUtf8(row.text)), row.value) << row.text;
    // An exponent too large for a double gives HUGE_VAL with its sign instead of failing. The
    // number-field table below sees these as beyond the range ("1e400") and as a negative count
    // ("-1e400").
    EXPECT_EQ(leadingNumber(QStringLiteral("1e400")), HUGE_VAL);
    EXPECT_EQ(leadingNumber(QStringLiteral("-1e400")), -HUGE_VAL);
}

// normaliseNumberEntry takes the field's text and the item's current number (5 here). It returns
// the text to show, the int32 to store, and whether the current number was kept. Halves round to
// even, and negatives, however large, become 0.
TEST(RuleFieldsTest, ANumberFieldShowsWhatItStores)
{
    // A field left with `text` while the item holds 5.
    const struct {
        const char* text;
        const char* shown;
        int32_t stored;
        // This is true only when the value, after rounding, exceeds 2147483647. Then both the
        // shown text and the stored number fall back to the item's 5.
        bool keptCurrent;
    } table[] = {
        {"12", "12", 12, false},
        {"", "0", 0, false},
        {"000", "0", 0, false},
        {"007", "7", 7, false},
        {"12ab", "12", 12, false},
        {"1 2", "12", 12, false},
        {"ab", "0", 0, false},
        {"0.5", "0", 0, false},   // a half rounds to the even number
        {"1.5", "2", 2, false},
        {"2.5", "2", 2, false},
        {"3.5", "4", 4, false},
        {"7.5", "8", 8, false},
        {"2.4999", "2", 2, false},
        {"2.50000000000000001", "2", 2, false},  // 15 significant digits: 2.5
        {"2.50000000000001", "3", 3, false},
        {"1e3", "1000", 1000, false},
        {"2d2", "200", 200, false},
        {"&H1F", "31", 31, false},
        {"&O17", "15", 15, false},
        {"&H7FFFFFFF", "2147483647", 2147483647, false},
        {"2147483647", "2147483647", 2147483647, false},
        {"2147483647.4", "2147483647", 2147483647, false},
        {"-4", "0", 0, false},  // a count below 0 counts as 0
        {"-0.4", "0", 0, false},
        {"-1e400", "0", 0, false},
        {"2147483647.5", "5", 5, true},  // beyond the range: the item's number stays
        {"2147483648", "5", 5, true},
        {"99999999999999999999", "5", 5, true},
        {"1e400", "5", 5, true},
        {"&HFFFFFFFF", "5", 5, true},
    };
    // Worked example: "2147483647.5" rounds half to even up to 2147483648, one past the int32
    // maximum, so its row expects the item's 5 with keptCurrent set. "2147483647.4" rounds down to
    // the maximum and is stored. "&HFFFFFFFF" reads as 4294967295 and is kept for the same reason.
    for (const auto& row : table) {
        // The shown text is the stored number written out again, which is why "007" comes back as
        // "7" and "12ab" as "12".
        const NumberEntry e = normaliseNumberEntry(QString::fromLatin1(row.text), 5);
        EXPECT_EQ(e, (NumberEntry{QString::fromLatin1(row.shown), row.stored, row.keptCurrent})) << row.text;
    }
}

// dateSample formats the first of January of the given day's year, not the day itself, and
// prefixes "Example: ". An empty format yields the prefix alone.
TEST(RuleFieldsTest, DateSampleShowsTheFirstOfJanuaryOfTheYear)
{
    const QDate day(2031, 7, 19);
    EXPECT_EQ(dateSample(QStringLiteral("yyyy-mm-dd"), day), QStringLiteral("Example: 2031-01-01"));
    EXPECT_EQ(dateSample(QStringLiteral("yyyymmdd"), day), QStringLiteral("Example: 20310101"));
    EXPECT_EQ(dateSample(QString(), day), QStringLiteral("Example: "));
    // A separator holding a code letter acts as that code.
    EXPECT_EQ(dateSample(QStringLiteral("yyyydmm"), day), QStringLiteral("Example: 2031101"));
}

// counterSample shows the start the field would store, using the item's start of 3 where the text
// is beyond the range. The format's zeros set a minimum width.
TEST(RuleFieldsTest, CounterSampleShowsTheStartTheFieldWouldStore)
{
    // The start text while the item's start is 3.
    const struct {
        // Worked through the rules of the number-field table: "7.5" rounds to 8 and shows as 0008,
        // "-2" counts as 0 and shows as 00, and "99999999999" is beyond the range, so the item's 3
        // shows as 03.
        const char* startText;
        const char* format;
        // An empty start text gives an empty sample, even with "00" as the format, while text that
        // reads as 0 (such as "-2") is padded.
        const char* sample;
    } table[] = {
        {"7", "0000", "Example: 0007"},
        {"12345", "0000", "Example: 12345"},  // padded, never cut
        {"7", "", "Example: 7"},
        {"", "00", "Example: "},
        {"007", "", "Example: 7"},
        {"7.5", "0000", "Example: 0008"},
        {"1x", "00", "Example: 01"},
        {"&H10", "", "Example: 16"},
        {"-2", "00", "Example: 00"},
        {"99999999999", "00", "Example: 03"},
    };
    for (const auto& row : table)
        EXPECT_EQ(counterSample(QString::fromLatin1(row.startText), QString::fromLatin1(row.format), 3),
                  QString::fromLatin1(row.sample))
            << row.startText << " " << row.format;
}

// The insert menus' own rows as users, error reports and the manual know
// them: captions, objectNames, report numbers and the separator. This is the
// one table in the tests that spells them out, the guard against an
// accidental change: a new item type adds rows, these never change. Every
// other test reads the program's own tables.
TEST(RuleFieldsTest, TheInsertMenusKeepTheirOwnRowsUnchanged)
{
    // A menu row's caption, action objectName, item type number (-1 for a literal text), inserted
    // text, new tab caption, whether a separator opens the row, and its left and right report
    // numbers.
    struct Row {
        const char* menuCaption;
        const char* actionName;
        int type;
        const char* text;
        const char* tabCaption;
        bool beginGroup;
        int left;
        int right;
    };
    // The type numbers are compared through itemTypeNumber, so this table also pins the number
    // each item type maps to, and -1 marks the literal-text rows.
    const Row table[] = {
        {"<Source file name>", "SourceName", 0, "", "<Source file name>", false, 10, 22},
        {"<Extension>", "Extension", 1, "", "<Extension>", false, 11, 1},
        {"<Counter>", "Counter", 5, "", "<Counter>", false, 15, 5},
        {"<File date>", "FileDate", 3, "", "<File date>", false, 13, 3},
        {"<Today's date>", "TodayDate", 4, "", "<Today's date>", false, 14, 4},
        {"<Parent folder name>", "ParentFolderName", 2, "", "<Parent folder name>", false, 12, 2},
        {". (dot)", "Dot", -1, ".", ".", true, 16, 6},
        {"- (dash)", "Dash", -1, "-", "-", false, 17, 7},
        {"_ (underscore)", "Underscore", -1, "_", "_", false, 18, 8},
        {"  (space)", "Space", -1, " ", " ", false, 19, 9},
        {"Custom text", "CustomText", -1, "", "", false, 21, 20},
    };
    const std::vector<InsertMenuRow>& rows = insertMenuRows();
    // Holds the index of the last row matched, so each row must come later in the list than the
    // one before it without having to be adjacent.
    std::ptrdiff_t previous = -1;
    for (const Row& want : table) {
        SCOPED_TRACE(want.menuCaption);
        // Rows are found by action name rather than position, so a new item type can add rows
        // anywhere without failing this test.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const InsertMenuRow& r) {
            return r.actionName == QLatin1String(want.actionName);
        });
        ASSERT_NE(row, rows.end());
        EXPECT_GT(row - rows.begin(), previous);  // in this order, whatever comes between
        previous = row - rows.begin();
        EXPECT_EQ(row->menuCaption, QString::fromLatin1(want.menuCaption));
        EXPECT_EQ(itemTypeNumber(row->itemType), want.type);
        EXPECT_EQ(row->itemText, QString::fromLatin1(want.text));
        EXPECT_EQ(row->tabCaption, QString::fromLatin1(want.tabCaption));
        // Only the CustomText row may carry the customText flag. The QByteArray comparison makes
        // this a string comparison rather than a pointer comparison.
        EXPECT_EQ(row->customText, QByteArray(want.actionName) == "CustomText");
        EXPECT_EQ(row->beginGroup, want.beginGroup);
        EXPECT_EQ(row->leftReportId, want.left);
        EXPECT_EQ(row->rightReportId, want.right);
    }
}

// What holds for the rows whatever types there are: the item types first,
// each once in the order of patternItemTypes() and as its kind gives it; then
// the literal texts under one separator; every entry its own action name and
// its own report number, numbered from 1 without a gap.
TEST(RuleFieldsTest, InsertMenuRowsFollowTheItemKinds)
{
    const std::vector<InsertMenuRow>& rows = insertMenuRows();
    // The first Text row divides the list: every row before it must be an item type, and every row
    // from it onward a literal text.
    const auto firstText = std::find_if(rows.begin(), rows.end(), [](const InsertMenuRow& r) {
        return r.itemType == PatternItemType::Text;
    });
    ASSERT_NE(firstText, rows.end());
    std::vector<int> itemRows;  // type numbers
    std::set<int> ids;
    std::set<QString> names;
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        SCOPED_TRACE(qPrintable(row->menuCaption));
        ids.insert(row->leftReportId);
        ids.insert(row->rightReportId);
        names.insert(row->actionName);
        // beginGroup must be true on that first Text row and false on every other row, so exactly
        // one separator appears.
        EXPECT_EQ(row->beginGroup, row == firstText);
        if (row >= firstText) {
            EXPECT_EQ(row->itemType, PatternItemType::Text);
            // The caption names what goes in: ". (dot)" a ".".
            EXPECT_TRUE(row->customText || row->menuCaption.startsWith(row->itemText + QStringLiteral(" (")));
            continue;
        }
        itemRows.push_back(itemTypeNumber(row->itemType));
        const std::optional<PatternItemKind> kind = itemKind(row->itemType);
        ASSERT_TRUE(kind.has_value());
        // An item row's caption must equal the caption that a newly made item of that type gets,
        // so the menu and the tab cannot disagree.
        EXPECT_EQ(row->menuCaption, itemCaption(newPatternItem(row->itemType, {})));
        EXPECT_EQ(row->tabCaption, row->menuCaption);
        EXPECT_EQ(row->actionName, QString::fromLatin1(kind->actionName));
        EXPECT_EQ(row->leftReportId, kind->leftReportId);
        EXPECT_EQ(row->rightReportId, kind->rightReportId);
        EXPECT_TRUE(row->itemText.isEmpty());
        EXPECT_FALSE(row->customText);
    }
    std::vector<int> types;
    for (PatternItemType type : patternItemTypes())
        if (type != PatternItemType::Text)
            types.push_back(itemTypeNumber(type));
    EXPECT_EQ(itemRows, types);
    EXPECT_EQ(names.size(), rows.size());
    // There are two report numbers per row, all distinct, the smallest 1 and the largest twice the
    // row count, which together force 1 to 2n with no gap. With eleven rows, that is 1 to 22,
    // matching the table above.
    EXPECT_EQ(ids.size(), 2 * rows.size());
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), int(2 * rows.size()));
}

}  // namespace
}  // namespace brindle
