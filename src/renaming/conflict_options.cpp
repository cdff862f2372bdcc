#include "renaming/conflict_options.h"

#include "app/settings_store.h"

namespace brindle {

namespace {
const QString kSection = QStringLiteral("Conflicts");
}

ConflictOptions loadConflictOptions(const SettingsStore& store)
{
    ConflictOptions o;
    const QString add = store.read(kSection, QStringLiteral("AddNumber"), QStringLiteral("1"));
    if (add == QLatin1String("0"))
        o.addNumber = 0;
    o.numberLeft = store.read(kSection, QStringLiteral("NumberLeft"), o.numberLeft);
    o.numberRight = store.read(kSection, QStringLiteral("NumberRight"), o.numberRight);
    return o;
}

void saveConflictOptions(SettingsStore& store, const ConflictOptions& options)
{
    store.write(kSection, QStringLiteral("AddNumber"), QString::number(options.addNumber));
    store.write(kSection, QStringLiteral("NumberLeft"), options.numberLeft);
    store.write(kSection, QStringLiteral("NumberRight"), options.numberRight);
}

}  // namespace brindle
