#pragma once
// The general settings kept from one run to the next: which groups of options
// are remembered (three switches on the "Settings" page), the source folder
// options, the output folder options and the file list options.
//
// The window restores them control by control, each assignment running the
// control's handler before the next value is read; a value which fails is
// reported and its control takes the default, and the restore goes on
// (main_window_settings.cpp). This part holds what is the same for every
// value: where it lives, its default, and how a stored text becomes a number
// (storedInteger, app/settings_store.h).

#include <QString>

#include <cstdint>

#include "app/settings_store.h"

namespace brindle {

// One stored value: its section, its key and its default when absent.
struct GeneralSetting {
    const char* section;
    const char* key;
    const char* defaultText;
};

namespace general_settings {
// "Settings\Save": the three switches, always restored and saved.
inline constexpr GeneralSetting kSaveSourceFolderOptions{"Settings\\Save", "SaveSourceFolderOptions", "1"};
inline constexpr GeneralSetting kSaveOutputFolderOptions{"Settings\\Save", "SaveOutputFolderOptions", "1"};
inline constexpr GeneralSetting kSaveFileListOptions{"Settings\\Save", "SaveFileListOptions", "1"};
// "Settings\Folders": the source group, then the output group.
inline constexpr GeneralSetting kSourceFolderPath{"Settings\\Folders", "SourceFolderPath", ""};
inline constexpr GeneralSetting kSourceFolderSubfolders{"Settings\\Folders", "SourceFolderSubfolders", "1"};
inline constexpr GeneralSetting kIncludeMask{"Settings\\Folders", "IncludeMask", ""};
inline constexpr GeneralSetting kExcludeMask{"Settings\\Folders", "ExcludeMask", ""};
inline constexpr GeneralSetting kOutputFolderMode{"Settings\\Folders", "OutputFolderMode", "0"};
inline constexpr GeneralSetting kOutputFolderPath{"Settings\\Folders", "OutputFolderPath", ""};
inline constexpr GeneralSetting kOutputFolderSubfolders{"Settings\\Folders", "OutputFolderSubfolders", "1"};
// "Settings\FileList": the four column boxes, then the grouping.
inline constexpr GeneralSetting kColumnPath{"Settings\\FileList", "ColumnPath", "0"};
inline constexpr GeneralSetting kColumnSize{"Settings\\FileList", "ColumnSize", "0"};
inline constexpr GeneralSetting kColumnType{"Settings\\FileList", "ColumnType", "0"};
inline constexpr GeneralSetting kColumnDate{"Settings\\FileList", "ColumnDate", "0"};
inline constexpr GeneralSetting kGroupBy{"Settings\\FileList", "GroupBy", "1"};
}  // namespace general_settings

// Reads a value as text (its default when absent).
QString readSettingText(const GeneralSetting& setting);
void writeSettingText(const GeneralSetting& setting, const QString& text);
void writeSettingNumber(const GeneralSetting& setting, int value);

// A check box value as the store holds it: 0 unchecked, 1 checked, and 2,
// which the program never writes, counted as checked. Any other number is
// refused by the box: error 380 (invalid property value).
bool checkBoxValue(int16_t stored);
// A list index: refused (error 380) unless 0 <= stored < count.
int listIndexValue(int16_t stored, int count);

}  // namespace brindle
