#pragma once
// The controls of the pattern items' option panes, built into their group
// boxes: one set per name block (source name, extension, parent folder), the
// two date panes and the counter pane. ItemOptionPanes owns them and runs
// their handlers; this file only builds, fills and shows them.
//
// Every control's objectName is its field name below, unique within its pane
// ("removeNEdit" of the extension pane is found inside "extensionOptions").

#include <QString>
#include <QStringList>

#include <array>

#include "naming/pattern_items.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace brindle {

// The three parts of a name that have a rule block and a pane of their own.
enum class NameBlock { SourceName, Extension, ParentFolder };

// N and K are the two counts the remove and add modes speak of
// ("Remove N characters after the first K").
struct NameRulePane {
    QLabel* caseLabel = nullptr;
    QComboBox* caseList = nullptr;
    QTabWidget* rulePages = nullptr;  // "Remove", "Replace", "Add / Insert"
    // Remove
    QComboBox* removeModeList = nullptr;
    QLabel* removeNLabel = nullptr;
    QLineEdit* removeNEdit = nullptr;
    QLabel* removeKLabel = nullptr;
    QLineEdit* removeKEdit = nullptr;
    QLabel* removeTextLabel = nullptr;
    QLineEdit* removeTextEdit = nullptr;
    QPushButton* resetButton = nullptr;  // the source-name pane only
    // Replace
    QLabel* replaceWhatLabel = nullptr;
    QLineEdit* replaceWhatEdit = nullptr;
    QLabel* replaceWithLabel = nullptr;
    QLineEdit* replaceWithEdit = nullptr;
    // Add / Insert
    QComboBox* addModeList = nullptr;
    QLabel* addNLabel = nullptr;
    QLineEdit* addNEdit = nullptr;
    QLabel* addText1Label = nullptr;
    QLineEdit* addText1Edit = nullptr;
    QLabel* addText2Label = nullptr;
    QLineEdit* addText2Edit = nullptr;
};

struct DatePane {
    std::array<QComboBox*, 3> partLists{};  // "partList0" .. "partList2"
    QLabel* separatorLabel = nullptr;
    QLineEdit* separatorEdit = nullptr;
    QLabel* sampleLabel = nullptr;
};

struct CounterPane {
    QLabel* startLabel = nullptr;
    QLineEdit* startEdit = nullptr;
    QLabel* digitsLabel = nullptr;
    QComboBox* digitsList = nullptr;
    QCheckBox* restartPerGroupBox = nullptr;
    QLabel* sampleLabel = nullptr;
    QLabel* noteLabel = nullptr;
};

// Builds the controls into the pane. The lists start empty.
NameRulePane buildNameRulePane(QGroupBox* pane, NameBlock block);
DatePane buildDatePane(QGroupBox* pane);
CounterPane buildCounterPane(QGroupBox* pane);

// Refills a list without running its change handler; no entry is selected
// afterwards, as before the first item is loaded.
void fillChoiceList(QComboBox* list, const QStringList& texts);

// Shows the remove or add parameters of a mode, each field with its label;
// a mode outside the list leaves them as they are.
void showRemoveParameters(NameRulePane& pane, RemoveMode mode);
void showAddParameters(NameRulePane& pane, AddMode mode);

// Input filters. A digits-only field takes typed and composed text only when
// the field then holds digits alone; Delete, Backspace and the other editing
// keys always work. A paste (Ctrl+V, Shift+Insert or the field's menu) is
// taken whole and the field keeps the number it reads as ("12ab" 12, "&H1F"
// 31, "&O17" 15). A typed character that a file name cannot hold is dropped
// after the warning; editing keys and pasting pass (the field's change
// handler cleans pasted text).
void filterDigitsOnly(QLineEdit* field);
void filterFileNameChars(QLineEdit* field);

}  // namespace brindle
