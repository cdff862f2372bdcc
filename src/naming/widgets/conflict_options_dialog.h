#pragma once
// The "Conflicts" dialog: whether a taken target name gets a number, and the
// texts around the number, laid out as the numbered name reads.

#include <QDialog>

#include "naming/conflict_options.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brindle {

// Controls (objectName): "addNumberBox"; the numbering template
// "templateLabel", "numberLeftEdit", "numberLabel", "numberRightEdit",
// "extensionLabel", shown only while the box is checked; "okButton",
// "cancelButton".
class ConflictOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Works on options directly: OK replaces them and stores them.
    explicit ConflictOptionsDialog(ConflictOptions& options, QWidget* parent = nullptr);

private:
    void setUp();
    void onAddNumberToggled();
    void onOkClicked();
    void onCancelClicked();

    QCheckBox* addNumberBox_;
    QLabel* templateLabel_;
    QLineEdit* numberLeftEdit_;
    QLabel* numberLabel_;
    QLineEdit* numberRightEdit_;
    QLabel* extensionLabel_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    ConflictOptions& options_;
};

// The "Conflicts..." button: shows the dialog modally over owner.
void editConflictOptions(ConflictOptions& options, QWidget* owner);

}  // namespace brindle
