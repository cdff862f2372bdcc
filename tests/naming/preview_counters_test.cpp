/*
 * Tests PreviewCounters the way the preview walk drives it: start() once, groupRow() for each
 * group row, and afterRow() after each file row has been named by previewName. The walk helper
 * turns a list of input rows into the names the preview would write, so each test reads as rows in
 * and names out. The counters keep their running values in the pattern's own Counter items. That
 * is why tests read counterValue after a walk, and why every walk must begin with start().
 */
#include "naming/preview_counters.h"

#include "app/error.h"
#include "naming/name_compose.h"

#include <gtest/gtest.h>

#include <optional>

namespace brindle {
namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// One display row of the grid: a group row, or a file row.
struct Row {
    bool group = false;
    const char* file = "";
    bool checked = true;
    // tag1 marks a row renamed by the last run; walk passes it on as renamedByLastRun.
    bool tag1 = false;
};
// Only the first field is set, so the row is a group row with no name.
Row group() { return Row{true}; }
Row file(const char* name, bool checked = true, bool tag1 = false)
{
    return Row{false, name, checked, tag1};
}

// Drives the counters the way the preview walk does and returns what it would
// write as New file name: "-" for group rows and for rows that keep their name.
QStringList walk(Pattern& pattern, const std::vector<Row>& rows)
{
    QStringList out;
    PreviewCounters counters(pattern);
    counters.start();
    for (const Row& r : rows) {
        if (r.group) {
            counters.groupRow();
            out << QStringLiteral("-");
            continue;
        }
        PreviewRow row;
        row.source.sourceName = QString::fromUtf8(r.file);
        row.checked = r.checked;
        row.renamedByLastRun = r.tag1;
        // The row is named with the counter's current value before afterRow moves the counter on.
        const std::optional<QString> name = previewName(pattern, row, kEnglish);
        // No value means the row keeps its name, shown as "-" like a group row; an unchecked row
        // yields an empty string, not "-".
        out << (name ? *name : QStringLiteral("-"));
        counters.afterRow(r.checked);
    }
    return out;
}

// source name, "_", counter
Pattern namedCounter(int32_t start = 1, bool resetPerGroup = true)
{
    // The counter's default format gives four digits, so start 1 prints as 0001.
    Pattern p{newPatternItem(PatternItemType::SourceName, {}),
              newPatternItem(PatternItemType::Text, QStringLiteral("_")),
              newPatternItem(PatternItemType::Counter, {})};
    p[2].counterStart = start;
    p[2].counterRestartsPerGroup = resetPerGroup;
    return p;
}

QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

TEST(PreviewCountersTest, RowRenamedByTheLastRunKeepsItsNameButTakesItsNumber)
{
    Pattern p = namedCounter();
    // The renamed checked row A takes number 1 although it gets no new name, so B gets 2 and C
    // gets 3.
    EXPECT_EQ(walk(p, {file("A", true, true), file("B"), file("C")}),
              list({"-", "B_0002", "C_0003"}));
    // Unchecked and renamed: neither a name nor a number.
    EXPECT_EQ(walk(p, {file("A", false, true), file("B")}), list({"-", "B_0001"}));
}

TEST(PreviewCountersTest, UncheckedRowGetsAnEmptyNameAndNoNumber)
{
    Pattern p = namedCounter();
    // B is skipped, both for a name and for a number, so C gets 0002 and not 0003.
    EXPECT_EQ(walk(p, {file("A"), file("B", false), file("C")}), list({"A_0001", "", "C_0002"}));
}

TEST(PreviewCountersTest, GroupRowsRestartOnlyCountersThatAskForIt)
{
    const std::vector<Row> rows{group(), file("a"), file("b"), group(), file("c"),
                                file("d", false), group(), file("e")};
    Pattern restart = namedCounter(1, true);
    // The unchecked "d" takes no number, but the group row before "e" restarts the count anyway,
    // so "e" is 0001.
    EXPECT_EQ(walk(restart, rows), list({"-", "a_0001", "b_0002", "-", "c_0001", "", "-", "e_0001"}));
    Pattern runOn = namedCounter(1, false);
    // Running on, the number that "d" skips goes to "e": a1, b2, c3, e4.
    EXPECT_EQ(walk(runOn, rows), list({"-", "a_0001", "b_0002", "-", "c_0003", "", "-", "e_0004"}));
    // Without grouping there are no group rows: numbering always runs on.
    Pattern ungrouped = namedCounter(1, true);
    EXPECT_EQ(walk(ungrouped, {file("a"), file("b"), file("c")}),
              list({"a_0001", "b_0002", "c_0003"}));
}

TEST(PreviewCountersTest, TwoCountersRunSideBySideFromTheirOwnStarts)
{
    Pattern p{newPatternItem(PatternItemType::Counter, {}), newPatternItem(PatternItemType::Text, QStringLiteral("-")),
              newPatternItem(PatternItemType::Counter, {})};
    p[2].counterStart = 10;
    // Digits index 0, once the formats are derived again, prints the second counter unpadded: 10
    // rather than 0010.
    p[2].counterDigitsIndex = 0;
    p[2].counterRestartsPerGroup = false;
    updateDerivedFormats(p[2]);
    // The first counter restarts per group by default, so it is 0001 again after the second group
    // row; the second runs on from 10.
    EXPECT_EQ(walk(p, {group(), file("a"), group(), file("b"), file("c")}),
              list({"-", "0001-10", "-", "0001-11", "0002-12"}));
    // The running values stay in the items after the walk.
    EXPECT_EQ(p[0].counterValue, 3);
    // counterValue holds the next number to hand out, one past the last one printed: 12 printed,
    // 13 held.
    EXPECT_EQ(p[2].counterValue, 13);
}

TEST(PreviewCountersTest, EveryPreviewStartsAgainFromTheStartValue)
{
    Pattern p = namedCounter(5);
    p[2].counterValue = 57;   // left over from an earlier preview
    // start() resets the value to 5 on each walk, so two walks give the same names.
    EXPECT_EQ(walk(p, {file("a"), file("b")}), list({"a_0005", "b_0006"}));
    EXPECT_EQ(walk(p, {file("a"), file("b")}), list({"a_0005", "b_0006"}));
}

TEST(PreviewCountersTest, FourDigitsGrowPastTheirWidth)
{
    Pattern p{newPatternItem(PatternItemType::Counter, {})};
    p[0].counterStart = 9998;
    // The four-digit format is only a minimum width, so 10000 prints in full.
    EXPECT_EQ(walk(p, {file("a"), file("b"), file("c")}), list({"9998", "9999", "10000"}));
    // With the format cleared, numbers print without padding.
    p[0].counterFormat.clear();
    p[0].counterStart = 1;
    EXPECT_EQ(walk(p, {file("a"), file("b")}), list({"1", "2"}));
}

TEST(PreviewCountersTest, GoingPastTheLargestValueRaisesOverflow)
{
    // The start is one below the largest int32. After one checked row the value is at the maximum,
    // so the next checked row would go past it.
    Pattern p = namedCounter(2147483646);
    PreviewCounters counters(p);
    counters.start();
    counters.afterRow(true);
    EXPECT_EQ(p[2].counterValue, 2147483647);
    counters.afterRow(false);   // unchecked rows do not count, so no overflow
    try {
        // This step must throw AppError number 6 and leave the value at the maximum, without
        // wrapping.
        counters.afterRow(true);
        ADD_FAILURE() << "no overflow raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 6);
    }
    EXPECT_EQ(p[2].counterValue, 2147483647);
}

TEST(PreviewCountersTest, PatternWithoutCountersIsLeftAlone)
{
    Pattern p{newPatternItem(PatternItemType::SourceName, {})};
    const Pattern before = p;
    PreviewCounters counters(p);
    // empty() is true when the pattern has no Counter items, and then none of the calls change the
    // pattern.
    EXPECT_TRUE(counters.empty());
    counters.start();
    counters.groupRow();
    counters.afterRow(true);
    EXPECT_EQ(p, before);
}

}  // namespace
}  // namespace brindle
