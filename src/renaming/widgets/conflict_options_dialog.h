#pragma once
// The "Conflicts" dialog: whether a taken target name gets a number, and the
// texts around the number, laid out as the numbered name reads.

#include <QDialog>

#include "renaming/conflict_options.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brindle {

class ConflictOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Works on options directly: OK replaces them and stores them.
    explicit ConflictOptionsDialog(ConflictOptions& options, QWidget* parent = nullptr);

    void chConflict_Click();
    void bnOK_Click();
    void bnCancel_Click();

    QCheckBox* chConflict;
    QLabel* Label2;
    QLineEdit* fdConflictLeft;
    QLabel* Label4;
    QLineEdit* fdConflictRight;
    QLabel* Label3;
    QPushButton* bnOK;
    QPushButton* bnCancel;

private:
    void Form_Load();

    ConflictOptions& options_;
};

// The "Conflicts..." button: shows the dialog modally over owner.
void Command4_Click(ConflictOptions& options, QWidget* owner);

}  // namespace brindle
