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
        const QString add = store.read(kSection, QStringLiteral("AddNumber"), QStringLiteral("1"));
        o.ConflictAddNumber = add == QLatin1String("0") ? 0 : 1;
        o.ConflictNumberLeft = store.read(kSection, QStringLiteral("NumberLeft"), o.ConflictNumberLeft);
        o.ConflictNumberRight = store.read(kSection, QStringLiteral("NumberRight"), o.ConflictNumberRight);
        return o;
    });
}

void saveConflictOptions(SettingsStore& store, const ConflictOptions& options)
{
    errGuard("mRegSettings.SaveConflictOptions", [&] {
        store.write(kSection, QStringLiteral("AddNumber"), QString::number(options.ConflictAddNumber));
        store.write(kSection, QStringLiteral("NumberLeft"), options.ConflictNumberLeft);
        store.write(kSection, QStringLiteral("NumberRight"), options.ConflictNumberRight);
    });
}

}  // namespace brindle
