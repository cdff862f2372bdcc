#pragma once
// Grouped grids draw a group row through its first column only; when that
// column is hidden (the grouping column usually is) the row would stay blank.

#include <QModelIndex>
#include <QStyleOptionViewItem>

class QPainter;
class QTreeView;

namespace brindle {

// Paints the group row's caption (its first column's text) across the whole row.
void paintGroupCaptionAcross(const QTreeView& view, QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index);

}  // namespace brindle
