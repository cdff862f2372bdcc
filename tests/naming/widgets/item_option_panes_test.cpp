/*
 * Drives the pattern editor's option panes through the PatternEditorTest fixture. Each test loads
 * a pattern, selects an item's tab, and edits a control as a user or the program would. It then
 * checks the PatternItem behind the tab, the pane's widgets, and the errors and prompts the
 * fixture collects. previewDone marks the preview as current, and renameWaitsForPreview reports
 * whether an edit has made it stale again, so each edit is checked for its effect on renaming as
 * well as for the value it stores.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include "pattern_editor_fixture.h"

using namespace brindle;
using brindle::test::PatternEditorTest;

namespace {

// Leaves a field the way the focus leaving it does.
void leave(QLineEdit* f) { emit f->editingFinished(); }

}  // namespace

// A second source-name item is added and edited, so that item 0, of the same type, can prove
// unchanged.
TEST_F(PatternEditorTest, EditingAFieldWritesIntoTheSelectedItemAndDisablesRename)
{
    load();
    select(0);
    insertRight("<Source file name>");  // a second source-name item at 1, selected
    ASSERT_EQ(patternTabs()->currentIndex(), 1);
    const NameRulePane p = namePane("sourceNameOptions");
    const PatternItem untouched = editor->pattern()[0];

    // Each row pairs an edit with a predicate on item 1. The rows run in order on one pane, which
    // is why the replace and add rows switch to their page before typing.
    struct Edit {
        const char* what;
        std::function<void()> edit;
        std::function<bool(const PatternItem&)> stored;
    };
    const Edit edits[] = {
        {"letter case", [&] { p.caseList->setCurrentIndex(choiceIndex(LetterCase::Upper)); },
         [](const PatternItem& i) { return i.sourceNameRules.letterCase == LetterCase::Upper; }},
        {"remove mode", [&] { p.removeModeList->setCurrentIndex(choiceIndex(RemoveMode::Text)); },
         [](const PatternItem& i) { return i.sourceNameRules.removeMode == RemoveMode::Text; }},
        {"text to remove", [&] { QTest::keyClicks(p.removeTextEdit, QStringLiteral("a?")); },
         [](const PatternItem& i) { return i.sourceNameRules.textToRemove == QStringLiteral("a?"); }},
        {"replace",
         [&] {
             p.rulePages->setCurrentIndex(choiceIndex(RulePage::Replace));
             QTest::keyClicks(p.replaceWhatEdit, QStringLiteral(" x "));
         },
         [](const PatternItem& i) { return i.sourceNameRules.replaceWhat == QStringLiteral(" x "); }},
        {"with", [&] { QTest::keyClicks(p.replaceWithEdit, QStringLiteral("y")); },
         [](const PatternItem& i) { return i.sourceNameRules.replaceWith == QStringLiteral("y"); }},
        {"add mode",
         [&] {
             p.rulePages->setCurrentIndex(choiceIndex(RulePage::Add));
             p.addModeList->setCurrentIndex(choiceIndex(AddMode::InsertAfter));
         },
         [](const PatternItem& i) { return i.sourceNameRules.addMode == AddMode::InsertAfter; }},
        {"add text", [&] { QTest::keyClicks(p.addText1Edit, QStringLiteral("[")); },
         [](const PatternItem& i) { return i.sourceNameRules.textToAdd == QStringLiteral("["); }},
        {"add N", [&] { QTest::keyClicks(p.addNEdit, QStringLiteral("3")); leave(p.addNEdit); },
         [](const PatternItem& i) { return i.sourceNameRules.insertCountN == 3; }},
    };
    for (const Edit& e : edits) {
        // previewDone runs before each edit, so a stale preview afterwards can only come from that
        // one edit.
        previewDone();
        e.edit();
        EXPECT_TRUE(renameWaitsForPreview()) << e.what;
        EXPECT_TRUE(e.stored(editor->pattern()[1])) << e.what;
    }
    EXPECT_EQ(editor->pattern()[0], untouched);  // only the selected item changed
    EXPECT_EQ(editor->pattern()[1].extensionRules, RuleBlock());  // and only its own block
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Typed digits make the preview stale at once, but reach the item only when the field is left.
// Text put in by setText gets past the digit filter and is cut back to its leading number on
// leaving, and an empty field becomes "0".
TEST_F(PatternEditorTest, NumberFieldsTakeDigitsAndStoreTheNumberWhenLeft)
{
    load();
    select(0);
    QLineEdit* n = namePane("sourceNameOptions").removeNEdit;
    n->clear();
    previewDone();
    // Worked example: the keystrokes 1, a, 2 and - leave "12", because the letter and the minus
    // are refused as they are typed.
    QTest::keyClicks(n, QStringLiteral("1a2-"));
    EXPECT_EQ(n->text(), QStringLiteral("12"));  // only digits get in
    EXPECT_TRUE(renameWaitsForPreview());         // at once, while typing
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.removeCountN, 0);        // stored only when left
    leave(n);
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.removeCountN, 12);

    n->setText(QStringLiteral("34ab"));  // put in by the program, not typed
    leave(n);
    EXPECT_EQ(n->text(), QStringLiteral("34"));
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.removeCountN, 34);
    n->setText(QString());
    leave(n);
    EXPECT_EQ(n->text(), QStringLiteral("0"));
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.removeCountN, 0);

    // Too large to store: the record keeps its number, which the field shows
    // again, without a message.
    QLineEdit* k = namePane("sourceNameOptions").removeKEdit;
    // 5 is stored first, so there is a known number for the too-large entry to fall back to.
    k->setText(QStringLiteral("5"));
    leave(k);
    k->setText(QStringLiteral("99999999999"));
    leave(k);
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.removeCountK, 5);
    EXPECT_EQ(k->text(), QStringLiteral("5"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A number typed into the extension item's count but not yet left must reach item 2 before another
// tab's values load, because neither a tab click nor a wheel turn takes focus from the field.
TEST_F(PatternEditorTest, ANumberTypedButNotLeftIsStoredBeforeAnotherTabLoads)
{
    // Ways to select another item that take no focus from the field.
    struct Case {
        const char* what;
        std::function<void(QTabBar*)> selectAnother;
        // Each case types a different number, so the second case cannot pass on what the first one
        // left stored.
        int typed;
    };
    const Case cases[] = {
        {"a click on another tab",
         [](QTabBar* tabs) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center()); }, 7},
        {"the mouse wheel over the strip",
         [](QTabBar* tabs) {
             const QPointF at = tabs->tabRect(2).center();
             // An angle delta of 120 is one wheel notch. The event is sent straight to the tab
             // bar, so the selection moves while focus stays in the field.
             QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(tabs, &wheel);
         },
         8},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(0);
        QLineEdit* n = namePane("extensionOptions").addNEdit;
        // Item 2 is the item whose extensionRules this field edits, as the check after the tab
        // switch shows.
        select(2);
        n->setFocus();
        // selectAll makes the typed digits replace the field's text rather than add to it.
        n->selectAll();
        QTest::keyClicks(n, QString::number(c.typed));
        // isModified confirms the field holds an edit that has not been stored yet, which is the
        // situation this test covers.
        ASSERT_TRUE(n->isModified());
        c.selectAnother(patternTabs());
        ASSERT_NE(patternTabs()->currentIndex(), 2);
        EXPECT_EQ(editor->pattern()[2].extensionRules.insertCountN, c.typed);
        // The field is left only now, with a source-name item selected: its
        // number belongs to no block of that item.
        emit n->editingFinished();
        // The late editingFinished must change neither the extension block nor the source-name
        // block of items 0 and 1.
        for (int i : {0, 1}) {
            EXPECT_EQ(editor->pattern()[i].extensionRules.insertCountN, 0);
            EXPECT_EQ(editor->pattern()[i].sourceNameRules.insertCountN, 0);
        }
    }
}

// Texts that end up in new names drop characters a file name cannot hold, whether typed or set,
// and raise a prompt. The replace-what text only searches existing names, so it keeps them.
TEST_F(PatternEditorTest, NameTextsRefuseWhatAFileNameCannotHold)
{
    load();
    select(0);
    const NameRulePane p = namePane("sourceNameOptions");
    p.rulePages->setCurrentIndex(choiceIndex(RulePage::Add));
    p.addModeList->setCurrentIndex(choiceIndex(AddMode::Left));
    QTest::keyClicks(p.addText1Edit, QStringLiteral("a?b"));
    // Worked example: typing "a?b" leaves "ab" both in the field and in textToAdd, with one
    // prompt.
    EXPECT_EQ(p.addText1Edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.textToAdd, QStringLiteral("ab"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("A filename cannot contain")))
        << prompts.shown[0].text.toStdString();
    // Pasted text loses those characters too, so no new name can hold them.
    p.replaceWithEdit->setText(QStringLiteral("x/y:z"));
    EXPECT_EQ(p.replaceWithEdit->text(), QStringLiteral("xyz"));
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.replaceWith, QStringLiteral("xyz"));
    // The texts that only find text in a name take any character.
    p.replaceWhatEdit->setText(QStringLiteral("x/y"));
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.replaceWhat, QStringLiteral("x/y"));
    // One more prompt across the two texts set above, while the replace-what text is stored whole.
    EXPECT_EQ(prompts.shown.size(), 2);
}

// Each mode shows or hides its parameters' labels and fields together: FromBothEnds shows N and K,
// Text shows the text, Both shows two texts with the first labelled "Text1:", and InsertBefore
// shows N. Reset returns only the remove mode to Nothing.
TEST_F(PatternEditorTest, ModesShowTheirParametersAndResetKeepsThem)
{
    load();
    select(0);
    const NameRulePane p = namePane("sourceNameOptions");
    // A parameter counts as shown only when both its label and its field are visible.
    const auto shown = [](QLabel* l, QLineEdit* f) { return l->isVisible() && f->isVisible(); };
    p.removeModeList->setCurrentIndex(choiceIndex(RemoveMode::FromBothEnds));
    EXPECT_TRUE(shown(p.removeNLabel, p.removeNEdit));
    EXPECT_TRUE(shown(p.removeKLabel, p.removeKEdit));
    EXPECT_FALSE(p.removeTextEdit->isVisible() || p.removeTextLabel->isVisible());
    p.removeModeList->setCurrentIndex(choiceIndex(RemoveMode::Text));
    EXPECT_TRUE(shown(p.removeTextLabel, p.removeTextEdit));
    EXPECT_FALSE(p.removeNEdit->isVisible() || p.removeKEdit->isVisible());

    // Page 2 is the add page, the third of Remove, Replace and Add / Insert.
    p.rulePages->setCurrentIndex(2);
    p.addModeList->setCurrentIndex(choiceIndex(AddMode::Both));
    EXPECT_EQ(p.addText1Label->text(), QStringLiteral("Text1:"));
    EXPECT_TRUE(shown(p.addText2Label, p.addText2Edit));
    EXPECT_FALSE(p.addNEdit->isVisible());
    p.addModeList->setCurrentIndex(choiceIndex(AddMode::Left));
    EXPECT_EQ(p.addText1Label->text(), QStringLiteral("Text:"));
    EXPECT_FALSE(p.addText2Edit->isVisible() || p.addNEdit->isVisible());
    p.addModeList->setCurrentIndex(choiceIndex(AddMode::InsertBefore));
    EXPECT_TRUE(shown(p.addNLabel, p.addNEdit));

    // "reset": the remove mode back to "Do nothing", N, K and the text kept.
    p.rulePages->setCurrentIndex(0);
    p.removeTextEdit->setText(QStringLiteral("tmp"));
    // The count is written on the item directly, without going through the field, so reset must
    // leave the stored 4 alone rather than rewrite it from the pane.
    editor->pattern()[0].sourceNameRules.removeCountN = 4;
    previewDone();
    p.resetButton->click();
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.removeMode, RemoveMode::Nothing);
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.removeCountN, 4);
    EXPECT_EQ(editor->pattern()[0].sourceNameRules.textToRemove, QStringLiteral("tmp"));
    EXPECT_FALSE(p.removeTextEdit->isVisible());
    EXPECT_TRUE(renameWaitsForPreview());
}

// The values are written straight into item 1 while item 0 is selected, so only the load on
// select(1) can bring them into the pane.
TEST_F(PatternEditorTest, SelectingAnItemLoadsItsValuesIntoThePane)
{
    load();
    select(0);
    insertRight("<Source file name>");
    PatternItem& second = editor->pattern()[1];
    second.sourceNameRules.removeMode = RemoveMode::FromBothEnds;
    second.sourceNameRules.removeCountN = 2;
    second.sourceNameRules.removeCountK = 3;
    second.sourceNameRules.textToAddRight = QStringLiteral("]");
    second.rulePage = RulePage::Replace;
    select(0);
    // previewDone runs after those writes and before select(1), so the stale preview checked below
    // comes from the loading alone.
    previewDone();
    select(1);
    const NameRulePane p = namePane("sourceNameOptions");
    EXPECT_EQ(p.removeModeList->currentIndex(), choiceIndex(RemoveMode::FromBothEnds));
    EXPECT_EQ(p.removeNEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(p.removeKEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(p.addText2Edit->text(), QStringLiteral("]"));
    EXPECT_EQ(p.rulePages->currentIndex(), choiceIndex(RulePage::Replace));
    // Values that differ from what the pane showed count as an edit.
    EXPECT_TRUE(renameWaitsForPreview());
    // Loading wrote back the same values, nothing else.
    EXPECT_EQ(editor->pattern()[1].sourceNameRules.removeCountN, 2);
    EXPECT_EQ(editor->pattern()[1].sourceNameRules.textToAddRight, QStringLiteral("]"));
}

// Each entry of a name pane's lists, reached with the arrow keys, stores the
// choice at its position; an item holding a choice shows that entry.
TEST_F(PatternEditorTest, EachListEntryStoresItsChoiceAndShowsWhenLoaded)
{
    load();
    select(0);  // the source name item
    const NameRulePane p = namePane("sourceNameOptions");
    const auto rules = [this]() -> RuleBlock& { return editor->pattern()[0].sourceNameRules; };
    const auto walk = [&](QComboBox* list, int count, const std::function<int()>& stored) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_EQ(list->count(), count);
        // Home moves the list to entry 0 first, so after i presses of Down the list shows entry i
        // and the item must store choice i.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(list->currentIndex(), i);
            EXPECT_EQ(stored(), i);
            QTest::keyClick(list, Qt::Key_Down);
        }
    };
    // Four letter cases, ten remove modes and six add modes, the same counts as the mode tables of
    // the flag tests.
    walk(p.caseList, 4, [&] { return choiceIndex(rules().letterCase); });
    walk(p.removeModeList, 10, [&] { return choiceIndex(rules().removeMode); });
    p.rulePages->setCurrentIndex(choiceIndex(RulePage::Add));
    walk(p.addModeList, 6, [&] { return choiceIndex(rules().addMode); });

    // Loaded back: another item is selected, the choice set, the item selected again.
    const auto reload = [this](const std::function<void(PatternItem&)>& set) {
        select(1);
        set(editor->pattern()[0]);
        select(0);
    };
    for (int i = 0; i < 4; ++i) {
        reload([i](PatternItem& item) { item.sourceNameRules.letterCase = choiceAt<LetterCase>(i); });
        // The expected entry text comes from the program's own list texts, so only the mapping
        // from choice to position is under test.
        EXPECT_EQ(p.caseList->currentText(), caseModeTexts().at(i));
    }
    for (int i = 0; i < 10; ++i) {
        reload([i](PatternItem& item) { item.sourceNameRules.removeMode = choiceAt<RemoveMode>(i); });
        EXPECT_EQ(p.removeModeList->currentText(), removeModeTexts().at(i));
    }
    for (int i = 0; i < 6; ++i) {
        reload([i](PatternItem& item) { item.sourceNameRules.addMode = choiceAt<AddMode>(i); });
        EXPECT_EQ(p.addModeList->currentText(), addModeTexts().at(i));
    }
    const char* pageCaptions[] = {"Remove", "Replace", "Add / Insert"};
    for (int i = 0; i < 3; ++i) {
        reload([i](PatternItem& item) { item.rulePage = choiceAt<RulePage>(i); });
        EXPECT_EQ(p.rulePages->tabText(p.rulePages->currentIndex()), QString::fromLatin1(pageCaptions[i]));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The date pane builds the format from three part lists and a separator. From these rows, part 8
// gives yyyy, part 2 gives dd, and the empty part 0 takes its separator with it, so "yyyy-dd"
// rather than "yyyy--dd".
TEST_F(PatternEditorTest, DatePartsSeparatorAndSample)
{
    load();
    insertRight("<File date>");  // a file date right of the extension
    const DatePane d = datePane("fileDateOptions");
    // The sample's year is the current one, read from the clock here the same way.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(d.sampleLabel->text(), QStringLiteral("Example: ") + year + QStringLiteral("-01-01"));
    previewDone();
    d.partLists[1]->setCurrentIndex(0);  // the empty part
    // Item 3 is the inserted file date, after the three loaded items.
    PatternItem& item = editor->pattern()[3];
    EXPECT_EQ(item.fileDateFirstPart, 8);
    EXPECT_EQ(item.fileDateSecondPart, 0);
    EXPECT_EQ(item.fileDateThirdPart, 2);
    EXPECT_EQ(item.fileDateFormat, QStringLiteral("yyyy-dd"));
    EXPECT_TRUE(renameWaitsForPreview());
    d.separatorEdit->clear();
    EXPECT_EQ(item.fileDateSeparator, QString());
    EXPECT_EQ(item.fileDateFormat, QStringLiteral("yyyydd"));
    EXPECT_EQ(d.sampleLabel->text(), QStringLiteral("Example: ") + year + QStringLiteral("01"));
    QTest::keyClicks(d.separatorEdit, QStringLiteral("_/"));  // "/" is dropped with the warning
    EXPECT_EQ(item.fileDateSeparator, QStringLiteral("_"));
    EXPECT_EQ(prompts.shown.size(), 1);

    // Today's date has its own pane and fields, and the same sample day.
    insertRight("<Today's date>");
    // The today pane keeps its own format, so changing its first part must leave the file date
    // item's first part at 8.
    EXPECT_EQ(datePane("todayDateOptions").sampleLabel->text(),
              QStringLiteral("Example: ") + year + QStringLiteral("-01-01"));
    datePane("todayDateOptions").partLists[0]->setCurrentIndex(7);  // yy
    EXPECT_EQ(editor->pattern()[4].todayFormat, QStringLiteral("yy-mm-dd"));
    EXPECT_EQ(editor->pattern()[3].fileDateFirstPart, 8);
}

// The sample follows each keystroke, while the item keeps its start of 1 until the field is left.
// Digits-list index i asks for i + 1 zeros, from "0" at index 0 to ten zeros at index 9.
TEST_F(PatternEditorTest, CounterStartDigitsAndRestart)
{
    load();
    insertRight("<Counter>");
    const CounterPane c = counterPane();
    PatternItem& item = editor->pattern()[3];
    previewDone();
    c.startEdit->selectAll();
    QTest::keyClicks(c.startEdit, QStringLiteral("7"));
    EXPECT_EQ(c.sampleLabel->text(), QStringLiteral("Example: 0007"));  // follows the typing
    EXPECT_TRUE(renameWaitsForPreview());
    EXPECT_EQ(item.counterStart, 1);
    leave(c.startEdit);
    EXPECT_EQ(item.counterStart, 7);
    c.digitsList->setCurrentIndex(0);
    EXPECT_EQ(item.counterDigitsIndex, 0);
    EXPECT_EQ(item.counterFormat, QStringLiteral("0"));
    EXPECT_EQ(c.sampleLabel->text(), QStringLiteral("Example: 7"));
    c.digitsList->setCurrentIndex(9);
    EXPECT_EQ(item.counterFormat, QStringLiteral("0000000000"));
    c.restartPerGroupBox->setChecked(false);
    EXPECT_FALSE(item.counterRestartsPerGroup);
    // Clearing the field empties the sample at once. Leaving the field then stores 0 and shows
    // "0".
    c.startEdit->clear();
    EXPECT_EQ(c.sampleLabel->text(), QStringLiteral("Example: "));
    leave(c.startEdit);
    EXPECT_EQ(c.startEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(item.counterStart, 0);
}

// Each item type must show its own pane. Numbers that name no type, whether below, just above or
// far above the largest type number, fall back to noOptionsPane.
TEST_F(PatternEditorTest, ShowOptionsForShowsExactlyOnePane)
{
    load(false);
    // largest collects the highest type number, so that largest + 1 is sure to name no type.
    int largest = -1;
    for (PatternItemType type : patternItemTypes()) {
        largest = std::max(largest, itemTypeNumber(type));
        editor->optionPanes()->showOptionsFor(type);
        EXPECT_EQ(shownPane(), paneOf(itemOptionsOf(type))) << itemTypeNumber(type);
    }
    // A number of no type (from a tab's data) shows "No options available".
    for (int unknown : {-2, largest + 1, 99}) {
        editor->optionPanes()->showOptionsFor(itemTypeFromNumber(unknown));
        EXPECT_EQ(shownPane(), QStringLiteral("noOptionsPane")) << unknown;
    }
}

// Error reports name each field's handler as the program's first controls
// were named, so that a report line still leads to its handler.
TEST_F(PatternEditorTest, EditsWithNoItemBehindTheTabAreReportedUnderTheirHandlersNames)
{
    load(false);
    // Out of step on purpose: a tab that no item stands behind.
    patternTabs()->addTab(QStringLiteral("<Counter>"));
    // Each row names a pane and a control by objectName, the edit that fires its handler, and the
    // call-stack text that the first error report must contain.
    struct Edit {
        const char* pane;
        const char* control;
        std::function<void(QWidget*)> edit;
        const char* callStack;
    };
    // There is one edit per kind of control: a list moves to entry 1, a line edit gets "x", a rule
    // page switches to page 1, and a check box toggles. Each must change the control's value so
    // that its handler runs.
    const auto choose = [](QWidget* c) { static_cast<QComboBox*>(c)->setCurrentIndex(1); };
    const auto type = [](QWidget* c) { static_cast<QLineEdit*>(c)->setText(QStringLiteral("x")); };
    const auto page = [](QWidget* c) { static_cast<QTabWidget*>(c)->setCurrentIndex(1); };
    const auto toggle = [](QWidget* c) { static_cast<QCheckBox*>(c)->toggle(); };
    const std::vector<Edit> edits = {
        {"sourceNameOptions", "caseList", choose, "Form1.cmbCaseOldFile_Click() "},
        {"sourceNameOptions", "removeModeList", choose, "Form1.cmbCutFile_Click() "},
        {"sourceNameOptions", "removeTextEdit", type, "Form1.fdCutFileText_Change() "},
        {"sourceNameOptions", "replaceWhatEdit", type, "Form1.fdReplace1_Change() "},
        {"sourceNameOptions", "replaceWithEdit", type, "Form1.fdReplace2_Change() "},
        {"sourceNameOptions", "addModeList", choose, "Form1.cmbAddFile_Click() "},
        {"sourceNameOptions", "addText1Edit", type, "Form1.fdAddFileText1_Change() "},
        {"sourceNameOptions", "addText2Edit", type, "Form1.fdAddFileText2_Change() "},
        {"sourceNameOptions", "rulePages", page, "Form1.TabControl1_SelectedChanged(Item=1) "},
        {"extensionOptions", "caseList", choose, "Form1.cmbCaseExt_Click() "},
        {"extensionOptions", "removeModeList", choose, "Form1.cmbCutExt_Click() "},
        {"extensionOptions", "removeTextEdit", type, "Form1.fdCutExtText_Change() "},
        {"extensionOptions", "replaceWhatEdit", type, "Form1.fdReplaceExt1_Change() "},
        {"extensionOptions", "replaceWithEdit", type, "Form1.fdReplaceExt2_Change() "},
        {"extensionOptions", "addModeList", choose, "Form1.cmbAddExt_Click() "},
        {"extensionOptions", "addText1Edit", type, "Form1.fdAddExtText1_Change() "},
        {"extensionOptions", "addText2Edit", type, "Form1.fdAddExtText2_Change() "},
        {"extensionOptions", "rulePages", page, "Form1.TabControl3_SelectedChanged(Item=1) "},
        {"parentFolderOptions", "caseList", choose, "Form1.cmbCaseParentFolder_Click() "},
        {"parentFolderOptions", "removeModeList", choose, "Form1.cmbCutParentFolder_Click() "},
        {"parentFolderOptions", "removeTextEdit", type, "Form1.fdCutParentFolderText_Change() "},
        {"parentFolderOptions", "replaceWhatEdit", type, "Form1.fdReplaceParentFolder1_Change() "},
        {"parentFolderOptions", "replaceWithEdit", type, "Form1.fdReplaceParentFolder2_Change() "},
        {"parentFolderOptions", "addModeList", choose, "Form1.cmbAddParentFolder_Click() "},
        {"parentFolderOptions", "addText1Edit", type, "Form1.fdAddParentFolderText1_Change() "},
        {"parentFolderOptions", "addText2Edit", type, "Form1.fdAddParentFolderText2_Change() "},
        {"parentFolderOptions", "rulePages", page, "Form1.TabControl4_SelectedChanged(Item=1) "},
        {"fileDateOptions", "partList0", choose, "Form1.cmbDate_Click(Index=0) "},
        {"fileDateOptions", "partList2", choose, "Form1.cmbDate_Click(Index=2) "},
        {"fileDateOptions", "separatorEdit", type, "Form1.fdDateSeparator_Change() "},
        {"todayDateOptions", "partList1", choose, "Form1.cmbTDate_Click(Index=1) "},
        {"todayDateOptions", "separatorEdit", type, "Form1.fdTDateSeparator_Change() "},
        {"counterOptions", "digitsList", choose, "Form1.cmbRange_Click() "},
        {"counterOptions", "startEdit", type, "Form1.fdStartValue_Change() "},
        {"counterOptions", "restartPerGroupBox", toggle, "Form1.chResetCounter_Click() "},
    };
    for (const Edit& e : edits) {
        // errors is cleared for each row, so errors[0] is the first report raised by this row's
        // edit.
        errors.clear();
        e.edit(in<QWidget>(pane(e.pane), e.control));
        ASSERT_FALSE(errors.isEmpty()) << e.pane << " " << e.control;
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Call Stack: ") + QString::fromLatin1(e.callStack)))
            << e.pane << " " << e.control << ": " << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Subscript out of range")));
    }
}

// Goes through every number field that numberFields lists. Each first stores 42; then a number too
// large for an int32 must leave 42 both in the item and in the field, with no error and no prompt.
TEST_F(PatternEditorTest, NumbersTooLargeKeepEveryFieldsNumberWithoutAMessage)
{
    loadNumberFieldItems();
    for (const NumberField& f : numberFields()) {
        QLineEdit* field = numberField(f);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("42"));
        leave(field);
        ASSERT_EQ(stored(f), 42) << f.pane << " " << f.name;
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("99999999999"));
        leave(field);
        EXPECT_EQ(stored(f), 42) << f.pane << " " << f.name;
        EXPECT_EQ(field->text(), QStringLiteral("42")) << f.pane << " " << f.name;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompts.shown.isEmpty());
}
