/*
 * Asks for the text of a literal pattern item and hands back what OK accepted. The constructor
 * lays out the caption, the field and an OK/Cancel row, wires the buttons and passes the dialog to
 * keepPlacement under its CustomText slot. onOkClicked lets customTextAccepted veto the text and
 * only then records it and closes. askCustomText runs a fresh dialog on the stack with exec and
 * reads acceptedText afterwards, so Cancel or closing the window yields the empty string.
 */
#include "naming/widgets/custom_text_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/error.h"
#include "app/widgets/dialog_placement.h"
#include "naming/custom_text.h"

namespace brindle {

CustomTextDialog::CustomTextDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Custom text"));
    auto* textLabel = new QLabel(QStringLiteral("Text to insert:"), this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textEdit_ = new QLineEdit(this);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textLabel);
    layout->addWidget(textEdit_);
    layout->addLayout(buttons);

    // Enter in the field presses OK, Escape presses Cancel.
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &CustomTextDialog::onOkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &CustomTextDialog::onCancelClicked);
    // Focus goes to the field, so typing can start at once when the dialog opens.
    textEdit_->setFocus();
    keepPlacement(this, PlacementWindow::CustomText);
}

void CustomTextDialog::onOkClicked()
try {
    const ErrorScope scope("CustomText.bnOK_Click");
    const QString text = textEdit_->text();
    if (!customTextAccepted(text))
        return;  // the dialog stays open
    // Recorded before accept(), so the text is already set when exec returns in askCustomText.
    acceptedText_ = text;
    accept();
} catch (...) {
    // Any exception thrown by the check is reported here, and the dialog stays open.
    reportCaughtError();
}

void CustomTextDialog::onCancelClicked()
try {
    const ErrorScope scope("CustomText.bnCancel_Click");
    reject();
} catch (...) {
    reportCaughtError();
}

QString askCustomText(QWidget* owner)
{
    const ErrorScope scope("Form1.GetTextToInsert");
    CustomTextDialog dialog(owner);
    dialog.exec();
    return dialog.acceptedText();
}

}  // namespace brindle
