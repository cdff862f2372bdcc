/*
 * Tests how windows save and restore their position, size and maximised state through the settings
 * store, and how a common font is copied from a font container to controls. Each fixture test
 * writes to its own temporary settings file. Placement is stored in twips, so the expected values
 * convert pixels with the screen's twips-per-pixel factors. When nothing usable is stored,
 * restoring centres the window at a default size; a stored spot that is off every screen is also
 * centred, and a dialog keeps its own size hint.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "app/settings_store.h"
#include "app/widgets/window_config.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

class WindowConfig : public ::testing::Test {
protected:
    void SetUp() override { resetSettingsStore(dir.file(QStringLiteral("s.ini"))); }
    void TearDown() override { resetSettingsStore(); }

    // Returns the five placement keys of a window's section in a fixed order (0 left, 2 width, 4
    // state), with "<absent>" for a missing key, so whole records can be compared.
    QStringList stored(PlacementWindow w)
    {
        QStringList out;
        const QString sec = placementSection(w);
        for (const char* k : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "WindowState"})
            out << settingsStore().read(sec, QString::fromLatin1(k), QStringLiteral("<absent>"));
        return out;
    }
    // Centring is checked against the full geometry of the primary screen, not its available part.
    QRect screen() const { return QGuiApplication::primaryScreen()->geometry(); }

    test::TempDir dir;
};

TEST_F(WindowConfig, SavedReopenedSavedAgainKeepsTheSameValues)
{
    // At 96 dpi this factor is 15, so the 40 px left edge is stored as 600 twips.
    const double tx = screenTwipsPerPixelX();
    {
        QWidget w;
        w.resize(500, 300);
        w.move(40, 30);
        w.show();
        // The widget is destroyed at the end of the block, so only the stored values carry over to
        // the restores.
        saveWindowPlacement(&w, PlacementWindow::FileErrorReport);
    }
    const QStringList first = stored(PlacementWindow::FileErrorReport);
    EXPECT_EQ(first[0], QString::number(twipsFromPixels(40, tx)));
    EXPECT_EQ(first[2], QString::number(twipsFromPixels(500, tx)));
    EXPECT_EQ(first[4], QStringLiteral("0"));
    // Three round trips check that restoring and saving again never drifts by a pixel through
    // rounding.
    for (int run = 0; run < 3; ++run) {
        QWidget w;
        restoreWindowPlacement(&w, PlacementWindow::FileErrorReport);
        w.show();
        EXPECT_EQ(w.size(), QSize(500, 300));
        EXPECT_EQ(w.pos(), QPoint(40, 30));
        saveWindowPlacement(&w, PlacementWindow::FileErrorReport);
        EXPECT_EQ(stored(PlacementWindow::FileErrorReport), first) << "run " << run;
    }
}

TEST_F(WindowConfig, NoStoredPositionCentresAtTheDefaultSize)
{
    QWidget w;
    restoreWindowPlacement(&w, PlacementWindow::FileConflictReport);
    const QSize expected(pixelsFromTwips(9705, screenTwipsPerPixelX()), pixelsFromTwips(8580, screenTwipsPerPixelY()));
    EXPECT_EQ(w.size(), expected);
    EXPECT_EQ(w.pos(), centredTopLeft(screen(), expected));
}

TEST_F(WindowConfig, APositionOffEveryScreenIsCentred)
{
    const QString sec = placementSection(PlacementWindow::FileErrorReport);
    // A left of 900000 twips lies far to the right of any usual screen, so the stored position is
    // dropped and the window is centred at its stored size.
    settingsStore().write(sec, QStringLiteral("MainLeft"), QStringLiteral("900000"));
    settingsStore().write(sec, QStringLiteral("MainTop"), QStringLiteral("-90000"));
    settingsStore().write(sec, QStringLiteral("MainWidth"), QStringLiteral("6000"));
    settingsStore().write(sec, QStringLiteral("MainHeight"), QStringLiteral("4500"));
    QWidget w;
    restoreWindowPlacement(&w, PlacementWindow::FileErrorReport);
    EXPECT_EQ(w.size(), QSize(pixelsFromTwips(6000, screenTwipsPerPixelX()), pixelsFromTwips(4500, screenTwipsPerPixelY())));
    EXPECT_EQ(w.pos(), centredTopLeft(screen(), w.size()));
    // A position that is on screen is kept as it is.
    settingsStore().write(sec, QStringLiteral("MainLeft"), QStringLiteral("1500"));
    settingsStore().write(sec, QStringLiteral("MainTop"), QStringLiteral("750"));
    QWidget v;
    restoreWindowPlacement(&v, PlacementWindow::FileErrorReport);
    // At 15 twips per pixel, 1500 and 750 twips come back as the point (100, 50).
    EXPECT_EQ(v.pos(), QPoint(pixelsFromTwips(1500, screenTwipsPerPixelX()), pixelsFromTwips(750, screenTwipsPerPixelY())));
}

TEST_F(WindowConfig, MaximisedIsRestoredOverTheLastNormalPlace)
{
    {
        QWidget w;
        w.setGeometry(60, 45, 400, 300);
        w.show();
        saveWindowPlacement(&w, PlacementWindow::FileErrorReport);
        // Saving again while maximised changes only the state, so the width stored from the normal
        // window stays.
        w.showMaximized();
        saveWindowPlacement(&w, PlacementWindow::FileErrorReport);
    }
    const QStringList s = stored(PlacementWindow::FileErrorReport);
    EXPECT_EQ(s[4], QStringLiteral("2"));
    EXPECT_EQ(s[2], QString::number(twipsFromPixels(400, screenTwipsPerPixelX())));
    QWidget again;
    restoreWindowPlacement(&again, PlacementWindow::FileErrorReport);
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    // normalGeometry keeps the 400 by 300 size the window returns to when it leaves the maximised
    // state.
    EXPECT_EQ(again.normalGeometry().size(), QSize(400, 300));
}

TEST_F(WindowConfig, AMinimisedWindowStoresNothing)
{
    QWidget w;
    // The window is minimised and never shown, and saving then writes no key at all.
    w.setWindowState(Qt::WindowMinimized);
    saveWindowPlacement(&w, PlacementWindow::About);
    EXPECT_TRUE(settingsStore().keys(placementSection(PlacementWindow::About)).isEmpty());
}

TEST_F(WindowConfig, DialogsKeepTheirOwnSizeAndAreCentredByIt)
{
    QWidget dlg;
    auto* l = new QVBoxLayout(&dlg);
    l->addWidget(new QLabel(QStringLiteral("A dialog with a sizeable caption in it")));
    l->addWidget(new QPushButton(QStringLiteral("OK")));
    // Template is a dialog, so the size comes from its layout's size hint and not from the store.
    restoreWindowPlacement(&dlg, PlacementWindow::Template);
    EXPECT_EQ(dlg.size(), dlg.sizeHint());
    EXPECT_EQ(dlg.pos(), centredTopLeft(screen(), dlg.size()));
}

TEST(CommonFont, EveryControlGetsTheContainersFont)
{
    // The platform sans font is 8.25 points, normal weight, with no style flags.
    const QFont sans = platformSansFont();
    EXPECT_DOUBLE_EQ(sans.pointSizeF(), 8.25);
    EXPECT_EQ(sans.weight(), QFont::Normal);
    EXPECT_FALSE(sans.italic() || sans.underline() || sans.strikeOut());

    QLabel container(QStringLiteral("FONT CONTAINER"));
    QFont f = sans;
    f.setPointSizeF(13);  // unlike any default, so the copy is seen
    container.setFont(f);
    // Registering the container makes its font the one applyCommonFont copies to each child
    // control.
    setFontContainer(&container);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* label = new QLabel(QStringLiteral("Label"));
    auto* button = new QPushButton(QStringLiteral("Button"));
    auto* field = new QLineEdit;
    l->addWidget(label);
    l->addWidget(button);
    l->addWidget(field);
    applyCommonFont(&w);
    for (QWidget* c : std::initializer_list<QWidget*>{label, button, field}) {
        EXPECT_DOUBLE_EQ(c->font().pointSizeF(), 13.0) << c->metaObject()->className();
        EXPECT_EQ(c->font().family(), f.family());
    }
    // Without a container the font falls back to the 8.25-point platform font.
    setFontContainer(nullptr);
    EXPECT_DOUBLE_EQ(fontContainerFont().pointSizeF(), 8.25);
    applyCommonFont(nullptr);  // nothing to do, and no failure
}

}  // namespace
