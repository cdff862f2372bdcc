#pragma once
// Which windows are loaded, by name, so that the engine can ask without
// knowing any widget. A window registers for as long as it holds a
// LoadedWindow. The error window asks whether the main window is up: while
// it is, an error window is modal and holds the failed event until closed.

#include <QString>

namespace brindle {

// The name the main window is loaded under, from its set-up until it unloads.
inline const QString kMainWindowName = QStringLiteral("Form1");

void registerLoadedWindow(const QString& name);
// Removes one registration of the name; nothing when it has none.
void unregisterLoadedWindow(const QString& name);

// True while at least one loaded window has exactly this name.
bool isWindowLoaded(const QString& name);

// Registers a name for its own lifetime; a window holds one as a member.
class LoadedWindow {
public:
    explicit LoadedWindow(QString name);
    ~LoadedWindow();
    LoadedWindow(const LoadedWindow&) = delete;
    LoadedWindow& operator=(const LoadedWindow&) = delete;

private:
    QString name_;
};

}  // namespace brindle
