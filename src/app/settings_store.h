#pragma once
// The per-user settings store: text values by section and key under the
// application name "Brindle". A section may be nested with "\" ("Settings\Save").
//
// The store lives where QSettings keeps per-user INI files, unless redirected:
// by the constructor's file argument, or by the environment variable
// BRINDLE_SETTINGS naming an INI file. Tests always redirect.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QSettings;

namespace brindle {

class SettingsStore {
public:
    // file empty: BRINDLE_SETTINGS when set, else the per-user default.
    explicit SettingsStore(const QString& file = QString());
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The default comes back only when the key is absent; an empty value is a value.
    QString read(const QString& section, const QString& key, const QString& def = QString()) const;
    bool contains(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& value);
    void deleteValue(const QString& section, const QString& key);
    // Removes the section's own values; nested sections ("A\B" under "A") stay.
    void deleteSection(const QString& section);
    QStringList keys(const QString& section) const;

    // Writes the changed values to the file and reads what others wrote there.
    // True when the file now holds every value of the store, as the next
    // start will read it: judged from the file the write left, read back
    // from disk. False when it could not be written (a file or folder that
    // takes no writes, a file where the folder should be): the values written
    // since the last good sync are then kept in this session and go with the
    // next sync. A file with lines that do not read is still written, so that
    // is no failure.
    bool sync();
    // Whether a save now could write the file, tried without changing it:
    // the file (if there is one) opens for writing and its folder takes a new
    // file, as a save needs. A folder that does not exist yet takes nothing;
    // sync() makes it where it can.
    bool takesWrites() const;
    // Syncs and, when the values did not reach the file, says so in a message
    // that names the file: a folder that takes no writes is the machine's
    // state, not a fault of the program, so no error report. The values stay
    // in this session.
    void syncOrSay();
    QString fileName() const;

    static constexpr const char* kApplication = "Brindle";

private:
    std::unique_ptr<QSettings> settings_;
};

// A stored whole number as the program reads it back: decimal text, blanks
// around it allowed, a fraction rounded to the nearest integer (halves to
// the even one). Raises error 13 (type mismatch) for a text that is no
// number and error 6 (overflow) for one outside -32768..32767.
int16_t storedInteger(const QString& text);

// What the close, a template's save and its deletion say when the settings
// could not be written to `file`: that they were not saved, and where they live.
QString msgSettingsNotSaved(const QString& file);

// The store the program uses; created on first use. Tests may replace it.
SettingsStore& settingsStore();
void resetSettingsStore(const QString& file = QString());

}  // namespace brindle
