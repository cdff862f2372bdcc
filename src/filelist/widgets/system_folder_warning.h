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

// Controls (objectName): "warningIcon", the folder list "systemFoldersText",
// "alwaysWarnBox" ("Always show this warning"), "yesButton", "noButton".
class SystemFolderWarning : public QDialog {
    Q_OBJECT
public:
    explicit SystemFolderWarning(QWidget* owner = nullptr);

    // The folders to list, one a line; set before the dialog is shown.
    void setSystemFolders(const QString& folders) { systemFolders_ = folders; }
    // True only after "Yes".
    bool allowed() const { return allowed_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setUp();
    void onYesClicked();
    void onNoClicked();
    void onAlwaysWarnClicked();

    QLabel* warningIcon_;
    QPlainTextEdit* systemFoldersText_;
    QCheckBox* alwaysWarnBox_;
    QPushButton* yesButton_;
    QPushButton* noButton_;
    QString systemFolders_;
    bool allowed_ = false;
    bool setUpDone_ = false;
};

// Shows the warning modally over `owner`; true when the user answers "Yes".
bool confirmSystemFolderLoad(QWidget* owner, const QString& folders);

}  // namespace brindle
