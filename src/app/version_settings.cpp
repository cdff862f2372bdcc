/*
 * Works out the program's folder in native form and records the version numbers and that folder in
 * the settings store.
 */
#include "app/version_settings.h"

#include <QCoreApplication>
#include <QDir>

#include "app/error.h"
#include "app/settings_store.h"
#include "platform/names.h"

namespace brindle {

QString programFolder()
{
    QString dir = QDir::toNativeSeparators(QDir::cleanPath(QCoreApplication::applicationDirPath()));
    // A one-character path such as the root keeps its separator; any longer path loses every
    // trailing one.
    while (dir.size() > 1 && dir.endsWith(platform::kPathSeparator))
        dir.chop(1);
    return dir.isEmpty() ? platform::kRoot : dir;
}

void saveVersionSettings()
{
    const ErrorScope scope("mRegSettings.SaveVersion");
    SettingsStore& s = settingsStore();
    s.write(QStringLiteral("Version"), QStringLiteral("Major"), QString::number(BRINDLE_VERSION_MAJOR));
    s.write(QStringLiteral("Version"), QStringLiteral("Minor"), QString::number(BRINDLE_VERSION_MINOR));
    s.write(QStringLiteral("Version"), QStringLiteral("Revision"), QString::number(BRINDLE_VERSION_PATCH));
    // These values are only written to the store here; nothing calls sync.
    s.write(QStringLiteral("Path"), QStringLiteral("AppPath"), programFolder());
}

}  // namespace brindle
