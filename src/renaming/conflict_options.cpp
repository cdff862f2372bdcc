/*
 * Loads and saves the conflict options as three string keys of the "Conflicts" section of a
 * settings store. Loading starts from a default ConflictOptions, so any key that is absent keeps
 * its default.
 */
#include "renaming/conflict_options.h"

#include "app/error.h"

namespace brindle {

namespace {
const QString kSection = QStringLiteral("Conflicts");
}

ConflictOptions loadConflictOptions(const SettingsStore& store)
{
    return errGuard("mRegSettings.LoadConflictOptions", [&] {
        ConflictOptions o;
        // A missing key reads as "1".
        const QString add = store.read(kSection, QStringLiteral("AddNumber"), QStringLiteral("1"));
        // Every value other than "0" turns numbering on, so a stray value such as "2" or "yes"
        // means "1".
        o.addNumber = add != QLatin1String("0");
        // The current field values are the fallbacks, so absent texts keep the struct's defaults.
        o.textLeftOfNumber = store.read(kSection, QStringLiteral("NumberLeft"), o.textLeftOfNumber);
        o.textRightOfNumber = store.read(kSection, QStringLiteral("NumberRight"), o.textRightOfNumber);
        return o;
    });
}

void saveConflictOptions(SettingsStore& store, const ConflictOptions& options)
{
    errGuard("mRegSettings.SaveConflictOptions", [&] {
        // The flag is stored as "1" or "0", the two forms the loader tells apart.
        store.write(kSection, QStringLiteral("AddNumber"), options.addNumber ? QStringLiteral("1") : QStringLiteral("0"));
        store.write(kSection, QStringLiteral("NumberLeft"), options.textLeftOfNumber);
        store.write(kSection, QStringLiteral("NumberRight"), options.textRightOfNumber);
    });
}

}  // namespace brindle
