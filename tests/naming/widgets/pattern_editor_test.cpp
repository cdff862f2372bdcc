// The pattern strip driven as a user does: the insert menus opened by their
// buttons, Move and Delete clicked, tabs selected, the custom text dialog
// answered.
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <optional>
#include <set>

#include "pattern_editor_fixture.h"
#include "naming/rule_fields.h"
#include "naming/widgets/conflict_options_dialog.h"
#include "naming/widgets/custom_text_dialog.h"

using namespace brindle;
using brindle::test::answerNextDialog;
using brindle::test::chooseInNextMenu;
using brindle::test::clickButton;
using brindle::test::menuEntries;
using brindle::test::menuEntry;
using brindle::test::PatternEditorTest;

namespace {

// Each expected row is an item's type number, a space, then its caption: -1 marks a literal text
// shown by its own text, and 0, 1, 3 and 5 are the type numbers these tests expect for source
// name, extension, file date and counter.
const QString kSource = QStringLiteral("0 <Source file name>");
const QString kDot = QStringLiteral("-1 .");
const QString kExt = QStringLiteral("1 <Extension>");
const QString kDate = QStringLiteral("3 <File date>");
const QString kCounter = QStringLiteral("5 <Counter>");

}  // namespace

TEST_F(PatternEditorTest, TheDefaultPatternIsSourceNameDotExtensionWithTheExtensionShown)
{
    load();
    // Only the source name's tab carries a trailing space, so tabs() and items() are checked
    // separately here, while later tests expect both lists to match.
    EXPECT_EQ(tabs(), QStringList({QStringLiteral("0 <Source file name> "), kDot, kExt}));
    EXPECT_EQ(items(), QStringList({kSource, kDot, kExt}));
    // The dot is a literal item that keeps "." as its own text, not just as its caption.
    EXPECT_EQ(editor->pattern()[1].text, QStringLiteral("."));
    // The first tab inserted (the extension) was selected and stays so.
    EXPECT_EQ(patternTabs()->currentIndex(), 2);
    // The extension's pane opens with its defaults: case "Unchanged" and remove mode "Do nothing".
    EXPECT_EQ(shownPane(), QStringLiteral("extensionOptions"));
    EXPECT_EQ(namePane("extensionOptions").caseList->currentText(), QStringLiteral("Unchanged"));
    EXPECT_EQ(namePane("extensionOptions").removeModeList->currentText(), QStringLiteral("Do nothing"));
    // The fixture collects every reported error, and on failure the message prints them one per
    // line.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PatternEditorTest, InsertMoveAndDeleteKeepTabsAndItemsInStep)
{
    // load(false) starts with no items, so the first insert below exercises the empty-strip path
    // and no pane is shown yet.
    load(false);
    ASSERT_TRUE(editor->pattern().empty());
    EXPECT_EQ(shownPane(), QStringLiteral("noOptionsPane"));

    // Each step checks that items and tabs hold the same rows, which tab is selected, which pane
    // shows and that renaming waits for a preview. previewDone() then ends that wait, so the next
    // step proves its own action started the wait again.
    const auto step = [&](const QStringList& expected, int selected, const char* pane, const char* what) {
        EXPECT_EQ(items(), expected) << what;
        EXPECT_EQ(tabs(), expected) << what;
        EXPECT_EQ(patternTabs()->currentIndex(), selected) << what;
        EXPECT_EQ(shownPane(), QString::fromLatin1(pane)) << what;
        EXPECT_TRUE(renameWaitsForPreview()) << what;
        previewDone();
    };

    // Into the empty strip: the new item is selected and loaded at once.
    insertRight("<Counter>");
    step({kCounter}, 0, "counterOptions", "counter into the empty strip");
    EXPECT_TRUE(editor->itemInserted());
    // The pane is kept and read again after the delete below, which shows that its widgets are
    // reloaded in place from the item now selected.
    const CounterPane counter = counterPane();
    EXPECT_EQ(counter.startEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(counter.digitsList->currentText(), QStringLiteral("4"));
    EXPECT_TRUE(counter.restartPerGroupBox->isChecked());
    // The sample pads start 1 to the 4 digits chosen, giving 0001.
    EXPECT_EQ(counter.sampleLabel->text(), QStringLiteral("Example: 0001"));

    // Left of the selected counter at 0 puts the dot at 0, and the helper selects it, so the
    // plain-text pane shows.
    insertLeft(". (dot)");
    step({kDot, kCounter}, 0, "noOptionsPane", "dot left of the counter");
    // Right of the dot at 0 puts the date at 1, which becomes selected; the counter moves on to 2.
    insertRight("<File date>");
    step({kDot, kDate, kCounter}, 1, "fileDateOptions", "file date right of the dot");
    insertLeft("<Source file name>");
    step({kDot, kSource, kDate, kCounter}, 1, "sourceNameOptions", "source name left of the date");

    // The source name at 1 swaps with the dot at 0, and the selection follows it to 0.
    click("moveLeftButton");
    step({kSource, kDot, kDate, kCounter}, 0, "sourceNameOptions", "move left");
    click("moveLeftButton");  // already first: nothing moves, the rules count as changed
    step({kSource, kDot, kDate, kCounter}, 0, "sourceNameOptions", "move left at the start");
    // previewDone() clears the wait started by selecting, so the move's own wait is what step()
    // checks.
    select(2);
    previewDone();
    click("moveRightButton");
    // The date at 2 swaps with the counter at 3, and the selection follows it to 3.
    step({kSource, kDot, kCounter, kDate}, 3, "fileDateOptions", "move right");
    click("moveRightButton");
    step({kSource, kDot, kCounter, kDate}, 3, "fileDateOptions", "move right at the end");

    // Deleting between two others: the item shown next is the one now at
    // the selection, with its own values.
    editor->pattern()[2].counterStart = 42;
    select(1);
    previewDone();
    // With the dot at 1 gone, the counter slides from 2 into 1, stays selected and shows its own
    // start value.
    click("deleteItemButton");
    step({kSource, kCounter, kDate}, 1, "counterOptions", "delete the dot");
    EXPECT_EQ(counter.startEdit->text(), QStringLiteral("42"));

    // Three clicks remove the three items left, each acting on whatever is then selected; left
    // only counts the clicks.
    for (int left = 3; left > 0; --left)
        click("deleteItemButton");
    step({}, -1, "noOptionsPane", "delete every item");
    click("deleteItemButton");  // nothing left to delete
    EXPECT_TRUE(editor->pattern().empty());

    // Into an emptied strip, left goes to position 0, just as right did into the fresh one.
    insertLeft("<Extension>");
    step({kExt}, 0, "extensionOptions", "extension into the emptied strip");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PatternEditorTest, InsertPositionsFollowTheSelection)
{
    load();
    select(1);
    // Right of 1 is position 2, and the new item becomes selected.
    insertRight("<Counter>");  // right of position 1
    EXPECT_EQ(items(), QStringList({kSource, kDot, kCounter, kExt}));
    EXPECT_EQ(patternTabs()->currentIndex(), 2);
    select(1);
    // Left of 1 is position 1 itself, pushing the dot to 2.
    insertLeft("<Counter>");  // at position 1
    EXPECT_EQ(items(), QStringList({kSource, kCounter, kDot, kCounter, kExt}));
    EXPECT_EQ(patternTabs()->currentIndex(), 1);
    // The tab stores the counter's type number, 5.
    EXPECT_EQ(patternTabs()->tabData(1).toInt(), 5);
    insertLeft("  (space)");  // a blank: text and caption " "
    EXPECT_EQ(editor->pattern()[1].text, QStringLiteral(" "));
    EXPECT_EQ(patternTabs()->tabText(1), QStringLiteral(" "));
}

TEST_F(PatternEditorTest, InsertPositionsFollowTheSelectedTab)
{
    // selected is the tab chosen before inserting, right says which menu is used, entry is that
    // menu's caption, and position is where the new item must land.
    struct Case {
        QStringList texts;  // the strip before, literal texts
        int selected;
        bool right;
        const char* entry;
        int position;
    };
    const std::vector<Case> cases = {
        {{}, 0, true, "<Counter>", 0},               // empty strip: right goes to 0
        {{}, 0, false, "<Counter>", 0},              // empty strip: left goes to 0
        {{"a", "b", "c"}, 1, true, "<Counter>", 2},  // right of the second
        {{"a", "b", "c"}, 1, false, "<Counter>", 1}, // left of the second
        {{"a", "b", "c"}, 2, true, "  (space)", 3},  // right of the last appends
        {{"a", "b", "c"}, 0, false, "  (space)", 0}, // left of the first
    };
    load(false);
    // The flags are set, and the window told, before the item arrives (the
    // item loading into its pane may tell the window again).
    std::optional<size_t> itemsWhenTold;
    bool flagsWhenTold = false;
    QObject::connect(editor, &PatternEditor::rulesChanged, [&] {
        if (itemsWhenTold)
            return;
        itemsWhenTold = editor->pattern().size();
        flagsWhenTold = gRulesChanged && editor->itemInserted();
    });
    for (const Case& c : cases) {
        // The strip is emptied through the delete button, so each case starts from its own texts
        // alone.
        while (patternTabs()->count() > 0)
            click("deleteItemButton");
        for (const QString& t : c.texts)
            editor->insertItem(PatternEditor::Side::Right, PatternItemType::Text, t, t);
        select(c.selected);
        previewDone();
        // The reset comes after previewDone(), so both the recording and renameWaitsForPreview()
        // reflect only this insert.
        itemsWhenTold.reset();
        const size_t before = editor->pattern().size();
        // The action is triggered directly, so no menu pops up.
        menuEntry(*insertMenu(c.right), QString::fromLatin1(c.entry))->trigger();

        // A counter has an empty text and its caption as tab text; the space entry is a literal "
        // " used as both text and caption.
        const bool counter = QString::fromLatin1(c.entry) == QStringLiteral("<Counter>");
        const PatternItemType type = counter ? PatternItemType::Counter : PatternItemType::Text;
        const QString caption = counter ? QStringLiteral("<Counter>") : QStringLiteral(" ");
        ASSERT_EQ(editor->pattern().size(), before + 1) << c.entry;
        const PatternItem& item = editor->pattern()[size_t(c.position)];
        EXPECT_EQ(item.type, type) << c.position;
        EXPECT_EQ(item.text, counter ? QString() : QStringLiteral(" "));
        EXPECT_EQ(patternTabs()->tabText(c.position), caption);
        EXPECT_EQ(patternTabs()->tabData(c.position).toInt(), itemTypeNumber(type));
        EXPECT_EQ(itemsWhenTold, before) << c.entry;
        EXPECT_TRUE(flagsWhenTold);
        EXPECT_TRUE(editor->itemInserted());
        EXPECT_TRUE(renameWaitsForPreview());
        EXPECT_EQ(editor->insertingType(), type);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PatternEditorTest, EveryItemGoesInLeftOrRightWithItsTypeTextAndCaption)
{
    load();
    for (const InsertMenuRow& row : insertMenuRows()) {
        // Custom-text rows open a dialog, which the tests further down answer.
        if (row.customText)
            continue;  // asked for in a dialog: the custom text tests
        SCOPED_TRACE(qPrintable(row.menuCaption));
        for (const bool right : {false, true}) {
            // Selecting 1 each pass keeps the positions fixed even though the strip grows by one
            // each time: left lands at 1, right at 2.
            select(1);  // between the source name and the extension
            const size_t before = editor->pattern().size();
            const int at = right ? 2 : 1;
            QAction* entry = menuEntry(*insertMenu(right), row.menuCaption);
            ASSERT_NE(entry, nullptr);
            entry->trigger();
            ASSERT_EQ(editor->pattern().size(), before + 1);
            const PatternItem& item = editor->pattern()[size_t(at)];
            // The inserted item must equal a freshly made one of that type and text, so no value
            // differs from the defaults.
            EXPECT_EQ(item, newPatternItem(row.itemType, row.itemText));
            EXPECT_EQ(patternTabs()->tabData(at).toInt(), itemTypeNumber(row.itemType));
            EXPECT_EQ(patternTabs()->tabText(at), row.tabCaption);
            // The tab text must match what itemCaption() gives for the item itself, not only the
            // table's caption.
            EXPECT_EQ(patternTabs()->tabText(at), itemCaption(item));
            EXPECT_EQ(editor->insertingType(), row.itemType);
            EXPECT_EQ(tabs().size(), items().size());
            // The entry alone leaves the selection where it was.
            EXPECT_EQ(patternTabs()->currentIndex(), right ? 1 : 2);
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PatternEditorTest, CustomTextCancelledOrEmptyInsertsNothingAndChangesNoFlag)
{
    load();
    previewDone();
    const QStringList before = items();
    // The first dialog is cancelled at once.
    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) { clickButton(d, QStringLiteral("Cancel")); });
    insertRight("Custom text");
    // OK on an empty field is refused; the user then gives up.
    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
        clickButton(d, QStringLiteral("OK"));
        clickButton(d, QStringLiteral("Cancel"));
    });
    insertLeft("Custom text");
    EXPECT_EQ(items(), before);
    EXPECT_EQ(tabs().size(), before.size());
    // Neither attempt sets the inserted flag, the rules-changed flag or the change count.
    EXPECT_FALSE(editor->itemInserted());
    EXPECT_FALSE(gRulesChanged);
    EXPECT_EQ(rulesChanges, 0);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The text field is empty."));
}

// The tab keeps the item type as its number; a click on the tab turns the
// number back into the type whose pane shows: each type's menu entry, and a
// literal text's.
TEST_F(PatternEditorTest, EachItemsTabHoldsItsTypeNumberAndShowsItsPane)
{
    // Every non-text type stays in the table, and of the literal texts only the row whose text is
    // "_" is kept.
    std::vector<InsertMenuRow> table;
    for (const InsertMenuRow& row : insertMenuRows())
        if (row.itemType != PatternItemType::Text || row.itemText == QStringLiteral("_"))
            table.push_back(row);
    load(false);
    // Each new item goes right of the selected one and becomes the selected one.
    for (const InsertMenuRow& row : table)
        insertRight(qPrintable(row.menuCaption));
    ASSERT_EQ(patternTabs()->count(), int(table.size()));
    QStringList panes;
    for (int i = int(table.size()) - 1; i >= 0; --i) {
        const InsertMenuRow& row = table[size_t(i)];
        SCOPED_TRACE(qPrintable(row.menuCaption));
        // A real mouse click at the tab's centre, so selection goes through the tab bar's own
        // handling.
        QTest::mouseClick(patternTabs(), Qt::LeftButton, {}, patternTabs()->tabRect(i).center());
        ASSERT_EQ(patternTabs()->currentIndex(), i);
        EXPECT_EQ(patternTabs()->tabData(i).toInt(), itemTypeNumber(row.itemType));
        EXPECT_EQ(editor->pattern()[size_t(i)].type, row.itemType);
        EXPECT_EQ(shownPane(), paneOf(itemOptionsOf(row.itemType)));
        panes << shownPane();
    }
    // No pane shows for two kinds of options.
    std::set<ItemOptions> kinds;
    // Counting distinct option kinds: if two kinds showed the same pane, the deduplicated panes
    // would number fewer than the kinds.
    for (const InsertMenuRow& row : table)
        kinds.insert(itemOptionsOf(row.itemType));
    panes.removeDuplicates();
    EXPECT_EQ(size_t(panes.size()), kinds.size());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PatternEditorTest, CustomTextIsAskedForAndCancelChangesNothing)
{
    load(false);
    // A single literal item "a" at 0, selected below.
    editor->insertItem(PatternEditor::Side::Right, PatternItemType::Text, QStringLiteral("a"), QStringLiteral("a"));
    select(0);
    previewDone();
    // The type being inserted is recorded so the cancelled dialogs can be shown to leave it alone.
    const PatternItemType typeBefore = editor->insertingType();
    QAction* right = menuEntry(*insertMenu(true), QStringLiteral("Custom text"));
    QAction* left = menuEntry(*insertMenu(false), QStringLiteral("Custom text"));
    int asked = 0;
    // Each entry must open the dialog once, and Cancel must leave items, flags and type unchanged.
    for (QAction* entry : {right, left}) {
        answerNextDialog<CustomTextDialog>([&](CustomTextDialog& d) {
            ++asked;
            clickButton(d, QStringLiteral("Cancel"));
        });
        entry->trigger();
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(items(), QStringList({QStringLiteral("-1 a")}));
    EXPECT_FALSE(gRulesChanged);
    EXPECT_EQ(rulesChanges, 0);
    EXPECT_EQ(editor->insertingType(), typeBefore);

    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
        // The typed text keeps its leading and trailing spaces.
        QTest::keyClicks(d.findChild<QLineEdit*>(), QStringLiteral("  my text "));
        clickButton(d, QStringLiteral("OK"));
    });
    left->trigger();
    // Left of "a" at 0 puts the new text at 0.
    EXPECT_EQ(items(), QStringList({QStringLiteral("-1   my text "), QStringLiteral("-1 a")}));
    EXPECT_EQ(patternTabs()->tabText(0), QStringLiteral("  my text "));
    EXPECT_TRUE(editor->itemInserted());
    EXPECT_TRUE(renameWaitsForPreview());
}

TEST_F(PatternEditorTest, CustomTextGoesInAsTyped)
{
    load();
    // Selecting 2 picks the extension, so left puts the text at 2 and moves the extension to 3.
    select(2);
    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(), QStringLiteral(" a b "));
        clickButton(d, QStringLiteral("OK"));
    });
    insertLeft("Custom text");
    // The row is "-1 " followed by the text exactly as typed, spaces and all.
    EXPECT_EQ(items(), QStringList({kSource, kDot, QStringLiteral("-1  a b "), kExt}));
    EXPECT_EQ(patternTabs()->tabText(2), QStringLiteral(" a b "));
    EXPECT_EQ(patternTabs()->currentIndex(), 2);
    // A literal text has no options, so the empty pane shows.
    EXPECT_EQ(shownPane(), QStringLiteral("noOptionsPane"));
    EXPECT_TRUE(renameWaitsForPreview());
}

TEST_F(PatternEditorTest, InsertMenusOfferTheirEntriesInOrder)
{
    load();
    for (const bool right : {false, true}) {
        // The rows of insertMenuRows(), a separator ("-") where a group begins.
        QStringList shown;
        QList<int> numbers;
        for (const InsertMenuRow& row : insertMenuRows()) {
            if (row.beginGroup)
                shown << QStringLiteral("-");
            shown << row.menuCaption;
            numbers << (right ? row.rightReportId : row.leftReportId);
        }
        // The menu the button opens, as the user sees it.
        QStringList entries;
        // entries receives the captions of the menu that the next click opens, and no entry is
        // chosen.
        chooseInNextMenu(QString(), &entries);
        click(right ? "insertRightButton" : "insertLeftButton");
        EXPECT_EQ(entries, shown) << right;

        // Each entry's number, as an error report prints it, and its objectName.
        QList<int> ids;
        QStringList names;
        // Separators carry no number, so they are skipped to keep ids in step with the rows.
        for (QAction* a : insertMenu(right)->actions()) {
            if (a->isSeparator())
                continue;
            ids << a->data().toInt();
            names << a->objectName();
        }
        EXPECT_EQ(ids, numbers) << right;
        QStringList wanted;
        // Each object name is "insert", then the row's action name, then RightAction or
        // LeftAction.
        for (const InsertMenuRow& row : insertMenuRows())
            wanted << QStringLiteral("insert") + row.actionName +
                          (right ? QStringLiteral("RightAction") : QStringLiteral("LeftAction"));
        EXPECT_EQ(names, wanted) << right;
    }
    // Looking up by object name must return the very action the caption finds.
    EXPECT_EQ(control<QAction>("insertCounterLeftAction"), menuEntry(*insertMenu(false), QStringLiteral("<Counter>")));
    EXPECT_EQ(control<QAction>("insertSpaceRightAction"), menuEntry(*insertMenu(true), QStringLiteral("  (space)")));
}

TEST_F(PatternEditorTest, AMenuClosedWithoutAChoiceChangesNothing)
{
    load();
    select(1);
    previewDone();
    const QStringList before = items();
    for (const char* insertButton : {"insertLeftButton", "insertRightButton"}) {
        // An empty choice closes the menu without picking anything.
        chooseInNextMenu(QString());
        click(insertButton);
        EXPECT_EQ(items(), before) << insertButton;
        EXPECT_EQ(tabs().size(), before.size());
        EXPECT_EQ(patternTabs()->currentIndex(), 1);
        EXPECT_FALSE(editor->itemInserted());
        EXPECT_FALSE(gRulesChanged);
        EXPECT_EQ(rulesChanges, 0);
    }
    // No prompt or error comes from a closed menu.
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PatternEditorTest, EachNameItemShowsItsOwnPageAgain)
{
    load();
    select(0);
    insertRight("<Source file name>");  // a second source-name item, selected
    ASSERT_EQ(patternTabs()->currentIndex(), 1);
    previewDone();
    // The source-name pane has its own tab widget of rule pages.
    QTabWidget* pages = namePane("sourceNameOptions").rulePages;
    // Choosing page 2 on item 1 is stored in that item's rulePage.
    pages->setCurrentIndex(2);  // "Add / Insert"
    EXPECT_EQ(choiceIndex(editor->pattern()[1].rulePage), 2);
    EXPECT_FALSE(gRulesChanged);  // a page is no rule
    select(0);
    // Item 0 never left page 0, so selecting it shows page 0 again.
    EXPECT_EQ(pages->currentIndex(), 0);
    select(1);
    // Going back to item 1 restores the page it stored.
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(choiceIndex(editor->pattern()[0].rulePage), 0);
}

TEST_F(PatternEditorTest, ATabWithoutItsItemIsReportedAndTheEditorGoesOn)
{
    load(false);
    // Out of step on purpose: a tab that no item stands behind.
    patternTabs()->addTab(QStringLiteral("<Counter>"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("tabConstructor_SelectedChanged"))) << errors[0].toStdString();
    // Removing the stray tab brings tabs and items back in step, so the next insert works and the
    // strip holds only the dot.
    patternTabs()->removeTab(0);
    insertRight(". (dot)");
    EXPECT_EQ(items(), QStringList({kDot}));
}

TEST_F(PatternEditorTest, AnUnexpectedErrorIsReportedAndEndsTheCommand)
{
    load(false);
    insertRight("<Counter>");
    // Out of step on purpose: two tabs that no item stands behind, the last selected.
    patternTabs()->addTab(QStringLiteral("x"));
    patternTabs()->addTab(QStringLiteral("y"));
    select(2);
    // Errors from adding the stray tabs are cleared, so only the command's own report is counted.
    errors.clear();
    previewDone();
    // Inserting right of tab 2 fails, and the error report names the command and gives "Subscript
    // out of range".
    menuEntry(*insertMenu(true), QStringLiteral("<Counter>"))->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Call Stack: Form1.CommandBars1_Execute(Control=5) ")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Subscript out of range")));
    // What ran before the failing step stays done.
    EXPECT_TRUE(editor->itemInserted());
    EXPECT_TRUE(renameWaitsForPreview());
    // The item count stays 1 and the tab count stays 3, so the failing step added nothing.
    EXPECT_EQ(editor->pattern().size(), 1u);
    EXPECT_EQ(patternTabs()->count(), 3);
}

TEST_F(PatternEditorTest, TheConflictsButtonOpensTheConflictOptions)
{
    load();
    bool shown = false;
    answerNextDialog<ConflictOptionsDialog>([&](ConflictOptionsDialog& d) {
        shown = true;
        // Rejecting the dialog is the same as closing it without OK.
        d.reject();
    });
    click("conflictsButton");
    EXPECT_TRUE(shown);
    // Nothing stored when the dialog is closed without OK.
    const QString absent = QStringLiteral("<absent>");
    // The read falls back to the given default when the key is missing, so getting "<absent>" back
    // shows nothing was written.
    EXPECT_EQ(settingsStore().read(QStringLiteral("Conflicts"), QStringLiteral("AddNumber"), absent), absent);
    EXPECT_TRUE(errors.isEmpty());
}
