#pragma once
// The "Custom text" dialog: asks for the text of a literal pattern item.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace brindle {

// Controls (objectName): "textEdit" with its caption "textLabel",
// "okButton", "cancelButton".
class CustomTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomTextDialog(QWidget* parent = nullptr);

    // The text OK accepted, as typed; empty until OK accepts one.
    QString acceptedText() const { return acceptedText_; }

private:
    void onOkClicked();
    void onCancelClicked();

    QLineEdit* textEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QString acceptedText_;
};

// Shows a fresh dialog modally over owner and returns its text ("" when cancelled).
QString askCustomText(QWidget* owner);

}  // namespace brindle
