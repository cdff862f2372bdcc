/*
 * Checks that the pattern strip's tab bar (tabConstructor) and its record list (arrConstr) stay in
 * step as items are inserted, moved and deleted. Each test loads the window through RuleEditorTest
 * and picks insert commands by id through the fixture's popup chooser. It then compares the "type
 * caption" strings from tabs() and records(), the selected index, the one option pane shown and
 * the rules-changed state. previewDone() clears that state before a step, so each check sees only
 * what the step itself changed.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "rule_editor_fixture.h"
#include "rules/widgets/custom_text_dialog.h"

using namespace brindle;
using brindle::test::answerNextDialog;
using brindle::test::RuleEditorTest;

namespace {

// The one option pane shown, by its object name.
QString shownPane(MainWindow& w)
{
    // Names of the visible panes, joined by commas: two visible panes give "a,b" and none give "",
    // so neither can equal a single expected name.
    QStringList shown;
    for (QGroupBox* p : {w.pbFileName, w.pbExt, w.pbParentFolderName, w.pbFileDate, w.pbTodayDate, w.pbCounter,
                         w.pbDot})
        if (p->isVisible())
            shown << p->objectName();
    return shown.join(QLatin1Char(','));
}

// Each string is the item type, a space, then the caption, as tabs() and records() print them;
// type -1 is a text item such as the dot.
const QString kSource = QStringLiteral("0 <Source file name>");
const QString kDot = QStringLiteral("-1 .");
const QString kExt = QStringLiteral("1 <Extension>");
const QString kDate = QStringLiteral("3 <File date>");
const QString kCounter = QStringLiteral("5 <Counter>");

}  // namespace

TEST_F(RuleEditorTest, TheDefaultPatternIsSourceNameDotExtensionWithTheExtensionShown)
{
    load();
    // Only the tab of the default's first item has a trailing space in its caption, so tabs and
    // records are compared against different lists here.
    EXPECT_EQ(tabs(), QStringList({QStringLiteral("0 <Source file name> "), kDot, kExt}));
    EXPECT_EQ(records(), QStringList({kSource, kDot, kExt}));
    EXPECT_EQ(w->arrConstr[1].ItemText, QStringLiteral("."));
    // The first tab inserted (the extension) was selected and stays so.
    EXPECT_EQ(w->tabConstructor->currentIndex(), 2);
    EXPECT_EQ(shownPane(*w), QStringLiteral("pbExt"));
    EXPECT_EQ(w->extRules.cmbCase->currentText(), QStringLiteral("Unchanged"));
    EXPECT_EQ(w->extRules.cmbCut->currentText(), QStringLiteral("Do nothing"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RuleEditorTest, InsertMoveAndDeleteKeepTabsAndRecordsInStep)
{
    // load(false) clears the default-pattern hook, so the strip starts with no item; with nothing
    // selected the dot pane is the one shown.
    load(false);
    ASSERT_TRUE(w->arrConstr.empty());
    EXPECT_EQ(shownPane(*w), QStringLiteral("pbDot"));

    // One step: records and tabs must match the same list, the selection and pane must be as
    // given, and the step must have marked the rules changed. The mark is then cleared so the next
    // step starts from nothing.
    const auto step = [&](const QStringList& expected, int selected, const char* pane, const char* what) {
        EXPECT_EQ(records(), expected) << what;
        EXPECT_EQ(tabs(), expected) << what;
        EXPECT_EQ(w->tabConstructor->currentIndex(), selected) << what;
        EXPECT_EQ(shownPane(*w), QString::fromLatin1(pane)) << what;
        EXPECT_TRUE(renameWaitsForPreview()) << what;
        previewDone();
    };

    // Into the empty strip: the new item is selected and loaded at once.
    insertRight(5);
    // Right id 5 makes a counter (see the table further down). The new counter starts at 1 with
    // four digits, so its sample reads 0001.
    step({kCounter}, 0, "pbCounter", "counter into the empty strip");
    EXPECT_TRUE(gItemInserted);
    EXPECT_EQ(w->counterRules.fdStartValue->text(), QStringLiteral("1"));
    EXPECT_EQ(w->counterRules.cmbRange->currentText(), QStringLiteral("4"));
    EXPECT_TRUE(w->counterRules.chResetCounter->isChecked());
    EXPECT_EQ(w->counterRules.lbRangeSample->text(), QStringLiteral("Example: 0001"));

    // Left id 16 is the dot. Inserting left of the counter at 0 puts the dot at 0, and the
    // selection moves to it.
    insertLeft(16);
    step({kDot, kCounter}, 0, "pbDot", "dot left of the counter");
    insertRight(3);
    step({kDot, kDate, kCounter}, 1, "pbFileDate", "file date right of the dot");
    insertLeft(10);
    step({kDot, kSource, kDate, kCounter}, 1, "pbFileName", "source name left of the date");

    // A move swaps the selected item with its neighbour, and the selection follows the moved item.
    w->bnMoveLeft_Click();
    step({kSource, kDot, kDate, kCounter}, 0, "pbFileName", "move left");
    w->bnMoveLeft_Click();  // already first: nothing moves, the rules count as changed
    step({kSource, kDot, kDate, kCounter}, 0, "pbFileName", "move left at the start");
    // Selecting a tab loads its values into the pane, which may itself mark a change, so the mark
    // is cleared before the move is checked.
    select(2);
    previewDone();
    w->bnMoveRight_Click();
    step({kSource, kDot, kCounter, kDate}, 3, "pbFileDate", "move right");
    w->bnMoveRight_Click();
    step({kSource, kDot, kCounter, kDate}, 3, "pbFileDate", "move right at the end");

    // Deleting between two others: the item shown next is the one now at
    // the selection, with its own values.
    w->arrConstr[2].CounterStart = 42;
    select(1);
    previewDone();
    w->bnDeletePattern_Click();
    step({kSource, kCounter, kDate}, 1, "pbCounter", "delete the dot");
    EXPECT_EQ(w->counterRules.fdStartValue->text(), QStringLiteral("42"));

    // Three deletes empty the strip. The selection becomes -1 and the dot pane is the fallback.
    for (int left = 3; left > 0; --left)
        w->bnDeletePattern_Click();
    step({}, -1, "pbDot", "delete every item");
    w->bnDeletePattern_Click();  // nothing left to delete
    EXPECT_TRUE(w->arrConstr.empty());

    // Left id 11 is the extension; as the only item, it is selected at 0.
    insertLeft(11);
    step({kExt}, 0, "pbExt", "extension into the emptied strip");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RuleEditorTest, InsertPositionsFollowTheSelection)
{
    load();
    select(1);
    insertRight(5);  // right of position 1
    EXPECT_EQ(records(), QStringList({kSource, kDot, kCounter, kExt}));
    // Inserting right of 1 puts the counter at 2 and selects it.
    EXPECT_EQ(w->tabConstructor->currentIndex(), 2);
    select(1);
    insertLeft(15);  // at position 1
    EXPECT_EQ(records(), QStringList({kSource, kCounter, kDot, kCounter, kExt}));
    EXPECT_EQ(w->tabConstructor->currentIndex(), 1);
    // Tab data carries the item type, so 5 marks the counter.
    EXPECT_EQ(w->tabConstructor->tabData(1).toInt(), 5);
    insertLeft(19);  // a blank: text and caption " "
    EXPECT_EQ(w->arrConstr[1].ItemText, QStringLiteral(" "));
    EXPECT_EQ(w->tabConstructor->tabText(1), QStringLiteral(" "));
}

TEST_F(RuleEditorTest, EveryItemGoesInLeftOrRightWithItsTypeTextAndCaption)
{
    // Each row gives the left and right command ids, the type they create, the item's text and its
    // caption.
    const struct {
        int left, right, type;
        const char* text;
        const char* caption;
    } table[] = {
        {10, 22, 0, "", "<Source file name>"}, {11, 1, 1, "", "<Extension>"},
        {12, 2, 2, "", "<Parent folder name>"}, {13, 3, 3, "", "<File date>"},
        {14, 4, 4, "", "<Today's date>"},       {15, 5, 5, "", "<Counter>"},
        {16, 6, -1, ".", "."},                  {17, 7, -1, "-", "-"},
        {18, 8, -1, "_", "_"},                  {19, 9, -1, " ", " "},
    };
    load();
    for (const auto& row : table) {
        for (const bool right : {false, true}) {
            // Each insert grows the strip, so the selection is reset to 1 every time. A left
            // insert then lands at 1 and a right insert at 2.
            select(1);  // between the source name and the extension
            const size_t before = w->arrConstr.size();
            const int at = right ? 2 : 1;
            // The command is run directly, without a popup, so only the insert itself acts on the
            // selection.
            w->CommandBars1_Execute(right ? row.right : row.left);
            ASSERT_EQ(w->arrConstr.size(), before + 1) << row.caption;
            const ConstrItem& item = w->arrConstr[size_t(at)];
            // newConstrItem gives the full expected record for the type and text, so every field
            // is compared, not only the caption.
            EXPECT_EQ(item, newConstrItem(row.type, QString::fromLatin1(row.text))) << row.caption;
            EXPECT_EQ(w->tabConstructor->tabData(at).toInt(), row.type) << row.caption;
            EXPECT_EQ(w->tabConstructor->tabText(at), QString::fromLatin1(row.caption)) << row.caption;
            // gItemType holds the type of the last inserted item.
            EXPECT_EQ(gItemType, row.type);
            EXPECT_EQ(tabs().size(), records().size());
            // The command alone leaves the selection where it was.
            EXPECT_EQ(w->tabConstructor->currentIndex(), right ? 1 : 2) << row.caption;
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RuleEditorTest, CustomTextCancelledOrEmptyInsertsNothingAndChangesNoFlag)
{
    load();
    // Rename is enabled and the mark is clear beforehand, so the checks below prove that neither
    // dialog touched them.
    previewDone();
    const QStringList before = records();
    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    // Right id 20 and left id 21 are the two "Custom text" entries (see the menu test).
    insertRight(20);
    // OK on an empty field is refused; the user then gives up.
    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    insertLeft(21);
    EXPECT_EQ(records(), before);
    EXPECT_EQ(tabs().size(), before.size());
    EXPECT_FALSE(gItemInserted);
    EXPECT_FALSE(gSettingsChanged);
    EXPECT_TRUE(w->bnRename->isEnabled());
    // Only the refused empty OK shows a prompt; cancelling shows none.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The text field is empty."));
}

TEST_F(RuleEditorTest, CustomTextGoesInAsTyped)
{
    load();
    select(2);
    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
        // The text is stored untrimmed. That gives the record string "-1  a b ": the type, the
        // separating space, then the text with its own leading space.
        d.findChild<QLineEdit*>(QStringLiteral("textEdit"))->setText(QStringLiteral(" a b "));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    insertLeft(21);
    EXPECT_EQ(records(), QStringList({kSource, kDot, QStringLiteral("-1  a b "), kExt}));
    EXPECT_EQ(w->tabConstructor->tabText(2), QStringLiteral(" a b "));
    EXPECT_EQ(w->tabConstructor->currentIndex(), 2);
    // A custom text item is edited in the same pane as the dot.
    EXPECT_EQ(shownPane(*w), QStringLiteral("pbDot"));
    EXPECT_TRUE(renameWaitsForPreview());
}

TEST_F(RuleEditorTest, InsertMenusOfferTheirEntriesInOrder)
{
    load();
    for (const bool right : {false, true}) {
        // The menu is returned owned, so the unique_ptr deletes it at the end of each pass.
        const std::unique_ptr<QMenu> menu = w->buildInsertPopup(right);
        QList<int> ids;
        QStringList captions;
        int separatorAt = -1;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                separatorAt = int(ids.size());
            else {
                ids << commandIdOf(a);
                captions << a->text();
            }
        }
        // The menu order is not the id order. The right-hand source name is 22, not 0, and 0 is
        // among the ids that run no command in the test below.
        EXPECT_EQ(ids, right ? QList<int>({22, 1, 5, 3, 4, 2, 6, 7, 8, 9, 20})
                             : QList<int>({10, 11, 15, 13, 14, 12, 16, 17, 18, 19, 21}));
        EXPECT_EQ(captions.first(), QStringLiteral("<Source file name>"));
        EXPECT_EQ(captions.last(), QStringLiteral("Custom text"));
        EXPECT_EQ(separatorAt, 6);  // above ". (dot)"
    }
}

TEST_F(RuleEditorTest, EachNameItemShowsItsOwnPageAgain)
{
    load();
    select(0);
    insertRight(22);  // a second source-name item, selected
    ASSERT_EQ(w->tabConstructor->currentIndex(), 1);
    previewDone();
    // The page index is stored per item, in SubTab, as soon as it changes.
    w->fileRules.pages->setCurrentIndex(2);  // "Add / Insert"
    EXPECT_EQ(w->arrConstr[1].SubTab, 2);
    EXPECT_FALSE(gSettingsChanged);  // a page is no rule
    select(0);
    // Item 0 kept SubTab 0, so selecting it turns the page back. Selecting item 1 then restores
    // page 2.
    EXPECT_EQ(w->fileRules.pages->currentIndex(), 0);
    select(1);
    EXPECT_EQ(w->fileRules.pages->currentIndex(), 2);
    EXPECT_EQ(w->arrConstr[0].SubTab, 0);
}

TEST_F(RuleEditorTest, IdsWithoutACommandChangeNothing)
{
    load();
    previewDone();
    const QStringList before = records();
    // None of these ids appears in the menus or in the table above, including 0 and a negative id.
    for (int id : {0, 23, 50, 100, 103, 104, 116, -1})
        w->CommandBars1_Execute(id);
    EXPECT_EQ(records(), before);
    EXPECT_FALSE(gSettingsChanged);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RuleEditorTest, ATabWithoutItsRecordIsReportedAndTheWindowGoesOn)
{
    load(false);
    // Out of step on purpose: a tab that no record stands behind.
    w->tabConstructor->addTab(QStringLiteral("<Counter>"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("tabConstructor_SelectedChanged"))) << errors[0].toStdString();
    // Removing the stray tab puts the strip back in step, and a later insert (right id 6, the dot)
    // works normally.
    w->tabConstructor->removeTab(0);
    insertRight(6);
    EXPECT_EQ(records(), QStringList({kDot}));
}
