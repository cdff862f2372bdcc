// The pattern strip: one tab per record of the arrConstr, kept in step through
// insert, move and delete; selecting a tab shows its item's pane and loads
// the record into it. Also the rule editor's set-up steps.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "app/error.h"
#include "app/globals.h"
#include "app/widgets/popup_menu.h"
#include "mainwindow/widgets/main_window.h"
#include "rules/rule_fields.h"
#include "rules/widgets/custom_text_dialog.h"

namespace brindle {

void MainWindow::installRuleEditorHooks(MainWindowHooks& h)
{
    h.ruleEditorLists = [](MainWindow& w) { w.fillRuleEditorLists(); };
    h.defaultPattern = [](MainWindow& w) { w.insertDefaultPattern(); };
    h.applyColumnBoxes = [](MainWindow& w) { w.applyColumnBoxes(); };
}

void MainWindow::buildRuleEditor()
{
    fileRules = buildNameRulePane(pbFileName, NameBlock::File);
    extRules = buildNameRulePane(pbExt, NameBlock::Ext);
    parentRules = buildNameRulePane(pbParentFolderName, NameBlock::Parent);
    fileDate = buildDatePane(pbFileDate, false);
    todayDate = buildDatePane(pbTodayDate, true);
    counterRules = buildCounterPane(pbCounter);
    connectPatternStrip();
    connectNameBlock(fileRules, NameBlock::File);
    connectNameBlock(extRules, NameBlock::Ext);
    connectNameBlock(parentRules, NameBlock::Parent);
    connectDatePane(fileDate, false);
    connectDatePane(todayDate, true);
    connectCounterPane();
    connectGridControls();
}

void MainWindow::connectPatternStrip()
{
    connect(vbInsertLeft, &QPushButton::clicked, this, &MainWindow::vbInsertLeft_Click);
    connect(bnInsertRight, &QPushButton::clicked, this, &MainWindow::bnInsertRight_Click);
    connect(bnDeletePattern, &QPushButton::clicked, this, &MainWindow::bnDeletePattern_Click);
    connect(bnMoveLeft, &QPushButton::clicked, this, &MainWindow::bnMoveLeft_Click);
    connect(bnMoveRight, &QPushButton::clicked, this, &MainWindow::bnMoveRight_Click);
    connect(tabConstructor, &QTabBar::currentChanged, this, &MainWindow::tabConstructor_SelectedChanged);
    // A tab click does not take the focus: a number typed but not yet left
    // belongs to the item shown, so it is stored before the next one loads.
    connect(tabConstructor, &QTabBar::tabBarClicked, this, [this] { commitPendingNumbers(); });
}

void MainWindow::fillRuleEditorLists()
{
    errGuard("Form1.fillRuleEditorLists", [&] {
        fillChoiceList(counterRules.cmbRange, counterDigitTexts());
        for (NameRulePane* p : {&parentRules, &fileRules, &extRules})
            fillChoiceList(p->cmbCase, caseModeTexts());
        for (NameRulePane* p : {&fileRules, &parentRules, &extRules})
            fillChoiceList(p->cmbCut, cutModeTexts());
        for (NameRulePane* p : {&fileRules, &parentRules, &extRules})
            fillChoiceList(p->cmbAdd, addModeTexts());
        for (size_t i = 0; i < 3; ++i) {
            fillChoiceList(fileDate.parts[i], datePartCodes());
            fillChoiceList(todayDate.parts[i], datePartCodes());
        }
    });
}

void MainWindow::insertDefaultPattern()
{
    errGuard("Form1.insertDefaultPattern", [&] {
        // Each goes in at position 0, so they read in the reverse order:
        // source file name, ".", extension.
        struct Item {
            int16_t type;
            const char* text;
            const char* caption;
        };
        static const Item items[] = {
            {kItemExtension, "", "<Extension>"},
            {kItemText, ".", "."},
            {kItemSourceName, "", "<Source file name> "},
        };
        for (const Item& it : items) {
            // The first tab is selected while it is inserted, before it has
            // its tag: the selection takes the type from gItemType.
            gItemType = it.type;
            InsertLeftArrConstrItem(arrConstr, 0, gItemType, QString::fromLatin1(it.text));
            const int tab = tabConstructor->insertTab(0, QString::fromLatin1(it.caption));
            tabConstructor->setTabData(tab, int(gItemType));
        }
    });
}

void MainWindow::markRulesChanged()
{
    gSettingsChanged = true;
    bnRename->setEnabled(false);
}

ConstrItem& MainWindow::selectedItem()
{
    const int i = tabConstructor->currentIndex();
    if (i < 0 || i >= int(arrConstr.size()))
        raiseError(ERR_SUBSCRIPT, QStringLiteral("Subscript out of range"));
    return arrConstr[size_t(i)];
}

// --- the popup commands' side of the strip -----------------------------------

int MainWindow::patternTabCount() const { return tabConstructor->count(); }

int MainWindow::selectedPatternTab() const { return tabConstructor->currentIndex(); }

QString MainWindow::GetTextToInsert() { return ::brindle::GetTextToInsert(this); }

void MainWindow::disableRename() { bnRename->setEnabled(false); }

void MainWindow::insertPatternItem(bool right, int position, int16_t type, const QString& text,
                                   const QString& caption)
{
    // The record goes in first, so that a selection raised by the new tab
    // loads the new record.
    if (right)
        InsertRightArrConstrItem(arrConstr, position, type, text);
    else
        InsertLeftArrConstrItem(arrConstr, position, type, text);
    const int tab = tabConstructor->insertTab(position, caption);
    tabConstructor->setTabData(tab, int(type));
}

std::unique_ptr<QMenu> MainWindow::buildInsertPopup(bool right)
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("InsertPopup"), this);
    for (const InsertPopupRow& row : insertPopupRows())
        AddButton(menu.get(), right ? row.rightId : row.leftId, row.caption, row.beginGroup);
    connect(menu.get(), &QMenu::triggered, this, [this](QAction* action) {
        if (const int id = commandIdOf(action))
            CommandBars1_Execute(id);
    });
    return menu;
}

void MainWindow::insertByPopup(bool right)
{
    gItemInserted = false;
    const std::unique_ptr<QMenu> menu = buildInsertPopup(right);
    QPushButton* button = right ? bnInsertRight : vbInsertLeft;
    const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    if (popupShower)
        popupShower(*menu, at);
    else
        menu->exec(at);
    // The insertion left the selection on the tab selected before; move it
    // onto the new one. A first tab has been selected by its insertion.
    if (!gItemInserted || tabConstructor->count() < 2)
        return;
    const int cur = tabConstructor->currentIndex();
    if (!right && cur > 0)
        tabConstructor->setCurrentIndex(cur - 1);
    else if (right && cur + 1 < tabConstructor->count())
        tabConstructor->setCurrentIndex(cur + 1);
}

void MainWindow::vbInsertLeft_Click()
{
    eventGuard("Form1.vbInsertLeft_Click", [&] { insertByPopup(false); });
}

void MainWindow::bnInsertRight_Click()
{
    eventGuard("Form1.bnInsertRight_Click", [&] { insertByPopup(true); });
}

void MainWindow::bnDeletePattern_Click()
{
    eventGuard("Form1.bnDeletePattern_Click", [&] {
        if (tabConstructor->count() == 0)
            return;
        const int p = tabConstructor->currentIndex();
        // The record goes first: the selection that the removal raises loads
        // the record then at the selected position.
        DeleteArrConstrItem(arrConstr, p);
        tabConstructor->removeTab(p);
        if (tabConstructor->count() == 0)
            HideShowPanes(-1);
        markRulesChanged();
    });
}

void MainWindow::bnMoveLeft_Click()
{
    eventGuard("Form1.bnMoveLeft_Click", [&] {
        if (tabConstructor->count() == 0)
            return;
        const int p = tabConstructor->currentIndex();
        if (p >= 1) {
            MoveLeftArrConstrItem(arrConstr, p);
            tabConstructor->moveTab(p, p - 1);
        }
        markRulesChanged();
    });
}

void MainWindow::bnMoveRight_Click()
{
    eventGuard("Form1.bnMoveRight_Click", [&] {
        if (tabConstructor->count() == 0)
            return;
        const int p = tabConstructor->currentIndex();
        if (p >= 0 && p < tabConstructor->count() - 1) {
            MoveRightArrConstrItem(arrConstr, p);
            tabConstructor->moveTab(p, p + 1);
        }
        markRulesChanged();
    });
}

// --- selection ----------------------------------------------------------------

void MainWindow::tabConstructor_SelectedChanged(int index)
{
    eventGuard("Form1.tabConstructor_SelectedChanged(Item)", [&] { return errValues(index); }, [&] {
        if (index < 0)
            return;  // the last tab went; the delete shows "No options available"
        // A first tab is selected while it is being inserted, before its tag is set.
        const QVariant tag = tabConstructor->tabData(index);
        const int16_t type = tag.isValid() ? int16_t(tag.toInt()) : gItemType;
        HideShowPanes(type);
        // A copy: the controls' handlers write into the record while it loads.
        const ConstrItem item = selectedItem();
        loadItem(item, type);
    });
}

namespace {

void loadNameBlock(NameRulePane& p, const RuleBlock& b, int32_t subTab)
{
    p.cmbCase->setCurrentIndex(b.Case);
    p.cmbCut->setCurrentIndex(b.CutMode);
    p.fdCutN->setText(QString::number(b.CutN));
    p.fdCutK->setText(QString::number(b.CutK));
    p.fdCutText->setText(b.CutText);
    p.fdReplaceWhat->setText(b.ReplaceWhat);
    p.fdReplaceWith->setText(b.ReplaceWith);
    p.cmbAdd->setCurrentIndex(b.AddMode);
    p.fdAddN->setText(QString::number(b.AddN));
    p.fdAddText1->setText(b.AddText1);
    p.fdAddText2->setText(b.AddText2);
    p.pages->setCurrentIndex(subTab);
}

}  // namespace

void MainWindow::loadItem(const ConstrItem& item, int16_t type)
{
    // Every control whose value changes runs its handler as for an edit.
    switch (type) {
    case kItemSourceName: loadNameBlock(fileRules, item.File, item.SubTab); break;
    case kItemExtension: loadNameBlock(extRules, item.Ext, item.SubTab); break;
    case kItemParentName: loadNameBlock(parentRules, item.Parent, item.SubTab); break;
    case kItemFileDate:
        fileDate.parts[0]->setCurrentIndex(item.DatePart1);
        fileDate.parts[1]->setCurrentIndex(item.DatePart2);
        fileDate.parts[2]->setCurrentIndex(item.DatePart3);
        fileDate.fdSeparator->setText(item.DateSeparator);
        break;
    case kItemTodayDate:
        todayDate.parts[0]->setCurrentIndex(item.TodayPart1);
        todayDate.parts[1]->setCurrentIndex(item.TodayPart2);
        todayDate.parts[2]->setCurrentIndex(item.TodayPart3);
        todayDate.fdSeparator->setText(item.TodaySeparator);
        break;
    case kItemCounter:
        counterRules.fdStartValue->setText(QString::number(item.CounterStart));
        counterRules.cmbRange->setCurrentIndex(item.CounterDigitsIndex);
        counterRules.chResetCounter->setChecked(item.CounterResetPerGroup != 0);
        break;
    default:
        break;  // text items have nothing to load
    }
}

}  // namespace brindle
