#include "app/widgets/popup_menu.h"

#include <QAction>
#include <QMenu>

namespace brindle {

QAction* AddButton(QMenu* menu, int id, const QString& caption, bool beginGroup)
{
    // A separator before the first entry would only be an empty line.
    if (beginGroup && !menu->actions().isEmpty())
        menu->addSeparator();
    QAction* action = menu->addAction(caption);
    action->setData(id);
    return action;
}

int commandIdOf(const QAction* action)
{
    return action && action->data().isValid() ? action->data().toInt() : 0;
}

}  // namespace brindle
