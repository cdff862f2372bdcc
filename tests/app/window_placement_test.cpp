/*
 * Tests the placement arithmetic and the stored placement records without any widget. Pixels
 * convert to twips through a twips-per-pixel factor taken from the screen resolution, 15 at 96
 * dpi. Stored numbers are parsed strictly, and a damaged value falls back to a default instead of
 * failing. Each window has its own section under "Windows" in the settings store, with a default
 * size where it has one, a flag for whether its size is kept, and for dialogs the handler names
 * under which placement errors are reported. What gets written depends on the closing state: a
 * normal window stores position, size and state, a maximised one only the state, a minimised one
 * nothing.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "app/settings_store.h"
#include "app/window_placement.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

class PlacementStore : public ::testing::Test {
protected:
    void SetUp() override { resetSettingsStore(dir.file(QStringLiteral("s.ini"))); }
    void TearDown() override { resetSettingsStore(); }
    // Reads a key from the shared store, giving "<absent>" for a missing key so that absence can
    // be asserted like any other value.
    QString read(const char* section, const char* key)
    {
        return settingsStore().read(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }
    test::TempDir dir;
};

// The factor is rounded to a whole number before dividing and the pixel result is truncated: at
// 192 dpi the factor 7.5 becomes 8, and 13940 / 8 = 1742.5 is cut to 1742.
TEST(PlacementMath, MinimumTrackingSizeRoundsTheFactorFirst)
{
    EXPECT_EQ(minTrackingPixels(13940, twipsPerPixel(96)), 929);   // 13940 / 15, remainder dropped
    EXPECT_EQ(minTrackingPixels(13940, twipsPerPixel(192)), 1742); // 7.5 rounds to 8
    EXPECT_EQ(minTrackingPixels(13940, twipsPerPixel(144)), 1394); // exactly 10
}

TEST(PlacementMath, PixelsSurviveTheTripThroughTwipsAtCommonResolutions)
{
    // The factor is 1440 / dpi, so 75 dpi (19.2) and 192 dpi (7.5) also check factors with a
    // fraction; the round trip has to return the exact pixel anyway.
    for (double dpi : {72.0, 75.0, 96.0, 120.0, 144.0, 192.0}) {
        const double tpp = twipsPerPixel(dpi);
        // Negative pixels are included because windows left of or above the primary screen have
        // negative coordinates.
        for (int px : {-3000, -1, 0, 1, 7, 929, 1599, 3840})
            EXPECT_EQ(pixelsFromTwips(twipsFromPixels(px, tpp), tpp), px) << dpi << " " << px;
    }
    // 100 px at 15 twips per pixel is 1500 twips.
    EXPECT_EQ(twipsFromPixels(100, twipsPerPixel(96)), 1500);
    EXPECT_DOUBLE_EQ(twipsPerPixel(0), 15.0);  // no usable resolution: the classic 96 dpi
}

TEST(PlacementMath, StoredNumbers)
{
    EXPECT_EQ(storedNumberText(1200), QStringLiteral("1200"));
    EXPECT_EQ(storedNumberText(-60), QStringLiteral("-60"));
    // Whole values are written without a decimal point, and fractions are written as they are.
    EXPECT_EQ(storedNumberText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(parseStoredNumber(QStringLiteral(" 13940 ")), 13940.0);
    EXPECT_EQ(parseStoredNumber(QStringLiteral("-60")), -60.0);
    EXPECT_EQ(parseStoredNumber(QStringLiteral("12.5")), 12.5);
    // Rejected inputs: empty or blank text, words, trailing letters, infinity, NaN and a value as
    // large as 1e39.
    for (const char* bad : {"", "  ", "abc", "12abc", "inf", "nan", "1e39"})
        EXPECT_FALSE(parseStoredNumber(QString::fromLatin1(bad))) << bad;
}

TEST(PlacementMath, CentredAndReachable)
{
    // (1600 - 600) / 2 = 500 and (1000 - 400) / 2 = 300.
    EXPECT_EQ(centredTopLeft(QRect(0, 0, 1600, 1000), QSize(600, 400)), QPoint(500, 300));
    // The screen's own origin is added: 1600 + (1000 - 200) / 2 = 2000 and (800 - 100) / 2 = 350.
    EXPECT_EQ(centredTopLeft(QRect(1600, 0, 1000, 800), QSize(200, 100)), QPoint(2000, 350));
    const QList<QRect> screens = {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
    // A window counts as reachable only when enough of it, including its top edge, lies on some
    // screen.
    EXPECT_TRUE(isReachable(QRect(100, 100, 600, 400), screens));
    EXPECT_TRUE(isReachable(QRect(1700, 900, 600, 400), screens));   // on the second screen
    EXPECT_TRUE(isReachable(QRect(-500, 10, 600, 400), screens));    // 100 px still on screen
    EXPECT_FALSE(isReachable(QRect(-580, 10, 600, 400), screens));   // 20 px: too little to grab
    EXPECT_FALSE(isReachable(QRect(100, -300, 600, 400), screens));  // title bar above the screen
    EXPECT_FALSE(isReachable(QRect(5000, 100, 600, 400), screens));  // a screen that is gone
    // With no screens at all nothing is reachable.
    EXPECT_FALSE(isReachable(QRect(100, 100, 600, 400), {}));
}

TEST_F(PlacementStore, FirstStartGivesDefaultSizeAndNoPosition)
{
    // On first start the default size passed in comes back, and the position stays empty, leaving
    // placement to the caller.
    const StoredPlacement main = readWindowPlacement(PlacementWindow::Main, QSizeF(13940, 7710));
    ASSERT_TRUE(main.size);
    EXPECT_EQ(*main.size, QSizeF(13940, 7710));
    EXPECT_FALSE(main.topLeft);
    EXPECT_EQ(main.state, WindowState::Normal);
    // The two reports have a built-in default of 9705 by 8580 twips even when no default is
    // passed.
    EXPECT_EQ(*readWindowPlacement(PlacementWindow::FileErrorReport).size, QSizeF(9705, 8580));
    EXPECT_EQ(*readWindowPlacement(PlacementWindow::FileConflictReport).size, QSizeF(9705, 8580));
    // About keeps no size, so it has none to give.
    EXPECT_FALSE(readWindowPlacement(PlacementWindow::About).size);
}

TEST_F(PlacementStore, NormalCloseStoresEverythingMaximisedOnlyTheStateMinimisedNothing)
{
    writeWindowPlacement(PlacementWindow::Main, {WindowState::Normal, QPointF(1200, -60), QSizeF(14000, 9000)});
    EXPECT_EQ(read("Windows\\Main", "MainLeft"), QStringLiteral("1200"));
    EXPECT_EQ(read("Windows\\Main", "MainTop"), QStringLiteral("-60"));
    EXPECT_EQ(read("Windows\\Main", "MainWidth"), QStringLiteral("14000"));
    EXPECT_EQ(read("Windows\\Main", "MainHeight"), QStringLiteral("9000"));
    EXPECT_EQ(read("Windows\\Main", "WindowState"), QStringLiteral("0"));

    // On a maximised close the zero position and the large size are ignored, so the last normal
    // place survives.
    writeWindowPlacement(PlacementWindow::Main, {WindowState::Maximised, QPointF(0, 0), QSizeF(24000, 15000)});
    EXPECT_EQ(read("Windows\\Main", "WindowState"), QStringLiteral("2"));
    EXPECT_EQ(read("Windows\\Main", "MainLeft"), QStringLiteral("1200"));
    EXPECT_EQ(read("Windows\\Main", "MainWidth"), QStringLiteral("14000"));

    // A minimised close writes nothing, so the maximised state from the previous close stays.
    writeWindowPlacement(PlacementWindow::Main, {WindowState::Minimised, QPointF(1, 1), QSizeF(1, 1)});
    EXPECT_EQ(read("Windows\\Main", "WindowState"), QStringLiteral("2"));
    EXPECT_EQ(read("Windows\\Main", "MainLeft"), QStringLiteral("1200"));

    const StoredPlacement p = readWindowPlacement(PlacementWindow::Main);
    EXPECT_EQ(p.state, WindowState::Maximised);
    EXPECT_EQ(*p.topLeft, QPointF(1200, -60));
    EXPECT_EQ(*p.size, QSizeF(14000, 9000));
}

TEST_F(PlacementStore, DialogsKeepNoSize)
{
    // CustomText is a dialog, so its position is written but its size is not.
    writeWindowPlacement(PlacementWindow::CustomText, {WindowState::Normal, QPointF(300, 450), QSizeF(5000, 3000)});
    const QStringList keys = settingsStore().keys(QStringLiteral("Windows\\CustomText"));
    EXPECT_TRUE(keys.contains(QStringLiteral("MainLeft")));
    EXPECT_TRUE(keys.contains(QStringLiteral("MainTop")));
    EXPECT_FALSE(keys.contains(QStringLiteral("MainWidth")));
    EXPECT_FALSE(keys.contains(QStringLiteral("MainHeight")));
}

TEST_F(PlacementStore, DamagedValuesFallBackInsteadOfFailing)
{
    SettingsStore& s = settingsStore();
    const QString sec = QStringLiteral("Windows\\FileErrorReport");
    // Each value is damaged in its own way: a word for the width, a negative height, a left
    // without a top, and a word for the state.
    s.write(sec, QStringLiteral("MainWidth"), QStringLiteral("wide"));
    s.write(sec, QStringLiteral("MainHeight"), QStringLiteral("-5"));
    s.write(sec, QStringLiteral("MainLeft"), QStringLiteral("300"));  // no MainTop
    s.write(sec, QStringLiteral("WindowState"), QStringLiteral("max"));
    const StoredPlacement p = readWindowPlacement(PlacementWindow::FileErrorReport);
    // With an unusable width and height, the report's default size is used.
    EXPECT_EQ(*p.size, QSizeF(9705, 8580));
    // A position needs both coordinates, so a left alone gives none.
    EXPECT_FALSE(p.topLeft);
    EXPECT_EQ(p.state, WindowState::Normal);
    // A window never starts minimised.
    s.write(sec, QStringLiteral("WindowState"), QStringLiteral("1"));
    EXPECT_EQ(readWindowPlacement(PlacementWindow::FileErrorReport).state, WindowState::Normal);
}

// The state is stored as its number: a closing window writes 0 or 2 (a
// minimised one writes nothing); reading takes the nearest whole number, and
// only 2 gives a maximised window.
TEST_F(PlacementStore, WindowStatesAndTheirStoredNumbers)
{
    const QString sec = QStringLiteral("Windows\\Main");
    const struct {
        WindowState closing;
        const char* stored;
    } writes[] = {
        {WindowState::Normal, "0"},
        {WindowState::Maximised, "2"},
        {WindowState::Minimised, "<absent>"},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.stored);
        // Deleting the section first lets an absent WindowState show up after a minimised close.
        settingsStore().deleteSection(sec);
        writeWindowPlacement(PlacementWindow::Main, {w.closing, QPointF(10, 20), QSizeF(14000, 9000)});
        EXPECT_EQ(read("Windows\\Main", "WindowState"), QString::fromLatin1(w.stored));
    }
    const struct {
        const char* stored;
        WindowState read;
    } reads[] = {
        {"0", WindowState::Normal},     {"1", WindowState::Normal},    {"2", WindowState::Maximised},
        {"2.0", WindowState::Maximised}, {"1.6", WindowState::Maximised}, {"2.4", WindowState::Maximised},
        {"3", WindowState::Normal},     {"-2", WindowState::Normal},   {"", WindowState::Normal},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.stored);
        settingsStore().write(sec, QStringLiteral("WindowState"), QString::fromLatin1(r.stored));
        EXPECT_EQ(readWindowPlacement(PlacementWindow::Main).state, r.read);
    }
}

// Each window has its own section, so the placement keys of two windows never overwrite each
// other.
TEST(PlacementTable, EveryWindowHasItsSection)
{
    const std::pair<PlacementWindow, const char*> table[] = {
        {PlacementWindow::Main, "Windows\\Main"},
        {PlacementWindow::Template, "Windows\\Template"},
        {PlacementWindow::FileErrorReport, "Windows\\FileErrorReport"},
        {PlacementWindow::SystemFolderWarning, "Windows\\SystemFolderWarning"},
        {PlacementWindow::About, "Windows\\About"},
        {PlacementWindow::CustomText, "Windows\\CustomText"},
        {PlacementWindow::FileListMask, "Windows\\FileListMask"},
        {PlacementWindow::FileConflictReport, "Windows\\FileConflictReport"},
        {PlacementWindow::Conflicts, "Windows\\Conflicts"},
        {PlacementWindow::ErrorMessage, "Windows\\ErrorMessage"},
    };
    for (const auto& [w, section] : table)
        EXPECT_EQ(placementSection(w), QString::fromLatin1(section));
}

// Only dialogs are listed. Each one reports placement errors under its own load and unload handler
// names and stores no size.
TEST(PlacementTable, ADialogsPlacementErrorsAreReportedUnderItsOwnHandlers)
{
    const std::tuple<PlacementWindow, const char*, const char*> table[] = {
        {PlacementWindow::Template, "TemplateNameDialog.Form_Load", "TemplateNameDialog.Form_Unload(Cancel)"},
        {PlacementWindow::SystemFolderWarning, "SystemFolderWarning.Form_Load",
         "SystemFolderWarning.Form_Unload(Cancel)"},
        {PlacementWindow::About, "Form10.Form_Load", "Form10.Form_Unload(Cancel)"},
        {PlacementWindow::CustomText, "CustomText.Form_Load", "CustomText.Form_Unload(Cancel)"},
        {PlacementWindow::FileListMask, "FileListMask.Form_Load", "FileListMask.Form_Unload(Cancel)"},
        {PlacementWindow::Conflicts, "Form8.Form_Load", "Form8.Form_Unload(Cancel)"},
        {PlacementWindow::ErrorMessage, "Form11.Form_Load", "Form11.Form_Unload(Cancel)"},
    };
    for (const auto& [w, load, unload] : table) {
        EXPECT_STREQ(placementEntry(w).loadHandler, load);
        EXPECT_STREQ(placementEntry(w).unloadHandler, unload);
        EXPECT_FALSE(placementEntry(w).hasSize) << load;  // a dialog keeps its design size
    }
}

}  // namespace
