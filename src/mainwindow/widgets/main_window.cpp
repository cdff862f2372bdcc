// The main window's life: set-up, layout on resize, shut-down, closing while a
// command runs, Help, the skin switch and the folder pages' handlers.
#include "mainwindow/widgets/main_window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QUrl>

#include <cmath>

#include "app/error.h"
#include "app/globals.h"
#include "app/long_command.h"
#include "app/version_settings.h"
#include "app/widgets/window_config.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/widgets/skin.h"
#include "renaming/widgets/output_folder_pane.h"
#include "rules/widgets/pattern_editor.h"

namespace brindle {

QString defaultHelpFile() { return programFolder() + QStringLiteral("/help/index.html"); }

MainWindowHooks& MainWindow::defaultHooks()
{
    static MainWindowHooks h;
    return h;
}

std::function<bool(const QUrl&)>& MainWindow::urlOpener()
{
    static std::function<bool(const QUrl&)> open = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return open;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), hooks(defaultHooks()), helpFile_(defaultHelpFile())
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Brindle "));
    buildControls();
    buildLayout();
    connectHandlers();
    setUpCommands();
    connectEditorAndFileList();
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

void MainWindow::connectHandlers()
{
    connect(bnLoadFileList, &QPushButton::clicked, this, &MainWindow::bnLoadFileList_Click);
    connect(bnPreview, &QPushButton::clicked, this, &MainWindow::bnPreview_Click);
    connect(bnRename, &QPushButton::clicked, this, &MainWindow::bnRename_Click);
    connect(bnUndo, &QPushButton::clicked, this, &MainWindow::bnUndo_Click);
    connect(bnCancel, &QPushButton::clicked, this, &MainWindow::bnCancel_Click);
    connect(bnHelp, &QPushButton::clicked, this, &MainWindow::bnHelp_Click);
    connect(chEnableSkin, &QCheckBox::stateChanged, this, &MainWindow::chEnableSkin_Click);
    connect(bnAbout, &QPushButton::clicked, this, &MainWindow::bnAbout_Click);
    connect(bnWideFileList, &QPushButton::clicked, this, &MainWindow::bnWideFileList_Click);
    connect(fdSourceFolder, &QLineEdit::textChanged, this, &MainWindow::fdSourceFolder_Change);
    // When the output page's controls belong to an OutputFolderPane, the
    // pane runs their handlers; running them here too would browse twice.
    if (!findChild<OutputFolderPane*>()) {
        connect(cmbDestination, &QComboBox::currentIndexChanged, this, &MainWindow::cmbDestination_Click);
        connect(bnDestination, &QPushButton::clicked, this, &MainWindow::bnDestination_Click);
    }
}

void MainWindow::connectEditorAndFileList()
{
    // Every change of the rules, in the pattern or in the file list's check
    // marks and order, makes Rename wait for the next preview.
    connect(patternEditor_, &PatternEditor::rulesChanged, this, [this] { bnRename->setEnabled(false); });
    connect(fileListPanel_, &FileListPanel::rulesChanged, this, [this] { bnRename->setEnabled(false); });
    // Counters count rows in display order: only with a counter in the
    // pattern does a new order or grouping make the preview stale.
    fileListPanel_->setPatternHasCounter([this] { return patternEditor_->hasCounter(); });
    // The grid starts as the column boxes stand.
    fileListPanel_->applyColumnBoxes();
}

void MainWindow::installRuleEditorHooks(MainWindowHooks& h)
{
    h.ruleEditorLists = [](MainWindow& w) { w.patternEditor_->fillLists(); };
    h.defaultPattern = [](MainWindow& w) { w.patternEditor_->insertDefaultPattern(); };
    h.applyColumnBoxes = [](MainWindow& w) { w.fileListPanel_->applyColumnBoxes(); };
}

void MainWindow::runHook(const std::function<void(MainWindow&)>& hook)
{
    if (hook)
        hook(*this);
}

void MainWindow::setGridModel(QAbstractItemModel* model)
{
    // The file grid gets the view's full treatment (columns, groups kept open).
    FileGridView* view = fileListPanel_->gridView();
    if (auto* grid = qobject_cast<FileGrid*>(model)) {
        view->setGrid(grid);
        return;
    }
    view->setGrid(nullptr);
    view->setModel(model);
}

int MainWindow::gridRecordCount()
{
    if (hooks.gridRecordCount)
        return hooks.gridRecordCount(*this);
    QAbstractItemModel* m = fileListPanel_->gridView()->model();
    if (auto* grid = qobject_cast<FileGrid*>(m))
        return grid->recordCount();  // records, not the group rows at the top
    return m ? m->rowCount() : 0;
}

void MainWindow::Form_Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    eventGuard("Form1.Form_Load", [&] {
        // 1. Status bar: operation text, progress bar, file count.
        statusBar()->setVisible(true);
        StatusBarPane1->setText(QStringLiteral("Preview"));
        setPaneStretched(StatusBarPane1, false);
        setPaneStretched(ProgressBarPane1, true);
        setPaneStretched(StatusBarPane0, false);
        // 2. The pattern strip is on light grey from the start (the editor).
        // 3. The skin.
        applySkin(true);
        // 4. Destination and grouping lists.
        cmbDestination->clear();
        cmbDestination->addItems({QStringLiteral("Use source folder"), QStringLiteral("Copy to"),
                                  QStringLiteral("Move to")});
        fileListPanel_->fillGroupByList();
        // 5. The file count.
        StatusBarPane0->setText(QStringLiteral("Total 0") + QStringLiteral(" files"));
        // 6. Grid drawing settings.
        runHook(hooks.gridDisplaySettings);
        // 7-11. The pattern editor's lists.
        runHook(hooks.ruleEditorLists);
        // 12. The grid's columns.
        runHook(hooks.gridColumns);
        // 13. The default pattern: source file name, ".", extension.
        runHook(hooks.defaultPattern);
        // 14. The option panes already share one place (the layout).
        // 15. General settings.
        runHook(hooks.restoreSettings);
        // 16. Apply the column boxes and the skin box as they now stand.
        runHook(hooks.applyColumnBoxes);
        chEnableSkin_Click();
    });
    // A step above that failed has been reported; the window still gets a
    // consistent first mode, its sizes, its place and its font, so that it is
    // never left half usable.
    eventGuard("Form1.Form_Load", [&] {
        // 17. The first mode.
        setMode(fdSourceFolder->text().isEmpty() ? UiMode::NoSourceFolder : UiMode::SourceFolderSet);
        // 18-19. Minimum and maximum size.
        applyMinimumSize();
        // 20. Placement.
        restoreWindowPlacement(this, PlacementWindow::Main);
        // 21. The common font.
        setFontContainer(lblFontContainer);
        applyCommonFont(this);
        updateSizeFloors();
    });
}

void MainWindow::applyMinimumSize()
{
    const double tx = screenTwipsPerPixelX();
    const double ty = screenTwipsPerPixelY();
    // Title bar plus sizing frame, as the window system draws them.
    const int captionPx = style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                          style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    gCaptionHeight = int16_t(std::nearbyint(captionPx * ty));
    gMinWidth = 13940;
    gMinHeight = gCaptionHeight + 7260;
    // On this platform the window manager draws the frame outside the sizes
    // Qt sets, so the minimum is the window's own size. It never goes below
    // what the layout needs to show every caption whole.
    // No maximum: the window manager keeps a maximised window on its screen,
    // and a cap at the primary screen would cripple a larger second one.
    minimumPixels_ = QSize(minTrackingPixels(gMinWidth, tx), minTrackingPixels(gMinHeight, ty));
    updateSizeFloors();
}

void MainWindow::designMinimum(QWidget* w, QSize twips)
{
    designSizes_.append({w, QSize(twips.width() ? px(twips.width()) : 0, twips.height() ? py(twips.height()) : 0)});
}

void MainWindow::designMinimums(const DesignSizes& sizes)
{
    for (const DesignSize& s : sizes)
        designMinimum(s.control, s.twips);
}

void MainWindow::updateSizeFloors()
{
    // A control's design size is a floor, never a cap: when the platform's
    // font needs more room for a caption, the control grows. Inner controls
    // first, so that their containers see the grown sizes.
    // Narrow buttons ("...", "<") stay as narrow as their caption allows:
    // the caption's width plus what the style (or the skin) puts around it.
    for (const auto& [b, twips] : compactButtons_) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.rect = QRect(0, 0, 100, 40);
        const int margin = 100 - b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
        const int need = std::max(b->fontMetrics().horizontalAdvance(b->text()),
                                  b->fontMetrics().horizontalAdvance(QStringLiteral(">")));
        b->setFixedWidth(std::max(px(twips.width()), need + margin + 2));
        // A skin's minimum height must not shrink the full-height toggle.
        if (twips.height() > 0)
            b->setFixedHeight(py(twips.height()));
    }
    // Layouts of a window that is not shown yet do not notice their
    // controls' new minimums by themselves.
    auto invalidateLayouts = [this] {
        for (QLayout* l : findChildren<QLayout*>())
            l->invalidate();
    };
    auto depth = [](const QWidget* w) {
        int d = 0;
        for (; w; w = w->parentWidget())
            ++d;
        return d;
    };
    QList<std::pair<QWidget*, QSize>> floors = designSizes_;
    std::stable_sort(floors.begin(), floors.end(),
                     [&](const auto& a, const auto& b) { return depth(a.first) > depth(b.first); });
    for (const auto& [w, size] : floors) {
        w->setMinimumSize(0, 0);
        invalidateLayouts();
        w->setMinimumSize(size.expandedTo(w->minimumSizeHint()));
    }
    invalidateLayouts();
    if (minimumPixels_.isValid()) {
        setMinimumSize(0, 0);
        setMinimumSize(minimumPixels_.expandedTo(minimumSizeHint()));
    }
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void MainWindow::Form_Resize()
{
    eventGuard("Form1.Form_Resize", [&] {
        if (windowState() & Qt::WindowMinimized)
            return;
        // The layouts give the grid the width and height left over by the
        // editor column (or by nothing in the wide layout) and keep About at
        // the grid's bottom edge; make sure they run now.
        if (QLayout* l = Picture1->layout())
            l->activate();
    });
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (busyDepth_ > 0) {
        // Never unload under a running loop: ask it to stop and close once it
        // has returned.
        gCancel = true;
        closePending_ = true;
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
    QMainWindow::closeEvent(e);
    if (quitOnClose_)
        QCoreApplication::quit();
}

void MainWindow::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    eventGuard("Form1.Form_Unload(Cancel)", [] { return errValues(0); }, [&] {
        // 1. The general settings.
        runHook(hooks.saveSettings);
        // 2. Placement.
        saveWindowPlacement(this, PlacementWindow::Main);
        // 3. The minimum size belongs to this window only; nothing to undo.
        // 4. The report windows.
        runHook(hooks.unloadReportWindows);
        // 5. Release the window.
        if (gMainWindow == this)
            gMainWindow = nullptr;
    });
    applyWaitCursor(false);
    setFontContainer(nullptr);
}

void MainWindow::bnHelp_Click()
{
    eventGuard("Form1.bnHelp_Click", [&] {
        // The manual is opened as a file URL by the desktop's viewer: the path
        // never becomes part of a command line.
        const QFileInfo manual(helpFile_);
        if (!manual.isFile())
            raiseError(kErrFileNotFound, QStringLiteral("File not found: ") + helpFile_);
        const QUrl url = QUrl::fromLocalFile(manual.absoluteFilePath());
        if (!urlOpener() || !urlOpener()(url))
            raiseError(kErrFileNotFound, QStringLiteral("The help viewer could not be started for ") +
                                               manual.absoluteFilePath());
    });
}

void MainWindow::chEnableSkin_Click()
{
    eventGuard("Form1.chEnableSkin_Click", [&] {
        applySkin(chEnableSkin->isChecked());
        // The skin's borders and paddings change what the captions need.
        updateSizeFloors();
    });
}

void MainWindow::fdSourceFolder_Change()
{
    eventGuard("Form1.fdSourceFolder_Change", [&] { setMode(UiMode::SourceFolderSet); });
}

void MainWindow::cmbDestination_Click()
{
    eventGuard("Form1.cmbDestination_Click", [&] {
        showDestinationControls(cmbDestination->currentIndex(), fdDestination, bnDestination,
                                chDestinationSubfolders, fdSourceFolder);
    });
}

void MainWindow::bnDestination_Click()
{
    eventGuard("Form1.bnDestination_Click", [&] { browseOutputFolder(fdSourceFolder, fdDestination); });
}

void MainWindow::bnCancel_Click()
{
    eventGuard("Form1.bnCancel_Click", [&] {
        requestCancel();
        Command5->setFocus();
    });
}

void MainWindow::bnLoadFileList_Click()
{
    eventGuard("Form1.bnLoadFileList_Click", [&] { runHook(hooks.loadFileList); });
}

void MainWindow::bnPreview_Click()
{
    eventGuard("Form1.bnPreview_Click", [&] { runHook(hooks.preview); });
}

void MainWindow::bnRename_Click()
{
    eventGuard("Form1.bnRename_Click", [&] { runHook(hooks.rename); });
}

void MainWindow::bnUndo_Click()
{
    eventGuard("Form1.bnUndo_Click", [&] { runHook(hooks.undo); });
}

void MainWindow::bnAbout_Click()
{
    eventGuard("Form1.bnAbout_Click", [&] { runHook(hooks.about); });
}

}  // namespace brindle
