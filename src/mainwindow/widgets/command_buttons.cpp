/*
 * Builds a vertical column of five command buttons and relays each button's click as this widget's
 * own signal, so the main window connects to the column rather than to the buttons. The
 * constructor fixes the buttons' first enabled states, Cancel's Escape shortcut and the layout.
 * designSizes() reports one size per button for the main window's sizing.
 */
#include "mainwindow/widgets/command_buttons.h"

#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/named_controls.h"

namespace brindle {

CommandButtons::CommandButtons(QWidget* parent)
    : QWidget(parent),
      loadFileListButton_(namedButton(this, "loadFileListButton", QStringLiteral("&Prepare file list"))),
      previewButton_(namedButton(this, "previewButton", QStringLiteral("Pre&view"))),
      renameButton_(namedButton(this, "renameButton", QStringLiteral("&Rename"))),
      undoButton_(namedButton(this, "undoButton", QStringLiteral("&Undo"))),
      cancelButton_(namedButton(this, "cancelButton", QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("commandButtons"));
    // Rename and Undo stay off until the window's modes enable them; Cancel has nothing to stop
    // before a command runs.
    renameButton_->setEnabled(false);
    undoButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    // Escape stops a running command, wherever the focus is; every letter
    // of "Cancel" is another control's access key.
    cancelButton_->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelButton_->setToolTip(QStringLiteral("Stop the running command (Esc)"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, pixelsDown(120), 0, 0);
    column->setSpacing(pixelsDown(105));
    // The four command buttons fill the column's width; Cancel, added after them with
    // AlignHCenter, keeps its own width and sits centred below.
    for (QPushButton* b : {loadFileListButton_, previewButton_, renameButton_, undoButton_})
        column->addWidget(b);
    column->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    // The stretch takes the spare height, so the buttons stay together at the top instead of
    // spreading down the column.
    column->addStretch(1);

    connect(loadFileListButton_, &QPushButton::clicked, this, &CommandButtons::loadFileListClicked);
    connect(previewButton_, &QPushButton::clicked, this, &CommandButtons::previewClicked);
    connect(renameButton_, &QPushButton::clicked, this, &CommandButtons::renameClicked);
    connect(undoButton_, &QPushButton::clicked, this, &CommandButtons::undoClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &CommandButtons::cancelClicked);
}

DesignSizes CommandButtons::designSizes() const
{
    DesignSizes sizes;
    for (QPushButton* b : {loadFileListButton_, previewButton_, renameButton_, undoButton_})
        sizes.push_back({b, QSize(1995, 495)});
    // Cancel's design width is smaller than that of the other four, which share one size.
    sizes.push_back({cancelButton_, QSize(1515, 495)});
    return sizes;
}

}  // namespace brindle
