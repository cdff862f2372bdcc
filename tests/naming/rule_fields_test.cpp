#include "naming/rule_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace brindle {
namespace {

TEST(RuleFieldsTest, RemoveModesShowTheirParameters)
{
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

TEST(RuleFieldsTest, TheNumberAtATextsStart)
{
    const struct {
        const char* text;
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
    EXPECT_EQ(leadingNumber(QStringLiteral("1e400")), HUGE_VAL);
    EXPECT_EQ(leadingNumber(QStringLiteral("-1e400")), -HUGE_VAL);
}

TEST(RuleFieldsTest, ANumberFieldShowsWhatItStores)
{
    // A field left with `text` while the item holds 5.
    const struct {
        const char* text;
        const char* shown;
        int32_t stored;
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
    for (const auto& row : table) {
        const NumberEntry e = normaliseNumberEntry(QString::fromLatin1(row.text), 5);
        EXPECT_EQ(e, (NumberEntry{QString::fromLatin1(row.shown), row.stored, row.keptCurrent})) << row.text;
    }
}

TEST(RuleFieldsTest, DateSampleShowsTheFirstOfJanuaryOfTheYear)
{
    const QDate day(2031, 7, 19);
    EXPECT_EQ(dateSample(QStringLiteral("yyyy-mm-dd"), day), QStringLiteral("Example: 2031-01-01"));
    EXPECT_EQ(dateSample(QStringLiteral("yyyymmdd"), day), QStringLiteral("Example: 20310101"));
    EXPECT_EQ(dateSample(QString(), day), QStringLiteral("Example: "));
    // A separator holding a code letter acts as that code.
    EXPECT_EQ(dateSample(QStringLiteral("yyyydmm"), day), QStringLiteral("Example: 2031101"));
}

TEST(RuleFieldsTest, CounterSampleShowsTheStartTheFieldWouldStore)
{
    // The start text while the item's start is 3.
    const struct {
        const char* startText;
        const char* format;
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
    ASSERT_EQ(rows.size(), table.size() + 1);
    std::set<int> ids;
    std::set<QString> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const InsertMenuRow& row = rows[i];
        ids.insert(row.leftReportId);
        ids.insert(row.rightReportId);
        names.insert(row.actionName);
        EXPECT_EQ(row.beginGroup, i == 6) << i;  // ". (dot)" starts the text group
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
