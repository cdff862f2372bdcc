#pragma once
// Renaming templates in the settings store: a named copy of the rule editor's
// fields, the grid's grouping and its sort column, written when the user
// saves a template and deleted with it; nothing reads the values back.
//
// Section "Templates": "Counter" (the last number handed out), one value per
// template named by its number and holding its name, "Line" (the numbers of
// the existing templates in creation order, joined by "|") and "Current"
// (always "0"). Section "Templates\<number>": the 46 values of one template,
// in templateEntries() order.

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

#include "naming/option_pane_values.h"

namespace brindle {

// What a template holds.
struct TemplateValues : OptionPaneValues {
    int groupByIndex = -1;
    int sortColumn = -1;  // the grid's sort item; -1 while it keeps record order
    bool sortAscending = true;
};

// The 46 keys and texts of a template's section, in the order they are written.
QList<std::pair<QString, QString>> templateEntries(const TemplateValues& values);

// The "Line" element of the first template whose stored name equals `name`
// ignoring letter case; none when no name matches.
std::optional<QString> findTemplate(const QString& name);
// A "Line" element as a template number: its decimal text, 1 to 32767, so
// that the name it reads and the section it writes belong to one template.
// Any other text raises error 13 (type mismatch), a larger number error 6.
int16_t templateNumber(const QString& element);

// Stores a template. With `rewriteNumber` > 0 only that template's 46 values
// are written again (its name and "Line" stay). Otherwise a new number is
// given out (the larger of "Counter" and the largest number in "Line", plus
// one, past any number whose name or values are still stored), and
// "Counter", the name and "Line" are written before the values. An empty
// name for a new template stores nothing. Returns the number written, 0 when
// nothing was. A new number beyond 32767 raises error 6 (overflow) before
// anything is written.
int16_t saveTemplate(const QString& name, int16_t rewriteNumber, const TemplateValues& values);

// Deletes every template whose stored name equals `name` ignoring letter
// case: its number leaves "Line", its name and its section are removed; then
// "Current" = "0". "Line" is written back even when nothing matched. A
// matching element that is no template number raises error 13 before
// anything is written.
void deleteTemplate(const QString& name);

}  // namespace brindle
