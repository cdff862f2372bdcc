#pragma once
// The warning shown before a folder that is, lies inside or holds a system
// folder is loaded.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brindle {

class SystemFolderWarning : public QDialog {
    Q_OBJECT
public:
    explicit SystemFolderWarning(QWidget* owner = nullptr);

    // Set by the caller before showing.
    QString pSystemFolders;
    // True only after "Yes".
    bool pAllowed = false;

    QLabel* Label1;
    QPlainTextEdit* fdSystemFolders;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* picExclamation;
    QCheckBox* chAllowSystemRename;
    QPushButton* bnOK;
    QPushButton* bnCancel;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void bnOK_Click();
    void bnCancel_Click();
    void chAllowSystemRename_Click();

    bool loaded_ = false;
};

// Shows the warning modally over `owner`; true when the user answers "Yes".
bool askSystemFolderWarning(QWidget* owner, const QString& folders);

}  // namespace brindle
