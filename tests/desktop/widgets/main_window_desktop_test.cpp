// The main window under a window manager: a stored size larger than the
// screen fits it with the frame the window manager adds.
#include <QStatusBar>

#include "desktop_fixture.h"
#include "mainwindow/widgets/main_window_fixture.h"

namespace brindle::test {
namespace {

class DesktopMainWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SKIP_WITHOUT_DESKTOP();
    }

    // The control's place on the screen.
    static QRect onScreen(const QWidget* control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); }
};

TEST_F(DesktopMainWindow, AStoredSizeLargerThanTheScreenFitsItWithTheFrame)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        const char* left;  // "" : none stored
        const char* top;
        const char* width;
        const char* height;
    };
    const Case cases[] = {
        {"far too large, no place stored", "", "", "60000", "30000"},
        {"far too large, at the top left", "0", "0", "60000", "30000"},
        {"as high as the screen, placed low", "1500", "6000", "16000", "11520"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.reset();
        resetSettingsStore(dir.file(QStringLiteral("%1.ini").arg(QString::fromLatin1(c.what))));
        const QString section = QStringLiteral("Windows\\Main");
        if (*c.left) {
            settingsStore().write(section, QStringLiteral("MainLeft"), QString::fromLatin1(c.left));
            settingsStore().write(section, QStringLiteral("MainTop"), QString::fromLatin1(c.top));
        }
        settingsStore().write(section, QStringLiteral("MainWidth"), QString::fromLatin1(c.width));
        settingsStore().write(section, QStringLiteral("MainHeight"), QString::fromLatin1(c.height));
        w = std::make_unique<MainWindow>();
        w->setUp();
        showFramed(w.get());
        // The title bar is part of what must fit.
        EXPECT_LT(w->frameGeometry().top(), w->geometry().top());
        EXPECT_TRUE(room.contains(w->frameGeometry())) << ::testing::PrintToString(w->frameGeometry());
        EXPECT_TRUE(room.contains(onScreen(w->statusBar()))) << ::testing::PrintToString(onScreen(w->statusBar()));
        EXPECT_TRUE(room.contains(onScreen(aboutButton())));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace brindle::test
