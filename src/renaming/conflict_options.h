#pragma once
// The conflict options: whether a taken target name gets a number, and the
// texts written before and after that number (a.txt taken gives a_{1}.txt).
// Kept in the settings section "Conflicts".

#include <QString>

#include <cstdint>

namespace brindle {

class SettingsStore;

struct ConflictOptions {
    int16_t addNumber = 1;                       // 1: number a taken name; else fail
    QString numberLeft = QStringLiteral("_{");   // between the name and the number
    QString numberRight = QStringLiteral("}");   // after the number, before the extension

    bool addsNumber() const { return addNumber == 1; }
};

// Reads the section; absent keys give the defaults, and an "AddNumber" other
// than "0" or "1" (the program writes no other) is read as the default.
ConflictOptions loadConflictOptions(const SettingsStore& store);
// Writes "AddNumber", "NumberLeft" and "NumberRight".
void saveConflictOptions(SettingsStore& store, const ConflictOptions& options);

}  // namespace brindle
