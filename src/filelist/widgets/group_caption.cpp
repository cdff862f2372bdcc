/*
 * Paints a group row's caption across the whole row: a copy of the style option is widened to the
 * viewport's full width, and column 0's index is painted through the view's own delegate.
 */
#include "filelist/widgets/group_caption.h"

#include <QAbstractItemDelegate>
#include <QTreeView>

namespace brindle {

void paintGroupCaptionAcross(const QTreeView& view, QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    QStyleOptionViewItem opt = option;
    opt.rect.setLeft(0);
    opt.rect.setRight(view.viewport()->width());
    view.itemDelegate()->paint(painter, opt, index.siblingAtColumn(0));
}

}  // namespace brindle
