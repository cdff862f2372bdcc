#include "mainwindow/general_settings.h"

#include <QLocale>

#include <cmath>

#include "app/error.h"
#include "app/settings_store.h"

namespace brindle {

int16_t storedInteger(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // Whole numbers in plain decimal; "." as the decimal point whatever the
    // user's locale, since the program writes only whole numbers.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        raiseError(kErrTypeMismatch, QStringLiteral("Type mismatch"));
    const double rounded = std::nearbyint(v);  // the default rounding: halves to even
    if (rounded < -32768.0 || rounded > 32767.0)
        raiseError(kErrOverflow, QStringLiteral("Overflow"));
    return static_cast<int16_t>(rounded);
}

QString readSettingText(const GeneralSetting& setting)
{
    return settingsStore().read(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key),
                                QString::fromLatin1(setting.defaultText));
}

int16_t readSettingNumber(const GeneralSetting& setting) { return storedInteger(readSettingText(setting)); }

void writeSettingText(const GeneralSetting& setting, const QString& text)
{
    settingsStore().write(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key), text);
}

void writeSettingNumber(const GeneralSetting& setting, int value)
{
    writeSettingText(setting, QString::number(value));
}

bool checkBoxValue(int16_t stored)
{
    if (stored < 0 || stored > 2)
        raiseError(kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
    return stored != 0;
}

int listIndexValue(int16_t stored, int count)
{
    if (stored < 0 || stored >= count)
        raiseError(kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
    return stored;
}

}  // namespace brindle
