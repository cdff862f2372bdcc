/*
 * Table tests for the rule-field helpers: which parameter fields each remove and add mode shows,
 * how a typed number is normalised for display and for a 32-bit store, the date and counter sample
 * texts, and the rows of the insert menu. choiceAt turns each mode number into an enum value, and
 * an index outside the mode list yields no parameter set. Every row streams its key into the
 * failure message so that a failing row is named.
 */
#include "rules/rule_fields.h"

#include <gtest/gtest.h>

#include <set>

namespace brindle {
namespace {

TEST(RuleFieldsTest, RemoveModesShowTheirParameters)
{
    // Each remove mode shows a fixed set of three flags, while -1 and 10 fall outside the ten
    // modes and give nullopt.
    const struct {
        int mode;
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

TEST(RuleFieldsTest, AddModesShowTheirParametersAndNameTheFirstText)
{
    // Mode 3 is the only add mode with its second flag set, and only it labels its first text
    // "Text1:"; mode 0 shows nothing and has an empty label.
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

TEST(RuleFieldsTest, NumberFieldsShowAndStoreTheNumberAtTheTextsStart)
{
    // The number is read from the start of the text with whitespace removed and shown plainly:
    // "007" gives 7, "1e3" and "2d2" are exponents giving 1000 and 200, a trailing "5e" is
    // ignored, and text with no number gives 0. Stored values round halves to the even neighbour,
    // so 2.5 stores 2 and 3.5 stores 4.
    const struct {
        const char* typed;
        const char* shown;
        int32_t stored;
    } table[] = {
        {"12", "12", 12},        {"", "0", 0},         {"000", "0", 0},       {"007", "7", 7},
        {"12ab", "12", 12},      {"1 2", "12", 12},    {"\t3\n4", "34", 34},  {"ab", "0", 0},
        {"2.5", "2.5", 2},       {"3.5", "3.5", 4},    {"-4", "-4", -4},      {"1e3", "1000", 1000},
        {"2d2", "200", 200},     {"5e", "5", 5},       {"+8x", "8", 8},       {".5", "0.5", 0},
        {"2147483647", "2147483647", 2147483647},
    };
    for (const auto& row : table) {
        const NumberEntry e = normaliseNumberEntry(QString::fromLatin1(row.typed));
        EXPECT_EQ(e.text, QString::fromLatin1(row.shown)) << row.typed;
        // ASSERT ends the test when no value was stored, before the dereference on the next line.
        ASSERT_TRUE(e.value.has_value()) << row.typed;
        EXPECT_EQ(*e.value, row.stored) << row.typed;
    }
}

TEST(RuleFieldsTest, ANumberOutside32BitsIsShownButNotStored)
{
    // Values just past either 32-bit limit, as well as 1e400, still give display text but no
    // stored value.
    for (const char* typed : {"2147483648", "-2147483649", "99999999999999999999", "1e400"}) {
        const NumberEntry e = normaliseNumberEntry(QString::fromLatin1(typed));
        EXPECT_FALSE(e.value.has_value()) << typed;
        EXPECT_FALSE(e.text.isEmpty()) << typed;
    }
    // A large number is shown in exponent form with 15 significant digits.
    EXPECT_EQ(normaliseNumberEntry(QStringLiteral("12345678901234567")).text, QStringLiteral("1.23456789012346E+16"));
}

TEST(RuleFieldsTest, DateSampleShowsTheFirstOfJanuaryOfTheYear)
{
    // Only the year of the given day is used, and the sample always shows the first of January.
    const QDate day(2031, 7, 19);
    EXPECT_EQ(dateSample(QStringLiteral("yyyy-mm-dd"), day), QStringLiteral("Example: 2031-01-01"));
    EXPECT_EQ(dateSample(QStringLiteral("yyyymmdd"), day), QStringLiteral("Example: 20310101"));
    EXPECT_EQ(dateSample(QString(), day), QStringLiteral("Example: "));
    // A separator holding a code letter acts as that code.
    EXPECT_EQ(dateSample(QStringLiteral("yyyydmm"), day), QStringLiteral("Example: 2031101"));
}

TEST(RuleFieldsTest, CounterSamplePadsButNeverCuts)
{
    // The format's length sets the zero padding. A longer counter is shown whole, a missing format
    // or empty input shows as typed, and non-numeric text passes through without padding.
    EXPECT_EQ(counterSample(QStringLiteral("7"), QStringLiteral("0000")), QStringLiteral("Example: 0007"));
    EXPECT_EQ(counterSample(QStringLiteral("12345"), QStringLiteral("0000")), QStringLiteral("Example: 12345"));
    EXPECT_EQ(counterSample(QStringLiteral("7"), QString()), QStringLiteral("Example: 7"));
    EXPECT_EQ(counterSample(QString(), QStringLiteral("00")), QStringLiteral("Example: "));
    EXPECT_EQ(counterSample(QStringLiteral("1x"), QStringLiteral("00")), QStringLiteral("Example: 1x"));
}

TEST(RuleFieldsTest, InsertMenuRowsHoldEveryItemWithItsTabAndReportNumbers)
{
    struct Row {
        const char* menuCaption;
        int type;
        const char* text;
        const char* tabCaption;
        int left;
        int right;
    };
    const std::vector<Row> table = {
        {"<Source file name>", 0, "", "<Source file name>", 10, 22},
        {"<Extension>", 1, "", "<Extension>", 11, 1},
        {"<Counter>", 5, "", "<Counter>", 15, 5},
        {"<File date>", 3, "", "<File date>", 13, 3},
        {"<Today's date>", 4, "", "<Today's date>", 14, 4},
        {"<Parent folder name>", 2, "", "<Parent folder name>", 12, 2},
        {". (dot)", -1, ".", ".", 16, 6},
        {"- (dash)", -1, "-", "-", 17, 7},
        {"_ (underscore)", -1, "_", "_", 18, 8},
        {"  (space)", -1, " ", " ", 19, 9},
    };
    const std::vector<InsertMenuRow>& rows = insertMenuRows();
    // The menu holds the ten fixed rows of the table plus a final Custom text row.
    ASSERT_EQ(rows.size(), table.size() + 1);
    std::set<int> ids;
    std::set<QString> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const InsertMenuRow& row = rows[i];
        ids.insert(row.leftReportId);
        ids.insert(row.rightReportId);
        names.insert(row.actionName);
        EXPECT_EQ(row.beginGroup, i == 6) << i;  // ". (dot)" starts the text group
        // The last row has no fixed text: it is flagged customText, inserts a text item of type -1
        // and has its own pair of report ids.
        if (i == table.size()) {
            EXPECT_EQ(row.menuCaption, QStringLiteral("Custom text"));
            EXPECT_TRUE(row.customText);
            EXPECT_EQ(itemTypeNumber(row.itemType), -1);
            EXPECT_EQ(row.leftReportId, 21);
            EXPECT_EQ(row.rightReportId, 20);
            continue;
        }
        const Row& want = table[i];
        EXPECT_EQ(row.menuCaption, QString::fromLatin1(want.menuCaption)) << i;
        EXPECT_EQ(itemTypeNumber(row.itemType), want.type) << want.menuCaption;
        EXPECT_EQ(row.itemText, QString::fromLatin1(want.text)) << want.menuCaption;
        EXPECT_EQ(row.tabCaption, QString::fromLatin1(want.tabCaption)) << want.menuCaption;
        EXPECT_FALSE(row.customText) << want.menuCaption;
        EXPECT_EQ(row.leftReportId, want.left) << want.menuCaption;
        EXPECT_EQ(row.rightReportId, want.right) << want.menuCaption;
        // The caption names what goes in: "<Counter>" the counter, ". (dot)" a ".".
        EXPECT_TRUE(row.menuCaption == row.tabCaption ||
                    row.menuCaption.startsWith(row.itemText + QStringLiteral(" (")))
            << want.menuCaption;
    }
    EXPECT_EQ(ids.size(), 22u);  // numbers 1-22, each once
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 22);
    EXPECT_EQ(names.size(), rows.size());  // one action name per row
}

}  // namespace
}  // namespace brindle
