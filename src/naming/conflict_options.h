#pragma once
// The conflict options: whether a taken target name gets a number, and the
// texts written before and after that number (a.txt taken gives a_{1}.txt).
// Kept in the settings section "Conflicts"; read by the run and undo, changed
// by the Conflicts dialog.

#include <QString>

#include "app/settings_store.h"

namespace brindle {

struct ConflictOptions {
    bool addNumber = true;                              // number a taken name; else the operation fails
    QString textLeftOfNumber = QStringLiteral("_{");    // between the name and the number
    QString textRightOfNumber = QStringLiteral("}");    // after the number, before the extension
};

// Reads "AddNumber", "NumberLeft" and "NumberRight" of the section; absent
// keys give the defaults. "AddNumber" is read as every stored number is
// (storedInteger): off for 0 ("00" and "0.0" too), on for any other number,
// and the default (on) for a text that is no number. An empty text is a
// value for the other two.
ConflictOptions loadConflictOptions(const SettingsStore& store = settingsStore());
// Writes the three values, in that order.
void saveConflictOptions(SettingsStore& store, const ConflictOptions& options);
inline void saveConflictOptions(const ConflictOptions& options) { saveConflictOptions(settingsStore(), options); }

}  // namespace brindle
