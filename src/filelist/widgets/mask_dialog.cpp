/*
 * A modal mask dialog. The edit is filled from gLastMask on the first show, and OK is the default
 * button. OK trims the text and refuses an empty or invalid mask with a message, keeping the
 * dialog open. A valid mask is stored in acceptedMask_ before the dialog accepts. DialogMaskAsker
 * shows the dialog over its owner and returns that optional. Each handler is a function-try-block
 * that opens an ErrorScope under its handler name and hands any escaping error to
 * reportCaughtError. The dialog's position is kept through keepPlacement.
 */
#include "filelist/widgets/mask_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/error.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "app/widgets/dialog_placement.h"
#include "filelist/load_file_list.h"
#include "filelist/mask_list.h"

namespace brindle {

MaskDialog::MaskDialog(QWidget* owner) : QDialog(owner)
{
    setModal(true);
    auto* maskLabel = new QLabel(QStringLiteral("Mask:"), this);
    maskLabel->setObjectName(QStringLiteral("maskLabel"));
    maskEdit_ = new QLineEdit(this);
    maskEdit_->setObjectName(QStringLiteral("maskEdit"));
    maskLabel->setBuddy(maskEdit_);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    // OK is the default, drawn as such; Enter in the field reaches it through
    // the dialog, so the field itself does not act on Enter (that would run
    // OK twice). Cancel never becomes the default by taking the focus.
    okButton_->setDefault(true);
    cancelButton_->setAutoDefault(false);

    auto* field = new QHBoxLayout;
    field->addWidget(maskLabel);
    field->addWidget(maskEdit_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(field);
    all->addLayout(buttons);
    setTabOrder(maskEdit_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    setMinimumWidth(320);

    connect(okButton_, &QPushButton::clicked, this, &MaskDialog::onOkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &MaskDialog::onCancelClicked);
    keepPlacement(this, PlacementWindow::FileListMask);
}

void MaskDialog::showEvent(QShowEvent* e)
{
    // Set-up runs on the first show only; later shows keep the field as it is.
    if (!setUpDone_) {
        setUpDone_ = true;
        setUp();
    }
    QDialog::showEvent(e);
}

void MaskDialog::setUp()
try {
    const ErrorScope scope("FileListMask.Form_Load");
    maskEdit_->setText(gLastMask);
    maskEdit_->selectAll();
    maskEdit_->setFocus();
} catch (...) {
    reportCaughtError();
}

void MaskDialog::onOkClicked()
try {
    const ErrorScope scope("FileListMask.bnOK_Click");
    // Trimming comes first, so a field of blanks only is refused as empty.
    const QString mask = trimBlanks(maskEdit_->text());
    if (mask.isEmpty()) {
        prompts().message(QStringLiteral("The mask field is empty."), MsgIcon::Critical, MsgButtons::Ok);
        return;
    }
    // A mask that cannot be matched would stop the command half-way.
    try {
        MaskList(mask).validate();
    } catch (const AppError& e) {
        // Any other AppError is rethrown to the outer catch and reported there.
        if (e.number != kErrInvalidPattern)
            throw;
        // The invalid pattern is handled here with its own message, so the caught error is dropped
        // before the message is shown.
        forgetCaughtError();
        prompts().message(msgInvalidMask(QString(), mask), MsgIcon::Critical, MsgButtons::Ok);
        // The dialog stays open with the focus back in the field, so the mask can be corrected.
        maskEdit_->setFocus();
        return;
    }
    // This is the only place acceptedMask_ is set, so Cancel or closing the window leaves it
    // empty.
    acceptedMask_ = mask;
    accept();
} catch (...) {
    reportCaughtError();
}

void MaskDialog::onCancelClicked()
try {
    const ErrorScope scope("FileListMask.bnCancel_Click");
    reject();
} catch (...) {
    reportCaughtError();
}

std::optional<QString> DialogMaskAsker::askMask(const QString& caption)
{
    MaskDialog dialog(owner_);
    dialog.setWindowTitle(caption);
    dialog.exec();
    // The result is nullopt unless OK accepted a valid mask.
    return dialog.acceptedMask();
}

}  // namespace brindle
