#include "filelist/widgets/system_folder_warning.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/error.h"
#include "filelist/load_file_list.h"

namespace brindle {

SystemFolderWarning::SystemFolderWarning(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Warning"));
    setModal(true);

    picExclamation = new QLabel(this);
    picExclamation->setObjectName(QStringLiteral("picExclamation"));
    picExclamation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = new QLabel(QStringLiteral("The selected source folder contains the following system folders or is "
                                       "located inside of them:"),
                        this);
    Label1->setWordWrap(true);
    fdSystemFolders = new QPlainTextEdit(this);
    fdSystemFolders->setObjectName(QStringLiteral("fdSystemFolders"));
    fdSystemFolders->setReadOnly(true);
    fdSystemFolders->setFocusPolicy(Qt::NoFocus);
    Label2 = new QLabel(QStringLiteral("Renaming files in these folders may damage the operating system. In order "
                                       "to avoid this, it is strongly recommended to select another source folder."),
                        this);
    Label2->setWordWrap(true);
    Label3 = new QLabel(QStringLiteral("Continue working with this source folder anyway?"), this);
    Label3->setWordWrap(true);
    chAllowSystemRename = new QCheckBox(QStringLiteral("Always show this warning"), this);
    chAllowSystemRename->setObjectName(QStringLiteral("chAllowSystemRename"));
    bnOK = new QPushButton(QStringLiteral("Yes"), this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnCancel = new QPushButton(QStringLiteral("No!"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    // The safe answer has the focus: Enter alone never loads a system folder.
    bnOK->setAutoDefault(false);
    bnCancel->setDefault(true);

    auto* text = new QVBoxLayout;
    text->addWidget(Label1);
    text->addWidget(fdSystemFolders);
    text->addWidget(Label2);
    text->addWidget(Label3);
    auto* top = new QHBoxLayout;
    top->addWidget(picExclamation, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chAllowSystemRename);
    buttons->addStretch(1);
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttons);

    setTabOrder(bnCancel, bnOK);
    setTabOrder(bnOK, chAllowSystemRename);

    connect(bnOK, &QPushButton::clicked, this, [this] { bnOK_Click(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancel_Click(); });
    // clicked: only the user's own changes are stored, never the load's.
    connect(chAllowSystemRename, &QCheckBox::clicked, this, [this] { chAllowSystemRename_Click(); });
}

void SystemFolderWarning::showEvent(QShowEvent* e)
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

void SystemFolderWarning::Form_Load()
{
    eventGuard("SystemFolderWarning.Form_Load", [&] {
        chAllowSystemRename->setChecked(checkForSystemFoldersValue() != 0);
        fdSystemFolders->setPlainText(pSystemFolders);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picExclamation->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size));
        bnCancel->setFocus();
    });
}

void SystemFolderWarning::bnOK_Click()
{
    eventGuard("SystemFolderWarning.bnOK_Click", [&] {
        pAllowed = true;
        accept();
    });
}

void SystemFolderWarning::bnCancel_Click()
{
    eventGuard("SystemFolderWarning.bnCancel_Click", [&] { reject(); });
}

void SystemFolderWarning::chAllowSystemRename_Click()
{
    eventGuard("SystemFolderWarning.chAllowSystemRename_Click",
               [&] { setCheckForSystemFolders(chAllowSystemRename->isChecked()); });
}

bool askSystemFolderWarning(QWidget* owner, const QString& folders)
{
    SystemFolderWarning dlg(owner);
    dlg.pSystemFolders = folders;
    dlg.exec();
    return dlg.pAllowed;
}

}  // namespace brindle
