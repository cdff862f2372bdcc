#pragma once
// The main window's column of command buttons: "Prepare file list"
// ("loadFileListButton"), "Preview" ("previewButton"), "Rename"
// ("renameButton"), "Undo" ("undoButton") and, indented below them, "Cancel"
// ("cancelButton"). Rename, Undo and Cancel start disabled. The window runs
// the commands and enables the buttons by its modes. Each caption but
// Cancel's has an access key (Alt+P, V, R, U); Escape presses Cancel.

#include <QWidget>

#include "app/widgets/window_config.h"

class QPushButton;

namespace brindle {

class CommandButtons : public QWidget {
    Q_OBJECT

public:
    explicit CommandButtons(QWidget* parent = nullptr);

    QPushButton* loadFileListButton() const { return loadFileListButton_; }
    QPushButton* previewButton() const { return previewButton_; }
    QPushButton* renameButton() const { return renameButton_; }
    QPushButton* undoButton() const { return undoButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    DesignSizes designSizes() const;

signals:
    void loadFileListClicked();
    void previewClicked();
    void renameClicked();
    void undoClicked();
    void cancelClicked();

private:
    QPushButton* loadFileListButton_;
    QPushButton* previewButton_;
    QPushButton* renameButton_;
    QPushButton* undoButton_;
    QPushButton* cancelButton_;
};

}  // namespace brindle
