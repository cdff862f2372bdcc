/*
 * Checks the pattern model. This covers the records a naming pattern holds and each type's
 * defaults and derived date and counter formats. It covers the index-checked insert, delete and
 * move operations on a Pattern. It also covers the tables that link item types, their numbers,
 * kinds, captions and the rule editor's choice lists. busyItem fills a record with non-default
 * values, so equality checks prove that operations carry whole records. types() flattens a pattern
 * to "number:text" strings so it can be compared in one line. Out-of-range indexes must raise
 * AppError with kErrSubscriptOutOfRange and leave the pattern as it was. The shared savedError()
 * state is reset around the test that triggers those errors.
 */
#include "naming/pattern_items.h"

#include "app/error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brindle {
namespace {

// Each item becomes its type number, a colon and its text. Text items show their literal ("-1:."),
// and name items show an empty text ("0:" for a source name), so a whole pattern compares against
// one QStringList.
QStringList types(const Pattern& pattern)
{
    QStringList out;
    for (const PatternItem& item : pattern)
        out << QString::number(itemTypeNumber(item.type)) + QLatin1Char(':') + item.text;
    return out;
}

// A record whose every field differs from a fresh one, to see that the
// operations carry whole records.
PatternItem busyItem(const QString& tag)
{
    // The record starts from the source-name defaults. Every later field moves away from them, so
    // none of them match a fresh record.
    PatternItem item = newPatternItem(PatternItemType::SourceName, QString());
    item.text = tag;
    item.rulePage = RulePage::Add;
    item.sourceNameRules.letterCase = LetterCase::Upper;
    item.sourceNameRules.removeMode = RemoveMode::FromBothEnds;
    item.sourceNameRules.removeCountN = 2;
    item.sourceNameRules.removeCountK = 3;
    item.sourceNameRules.replaceWhat = QStringLiteral("a");
    item.sourceNameRules.replaceWith = QStringLiteral("b");
    item.sourceNameRules.addMode = AddMode::Both;
    item.sourceNameRules.textToAdd = QStringLiteral("[");
    item.sourceNameRules.textToAddRight = QStringLiteral("]");
    // No fresh record has a non-zero counter value, so 41 on a source-name item is a mark that a
    // moved record is still this one.
    item.counterValue = 41;
    return item;
}

// A FileDate item starts with parts 8, 4 and 2, separator "-", and its format already derived
// ("yyyy-mm-dd"). Each record carries only its own type's format, so the date item's counterFormat
// and the today item's fileDateFormat stay empty.
TEST(PatternItemsTest, NewRecordsGetTheirTypeDefaultsAndFormats)
{
    const PatternItem date = newPatternItem(PatternItemType::FileDate, QString());
    EXPECT_EQ(date.fileDateFirstPart, 8);
    EXPECT_EQ(date.fileDateSecondPart, 4);
    EXPECT_EQ(date.fileDateThirdPart, 2);
    EXPECT_EQ(date.fileDateSeparator, QStringLiteral("-"));
    EXPECT_EQ(date.fileDateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_TRUE(date.todayFormat.isEmpty());
    EXPECT_TRUE(date.counterFormat.isEmpty());

    const PatternItem today = newPatternItem(PatternItemType::TodayDate, QString());
    EXPECT_EQ(today.todayFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(today.todaySeparator, QStringLiteral("-"));
    EXPECT_TRUE(today.fileDateFormat.isEmpty());
    EXPECT_EQ(today.fileDateFirstPart, 0);

    const PatternItem counter = newPatternItem(PatternItemType::Counter, QString());
    EXPECT_EQ(counter.counterStart, 1);
    EXPECT_EQ(counter.counterDigitsIndex, 3);
    EXPECT_TRUE(counter.counterRestartsPerGroup);
    EXPECT_EQ(counter.counterFormat, QStringLiteral("0000"));
    EXPECT_EQ(counter.counterValue, 0);

    // A name item starts with every rule off and on its "Remove" page.
    PatternItem plain;
    plain.type = PatternItemType::ParentName;
    EXPECT_EQ(newPatternItem(PatternItemType::ParentName, QString()), plain);

    const PatternItem text = newPatternItem(PatternItemType::Text, QStringLiteral("_"));
    EXPECT_EQ(text.text, QStringLiteral("_"));
    EXPECT_TRUE(text.fileDateFormat.isEmpty() && text.counterFormat.isEmpty());
}

// deriveDateFormat maps each part number to a code and joins the non-empty codes with the
// separator. 8, 4 and 2 give yyyy, mm and dd. Part 0 gives nothing and adds no separator, so {8,
// 0, 2, "."} is "yyyy.dd", not "yyyy..dd". Numbers outside the code list (9 and -1) also give
// nothing.
TEST(PatternItemsTest, DerivedDateFormatTable)
{
    struct Case { int p1, p2, p3; const char* sep; const char* format; };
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
    for (const Case& c : cases)
        EXPECT_EQ(deriveDateFormat(c.p1, c.p2, c.p3, QString::fromUtf8(c.sep)),
                  QString::fromUtf8(c.format))
            << c.p1 << ' ' << c.p2 << ' ' << c.p3 << ' ' << c.sep;
}

// Digit choice i gives i + 1 zeros: 3 gives "0000". The choice is held to 0..9, so -4 gives one
// zero and 12 gives ten. The ten choice texts run up to "10".
TEST(PatternItemsTest, CounterFormatFollowsTheDigitCount)
{
    EXPECT_EQ(deriveCounterFormat(0), QStringLiteral("0"));
    EXPECT_EQ(deriveCounterFormat(3), QStringLiteral("0000"));
    EXPECT_EQ(deriveCounterFormat(9), QStringLiteral("0000000000"));
    EXPECT_EQ(deriveCounterFormat(-4), QStringLiteral("0"));
    EXPECT_EQ(deriveCounterFormat(12), QStringLiteral("0000000000"));
    EXPECT_EQ(counterDigitTexts().size(), 10);
    EXPECT_EQ(counterDigitTexts().last(), QStringLiteral("10"));
}

// updateDerivedFormats recomputes only the format of the item's own type. The date item without a
// month and with a space separator becomes "yyyy dd", while its counterFormat stays empty, and the
// counter works the other way round.
TEST(PatternItemsTest, UpdateDerivedFormatsTouchesOnlyTheItemsOwnFormat)
{
    PatternItem date = newPatternItem(PatternItemType::FileDate, QString());
    date.fileDateSecondPart = 0;
    date.fileDateSeparator = QStringLiteral(" ");
    updateDerivedFormats(date);
    EXPECT_EQ(date.fileDateFormat, QStringLiteral("yyyy dd"));
    EXPECT_TRUE(date.counterFormat.isEmpty());

    PatternItem counter = newPatternItem(PatternItemType::Counter, QString());
    counter.counterDigitsIndex = 0;
    updateDerivedFormats(counter);
    EXPECT_EQ(counter.counterFormat, QStringLiteral("0"));
    EXPECT_TRUE(counter.fileDateFormat.isEmpty());
}

// On an empty pattern, index 0 is valid for either side. The new record comes with its type's
// derived format already set ("0000" for a counter).
TEST(PatternItemsTest, InsertIntoAnEmptyPatternMakesOneItemWhicheverSide)
{
    Pattern left;
    insertPatternItemLeft(left, 0, PatternItemType::Counter, QString());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].counterFormat, QStringLiteral("0000"));

    Pattern right;
    insertPatternItemRight(right, 0, PatternItemType::Text, QStringLiteral("."));
    EXPECT_EQ(types(right), QStringList{QStringLiteral("-1:.")});
}

// A left insert at 0 pushes existing items right. The calls are made in reverse order and end as
// source name, ".", extension.
TEST(PatternItemsTest, DefaultPatternIsBuiltWithThreeLeftInsertsAtZero)
{
    Pattern pattern;
    insertPatternItemLeft(pattern, 0, PatternItemType::Extension, QString());
    insertPatternItemLeft(pattern, 0, PatternItemType::Text, QStringLiteral("."));
    insertPatternItemLeft(pattern, 0, PatternItemType::SourceName, QString());
    EXPECT_EQ(types(pattern), (QStringList{QStringLiteral("0:"), QStringLiteral("-1:."),
                                           QStringLiteral("1:")}));
}

// Each index applies to the pattern as it stands after the call before. Start [A, B]. Right at 2
// gives [A, B, Counter]. Left at 0 gives [FileDate, A, B, Counter]. Right at 2 puts "-" at
// position 2, between A and B. Left at 3 puts TodayDate before B. Both insert functions place the
// new item at the given position.
TEST(PatternItemsTest, InsertsPlaceTheNewItemAndKeepEveryOtherRecordWhole)
{
    Pattern pattern{busyItem(QStringLiteral("A")), busyItem(QStringLiteral("B"))};
    const Pattern before = pattern;

    insertPatternItemRight(pattern, 2, PatternItemType::Counter, QString());   // append
    insertPatternItemLeft(pattern, 0, PatternItemType::FileDate, QString());   // prepend
    insertPatternItemRight(pattern, 2, PatternItemType::Text, QStringLiteral("-"));   // middle
    insertPatternItemLeft(pattern, 3, PatternItemType::TodayDate, QString());  // middle, left of B

    ASSERT_EQ(pattern.size(), 6u);
    EXPECT_EQ(pattern[0].type, PatternItemType::FileDate);
    EXPECT_EQ(pattern[1], before[0]);
    EXPECT_EQ(pattern[2].text, QStringLiteral("-"));
    EXPECT_EQ(pattern[3].type, PatternItemType::TodayDate);
    EXPECT_EQ(pattern[4], before[1]);
    EXPECT_EQ(pattern[5].type, PatternItemType::Counter);
    // The fields set by busyItem survive two shifts, so the record was moved whole, not rebuilt.
    EXPECT_EQ(pattern[4].counterValue, 41);
    EXPECT_EQ(pattern[4].rulePage, RulePage::Add);
}

// Each new date or counter item derives its format from its own fresh defaults, never from an
// edited neighbour. Item 0 without its year reads "mm-dd", yet the next date item still gets
// "yyyy-mm-dd". Editing a part only changes the format once updateDerivedFormats is called, which
// is why the test calls it after each edit.
TEST(PatternItemsTest, SecondDateAndCounterItemsGetTheirOwnFormatsAtOnce)
{
    Pattern pattern;
    insertPatternItemRight(pattern, 0, PatternItemType::FileDate, QString());
    pattern[0].fileDateFirstPart = 0;
    updateDerivedFormats(pattern[0]);
    insertPatternItemRight(pattern, 1, PatternItemType::FileDate, QString());
    insertPatternItemRight(pattern, 2, PatternItemType::Counter, QString());
    pattern[2].counterDigitsIndex = 0;
    updateDerivedFormats(pattern[2]);
    insertPatternItemRight(pattern, 3, PatternItemType::Counter, QString());
    EXPECT_EQ(pattern[0].fileDateFormat, QStringLiteral("mm-dd"));
    EXPECT_EQ(pattern[1].fileDateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(pattern[2].counterFormat, QStringLiteral("0"));
    EXPECT_EQ(pattern[3].counterFormat, QStringLiteral("0000"));
}

// A right move swaps item i with item i + 1, and a left move swaps it with item i - 1. [A,
// Counter, C] becomes [Counter, A, C] and then [Counter, C, A]. Deleting index 1 leaves [Counter,
// A].
TEST(PatternItemsTest, DeleteAndMoveWorkOnWholeRecords)
{
    Pattern pattern{busyItem(QStringLiteral("A")), newPatternItem(PatternItemType::Counter, QString()),
                    busyItem(QStringLiteral("C"))};
    const Pattern before = pattern;

    movePatternItemRight(pattern, 0);
    EXPECT_EQ(pattern[0], before[1]);
    EXPECT_EQ(pattern[1], before[0]);
    movePatternItemLeft(pattern, 2);
    EXPECT_EQ(pattern[1], before[2]);
    EXPECT_EQ(pattern[2], before[0]);

    deletePatternItem(pattern, 1);
    ASSERT_EQ(pattern.size(), 2u);
    EXPECT_EQ(pattern[0], before[1]);
    EXPECT_EQ(pattern[1], before[0]);

    deletePatternItem(pattern, 0);
    deletePatternItem(pattern, 0);
    EXPECT_TRUE(pattern.empty());
    // Once the pattern is empty, index 5 is accepted and gives the single Extension item ("1:").
    insertPatternItemLeft(pattern, 5, PatternItemType::Extension, QString());   // as on a fresh pattern
    EXPECT_EQ(types(pattern), QStringList{QStringLiteral("1:")});
}

// With two items, a left insert accepts 0 and 1, and a right insert also accepts 2, one past the
// end. So left 2, right 3 and right -1 must all fail. A move needs a neighbour on its side, so the
// first item cannot go left and the last cannot go right. savedError() is state shared with the
// error handling, so it is cleared before and after to keep it from reaching other tests.
TEST(PatternItemsTest, IndexesOutsideThePatternRaiseInsteadOfCorrupting)
{
    Pattern pattern{newPatternItem(PatternItemType::SourceName, QString()),
                    newPatternItem(PatternItemType::Extension, QString())};
    const Pattern before = pattern;
    savedError() = SavedError{};
    // Returns true only if the operation throws an AppError numbered kErrSubscriptOutOfRange. No
    // throw, or another number, gives false. Any other exception type escapes the lambda and fails
    // the test.
    const auto raisesSubscript = [&](auto&& op) {
        try {
            op();
        } catch (const AppError& e) {
            return e.number == kErrSubscriptOutOfRange;
        }
        return false;
    };
    EXPECT_TRUE(raisesSubscript([&] { insertPatternItemLeft(pattern, 2, PatternItemType::Text, {}); }));
    EXPECT_TRUE(raisesSubscript([&] { insertPatternItemRight(pattern, 3, PatternItemType::Text, {}); }));
    EXPECT_TRUE(raisesSubscript([&] { insertPatternItemRight(pattern, -1, PatternItemType::Text, {}); }));
    // Delete is checked apart from the others because its handler adds a call-stack line to the
    // description before passing the error on. The test therefore rethrows the exception from
    // passedOnError() and looks for that line, which must name the index.
    try {
        deletePatternItem(pattern, 2);
        ADD_FAILURE() << "no error raised";
    } catch (...) {
        // The delete's own handler adds its line on the way out.
        const std::exception_ptr passedOn = passedOnError();
        try {
            std::rethrow_exception(passedOn);
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, kErrSubscriptOutOfRange);
            EXPECT_TRUE(e.description.contains(QStringLiteral("Call Stack: Form1.DeleteArrConstrItem(pIndex=2)")))
                << qPrintable(e.description);
        }
    }
    EXPECT_TRUE(raisesSubscript([&] { movePatternItemLeft(pattern, 0); }));
    EXPECT_TRUE(raisesSubscript([&] { movePatternItemRight(pattern, 1); }));
    // None of the failed calls may leave a partial change: the pattern must still equal its copy.
    EXPECT_EQ(pattern, before);
    savedError() = SavedError{};
}

// The number one past the largest type number: a number of no type.
int firstUnknownTypeNumber()
{
    int largest = -1;
    for (PatternItemType type : patternItemTypes())
        largest = std::max(largest, itemTypeNumber(type));
    return largest + 1;
}

// An item type's number is the pattern editor's tab data and the value error
// reports print; rule block and option pane belong to the type, not the
// number. (The captions and report numbers are guarded in rule_fields_test.)
TEST(PatternItemsTest, ItemTypesKeepTheirNumbers)
{
    // Expected number, whether ruleBlockOf returns a block, and the option pane for each type.
    // Only the three name types have a rule block.
    struct Case {
        PatternItemType type;
        int number;
        bool hasRuleBlock;
        ItemOptions options;
    };
    const Case cases[] = {
        {PatternItemType::Text, -1, false, ItemOptions::None},
        {PatternItemType::SourceName, 0, true, ItemOptions::SourceNameRules},
        {PatternItemType::Extension, 1, true, ItemOptions::ExtensionRules},
        {PatternItemType::ParentName, 2, true, ItemOptions::ParentFolderRules},
        {PatternItemType::FileDate, 3, false, ItemOptions::FileDateParts},
        {PatternItemType::TodayDate, 4, false, ItemOptions::TodayDateParts},
        {PatternItemType::Counter, 5, false, ItemOptions::Counter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(itemTypeNumber(c.type), c.number);
        EXPECT_EQ(itemTypeFromNumber(c.number), c.type);
        const PatternItem item = newPatternItem(itemTypeFromNumber(c.number), QString());
        EXPECT_EQ(item.type, c.type);
        EXPECT_EQ(ruleBlockOf(item) != nullptr, c.hasRuleBlock);
        EXPECT_EQ(itemOptionsOf(c.type), c.options);
    }
    // A number of no type stays that number and makes an item without
    // caption, rule block or option pane.
    for (int unknown : {-2, firstUnknownTypeNumber(), 99}) {
        SCOPED_TRACE(unknown);
        const PatternItem item = newPatternItem(itemTypeFromNumber(unknown), QStringLiteral("x"));
        EXPECT_EQ(itemTypeNumber(itemTypeFromNumber(unknown)), unknown);
        EXPECT_FALSE(itemKind(item.type).has_value());
        EXPECT_EQ(itemCaption(item), QString());
        EXPECT_EQ(ruleBlockOf(item), nullptr);
        EXPECT_EQ(itemOptionsOf(item.type), ItemOptions::None);
    }
    // A fresh record is a source name item, as a record of zeros always was.
    EXPECT_EQ(itemTypeNumber(PatternItem().type), 0);
}

// Every type of the enum, found by its kind (the kind's switch has a case for
// each), is listed once in patternItemTypes(), which the menus and the tests
// walk, and has the pieces its kind promises. The numbers run on from -1.
TEST(PatternItemsTest, EveryItemTypeHasItsKindAndItsPlace)
{
    // Scanning -1000..1000 with itemKind gives the known numbers without using patternItemTypes().
    // After sorting, the menu list must equal them, so a type left out of the list or listed twice
    // fails. Known numbers rise strictly, so back == front + size - 1 holds only if they run on
    // with no gap.
    std::vector<int> known;
    for (int number = -1000; number <= 1000; ++number)
        if (itemKind(itemTypeFromNumber(number)))
            known.push_back(number);
    std::vector<int> listed;
    for (PatternItemType type : patternItemTypes())
        listed.push_back(itemTypeNumber(type));
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), itemTypeNumber(PatternItemType::Text));  // the literal texts close the menus
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, known);  // each type once
    ASSERT_FALSE(known.empty());
    EXPECT_EQ(known.front(), -1);
    EXPECT_EQ(known.back(), known.front() + int(known.size()) - 1);  // no gap

    // Text has no caption, action or options, and its caption is its own text. Every other type
    // needs a caption in angle brackets that itemCaption returns, a non-empty action name,
    // positive left and right report ids, and options equal to itemOptionsOf.
    for (int number : known) {
        SCOPED_TRACE(number);
        const PatternItemType type = itemTypeFromNumber(number);
        const PatternItemKind kind = *itemKind(type);
        const PatternItem item = newPatternItem(type, QStringLiteral("typed"));
        if (type == PatternItemType::Text) {
            // Literal text: its tab shows the text; the menus' text rows insert it.
            EXPECT_EQ(kind.caption, nullptr);
            EXPECT_EQ(kind.actionName, nullptr);
            EXPECT_EQ(kind.options, ItemOptions::None);
            EXPECT_EQ(itemCaption(item), QStringLiteral("typed"));
            continue;
        }
        ASSERT_NE(kind.caption, nullptr);
        ASSERT_NE(kind.actionName, nullptr);
        const QString caption = QString::fromLatin1(kind.caption);
        EXPECT_TRUE(caption.startsWith(QLatin1Char('<')) && caption.endsWith(QLatin1Char('>'))) << qPrintable(caption);
        EXPECT_EQ(itemCaption(item), caption);
        EXPECT_FALSE(QByteArray(kind.actionName).isEmpty());
        EXPECT_GT(kind.leftReportId, 0);
        EXPECT_GT(kind.rightReportId, 0);
        EXPECT_EQ(itemOptionsOf(type), kind.options);
    }
}

// Every choice of the rule editor is its position in its list (or tabs):
// the lists are filled from these texts in this order.
TEST(PatternItemsTest, RuleChoicesArePositionsInTheirLists)
{
    // Each table pairs an enum value with the text at the same position in its list. The checks go
    // both ways: choiceIndex gives the position, choiceAt gives the value back, and the list text
    // is compared, so reordering either the enum or the texts fails. RulePage is checked by
    // position only, since it has no text list here.
    const std::pair<LetterCase, const char*> cases[] = {
        {LetterCase::Unchanged, "Unchanged"},
        {LetterCase::Upper, "UPPERCASE"},
        {LetterCase::Lower, "lowercase"},
        {LetterCase::FirstUpper, "First letter uppercase only"},
    };
    ASSERT_EQ(caseModeTexts().size(), qsizetype(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(choiceIndex(cases[i].first), i);
        EXPECT_EQ(choiceAt<LetterCase>(i), cases[i].first);
        EXPECT_EQ(caseModeTexts().at(i), QString::fromLatin1(cases[i].second));
    }
    const std::pair<RemoveMode, const char*> removes[] = {
        {RemoveMode::Nothing, "Do nothing"},
        {RemoveMode::Text, "Remove Text"},
        {RemoveMode::FromStart, "Remove N characters from the start"},
        {RemoveMode::FromEnd, "Remove N characters from the end"},
        {RemoveMode::AfterFirst, "Remove N characters after the first K"},
        {RemoveMode::BeforeLast, "Remove N characters before the last K"},
        {RemoveMode::FromBothEnds, "Remove N characters from the start and K from the end"},
        {RemoveMode::KeepFirst, "Remove all after the first N characters"},
        {RemoveMode::KeepLast, "Remove all before the last N characters"},
        {RemoveMode::KeepFirstAndLast, "Remove all between the first N and last K characters"},
    };
    ASSERT_EQ(removeModeTexts().size(), qsizetype(std::size(removes)));
    for (int i = 0; i < int(std::size(removes)); ++i) {
        EXPECT_EQ(choiceIndex(removes[i].first), i);
        EXPECT_EQ(choiceAt<RemoveMode>(i), removes[i].first);
        EXPECT_EQ(removeModeTexts().at(i), QString::fromLatin1(removes[i].second));
    }
    const std::pair<AddMode, const char*> adds[] = {
        {AddMode::Nothing, "Do nothing"},
        {AddMode::Left, "Add Text to the left"},
        {AddMode::Right, "Add Text to the right"},
        {AddMode::Both, "Add Text1 to the left and Text2 to the right"},
        {AddMode::InsertAfter, "Insert Text after the first N characters"},
        {AddMode::InsertBefore, "Insert Text before the last N characters"},
    };
    ASSERT_EQ(addModeTexts().size(), qsizetype(std::size(adds)));
    for (int i = 0; i < int(std::size(adds)); ++i) {
        EXPECT_EQ(choiceIndex(adds[i].first), i);
        EXPECT_EQ(choiceAt<AddMode>(i), adds[i].first);
        EXPECT_EQ(addModeTexts().at(i), QString::fromLatin1(adds[i].second));
    }
    const RulePage pages[] = {RulePage::Remove, RulePage::Replace, RulePage::Add};
    for (int i = 0; i < int(std::size(pages)); ++i) {
        EXPECT_EQ(choiceIndex(pages[i]), i);
        EXPECT_EQ(choiceAt<RulePage>(i), pages[i]);
    }
    // A fresh block has the first choice of every list.
    EXPECT_EQ(choiceIndex(RuleBlock().letterCase), 0);
    EXPECT_EQ(choiceIndex(RuleBlock().removeMode), 0);
    EXPECT_EQ(choiceIndex(RuleBlock().addMode), 0);
    EXPECT_EQ(choiceIndex(PatternItem().rulePage), 0);
}

// ruleBlockOf returns the address of a block inside the item, chosen by the item's current type.
// Changing the type switches the block returned, and a counter gets nullptr.
TEST(PatternItemsTest, RuleBlockOfFollowsTheItemType)
{
    PatternItem item;
    item.type = PatternItemType::SourceName;
    EXPECT_EQ(ruleBlockOf(item), &item.sourceNameRules);
    item.type = PatternItemType::Extension;
    EXPECT_EQ(ruleBlockOf(item), &item.extensionRules);
    item.type = PatternItemType::ParentName;
    EXPECT_EQ(ruleBlockOf(item), &item.parentNameRules);
    item.type = PatternItemType::Counter;
    EXPECT_EQ(ruleBlockOf(item), nullptr);
}

// Spot checks that go through choiceIndex instead of raw positions, plus the nine date part codes
// and two captions: a Text item shows its own text and a TodayDate item its fixed caption.
TEST(PatternItemsTest, ValueSetTextsAndCaptions)
{
    EXPECT_EQ(caseModeTexts().at(choiceIndex(LetterCase::FirstUpper)), QStringLiteral("First letter uppercase only"));
    EXPECT_EQ(removeModeTexts().size(), 10);
    EXPECT_EQ(removeModeTexts().at(choiceIndex(RemoveMode::KeepFirstAndLast)),
              QStringLiteral("Remove all between the first N and last K characters"));
    EXPECT_EQ(addModeTexts().at(choiceIndex(AddMode::InsertBefore)),
              QStringLiteral("Insert Text before the last N characters"));
    EXPECT_EQ(datePartCodes().size(), 9);
    EXPECT_EQ(itemCaption(newPatternItem(PatternItemType::Text, QStringLiteral("abc"))), QStringLiteral("abc"));
    EXPECT_EQ(itemCaption(newPatternItem(PatternItemType::TodayDate, {})), QStringLiteral("<Today's date>"));
}

}  // namespace
// The scan must reach every item: a match at the end (Counter) and one at the start (SourceName)
// are both found, a type not present is not, and an empty pattern matches nothing.
TEST(PatternItemsTest, HasItemOfTypeLooksAtEveryItem)
{
    const Pattern pattern = {newPatternItem(PatternItemType::SourceName, {}),
                             newPatternItem(PatternItemType::Text, QStringLiteral("_")),
                             newPatternItem(PatternItemType::Counter, {})};
    EXPECT_TRUE(hasItemOfType(pattern, PatternItemType::Counter));
    EXPECT_TRUE(hasItemOfType(pattern, PatternItemType::SourceName));
    EXPECT_FALSE(hasItemOfType(pattern, PatternItemType::FileDate));
    EXPECT_FALSE(hasItemOfType(Pattern{}, PatternItemType::Counter));
}

}  // namespace brindle
