/*
 * Reads and writes the general settings through the shared settings store, turning each
 * GeneralSetting's Latin-1 section, key and default into QStrings. It also checks a stored number
 * before a check box or list takes it; numbers are written as their decimal text.
 */
#include "mainwindow/general_settings.h"

#include "app/error.h"
#include "app/settings_store.h"

namespace brindle {

QString readSettingText(const GeneralSetting& setting)
{
    return settingsStore().read(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key),
                                QString::fromLatin1(setting.defaultText));
}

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
    // Only 0, 1 and 2 pass, 2 counting as checked; for example 3 or -1 goes to raiseError with
    // error 380.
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
