/*
 * Modal editor for the name-conflict options. The constructor builds a check box and a row of
 * numbering-template edits and labels, setUp copies the caller's ConflictOptions into them, and
 * the check box shows or hides that row. OK copies the controls back into the caller's object and
 * saves them to the settings store; Cancel leaves the object untouched. Each slot runs under an
 * ErrorScope and reports any exception itself, so none leaves the Qt event handler.
 */
#include "naming/widgets/conflict_options_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/error.h"
#include "app/settings_store.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named_controls.h"

namespace brindle {

namespace {

QLabel* plainLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);  // "<Number>" is a caption, not markup
    return label;
}

}  // namespace

ConflictOptionsDialog::ConflictOptionsDialog(ConflictOptions& options, QWidget* parent)
    : QDialog(parent),
      addNumberBox_(named(new QCheckBox(QStringLiteral("Add a number to the new file name if the name is already "
                                                       "taken by another file."),
                                        this),
                          "addNumberBox")),
      templateLabel_(plainLabel(QStringLiteral("Numbering template: <New file name>"), "templateLabel", this)),
      numberLeftEdit_(named(new QLineEdit(this), "numberLeftEdit")),
      numberLabel_(plainLabel(QStringLiteral("<Number>"), "numberLabel", this)),
      numberRightEdit_(named(new QLineEdit(this), "numberRightEdit")),
      extensionLabel_(plainLabel(QStringLiteral(". <Extension>"), "extensionLabel", this)),
      okButton_(named(new QPushButton(QStringLiteral("OK"), this), "okButton")),
      cancelButton_(named(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton")),
      options_(options)
{
    setWindowTitle(QStringLiteral("Conflicts"));
    numberLeftEdit_->setMaximumWidth(80);
    numberRightEdit_->setMaximumWidth(80);

    auto* numberingTemplate = new QHBoxLayout;
    numberingTemplate->addWidget(templateLabel_);
    numberingTemplate->addWidget(numberLeftEdit_);
    numberingTemplate->addWidget(numberLabel_);
    numberingTemplate->addWidget(numberRightEdit_);
    numberingTemplate->addWidget(extensionLabel_);
    numberingTemplate->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addNumberBox_);
    layout->addLayout(numberingTemplate);
    layout->addStretch(1);
    layout->addLayout(buttons);

    okButton_->setDefault(true);
    // Connected before setUp, so loading a checked option already shows the template row.
    connect(addNumberBox_, &QCheckBox::toggled, this, &ConflictOptionsDialog::onAddNumberToggled);
    connect(okButton_, &QPushButton::clicked, this, &ConflictOptionsDialog::onOkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ConflictOptionsDialog::onCancelClicked);
    setUp();
    keepPlacement(this, PlacementWindow::Conflicts);
}

void ConflictOptionsDialog::setUp()
try {
    const ErrorScope scope("Form8.Form_Load");
    addNumberBox_->setChecked(options_.addNumber);
    numberLeftEdit_->setText(options_.textLeftOfNumber);
    numberRightEdit_->setText(options_.textRightOfNumber);
    // Called directly because setChecked emits toggled only when the state changes. With addNumber
    // false the box stays unchecked, and without this call the row would remain visible.
    onAddNumberToggled();
    // The left text is selected so that typing replaces it at once.
    numberLeftEdit_->selectAll();
    numberLeftEdit_->setFocus();
} catch (...) {
    reportCaughtError();
}

void ConflictOptionsDialog::onAddNumberToggled()
try {
    const ErrorScope scope("Form8.chConflict_Click");
    const bool on = addNumberBox_->isChecked();
    // The check box itself stays visible; only the template row follows it.
    for (QWidget* part : {static_cast<QWidget*>(numberLeftEdit_), static_cast<QWidget*>(numberRightEdit_),
                          static_cast<QWidget*>(templateLabel_), static_cast<QWidget*>(numberLabel_),
                          static_cast<QWidget*>(extensionLabel_)})
        part->setVisible(on);
} catch (...) {
    reportCaughtError();
}

void ConflictOptionsDialog::onOkClicked()
try {
    const ErrorScope scope("Form8.bnOK_Click");
    // Hidden texts are taken over too: they come back when the box is checked again.
    options_.addNumber = addNumberBox_->isChecked();
    options_.textLeftOfNumber = numberLeftEdit_->text();
    options_.textRightOfNumber = numberRightEdit_->text();
    // options_ is the caller's object, so it is already updated if saving throws. The catch then
    // reports the error, accept is skipped and the dialog stays open.
    saveConflictOptions(settingsStore(), options_);
    accept();
} catch (...) {
    reportCaughtError();
}

void ConflictOptionsDialog::onCancelClicked()
try {
    const ErrorScope scope("Form8.bnCancel_Click");
    reject();
} catch (...) {
    reportCaughtError();
}

void editConflictOptions(ConflictOptions& options, QWidget* owner)
try {
    const ErrorScope scope("Form1.Command4_Click");
    // exec blocks until OK or Cancel closes the dialog. Any change reaches the caller through
    // options, and the dialog is destroyed on return.
    ConflictOptionsDialog dialog(options, owner);
    dialog.exec();
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
