#pragma once
// Which windows are loaded, by name. Windows register themselves when they
// load and leave when they unload, so the engine can ask without knowing any
// widget.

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
