// The About box as a user meets it: opened by the main window's About button,
// its texts and logo, its two links, its place kept between showings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/error.h"
#include "app/settings_store.h"
#include "app/widgets/about_box.h"
#include "app/widgets/window_config.h"
#include "dialog_checks.h"
#include "mainwindow/widgets/main_window.h"
#include "support/fake_prompts.h"
#include "support/recording_desktop.h"
#include "support/temp_dir.h"
#include "support/widgets/ui_answers.h"

namespace brindle {
namespace {

using test::clickOn;
using test::controlOf;

// Each test gets a settings store in its own temporary folder and collects every reported error.
// TearDown fails the test if any error arrived, then clears the sink and restores the default
// store.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        // The sink captures this, so it is removed in TearDown before the fixture is destroyed.
        setErrorSink([this](const QString& t) { errors << t; });
    }
    void TearDown() override
    {
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        setErrorSink(nullptr);
        resetSettingsStore();
    }

    // Returns an empty string for a missing label; controlOf has already recorded the failure.
    static QString textOf(const QWidget& window, const char* name)
    {
        const QLabel* label = controlOf<QLabel>(window, name);
        return label ? label->text() : QString();
    }

    test::TempDir dir;
    test::FakePrompts prompts;
    test::RecordingDesktop desktop;
    QStringList errors;
};

TEST_F(AboutBoxTest, ShowsNameVersionRightsAndBothAddresses)
{
    AboutBox about;
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Brindle"));
    EXPECT_EQ(textOf(about, "versionLabel"), QStringLiteral("Version 3.0"));
    EXPECT_EQ(textOf(about, "rightsNoticeLabel"), QStringLiteral("Copyright \u00A9 2026 the makers of Brindle"));
    EXPECT_EQ(textOf(about, "rightsReservedLabel"), QStringLiteral("All rights reserved by the makers of Brindle."));
    EXPECT_EQ(textOf(about, "websiteLabel"), QStringLiteral("Website:"));
    EXPECT_EQ(textOf(about, "webPageLink"), QStringLiteral("https://brindle.example"));
    EXPECT_EQ(textOf(about, "technicalSupportLabel"), QStringLiteral("Technical support:"));
    EXPECT_EQ(textOf(about, "supportMailLink"), QStringLiteral("support@brindle.example"));
    EXPECT_EQ(controlOf<QPushButton>(about, "okButton")->text(), QStringLiteral("OK"));
}

// The logo pixmap must load (the message names the SVG image plugin) and be mostly opaque, with
// more red than blue at its centre. A grab of the whole box must then show the same colour at the
// matching point, proving the label really paints it.
TEST_F(AboutBoxTest, TheLogoIsTheProgramsOwnImage)
{
    AboutBox about;
    about.show();
    const QLabel* logo = controlOf<QLabel>(about, "logoLabel");
    ASSERT_NE(logo, nullptr);
    const QImage image = logo->pixmap().toImage();
    ASSERT_FALSE(image.isNull()) << "the SVG image plugin did not load the logo";
    // The tile's brown is in the middle of the drawn logo.
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_GT(centre.alpha(), 200);
    EXPECT_GT(centre.red(), centre.blue());
    // And the box as a whole shows it.
    const QImage shot = about.grab().toImage();
    // Maps the pixmap's centre into box coordinates: the label's top-left within the box, plus its
    // left margin and half the image width across, and half the label's height down. Multiplying
    // by devicePixelRatio gives pixels of the grabbed image.
    const QPoint inShot = logo->mapTo(&about, logo->rect().topLeft()) +
                          QPoint(logo->contentsMargins().left() + image.width() / 2, logo->height() / 2);
    EXPECT_EQ(shot.pixelColor(inShot * shot.devicePixelRatio()).rgb(), centre.rgb());
}

// A WebPageAddress stored in settings replaces the shown web link. Each link click sends one link
// request, and the support link becomes a mailto with subject "Brindle v3.0". A no-association
// result on the web link shows no message and leaves the box open.
TEST_F(AboutBoxTest, TheLinksOpenTheWebPageAndAMailToSupport)
{
    settingsStore().write(QStringLiteral("Settings"), QStringLiteral("WebPageAddress"),
                          QStringLiteral("https://example.org/brindle?from=about"));
    AboutBox about;
    about.show();
    EXPECT_EQ(textOf(about, "webPageLink"), QStringLiteral("https://example.org/brindle?from=about"));
    clickOn(controlOf(about, "webPageLink"));
    clickOn(controlOf(about, "supportMailLink"));
    using Call = test::RecordingDesktop::Call;
    EXPECT_EQ(desktop.calls,
              QList<Call>({{QStringLiteral("link"), QStringLiteral("https://example.org/brindle?from=about")},
                           {QStringLiteral("link"), QStringLiteral("mailto:support@brindle.example?Subject=Brindle%20v3.0")}}));
    // A desktop that opens nothing changes nothing either.
    desktop.linkResult = platform::kShellNoAssociation;
    clickOn(controlOf(about, "webPageLink"));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(about.isVisible());
}

// Two presses of the About button each open a new modal AboutBox whose parent is the main window.
// The first is moved by (37, 23) and closed with Enter on its focused OK button. The second opens
// where the first was left and is closed with Escape. After each, no modal widget remains.
TEST_F(AboutBoxTest, TheAboutButtonOpensANewModalBoxEachTimeAtThePlaceTheLastOneWasLeft)
{
    MainWindow w;
    w.setUp();
    w.show();
    auto* aboutButton = controlOf<QPushButton>(w, "aboutButton");
    QPoint leftAt;
    const AboutBox* first = nullptr;
    // The handler runs while the box is open, before clickOn returns; that is why first and leftAt
    // are set by the time they are checked.
    test::answerNextDialog<AboutBox>([&](AboutBox& box) {
        first = &box;
        EXPECT_EQ(box.parentWidget(), &w);
        EXPECT_TRUE(box.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        box.move(box.pos() + QPoint(37, 23));
        leftAt = box.pos();
        // Enter, where the box keeps its keyboard focus as it opens.
        EXPECT_EQ(box.focusWidget(), controlOf(box, "okButton"));
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    });
    clickOn(aboutButton);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QString section = placementSection(PlacementWindow::About);
    // The left edge is stored in twips: the pixel x converted through the screen's twips per
    // pixel, the same conversion storePosition uses.
    EXPECT_EQ(settingsStore().read(section, QStringLiteral("MainLeft")),
              QString::number(twipsFromPixels(leftAt.x(), screenTwipsPerPixelX())));

    bool answered = false;
    test::answerNextDialog<AboutBox>([&](AboutBox& box) {
        answered = true;
        EXPECT_EQ(box.pos(), leftAt);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    clickOn(aboutButton);
    EXPECT_TRUE(answered);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Closing with close() rather than OK still stores the moved position, and writes WindowState "0"
// under the Windows\About section.
TEST_F(AboutBoxTest, RestoresAStoredPositionAndStoresAMovedOneWhenClosedByTheCloseBox)
{
    test::storePosition(PlacementWindow::About, QPoint(200, 100));
    AboutBox about;
    about.show();
    EXPECT_EQ(about.pos(), QPoint(200, 100));
    about.move(60, 45);
    about.close();
    EXPECT_EQ(test::storedPosition(PlacementWindow::About), QPoint(60, 45));
    EXPECT_EQ(settingsStore().read(QStringLiteral("Windows\\About"), QStringLiteral("WindowState")),
              QStringLiteral("0"));
}

// The box must reach at least 90 percent of its designed size as converted by pixelsAcross and
// pixelsDown. Every caption must fit, and the OK button must use commonFont.
TEST_F(AboutBoxTest, NoCaptionIsClippedAtTheDesignedSize)
{
    AboutBox about;
    about.show();
    EXPECT_GE(about.width(), pixelsAcross(5325) * 9 / 10) << about.width();
    EXPECT_GE(about.height(), pixelsDown(5655) * 9 / 10) << about.height();
    test::expectNoCaptionClipped(about);
    EXPECT_EQ(controlOf(about, "okButton")->font(), commonFont());
}

}  // namespace
}  // namespace brindle
