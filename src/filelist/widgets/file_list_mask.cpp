/*
 * A modal dialog that asks for a file mask. On its first show it offers gLastMask with the text
 * selected. OK trims the text and rejects an empty or unmatchable mask with a message, keeping the
 * dialog open. Otherwise it stores the mask in pMask, sets pOK and closes. DialogMaskAsker runs
 * the dialog over its owner and turns pOK and pMask into an optional result. Every handler body
 * runs inside eventGuard under its handler's name.
 */
#include "filelist/widgets/file_list_mask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/error.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "filelist/mask_list.h"

namespace brindle {

FileListMask::FileListMask(QWidget* owner) : QDialog(owner)
{
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Mask:"), this);
    fdMask = new QLineEdit(this);
    fdMask->setObjectName(QStringLiteral("fdMask"));
    Label1->setBuddy(fdMask);
    bnOK = new QPushButton(QStringLiteral("OK"), this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    // Enter is handled by the field alone, so that it never presses a button twice.
    bnOK->setAutoDefault(false);
    bnCancel->setAutoDefault(false);

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(fdMask, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(field);
    all->addLayout(buttons);
    setTabOrder(fdMask, bnOK);
    setTabOrder(bnOK, bnCancel);
    setMinimumWidth(320);

    connect(bnOK, &QPushButton::clicked, this, [this] { bnOK_Click(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancel_Click(); });
    // Enter in the field takes the same path as a click on OK.
    connect(fdMask, &QLineEdit::returnPressed, this, [this] { bnOK_Click(); });
}

void FileListMask::showEvent(QShowEvent* e)
{
    // The load step runs on the first show only, so showing the dialog again keeps whatever the
    // field then holds.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

void FileListMask::Form_Load()
{
    eventGuard("FileListMask.Form_Load", [&] {
        fdMask->setText(gLastMask);
        // With the offered mask selected, typing replaces it instead of appending to it.
        fdMask->selectAll();
        fdMask->setFocus();
    });
}

void FileListMask::bnOK_Click()
{
    eventGuard("FileListMask.bnOK_Click", [&] {
        // Trimming comes before the empty test, so a field of blanks only counts as empty.
        const QString mask = trimBlanks(fdMask->text());
        if (mask.isEmpty()) {
            prompts().message(QStringLiteral("The mask field is empty."), MsgIcon::Critical, MsgButtons::Ok);
            return;
        }
        // A mask that cannot be matched would stop the command half-way.
        try {
            MaskList(mask).validate();
        } catch (const AppError& e) {
            // Only an invalid pattern becomes a message here; any other AppError leaves the lambda
            // and reaches eventGuard.
            if (e.number != ERR_INVALID_PATTERN)
                throw;
            prompts().message(QStringLiteral("The mask is not a valid pattern."), MsgIcon::Critical,
                              MsgButtons::Ok);
            // The dialog stays open with the focus back in the field, so the user can correct the
            // mask.
            fdMask->setFocus();
            return;
        }
        // Both fields are set before accept(), so they are in place when exec() returns to the
        // caller.
        pMask = mask;
        pOK = true;
        accept();
    });
}

void FileListMask::bnCancel_Click()
{
    eventGuard("FileListMask.bnCancel_Click", [&] { reject(); });
}

std::optional<QString> DialogMaskAsker::askMask(const QString& caption)
{
    FileListMask dlg(owner_);
    dlg.setWindowTitle(caption);
    dlg.exec();
    // pOK stays false after Cancel, after closing the window, and after any OK that failed
    // validation.
    if (!dlg.pOK)
        return std::nullopt;
    return dlg.pMask;
}

}  // namespace brindle
