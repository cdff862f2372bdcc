#include "naming/conflict_options.h"

#include "app/error.h"

namespace brindle {

namespace {
const QString kSection = QStringLiteral("Conflicts");

// Read as every stored number is ("00", " 0" and "0.0" are 0, so off; any
// other number is on). A text that is no number is damaged: every run reads
// the value, so it takes the default quietly rather than stop each run.
bool addNumberValue(const QString& stored)
{
    try {
        return storedInteger(stored) != 0;
    } catch (const AppError&) {
        forgetCaughtError();
        return true;
    }
}

}  // namespace

ConflictOptions loadConflictOptions(const SettingsStore& store)
{
    const ErrorScope scope("mRegSettings.LoadConflictOptions");
    ConflictOptions o;
    o.addNumber = addNumberValue(store.read(kSection, QStringLiteral("AddNumber"), QStringLiteral("1")));
    o.textLeftOfNumber = store.read(kSection, QStringLiteral("NumberLeft"), o.textLeftOfNumber);
    o.textRightOfNumber = store.read(kSection, QStringLiteral("NumberRight"), o.textRightOfNumber);
    return o;
}

void saveConflictOptions(SettingsStore& store, const ConflictOptions& options)
{
    const ErrorScope scope("mRegSettings.SaveConflictOptions");
    store.write(kSection, QStringLiteral("AddNumber"), options.addNumber ? QStringLiteral("1") : QStringLiteral("0"));
    store.write(kSection, QStringLiteral("NumberLeft"), options.textLeftOfNumber);
    store.write(kSection, QStringLiteral("NumberRight"), options.textRightOfNumber);
}

}  // namespace brindle
