/*
 * Tests the pattern-item helpers: the defaults a new record gets for its type, the date and
 * counter formats derived from part and digit choices, inserts, deletes and moves on an ArrConstr,
 * subscript errors, rule-block lookup and the value-set texts. Most checks compare whole
 * ConstrItem records with operator==, so a helper that drops or resets any field fails them. Item
 * order is checked through the types helper, where a text item reads -1 and an extension 1.
 */
#include "rules/pattern_items.h"

#include "app/error.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Flattens each item to its ItemType number and ItemText joined by a colon, so a source-name item
// reads "0:" and a dot text item "-1:.".
QStringList types(const ArrConstr& arr)
{
    QStringList out;
    for (const ConstrItem& item : arr)
        out << QString::number(item.ItemType) + QLatin1Char(':') + item.ItemText;
    return out;
}

// A record whose every field differs from a fresh one, to see that the
// operations carry whole records.
ConstrItem busyItem(const QString& tag)
{
    ConstrItem item = newConstrItem(kItemSourceName, QString());
    item.ItemText = tag;
    item.SubTab = kSubTabAdd;
    item.File.Case = kCaseUpper;
    item.File.CutMode = kCutBoth;
    item.File.CutN = 2;
    item.File.CutK = 3;
    item.File.ReplaceWhat = QStringLiteral("a");
    item.File.ReplaceWith = QStringLiteral("b");
    item.File.AddMode = kAddBoth;
    item.File.AddText1 = QStringLiteral("[");
    item.File.AddText2 = QStringLiteral("]");
    // The CounterValue of 41 is checked again after records shift, to show the record travelled
    // intact.
    item.CounterValue = 41;
    return item;
}

TEST(PatternItemsTest, NewRecordsGetTheirTypeDefaultsAndFormats)
{
    const ConstrItem date = newConstrItem(kItemFileDate, QString());
    EXPECT_EQ(date.DatePart1, 8);
    EXPECT_EQ(date.DatePart2, 4);
    EXPECT_EQ(date.DatePart3, 2);
    EXPECT_EQ(date.DateSeparator, QStringLiteral("-"));
    EXPECT_EQ(date.DateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_TRUE(date.TodayFormat.isEmpty());
    EXPECT_TRUE(date.CounterFormat.isEmpty());

    const ConstrItem today = newConstrItem(kItemTodayDate, QString());
    EXPECT_EQ(today.TodayFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(today.TodaySeparator, QStringLiteral("-"));
    EXPECT_TRUE(today.DateFormat.isEmpty());
    EXPECT_EQ(today.DatePart1, 0);

    const ConstrItem counter = newConstrItem(kItemCounter, QString());
    EXPECT_EQ(counter.CounterStart, 1);
    EXPECT_EQ(counter.CounterDigitsIndex, 3);
    EXPECT_EQ(counter.CounterResetPerGroup, 1);
    EXPECT_EQ(counter.CounterFormat, QStringLiteral("0000"));
    EXPECT_EQ(counter.CounterValue, 0);

    // A name item starts with every rule off and on its "Remove" page.
    ConstrItem plain;
    // Only ItemType differs from a default-built record, so any extra default given to name items
    // breaks the equality.
    plain.ItemType = kItemParentName;
    EXPECT_EQ(newConstrItem(kItemParentName, QString()), plain);

    // The text argument becomes ItemText, and a text item gets neither derived format.
    const ConstrItem text = newConstrItem(kItemText, QStringLiteral("_"));
    EXPECT_EQ(text.ItemText, QStringLiteral("_"));
    EXPECT_TRUE(text.DateFormat.isEmpty() && text.CounterFormat.isEmpty());
}

TEST(PatternItemsTest, DerivedDateFormatTable)
{
    struct Case { int p1, p2, p3; const char* sep; const char* format; };
    // Parts map as the rows show, for example 8 to yyyy, 4 to mm, 2 to dd and 6 to mmmm. A part of
    // 0 is dropped with its separator, so 8, 0, 2 with "." gives yyyy.dd rather than yyyy..dd.
    const Case cases[] = {
        {8, 4, 2, "-", "yyyy-mm-dd"},
        {0, 5, 7, "_", "mmm_yy"},
        {2, 0, 0, "-", "dd"},
        {0, 0, 2, "-", "dd"},
        {0, 0, 0, "-", ""},
        {8, 0, 2, ".", "yyyy.dd"},
        {1, 3, 0, "/", "d/m"},
        {6, 6, 6, "", "mmmmmmmmmmmm"},
        {8, 4, 2, "h", "yyyyhmmhdd"},   // the separator goes in unquoted
        {9, 8, -1, "-", "yyyy"},         // values outside the list give no part
    };
    // The streamed values name the failing row in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(deriveDateFormat(c.p1, c.p2, c.p3, QString::fromUtf8(c.sep)),
                  QString::fromUtf8(c.format))
            << c.p1 << ' ' << c.p2 << ' ' << c.p3 << ' ' << c.sep;
}

TEST(PatternItemsTest, CounterFormatFollowsTheDigitCount)
{
    // The digit index is clamped to 0–9 and gives index+1 zeros: 3 gives four, -4 gives one, and
    // 12 is held at ten, which matches the ten entries of counterDigitTexts ending at "10".
    EXPECT_EQ(deriveCounterFormat(0), QStringLiteral("0"));
    EXPECT_EQ(deriveCounterFormat(3), QStringLiteral("0000"));
    EXPECT_EQ(deriveCounterFormat(9), QStringLiteral("0000000000"));
    EXPECT_EQ(deriveCounterFormat(-4), QStringLiteral("0"));
    EXPECT_EQ(deriveCounterFormat(12), QStringLiteral("0000000000"));
    EXPECT_EQ(counterDigitTexts().size(), 10);
    EXPECT_EQ(counterDigitTexts().last(), QStringLiteral("10"));
}

TEST(PatternItemsTest, UpdateDerivedFormatsTouchesOnlyTheItemsOwnFormat)
{
    ConstrItem date = newConstrItem(kItemFileDate, QString());
    date.DatePart2 = 0;
    date.DateSeparator = QStringLiteral(" ");
    // Only the format of the item's own type is recomputed: with the month part cleared and a
    // space separator, the date becomes "yyyy dd" and its CounterFormat stays empty.
    updateDerivedFormats(date);
    EXPECT_EQ(date.DateFormat, QStringLiteral("yyyy dd"));
    EXPECT_TRUE(date.CounterFormat.isEmpty());

    ConstrItem counter = newConstrItem(kItemCounter, QString());
    counter.CounterDigitsIndex = 0;
    updateDerivedFormats(counter);
    EXPECT_EQ(counter.CounterFormat, QStringLiteral("0"));
    EXPECT_TRUE(counter.DateFormat.isEmpty());
}

TEST(PatternItemsTest, InsertIntoAnEmptyPatternMakesOneItemWhicheverSide)
{
    ArrConstr left;
    // On an empty pattern the index is not checked as a position, and the new counter already
    // carries its derived format.
    InsertLeftArrConstrItem(left, 0, kItemCounter, QString());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].CounterFormat, QStringLiteral("0000"));

    ArrConstr right;
    InsertRightArrConstrItem(right, 0, kItemText, QStringLiteral("."));
    EXPECT_EQ(types(right), QStringList{QStringLiteral("-1:.")});
}

TEST(PatternItemsTest, DefaultPatternIsBuiltWithThreeLeftInsertsAtZero)
{
    ArrConstr arr;
    // Each left insert at 0 goes in front of item 0, so extension, then ".", then source name
    // build source, dot, extension.
    InsertLeftArrConstrItem(arr, 0, kItemExtension, QString());
    InsertLeftArrConstrItem(arr, 0, kItemText, QStringLiteral("."));
    InsertLeftArrConstrItem(arr, 0, kItemSourceName, QString());
    EXPECT_EQ(types(arr), (QStringList{QStringLiteral("0:"), QStringLiteral("-1:."),
                                       QStringLiteral("1:")}));
}

TEST(PatternItemsTest, InsertsPlaceTheNewItemAndKeepEveryOtherRecordWhole)
{
    ArrConstr arr{busyItem(QStringLiteral("A")), busyItem(QStringLiteral("B"))};
    const ArrConstr before = arr;

    // From A,B: appending at 2 gives A,B,Counter; the prepend gives Date,A,B,Counter; the right
    // insert at 2 puts "-" at position 2; the left insert at 3 goes in front of B, which ends at
    // 4.
    InsertRightArrConstrItem(arr, 2, kItemCounter, QString());   // append
    InsertLeftArrConstrItem(arr, 0, kItemFileDate, QString());   // prepend
    InsertRightArrConstrItem(arr, 2, kItemText, QStringLiteral("-"));   // middle
    InsertLeftArrConstrItem(arr, 3, kItemTodayDate, QString());  // middle, left of B

    ASSERT_EQ(arr.size(), 6u);
    EXPECT_EQ(arr[0].ItemType, kItemFileDate);
    EXPECT_EQ(arr[1], before[0]);
    EXPECT_EQ(arr[2].ItemText, QStringLiteral("-"));
    EXPECT_EQ(arr[3].ItemType, kItemTodayDate);
    EXPECT_EQ(arr[4], before[1]);
    EXPECT_EQ(arr[5].ItemType, kItemCounter);
    // B's counter value and sub tab survive two shifts, so inserts move records without resetting
    // them.
    EXPECT_EQ(arr[4].CounterValue, 41);
    EXPECT_EQ(arr[4].SubTab, kSubTabAdd);
}

TEST(PatternItemsTest, SecondDateAndCounterItemsGetTheirOwnFormatsAtOnce)
{
    ArrConstr arr;
    // Each new date or counter item starts from its type defaults, not from a neighbour already
    // edited to "mm-dd" or "0".
    InsertRightArrConstrItem(arr, 0, kItemFileDate, QString());
    arr[0].DatePart1 = 0;
    updateDerivedFormats(arr[0]);
    InsertRightArrConstrItem(arr, 1, kItemFileDate, QString());
    InsertRightArrConstrItem(arr, 2, kItemCounter, QString());
    arr[2].CounterDigitsIndex = 0;
    updateDerivedFormats(arr[2]);
    InsertRightArrConstrItem(arr, 3, kItemCounter, QString());
    EXPECT_EQ(arr[0].DateFormat, QStringLiteral("mm-dd"));
    EXPECT_EQ(arr[1].DateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(arr[2].CounterFormat, QStringLiteral("0"));
    EXPECT_EQ(arr[3].CounterFormat, QStringLiteral("0000"));
}

TEST(PatternItemsTest, DeleteAndMoveWorkOnWholeRecords)
{
    ArrConstr arr{busyItem(QStringLiteral("A")), newConstrItem(kItemCounter, QString()),
                  busyItem(QStringLiteral("C"))};
    const ArrConstr before = arr;

    // A move swaps an item with its neighbour: A,Counter,C becomes Counter,A,C, then Counter,C,A.
    MoveRightArrConstrItem(arr, 0);
    EXPECT_EQ(arr[0], before[1]);
    EXPECT_EQ(arr[1], before[0]);
    MoveLeftArrConstrItem(arr, 2);
    EXPECT_EQ(arr[1], before[2]);
    EXPECT_EQ(arr[2], before[0]);

    // Deleting index 1 removes C and closes the gap, leaving Counter,A.
    DeleteArrConstrItem(arr, 1);
    ASSERT_EQ(arr.size(), 2u);
    EXPECT_EQ(arr[0], before[1]);
    EXPECT_EQ(arr[1], before[0]);

    DeleteArrConstrItem(arr, 0);
    DeleteArrConstrItem(arr, 0);
    EXPECT_TRUE(arr.empty());
    InsertLeftArrConstrItem(arr, 5, kItemExtension, QString());   // as on a fresh pattern
    EXPECT_EQ(types(arr), QStringList{QStringLiteral("1:")});
}

TEST(PatternItemsTest, IndexesOutsideThePatternRaiseInsteadOfCorrupting)
{
    // On a two-item pattern, each out-of-range call must raise ERR_SUBSCRIPT, and the final
    // equality shows that none of them changed the pattern before raising.
    ArrConstr arr{newConstrItem(kItemSourceName, QString()),
                  newConstrItem(kItemExtension, QString())};
    const ArrConstr before = arr;
    // The saved error is cleared before and after, so state from an earlier test or from these
    // raises does not carry over.
    savedError() = SavedError{};
    // Runs op and returns true only if it throws an AppError numbered ERR_SUBSCRIPT; a normal
    // return or another number gives false.
    const auto raisesSubscript = [&](auto&& op) {
        try {
            op();
        } catch (const AppError& e) {
            return e.number == ERR_SUBSCRIPT;
        }
        return false;
    };
    EXPECT_TRUE(raisesSubscript([&] { InsertLeftArrConstrItem(arr, 2, kItemText, {}); }));
    EXPECT_TRUE(raisesSubscript([&] { InsertRightArrConstrItem(arr, 3, kItemText, {}); }));
    EXPECT_TRUE(raisesSubscript([&] { InsertRightArrConstrItem(arr, -1, kItemText, {}); }));
    try {
        DeleteArrConstrItem(arr, 2);
        ADD_FAILURE() << "no error raised";
    } catch (const AppError& e) {
        // The delete's own handler adds its line on the way out.
        EXPECT_EQ(e.number, ERR_SUBSCRIPT);
        EXPECT_TRUE(e.description.contains(QStringLiteral("Call Stack: Form1.DeleteArrConstrItem(pIndex=2)")))
            << qPrintable(e.description);
    }
    EXPECT_TRUE(raisesSubscript([&] { MoveLeftArrConstrItem(arr, 0); }));
    EXPECT_TRUE(raisesSubscript([&] { MoveRightArrConstrItem(arr, 1); }));
    EXPECT_EQ(arr, before);
    savedError() = SavedError{};
}

TEST(PatternItemsTest, RuleBlockOfFollowsTheItemType)
{
    ConstrItem item;
    item.ItemType = kItemSourceName;
    // ruleBlockOf returns the address of the record's own block for the three name types, so
    // pointers are compared; a counter has no block and gets nullptr.
    EXPECT_EQ(ruleBlockOf(item), &item.File);
    item.ItemType = kItemExtension;
    EXPECT_EQ(ruleBlockOf(item), &item.Ext);
    item.ItemType = kItemParentName;
    EXPECT_EQ(ruleBlockOf(item), &item.Parent);
    item.ItemType = kItemCounter;
    EXPECT_EQ(ruleBlockOf(item), nullptr);
}

TEST(PatternItemsTest, ValueSetTextsAndCaptions)
{
    // Each text list is indexed by its enum constant, so the entry at kCaseFirstUpper must
    // describe that mode.
    EXPECT_EQ(caseModeTexts().at(kCaseFirstUpper), QStringLiteral("First letter uppercase only"));
    EXPECT_EQ(cutModeTexts().size(), 10);
    EXPECT_EQ(cutModeTexts().at(kKeepFirstLast),
              QStringLiteral("Remove all between the first N and last K characters"));
    EXPECT_EQ(addModeTexts().at(kInsertBefore),
              QStringLiteral("Insert Text before the last N characters"));
    EXPECT_EQ(datePartCodes().size(), 9);
    // A text item's caption is its own text, while other types get a bracketed name.
    EXPECT_EQ(itemCaption(newConstrItem(kItemText, QStringLiteral("abc"))), QStringLiteral("abc"));
    EXPECT_EQ(itemCaption(newConstrItem(kItemTodayDate, {})), QStringLiteral("<Today's date>"));
}

}  // namespace
}  // namespace brindle
