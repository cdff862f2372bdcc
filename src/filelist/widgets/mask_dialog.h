#pragma once
// The mask dialog of the check-by-mask commands.

#include <QDialog>
#include <QString>

#include <optional>

#include "filelist/check_marks.h"

class QLineEdit;
class QPushButton;

namespace brindle {

// Controls (objectName): "maskEdit" with its caption "maskLabel",
// "okButton", "cancelButton".
class MaskDialog : public QDialog {
    Q_OBJECT
public:
    explicit MaskDialog(QWidget* owner = nullptr);

    // The mask OK accepted, without leading and trailing blanks; nothing
    // until then.
    std::optional<QString> acceptedMask() const { return acceptedMask_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setUp();
    void onOkClicked();
    void onCancelClicked();

    QLineEdit* maskEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    std::optional<QString> acceptedMask_;
    bool setUpDone_ = false;
};

// The check commands' way to the dialog: offers gLastMask, returns the accepted mask.
class DialogMaskAsker final : public MaskAsker {
public:
    explicit DialogMaskAsker(QWidget* owner) : owner_(owner) {}
    std::optional<QString> askMask(const QString& caption) override;

private:
    QWidget* owner_;
};

}  // namespace brindle
