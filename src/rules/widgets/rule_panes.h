#pragma once
// The controls of the rule editor's option panes, built into the main
// window's pane group boxes: one set per name block (source name, extension,
// parent folder), the two date panes and the counter pane. The window's
// handlers read and write them; this file only builds, fills and shows them.

#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace brindle {

enum class NameBlock { File, Ext, Parent };

struct NameRulePane {
    QLabel* lbCase = nullptr;
    QComboBox* cmbCase = nullptr;
    QTabWidget* pages = nullptr;  // "Remove", "Replace", "Add / Insert"
    // Remove
    QComboBox* cmbCut = nullptr;
    QLabel* lbCutN = nullptr;
    QLineEdit* fdCutN = nullptr;
    QLabel* lbCutK = nullptr;
    QLineEdit* fdCutK = nullptr;
    QLabel* lbCutText = nullptr;
    QLineEdit* fdCutText = nullptr;
    QPushButton* reset = nullptr;  // the source-name block only
    // Replace
    QLabel* lbReplaceWhat = nullptr;
    QLineEdit* fdReplaceWhat = nullptr;
    QLabel* lbReplaceWith = nullptr;
    QLineEdit* fdReplaceWith = nullptr;
    // Add / Insert
    QComboBox* cmbAdd = nullptr;
    QLabel* lbAddN = nullptr;
    QLineEdit* fdAddN = nullptr;
    QLabel* lbAddText1 = nullptr;
    QLineEdit* fdAddText1 = nullptr;
    QLabel* lbAddText2 = nullptr;
    QLineEdit* fdAddText2 = nullptr;
};

struct DatePane {
    std::array<QComboBox*, 3> parts{};
    QLabel* lbSeparator = nullptr;
    QLineEdit* fdSeparator = nullptr;
    QLabel* lbSample = nullptr;
};

struct CounterPane {
    QLabel* lbStart = nullptr;
    QLineEdit* fdStartValue = nullptr;
    QLabel* lbRange = nullptr;
    QComboBox* cmbRange = nullptr;
    QCheckBox* chResetCounter = nullptr;
    QLabel* lbRangeSample = nullptr;
    QLabel* lbNote = nullptr;
};

// Builds the controls into the pane, named as the rest of the program knows
// them (cmbCutFile, fdAddExtText1, TabControl4 ...). The lists start empty.
NameRulePane buildNameRulePane(QGroupBox* pane, NameBlock block);
// today: the today's-date pane (cmbTDate0-2, fdTDateSeparator, lbTDateSample).
DatePane buildDatePane(QGroupBox* pane, bool today);
CounterPane buildCounterPane(QGroupBox* pane);

// The letters of a block in its control names: "File", "Ext", "ParentFolder".
QString blockName(NameBlock block);

// Refills a list without running its change handler; no entry is selected
// afterwards, as before the first item is loaded.
void fillChoiceList(QComboBox* list, const QStringList& texts);

// Shows the remove or add parameters of a mode, each field with its label;
// a mode outside the list leaves them as they are.
void showCutParameters(NameRulePane& pane, int mode);
void showAddParameters(NameRulePane& pane, int mode);

// Key filters: a typed printable character other than a digit is dropped;
// a typed character that a file name cannot hold is dropped after the
// warning. Editing keys and pasting pass.
void filterDigitsOnly(QLineEdit* field);
void filterFileNameChars(QLineEdit* field);

}  // namespace brindle
