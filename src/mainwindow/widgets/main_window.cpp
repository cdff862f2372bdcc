// The main window's life: set-up, layout on resize, shut-down, closing while a
// command runs, Help, About, the skin switch and the source folder's handlers.
#include "mainwindow/widgets/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>

#include <cmath>

#include "app/error.h"
#include "app/globals.h"
#include "app/long_command.h"
#include "app/prompts.h"
#include "app/settings_store.h"
#include "app/version_settings.h"
#include "app/widgets/about_box.h"
#include "app/widgets/window_config.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/widgets/command_buttons.h"
#include "mainwindow/widgets/folder_pages.h"
#include "mainwindow/widgets/skin.h"
#include "mainwindow/widgets/status_panes.h"
#include "mainwindow/widgets/template_box.h"
#include "renaming/widgets/report_window.h"
#include "naming/widgets/pattern_editor.h"

namespace brindle {

QString defaultHelpFile()
{
    // Beside the program in a build tree; under the data folder once installed.
    const QString beside = programFolder() + QStringLiteral("/help/index.html");
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(programFolder() + QLatin1Char('/') + QStringLiteral(BRINDLE_INSTALLED_HELP));
}

QIcon programIcon() { return QIcon(QStringLiteral(":/brindle.svg")); }

QString msgManualMissing(const QString& path)
{
    return QStringLiteral("The manual was not found at\n%1").arg(path);
}

QString msgNoManualViewer(const QString& path)
{
    return QStringLiteral("No viewer for the manual was found on this computer. The manual is at\n%1\n"
                          "Open it in a web browser.")
        .arg(path);
}

std::function<bool(const QUrl&)>& MainWindow::urlOpener()
{
    static std::function<bool(const QUrl&)> open = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return open;
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), helpFile_(defaultHelpFile()), loaded_(std::make_unique<LoadedWindow>(kMainWindowName))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Brindle"));
    setWindowIcon(programIcon());
    buildControls();
    buildLayout();
    fileGrid_ = new FileGrid(this);
    fileGrid_->setObjectName(QStringLiteral("fileGrid"));
    fileListPanel_->gridView()->setGrid(fileGrid_);
    // Every round of events repaints what changed (the list, the bar), which
    // costs the same however little changed: a command's pump points, a few
    // hundred per command, let events through at most every 15 ms.
    eventPump = [since = QElapsedTimer()]() mutable {
        if (since.isValid() && since.elapsed() < StatusPanes::kRepaintInterval)
            return;
        QCoreApplication::processEvents();
        since.start();
    };
    connectParts();
    orderTabStops();
    // Built in the common font from the start, so that every size below is
    // the one the window will show with.
    applyCommonFont(this);
    updateSizeFloors();
}

MainWindow::~MainWindow()
{
    // The cursor is the application's: never leave it busy behind us.
    applyWaitCursor(false);
    if (gMainWindow == this)
        gMainWindow = nullptr;
}

void MainWindow::connectParts()
{
    connect(commandButtons_, &CommandButtons::loadFileListClicked, this, &MainWindow::onLoadFileListClicked);
    connect(commandButtons_, &CommandButtons::previewClicked, this, &MainWindow::onPreviewClicked);
    connect(commandButtons_, &CommandButtons::renameClicked, this, &MainWindow::onRenameClicked);
    connect(commandButtons_, &CommandButtons::undoClicked, this, &MainWindow::onUndoClicked);
    connect(commandButtons_, &CommandButtons::cancelClicked, this, &MainWindow::onCancelClicked);
    connect(helpButton_, &QPushButton::clicked, this, &MainWindow::onHelpClicked);
    connect(aboutButton_, &QPushButton::clicked, this, &MainWindow::onAboutClicked);
    connect(enableSkinBox_, &QCheckBox::toggled, this, &MainWindow::onSkinToggled);
    connect(wideListButton_, &QPushButton::clicked, this, &MainWindow::onWideListToggled);
    connect(folderPages_, &FolderPages::sourceFolderChanged, this, &MainWindow::onSourceFolderChanged);
    connect(folderPages_, &FolderPages::sourceFolderChosen, this, &MainWindow::onSourceFolderChosen);
    // Enter in the folder field runs "Prepare file list", as the button
    // would (nothing while it is disabled).
    connect(folderPages_, &FolderPages::sourceFolderEntered, commandButtons_->loadFileListButton(),
            &QPushButton::click);
    connect(templateBox_, &TemplateBox::saveTemplateClicked, this, &MainWindow::onSaveTemplateClicked);
    connect(templateBox_, &TemplateBox::deleteTemplateClicked, this, &MainWindow::onDeleteTemplateClicked);
    connect(templateBox_, &TemplateBox::templateChosen, this, &MainWindow::onTemplateChosen);

    // Every change of the rules, in the pattern or in the file list's check
    // marks and order, makes Rename wait for the next preview.
    QPushButton* rename = commandButtons_->renameButton();
    connect(patternEditor_, &PatternEditor::rulesChanged, rename, [rename] { rename->setEnabled(false); });
    connect(fileListPanel_, &FileListPanel::rulesChanged, rename, [rename] { rename->setEnabled(false); });
    // Counters count rows in display order: only with a counter in the
    // pattern does a new order or grouping make the preview stale.
    fileListPanel_->setPatternHasCounter([this] { return patternEditor_->hasCounter(); });
    // The grid starts as the column boxes stand.
    fileListPanel_->applyColumnBoxes();
}

void MainWindow::setUp()
{
    if (setUpDone_)
        return;
    setUpDone_ = true;
    try {
        const ErrorScope scope("Form1.Form_Load");
        // The status panes: operation text, progress bar, file count.
        statusBar()->setVisible(true);
        statusPanes_->operationLabel()->setText(QStringLiteral("Preview"));
        statusPanes_->setStretched(statusPanes_->operationLabel(), false);
        statusPanes_->setStretched(statusPanes_->progressBar(), true);
        statusPanes_->setStretched(statusPanes_->fileCountLabel(), false);
        // The skin, until the skin box has its say at the end. (The output
        // folder page fills its own destination list.)
        applySkin(true);
        fileListPanel_->fillGroupByList();
        statusPanes_->fileCountLabel()->setText(QStringLiteral("Total 0") + QStringLiteral(" files"));
        // The lists before the pattern, whose selected item shows its values in them.
        patternEditor_->fillLists();
        patternEditor_->insertDefaultPattern();
        // The options remembered from the last run; each assignment runs its
        // control's handler.
        restoreGeneralSettings(QString(), "Form1.Form_Load");
    } catch (...) {
        reportCaughtError();
    }
    // A step above that failed has been reported; the window still applies
    // its column boxes and skin box as they stand and gets a consistent first
    // mode, its sizes, its place and its font, so that it is never left half
    // usable.
    try {
        const ErrorScope scope("Form1.Form_Load");
        fileListPanel_->applyColumnBoxes();
        onSkinToggled();
        setMode(folderPages_->sourceFolder().isEmpty() ? UiMode::NoSourceFolder : UiMode::SourceFolderSet);
        applyMinimumSize();
        // A first start opens at the minimum size.
        restoreWindowPlacement(this, PlacementWindow::Main, QSizeF(minimumSizeTwips_));
        applyCommonFont(this);
        updateSizeFloors();
        keepOnScreen();
        // A user starts by typing or picking the folder.
        folderPages_->focusSourceFolder();
    } catch (...) {
        reportCaughtError();
    }
}

void MainWindow::applyMinimumSize()
{
    const double twipsPerPixelX = screenTwipsPerPixelX();
    const double twipsPerPixelY = screenTwipsPerPixelY();
    // Title bar plus sizing frame, as the window system draws them.
    const int captionPx = style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                          style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    captionHeightTwips_ = int(std::nearbyint(captionPx * twipsPerPixelY));
    minimumSizeTwips_ = QSize(13940, captionHeightTwips_ + 7260);
    // On this platform the window manager draws the frame outside the sizes
    // Qt sets, so the minimum is the window's own size. It never goes below
    // what the layout needs to show every caption whole.
    minimumPixels_ = QSize(minTrackingPixels(minimumSizeTwips_.width(), twipsPerPixelX),
                           minTrackingPixels(minimumSizeTwips_.height(), twipsPerPixelY));
    updateSizeFloors();
    applyMaximumSize();
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    fitLayoutToSize();
}

void MainWindow::fitLayoutToSize()
try {
    const ErrorScope scope("Form1.Form_Resize");
    if (windowState() & Qt::WindowMinimized)
        return;
    // The layouts give the grid the width and height left over by the
    // editor column (or by nothing in the wide layout) and keep About at
    // the grid's bottom edge; make sure they run now.
    if (QLayout* l = contentArea_->layout())
        l->activate();
} catch (...) {
    reportCaughtError();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (busyDepth_ > 0) {
        // Never unload under a running loop: ask it to stop and close once it
        // has returned.
        requestCancel();
        closePending_ = true;
        e->ignore();
        return;
    }
    saveAndRelease();
    e->accept();
    QMainWindow::closeEvent(e);
    if (quitOnClose_)
        QCoreApplication::quit();
}

void MainWindow::saveAndRelease()
{
    if (released_)
        return;
    released_ = true;
    try {
        const ErrorScope scope("Form1.Form_Unload(Cancel)", [] { return errValues(0); });
        // The general settings, the placement, then the report windows (each
        // stores its own placement), then the window lets go of the program.
        saveGeneralSettings();
        saveWindowPlacement(this, PlacementWindow::Main);
        destroyReportWindows();
        if (gMainWindow == this)
            gMainWindow = nullptr;
        // Everything goes to the file at once: a store that cannot be
        // written is said here, not found missing at the next start. That is
        // the machine's state, not a fault of the program: a message, no
        // error report.
        settingsStore().syncOrSay();
    } catch (...) {
        reportCaughtError();
    }
    loaded_.reset();
    applyWaitCursor(false);
}

void MainWindow::onHelpClicked()
try {
    const ErrorScope scope("Form1.bnHelp_Click");
    // The manual is opened as a file URL by the desktop's viewer: the path
    // never becomes part of a command line. A manual that is missing or a
    // desktop without a viewer is the machine's state: a message that
    // says where the manual is, no error report.
    const QFileInfo manual(helpFile_);
    if (!manual.isFile()) {
        prompts().message(msgManualMissing(helpFile_), MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(manual.absoluteFilePath());
    if (!urlOpener() || !urlOpener()(url))
        prompts().message(msgNoManualViewer(manual.absoluteFilePath()), MsgIcon::Exclamation, MsgButtons::Ok);
} catch (...) {
    reportCaughtError();
}

void MainWindow::onAboutClicked()
try {
    const ErrorScope scope("Form1.bnAbout_Click");
    // A new box at every click, modal to this window.
    AboutBox about(this);
    about.exec();
} catch (...) {
    reportCaughtError();
}

void MainWindow::onSkinToggled()
try {
    const ErrorScope scope("Form1.chEnableSkin_Click");
    applySkin(enableSkinBox_->isChecked());
    // The skin's borders and paddings change what the captions need.
    updateSizeFloors();
} catch (...) {
    reportCaughtError();
}

void MainWindow::onSourceFolderChanged()
try {
    const ErrorScope scope("Form1.fdSourceFolder_Change");
    setMode(UiMode::SourceFolderSet);
} catch (...) {
    reportCaughtError();
}

void MainWindow::onSourceFolderChosen()
try {
    // Part of the browse button's handler, which it reports under: a folder
    // picked is a new source folder even when the field already held it.
    const ErrorScope scope("Form1.Command2_Click");
    setMode(UiMode::SourceFolderSet);
} catch (...) {
    reportCaughtError();
}

void MainWindow::onCancelClicked()
try {
    // Cancel keeps the focus until the command stops and its closing mode
    // disables the button; Qt then hands the focus on to the next control.
    const ErrorScope scope("Form1.bnCancel_Click");
    requestCancel();
} catch (...) {
    reportCaughtError();
}

void MainWindow::onLoadFileListClicked()
try {
    const ErrorScope scope("Form1.bnLoadFileList_Click");
    loadFileList();
} catch (...) {
    reportCaughtError();
}

void MainWindow::onPreviewClicked()
try {
    const ErrorScope scope("Form1.bnPreview_Click");
    previewFiles();
} catch (...) {
    reportCaughtError();
}

void MainWindow::onRenameClicked()
try {
    const ErrorScope scope("Form1.bnRename_Click");
    renameFiles();
} catch (...) {
    reportCaughtError();
}

void MainWindow::onUndoClicked()
try {
    const ErrorScope scope("Form1.bnUndo_Click");
    undoRename();
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
