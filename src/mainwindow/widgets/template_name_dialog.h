#pragma once
// "Save template as": asks for the name of a renaming template. OK refuses an
// empty name and "default" (any letter case) and asks before a stored
// template of the same name (ignoring letter case) is replaced.

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace brindle {

// Controls (objectName): "templateNameEdit" with its caption
// "templateNameLabel" ("Save this template as:"), "okButton", "cancelButton".
class TemplateNameDialog : public QDialog {
    Q_OBJECT
public:
    // `shownName` is in the field, all of it selected, when the dialog opens.
    explicit TemplateNameDialog(const QString& shownName, QWidget* owner = nullptr);

    // The name OK accepted, as typed; empty when the dialog was cancelled or closed.
    QString acceptedName() const { return acceptedName_; }
    // The number of the stored template to replace; 0 for a new template.
    int16_t replacedNumber() const { return replacedNumber_; }

private:
    void onOkClicked();
    void onCancelClicked();

    QLineEdit* templateNameEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QString acceptedName_;
    int16_t replacedNumber_ = 0;
};

}  // namespace brindle
