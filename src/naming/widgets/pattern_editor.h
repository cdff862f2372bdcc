#pragma once
// The pattern editor: the "New file name constructor" group and, as a second
// widget, the option panes of the selected item.
//
// The group shows the pattern as tabs, one per item (the item's type is the
// tab's data), with "Insert left" and "Insert right" (each opens a menu of
// items), "Move left", "Move right", "Delete" and "Conflicts...". The option
// panes (ItemOptionPanes) belong to the editor, which creates them and keeps
// them on the selected item; they are a widget of their own because the
// window places them elsewhere, beside its command buttons below the group.
//
// The editor owns the pattern. Every change to it, and every edit in the
// panes, sets gRulesChanged and emits rulesChanged(): the window then
// disables Rename until the next preview.

#include <QGroupBox>
#include <QPointer>

#include <cstdint>

#include "app/widgets/window_config.h"
#include "naming/pattern_items.h"

class QAction;
class QMenu;
class QPushButton;
class QTabBar;

namespace brindle {

class ItemOptionPanes;
struct InsertMenuRow;

class PatternEditor : public QGroupBox {
    Q_OBJECT

public:
    enum class Side { Left, Right };

    explicit PatternEditor(QWidget* parent = nullptr);
    ~PatternEditor() override;

    // The pattern, one item per tab. The window's commands hand it to the
    // preview, which keeps the counters' running values in it.
    Pattern& pattern() { return pattern_; }
    const Pattern& pattern() const { return pattern_; }

    // The option panes of the selected item, for the window to place.
    ItemOptionPanes* optionPanes() const;

    // Set-up steps: the panes' lists, then the first pattern (source file
    // name, ".", extension, with the extension selected).
    void fillLists();
    void insertDefaultPattern();

    // Whether the pattern holds a counter: only then does a new order of the
    // file list make the preview stale.
    bool hasCounter() const;
    // Shows the pane of the selected item ("No options available" when no
    // item is selected), after the panes were hidden.
    void showSelectedItemOptions();
    DesignSizes designSizes();

    // Inserts an item left or right of the selected tab (into an empty
    // pattern at its start) and its tab with the caption; the selection stays
    // where it was. The rules count as changed before the item goes in. What
    // every entry of the insert menus does.
    void insertItem(Side side, PatternItemType type, const QString& text, const QString& caption);
    // The same with a text asked for in the custom text dialog; a cancelled
    // dialog inserts nothing and changes nothing.
    void insertCustomText(Side side);

    // Whether an entry of an insert menu inserted an item since an insert
    // button last opened its menu, and the type of the item inserted last.
    bool itemInserted() const { return itemInserted_; }
    PatternItemType insertingType() const { return insertingType_; }

signals:
    void rulesChanged();

protected:
    // Stores a typed number before the wheel moves the strip's selection.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QMenu* buildInsertMenu(Side side);
    void runInsertEntry(const QAction* entry, const InsertMenuRow& row, Side side);
    void insertFromMenu(Side side);
    void onInsertLeftClicked();
    void onInsertRightClicked();
    void onMoveLeftClicked();
    void onMoveRightClicked();
    void onDeleteClicked();
    void onConflictsClicked();
    void onSelectedTabChanged(int index);
    void markRulesChanged();
    PatternItem* selectedItemOrNull();
    PatternItem& selectedItem();

    QTabBar* patternTabs_ = nullptr;
    QPushButton* insertLeftButton_ = nullptr;
    QPushButton* insertRightButton_ = nullptr;
    QPushButton* moveLeftButton_ = nullptr;
    QPushButton* moveRightButton_ = nullptr;
    QPushButton* deleteItemButton_ = nullptr;
    QPushButton* conflictsButton_ = nullptr;
    QMenu* insertLeftMenu_ = nullptr;
    QMenu* insertRightMenu_ = nullptr;
    QPointer<ItemOptionPanes> optionPanes_;

    Pattern pattern_;
    // A first tab is selected while it is inserted, before it has its data:
    // the selection takes the type from here.
    PatternItemType insertingType_ = PatternItemType::SourceName;
    bool itemInserted_ = false;
};

}  // namespace brindle
