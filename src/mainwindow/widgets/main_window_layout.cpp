// The main window's controls and how they are laid out.
//
// The window keeps the classic arrangement (sizes in twips, converted with the
// screen's resolution): the folder pages, the pattern editor and the option
// panes with the action buttons on the left, the file list panel (column
// boxes and grid) on the right, the status bar along the bottom. Qt layouts place them,
// so that captions grow with the platform's fonts instead of being clipped.
// "Help" and "Enable skin" stand beside "About", and the template group sits
// in the bottom row, clear of the grid.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/widgets/window_config.h"
#include "app/window_placement.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/widgets/main_window.h"
#include "rules/widgets/item_option_panes.h"
#include "rules/widgets/pattern_editor.h"

namespace brindle {

namespace {

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QPushButton(caption, parent), name);
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QCheckBox(caption, parent), name);
}

QComboBox* choiceList(QWidget* parent, const char* name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(false);  // pick from the list only
    return c;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QGroupBox(caption, parent), name);
}

}  // namespace

int MainWindow::px(int twips) const { return pixelsFromTwips(twips, screenTwipsPerPixelX()); }
int MainWindow::py(int twips) const { return pixelsFromTwips(twips, screenTwipsPerPixelY()); }

QWidget* MainWindow::buildSourcePage()
{
    auto* page = named(new QWidget, "pageSourceFolder");
    fdSourceFolder = named(new QLineEdit(page), "fdSourceFolder");
    Command2 = button(page, "Command2", QStringLiteral("..."));
    chSubfolders = checkBox(page, "chSubfolders", QStringLiteral("Include subfolders"));
    lbIncludeMask = named(new QLabel(QStringLiteral("Include mask:"), page), "lbIncludeMask");
    fdIncludeMask = named(new QLineEdit(page), "fdIncludeMask");
    lbExcludeMask = named(new QLabel(QStringLiteral("Exclude mask:"), page), "lbExcludeMask");
    fdExcludeMask = named(new QLineEdit(page), "fdExcludeMask");
    lbIncludeMask->setBuddy(fdIncludeMask);
    lbExcludeMask->setBuddy(fdExcludeMask);

    auto* g = new QGridLayout(page);
    g->setContentsMargins(px(90), py(60), px(90), py(60));
    g->setVerticalSpacing(py(60));
    auto* row0 = new QHBoxLayout;
    row0->addWidget(fdSourceFolder, 1);
    row0->addWidget(Command2);
    row0->addSpacing(px(90));
    row0->addWidget(chSubfolders);
    g->addLayout(row0, 0, 0, 1, 4);
    g->addWidget(lbIncludeMask, 1, 0);
    g->addWidget(fdIncludeMask, 1, 1);
    g->addWidget(lbExcludeMask, 1, 2);
    g->addWidget(fdExcludeMask, 1, 3);
    compactButtons_.append({Command2, QSize(375, 0)});
    return page;
}

QWidget* MainWindow::buildOutputPage()
{
    auto* page = named(new QWidget, "pageOutputFolder");
    cmbDestination = choiceList(page, "cmbDestination");
    fdDestination = named(new QLineEdit(page), "fdDestination");
    bnDestination = button(page, "bnDestination", QStringLiteral("..."));
    chDestinationSubfolders = checkBox(page, "chDestinationSubfolders", QStringLiteral("Create subfolders"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(px(90), py(60), px(90), py(60));
    v->setSpacing(py(60));
    auto* row0 = new QHBoxLayout;
    row0->addWidget(cmbDestination);
    row0->addWidget(fdDestination, 1);
    row0->addWidget(bnDestination);
    v->addLayout(row0);
    v->addWidget(chDestinationSubfolders);
    compactButtons_.append({bnDestination, QSize(375, 0)});
    return page;
}

QWidget* MainWindow::buildSettingsPage()
{
    auto* page = named(new QWidget, "pageSettings");
    chSaveSourceFolderOptions = checkBox(page, "chSaveSourceFolderOptions", QStringLiteral("Save source folder options"));
    chSaveOutputFolderOptions = checkBox(page, "chSaveOutputFolderOptions", QStringLiteral("Save output folder options"));
    chSaveFileListOptions = checkBox(page, "chSaveFileListOptions", QStringLiteral("Save file list options"));
    auto* g = new QGridLayout(page);
    g->setContentsMargins(px(90), py(60), px(90), py(60));
    g->addWidget(chSaveSourceFolderOptions, 0, 0);
    g->addWidget(chSaveOutputFolderOptions, 0, 1);
    g->addWidget(chSaveFileListOptions, 1, 0);
    return page;
}

void MainWindow::buildControls()
{
    auto* host = named(new QWidget(this), "centralHost");
    setCentralWidget(host);
    Picture1 = named(new QWidget(host), "Picture1");
    Picture1->setAutoFillBackground(true);

    // Directly on the window, under Picture1: the focus sink. It is never seen.
    Command5 = button(host, "Command5", QStringLiteral("SetFocus"));
    Command5->setGeometry(px(12840), py(4320), px(1575), py(495));
    Command5->setFocusPolicy(Qt::ClickFocus);  // Tab never lands on it
    Picture1->raise();

    chEnableSkin = checkBox(Picture1, "chEnableSkin", QStringLiteral("Enable skin"));
    bnHelp = button(Picture1, "bnHelp", QStringLiteral("Help"));

    TabControl2 = named(new QTabWidget(Picture1), "TabControl2");
    TabControl2->addTab(buildSourcePage(), QStringLiteral("Source folder"));
    TabControl2->addTab(buildOutputPage(), QStringLiteral("Output folder"));
    TabControl2->addTab(buildSettingsPage(), QStringLiteral("Settings"));

    patternEditor_ = new PatternEditor(Picture1);

    bnLoadFileList = button(Picture1, "bnLoadFileList", QStringLiteral("Prepare file list"));
    bnPreview = button(Picture1, "bnPreview", QStringLiteral("Preview"));
    bnRename = button(Picture1, "bnRename", QStringLiteral("Rename"));
    bnUndo = button(Picture1, "bnUndo", QStringLiteral("Undo"));
    bnCancel = button(Picture1, "bnCancel", QStringLiteral("Cancel"));
    bnRename->setEnabled(false);
    bnUndo->setEnabled(false);
    bnCancel->setEnabled(false);
    bnWideFileList = button(Picture1, "bnWideFileList", QStringLiteral("<"));

    Frame3 = groupBox(Picture1, "Frame3", QStringLiteral("Renaming template:"));
    cmbTemplate = choiceList(Frame3, "cmbTemplate");
    bnSaveTemplate = button(Frame3, "bnSaveTemplate", QStringLiteral("Save as..."));
    bnDelete = button(Frame3, "bnDelete", QStringLiteral("Delete"));

    fileListPanel_ = new FileListPanel(Picture1);
    bnAbout = button(Picture1, "bnAbout", QStringLiteral("About"));

    // Status bar: operation text, progress, file count, left to right.
    auto* panes = named(new QWidget(statusBar()), "statusPanes");
    statusLayout_ = new QHBoxLayout(panes);
    statusLayout_->setContentsMargins(0, 0, 0, 0);
    StatusBarPane1 = named(new QLabel(panes), "StatusBarPane1");
    ProgressBarPane1 = named(new QProgressBar(panes), "ProgressBarPane1");
    ProgressBarPane1->setTextVisible(false);
    ProgressBarPane1->setMaximumHeight(py(240));
    StatusBarPane0 = named(new QLabel(panes), "StatusBarPane0");
    statusLayout_->addWidget(StatusBarPane1);
    statusLayout_->addWidget(ProgressBarPane1);
    statusLayout_->addWidget(StatusBarPane0);
    statusBar()->addWidget(panes, 1);
    statusBar()->setSizeGripEnabled(true);
}

void MainWindow::buildLayout()
{
    auto* host = centralWidget();
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(Picture1);

    // Folder pages and pattern strip.
    designMinimum(TabControl2, QSize(7095, 1215));
    TabControl2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    designMinimums(patternEditor_->designSizes());

    // The selected item's options beside the action buttons.
    ItemOptionPanes* optionPanes = patternEditor_->optionPanes();
    designMinimums(optionPanes->designSizes());

    // The action buttons beside the panes, Cancel indented below them.
    auto* actions = new QVBoxLayout;
    actions->setContentsMargins(0, py(120), 0, 0);
    actions->setSpacing(py(105));
    for (QPushButton* b : {bnLoadFileList, bnPreview, bnRename, bnUndo}) {
        designMinimum(b, QSize(1995, 495));
        actions->addWidget(b);
    }
    designMinimum(bnCancel, QSize(1515, 495));
    actions->addWidget(bnCancel, 0, Qt::AlignHCenter);
    actions->addStretch(1);

    auto* panesAndActions = new QHBoxLayout;
    panesAndActions->setSpacing(px(105));
    panesAndActions->addWidget(optionPanes, 1);
    panesAndActions->addLayout(actions, 0);

    leftColumn_ = named(new QWidget(Picture1), "leftColumn");
    auto* left = new QVBoxLayout(leftColumn_);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(py(105));
    left->addWidget(TabControl2);
    left->addWidget(patternEditor_);
    left->addLayout(panesAndActions);
    left->addStretch(1);
    leftColumn_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    designMinimum(leftColumn_, QSize(7095, 0));

    // The layout toggle: a thin full-height strip between editor and grid.
    compactButtons_.append({bnWideFileList, QSize(135, 2295)});
    auto* toggle = new QVBoxLayout;
    toggle->setContentsMargins(0, py(3000 - 120), 0, 0);
    toggle->addWidget(bnWideFileList);
    toggle->addStretch(1);

    // The file list: column boxes and grouping above the grid.
    designMinimums(fileListPanel_->designSizes());

    // Bottom row: About, Help and the skin switch; the template group.
    designMinimum(bnAbout, QSize(855, 345));
    designMinimum(bnHelp, QSize(855, 345));
    auto* tmpl = new QHBoxLayout(Frame3);
    tmpl->setContentsMargins(px(120), py(45), px(120), py(75));
    tmpl->setSpacing(px(105));
    designMinimum(cmbTemplate, QSize(1935, 0));
    designMinimum(bnSaveTemplate, QSize(1095, 0));
    designMinimum(bnDelete, QSize(1095, 0));
    tmpl->addWidget(cmbTemplate, 1);
    tmpl->addWidget(bnSaveTemplate);
    tmpl->addWidget(bnDelete);
    designMinimum(Frame3, QSize(4575, 0));
    Frame3->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(px(120));
    bottom->addWidget(bnAbout, 0, Qt::AlignBottom);
    bottom->addWidget(bnHelp, 0, Qt::AlignBottom);
    bottom->addWidget(chEnableSkin, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    bottom->addWidget(Frame3, 0, Qt::AlignBottom);

    auto* grid = new QGridLayout(Picture1);
    grid->setContentsMargins(px(120), py(120), px(120), py(60));
    grid->setHorizontalSpacing(px(45));
    grid->setVerticalSpacing(py(60));
    grid->addWidget(leftColumn_, 0, 0);
    grid->addLayout(toggle, 0, 1);
    grid->addWidget(fileListPanel_, 0, 2);
    grid->addLayout(bottom, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1);
}

}  // namespace brindle
