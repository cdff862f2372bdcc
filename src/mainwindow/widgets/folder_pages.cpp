/*
 * Builds a three-tab widget (source folder page, output folder pane, settings page) and reads its
 * controls into the ScanOptions a load uses and the RunOptions a run uses. Edits, Enter and browse
 * picks in the source folder field reach the window as signals. The output folder pane is handed
 * the source folder field, so the source page must exist before the pane is created. The browse
 * handler opens a folder picker at the current text and, on a pick, sets the field before it
 * signals.
 */
#include "mainwindow/widgets/folder_pages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/error.h"
#include "app/path_helpers.h"
#include "app/shell.h"
#include "app/widgets/named_controls.h"
#include "renaming/widgets/output_folder_pane.h"

namespace brindle {

FolderPages::FolderPages(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("folderPages"));
    // buildSourcePage assigns sourceFolderEdit_; until then it is nullptr, and
    // setSourceFolderField below would receive it as nullptr.
    addTab(buildSourcePage(), QStringLiteral("&Source folder"));
    // The pane is created without a parent; addTab reparents it into the tab widget.
    outputFolderPane_ = new OutputFolderPane;
    outputFolderPane_->setSourceFolderField(sourceFolderEdit_);
    addTab(outputFolderPane_, QStringLiteral("&Output folder"));
    addTab(buildSettingsPage(), QStringLiteral("S&ettings"));
    // The pages take the height they need, no more.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(sourceFolderEdit_, &QLineEdit::textChanged, this, &FolderPages::sourceFolderChanged);
    connect(sourceFolderEdit_, &QLineEdit::returnPressed, this, &FolderPages::sourceFolderEntered);
    connect(browseSourceButton_, &QPushButton::clicked, this, &FolderPages::onBrowseSourceClicked);
}

QWidget* FolderPages::buildSourcePage()
{
    auto* page = named(new QWidget, "sourceFolderPage");
    sourceFolderEdit_ = named(new QLineEdit(page), "sourceFolderEdit");
    browseSourceButton_ = named(new QPushButton(QStringLiteral("..."), page), "browseSourceButton");
    includeSubfoldersBox_ = named(new QCheckBox(QStringLiteral("In&clude subfolders"), page), "includeSubfoldersBox");
    includeMaskLabel_ = named(new QLabel(QStringLiteral("Include &mask:"), page), "includeMaskLabel");
    includeMaskEdit_ = named(new QLineEdit(page), "includeMaskEdit");
    excludeMaskLabel_ = named(new QLabel(QStringLiteral("E&xclude mask:"), page), "excludeMaskLabel");
    excludeMaskEdit_ = named(new QLineEdit(page), "excludeMaskEdit");
    browseSourceButton_->setToolTip(QStringLiteral("Choose the source folder"));
    // The buddies send the labels' access keys (Alt+M, Alt+X) to the mask fields.
    includeMaskLabel_->setBuddy(includeMaskEdit_);
    excludeMaskLabel_->setBuddy(excludeMaskEdit_);

    // The folder, its button and the subfolder switch in one row, the two
    // masks with their labels below.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(pixelsAcross(90), pixelsDown(60), pixelsAcross(90), pixelsDown(60));
    grid->setVerticalSpacing(pixelsDown(60));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(sourceFolderEdit_, 1);
    folderRow->addWidget(browseSourceButton_);
    folderRow->addSpacing(pixelsAcross(90));
    folderRow->addWidget(includeSubfoldersBox_);
    // Row 0 spans all four grid columns, so the folder field stretches across the width of both
    // mask pairs.
    grid->addLayout(folderRow, 0, 0, 1, 4);
    grid->addWidget(includeMaskLabel_, 1, 0);
    grid->addWidget(includeMaskEdit_, 1, 1);
    grid->addWidget(excludeMaskLabel_, 1, 2);
    grid->addWidget(excludeMaskEdit_, 1, 3);
    return page;
}

QWidget* FolderPages::buildSettingsPage()
{
    auto* page = named(new QWidget, "settingsPage");
    saveSourceFolderOptionsBox_ =
        named(new QCheckBox(QStringLiteral("Save source folder options"), page), "saveSourceFolderOptionsBox");
    saveOutputFolderOptionsBox_ =
        named(new QCheckBox(QStringLiteral("Save output folder options"), page), "saveOutputFolderOptionsBox");
    saveFileListOptionsBox_ =
        named(new QCheckBox(QStringLiteral("Save file list options"), page), "saveFileListOptionsBox");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(pixelsAcross(90), pixelsDown(60), pixelsAcross(90), pixelsDown(60));
    grid->addWidget(saveSourceFolderOptionsBox_, 0, 0);
    grid->addWidget(saveOutputFolderOptionsBox_, 0, 1);
    grid->addWidget(saveFileListOptionsBox_, 1, 0);
    return page;
}

void FolderPages::focusSourceFolder()
{
    // The field's parent is the page that addTab received, so indexOf finds the source tab.
    setCurrentIndex(indexOf(sourceFolderEdit_->parentWidget()));
    sourceFolderEdit_->setFocus(Qt::OtherFocusReason);
}

QString FolderPages::sourceFolder() const { return sourceFolderEdit_->text(); }

void FolderPages::setSourceFolder(const QString& folder)
{
    // Only a different text is set, so setting the folder already shown leaves the field and its
    // cursor untouched and signals nothing.
    if (sourceFolderEdit_->text() != folder)
        sourceFolderEdit_->setText(folder);
}

ScanOptions FolderPages::scanOptions() const
{
    ScanOptions scan;
    // The masks are passed as typed, with no trimming or checks.
    scan.includeMask = includeMaskEdit_->text();
    scan.excludeMask = excludeMaskEdit_->text();
    scan.subfolders = includeSubfoldersBox_->isChecked();
    return scan;
}

RunOptions FolderPages::runDestination() const
{
    RunOptions options;
    options.outputMode = outputFolderPane_->outputMode();
    options.sourceFolder = sourceFolderEdit_->text();
    options.outputFolder = outputFolderPane_->outputFolder();
    options.subfolders = outputFolderPane_->createSubfolders();
    return options;
}

// A single design size covers the whole tab widget, not its separate controls.
DesignSizes FolderPages::designSizes() { return {{this, QSize(7095, 1215)}}; }

NarrowButtons FolderPages::narrowButtons() const
{
    // The browse button comes first, followed by the output pane's narrow buttons in the pane's
    // own order.
    NarrowButtons buttons = {{browseSourceButton_, QSize(375, 0)}};
    for (const NarrowButton& b : outputFolderPane_->narrowButtons())
        buttons.push_back(b);
    return buttons;
}

void FolderPages::onBrowseSourceClicked()
try {
    const ErrorScope scope("Form1.Command2_Click");
    // The dialog starts at the source folder; a cancelled one changes nothing.
    const QString path = withTrailingSeparator(browseForTargetFolder(sourceFolderEdit_->text()));
    if (path.isEmpty())
        return;
    // The text is set before the signal, so a handler of sourceFolderChosen reads the new folder
    // through sourceFolder().
    sourceFolderEdit_->setText(path);
    emit sourceFolderChosen();
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
