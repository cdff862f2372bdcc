/*
 * A modal dialog with one line edit and OK and Cancel buttons. OK passes the text through
 * customTextAccepted and, only when it is accepted, stores it in pText and closes. GetTextToInsert
 * builds a fresh dialog on each call, runs it and returns pText, which stays empty after Cancel.
 */
#include "rules/widgets/custom_text_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/error.h"
#include "rules/custom_text.h"

namespace brindle {

CustomTextDialog::CustomTextDialog(QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(QStringLiteral("Text to insert:"), this)),
      fdText(new QLineEdit(this)),
      bnOK(new QPushButton(QStringLiteral("OK"), this)),
      bnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Custom text"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(fdText);
    layout->addLayout(buttons);

    // Enter in the field presses OK, Escape presses Cancel.
    bnOK->setDefault(true);
    // The clicks are routed through the named handlers, so each runs inside eventGuard.
    connect(bnOK, &QPushButton::clicked, this, [this] { bnOK_Click(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancel_Click(); });
    // Typing starts in the text field as soon as the dialog opens.
    fdText->setFocus();
}

void CustomTextDialog::bnOK_Click()
{
    eventGuard("CustomText.bnOK_Click", [&] {
        const QString text = fdText->text();
        if (!customTextAccepted(text))
            return;  // the dialog stays open
        pText = text;
        accept();
    });
}

void CustomTextDialog::bnCancel_Click()
{
    eventGuard("CustomText.bnCancel_Click", [&] { reject(); });
}

QString GetTextToInsert(QWidget* owner)
{
    return errGuard("Form1.GetTextToInsert", [&] {
        CustomTextDialog dialog(owner);
        // exec blocks until accept or reject is called.
        dialog.exec();
        return dialog.pText;
    });
}

}  // namespace brindle
