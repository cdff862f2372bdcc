/*
 * A modal warning that lists system folders and asks whether to keep working with the chosen
 * source folder. The list is passed in before exec(). The first show fills the list, checks the
 * box from checkForSystemFoldersValue(), sizes the warning icon from the style and focuses No. Yes
 * sets allowed_ and accepts; No rejects. confirmSystemFolderLoad returns allowed_, so any other
 * way out counts as No. The "Always show this warning" box writes its setting at each user click,
 * whatever answer follows. Each handler opens an ErrorScope under its handler name and reports any
 * escaping error.
 */
#include "filelist/widgets/system_folder_warning.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/error.h"
#include "app/widgets/dialog_placement.h"
#include "filelist/load_file_list.h"

namespace brindle {

namespace {

// Builds a label that wraps its text, so long sentences fit the dialog's width.
QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

SystemFolderWarning::SystemFolderWarning(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Warning"));
    setModal(true);

    warningIcon_ = new QLabel(this);
    warningIcon_->setObjectName(QStringLiteral("warningIcon"));
    warningIcon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* introLabel = wrappedLabel(QStringLiteral("The selected source folder contains the following system "
                                                     "folders or is located inside of them:"),
                                      this);
    systemFoldersText_ = new QPlainTextEdit(this);
    systemFoldersText_->setObjectName(QStringLiteral("systemFoldersText"));
    systemFoldersText_->setReadOnly(true);
    // With no focus policy, Tab skips the read-only list and the focus stays on the box and the
    // buttons.
    systemFoldersText_->setFocusPolicy(Qt::NoFocus);
    QLabel* riskLabel = wrappedLabel(QStringLiteral("Renaming files in these folders may damage the operating "
                                                    "system. In order to avoid this, it is strongly recommended to "
                                                    "select another source folder."),
                                     this);
    QLabel* questionLabel = wrappedLabel(QStringLiteral("Continue working with this source folder anyway?"), this);
    alwaysWarnBox_ = new QCheckBox(QStringLiteral("Always show this warning"), this);
    alwaysWarnBox_->setObjectName(QStringLiteral("alwaysWarnBox"));
    yesButton_ = new QPushButton(QStringLiteral("Yes"), this);
    yesButton_->setObjectName(QStringLiteral("yesButton"));
    noButton_ = new QPushButton(QStringLiteral("No!"), this);
    noButton_->setObjectName(QStringLiteral("noButton"));
    // The safe answer is the default and has the focus: Enter alone never
    // loads a system folder. Yes stays an auto-default button, so while the
    // user has tabbed onto it, it alone shows the default frame and Enter
    // presses it; the frame never sits on both buttons at once.
    noButton_->setDefault(true);

    auto* text = new QVBoxLayout;
    text->addWidget(introLabel);
    text->addWidget(systemFoldersText_);
    text->addWidget(riskLabel);
    text->addWidget(questionLabel);
    auto* top = new QHBoxLayout;
    top->addWidget(warningIcon_, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(alwaysWarnBox_);
    buttons->addStretch(1);
    buttons->addWidget(yesButton_);
    buttons->addWidget(noButton_);
    auto* all = new QVBoxLayout(this);
    // The text block takes any added height, so the folder list grows when the dialog is enlarged.
    all->addLayout(top, 1);
    all->addLayout(buttons);

    // Tab runs as the row reads, left to right.
    setTabOrder(alwaysWarnBox_, yesButton_);
    setTabOrder(yesButton_, noButton_);

    connect(yesButton_, &QPushButton::clicked, this, &SystemFolderWarning::onYesClicked);
    connect(noButton_, &QPushButton::clicked, this, &SystemFolderWarning::onNoClicked);
    // clicked: only the user's own changes are stored, never the set-up's.
    connect(alwaysWarnBox_, &QCheckBox::clicked, this, &SystemFolderWarning::onAlwaysWarnClicked);
    keepPlacement(this, PlacementWindow::SystemFolderWarning);
}

void SystemFolderWarning::showEvent(QShowEvent* e)
{
    // Set-up runs on the first show only.
    if (!setUpDone_) {
        setUpDone_ = true;
        setUp();
    }
    QDialog::showEvent(e);
}

void SystemFolderWarning::setUp()
try {
    const ErrorScope scope("SystemFolderWarning.Form_Load");
    // A nonzero setting checks the box. Because only clicked is connected, this set-up change
    // writes nothing back.
    alwaysWarnBox_->setChecked(checkForSystemFoldersValue() != 0);
    systemFoldersText_->setPlainText(systemFolders_);
    // The icon takes the style's message-box icon size, so it matches standard message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    warningIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size));
    // The focus starts on No, so a bare Enter answers No.
    noButton_->setFocus();
} catch (...) {
    reportCaughtError();
}

void SystemFolderWarning::onYesClicked()
try {
    const ErrorScope scope("SystemFolderWarning.bnOK_Click");
    // This is the only place allowed_ is set, so No or closing the window leaves it false.
    allowed_ = true;
    accept();
} catch (...) {
    reportCaughtError();
}

void SystemFolderWarning::onNoClicked()
try {
    const ErrorScope scope("SystemFolderWarning.bnCancel_Click");
    reject();
} catch (...) {
    reportCaughtError();
}

void SystemFolderWarning::onAlwaysWarnClicked()
try {
    const ErrorScope scope("SystemFolderWarning.chAllowSystemRename_Click");
    // The setting is stored at once, even if the user then answers No.
    setCheckForSystemFolders(alwaysWarnBox_->isChecked());
} catch (...) {
    reportCaughtError();
}

bool confirmSystemFolderLoad(QWidget* owner, const QString& folders)
{
    SystemFolderWarning dialog(owner);
    // The folders must be set before exec(), because setUp reads them on the first show.
    dialog.setSystemFolders(folders);
    dialog.exec();
    return dialog.allowed();
}

}  // namespace brindle
