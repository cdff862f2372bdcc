#pragma once
// What a rename run is told by the window: the destination and the conflict
// options, as plain values read when the run starts.

#include <QString>

#include <cstdint>

namespace brindle {

// Conflict options, kept in the settings section "Conflicts".
struct ConflictOptions {
    int16_t ConflictAddNumber = 1;                          // 1: a taken name gets a number
    QString ConflictNumberLeft = QStringLiteral("_{");      // between the name and the number
    QString ConflictNumberRight = QStringLiteral("}");      // after the number

    bool addNumber() const { return ConflictAddNumber == 1; }
};

// Reads "AddNumber", "NumberLeft" and "NumberRight" of the section
// "Conflicts", each with its default when absent. A stored "AddNumber" other
// than "0" or "1" counts as absent.
ConflictOptions loadConflictOptions();
// Writes the three values, in that order.
void saveConflictOptions(const ConflictOptions& options);

struct RunOptions {
    int16_t OutputFolderMode = 0;  // 0 rename in place, 1 copy to, 2 move to
    QString sourceFolder;          // the loaded source folder, ending in the separator
    QString outputFolder;          // the output folder as typed (modes 1 and 2)
    bool subfolders = false;       // recreate each file's subfolder below the output folder
    ConflictOptions conflicts;
};

}  // namespace brindle
