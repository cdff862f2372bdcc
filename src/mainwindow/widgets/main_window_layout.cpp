// The main window's parts and how they are laid out.
//
// The window keeps the classic arrangement (sizes in twips, converted with the
// screen's resolution): the folder pages, the pattern editor and the option
// panes with the command buttons on the left, the file list panel (column
// boxes and grid) on the right, the status panes along the bottom. Qt layouts
// place them, so that captions grow with the platform's fonts instead of
// being clipped. "Help" and "Enable skin" stand beside "About", and the
// template group sits in the bottom row, clear of the grid.
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/widgets/window_config.h"
#include "app/widgets/named_controls.h"
#include "app/window_placement.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/widgets/command_buttons.h"
#include "mainwindow/widgets/folder_pages.h"
#include "mainwindow/widgets/main_window.h"
#include "mainwindow/widgets/status_panes.h"
#include "mainwindow/widgets/template_box.h"
#include "naming/widgets/item_option_panes.h"
#include "naming/widgets/pattern_editor.h"

namespace brindle {

void MainWindow::buildControls()
{
    contentArea_ = named(new QWidget(this), "contentArea");
    contentArea_->setAutoFillBackground(true);
    setCentralWidget(contentArea_);

    // orderTabStops() sets the order Tab follows; it does not depend on this one.
    enableSkinBox_ = named(new QCheckBox(QStringLiteral("Enable s&kin"), contentArea_), "enableSkinBox");
    helpButton_ = namedButton(contentArea_, "helpButton", QStringLiteral("&Help"));
    folderPages_ = new FolderPages(contentArea_);
    patternEditor_ = new PatternEditor(contentArea_);
    commandButtons_ = new CommandButtons(contentArea_);
    wideListButton_ = namedButton(contentArea_, "wideListButton", QString());
    showWideListState();
    templateBox_ = new TemplateBox(contentArea_);
    fileListPanel_ = new FileListPanel(contentArea_);
    aboutButton_ = namedButton(contentArea_, "aboutButton", QStringLiteral("A&bout"));

    statusPanes_ = new StatusPanes(statusBar());
    statusBar()->addWidget(statusPanes_, 1);
    statusBar()->setSizeGripEnabled(true);
}

void MainWindow::buildLayout()
{
    // Folder pages and pattern strip.
    addDesignSizes(folderPages_->designSizes());
    addNarrowButtons(folderPages_->narrowButtons());
    addDesignSizes(patternEditor_->designSizes());

    // The selected item's options beside the command buttons.
    ItemOptionPanes* optionPanes = patternEditor_->optionPanes();
    addDesignSizes(optionPanes->designSizes());
    addDesignSizes(commandButtons_->designSizes());
    auto* panesAndCommands = new QHBoxLayout;
    panesAndCommands->setSpacing(pixelsAcross(105));
    panesAndCommands->addWidget(optionPanes, 1);
    panesAndCommands->addWidget(commandButtons_, 0);

    leftColumn_ = named(new QWidget(contentArea_), "leftColumn");
    auto* left = new QVBoxLayout(leftColumn_);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(pixelsDown(105));
    left->addWidget(folderPages_);
    left->addWidget(patternEditor_);
    left->addLayout(panesAndCommands);
    left->addStretch(1);
    leftColumn_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    addDesignSizes({{leftColumn_, QSize(7095, 0)}});

    // The layout toggle: a thin full-height strip between editor and grid.
    addNarrowButtons({{wideListButton_, QSize(135, 2295)}});
    auto* toggle = new QVBoxLayout;
    toggle->setContentsMargins(0, pixelsDown(3000 - 120), 0, 0);
    toggle->addWidget(wideListButton_);
    toggle->addStretch(1);

    // The file list: column boxes and grouping above the grid.
    addDesignSizes(fileListPanel_->designSizes());

    // Bottom row: About, Help and the skin switch; the template group.
    addDesignSizes({{aboutButton_, QSize(855, 345)}, {helpButton_, QSize(855, 345)}});
    addDesignSizes(templateBox_->designSizes());
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(pixelsAcross(120));
    bottom->addWidget(aboutButton_, 0, Qt::AlignBottom);
    bottom->addWidget(helpButton_, 0, Qt::AlignBottom);
    bottom->addWidget(enableSkinBox_, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    bottom->addWidget(templateBox_, 0, Qt::AlignBottom);

    auto* grid = new QGridLayout(contentArea_);
    grid->setContentsMargins(pixelsAcross(120), pixelsDown(120), pixelsAcross(120), pixelsDown(60));
    grid->setHorizontalSpacing(pixelsAcross(45));
    grid->setVerticalSpacing(pixelsDown(60));
    grid->addWidget(leftColumn_, 0, 0);
    grid->addLayout(toggle, 0, 1);
    grid->addWidget(fileListPanel_, 0, 2);
    grid->addLayout(bottom, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1);
}

void MainWindow::showWideListState()
{
    wideListButton_->setText(wideList_.caption());
    wideListButton_->setToolTip(wideList_.isWide() ? QStringLiteral("Show the rule editor again")
                                                   : QStringLiteral("Widen the file list over the rule editor"));
}

namespace {

// The controls inside `part` that Tab stops at, in the order the focus chain
// holds them now.
QWidgetList tabStopsIn(QWidget* part)
{
    QWidgetList stops;
    if (part->focusPolicy() & Qt::TabFocus)
        stops << part;
    for (QWidget* w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain())
        if (part->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !stops.contains(w))
            stops << w;
    return stops;
}

}  // namespace

void MainWindow::orderTabStops()
{
    // Tab follows the layout as a reader scans it: the left column from top
    // to bottom (folder pages, pattern strip, the item's options), the
    // command column, the file list panel with its layout toggle, then the
    // bottom row from left to right. The toggle comes after the list, not
    // after the commands: a command button that a mode disables hands the
    // focus to the next stop, and that must not be a button that a second
    // Space would press to rearrange the window. The option panes live beside the
    // pattern editor's buttons although the editor made them, so every part
    // is listed by its own stops.
    const QList<QWidget*> parts = {folderPages_,    patternEditor_, patternEditor_->optionPanes(),
                                   commandButtons_, fileListPanel_, wideListButton_,
                                   aboutButton_,    helpButton_,    enableSkinBox_,
                                   templateBox_};
    QWidgetList chain;
    for (QWidget* part : parts)
        for (QWidget* stop : tabStopsIn(part))
            if (!chain.contains(stop))
                chain << stop;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::addDesignSizes(const DesignSizes& sizes)
{
    for (const DesignSize& s : sizes) {
        const QSize twips = s.twips;
        designSizes_.append({s.control, QSize(twips.width() ? pixelsAcross(twips.width()) : 0,
                                              twips.height() ? pixelsDown(twips.height()) : 0)});
    }
}

void MainWindow::addNarrowButtons(const NarrowButtons& buttons)
{
    narrowButtons_.insert(narrowButtons_.end(), buttons.begin(), buttons.end());
}

bool MainWindow::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    // The window's minimum is set explicitly (the design size, or more), so
    // the layout no longer raises it by itself. When the look changes, the
    // controls tell their layouts what they need only as their style events
    // arrive, after updateSizeFloors() has run or not, depending on timing;
    // the minimum follows each new layout here, so the left column never
    // covers the list.
    if (e->type() == QEvent::LayoutRequest && setUpDone_ && minimumPixels_.isValid()) {
        const QSize need = minimumSize().expandedTo(minimumSizeHint());
        if (need != minimumSize())
            setMinimumSize(need);
    }
    return handled;
}

void MainWindow::updateSizeFloors()
{
    // A control's design size is a floor, never a cap: when the platform's
    // font needs more room for a caption, the control grows. Inner controls
    // first, so that their containers see the grown sizes.
    for (const NarrowButton& b : narrowButtons_)
        fitNarrowButton(b);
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
    // The maximum never falls below a grown minimum.
    if (maximumScreen_)
        applyMaximumSize();
}

}  // namespace brindle
