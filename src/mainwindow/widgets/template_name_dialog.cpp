/*
 * Runs the modal "Save template as" dialog: the field opens with the shown name selected, and OK
 * (button or Enter in the field) tests the typed name in order. The error-test name first, then an
 * empty name and "default" are refused with a message, leaving the dialog open; a name already
 * stored asks before replacing and records the stored template's number. Only a name past every
 * test is kept as acceptedName and accepts the dialog. Cancel rejects, leaving the name empty and
 * the number 0, and each handler reports its own errors instead of letting them leave it.
 */
#include "mainwindow/widgets/template_name_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/error.h"
#include "app/prompts.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/named_controls.h"
#include "mainwindow/template_store.h"

namespace brindle {

namespace {

// A name that makes OK fail on purpose, so that support can see the error
// report work on a user's machine.
const QString kErrorTestName = QStringLiteral("pingdrillpingdrill");

}  // namespace

TemplateNameDialog::TemplateNameDialog(const QString& shownName, QWidget* owner)
    : QDialog(owner),
      templateNameEdit_(named(new QLineEdit(this), "templateNameEdit")),
      okButton_(namedButton(this, "okButton", QStringLiteral("OK"))),
      cancelButton_(namedButton(this, "cancelButton", QStringLiteral("Cancel")))
{
    setWindowTitle(QStringLiteral("Save template as"));
    setModal(true);
    auto* label = named(new QLabel(QStringLiteral("Save this template as:"), this), "templateNameLabel");
    label->setBuddy(templateNameEdit_);
    // Enter is handled by the field alone, so that it never presses a button twice.
    okButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(templateNameEdit_);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(okButton_, &QPushButton::clicked, this, &TemplateNameDialog::onOkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &TemplateNameDialog::onCancelClicked);
    // Enter in the field runs the same tests as the OK button.
    connect(templateNameEdit_, &QLineEdit::returnPressed, this, &TemplateNameDialog::onOkClicked);

    // A failure while filling the field is reported, and the dialog still gets its placement
    // below.
    try {
        const ErrorScope scope("TemplateNameDialog.Form_Load");
        templateNameEdit_->setText(shownName);
        templateNameEdit_->selectAll();
        templateNameEdit_->setFocus();
    } catch (...) {
        reportCaughtError();
    }
    keepPlacement(this, PlacementWindow::Template);
}

void TemplateNameDialog::onOkClicked()
try {
    const ErrorScope scope("TemplateNameDialog.bnOK_Click");
    const QString name = templateNameEdit_->text();
    // The test name is checked before every other test.
    if (name == kErrorTestName)
        raiseError(kErrDivisionByZero, QStringLiteral("Division by zero"));
    // A name of blanks only passes this test; the dialog stays open for a new name after the
    // message.
    if (name.isEmpty()) {
        prompts().message(
            QStringLiteral("The template name you typed is invalid. Try typing the template name again."),
            MsgIcon::Critical, MsgButtons::Ok);
        return;
    }
    // Any letter case is refused; the message repeats the name exactly as typed.
    if (name.toLower() == QStringLiteral("default")) {
        prompts().message(QStringLiteral("You cannot use the name ") + name +
                              QStringLiteral(" for a template. Type a different name."),
                          MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    // The stored template found for the name gives the number to replace; answering No leaves the
    // dialog open and replacedNumber_ untouched.
    if (const std::optional<QString> stored = findTemplate(name)) {
        const MsgAnswer answer =
            prompts().message(QStringLiteral("A template named ") + name +
                                  QStringLiteral(" already exists. Do you want to replace the existing template?"),
                              MsgIcon::Exclamation, MsgButtons::YesNoDefaultNo);
        if (answer != MsgAnswer::Yes)
            return;
        replacedNumber_ = templateNumber(*stored);
    }
    // Set only right before accept, so a refused or cancelled dialog leaves acceptedName() empty.
    acceptedName_ = name;
    accept();
} catch (...) {
    reportCaughtError();
}

void TemplateNameDialog::onCancelClicked()
try {
    const ErrorScope scope("TemplateNameDialog.bnCancel_Click");
    reject();
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
