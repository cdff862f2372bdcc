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
#include "naming/widgets/custom_text_dialog.h"

namespace brindle::test {
namespace {

using ManualBuildingTheNewName = ManualTest;
using ManualSortingAndCounters = ManualTest;
using ManualCheckMarks = ManualTest;

TEST_F(ManualBuildingTheNewName, TheFirstPatternGivesEveryFileItsOwnName)
{
    expectManualSays("Building the new name", "at first `<Source file name>`, `.` and `<Extension>`, which gives "
                                              "every file its own name again.");
    // The strip's captions, left to right, are the first pattern.
    EXPECT_EQ(tabCaptions(), QStringList({QStringLiteral("<Source file name>"), QStringLiteral("."),
                                          QStringLiteral("<Extension>")}));
    files.write(QStringLiteral("a.txt"));
    // A name in mixed case shows the pattern keeps name and extension as they stand.
    files.write(QStringLiteral("B.Doc"));
    loadFolder(files.path());
    click(previewButton());
    // Each row's new name equals its listed name.
    EXPECT_EQ(shownColumn(ItemNewName), shownNames());
    click(renameButton());
    // Rename leaves both names as they were on disk.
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
    // The dot is selected, at index 1.
    selectPatternTab(dot);
    // Inserted right of the dot, the dash takes index 2 and becomes the selected tab.
    insertPiece("insertRightButton", QStringLiteral("- (dash)"));
    EXPECT_EQ(tabCaptions(), QStringList({source, dot, dash, ext}));
    EXPECT_EQ(patternTabs()->currentIndex(), 2);
    // Inserted left of the selected dash, the counter takes index 2, the dash moves to 3, and the
    // counter is selected.
    insertPiece("insertLeftButton", QStringLiteral("<Counter>"));
    EXPECT_EQ(tabCaptions(), QStringList({source, dot, QStringLiteral("<Counter>"), dash, ext}));
    EXPECT_EQ(patternTabs()->currentIndex(), 2);
    // Move left swaps the counter with the dot: the counter goes to index 1.
    click(button("moveLeftButton"));
    EXPECT_EQ(tabCaptions(), QStringList({source, QStringLiteral("<Counter>"), dot, dash, ext}));
    EXPECT_EQ(patternTabs()->currentIndex(), 1);
    // Two moves right take the counter from 1 to 3, past the dot and the dash.
    click(button("moveRightButton"));
    click(button("moveRightButton"));
    EXPECT_EQ(tabCaptions(), QStringList({source, dot, dash, QStringLiteral("<Counter>"), ext}));
    // Delete removes the selected counter at index 3, leaving source, dot, dash, extension.
    click(button("deleteItemButton"));
    EXPECT_EQ(tabCaptions(), QStringList({source, dot, dash, ext}));
    // The pattern as the strip shows it is the one a run uses.
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    click(previewButton());
    // "a" + "." + "-" + "txt" gives "a.-txt".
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
    // The counter's start field, if its pane is shown; the test stops if it is not.
    QLineEdit* start = shown<QLineEdit>("startEdit");
    ASSERT_NE(start, nullptr);
    // Of "a5x" only the digit gets in.
    typeInto(start, QStringLiteral("a5x"));
    EXPECT_EQ(start->text(), QStringLiteral("5"));
    // Everything is selected so the paste replaces the 5 instead of adding to it.
    start->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("&H1F"));
    // &H1F is hexadecimal 1*16 + 15 = 31.
    QTest::keyClick(start, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(start->text(), QStringLiteral("31"));
    // Return stores the number before the load and preview.
    QTest::keyClick(start, Qt::Key_Return);
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    click(previewButton());
    // The counter sits right of the extension and shows 31 as "0031", so "a.txt" becomes
    // "a.txt0031".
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
    // Waits up to 2000 ms for the window to be active, so the access key reaches it.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), w.get(), 2000);
    QLineEdit* start = shown<QLineEdit>("startEdit");
    ASSERT_NE(start, nullptr);
    typeInto(start, QStringLiteral("7"));
    // The focus must be in the field, so Alt+F is pressed from inside it.
    ASSERT_EQ(QApplication::focusWidget(), start);
    // "Move left" by its access key: the focus stays in the field, the
    // counter moves and shows its values again.
    QTest::keyClick(start, Qt::Key_F, Qt::AltModifier);
    // The counter was inserted right of the extension at index 3; Move left puts it at 2.
    QTRY_COMPARE_WITH_TIMEOUT(patternTabs()->currentIndex(), 2, 2000);
    EXPECT_EQ(tabCaptions()[2], QStringLiteral("<Counter>"));
    // The 7 typed earlier is still there after the move.
    EXPECT_EQ(start->text(), QStringLiteral("7"));
    // The mouse wheel over the strip, with "8" typed and not yet left.
    typeInto(start, QStringLiteral("8"));
    // One notch of the wheel (120) at the centre of tab 2, sent straight to the strip.
    const QPointF at = patternTabs()->tabRect(2).center();
    QWheelEvent wheel(at, patternTabs()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(patternTabs(), &wheel);
    // The wheel picked another tab, leaving the counter's field with 8 typed but never left.
    ASSERT_NE(patternTabs()->currentIndex(), 2);
    selectPatternTab(QStringLiteral("<Counter>"));
    // Back on the counter, the field shows 8, so picking another tab stored it.
    EXPECT_EQ(shown<QLineEdit>("startEdit")->text(), QStringLiteral("8"));
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    click(previewButton());
    // The counter stands between the dot and the extension: "a" + "." + "0008" + "txt".
    EXPECT_EQ(shownColumn(ItemNewName), QStringList({QStringLiteral("a.0008txt")}));
}

TEST_F(ManualBuildingTheNewName, TextsOfANewNameRefuseWhatAFileNameCannotHoldTypedOrPasted)
{
    expectManualSays("Building the new name", R"(The option fields whose text ends up in a new name, **"With:"** on
                     the **"Replace"** page, the texts of the **"Add / Insert"** page and the dates'
                     **"Separator:"**, refuse the characters `\ / : * ? " < > |`, typed or pasted: each time a
                     warning lists them, and they are left out of the field.)");
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    // Each field: "?" typed between two letters, then "c*d/e" pasted after
    // them, each with its warning.
    const auto refusesTypedAndPasted = [this](QLineEdit* field, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(field, nullptr);
        const qsizetype before = prompts.shown.size();
        // Typing "a?b" drops the "?", leaves "ab" and gives one warning.
        typeInto(field, QStringLiteral("a?b"));
        EXPECT_EQ(field->text(), QStringLiteral("ab"));
        ASSERT_EQ(prompts.shown.size(), before + 1);
        EXPECT_TRUE(prompts.shown.last().text.startsWith(QStringLiteral("A filename cannot contain")));
        // "c*d/e" pasted after "ab" loses "*" and "/" and gives "abcde" with a second warning.
        QGuiApplication::clipboard()->setText(QStringLiteral("c*d/e"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("abcde"));
        ASSERT_EQ(prompts.shown.size(), before + 2);
        EXPECT_TRUE(prompts.shown.last().text.startsWith(QStringLiteral("A filename cannot contain")));
    };
    // The rule pages' tab is clicked at the given index, as a user would, and must then be open.
    const auto openPage = [this](int page) {
        auto* pages = shown<QTabWidget>("rulePages");
        ASSERT_NE(pages, nullptr);
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
        ASSERT_EQ(pages->currentIndex(), page);
    };
    selectPatternTab(QStringLiteral("<Source file name>"));
    // Page 1 holds the "With:" field, page 2 the Add / Insert texts.
    openPage(1);
    refusesTypedAndPasted(shown<QLineEdit>("replaceWithEdit"), "With:");
    openPage(2);
    // This mode uses both texts, so both fields are in play.
    pick(shown<QComboBox>("addModeList"), QStringLiteral("Add Text1 to the left and Text2 to the right"));
    refusesTypedAndPasted(shown<QLineEdit>("addText1Edit"), "Text1:");
    refusesTypedAndPasted(shown<QLineEdit>("addText2Edit"), "Text2:");
    // The name gets the texts as the fields keep them.
    click(previewButton());
    // Text1 "abcde" left of the name "a", Text2 "abcde" right of it, then ".txt"; the With: text
    // leaves no mark on this name.
    EXPECT_EQ(shownColumn(ItemNewName), QStringList({QStringLiteral("abcdeaabcde.txt")}));
    // Each date piece is inserted right of the selected tab, and its separator field is checked
    // the same way.
    for (const char* date : {"<File date>", "<Today's date>"}) {
        insertPiece("insertRightButton", QString::fromLatin1(date));
        refusesTypedAndPasted(shown<QLineEdit>("separatorEdit"), date);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The custom text dialog lets the characters in as they are typed or pasted
// and refuses the text at OK with the same warning; the text stays as typed.
TEST_F(ManualBuildingTheNewName, TheCustomTextDialogTakesTheCharactersWhileTypingAndRefusesThemAtOk)
{
    expectManualSays("Building the new name", R"(The **"Custom text"** dialog takes them while you type or paste;
                     its OK then refuses the text with that warning, and the dialog stays open with your text as
                     you typed it, for you to correct.)");
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    selectPatternTab(QStringLiteral("<Source file name>"));
    // answered is set only at the end of the handler, so the assertion after the click shows the
    // handler ran through.
    bool answered = false;
    // Custom text is picked from the menu the insert button opens.
    chooseInNextMenu(QStringLiteral("Custom text"));
    answerNextDialog<CustomTextDialog>([this, &answered](CustomTextDialog& d) {
        auto* text = d.findChild<QLineEdit*>(QStringLiteral("textEdit"));
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("okButton"));
        ASSERT_TRUE(text && ok);
        // In this dialog "?" and, by paste, "*" get in without a warning.
        QTest::keyClicks(text, QStringLiteral("a?b"));
        QGuiApplication::clipboard()->setText(QStringLiteral("c*d"));
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text->text(), QStringLiteral("a?bc*d"));
        EXPECT_TRUE(prompts.shown.isEmpty());
        // OK refuses the text: the dialog stays open, one warning, text unchanged.
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("A filename cannot contain")));
        EXPECT_EQ(text->text(), QStringLiteral("a?bc*d"));
        // Corrected where it stands: the two characters taken out.
        QTest::keyClick(text, Qt::Key_Left);
        QTest::keyClick(text, Qt::Key_Backspace);
        text->setCursorPosition(2);
        QTest::keyClick(text, Qt::Key_Backspace);
        EXPECT_EQ(text->text(), QStringLiteral("abcd"));
        // The second OK takes the text without another message.
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(prompts.shown.size(), 1);
        answered = true;
    });
    // The custom text goes in left of the selected source-name tab, at index 0.
    click(button("insertLeftButton"));
    ASSERT_TRUE(answered);
    EXPECT_EQ(tabCaptions(),
              QStringList({QStringLiteral("abcd"), QStringLiteral("<Source file name>"), QStringLiteral("."),
                           QStringLiteral("<Extension>")}));
    click(previewButton());
    // "abcd" + "a" + "." + "txt".
    EXPECT_EQ(shownColumn(ItemNewName), QStringList({QStringLiteral("abcda.txt")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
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
    // Changing the source name's case is a change to the pattern.
    pick(shown<QComboBox>("caseList"), QStringLiteral("UPPERCASE"));
    EXPECT_FALSE(renameButton()->isEnabled());
    click(previewButton());
    click(renameButton());
    // a.txt becomes A.txt only after the new preview.
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("A.txt")}));
}

TEST_F(ManualSortingAndCounters, AHeadingClickSortsAgainReversesAndOnlyWithACounterRenameWaits)
{
    expectManualSays("Sorting and counters", "Click a column heading of the list to sort the rows by that column; "
                                             "click it again for the reverse order.");
    expectManualSays("Sorting and counters", R"(So when the pattern holds a counter, a new sort order or grouping
                     makes **"Rename"** wait for the next **"Preview"**; without a counter it changes nothing.)");
    // Written out of order, so a sort has something to do.
    for (const char* name : {"b.txt", "c.txt", "a.txt"})
        files.write(QString::fromLatin1(name));
    const QStringList ascending = {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};
    const QStringList descending = {QStringLiteral("c.txt"), QStringLiteral("b.txt"), QStringLiteral("a.txt")};
    loadFolder(files.path());
    click(previewButton());
    // The first heading click may sort either way; either order is accepted, and the second click
    // must give the other.
    clickHeading(ItemSourceName);
    EXPECT_TRUE(renameButton()->isEnabled());  // no counter
    const QStringList first = shownNames();
    EXPECT_TRUE(first == ascending || first == descending) << first.join(QLatin1Char(' ')).toStdString();
    clickHeading(ItemSourceName);
    EXPECT_EQ(shownNames(), first == ascending ? descending : ascending);

    selectPatternTab(QStringLiteral("<Extension>"));
    // A counter is added after the extension, so a sort now changes the new names.
    insertPiece("insertRightButton", QStringLiteral("<Counter>"));
    click(previewButton());
    ASSERT_TRUE(renameButton()->isEnabled());
    clickHeading(ItemSourceName);
    // With a counter in the pattern the heading click disables Rename.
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
    // UPPERCASE is set before the load, so every checked row would change.
    pick(shown<QComboBox>("caseList"), QStringLiteral("UPPERCASE"));
    loadFolder(files.path());
    click(previewButton());
    ASSERT_TRUE(renameButton()->isEnabled());
    // The click clears a.txt's check mark.
    clickCheckBoxOf(QStringLiteral("a.txt"));
    EXPECT_FALSE(renameButton()->isEnabled());
    click(previewButton());
    click(renameButton());
    // Only b.txt became B.txt; the unchecked a.txt kept its name.
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("B.txt"), QStringLiteral("a.txt")}));
}

}  // namespace
}  // namespace brindle::test
