/*
 * Keeps a program-wide list of loaded window names that windows join and leave through
 * LoadedWindow's constructor and destructor, and answers lookups by exact, case-sensitive name.
 */
#include "app/loaded_windows.h"

#include <QStringList>

#include "app/error.h"

namespace brindle {

namespace {

// One entry per loaded window; a name appears once per instance.
QStringList& loaded()
{
    static QStringList names;
    return names;
}

}  // namespace

void registerLoadedWindow(const QString& name) { loaded().append(name); }

// Only the first match goes, so two windows under one name stay reported as loaded until both are
// gone.
void unregisterLoadedWindow(const QString& name) { loaded().removeOne(name); }

bool isWindowLoaded(const QString& name)
{
    const ErrorScope scope("mMain.isLoad(sFormName)", [&] { return errValues(name); });
    return loaded().contains(name, Qt::CaseSensitive);
}

LoadedWindow::LoadedWindow(QString name) : name_(std::move(name)) { registerLoadedWindow(name_); }

LoadedWindow::~LoadedWindow() { unregisterLoadedWindow(name_); }

}  // namespace brindle
