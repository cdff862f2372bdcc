/*
 * Builds and edits the naming pattern, a vector of ConstrItem records, and supplies the fixed text
 * lists the editor shows. newConstrItem sets type defaults and then calls updateDerivedFormats,
 * which rebuilds the date or counter format text through datePartCode, deriveDateFormat and
 * deriveCounterFormat. The insert, delete and move routines first check the index with checkIndex,
 * which raises ERR_SUBSCRIPT, and only then touch the vector. Inserts also refuse to grow a
 * pattern past kMaxPatternItems.
 */
#include "rules/pattern_items.h"

#include "app/error.h"

#include <algorithm>
#include <utility>

namespace brindle {

namespace {

// Error number that insertAt raises when the pattern is already full.
constexpr int32_t kErrOverflow = 6;

// Raises ERR_SUBSCRIPT unless 0 <= index <= last. The caller's choice of last sets the range: size
// - 1 for an existing item, size so that an insert may append, and size - 2 for a move right.
void checkIndex(int index, int last)
{
    if (index < 0 || index > last)
        raiseError(ERR_SUBSCRIPT, QStringLiteral("Subscript out of range"));
}

// Inserts a new record at pIndex; pIndex may equal the count (append).
void insertAt(ArrConstr& arr, int pIndex, int16_t pType, const QString& pText)
{
    // A pattern that already holds 32767 items refuses a new one, so the count never exceeds
    // kMaxPatternItems.
    if (static_cast<int>(arr.size()) >= kMaxPatternItems)
        raiseError(kErrOverflow, QStringLiteral("Overflow"));
    arr.insert(arr.begin() + pIndex, newConstrItem(pType, pText));
}

}  // namespace

// Only the three name types map to a block. Literal, date and counter items give nullptr, so
// callers must test the result.
RuleBlock* ruleBlockOf(ConstrItem& item)
{
    switch (item.ItemType) {
    case kItemSourceName: return &item.File;
    case kItemExtension: return &item.Ext;
    case kItemParentName: return &item.Parent;
    default: return nullptr;
    }
}

// Reuses the mapping of the non-const overload and hands the pointer back as const.
const RuleBlock* ruleBlockOf(const ConstrItem& item)
{
    return ruleBlockOf(const_cast<ConstrItem&>(item));
}

const QStringList& caseModeTexts()
{
    static const QStringList texts{QStringLiteral("Unchanged"), QStringLiteral("UPPERCASE"),
                                   QStringLiteral("lowercase"),
                                   QStringLiteral("First letter uppercase only")};
    return texts;
}

const QStringList& cutModeTexts()
{
    // The positions are the CutMode values, from kCutNothing (0) to kKeepFirstLast (9).
    static const QStringList texts{
        QStringLiteral("Do nothing"),
        QStringLiteral("Remove Text"),
        QStringLiteral("Remove N characters from the start"),
        QStringLiteral("Remove N characters from the end"),
        QStringLiteral("Remove N characters after the first K"),
        QStringLiteral("Remove N characters before the last K"),
        QStringLiteral("Remove N characters from the start and K from the end"),
        QStringLiteral("Remove all after the first N characters"),
        QStringLiteral("Remove all before the last N characters"),
        QStringLiteral("Remove all between the first N and last K characters"),
    };
    return texts;
}

const QStringList& addModeTexts()
{
    static const QStringList texts{
        QStringLiteral("Do nothing"),
        QStringLiteral("Add Text to the left"),
        QStringLiteral("Add Text to the right"),
        QStringLiteral("Add Text1 to the left and Text2 to the right"),
        QStringLiteral("Insert Text after the first N characters"),
        QStringLiteral("Insert Text before the last N characters"),
    };
    return texts;
}

const QStringList& datePartCodes()
{
    // Index 0 is the empty code, so a part set to 0 drops out of the derived format. Index 8 gives
    // "yyyy", 4 gives "mm" and 2 gives "dd".
    static const QStringList codes{QString(),           QStringLiteral("d"),
                                   QStringLiteral("dd"), QStringLiteral("m"),
                                   QStringLiteral("mm"), QStringLiteral("mmm"),
                                   QStringLiteral("mmmm"), QStringLiteral("yy"),
                                   QStringLiteral("yyyy")};
    return codes;
}

const QStringList& counterDigitTexts()
{
    // Built once, on the first call. Entry i is the text of i + 1, so it matches
    // CounterDigitsIndex.
    static const QStringList texts = [] {
        QStringList t;
        for (int i = 1; i <= 10; ++i)
            t << QString::number(i);
        return t;
    }();
    return texts;
}

QString itemCaption(const ConstrItem& item)
{
    switch (item.ItemType) {
    case kItemText: return item.ItemText;
    case kItemSourceName: return QStringLiteral("<Source file name>");
    case kItemExtension: return QStringLiteral("<Extension>");
    case kItemParentName: return QStringLiteral("<Parent folder name>");
    case kItemFileDate: return QStringLiteral("<File date>");
    case kItemTodayDate: return QStringLiteral("<Today's date>");
    case kItemCounter: return QStringLiteral("<Counter>");
    default: return QString();
    }
}

QString datePartCode(int32_t part)
{
    const QStringList& codes = datePartCodes();
    // Values out of range, negative ones included, give an empty code and raise no error.
    return part >= 0 && part < codes.size() ? codes.at(part) : QString();
}

QString deriveDateFormat(const QString& p1, const QString& p2, const QString& p3,
                         const QString& separator)
{
    // Joins the non-empty parts with one separator between neighbours. With "-": "yyyy", "", "dd"
    // gives "yyyy", then "yyyy-dd". "", "", "dd" gives "dd". All empty gives "".
    QString f;
    if (!p1.isEmpty() && !p2.isEmpty())
        f = p1 + separator + p2;
    else if (!p1.isEmpty())
        f = p1;
    else
        f = p2;
    if (!f.isEmpty() && !p3.isEmpty())
        f += separator + p3;
    else if (f.isEmpty())
        f = p3;
    return f;
}

QString deriveDateFormat(int32_t part1, int32_t part2, int32_t part3, const QString& separator)
{
    return deriveDateFormat(datePartCode(part1), datePartCode(part2), datePartCode(part3),
                            separator);
}

QString deriveCounterFormat(int32_t digitsIndex)
{
    // Index 3 gives "0000". An index of -5 is clamped to 0 and gives "0"; 20 is clamped to 9 and
    // gives ten zeros.
    return QString(std::clamp(digitsIndex, 0, 9) + 1, QLatin1Char('0'));
}

void updateDerivedFormats(ConstrItem& item)
{
    // Only the format of the item's own type is rebuilt. Other types change nothing.
    switch (item.ItemType) {
    case kItemFileDate:
        item.DateFormat = deriveDateFormat(item.DatePart1, item.DatePart2, item.DatePart3,
                                           item.DateSeparator);
        break;
    case kItemTodayDate:
        item.TodayFormat = deriveDateFormat(item.TodayPart1, item.TodayPart2, item.TodayPart3,
                                            item.TodaySeparator);
        break;
    case kItemCounter:
        item.CounterFormat = deriveCounterFormat(item.CounterDigitsIndex);
        break;
    default:
        break;
    }
}

ConstrItem newConstrItem(int32_t type, const QString& text)
{
    ConstrItem item;
    item.ItemType = type;
    item.ItemText = text;
    switch (type) {
    case kItemFileDate:
        item.DatePart1 = 8;   // yyyy
        item.DatePart2 = 4;   // mm
        item.DatePart3 = 2;   // dd
        item.DateSeparator = QStringLiteral("-");
        break;
    case kItemTodayDate:
        item.TodayPart1 = 8;
        item.TodayPart2 = 4;
        item.TodayPart3 = 2;
        item.TodaySeparator = QStringLiteral("-");
        break;
    case kItemCounter:
        item.CounterStart = 1;
        item.CounterDigitsIndex = 3;   // four digits
        item.CounterResetPerGroup = 1;
        break;
    default:
        break;
    }
    // Derives the format from the defaults just set, so a new file-date item holds "yyyy-mm-dd"
    // and a new counter holds "0000".
    updateDerivedFormats(item);
    return item;
}

void InsertLeftArrConstrItem(ArrConstr& arr, int pIndex, int16_t pType, const QString& pText)
{
    if (arr.empty())
        pIndex = 0;   // an empty pattern takes the new item at 0 whatever the caller asked
    else
        checkIndex(pIndex, static_cast<int>(arr.size()) - 1);
    insertAt(arr, pIndex, pType, pText);
}

// Unlike the left insert, pIndex may equal the size, which appends. The new record takes position
// pIndex itself.
void InsertRightArrConstrItem(ArrConstr& arr, int pIndex, int16_t pType, const QString& pText)
{
    if (arr.empty())
        pIndex = 0;
    else
        checkIndex(pIndex, static_cast<int>(arr.size()));
    insertAt(arr, pIndex, pType, pText);
}

void DeleteArrConstrItem(ArrConstr& arr, int pIndex)
{
    // The check and the erase run inside errGuard, labelled with the routine's name and given
    // pIndex through errValues.
    errGuard("Form1.DeleteArrConstrItem(pIndex)", [&] { return errValues(pIndex); }, [&] {
        checkIndex(pIndex, static_cast<int>(arr.size()) - 1);
        arr.erase(arr.begin() + pIndex);
    });
}

void MoveLeftArrConstrItem(ArrConstr& arr, int pIndex)
{
    // Both pIndex and pIndex - 1 must be existing items, so pIndex 0 or an empty pattern raises
    // ERR_SUBSCRIPT before the swap.
    checkIndex(pIndex, static_cast<int>(arr.size()) - 1);
    checkIndex(pIndex - 1, static_cast<int>(arr.size()) - 1);
    std::swap(arr[pIndex], arr[pIndex - 1]);
}

void MoveRightArrConstrItem(ArrConstr& arr, int pIndex)
{
    // The limit size - 2 keeps pIndex + 1 inside the vector. In a pattern of 3 items, pIndex may
    // be 0 or 1.
    checkIndex(pIndex, static_cast<int>(arr.size()) - 2);
    std::swap(arr[pIndex], arr[pIndex + 1]);
}

}  // namespace brindle
