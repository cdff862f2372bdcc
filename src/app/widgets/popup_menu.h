#pragma once
// Popup menus whose entries carry numeric command ids: the builders add
// entries with AddButton, and whoever shows the menu dispatches by the id of
// the chosen entry.

#include <QString>

class QAction;
class QMenu;

namespace brindle {

// Adds an entry with the id and caption; beginGroup draws a separator above it.
QAction* AddButton(QMenu* menu, int id, const QString& caption, bool beginGroup);
// The command id of an entry made by AddButton, 0 for any other action.
int commandIdOf(const QAction* action);

}  // namespace brindle
