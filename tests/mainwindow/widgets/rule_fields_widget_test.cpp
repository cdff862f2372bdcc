/*
 * Checks the option panes that edit the selected item of the pattern strip. Every edit writes into
 * the record at the selection, marks the rules changed and disables Rename until a preview. Number
 * fields take only digits while typing, but store their value only on editingFinished, which
 * leave() emits directly. Text fields that become part of a new name drop characters a file name
 * cannot hold and show a prompt. The date and counter panes rebuild their format strings and
 * samples as parts change.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "rule_editor_fixture.h"

using namespace brindle;
using brindle::test::RuleEditorTest;

namespace {

// Leaves a field the way the focus leaving it does.
void leave(QLineEdit* f) { emit f->editingFinished(); }

}  // namespace

TEST_F(RuleEditorTest, EditingAFieldWritesIntoTheSelectedItemAndDisablesRename)
{
    load();
    select(0);
    // A second item of the same type makes a write to the wrong record show up as a change in item
    // 0.
    insertRight(22);  // a second source-name item at 1, selected
    ASSERT_EQ(w->tabConstructor->currentIndex(), 1);
    NameRulePane& p = w->fileRules;
    const ConstrItem untouched = w->arrConstr[0];

    struct Edit {
        const char* what;
        std::function<void()> edit;
        std::function<bool(const ConstrItem&)> stored;
    };
    // The edits run in order and build on each other. "replace" opens the replace page, which
    // "with" relies on; "add mode" opens the add page. Only "add N" calls leave, because number
    // fields store only then.
    const Edit edits[] = {
        {"letter case", [&] { p.cmbCase->setCurrentIndex(kCaseUpper); },
         [](const ConstrItem& i) { return i.File.Case == kCaseUpper; }},
        {"remove mode", [&] { p.cmbCut->setCurrentIndex(kCutText); },
         [](const ConstrItem& i) { return i.File.CutMode == kCutText; }},
        {"text to remove", [&] { QTest::keyClicks(p.fdCutText, QStringLiteral("a?")); },
         [](const ConstrItem& i) { return i.File.CutText == QStringLiteral("a?"); }},
        {"replace", [&] { p.pages->setCurrentIndex(kSubTabReplace); QTest::keyClicks(p.fdReplaceWhat, QStringLiteral(" x ")); },
         [](const ConstrItem& i) { return i.File.ReplaceWhat == QStringLiteral(" x "); }},
        {"with", [&] { QTest::keyClicks(p.fdReplaceWith, QStringLiteral("y")); },
         [](const ConstrItem& i) { return i.File.ReplaceWith == QStringLiteral("y"); }},
        {"add mode", [&] { p.pages->setCurrentIndex(kSubTabAdd); p.cmbAdd->setCurrentIndex(kInsertAfter); },
         [](const ConstrItem& i) { return i.File.AddMode == kInsertAfter; }},
        {"add text", [&] { QTest::keyClicks(p.fdAddText1, QStringLiteral("[")); },
         [](const ConstrItem& i) { return i.File.AddText1 == QStringLiteral("["); }},
        {"add N", [&] { QTest::keyClicks(p.fdAddN, QStringLiteral("3")); leave(p.fdAddN); },
         [](const ConstrItem& i) { return i.File.AddN == 3; }},
    };
    for (const Edit& e : edits) {
        // Clearing the mark first proves that this edit alone set it.
        previewDone();
        e.edit();
        EXPECT_TRUE(renameWaitsForPreview()) << e.what;
        EXPECT_TRUE(e.stored(w->arrConstr[1])) << e.what;
    }
    EXPECT_EQ(w->arrConstr[0], untouched);  // only the selected item changed
    // The name pane writes only the File block, so the Ext block keeps its default.
    EXPECT_EQ(w->arrConstr[1].Ext, RuleBlock());  // and only its own block
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RuleEditorTest, NumberFieldsTakeDigitsAndStoreTheNumberWhenLeft)
{
    load();
    select(0);
    QLineEdit* n = w->fileRules.fdCutN;
    // Clearing may itself mark a change, so the mark is cleared afterwards, before the typing.
    n->clear();
    previewDone();
    QTest::keyClicks(n, QStringLiteral("1a2-"));
    EXPECT_EQ(n->text(), QStringLiteral("12"));  // only digits get in
    EXPECT_TRUE(renameWaitsForPreview());         // at once, while typing
    EXPECT_EQ(w->arrConstr[0].File.CutN, 0);        // stored only when left
    leave(n);
    EXPECT_EQ(w->arrConstr[0].File.CutN, 12);

    // setText skips the key filter, so "34ab" reaches the field; leaving the field strips it to
    // "34".
    n->setText(QStringLiteral("34ab"));  // pasted
    leave(n);
    EXPECT_EQ(n->text(), QStringLiteral("34"));
    EXPECT_EQ(w->arrConstr[0].File.CutN, 34);
    n->setText(QString());
    // An empty field becomes "0" on leaving, and 0 is stored.
    leave(n);
    EXPECT_EQ(n->text(), QStringLiteral("0"));
    EXPECT_EQ(w->arrConstr[0].File.CutN, 0);

    // Too large to store: reported, the record keeps its number.
    w->fileRules.fdCutK->setText(QStringLiteral("5"));
    leave(w->fileRules.fdCutK);
    w->fileRules.fdCutK->setText(QStringLiteral("99999999999"));
    leave(w->fileRules.fdCutK);
    EXPECT_EQ(w->arrConstr[0].File.CutK, 5);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("fdCutFileX_Validate"))) << errors[0].toStdString();
}

TEST_F(RuleEditorTest, ANumberTypedButNotLeftIsStoredBeforeAnotherTabLoads)
{
    load();
    select(0);
    QLineEdit* n = w->extRules.fdAddN;
    // In the default pattern, index 2 is the extension, whose pane holds this field.
    select(2);
    n->setFocus();
    // Selecting all makes the typed 7 replace whatever the field showed.
    n->selectAll();
    QTest::keyClicks(n, QStringLiteral("7"));
    ASSERT_TRUE(n->isModified());
    // A click on another tab: the strip reports the click, then selects.
    emit w->tabConstructor->tabBarClicked(0);
    select(0);
    EXPECT_EQ(w->arrConstr[2].Ext.AddN, 7);
    // The field is left only now, with a source-name item selected: its
    // number belongs to no block of that item.
    emit n->editingFinished();
    // The late editingFinished must write into neither block of item 0.
    EXPECT_EQ(w->arrConstr[0].Ext.AddN, 0);
    EXPECT_EQ(w->arrConstr[0].File.AddN, 0);
}

TEST_F(RuleEditorTest, NameTextsRefuseWhatAFileNameCannotHold)
{
    load();
    select(0);
    NameRulePane& p = w->fileRules;
    p.pages->setCurrentIndex(kSubTabAdd);
    // "Add left" shows a single text field, fdAddText1.
    p.cmbAdd->setCurrentIndex(kAddLeft);
    QTest::keyClicks(p.fdAddText1, QStringLiteral("a?b"));
    // Typing "a?b" drops "?" and shows one prompt, so both the field and the record hold "ab".
    EXPECT_EQ(p.fdAddText1->text(), QStringLiteral("ab"));
    EXPECT_EQ(w->arrConstr[0].File.AddText1, QStringLiteral("ab"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("A filename cannot contain"))) << prompts.shown[0].text.toStdString();
    // Pasted text loses those characters too, so no new name can hold them.
    p.fdReplaceWith->setText(QStringLiteral("x/y:z"));
    // The pasted "x/y:z" loses "/" and ":" and adds one prompt, not one per character. The prompt
    // count is therefore 2 at the end, and the ReplaceWhat paste adds none.
    EXPECT_EQ(p.fdReplaceWith->text(), QStringLiteral("xyz"));
    EXPECT_EQ(w->arrConstr[0].File.ReplaceWith, QStringLiteral("xyz"));
    // The texts that only find text in a name take any character.
    p.fdReplaceWhat->setText(QStringLiteral("x/y"));
    EXPECT_EQ(w->arrConstr[0].File.ReplaceWhat, QStringLiteral("x/y"));
    EXPECT_EQ(prompts.shown.size(), 2);
}

TEST_F(RuleEditorTest, ModesShowTheirParametersAndResetKeepsThem)
{
    load();
    select(0);
    NameRulePane& p = w->fileRules;
    // A parameter counts as shown only if both its label and its field are visible.
    const auto shown = [](QLabel* l, QLineEdit* f) { return l->isVisible() && f->isVisible(); };
    // Removing from both ends shows N and K and hides the text. Removing text does the opposite.
    p.cmbCut->setCurrentIndex(kCutBoth);
    EXPECT_TRUE(shown(p.lbCutN, p.fdCutN));
    EXPECT_TRUE(shown(p.lbCutK, p.fdCutK));
    EXPECT_FALSE(p.fdCutText->isVisible() || p.lbCutText->isVisible());
    p.cmbCut->setCurrentIndex(kCutText);
    EXPECT_TRUE(shown(p.lbCutText, p.fdCutText));
    EXPECT_FALSE(p.fdCutN->isVisible() || p.fdCutK->isVisible());

    p.pages->setCurrentIndex(2);
    // "Both" shows two text fields and relabels the first "Text1:". "Add left" shows one field
    // labelled "Text:". The insert modes show N.
    p.cmbAdd->setCurrentIndex(kAddBoth);
    EXPECT_EQ(p.lbAddText1->text(), QStringLiteral("Text1:"));
    EXPECT_TRUE(shown(p.lbAddText2, p.fdAddText2));
    EXPECT_FALSE(p.fdAddN->isVisible());
    p.cmbAdd->setCurrentIndex(kAddLeft);
    EXPECT_EQ(p.lbAddText1->text(), QStringLiteral("Text:"));
    EXPECT_FALSE(p.fdAddText2->isVisible() || p.fdAddN->isVisible());
    p.cmbAdd->setCurrentIndex(kInsertBefore);
    EXPECT_TRUE(shown(p.lbAddN, p.fdAddN));

    // "reset": the remove mode back to "Do nothing", N, K and the text kept.
    p.pages->setCurrentIndex(0);
    p.fdCutText->setText(QStringLiteral("tmp"));
    // CutN is set on the record only, so a reset that rewrote it from the field would be caught.
    w->arrConstr[0].File.CutN = 4;
    previewDone();
    p.reset->click();
    EXPECT_EQ(w->arrConstr[0].File.CutMode, kCutNothing);
    EXPECT_EQ(w->arrConstr[0].File.CutN, 4);
    EXPECT_EQ(w->arrConstr[0].File.CutText, QStringLiteral("tmp"));
    EXPECT_FALSE(p.fdCutText->isVisible());
    EXPECT_TRUE(renameWaitsForPreview());
}

TEST_F(RuleEditorTest, SelectingAnItemLoadsItsValuesIntoThePane)
{
    load();
    select(0);
    insertRight(22);
    // These values are written straight into the record, so only selecting item 1 can bring them
    // into the pane.
    ConstrItem& second = w->arrConstr[1];
    second.File.CutMode = kCutBoth;
    second.File.CutN = 2;
    second.File.CutK = 3;
    second.File.AddText2 = QStringLiteral("]");
    second.SubTab = kSubTabReplace;
    // Selecting item 0 and then item 1 again runs the pane load for item 1.
    select(0);
    previewDone();
    select(1);
    NameRulePane& p = w->fileRules;
    EXPECT_EQ(p.cmbCut->currentIndex(), kCutBoth);
    EXPECT_EQ(p.fdCutN->text(), QStringLiteral("2"));
    EXPECT_EQ(p.fdCutK->text(), QStringLiteral("3"));
    EXPECT_EQ(p.fdAddText2->text(), QStringLiteral("]"));
    EXPECT_EQ(p.pages->currentIndex(), kSubTabReplace);
    // Values that differ from what the pane showed count as an edit.
    EXPECT_TRUE(renameWaitsForPreview());
    // Loading wrote back the same values, nothing else.
    EXPECT_EQ(w->arrConstr[1].File.CutN, 2);
    EXPECT_EQ(w->arrConstr[1].File.AddText2, QStringLiteral("]"));
}

TEST_F(RuleEditorTest, DatePartsSeparatorAndSample)
{
    load();
    // Right of the extension at 2, so the date lands at 3.
    insertRight(3);  // a file date right of the extension
    DatePane& d = w->fileDate;
    const QString year = QString::number(QDate::currentDate().year());
    // The sample is January 1 of the current year.
    EXPECT_EQ(d.lbSample->text(), QStringLiteral("Example: ") + year + QStringLiteral("-01-01"));
    previewDone();
    // Emptying the middle part stores 0 for it. The format then keeps the other two parts with one
    // separator, "yyyy-dd".
    d.parts[1]->setCurrentIndex(0);  // the empty part
    ConstrItem& item = w->arrConstr[3];
    EXPECT_EQ(item.DatePart1, 8);
    EXPECT_EQ(item.DatePart2, 0);
    EXPECT_EQ(item.DatePart3, 2);
    EXPECT_EQ(item.DateFormat, QStringLiteral("yyyy-dd"));
    EXPECT_TRUE(renameWaitsForPreview());
    // With no separator, the format and sample close up: "yyyydd" and the year followed by "01".
    d.fdSeparator->clear();
    EXPECT_EQ(item.DateSeparator, QString());
    EXPECT_EQ(item.DateFormat, QStringLiteral("yyyydd"));
    EXPECT_EQ(d.lbSample->text(), QStringLiteral("Example: ") + year + QStringLiteral("01"));
    // Only "_" is kept; the "/" adds the one prompt.
    QTest::keyClicks(d.fdSeparator, QStringLiteral("_/"));  // "/" is dropped with the warning
    EXPECT_EQ(item.DateSeparator, QStringLiteral("_"));
    EXPECT_EQ(prompts.shown.size(), 1);

    // Today's date has its own pane and fields, and the same sample day.
    insertRight(4);
    EXPECT_EQ(w->todayDate.lbSample->text(), QStringLiteral("Example: ") + year + QStringLiteral("-01-01"));
    w->todayDate.parts[0]->setCurrentIndex(7);  // yy
    EXPECT_EQ(w->arrConstr[4].TodayFormat, QStringLiteral("yy-mm-dd"));
    // Changing today's date leaves the file date record's parts as they were.
    EXPECT_EQ(w->arrConstr[3].DatePart1, 8);
}

TEST_F(RuleEditorTest, CounterStartDigitsAndRestart)
{
    load();
    insertRight(5);
    CounterPane& c = w->counterRules;
    // Default pattern plus the counter inserted right of the extension puts the counter at 3.
    ConstrItem& item = w->arrConstr[3];
    previewDone();
    c.fdStartValue->selectAll();
    QTest::keyClicks(c.fdStartValue, QStringLiteral("7"));
    // The sample follows the unsaved text, padded to the default four digits, while CounterStart
    // keeps 1 until the field is left.
    EXPECT_EQ(c.lbRangeSample->text(), QStringLiteral("Example: 0007"));  // follows the typing
    EXPECT_TRUE(renameWaitsForPreview());
    EXPECT_EQ(item.CounterStart, 1);
    leave(c.fdStartValue);
    EXPECT_EQ(item.CounterStart, 7);
    // The digit count comes from the list: index 0 gives the format "0" and index 9 gives ten
    // zeros, one per digit.
    c.cmbRange->setCurrentIndex(0);
    EXPECT_EQ(item.CounterDigitsIndex, 0);
    EXPECT_EQ(item.CounterFormat, QStringLiteral("0"));
    EXPECT_EQ(c.lbRangeSample->text(), QStringLiteral("Example: 7"));
    c.cmbRange->setCurrentIndex(9);
    EXPECT_EQ(item.CounterFormat, QStringLiteral("0000000000"));
    // The reset flag is stored as a number, 0 when unchecked.
    c.chResetCounter->setChecked(false);
    EXPECT_EQ(item.CounterResetPerGroup, 0);
    c.fdStartValue->clear();
    // An empty start shows an empty sample; on leaving, the field becomes "0" and 0 is stored.
    EXPECT_EQ(c.lbRangeSample->text(), QStringLiteral("Example: "));
    leave(c.fdStartValue);
    EXPECT_EQ(c.fdStartValue->text(), QStringLiteral("0"));
    EXPECT_EQ(item.CounterStart, 0);
}
