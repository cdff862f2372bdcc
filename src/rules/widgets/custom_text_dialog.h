#pragma once
// The "Custom text" dialog: asks for the text of a literal pattern item.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brindle {

class CustomTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomTextDialog(QWidget* parent = nullptr);

    void bnOK_Click();
    void bnCancel_Click();

    // The accepted text; empty until OK accepts one.
    QString pText;

    QLabel* Label1;
    QLineEdit* fdText;
    QPushButton* bnOK;
    QPushButton* bnCancel;
};

// Shows a fresh dialog modally over owner and returns its text ("" when cancelled).
QString GetTextToInsert(QWidget* owner);

}  // namespace brindle
