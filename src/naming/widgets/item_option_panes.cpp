// The option panes below the pattern strip: which pane shows for the selected
// item, and the item's values loaded into it. Their handlers are in
// item_option_handlers.cpp.
#include "naming/widgets/item_option_panes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "naming/rule_fields.h"

namespace brindle {

namespace {

// The objectName lets each pane be found by name.
QGroupBox* paneBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The remove mode is set before N, K and the text, so the parameter fields it shows are updated
// before their values load. The rule page is set last.
void loadNamePane(NameRulePane& pane, const RuleBlock& rules, RulePage page)
{
    pane.caseList->setCurrentIndex(choiceIndex(rules.letterCase));
    pane.removeModeList->setCurrentIndex(choiceIndex(rules.removeMode));
    pane.removeNEdit->setText(QString::number(rules.removeCountN));
    pane.removeKEdit->setText(QString::number(rules.removeCountK));
    pane.removeTextEdit->setText(rules.textToRemove);
    pane.replaceWhatEdit->setText(rules.replaceWhat);
    pane.replaceWithEdit->setText(rules.replaceWith);
    pane.addModeList->setCurrentIndex(choiceIndex(rules.addMode));
    pane.addNEdit->setText(QString::number(rules.insertCountN));
    pane.addText1Edit->setText(rules.textToAdd);
    pane.addText2Edit->setText(rules.textToAddRight);
    pane.rulePages->setCurrentIndex(choiceIndex(page));
}

}  // namespace

// The seven boxes are created in the initialiser list. Their contents are built only after the
// first showOptionsFor, and each connect call follows the build calls because it uses the widget
// pointers those builds fill in.
ItemOptionPanes::ItemOptionPanes(QWidget* parent)
    : QWidget(parent),
      sourceNameOptions_(paneBox(this, "sourceNameOptions", QStringLiteral("Source file name options"))),
      extensionOptions_(paneBox(this, "extensionOptions", QStringLiteral("File extension options"))),
      parentFolderOptions_(paneBox(this, "parentFolderOptions", QStringLiteral("Parent folder name options"))),
      fileDateOptions_(paneBox(this, "fileDateOptions", QStringLiteral("File date options"))),
      todayDateOptions_(paneBox(this, "todayDateOptions", QStringLiteral("Today's date options"))),
      counterOptions_(paneBox(this, "counterOptions", QStringLiteral("Counter options"))),
      noOptionsPane_(paneBox(this, "noOptionsPane", QStringLiteral("No options available")))
{
    setObjectName(QStringLiteral("optionPanes"));
    panes_ = {sourceNameOptions_, extensionOptions_, parentFolderOptions_, fileDateOptions_,
              todayDateOptions_,  counterOptions_,   noOptionsPane_};
    // The panes share one place; one of them is shown.
    auto* place = new QGridLayout(this);
    place->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* p : panes_) {
        // Fixed vertical policy: a pane takes its own height rather than stretching to fill the
        // place.
        p->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        place->addWidget(p, 0, 0);
    }
    // Starts with the pane for a literal-text item.
    showOptionsFor(PatternItemType::Text);

    sourceName_ = buildNameRulePane(sourceNameOptions_, NameBlock::SourceName);
    extension_ = buildNameRulePane(extensionOptions_, NameBlock::Extension);
    parentFolder_ = buildNameRulePane(parentFolderOptions_, NameBlock::ParentFolder);
    fileDate_ = buildDatePane(fileDateOptions_);
    todayDate_ = buildDatePane(todayDateOptions_);
    counter_ = buildCounterPane(counterOptions_);
    connectNamePane(sourceName_, NameBlock::SourceName);
    connectNamePane(extension_, NameBlock::Extension);
    connectNamePane(parentFolder_, NameBlock::ParentFolder);
    connectDatePane(fileDate_, false);
    connectDatePane(todayDate_, true);
    connectCounterPane();
}

void ItemOptionPanes::setSelectedItemSource(std::function<PatternItem*()> selectedItem)
{
    selectedItem_ = std::move(selectedItem);
}

DesignSizes ItemOptionPanes::designSizes() const
{
    DesignSizes sizes;
    // Every pane is given the same design size.
    for (QGroupBox* p : panes_)
        sizes.push_back({p, QSize(4935, 2775)});
    return sizes;
}

void ItemOptionPanes::fillLists()
{
    const ErrorScope scope("Form1.fillRuleEditorLists");
    fillChoiceList(counter_.digitsList, counterDigitTexts());
    for (NameRulePane* p : {&parentFolder_, &sourceName_, &extension_})
        fillChoiceList(p->caseList, caseModeTexts());
    for (NameRulePane* p : {&sourceName_, &parentFolder_, &extension_})
        fillChoiceList(p->removeModeList, removeModeTexts());
    for (NameRulePane* p : {&sourceName_, &parentFolder_, &extension_})
        fillChoiceList(p->addModeList, addModeTexts());
    // Both date panes have three part lists, and each of them gets the same codes.
    for (size_t i = 0; i < 3; ++i) {
        fillChoiceList(fileDate_.partLists[i], datePartCodes());
        fillChoiceList(todayDate_.partLists[i], datePartCodes());
    }
}

void ItemOptionPanes::showOptionsFor(PatternItemType itemType)
{
    const ErrorScope scope("Form1.HideShowPanes(iTag)", [&] { return errValues(itemTypeNumber(itemType)); });
    // Stays as the "No options" pane for None and for any value the switch does not name.
    QGroupBox* shown = noOptionsPane_;
    switch (itemOptionsOf(itemType)) {
    case ItemOptions::None: break;
    case ItemOptions::SourceNameRules: shown = sourceNameOptions_; break;
    case ItemOptions::ExtensionRules: shown = extensionOptions_; break;
    case ItemOptions::ParentFolderRules: shown = parentFolderOptions_; break;
    case ItemOptions::FileDateParts: shown = fileDateOptions_; break;
    case ItemOptions::TodayDateParts: shown = todayDateOptions_; break;
    case ItemOptions::Counter: shown = counterOptions_; break;
    }
    // The other panes are hidden before the chosen one is shown, so there is no moment when two of
    // them are visible in the shared cell.
    for (QGroupBox* p : panes_)
        if (p != shown)
            p->setVisible(false);
    shown->setVisible(true);
}

void ItemOptionPanes::hideAll()
{
    for (QGroupBox* p : panes_)
        p->setVisible(false);
}

// The enabled state of noOptionsPane_ is never changed here.
void ItemOptionPanes::setOptionsEnabled(bool on)
{
    for (QGroupBox* p : panes_)
        if (p != noOptionsPane_)
            p->setEnabled(on);
}

void ItemOptionPanes::loadItem(const PatternItem& item, PatternItemType itemType)
{
    switch (itemOptionsOf(itemType)) {
    case ItemOptions::None: break;   // nothing to load
    case ItemOptions::SourceNameRules: loadNamePane(sourceName_, item.sourceNameRules, item.rulePage); break;
    case ItemOptions::ExtensionRules: loadNamePane(extension_, item.extensionRules, item.rulePage); break;
    case ItemOptions::ParentFolderRules: loadNamePane(parentFolder_, item.parentNameRules, item.rulePage); break;
    case ItemOptions::FileDateParts:
        // Each part change refreshes the format from all three lists. The separator is set last,
        // and if it changes, its handler derives the final format once more from the values just
        // loaded.
        fileDate_.partLists[0]->setCurrentIndex(item.fileDateFirstPart);
        fileDate_.partLists[1]->setCurrentIndex(item.fileDateSecondPart);
        fileDate_.partLists[2]->setCurrentIndex(item.fileDateThirdPart);
        fileDate_.separatorEdit->setText(item.fileDateSeparator);
        break;
    case ItemOptions::TodayDateParts:
        todayDate_.partLists[0]->setCurrentIndex(item.todayFirstPart);
        todayDate_.partLists[1]->setCurrentIndex(item.todaySecondPart);
        todayDate_.partLists[2]->setCurrentIndex(item.todayThirdPart);
        todayDate_.separatorEdit->setText(item.todaySeparator);
        break;
    case ItemOptions::Counter:
        // The start is set before the digits list, because the digits handler draws its sample
        // from this field's text.
        counter_.startEdit->setText(QString::number(item.counterStart));
        counter_.digitsList->setCurrentIndex(item.counterDigitsIndex);
        counter_.restartPerGroupBox->setChecked(item.counterRestartsPerGroup);
        break;
    }
}

void ItemOptionPanes::markRulesChanged()
{
    // The global flag is set before the signal, so slots that read gRulesChanged already see true.
    gRulesChanged = true;
    emit rulesChanged();
}

PatternItem& ItemOptionPanes::selectedItem()
{
    PatternItem* item = selectedItem_ ? selectedItem_() : nullptr;
    // Raises an error instead of returning null; every handler that calls this catches it and
    // reports it.
    if (!item)
        raiseError(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return *item;
}

}  // namespace brindle
