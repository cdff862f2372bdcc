// The main window on a screen smaller than the one its size was stored on
// (a laptop after a large monitor): it fits the screen, so that its bottom
// row and status bar show. This program runs on a 1024 x 600 screen.
#include <QScreen>
#include <QStatusBar>

#include "main_window_fixture.h"

namespace brindle::test {
namespace {

TEST_F(MainWindowTest, AStoredSizeLargerThanTheScreenShrinksToFitIt)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(room.size(), QSize(1024, 600)) << "the program's screen";
    const StoredMainPlacement cases[] = {
        {"written on a 1920 x 1200 screen", "0", "0", "28800", "18000"},
        {"the right size, placed too low", "1500", "6000", "14400", "8250"},
        {"too large and placed on the far side", "9000", "4500", "24000", "12000"},
    };
    for (const StoredMainPlacement& c : cases) {
        SCOPED_TRACE(c.what);
        storeMainPlacement(c, dir);
        w = std::make_unique<MainWindow>();
        w->setUp();
        w->show();
        QCoreApplication::processEvents();
        EXPECT_LE(w->maximumHeight(), room.height());
        EXPECT_TRUE(room.contains(w->frameGeometry())) << w->frameGeometry().x() << "," << w->frameGeometry().y()
                                                       << " " << w->frameGeometry().width() << "x"
                                                       << w->frameGeometry().height();
        // The status bar and the bottom row are on the screen.
        const QRect statusBar(w->statusBar()->mapToGlobal(QPoint(0, 0)), w->statusBar()->size());
        EXPECT_TRUE(room.contains(statusBar));
        const QRect about(aboutButton()->mapToGlobal(QPoint(0, 0)), aboutButton()->size());
        EXPECT_TRUE(room.contains(about));
        // The user cannot drag it larger than the screen either.
        w->resize(3000, 3000);
        EXPECT_LE(w->height(), room.height());
        EXPECT_LE(w->width(), room.width());
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace brindle::test
