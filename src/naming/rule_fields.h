#pragma once
// What the rule editor's fields decide without a window: which parameters a
// remove or add mode shows, how a number field's text becomes a number, the
// date and counter samples, and the rows of the two insert menus.

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "naming/pattern_items.h"

namespace brindle {

// The remove parameters shown for a remove mode; nothing for a mode outside
// the list (the fields then stay as they are).
struct RemoveParameters {
    bool showsN = false;
    bool showsK = false;
    bool showsText = false;
    bool operator==(const RemoveParameters&) const = default;
};
std::optional<RemoveParameters> removeParametersShown(RemoveMode mode);

// The add parameters shown for an add mode, and the caption of the first
// text's label (empty: it stays as it is).
struct AddParameters {
    bool showsText1 = false;
    bool showsText2 = false;
    bool showsN = false;
    QString text1Caption;
    bool operator==(const AddParameters&) const = default;
};
std::optional<AddParameters> addParametersShown(AddMode mode);

// The numeric value of a text, read from its start: blanks, tabs and line
// breaks anywhere are ignored; a sign, digits, a decimal point with digits and
// an exponent ("e" or "d") are taken up to the first other character; "&H" and
// "&O" (either case) start a hexadecimal or octal number, read as it is (no
// 16- or 32-bit wrap-around). A text without a number at its start is 0.
double leadingNumber(const QString& text);

// A number field once it is left: the text it then shows and the number the
// item holds. The fields hold counts and a counter's start, whole numbers from
// 0 to 2147483647: the value is rounded to 15 significant digits, then a
// fraction to the nearest whole number, a half to the even one ("2.5" is 2,
// "3.5" is 4); a value below 0 counts as 0; a value beyond the range leaves
// the item's current number, shown again in the field (keptCurrent). The
// field always shows the number stored.
struct NumberEntry {
    QString text;
    int32_t value = 0;
    bool keptCurrent = false;
    bool operator==(const NumberEntry&) const = default;
};
NumberEntry normaliseNumberEntry(const QString& text, int32_t current);

// "Example: " followed by 1 January of the sample year formatted with the
// date format ("Example: " alone for an empty format).
QString dateSample(const QString& format, QDate day = QDate::currentDate());
// "Example: " followed by the number the start field would store when left,
// formatted with the counter format (so a "7.5" shows 8, never "7.5"); an
// empty text gives "Example: " alone.
QString counterSample(const QString& startText, const QString& counterFormat, int32_t currentStart);

// One row of the insert menus: the same item in "Insert left" and "Insert right".
struct InsertMenuRow {
    QString menuCaption;  // "<Counter>", ". (dot)", "Custom text"
    QString actionName;   // the entry's objectName is "insert" + actionName + "Left"/"Right" + "Action"
    PatternItemType itemType;  // PatternItemType::Text for the literal texts
    QString itemText;     // the literal text; empty for the other items
    QString tabCaption;   // the new tab's caption
    bool customText;      // text and caption are asked for in the custom text dialog
    bool beginGroup;      // drawn with a separator above it
    // The entries' numbers, as error reports print them for a failed command
    // ("Form1.CommandBars1_Execute(Control=5)").
    int leftReportId;
    int rightReportId;
};
// The rows in menu order: each item type's as its kind gives it (itemKind(),
// in the order of patternItemTypes()), then the literal texts.
const std::vector<InsertMenuRow>& insertMenuRows();

}  // namespace brindle
