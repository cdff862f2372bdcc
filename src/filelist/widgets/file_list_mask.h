#pragma once
// The mask dialog of the check-by-mask commands.

#include <QDialog>
#include <QString>

#include "filelist/check_marks.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace brindle {

class FileListMask : public QDialog {
    Q_OBJECT
public:
    explicit FileListMask(QWidget* owner = nullptr);

    // The accepted mask, without leading and trailing blanks.
    QString pMask;
    // True only after an accepted OK.
    bool pOK = false;

    QLabel* Label1;
    QLineEdit* fdMask;
    QPushButton* bnOK;
    QPushButton* bnCancel;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void bnOK_Click();
    void bnCancel_Click();

    bool loaded_ = false;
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
