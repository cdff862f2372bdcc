/*
 * Keeps a pattern's item list and everything the option panes fill in for an item. A kind table
 * gives each item type its caption, key, two numbers and option pane; the other lookups read from
 * it. Date and counter formats are derived from list positions and stored on the item, so changing
 * a part, separator or digit count must be followed by updateDerivedFormats. Insert, delete and
 * move check their positions first and raise an error instead of touching the vector, so a failed
 * edit leaves the pattern as it was.
 */
#include "naming/pattern_items.h"

#include "app/error.h"

#include <algorithm>
#include <utility>

namespace brindle {

namespace {

// The valid range is 0 to last, both included; with last at -1, as for an empty pattern, every
// index fails.
void checkIndex(int index, int last)
{
    if (index < 0 || index > last)
        raiseError(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// Inserts a new record at `index`; `index` may equal the count (append).
void insertAt(Pattern& pattern, int index, PatternItemType type, const QString& text)
{
    // Checked before inserting, so a pattern already holding kMaxPatternItems never grows; the
    // position itself is checked by the callers.
    if (static_cast<int>(pattern.size()) >= kMaxPatternItems)
        raiseError(kErrOverflow, QStringLiteral("Overflow"));
    pattern.insert(pattern.begin() + index, newPatternItem(type, text));
}

}  // namespace

// Text has no caption or key, so itemCaption shows the item's own text; nullopt comes only from a
// value outside the listed types.
std::optional<PatternItemKind> itemKind(PatternItemType type)
{
    using Options = ItemOptions;
    switch (type) {
    case PatternItemType::Text:
        return PatternItemKind{nullptr, nullptr, 0, 0, Options::None};
    case PatternItemType::SourceName:
        return PatternItemKind{"<Source file name>", "SourceName", 10, 22, Options::SourceNameRules};
    case PatternItemType::Extension:
        return PatternItemKind{"<Extension>", "Extension", 11, 1, Options::ExtensionRules};
    case PatternItemType::ParentName:
        return PatternItemKind{"<Parent folder name>", "ParentFolderName", 12, 2, Options::ParentFolderRules};
    case PatternItemType::FileDate:
        return PatternItemKind{"<File date>", "FileDate", 13, 3, Options::FileDateParts};
    case PatternItemType::TodayDate:
        return PatternItemKind{"<Today's date>", "TodayDate", 14, 4, Options::TodayDateParts};
    case PatternItemType::Counter:
        return PatternItemKind{"<Counter>", "Counter", 15, 5, Options::Counter};
    }
    return std::nullopt;
}

const std::vector<PatternItemType>& patternItemTypes()
{
    using T = PatternItemType;
    // Built once on first use and shared; its order is the list's own, with Text last.
    static const std::vector<PatternItemType> types = {T::SourceName, T::Extension, T::Counter,    T::FileDate,
                                                       T::TodayDate,  T::ParentName, T::Text};
    return types;
}

ItemOptions itemOptionsOf(PatternItemType type)
{
    const std::optional<PatternItemKind> kind = itemKind(type);
    // A type without a kind gets no option pane.
    return kind ? kind->options : ItemOptions::None;
}

RuleBlock* ruleBlockOf(PatternItem& item)
{
    switch (item.type) {
    case PatternItemType::SourceName: return &item.sourceNameRules;
    case PatternItemType::Extension: return &item.extensionRules;
    case PatternItemType::ParentName: return &item.parentNameRules;
    case PatternItemType::Text:
    case PatternItemType::FileDate:
    case PatternItemType::TodayDate:
    case PatternItemType::Counter: return nullptr;
    }
    return nullptr;
}

const RuleBlock* ruleBlockOf(const PatternItem& item)
{
    // The const_cast does no harm: the other overload only takes a field's address and writes
    // nothing.
    return ruleBlockOf(const_cast<PatternItem&>(item));
}

bool hasItemOfType(const Pattern& pattern, PatternItemType type)
{
    return std::any_of(pattern.begin(), pattern.end(), [type](const PatternItem& item) { return item.type == type; });
}

const QStringList& caseModeTexts()
{
    static const QStringList texts{QStringLiteral("Unchanged"), QStringLiteral("UPPERCASE"),
                                   QStringLiteral("lowercase"),
                                   QStringLiteral("First letter uppercase only")};
    return texts;
}

const QStringList& removeModeTexts()
{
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
    // Position 0 is the empty code, meaning no part; newPatternItem relies on 8, 4 and 2 being
    // "yyyy", "mm" and "dd".
    static const QStringList codes{QString(),           QStringLiteral("d"),
                                   QStringLiteral("dd"), QStringLiteral("m"),
                                   QStringLiteral("mm"), QStringLiteral("mmm"),
                                   QStringLiteral("mmmm"), QStringLiteral("yy"),
                                   QStringLiteral("yyyy")};
    return codes;
}

const QStringList& counterDigitTexts()
{
    static const QStringList texts = [] {
        QStringList t;
        // Ten texts, "1" to "10"; position i means i + 1 digits, as deriveCounterFormat reads it.
        for (int i = 1; i <= 10; ++i)
            t << QString::number(i);
        return t;
    }();
    return texts;
}

QString itemCaption(const PatternItem& item)
{
    const std::optional<PatternItemKind> kind = itemKind(item.type);
    if (!kind)
        return QString();
    return kind->caption ? QString::fromLatin1(kind->caption) : item.text;
}

QString datePartCode(int32_t part)
{
    const QStringList& codes = datePartCodes();
    // A position below 0 or past the table gives the empty code, so that part drops out of the
    // format.
    return part >= 0 && part < codes.size() ? codes.at(part) : QString();
}

QString deriveDateFormat(const QString& p1, const QString& p2, const QString& p3,
                         const QString& separator)
{
    // The separator only goes between two non-empty parts. Example: "yyyy", "", "dd" with "-"
    // gives "yyyy", then "yyyy-dd"; three empty parts give the empty text.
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
    // The position is clamped to 0..9, so -1 gives "0", 3 gives "0000" and anything above 9 gives
    // ten zeros.
    return QString(std::clamp(digitsIndex, 0, 9) + 1, QLatin1Char('0'));
}

void updateDerivedFormats(PatternItem& item)
{
    // Each type writes only its own format field; the name item types keep none.
    switch (item.type) {
    case PatternItemType::FileDate:
        item.fileDateFormat = deriveDateFormat(item.fileDateFirstPart, item.fileDateSecondPart, item.fileDateThirdPart,
                                               item.fileDateSeparator);
        break;
    case PatternItemType::TodayDate:
        item.todayFormat = deriveDateFormat(item.todayFirstPart, item.todaySecondPart, item.todayThirdPart,
                                            item.todaySeparator);
        break;
    case PatternItemType::Counter:
        item.counterFormat = deriveCounterFormat(item.counterDigitsIndex);
        break;
    case PatternItemType::Text:
    case PatternItemType::SourceName:
    case PatternItemType::Extension:
    case PatternItemType::ParentName: break;   // nothing derived
    }
}

PatternItem newPatternItem(PatternItemType type, const QString& text)
{
    PatternItem item;
    item.type = type;
    item.text = text;
    switch (type) {
    case PatternItemType::FileDate:
        // The default date is year, month and day with dashes: "yyyy-mm-dd" once derived.
        item.fileDateFirstPart = 8;    // yyyy
        item.fileDateSecondPart = 4;   // mm
        item.fileDateThirdPart = 2;    // dd
        item.fileDateSeparator = QStringLiteral("-");
        break;
    case PatternItemType::TodayDate:
        item.todayFirstPart = 8;
        item.todaySecondPart = 4;
        item.todayThirdPart = 2;
        item.todaySeparator = QStringLiteral("-");
        break;
    case PatternItemType::Counter:
        item.counterStart = 1;
        // Position 3 gives "0000" through deriveCounterFormat.
        item.counterDigitsIndex = 3;   // four digits
        item.counterRestartsPerGroup = true;
        break;
    case PatternItemType::Text:
    case PatternItemType::SourceName:
    case PatternItemType::Extension:
    case PatternItemType::ParentName: break;   // every field as a new record has it
    }
    // Fills the derived format from the defaults just set, so a new item is ready to compose.
    updateDerivedFormats(item);
    return item;
}

void insertPatternItemLeft(Pattern& pattern, int index, PatternItemType type, const QString& text)
{
    // An existing item's position is required, and the new one goes in front of it.
    if (pattern.empty())
        index = 0;   // an empty pattern takes the new item at 0 whatever the caller asked
    else
        checkIndex(index, static_cast<int>(pattern.size()) - 1);
    insertAt(pattern, index, type, text);
}

void insertPatternItemRight(Pattern& pattern, int index, PatternItemType type, const QString& text)
{
    // As on the left, but the count itself is also accepted, so an item can be appended at the
    // end; it lands at exactly `index`.
    if (pattern.empty())
        index = 0;
    else
        checkIndex(index, static_cast<int>(pattern.size()));
    insertAt(pattern, index, type, text);
}

void deletePatternItem(Pattern& pattern, int index)
{
    // The scope carries the handler name and the index for an error raised inside it.
    const ErrorScope scope("Form1.DeleteArrConstrItem(pIndex)", [&] { return errValues(index); });
    checkIndex(index, static_cast<int>(pattern.size()) - 1);
    pattern.erase(pattern.begin() + index);
}

void movePatternItemLeft(Pattern& pattern, int index)
{
    // Both the item and the one before it must exist, so index 0 raises instead of swapping with
    // -1.
    checkIndex(index, static_cast<int>(pattern.size()) - 1);
    checkIndex(index - 1, static_cast<int>(pattern.size()) - 1);
    std::swap(pattern[index], pattern[index - 1]);
}

void movePatternItemRight(Pattern& pattern, int index)
{
    // The last accepted index is size - 2, so index + 1 always exists; a pattern of fewer than two
    // items rejects every index.
    checkIndex(index, static_cast<int>(pattern.size()) - 2);
    std::swap(pattern[index], pattern[index + 1]);
}

}  // namespace brindle
