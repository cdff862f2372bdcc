/*
 * Tests the main window's life from showing to closing: its layout at the smallest and large
 * sizes, how the grid and the wide list layout share the room, and what closing stores and tears
 * down. The helpers read back the stored "Windows\Main" section and collect the named controls the
 * user can see. Placement tests build several windows in turn over the same settings store, so
 * each new window reads what the last one stored on close. The help tests swap the window's URL
 * opener for a recorder and check the messages for a missing manual or a failed open.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTest>
#include <QUrl>

#include "app/widgets/window_config.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "main_window_fixture.h"
#include "renaming/widgets/report_window.h"
#include "naming/pattern_items.h"
#include "naming/widgets/pattern_editor.h"
#include "support/widgets/ui_answers.h"

using namespace brindle;
using brindle::test::MainWindowTest;

namespace {

// Reads the main window's placement in a fixed order: left, top, width, height, window state. A
// key that is not stored reads as "<absent>", so index 4 is always the window state that later
// tests compare to "0", "2" or "marker".
QStringList mainSection()
{
    QStringList out;
    for (const char* k : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "WindowState"})
        out << settingsStore().read(QStringLiteral("Windows\\Main"), QString::fromLatin1(k), QStringLiteral("<absent>"));
    return out;
}

// The controls of the window's content area that the user can see, by name.
QList<QWidget*> visibleControls(MainWindow& w)
{
    // These named holders are left out, so only the controls inside them are checked and counted.
    static const QStringList containers = {QStringLiteral("leftColumn"), QStringLiteral("sourceFolderPage"),
                                           QStringLiteral("outputFolderPane"), QStringLiteral("settingsPage")};
    QList<QWidget*> out;
    for (QWidget* c : w.centralWidget()->findChildren<QWidget*>()) {
        const QString n = c->objectName();
        // Unnamed widgets and Qt's own "qt_" children are skipped. Visibility is judged relative
        // to the window, so a control on a hidden tab page or in a hidden pane does not count.
        if (n.isEmpty() || n.startsWith(QStringLiteral("qt_")) || containers.contains(n) || !c->isVisibleTo(&w))
            continue;
        out << c;
    }
    return out;
}

// Calls `onHide` whenever a watched widget is hidden.
class RecordHides : public QObject {
public:
    explicit RecordHides(std::function<void()> onHide) : onHide_(std::move(onHide)) {}
    // Returns false so the hide event still reaches the widget; the filter only observes.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            onHide_();
        return false;
    }

private:
    std::function<void()> onHide_;
};

QGroupBox* pane(MainWindow& w, const char* name) { return w.findChild<QGroupBox*>(QString::fromLatin1(name)); }

QPushButton* wideListButtonOf(MainWindow& w) { return test::controlNamed<QPushButton>(w, "wideListButton"); }

// Maps the control's top-left corner into window coordinates and keeps its size, so controls with
// different parents can be compared in one coordinate space.
QRect inWindow(QWidget* c, MainWindow& w) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); }

// Checks every visible captioned control (button, label or group box) for room for its caption and
// for lying inside the window. It then checks that no two unrelated controls intersect and that
// each folder-page tab is wide enough for its text. `when` labels each failure with the size and
// skin being checked.
void expectNothingClippedOrOverlapping(MainWindow& w, const char* when)
{
    const QList<QWidget*> controls = visibleControls(w);
    // More than ten controls are required, so an empty or nearly empty list cannot pass the checks
    // trivially.
    ASSERT_GT(controls.size(), 10) << when;
    for (QWidget* c : controls) {
        const bool captioned = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c) ||
                               qobject_cast<QGroupBox*>(c);
        if (!captioned)
            continue;
        // A fixed-width button is narrower than its size hint asks for, so the test measures the
        // style's content rectangle against the text's advance instead.
        if (c->minimumWidth() == c->maximumWidth()) {
            // A deliberately narrow button: its caption must still fit in it.
            auto* b = qobject_cast<QPushButton*>(c);
            // An ASSERT inside this void helper returns only from the helper; the calling test
            // carries on.
            ASSERT_NE(b, nullptr) << c->objectName().toStdString();
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const QRect inside = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            EXPECT_GE(inside.width(), b->fontMetrics().horizontalAdvance(b->text()))
                << when << ": " << c->objectName().toStdString() << " is clipped";
        } else {
            const QSize need = c->minimumSizeHint();
            EXPECT_GE(c->width(), need.width()) << when << ": " << c->objectName().toStdString() << " is clipped";
        }
        EXPECT_GE(c->height(), c->minimumSizeHint().height())
            << when << ": " << c->objectName().toStdString() << " is clipped";
        // And it lies inside the window.
        EXPECT_TRUE(w.rect().contains(inWindow(c, w))) << when << ": " << c->objectName().toStdString();
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // A container always overlaps the controls it holds, so only pairs where neither
            // contains the other are compared.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            EXPECT_FALSE(inWindow(a, w).intersects(inWindow(b, w)))
                << when << ": " << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
    // Tab captions are drawn whole.
    QTabBar* tabs = w.folderPages()->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
            << when << ": tab " << i;
}

TEST_F(MainWindowTest, NoCaptionIsClippedAndNothingOverlapsAtMinimumAndLargeSizes)
{
    // The same checks run once with the skin on and once with it off. The box is set before setUp
    // because setUp reads it.
    for (bool skin : {true, false}) {
        auto m = std::make_unique<MainWindow>();
        // The skin box as the set-up finds it.
        test::controlNamed<QCheckBox>(*m, "enableSkinBox")->setChecked(skin);
        m->setUp();
        m->show();
        // The minimum size gives the tightest layout, where clipping and overlap would show first.
        m->resize(m->minimumSize());
        QCoreApplication::processEvents();
        expectNothingClippedOrOverlapping(*m, skin ? "minimum, skin" : "minimum, no skin");
        // The layout toggle stays a tall strip whatever the skin's button rules say.
        EXPECT_EQ(wideListButtonOf(*m)->height(), pixelsFromTwips(2295, screenTwipsPerPixelY()));
        QTest::mouseClick(wideListButtonOf(*m), Qt::LeftButton);
        QCoreApplication::processEvents();
        expectNothingClippedOrOverlapping(*m, "minimum, wide");
        // The second click returns to the normal layout before the large-size check.
        QTest::mouseClick(wideListButtonOf(*m), Qt::LeftButton);
        m->resize(1500, 950);
        QCoreApplication::processEvents();
        expectNothingClippedOrOverlapping(*m, "large");
    }
}

// Growing the window by 200 by 100 pixels must give all of that room to the grid. The grid's
// top-left stays put, About moves down with the bottom edge and the Load button keeps its exact
// rectangle.
TEST_F(MainWindowTest, TheGridTakesTheRoomAWiderWindowGives)
{
    w->setUp();
    w->show();
    w->resize(w->minimumSize());
    QCoreApplication::processEvents();
    const QRect small = inWindow(w->fileListPanel()->gridView(), *w);
    const QRect aboutSmall = inWindow(aboutButton(), *w);
    const QRect loadSmall = inWindow(loadButton(), *w);
    w->resize(w->minimumSize() + QSize(200, 100));
    QCoreApplication::processEvents();
    const QRect big = inWindow(w->fileListPanel()->gridView(), *w);
    EXPECT_EQ(big.width() - small.width(), 200);
    EXPECT_EQ(big.height() - small.height(), 100);
    EXPECT_EQ(big.topLeft(), small.topLeft());
    // About follows the bottom edge; the editor column stays where it is.
    EXPECT_EQ(inWindow(aboutButton(), *w).top() - aboutSmall.top(), 100);
    EXPECT_EQ(inWindow(loadButton(), *w), loadSmall);
}

TEST_F(MainWindowTest, TheWideLayoutGivesTheEditorsRoomToTheGridAndComesBackExactly)
{
    w->setUp();
    w->show();
    // The extra 100 pixels of width give the layout room beyond the minimum before the toggle is
    // tried.
    w->resize(w->minimumSize() + QSize(100, 0));
    QCoreApplication::processEvents();
    // Every visible control's rectangle is recorded so the return to the normal layout can be
    // compared control by control.
    QMap<QString, QRect> before;
    for (QWidget* c : visibleControls(*w))
        before[c->objectName()] = inWindow(c, *w);
    const QRect grid = inWindow(w->fileListPanel()->gridView(), *w);

    QTest::mouseClick(wideListButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(wideListButton()->text(), QStringLiteral(">"));
    // The wide layout moves the grid's left edge by 7180 twips; the normal layout at 497 has a
    // shift of 0.
    EXPECT_EQ(w->wideListLayout().shiftTwips(), 7180);
    for (QWidget* c : std::initializer_list<QWidget*>{w->folderPages(), w->patternEditor(), pane(*w, "noOptionsPane"),
                                                      loadButton(), previewButton(), renameButton(), undoButton(),
                                                      cancelButton(), aboutButton()})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    EXPECT_TRUE(control("templateBox")->isVisible());
    EXPECT_TRUE(helpButton()->isVisible());
    const QRect wide = inWindow(w->fileListPanel()->gridView(), *w);
    EXPECT_EQ(wide.right(), grid.right());
    // The grid's right edge stays put, while its left edge moves left by at least the folder
    // pages' width, give or take 20 pixels.
    EXPECT_LT(wide.left(), grid.left() - w->folderPages()->width() + 20);

    QTest::mouseClick(wideListButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->wideListLayout().shiftTwips(), 0);
    EXPECT_EQ(wideListButton()->text(), QStringLiteral("<"));
    for (QWidget* c : visibleControls(*w))
        EXPECT_EQ(inWindow(c, *w), before.value(c->objectName())) << c->objectName().toStdString();
    // Equal counts mean no control appeared or vanished with the round trip, beyond the rectangles
    // matching.
    EXPECT_EQ(visibleControls(*w).size(), before.size());
}

TEST_F(MainWindowTest, RestoringTheNormalLayoutShowsTheSelectedItemsPane)
{
    w->setUp();
    w->show();
    QTabBar* patternTabs = control<QTabBar>("patternTabs");
    auto* insertRightButton = control<QPushButton>("insertRightButton");
    auto* deleteItemButton = control<QPushButton>("deleteItemButton");
    // A counter joins the pattern, and the user selects its tab.
    test::chooseInNextMenu(QStringLiteral("<Counter>"));
    QTest::mouseClick(insertRightButton, Qt::LeftButton);
    int counterTab = -1;
    // The counter's tab is found by its tab data, the item type number, not by its position in the
    // strip.
    for (int i = 0; i < patternTabs->count(); ++i)
        if (patternTabs->tabData(i).toInt() == itemTypeNumber(PatternItemType::Counter))
            counterTab = i;
    ASSERT_GE(counterTab, 0);
    QTest::mouseClick(patternTabs, Qt::LeftButton, {}, patternTabs->tabRect(counterTab).center());
    ASSERT_EQ(patternTabs->currentIndex(), counterTab);
    // Going wide and back must show the pane of the item that was selected before, not the "no
    // options" pane.
    QTest::mouseClick(wideListButton(), Qt::LeftButton);
    QTest::mouseClick(wideListButton(), Qt::LeftButton);
    EXPECT_TRUE(pane(*w, "counterOptions")->isVisible());
    EXPECT_FALSE(pane(*w, "noOptionsPane")->isVisible());
    // Every item deleted: no item is selected.
    for (int clicks = 0; clicks < 10 && patternTabs->count() > 0; ++clicks)
        QTest::mouseClick(deleteItemButton, Qt::LeftButton);
    ASSERT_EQ(patternTabs->count(), 0);
    QTest::mouseClick(wideListButton(), Qt::LeftButton);
    QTest::mouseClick(wideListButton(), Qt::LeftButton);
    EXPECT_TRUE(pane(*w, "noOptionsPane")->isVisible());  // no item: "No options available"
    EXPECT_FALSE(pane(*w, "counterOptions")->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, ShutDownSavesThePlacementThenUnloadsTheReportWindows)
{
    w->setUp();
    w->show();
    // Setting the global lets the test check that closing clears it at 550.
    gMainWindow = w.get();
    createReportWindows(w.get());
    ASSERT_TRUE(gFailureReportWindow && gConflictReportWindow);
    // What the main window's section holds when each report window goes.
    QStringList stateWhenHidden;
    // Each report window's hide records the stored window state, so "0" at both hides shows the
    // placement was saved before either report window went.
    RecordHides hides([&] { stateWhenHidden << mainSection()[4]; });
    for (ReportWindow* r : std::initializer_list<ReportWindow*>{gFailureReportWindow.data(), gConflictReportWindow.data()}) {
        r->show();
        r->installEventFilter(&hides);
    }
    EXPECT_TRUE(w->close());
    EXPECT_EQ(stateWhenHidden, QStringList({QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_FALSE(gFailureReportWindow);
    EXPECT_FALSE(gConflictReportWindow);
    EXPECT_FALSE(gMainWindow);
    EXPECT_FALSE(w->isVisible());
    // Closing twice unloads once: the placement is not stored again.
    settingsStore().write(QStringLiteral("Windows\\Main"), QStringLiteral("WindowState"), QStringLiteral("marker"));
    w->close();
    EXPECT_EQ(mainSection()[4], QStringLiteral("marker"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, ShutDownStoresTheGeneralSettingsAndThePlacementAndTheWindowCloses)
{
    // A closing window stores the three switches, the groups whose switch is
    // on (all three on a first start) and its placement, and nothing else.
    w->setUp();
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The store is flushed, then its file is opened as INI through a separate QSettings. Keys then
    // read with "/" separators, so "Windows\Main" appears as "Windows/Main".
    settingsStore().sync();
    QSettings stored(settingsStore().fileName(), QSettings::IniFormat);
    QStringList keys = stored.allKeys();
    keys.sort();
    QStringList expected;
    for (const char* key : {"Settings/FileList/ColumnDate", "Settings/FileList/ColumnPath",
                            "Settings/FileList/ColumnSize", "Settings/FileList/ColumnType", "Settings/FileList/GroupBy",
                            "Settings/Folders/ExcludeMask", "Settings/Folders/IncludeMask",
                            "Settings/Folders/OutputFolderMode", "Settings/Folders/OutputFolderPath",
                            "Settings/Folders/OutputFolderSubfolders", "Settings/Folders/SourceFolderPath",
                            "Settings/Folders/SourceFolderSubfolders", "Settings/Save/SaveFileListOptions",
                            "Settings/Save/SaveOutputFolderOptions", "Settings/Save/SaveSourceFolderOptions",
                            "Windows/Main/MainHeight", "Windows/Main/MainLeft", "Windows/Main/MainTop",
                            "Windows/Main/MainWidth", "Windows/Main/WindowState"})
        expected << QString::fromLatin1(key);
    // The sorted list holds exactly twenty keys, so any extra or missing key fails the test.
    EXPECT_EQ(keys, expected);
}

TEST_F(MainWindowTest, PlacementRoundTripOverRestarts)
{
    QSize size;
    {
        MainWindow a;
        a.setUp();
        a.show();
        size = a.minimumSize() + QSize(60, 40);
        a.resize(size);
        a.move(30, 20);
        a.close();
    }
    const QStringList first = mainSection();
    // The left edge is stored in twips: 30 pixels times the screen's horizontal twips per pixel.
    EXPECT_EQ(first[0], QString::number(twipsFromPixels(30, screenTwipsPerPixelX())));
    // Two restarts that each read and store the placement must leave it unchanged, so the
    // conversion to and from twips is stable.
    for (int run = 0; run < 2; ++run) {
        MainWindow b;
        b.setUp();
        b.show();
        EXPECT_EQ(b.size(), size);
        EXPECT_EQ(b.pos(), QPoint(30, 20));
        b.close();
        EXPECT_EQ(mainSection(), first) << "run " << run;
    }
    {
        MainWindow c;
        c.setUp();
        c.showMaximized();
        c.close();
    }
    const QStringList maximised = mainSection();
    EXPECT_EQ(maximised[4], QStringLiteral("2"));
    // A maximised close stores state "2" but keeps the normal left, top, width and height from
    // before.
    EXPECT_EQ(maximised.mid(0, 4), first.mid(0, 4));
    MainWindow d;
    d.setUp();
    // setUp alone, before show, restores both the maximised state and the normal size underneath
    // it.
    EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(d.normalGeometry().size(), size);
}

TEST_F(MainWindowTest, AStoredPositionOffEveryScreenOpensCentred)
{
    // A left edge of -400000 twips lies off every screen, so setUp places the window at the centre
    // of the primary screen.
    settingsStore().write(QStringLiteral("Windows\\Main"), QStringLiteral("MainLeft"), QStringLiteral("-400000"));
    settingsStore().write(QStringLiteral("Windows\\Main"), QStringLiteral("MainTop"), QStringLiteral("300"));
    w->setUp();
    EXPECT_EQ(w->pos(), centredTopLeft(QGuiApplication::primaryScreen()->geometry(), w->size()));
}

TEST_F(MainWindowTest, ClosingDuringALongCommandCancelsItFirstThenCloses)
{
    w->setUp();
    w->show();
    QStringList log;
    w->runLongCommand(LongCommand::Rename, "Form1.bnRename_Click", [&] {
        gCancel = false;
        for (int row = 0; row < 1000 && !gCancel; ++row) {
            if (row == 3)  // the user presses the close box while events are pumped
                QMetaObject::invokeMethod(w.get(), &QWidget::close, Qt::QueuedConnection);
            QCoreApplication::processEvents();  // the loop's event pump
            log << QStringLiteral("row");
            // Nothing is torn down or stored under the loop.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(mainSection()[4], QStringLiteral("<absent>"));
        }
        log << QStringLiteral("loop ended");
        return CommandOutcome::Cancelled;
    });
    EXPECT_TRUE(gCancel);
    // Rows 0 to 3 each log once. The close queued in row 3 is delivered by that row's
    // processEvents and sets gCancel, so the loop ends after four rows.
    EXPECT_EQ(log, QStringList({QStringLiteral("row"), QStringLiteral("row"), QStringLiteral("row"),
                                QStringLiteral("row"), QStringLiteral("loop ended")}));
    // While the handler ran, the close only set gCancel. The window closes on the next
    // processEvents, and only then is the placement stored as "0".
    EXPECT_TRUE(w->isVisible());  // closes once the handler has returned
    EXPECT_FALSE(w->closePending());
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(mainSection()[4], QStringLiteral("0"));  // unloaded then
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, ACommandStoppedByAnErrorLeavesAUsableWindow)
{
    w->setUp();
    w->show();
    // The handler never returns normally; raiseError ends it, and the run reports Failed with one
    // error naming the handler. The cursor, the busy state and the controls are all restored.
    const CommandOutcome outcome =
        w->runLongCommand(LongCommand::Preview, "Form1.bnPreview_Click", []() -> CommandOutcome {
            raiseError(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        });
    EXPECT_EQ(outcome, CommandOutcome::Failed);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnPreview_Click")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(previewButton()->isEnabled());
    EXPECT_TRUE(w->folderPages()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());
}

TEST_F(MainWindowTest, HelpOpensTheShippedManualAsAFileUrlOrSaysWhyItCannot)
{
    QList<QUrl> opened;
    auto saved = MainWindow::urlOpener();
    // The recorder stands in for the desktop and counts each URL; the saved opener is put back at
    // 719.
    MainWindow::urlOpener() = [&](const QUrl& u) {
        opened << u;
        return true;
    };
    // A folder name that would change a command line means nothing in a URL.
    const QString manual = dir.write(QStringLiteral("my help; rm -rf x/\"index\".html"), "<html></html>");
    w->show();
    w->setHelpFile(manual);
    QTest::mouseClick(helpButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(manual));
    EXPECT_EQ(opened[0].toLocalFile(), manual);
    EXPECT_TRUE(errors.isEmpty());

    EXPECT_TRUE(prompts.shown.isEmpty());

    // A missing manual and a desktop without a viewer are the machine's
    // state: a message naming the manual's path, no error report.
    const QString missing = dir.file(QStringLiteral("missing.html"));
    w->setHelpFile(missing);
    QTest::mouseClick(helpButton(), Qt::LeftButton);
    // A missing manual is caught before any open, so the recorder still holds one URL and a
    // message names the path.
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The manual was not found at\n") + missing);

    // An opener that returns false leads to an exclamation message with the manual's path, not an
    // error report.
    MainWindow::urlOpener() = [](const QUrl&) { return false; };  // no viewer
    w->setHelpFile(manual);
    QTest::mouseClick(helpButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("No viewer for the manual was found on this computer. The "
                                                    "manual is at\n") +
                                         manual + QStringLiteral("\nOpen it in a web browser."));
    EXPECT_EQ(prompts.shown[1].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(helpButton()->isEnabled());
    MainWindow::urlOpener() = saved;
}

TEST(HelpFile, AnInstalledProgramLooksInItsDataFolder)
{
    // No manual beside this test program, as beside an installed one: Help
    // looks where the install rules put it, from the program's folder.
    const QString folder = QCoreApplication::applicationDirPath();
    ASSERT_FALSE(QFileInfo::exists(folder + QStringLiteral("/help/index.html")));
    // With no manual beside the program, the path is resolved from the program's folder. For
    // example, a program in /opt/b/bin looks in /opt/b/share/brindle/help/index.html after
    // cleanPath.
    EXPECT_EQ(defaultHelpFile(), QDir::cleanPath(folder + QStringLiteral("/../share/brindle/help/index.html")));
}

TEST(HelpFile, ShipsBesideTheProgram)
{
    EXPECT_TRUE(defaultHelpFile().endsWith(QStringLiteral("/help/index.html")));
    // The build copies the manual beside the program.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(QStringLiteral(BRINDLE_EXECUTABLE)).absolutePath() +
                                  QStringLiteral("/help/index.html")));
}

}  // namespace
