#pragma once
// The item option panes' fields as the user left them: the selected list
// positions (-1: none) and the fields' texts as typed. A renaming template
// stores them with the file list's grouping and sort.

#include <QString>

#include <array>

namespace brindle {

// One name block of the rule editor (source name, parent folder, extension).
struct NameBlockValues {
    int caseIndex = -1;
    int removeModeIndex = -1;
    QString removeN;
    QString removeK;
    QString removeText;
    QString replaceWhat;
    QString replaceWith;
    int addModeIndex = -1;
    QString addN;
    QString addText1;
    QString addText2;
};

// Every pane's fields.
struct OptionPaneValues {
    QString counterStart;
    int counterDigitsIndex = -1;
    std::array<int, 3> fileDateParts{-1, -1, -1};
    QString fileDateSeparator;
    std::array<int, 3> todayDateParts{-1, -1, -1};
    QString todayDateSeparator;
    NameBlockValues sourceName;
    NameBlockValues parentFolder;
    NameBlockValues extension;
};

}  // namespace brindle
