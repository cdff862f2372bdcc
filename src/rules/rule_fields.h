#pragma once
// What the rule editor's fields decide without a window: which parameters a
// remove or add mode shows, how a number field's text becomes a number, the
// date and counter samples, and the rows of the two insert menus.

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/pattern_items.h"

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
// an exponent ("e" or "d") are taken up to the first other character. A text
// without a number at its start is 0.
double leadingNumber(const QString& text);

// A number field once it loses the focus: the text it shows, and the 32-bit
// value to store (nothing when the value lies outside that range; the field
// then keeps the text and the record its former number).
struct NumberEntry {
    QString text;
    std::optional<int32_t> value;
};
NumberEntry normaliseNumberEntry(const QString& text);

// "Example: " followed by 1 January of the sample year formatted with the
// date format ("Example: " alone for an empty format).
QString dateSample(const QString& format, QDate day = QDate::currentDate());
// "Example: " followed by the start field's text formatted with the counter
// format: an empty text gives "Example: " alone, a text that is no whole
// number is shown as it is.
QString counterSample(const QString& startText, const QString& counterFormat);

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
// The rows in menu order.
const std::vector<InsertMenuRow>& insertMenuRows();

}  // namespace brindle
