// The pattern strip: one tab per item of the pattern, kept in step through
// insert, move and delete; selecting a tab shows its item's pane and loads
// the item into it.
#include "naming/widgets/pattern_editor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/error.h"
#include "app/globals.h"
#include "app/settings_store.h"
#include "app/widgets/named_controls.h"
#include "naming/widgets/conflict_options_dialog.h"
#include "naming/rule_fields.h"
#include "naming/widgets/custom_text_dialog.h"
#include "naming/widgets/item_option_panes.h"

namespace brindle {

namespace {

// A tab takes "&" as the mark of its shortcut letter; a text the user typed
// ("R&D") shows as typed.
QString shownAsTyped(QString caption) { return caption.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

PatternEditor::PatternEditor(QWidget* parent)
    : QGroupBox(QStringLiteral("New file name constructor"), parent), optionPanes_(new ItemOptionPanes(this))
{
    setObjectName(QStringLiteral("patternEditor"));
    buildControls();
    insertLeftMenu_ = buildInsertMenu(Side::Left);
    insertRightMenu_ = buildInsertMenu(Side::Right);
    optionPanes_->setSelectedItemSource([this] { return selectedItemOrNull(); });
    connect(optionPanes_, &ItemOptionPanes::rulesChanged, this, &PatternEditor::rulesChanged);

    connect(insertLeftButton_, &QPushButton::clicked, this, &PatternEditor::onInsertLeftClicked);
    connect(insertRightButton_, &QPushButton::clicked, this, &PatternEditor::onInsertRightClicked);
    connect(deleteItemButton_, &QPushButton::clicked, this, &PatternEditor::onDeleteClicked);
    connect(moveLeftButton_, &QPushButton::clicked, this, &PatternEditor::onMoveLeftClicked);
    connect(moveRightButton_, &QPushButton::clicked, this, &PatternEditor::onMoveRightClicked);
    connect(conflictsButton_, &QPushButton::clicked, this, &PatternEditor::onConflictsClicked);
    connect(patternTabs_, &QTabBar::currentChanged, this, &PatternEditor::onSelectedTabChanged);
    // A tab click and the mouse wheel over the strip do not take the focus:
    // a number typed but not yet left belongs to the item shown, so it is
    // stored before the next one loads.
    connect(patternTabs_, &QTabBar::tabBarClicked, this, [this] { optionPanes_->storeTypedNumbers(); });
    patternTabs_->installEventFilter(this);
}

bool PatternEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Each field's store reports its own errors.
    if (watched == patternTabs_ && event->type() == QEvent::Wheel)
        optionPanes_->storeTypedNumbers();
    return QWidget::eventFilter(watched, event);
}

PatternEditor::~PatternEditor()
{
    // Placed elsewhere, the panes may outlive the editor by a moment: from
    // then on their edits have no item to go to.
    if (optionPanes_)
        optionPanes_->setSelectedItemSource(nullptr);
}

void PatternEditor::buildControls()
{
    patternTabs_ = new QTabBar(this);
    patternTabs_->setObjectName(QStringLiteral("patternTabs"));
    patternTabs_->setExpanding(false);
    patternTabs_->setUsesScrollButtons(true);
    patternTabs_->setDrawBase(true);
    // No colours of its own: the strip takes the skin's, or the desktop's
    // palette without the skin, so a dark desktop keeps a dark strip.

    insertLeftButton_ = namedButton(this, "insertLeftButton", QStringLiteral("Insert &left"));
    insertRightButton_ = namedButton(this, "insertRightButton", QStringLiteral("&Insert right"));
    moveLeftButton_ = namedButton(this, "moveLeftButton", QStringLiteral("Move le&ft"));
    moveRightButton_ = namedButton(this, "moveRightButton", QStringLiteral("Move ri&ght"));
    deleteItemButton_ = namedButton(this, "deleteItemButton", QStringLiteral("&Delete"));
    conflictsButton_ = namedButton(this, "conflictsButton", QStringLiteral("Co&nflicts..."));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pixelsAcross(90), pixelsDown(45), pixelsAcross(90), pixelsDown(75));
    column->setSpacing(pixelsDown(60));
    column->addWidget(patternTabs_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {insertLeftButton_, insertRightButton_, moveLeftButton_, moveRightButton_, deleteItemButton_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(conflictsButton_);
    column->addLayout(buttons);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ItemOptionPanes* PatternEditor::optionPanes() const { return optionPanes_; }

DesignSizes PatternEditor::designSizes() { return {{this, QSize(7095, 1335)}}; }

void PatternEditor::fillLists() { optionPanes_->fillLists(); }

void PatternEditor::insertDefaultPattern()
{
    const ErrorScope scope("Form1.insertDefaultPattern");
    // Each goes in at position 0, so they read in the reverse order:
    // source file name, ".", extension.
    struct Item {
        PatternItemType type;
        const char* text;
        const char* caption;
    };
    static const Item items[] = {
        {PatternItemType::Extension, "", "<Extension>"},
        {PatternItemType::Text, ".", "."},
        {PatternItemType::SourceName, "", "<Source file name> "},
    };
    for (const Item& it : items) {
        // The first tab is selected while it is inserted, before it has
        // its data: the selection takes the type from insertingType_.
        insertingType_ = it.type;
        insertPatternItemLeft(pattern_, 0, insertingType_, QString::fromLatin1(it.text));
        const int tab = patternTabs_->insertTab(0, QString::fromLatin1(it.caption));
        patternTabs_->setTabData(tab, itemTypeNumber(insertingType_));
    }
}

bool PatternEditor::hasCounter() const
{
    return hasItemOfType(pattern_, PatternItemType::Counter);
}

void PatternEditor::showSelectedItemOptions()
{
    const int current = patternTabs_->currentIndex();
    // Without a selected item the literal text's pane shows: "No options available".
    optionPanes_->showOptionsFor(current >= 0 ? itemTypeFromNumber(patternTabs_->tabData(current).toInt())
                                              : PatternItemType::Text);
}

void PatternEditor::markRulesChanged()
{
    gRulesChanged = true;
    emit rulesChanged();
}

PatternItem* PatternEditor::selectedItemOrNull()
{
    const int i = patternTabs_->currentIndex();
    return i >= 0 && i < int(pattern_.size()) ? &pattern_[size_t(i)] : nullptr;
}

PatternItem& PatternEditor::selectedItem()
{
    PatternItem* item = selectedItemOrNull();
    if (!item)
        raiseError(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return *item;
}

// --- the insert menus ---------------------------------------------------------

QMenu* PatternEditor::buildInsertMenu(Side side)
{
    const bool right = side == Side::Right;
    auto* menu = new QMenu(this);
    menu->setObjectName(right ? QStringLiteral("insertRightMenu") : QStringLiteral("insertLeftMenu"));
    for (const InsertMenuRow& row : insertMenuRows()) {
        // A separator before the first entry would only be an empty line.
        if (row.beginGroup && !menu->actions().isEmpty())
            menu->addSeparator();
        QAction* entry = menu->addAction(row.menuCaption);
        entry->setObjectName(QStringLiteral("insert") + row.actionName +
                             (right ? QStringLiteral("RightAction") : QStringLiteral("LeftAction")));
        entry->setData(right ? row.rightReportId : row.leftReportId);
        connect(entry, &QAction::triggered, this, [this, entry, &row, side] { runInsertEntry(entry, row, side); });
    }
    return menu;
}

void PatternEditor::runInsertEntry(const QAction* entry, const InsertMenuRow& row, Side side)
try {
    // Error reports know every menu entry's handler by this one name, with
    // the entry's number.
    const ErrorScope scope("Form1.CommandBars1_Execute(Control)", [&] { return errValues(entry->data().toInt()); });
    if (row.customText)
        insertCustomText(side);
    else
        insertItem(side, row.itemType, row.itemText, row.tabCaption);
} catch (...) {
    reportCaughtError();
}

void PatternEditor::insertCustomText(Side side)
{
    const QString text = askCustomText(this);
    if (text.isEmpty())
        return;  // cancelled: nothing inserted, no flag changed
    insertItem(side, PatternItemType::Text, text, text);
}

void PatternEditor::insertItem(Side side, PatternItemType type, const QString& text, const QString& caption)
{
    // Left of the selection is its own position, right of it the next one; an
    // empty strip takes the first item at position 0 either way.
    const bool right = side == Side::Right;
    const int tabs = patternTabs_->count();
    const int selected = tabs > 0 ? patternTabs_->currentIndex() : 0;
    const int position = right && tabs > 0 ? selected + 1 : selected;

    itemInserted_ = true;
    markRulesChanged();
    insertingType_ = type;
    // The item goes in first, so that a selection raised by the new tab
    // loads the new item.
    if (right)
        insertPatternItemRight(pattern_, position, type, text);
    else
        insertPatternItemLeft(pattern_, position, type, text);
    const int tab = patternTabs_->insertTab(position, shownAsTyped(caption));
    patternTabs_->setTabData(tab, itemTypeNumber(type));
}

void PatternEditor::insertFromMenu(Side side)
{
    // An access key presses the button without taking the focus from a
    // number field: its number goes to the item it was typed for first.
    optionPanes_->storeTypedNumbers();
    itemInserted_ = false;
    const bool right = side == Side::Right;
    QPushButton* button = right ? insertRightButton_ : insertLeftButton_;
    // The chosen entry has run when exec() returns.
    (right ? insertRightMenu_ : insertLeftMenu_)->exec(button->mapToGlobal(QPoint(0, button->height())));
    // The insertion left the selection on the tab selected before; move it
    // onto the new one. A first tab has been selected by its insertion.
    if (!itemInserted_ || patternTabs_->count() < 2)
        return;
    const int current = patternTabs_->currentIndex();
    if (!right && current > 0)
        patternTabs_->setCurrentIndex(current - 1);
    else if (right && current + 1 < patternTabs_->count())
        patternTabs_->setCurrentIndex(current + 1);
}

// --- the buttons --------------------------------------------------------------

void PatternEditor::onInsertLeftClicked()
try {
    const ErrorScope scope("Form1.vbInsertLeft_Click");
    insertFromMenu(Side::Left);
} catch (...) {
    reportCaughtError();
}

void PatternEditor::onInsertRightClicked()
try {
    const ErrorScope scope("Form1.bnInsertRight_Click");
    insertFromMenu(Side::Right);
} catch (...) {
    reportCaughtError();
}

void PatternEditor::onDeleteClicked()
try {
    const ErrorScope scope("Form1.bnDeletePattern_Click");
    optionPanes_->storeTypedNumbers();  // as for the insert buttons
    if (patternTabs_->count() == 0)
        return;
    const int selected = patternTabs_->currentIndex();
    // The item goes first: the selection that the removal raises loads
    // the item then at the selected position.
    deletePatternItem(pattern_, selected);
    patternTabs_->removeTab(selected);
    if (patternTabs_->count() == 0)
        optionPanes_->showOptionsFor(PatternItemType::Text);
    markRulesChanged();
} catch (...) {
    reportCaughtError();
}

void PatternEditor::onMoveLeftClicked()
try {
    const ErrorScope scope("Form1.bnMoveLeft_Click");
    optionPanes_->storeTypedNumbers();  // as for the insert buttons
    if (patternTabs_->count() == 0)
        return;
    const int selected = patternTabs_->currentIndex();
    if (selected >= 1) {
        movePatternItemLeft(pattern_, selected);
        patternTabs_->moveTab(selected, selected - 1);
    }
    markRulesChanged();
} catch (...) {
    reportCaughtError();
}

void PatternEditor::onMoveRightClicked()
try {
    const ErrorScope scope("Form1.bnMoveRight_Click");
    optionPanes_->storeTypedNumbers();  // as for the insert buttons
    if (patternTabs_->count() == 0)
        return;
    const int selected = patternTabs_->currentIndex();
    if (selected >= 0 && selected < patternTabs_->count() - 1) {
        movePatternItemRight(pattern_, selected);
        patternTabs_->moveTab(selected, selected + 1);
    }
    markRulesChanged();
} catch (...) {
    reportCaughtError();
}

void PatternEditor::onConflictsClicked()
try {
    const ErrorScope scope("Form1.Command4_Click");
    // The stored options are the ones the next run reads; OK stores the new ones.
    ConflictOptions options = loadConflictOptions(settingsStore());
    editConflictOptions(options, this);
} catch (...) {
    reportCaughtError();
}

void PatternEditor::onSelectedTabChanged(int index)
try {
    const ErrorScope scope("Form1.tabConstructor_SelectedChanged(Item)", [&] { return errValues(index); });
    if (index < 0)
        return;  // the last tab went; the delete shows "No options available"
    // A first tab is selected while it is being inserted, before its data is set.
    const QVariant tag = patternTabs_->tabData(index);
    const PatternItemType type = tag.isValid() ? itemTypeFromNumber(tag.toInt()) : insertingType_;
    optionPanes_->showOptionsFor(type);
    // A copy: the panes' handlers write into the item while it loads.
    const PatternItem item = selectedItem();
    optionPanes_->loadItem(item, type);
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
