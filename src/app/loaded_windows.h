#pragma once
// Which windows are loaded, by name, so that the engine can ask without
// knowing any widget. A window registers for as long as it holds a
// LoadedWindow. The error window, not built yet, is the one that asks
// (whether the main window is up); no window registers until then.

#include <QString>

namespace brindle {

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
