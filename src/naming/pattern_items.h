#pragma once
// The naming pattern: an ordered list of pattern items, one per tab of the
// pattern strip. A new name is what every item produces, joined in list order.
//
// Every item carries all three rule blocks (source name, extension, parent
// folder) whatever its type; only the block that belongs to its type is edited
// and applied, the other two stay zero and empty. A block's fields follow the
// pages of the rule editor: letter case, then Remove (mode, N, K, text),
// Replace (what, with) and Add / Insert (mode, N, two texts).

#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

namespace brindle {

// What a pattern item puts into a name. The numbers are what the pattern
// editor keeps as each tab's data and what an error report prints for an
// item type; they change only together. They run on from -1 without a gap: a
// new type takes the next number. The switches over a type have no default,
// so the compiler names every place a new type must be handled; a number
// outside the enum (a tab's data, a value read from elsewhere) is handled
// after the switch.
enum class PatternItemType : int32_t {
    Text = -1,        // literal text (PatternItem::text)
    SourceName = 0,   // source file name without extension
    Extension = 1,    // extension without the dot
    ParentName = 2,   // name of the folder holding the file
    FileDate = 3,     // the file's last-write date
    TodayDate = 4,    // today's date
    Counter = 5,      // counter
};

// An item type as a number (tab data, error values) and back.
constexpr int itemTypeNumber(PatternItemType type) { return static_cast<int>(type); }
constexpr PatternItemType itemTypeFromNumber(int number) { return static_cast<PatternItemType>(number); }

// The option pane an item type shows below the pattern strip.
enum class ItemOptions : int32_t {
    None,               // "No options available"
    SourceNameRules,
    ExtensionRules,
    ParentFolderRules,
    FileDateParts,
    TodayDateParts,
    Counter,
};

// What the window shows of an item type: its caption, its entries in the two
// insert menus and its option pane. What it puts into a name is in
// naming/name_compose.cpp.
struct PatternItemKind {
    const char* caption;     // tab and menu caption, "<Counter>"; nullptr for literal text (its tab shows the text)
    const char* actionName;  // the menu entries' objectNames are "insert" + this + "Left"/"Right" + "Action"
    // The menu entries' numbers, as error reports print them for a failed
    // command ("Form1.CommandBars1_Execute(Control=5)"); they never change,
    // and a new type takes the next free ones. Literal text has rows of its
    // own in insertMenuRows() (naming/rule_fields) and 0 here.
    int leftReportId;
    int rightReportId;
    ItemOptions options;
};

// The kind of an item type; nothing for a number outside the enum.
std::optional<PatternItemKind> itemKind(PatternItemType type);
// Every item type, in the order of the insert menus (literal text last: the
// menus offer it as ready texts and a custom one after the other items).
const std::vector<PatternItemType>& patternItemTypes();
// The option pane of an item type; None for a number outside the enum.
ItemOptions itemOptionsOf(PatternItemType type);

// The choices of a name item's rule editor. Each list and the page tabs show
// them in value order, so a value's number is its position there (and the
// number a template keeps); unknown numbers change nothing in a name.
enum class LetterCase : int32_t {
    Unchanged = 0,
    Upper = 1,
    Lower = 2,
    FirstUpper = 3,
};

enum class RemoveMode : int32_t {
    Nothing = 0,
    Text = 1,
    FromStart = 2,
    FromEnd = 3,
    AfterFirst = 4,
    BeforeLast = 5,
    FromBothEnds = 6,
    KeepFirst = 7,
    KeepLast = 8,
    KeepFirstAndLast = 9,
};

enum class AddMode : int32_t {
    Nothing = 0,
    Left = 1,
    Right = 2,
    Both = 3,
    InsertAfter = 4,
    InsertBefore = 5,
};

// The option page last shown for a name item.
enum class RulePage : int32_t {
    Remove = 0,
    Replace = 1,
    Add = 2,
};

template <class T>
concept RuleChoice = std::same_as<T, LetterCase> || std::same_as<T, RemoveMode> || std::same_as<T, AddMode> ||
                     std::same_as<T, RulePage>;
// A choice's position in its list or tabs, and the choice at a position.
template <RuleChoice T>
constexpr int choiceIndex(T choice)
{
    return static_cast<int>(choice);
}
template <RuleChoice T>
constexpr T choiceAt(int index)
{
    return static_cast<T>(index);
}

// The eleven fields of one rule block, in their stored order.
struct RuleBlock {
    LetterCase letterCase = LetterCase::Unchanged;
    RemoveMode removeMode = RemoveMode::Nothing;
    int32_t removeCountN = 0;   // the N of the remove mode texts
    int32_t removeCountK = 0;   // the K of the remove mode texts
    QString textToRemove;
    QString replaceWhat;   // empty: no replacement
    QString replaceWith;
    AddMode addMode = AddMode::Nothing;
    int32_t insertCountN = 0;   // the N of the insert mode texts
    QString textToAdd;
    QString textToAddRight;

    bool operator==(const RuleBlock&) const = default;
};

// One pattern item. A new record has every number 0, every choice its first
// one and every text empty.
struct PatternItem {
    PatternItemType type = PatternItemType::SourceName;
    QString text;
    RulePage rulePage = RulePage::Remove;
    RuleBlock sourceNameRules;   // applied by a source file name item
    RuleBlock extensionRules;    // applied by an extension item
    RuleBlock parentNameRules;   // applied by a parent folder name item
    int32_t fileDateFirstPart = 0;
    int32_t fileDateSecondPart = 0;
    int32_t fileDateThirdPart = 0;
    QString fileDateSeparator;
    QString fileDateFormat;  // derived from the three parts and the separator
    int32_t todayFirstPart = 0;
    int32_t todaySecondPart = 0;
    int32_t todayThirdPart = 0;
    QString todaySeparator;
    QString todayFormat;     // derived from the three parts and the separator
    int32_t counterStart = 0;
    int32_t counterDigitsIndex = 0;      // digit count minus one, 0-9
    bool counterRestartsPerGroup = false; // restart at every group of the grid
    QString counterFormat;               // derived: "0" repeated counterDigitsIndex + 1 times
    int32_t counterValue = 0;            // running value, owned by the preview

    bool operator==(const PatternItem&) const = default;
};

using Pattern = std::vector<PatternItem>;

// The largest number of items a pattern holds.
inline constexpr int kMaxPatternItems = 32767;

// The rule block applied for an item of this type (the source name, the
// extension and the parent folder name), else nullptr.
RuleBlock* ruleBlockOf(PatternItem& item);
const RuleBlock* ruleBlockOf(const PatternItem& item);

// Whether any item of the pattern is of this type.
bool hasItemOfType(const Pattern& pattern, PatternItemType type);

// Texts under which the editor shows the value sets, in value order.
const QStringList& caseModeTexts();
const QStringList& removeModeTexts();
const QStringList& addModeTexts();
const QStringList& datePartCodes();   // "", "d", "dd", "m", "mm", "mmm", "mmmm", "yy", "yyyy"
const QStringList& counterDigitTexts(); // "1" .. "10"

// The tab caption of an item: its text for a literal item, else "<Source file name>" etc.
QString itemCaption(const PatternItem& item);

// The code of a date part value; "" for 0 and for values outside the list.
QString datePartCode(int32_t part);
// p1 s p2 s p3, leaving out empty parts and the separators next to them.
QString deriveDateFormat(const QString& p1, const QString& p2, const QString& p3,
                         const QString& separator);
QString deriveDateFormat(int32_t part1, int32_t part2, int32_t part3, const QString& separator);
// "0" repeated digitsIndex + 1 times; indexes outside 0-9 are taken as the nearest end.
QString deriveCounterFormat(int32_t digitsIndex);
// Recomputes the format text that belongs to the item's type (the two dates
// and the counter).
void updateDerivedFormats(PatternItem& item);

// A new record of this type with its defaults set and its format derived.
PatternItem newPatternItem(PatternItemType type, const QString& text);

// The five operations on the pattern. Indexes outside the allowed range raise
// kErrSubscriptOutOfRange instead of touching memory they do not own.
void insertPatternItemLeft(Pattern& pattern, int index, PatternItemType type, const QString& text);
void insertPatternItemRight(Pattern& pattern, int index, PatternItemType type, const QString& text);
void deletePatternItem(Pattern& pattern, int index);
void movePatternItemLeft(Pattern& pattern, int index);
void movePatternItemRight(Pattern& pattern, int index);

}  // namespace brindle
