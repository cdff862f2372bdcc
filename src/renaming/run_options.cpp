/*
 * Loads and saves the conflict-numbering options under the Conflicts section of the settings
 * store, each pass running inside errGuard with its own label.
 */
#include "renaming/run_options.h"

#include "app/error.h"
#include "app/settings_store.h"

namespace brindle {

namespace {
const QString kSection = QStringLiteral("Conflicts");
}

ConflictOptions loadConflictOptions()
{
    return errGuard("mRegSettings.LoadConflictOptions", [] {
        ConflictOptions o;
        SettingsStore& store = settingsStore();
        const QString add = store.read(kSection, QStringLiteral("AddNumber"), QStringLiteral("1"));
        // Only a stored "0" turns numbering off; a missing key reads as "1", and any other text
        // also counts as on.
        o.ConflictAddNumber = add == QLatin1String("0") ? 0 : 1;
        // A missing key keeps the text that a fresh ConflictOptions already holds.
        o.ConflictNumberLeft = store.read(kSection, QStringLiteral("NumberLeft"), o.ConflictNumberLeft);
        o.ConflictNumberRight = store.read(kSection, QStringLiteral("NumberRight"), o.ConflictNumberRight);
        return o;
    });
}

void saveConflictOptions(const ConflictOptions& options)
{
    errGuard("mRegSettings.SaveConflictOptions", [&] {
        SettingsStore& store = settingsStore();
        store.write(kSection, QStringLiteral("AddNumber"), QString::number(options.ConflictAddNumber));
        store.write(kSection, QStringLiteral("NumberLeft"), options.ConflictNumberLeft);
        store.write(kSection, QStringLiteral("NumberRight"), options.ConflictNumberRight);
    });
}

}  // namespace brindle
