#pragma once
// The file list's grid: a tree view over FileGrid (group rows above their
// records when grouped, a flat list otherwise). Groups always stay open. The
// grid's row events come out as signals; the file list panel shows its menu.

#include <QTreeView>

#include <functional>

#include "filelist/file_grid.h"

namespace brindle {

class FileGridView : public QTreeView {
    Q_OBJECT
public:
    explicit FileGridView(QWidget* parent = nullptr);

    void setGrid(FileGrid* grid);
    FileGrid* grid() const { return grid_; }

    // Whether the pattern holds a counter item: only then does a new grouping
    // or row order make the preview stale.
    void setPatternHasCounter(std::function<bool()> f) { patternHasCounter_ = std::move(f); }
    // Called after gRulesChanged is set: the window disables Rename.
    void setRulesChangedHandler(std::function<void()> f) { rulesChanged_ = std::move(f); }

    // A column switch changed: the item's column shows or hides.
    void setColumnSwitch(int item, bool shown);
    // A grouping was chosen from the list ("None", "Path", "Type").
    void setGroupingIndex(int index);
    int groupingIndex() const { return groupingIndex_; }

    // The current full path of the first selected record row in display
    // order; "" when no record row is selected.
    QString selectedRowPath() const;

    // The index under a point of the viewport; on a heading, in a shown column.
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    // A double-click on a record row, with the path of the first selected row.
    void rowDoubleClicked(const QString& path);
    // The user clicked a record's check box (after the preview was marked stale).
    void checkClicked(int record);
    // The rows' display order changed (a sort or a new grouping).
    void orderChanged();
    // A group was collapsed and opened again.
    void collapseRefused(int group);

protected:
    bool event(QEvent* e) override;
    // Passes on only the part of a change notice that the viewport shows.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Sets gRulesChanged and tells the window.
    void markRulesChanged();
    // The leftmost column on screen, -1 when every column is hidden.
    int firstShownColumn() const;
    void setUpColumns();
    void afterRedisplay();
    void markRulesChangedIfCounted();
    void onOrderChanged();
    void onCheckClicked(int record);
    void onDoubleClicked(const QModelIndex& index);
    void onCollapsed(const QModelIndex& index);

    FileGrid* grid_ = nullptr;
    std::function<bool()> patternHasCounter_;
    std::function<void()> rulesChanged_;
    int groupingIndex_ = 0;
    bool regrouping_ = false;
};

}  // namespace brindle
