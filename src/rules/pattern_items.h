#pragma once
// The naming pattern: an ordered list of pattern items, one per tab of the
// pattern strip. A new name is what every item produces, joined in list order.
//
// Every item carries all three rule blocks (source name, extension, parent
// folder) whatever its type; only the block that belongs to its type is edited
// and applied, the other two stay zero and empty. The field names follow the
// record's published layout: `FileCutMode` is `File.CutMode`, `ExtAddText2` is
// `Ext.AddText2`, and so on.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace brindle {

// ItemType values.
inline constexpr int32_t kItemText = -1;        // literal text (ItemText)
inline constexpr int32_t kItemSourceName = 0;   // source file name without extension
inline constexpr int32_t kItemExtension = 1;    // extension without the dot
inline constexpr int32_t kItemParentName = 2;   // name of the folder holding the file
inline constexpr int32_t kItemFileDate = 3;     // the file's last-write date
inline constexpr int32_t kItemTodayDate = 4;    // today's date
inline constexpr int32_t kItemCounter = 5;      // counter

// CaseMode values.
inline constexpr int32_t kCaseUnchanged = 0;
inline constexpr int32_t kCaseUpper = 1;
inline constexpr int32_t kCaseLower = 2;
inline constexpr int32_t kCaseFirstUpper = 3;

// CutMode values.
inline constexpr int32_t kCutNothing = 0;
inline constexpr int32_t kCutText = 1;
inline constexpr int32_t kCutStart = 2;
inline constexpr int32_t kCutEnd = 3;
inline constexpr int32_t kCutAfterFirst = 4;
inline constexpr int32_t kCutBeforeLast = 5;
inline constexpr int32_t kCutBoth = 6;
inline constexpr int32_t kKeepFirst = 7;
inline constexpr int32_t kKeepLast = 8;
inline constexpr int32_t kKeepFirstLast = 9;

// AddMode values.
inline constexpr int32_t kAddNothing = 0;
inline constexpr int32_t kAddLeft = 1;
inline constexpr int32_t kAddRight = 2;
inline constexpr int32_t kAddBoth = 3;
inline constexpr int32_t kInsertAfter = 4;
inline constexpr int32_t kInsertBefore = 5;

// SubTab values: the option page last shown for a name item.
inline constexpr int32_t kSubTabRemove = 0;
inline constexpr int32_t kSubTabReplace = 1;
inline constexpr int32_t kSubTabAdd = 2;

// The eleven fields of one rule block, in their stored order.
struct RuleBlock {
    int32_t Case = 0;
    int32_t CutMode = 0;
    int32_t CutN = 0;
    int32_t CutK = 0;
    QString CutText;
    QString ReplaceWhat;   // empty: no replacement
    QString ReplaceWith;
    int32_t AddMode = 0;
    int32_t AddN = 0;
    QString AddText1;
    QString AddText2;

    bool operator==(const RuleBlock&) const = default;
};

// One pattern item. A new record has every number 0 and every text empty.
struct ConstrItem {
    int32_t ItemType = 0;
    QString ItemText;
    int32_t SubTab = 0;
    RuleBlock File;     // FileCase .. FileAddText2
    RuleBlock Ext;      // ExtCase .. ExtAddText2
    RuleBlock Parent;   // ParentCase .. ParentAddText2
    int32_t DatePart1 = 0;
    int32_t DatePart2 = 0;
    int32_t DatePart3 = 0;
    QString DateSeparator;
    QString DateFormat;      // derived from DatePart1-3 and DateSeparator
    int32_t TodayPart1 = 0;
    int32_t TodayPart2 = 0;
    int32_t TodayPart3 = 0;
    QString TodaySeparator;
    QString TodayFormat;     // derived from TodayPart1-3 and TodaySeparator
    int32_t CounterStart = 0;
    int32_t CounterDigitsIndex = 0;   // digit count minus one, 0-9
    int32_t CounterResetPerGroup = 0; // 1: restart at every group of the grid
    QString CounterFormat;            // derived: "0" repeated CounterDigitsIndex + 1 times
    int32_t CounterValue = 0;         // running value, owned by the preview

    bool operator==(const ConstrItem&) const = default;
};

using ArrConstr = std::vector<ConstrItem>;

// The largest number of items a pattern holds.
inline constexpr int kMaxPatternItems = 32767;

// The rule block applied for an item of this type (types 0-2), else nullptr.
RuleBlock* ruleBlockOf(ConstrItem& item);
const RuleBlock* ruleBlockOf(const ConstrItem& item);

// Texts under which the editor shows the value sets, in value order.
const QStringList& caseModeTexts();
const QStringList& cutModeTexts();
const QStringList& addModeTexts();
const QStringList& datePartCodes();   // "", "d", "dd", "m", "mm", "mmm", "mmmm", "yy", "yyyy"
const QStringList& counterDigitTexts(); // "1" .. "10"

// The tab caption of an item: its text for a literal item, else "<Source file name>" etc.
QString itemCaption(const ConstrItem& item);

// The code of a DatePartCode value; "" for 0 and for values outside the list.
QString datePartCode(int32_t part);
// p1 s p2 s p3, leaving out empty parts and the separators next to them.
QString deriveDateFormat(const QString& p1, const QString& p2, const QString& p3,
                         const QString& separator);
QString deriveDateFormat(int32_t part1, int32_t part2, int32_t part3, const QString& separator);
// "0" repeated digitsIndex + 1 times; indexes outside 0-9 are taken as the nearest end.
QString deriveCounterFormat(int32_t digitsIndex);
// Recomputes the format text that belongs to the item's type (3, 4 or 5).
void updateDerivedFormats(ConstrItem& item);

// A new record of this type with its defaults set and its format derived.
ConstrItem newConstrItem(int32_t type, const QString& text);

// The five operations on the pattern. Indexes outside the allowed range raise
// ERR_SUBSCRIPT instead of touching memory they do not own.
void InsertLeftArrConstrItem(ArrConstr& arr, int pIndex, int16_t pType, const QString& pText);
void InsertRightArrConstrItem(ArrConstr& arr, int pIndex, int16_t pType, const QString& pText);
void DeleteArrConstrItem(ArrConstr& arr, int pIndex);
void MoveLeftArrConstrItem(ArrConstr& arr, int pIndex);
void MoveRightArrConstrItem(ArrConstr& arr, int pIndex);

}  // namespace brindle
