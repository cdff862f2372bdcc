#pragma once
// The option panes of the pattern's items, stacked in one place: letter case,
// remove, replace and add for the source name, the extension and the parent
// folder name; parts and separator for the two dates; start, digits and
// restart for the counter; "No options available" for literal text. One pane
// shows at a time, the one of the selected item's type.
//
// The pattern editor creates the panes and tells them which item is selected;
// every edit writes its value into that item, sets gRulesChanged and emits
// rulesChanged(), so that Rename waits for the next preview.

#include <QWidget>

#include <cstdint>
#include <functional>

#include "app/widgets/window_config.h"
#include "naming/pattern_items.h"
#include "naming/widgets/rule_panes.h"

class QGroupBox;

namespace brindle {

struct OptionPaneValues;

class ItemOptionPanes : public QWidget {
    Q_OBJECT

public:
    explicit ItemOptionPanes(QWidget* parent = nullptr);

    // The item the edits go to: the selected one, nullptr while none is.
    void setSelectedItemSource(std::function<PatternItem*()> selectedItem);

    // Fills the lists of every pane (letter cases, remove and add modes, date
    // parts, counter digits); no entry is selected until an item loads.
    void fillLists();
    // Shows the pane of an item type's kind (a type without options and any
    // unknown type: "No options available") and hides the other six.
    void showOptionsFor(PatternItemType itemType);
    void hideAll();
    // Shows the item's values in its type's pane. Every control whose value
    // changes runs its handler as for an edit.
    void loadItem(const PatternItem& item, PatternItemType itemType);
    // Stores a number typed into a field that has not been left yet; called
    // before another item is loaded, since a click on a tab takes no focus.
    void storeTypedNumbers();
    // Enables or disables every pane but "No options available", which has
    // nothing to switch.
    void setOptionsEnabled(bool on);
    DesignSizes designSizes() const;
    // Every pane's fields as a renaming template keeps them: list positions
    // (-1: none chosen) and texts as typed (item_option_values.cpp).
    OptionPaneValues values() const;

signals:
    void rulesChanged();

private:
    void markRulesChanged();
    PatternItem& selectedItem();
    void connectNamePane(NameRulePane& pane, NameBlock block);
    void connectDatePane(DatePane& pane, bool today);
    void connectCounterPane();
    void connectNumberField(QLineEdit* field, const char* leftHandler, PatternItemType itemType,
                            std::function<int32_t&(PatternItem&)> target);
    void connectFileNameText(QLineEdit* field, const char* changeHandler, std::function<QString&()> target);
    void updateFileDateSample();
    void updateTodayDateSample();

    std::function<PatternItem*()> selectedItem_;

    QGroupBox* sourceNameOptions_;
    QGroupBox* extensionOptions_;
    QGroupBox* parentFolderOptions_;
    QGroupBox* fileDateOptions_;
    QGroupBox* todayDateOptions_;
    QGroupBox* counterOptions_;
    QGroupBox* noOptionsPane_;
    QList<QGroupBox*> panes_;

    NameRulePane sourceName_;
    NameRulePane extension_;
    NameRulePane parentFolder_;
    DatePane fileDate_;
    DatePane todayDate_;
    CounterPane counter_;

    // Each number field with the step that stores its number.
    QList<std::pair<QLineEdit*, std::function<void()>>> numberStores_;
};

}  // namespace brindle
