#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>

#include "app/widgets/window_config.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "main_window_fixture.h"
#include "rules/widgets/pattern_editor.h"

using namespace brindle;
using brindle::test::MainWindowTest;

namespace {

QStringList mainSection()
{
    QStringList out;
    for (const char* k : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "WindowState"})
        out << settingsStore().read(QStringLiteral("Windows\\Main"), QString::fromLatin1(k), QStringLiteral("<absent>"));
    return out;
}

// The window's own controls inside Picture1 that the user can see, by name.
QList<QWidget*> visibleControls(MainWindow& w)
{
    static const QStringList containers = {QStringLiteral("leftColumn"), QStringLiteral("pageSourceFolder"),
                                           QStringLiteral("pageOutputFolder"), QStringLiteral("pageSettings")};
    QList<QWidget*> out;
    for (QWidget* c : w.Picture1->findChildren<QWidget*>()) {
        const QString n = c->objectName();
        if (n.isEmpty() || n.startsWith(QStringLiteral("qt_")) || containers.contains(n) || !c->isVisibleTo(&w))
            continue;
        out << c;
    }
    return out;
}

QGroupBox* pane(MainWindow& w, const char* name) { return w.findChild<QGroupBox*>(QString::fromLatin1(name)); }

QRect inWindow(QWidget* c, MainWindow& w) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); }

void expectNothingClippedOrOverlapping(MainWindow& w, const char* when)
{
    const QList<QWidget*> controls = visibleControls(w);
    ASSERT_GT(controls.size(), 10) << when;
    for (QWidget* c : controls) {
        const bool captioned = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c) ||
                               qobject_cast<QGroupBox*>(c);
        if (!captioned)
            continue;
        if (c->minimumWidth() == c->maximumWidth()) {
            // A deliberately narrow button: its caption must still fit in it.
            auto* b = qobject_cast<QPushButton*>(c);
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
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            EXPECT_FALSE(inWindow(a, w).intersects(inWindow(b, w)))
                << when << ": " << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
    // Tab captions are drawn whole.
    QTabBar* tabs = w.TabControl2->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
            << when << ": tab " << i;
}

TEST_F(MainWindowTest, NoCaptionIsClippedAndNothingOverlapsAtMinimumAndLargeSizes)
{
    for (bool skin : {true, false}) {
        auto m = std::make_unique<MainWindow>();
        m->hooks.restoreSettings = [skin](MainWindow& mw) { mw.chEnableSkin->setChecked(skin); };
        m->Form_Load();
        m->show();
        m->resize(m->minimumSize());
        QCoreApplication::processEvents();
        expectNothingClippedOrOverlapping(*m, skin ? "minimum, skin" : "minimum, no skin");
        // The layout toggle stays a tall strip whatever the skin's button rules say.
        EXPECT_EQ(m->bnWideFileList->height(), pixelsFromTwips(2295, screenTwipsPerPixelY()));
        m->bnWideFileList_Click();
        QCoreApplication::processEvents();
        expectNothingClippedOrOverlapping(*m, "minimum, wide");
        m->bnWideFileList_Click();
        m->resize(1500, 950);
        QCoreApplication::processEvents();
        expectNothingClippedOrOverlapping(*m, "large");
    }
}

TEST_F(MainWindowTest, TheGridTakesTheRoomAWiderWindowGives)
{
    w->Form_Load();
    w->show();
    w->resize(w->minimumSize());
    QCoreApplication::processEvents();
    const QRect small = inWindow(w->fileListPanel()->gridView(), *w);
    const QRect aboutSmall = inWindow(w->bnAbout, *w);
    const QRect loadSmall = inWindow(w->bnLoadFileList, *w);
    w->resize(w->minimumSize() + QSize(200, 100));
    QCoreApplication::processEvents();
    const QRect big = inWindow(w->fileListPanel()->gridView(), *w);
    EXPECT_EQ(big.width() - small.width(), 200);
    EXPECT_EQ(big.height() - small.height(), 100);
    EXPECT_EQ(big.topLeft(), small.topLeft());
    // About follows the bottom edge; the editor column stays where it is.
    EXPECT_EQ(inWindow(w->bnAbout, *w).top() - aboutSmall.top(), 100);
    EXPECT_EQ(inWindow(w->bnLoadFileList, *w), loadSmall);
}

TEST_F(MainWindowTest, TheWideLayoutGivesTheEditorsRoomToTheGridAndComesBackExactly)
{
    w->Form_Load();
    w->show();
    w->resize(w->minimumSize() + QSize(100, 0));
    QCoreApplication::processEvents();
    QMap<QString, QRect> before;
    for (QWidget* c : visibleControls(*w))
        before[c->objectName()] = inWindow(c, *w);
    const QRect grid = inWindow(w->fileListPanel()->gridView(), *w);

    w->bnWideFileList_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->bnWideFileList->text(), QStringLiteral(">"));
    EXPECT_EQ(gWideListShift, 7180);
    for (QWidget* c : std::initializer_list<QWidget*>{w->TabControl2, w->patternEditor(), pane(*w, "noOptionsPane"),
                                                      w->bnLoadFileList, w->bnPreview, w->bnRename, w->bnUndo,
                                                      w->bnCancel, w->bnAbout})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_TRUE(w->bnHelp->isVisible());
    const QRect wide = inWindow(w->fileListPanel()->gridView(), *w);
    EXPECT_EQ(wide.right(), grid.right());
    EXPECT_LT(wide.left(), grid.left() - w->TabControl2->width() + 20);

    w->bnWideFileList_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(gWideListShift, 0);
    EXPECT_EQ(w->bnWideFileList->text(), QStringLiteral("<"));
    for (QWidget* c : visibleControls(*w))
        EXPECT_EQ(inWindow(c, *w), before.value(c->objectName())) << c->objectName().toStdString();
    EXPECT_EQ(visibleControls(*w).size(), before.size());
}

TEST_F(MainWindowTest, RestoringTheNormalLayoutShowsTheSelectedItemsPane)
{
    QTabBar* patternTabs = w->patternEditor()->findChild<QTabBar*>(QStringLiteral("patternTabs"));
    patternTabs->addTab(QStringLiteral("<Counter>"));
    patternTabs->setTabData(0, 5);
    w->Form_Load();
    w->show();
    w->bnWideFileList_Click();
    w->bnWideFileList_Click();
    EXPECT_TRUE(pane(*w, "counterOptions")->isVisible());
    EXPECT_FALSE(pane(*w, "noOptionsPane")->isVisible());
    patternTabs->removeTab(0);
    w->bnWideFileList_Click();
    w->bnWideFileList_Click();
    EXPECT_TRUE(pane(*w, "noOptionsPane")->isVisible());  // no item: "No options available"
}

TEST_F(MainWindowTest, ShutDownSavesSettingsThenPlacementThenUnloadsTheReports)
{
    QStringList order;
    w->hooks.saveSettings = [&](MainWindow&) {
        order << QStringLiteral("settings");
        EXPECT_EQ(mainSection()[4], QStringLiteral("<absent>"));
    };
    w->hooks.unloadReportWindows = [&](MainWindow&) {
        order << QStringLiteral("reports");
        EXPECT_EQ(mainSection()[4], QStringLiteral("0"));
    };
    w->Form_Load();
    w->show();
    gMainWindow = w.get();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(order, QStringList({QStringLiteral("settings"), QStringLiteral("reports")}));
    EXPECT_FALSE(gMainWindow);
    EXPECT_FALSE(w->isVisible());
    w->close();  // closing twice unloads once
    EXPECT_EQ(order.size(), 2);
}

TEST_F(MainWindowTest, AFailedShutDownStepIsReportedAndTheWindowClosesAllTheSame)
{
    bool reportsUnloaded = false;
    w->hooks.saveSettings = [](MainWindow&) { raiseError(kErrPathNotFound, QStringLiteral("Path not found")); };
    w->hooks.unloadReportWindows = [&](MainWindow&) { reportsUnloaded = true; };
    w->Form_Load();
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Call Stack: Form1.Form_Unload(Cancel=0) ")));
    EXPECT_FALSE(reportsUnloaded);
    EXPECT_EQ(mainSection()[4], QStringLiteral("<absent>"));
}

TEST_F(MainWindowTest, PlacementRoundTripOverRestarts)
{
    QSize size;
    {
        MainWindow a;
        a.Form_Load();
        a.show();
        size = a.minimumSize() + QSize(60, 40);
        a.resize(size);
        a.move(30, 20);
        a.close();
    }
    const QStringList first = mainSection();
    EXPECT_EQ(first[0], QString::number(twipsFromPixels(30, screenTwipsPerPixelX())));
    for (int run = 0; run < 2; ++run) {
        MainWindow b;
        b.Form_Load();
        b.show();
        EXPECT_EQ(b.size(), size);
        EXPECT_EQ(b.pos(), QPoint(30, 20));
        b.close();
        EXPECT_EQ(mainSection(), first) << "run " << run;
    }
    {
        MainWindow c;
        c.Form_Load();
        c.showMaximized();
        c.close();
    }
    const QStringList maximised = mainSection();
    EXPECT_EQ(maximised[4], QStringLiteral("2"));
    EXPECT_EQ(maximised.mid(0, 4), first.mid(0, 4));
    MainWindow d;
    d.Form_Load();
    EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(d.normalGeometry().size(), size);
}

TEST_F(MainWindowTest, AStoredPositionOffEveryScreenOpensCentred)
{
    settingsStore().write(QStringLiteral("Windows\\Main"), QStringLiteral("MainLeft"), QStringLiteral("-400000"));
    settingsStore().write(QStringLiteral("Windows\\Main"), QStringLiteral("MainTop"), QStringLiteral("300"));
    w->Form_Load();
    EXPECT_EQ(w->pos(), centredTopLeft(QGuiApplication::primaryScreen()->geometry(), w->size()));
}

TEST_F(MainWindowTest, ClosingDuringALongCommandCancelsItFirstThenCloses)
{
    QStringList log;
    w->hooks.saveSettings = [&](MainWindow&) { log << QStringLiteral("unload"); };
    w->hooks.rename = [&](MainWindow& m) {
        m.runLongCommand(LongCommand::Rename, "Form1.bnRename_Click", [&] {
            gCancel = false;
            for (int row = 0; row < 1000 && !gCancel; ++row) {
                if (row == 3)  // the user presses the close box while events are pumped
                    QMetaObject::invokeMethod(&m, &QWidget::close, Qt::QueuedConnection);
                QCoreApplication::processEvents();  // the loop's event pump
                log << QStringLiteral("row");
                EXPECT_TRUE(m.isVisible());  // nothing is torn down under the loop
            }
            log << QStringLiteral("loop ended");
            return CommandOutcome::Cancelled;
        });
    };
    w->Form_Load();
    w->show();
    w->bnRename_Click();
    EXPECT_TRUE(gCancel);
    EXPECT_EQ(log, QStringList({QStringLiteral("row"), QStringLiteral("row"), QStringLiteral("row"),
                                QStringLiteral("row"), QStringLiteral("loop ended")}));
    EXPECT_TRUE(w->isVisible());  // closes once the handler has returned
    EXPECT_FALSE(w->closePending());
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(log.last(), QStringLiteral("unload"));
    EXPECT_EQ(log.count(QStringLiteral("unload")), 1);
}

TEST_F(MainWindowTest, ACommandStoppedByAnErrorLeavesAUsableWindow)
{
    w->hooks.preview = [](MainWindow& m) {
        m.runLongCommand(LongCommand::Preview, "Form1.bnPreview_Click", []() -> CommandOutcome {
            raiseError(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        });
    };
    w->Form_Load();
    w->show();
    w->bnPreview_Click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnPreview_Click")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(w->bnPreview->isEnabled());
    EXPECT_TRUE(w->TabControl2->isEnabled());
    EXPECT_FALSE(w->bnCancel->isEnabled());
}

TEST_F(MainWindowTest, HelpOpensTheShippedManualAsAFileUrl)
{
    QList<QUrl> opened;
    auto saved = MainWindow::urlOpener();
    MainWindow::urlOpener() = [&](const QUrl& u) {
        opened << u;
        return true;
    };
    // A folder name that would change a command line means nothing in a URL.
    const QString manual = dir.write(QStringLiteral("my help; rm -rf x/\"index\".html"), "<html></html>");
    w->setHelpFile(manual);
    w->bnHelp_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(manual));
    EXPECT_EQ(opened[0].toLocalFile(), manual);
    EXPECT_TRUE(errors.isEmpty());

    w->setHelpFile(dir.file(QStringLiteral("missing.html")));
    w->bnHelp_Click();
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.bnHelp_Click")));

    MainWindow::urlOpener() = [](const QUrl&) { return false; };  // no viewer
    w->setHelpFile(manual);
    w->bnHelp_Click();
    EXPECT_EQ(errors.size(), 2);
    MainWindow::urlOpener() = saved;
}

TEST(HelpFile, ShipsBesideTheProgram)
{
    EXPECT_TRUE(defaultHelpFile().endsWith(QStringLiteral("/help/index.html")));
    // The build copies the manual beside the program.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(QStringLiteral(BRINDLE_EXECUTABLE)).absolutePath() +
                                  QStringLiteral("/help/index.html")));
}

}  // namespace
