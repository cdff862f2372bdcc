// The manual's "Building the new name", "Sorting and counters" and "Check
// marks" on the real window over temp folders. Also checked elsewhere: every
// number field in detail (naming/widgets/number_fields_test.cpp), the pieces'
// options (naming/widgets/item_option_panes_test.cpp), the list's menu
// commands (grid_commands_test.cpp).
#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>
#include <QWheelEvent>

#include "manual_fixture.h"

namespace brindle::test {
namespace {

using ManualBuildingTheNewName = ManualTest;
using ManualSortingAndCounters = ManualTest;
using ManualCheckMarks = ManualTest;

TEST_F(ManualBuildingTheNewName, TheFirstPatternGivesEveryFileItsOwnName)
{
    expectManualSays("Building the new name", "at first `<Source file name>`, `.` and `<Extension>`, which gives "
                                              "every file its own name again.");
    EXPECT_EQ(tabCaptions(), QStringList({QStringLiteral("<Source file name>"), QStringLiteral("."),
                                          QStringLiteral("<Extension>")}));
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("B.Doc"));
    loadFolder(files.path());
    click(previewButton());
    EXPECT_EQ(shownColumn(ItemNewName), shownNames());
    click(renameButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("B.Doc"), QStringLiteral("a.txt")}));
}

TEST_F(ManualBuildingTheNewName, APieceGoesInBesideTheSelectedTabAndTheButtonsActOnTheSelectedTab)
{
    expectManualSays("Building the new name", "The new piece goes in beside the selected tab and becomes the "
                                              "selected one.");
    expectManualSays("Building the new name",
                     R"(**"Move left"**, **"Move right"** and **"Delete"** act on the selected tab.)");
    const QString source = QStringLiteral("<Source file name>");
    const QString ext = QStringLiteral("<Extension>");
    const QString dot = QStringLiteral(".");
    const QString dash = QStringLiteral("-");
    selectPatternTab(dot);
    insertPiece("insertRightButton", QStringLiteral("- (dash)"));
    EXPECT_EQ(tabCaptions(), QStringList({source, dot, dash, ext}));
    EXPECT_EQ(patternTabs()->currentIndex(), 2);
    insertPiece("insertLeftButton", QStringLiteral("<Counter>"));
    EXPECT_EQ(tabCaptions(), QStringList({source, dot, QStringLiteral("<Counter>"), dash, ext}));
    EXPECT_EQ(patternTabs()->currentIndex(), 2);
    click(button("moveLeftButton"));
    EXPECT_EQ(tabCaptions(), QStringList({source, QStringLiteral("<Counter>"), dot, dash, ext}));
    EXPECT_EQ(patternTabs()->currentIndex(), 1);
    click(button("moveRightButton"));
    click(button("moveRightButton"));
    EXPECT_EQ(tabCaptions(), QStringList({source, dot, dash, QStringLiteral("<Counter>"), ext}));
    click(button("deleteItemButton"));
    EXPECT_EQ(tabCaptions(), QStringList({source, dot, dash, ext}));
    // The pattern as the strip shows it is the one a run uses.
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    click(previewButton());
    EXPECT_EQ(shownColumn(ItemNewName), QStringList({QStringLiteral("a.-txt")}));
}

TEST_F(ManualBuildingTheNewName, NumberFieldsTakeTypedDigitsAndAPasteKeepsTheNumberItReadsAs)
{
    expectManualSays("Building the new name",
                     "A paste (Ctrl+V) goes in whole and the field keeps the number it reads as: `12ab` gives 12, "
                     "`7.5` gives 8, `&H1F` (hexadecimal) 31 and `&O17` (octal) 15.");
    expectManualSays("Building the new name", "a typed or composed character other than a digit does not get in");
    selectPatternTab(QStringLiteral("<Extension>"));
    insertPiece("insertRightButton", QStringLiteral("<Counter>"));
    QLineEdit* start = shown<QLineEdit>("startEdit");
    ASSERT_NE(start, nullptr);
    typeInto(start, QStringLiteral("a5x"));
    EXPECT_EQ(start->text(), QStringLiteral("5"));
    start->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("&H1F"));
    QTest::keyClick(start, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(start->text(), QStringLiteral("31"));
    QTest::keyClick(start, Qt::Key_Return);
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    click(previewButton());
    EXPECT_EQ(shownColumn(ItemNewName), QStringList({QStringLiteral("a.txt0031")}));
}

TEST_F(ManualBuildingTheNewName, ATypedNumberIsKeptWhenAnotherPieceIsPickedOrTheButtonsAreUsedByTheirKeys)
{
    expectManualSays("Building the new name", "A field stores its number when you leave it or press Enter, and "
                                              "when you pick another piece in the strip (also with the mouse "
                                              "wheel)");
    selectPatternTab(QStringLiteral("<Extension>"));
    insertPiece("insertRightButton", QStringLiteral("<Counter>"));
    // The closed menu may still count as the active window here.
    w->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), w.get(), 2000);
    QLineEdit* start = shown<QLineEdit>("startEdit");
    ASSERT_NE(start, nullptr);
    typeInto(start, QStringLiteral("7"));
    ASSERT_EQ(QApplication::focusWidget(), start);
    // "Move left" by its access key: the focus stays in the field, the
    // counter moves and shows its values again.
    QTest::keyClick(start, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(patternTabs()->currentIndex(), 2, 2000);
    EXPECT_EQ(tabCaptions()[2], QStringLiteral("<Counter>"));
    EXPECT_EQ(start->text(), QStringLiteral("7"));
    // The mouse wheel over the strip, with "8" typed and not yet left.
    typeInto(start, QStringLiteral("8"));
    const QPointF at = patternTabs()->tabRect(2).center();
    QWheelEvent wheel(at, patternTabs()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(patternTabs(), &wheel);
    ASSERT_NE(patternTabs()->currentIndex(), 2);
    selectPatternTab(QStringLiteral("<Counter>"));
    EXPECT_EQ(shown<QLineEdit>("startEdit")->text(), QStringLiteral("8"));
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    click(previewButton());
    EXPECT_EQ(shownColumn(ItemNewName), QStringList({QStringLiteral("a.0008txt")}));
}

TEST_F(ManualBuildingTheNewName, TextsOfANewNameRefuseWhatAFileNameCannotHoldTypedOrPasted)
{
    expectManualSays("Building the new name", R"(Texts that end up in a new name refuse the characters
                     `\ / : * ? " < > |`, typed or pasted.)");
    selectPatternTab(QStringLiteral("<Source file name>"));
    auto* pages = shown<QTabWidget>("rulePages");
    ASSERT_NE(pages, nullptr);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    QLineEdit* with = shown<QLineEdit>("replaceWithEdit");
    ASSERT_NE(with, nullptr);
    typeInto(with, QStringLiteral("a?b"));
    EXPECT_EQ(with->text(), QStringLiteral("ab"));
    QGuiApplication::clipboard()->setText(QStringLiteral("c*d/e"));
    QTest::keyClick(with, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(with->text(), QStringLiteral("abcde"));
    // Each refusal came with the warning that names the characters.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("A filename cannot contain")));
}

TEST_F(ManualBuildingTheNewName, EveryChangeToThePatternMakesRenameWaitForThePreview)
{
    expectManualSays("Building the new name",
                     R"(Every change to the pattern makes **"Rename"** wait for the next **"Preview"**.)");
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    click(previewButton());
    ASSERT_TRUE(renameButton()->isEnabled());
    selectPatternTab(QStringLiteral("<Source file name>"));
    pick(shown<QComboBox>("caseList"), QStringLiteral("UPPERCASE"));
    EXPECT_FALSE(renameButton()->isEnabled());
    click(previewButton());
    click(renameButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("A.txt")}));
}

TEST_F(ManualSortingAndCounters, AHeadingClickSortsAgainReversesAndOnlyWithACounterRenameWaits)
{
    expectManualSays("Sorting and counters", "Click a column heading of the list to sort the rows by that column; "
                                             "click it again for the reverse order.");
    expectManualSays("Sorting and counters", R"(So when the pattern holds a counter, a new sort order or grouping
                     makes **"Rename"** wait for the next **"Preview"**; without a counter it changes nothing.)");
    for (const char* name : {"b.txt", "c.txt", "a.txt"})
        files.write(QString::fromLatin1(name));
    const QStringList ascending = {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};
    const QStringList descending = {QStringLiteral("c.txt"), QStringLiteral("b.txt"), QStringLiteral("a.txt")};
    loadFolder(files.path());
    click(previewButton());
    clickHeading(ItemSourceName);
    EXPECT_TRUE(renameButton()->isEnabled());  // no counter
    const QStringList first = shownNames();
    EXPECT_TRUE(first == ascending || first == descending) << first.join(QLatin1Char(' ')).toStdString();
    clickHeading(ItemSourceName);
    EXPECT_EQ(shownNames(), first == ascending ? descending : ascending);

    selectPatternTab(QStringLiteral("<Extension>"));
    insertPiece("insertRightButton", QStringLiteral("<Counter>"));
    click(previewButton());
    ASSERT_TRUE(renameButton()->isEnabled());
    clickHeading(ItemSourceName);
    EXPECT_FALSE(renameButton()->isEnabled());
    click(previewButton());
    // The counter counts the rows as the list shows them.
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << shownNames()[i] + QStringLiteral("000") + QString::number(i + 1);
    EXPECT_EQ(shownColumn(ItemNewName), expected);
}

TEST_F(ManualCheckMarks, OnlyCheckedRowsAreRenamedAndACheckClickAsksForAPreview)
{
    expectManualSays("Check marks",
                     "Only checked rows are renamed. A click on a row's check box asks for a new preview.");
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("b.txt"));
    selectPatternTab(QStringLiteral("<Source file name>"));
    pick(shown<QComboBox>("caseList"), QStringLiteral("UPPERCASE"));
    loadFolder(files.path());
    click(previewButton());
    ASSERT_TRUE(renameButton()->isEnabled());
    clickCheckBoxOf(QStringLiteral("a.txt"));
    EXPECT_FALSE(renameButton()->isEnabled());
    click(previewButton());
    click(renameButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("B.txt"), QStringLiteral("a.txt")}));
}

}  // namespace
}  // namespace brindle::test
