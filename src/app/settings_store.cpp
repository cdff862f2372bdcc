#include "app/settings_store.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

#include <cmath>
#include <optional>

#include "app/error.h"
#include "app/prompts.h"

namespace brindle {

namespace {

// QSettings nests groups with "/", the program names sections with "\".
QString groupOf(const QString& section)
{
    QString g = section;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return g;
}

QString fullKey(const QString& section, const QString& key)
{
    const QString g = groupOf(section);
    return g.isEmpty() ? key : g + QLatin1Char('/') + key;
}

// A stored value as the program reads it: a value typed by hand as a list
// ("a, b") comes back as a list; keep its text.
QString textOf(const QVariant& v)
{
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

using StoredValues = QMap<QString, QString>;

StoredValues valuesOf(QSettings& settings)
{
    StoredValues values;
    const QStringList keys = settings.allKeys();
    for (const QString& k : keys)
        values.insert(k, textOf(settings.value(k)));
    return values;
}

// The values the file on disk holds now, as the next start reads them; a
// file that is missing or does not open holds none. Qt keeps one copy of a
// file's values in memory per path, shared by every QSettings on it, so the
// bytes are read through a copy under a name of its own. Empty when no copy
// can be made.
std::optional<StoredValues> valuesOnDisk(const QString& file)
{
    QByteArray bytes;
    QFile stored(file);
    if (stored.open(QIODevice::ReadOnly))
        bytes = stored.readAll();
    QTemporaryFile copy;
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return std::nullopt;
    QSettings read(copy.fileName(), QSettings::IniFormat);
    return valuesOf(read);
}

}  // namespace

SettingsStore::SettingsStore(const QString& file)
{
    QString path = file;
    if (path.isEmpty())
        path = qEnvironmentVariable("BRINDLE_SETTINGS");
    if (path.isEmpty())
        settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QString::fromLatin1(kApplication),
                                                QString::fromLatin1(kApplication));
    else
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& section, const QString& key, const QString& def) const
{
    const QString k = fullKey(section, key);
    if (!settings_->contains(k))
        return def;
    return textOf(settings_->value(k));
}

bool SettingsStore::contains(const QString& section, const QString& key) const
{
    return settings_->contains(fullKey(section, key));
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    settings_->setValue(fullKey(section, key), value);
}

void SettingsStore::deleteValue(const QString& section, const QString& key)
{
    settings_->remove(fullKey(section, key));
}

void SettingsStore::deleteSection(const QString& section)
{
    settings_->beginGroup(groupOf(section));
    const QStringList own = settings_->childKeys();
    for (const QString& k : own)
        settings_->remove(k);
    settings_->endGroup();
}

QStringList SettingsStore::keys(const QString& section) const
{
    settings_->beginGroup(groupOf(section));
    QStringList k = settings_->childKeys();
    settings_->endGroup();
    return k;
}

bool SettingsStore::sync()
{
    settings_->sync();
    // Qt's status keeps the first problem of the session: a line of the file
    // that did not read hides every later failed write, and a write that
    // failed once stays failed after the file took writes again. So the
    // file the write left is read back and compared with the store. Only
    // without room for that copy does the status decide.
    const std::optional<StoredValues> onDisk = valuesOnDisk(fileName());
    if (!onDisk)
        return settings_->status() == QSettings::NoError;
    return *onDisk == valuesOf(*settings_);
}

bool SettingsStore::takesWrites() const
{
    // Qt writes the values to a new file in the folder and renames it over
    // the old one; opening a QSaveFile checks the old file and makes the new
    // one, which cancelling removes again.
    QSaveFile probe(fileName());
    const bool opened = probe.open(QIODevice::WriteOnly);
    probe.cancelWriting();
    return opened;
}

void SettingsStore::syncOrSay()
{
    if (!sync())
        prompts().message(msgSettingsNotSaved(fileName()), MsgIcon::Exclamation, MsgButtons::Ok);
}

QString SettingsStore::fileName() const { return settings_->fileName(); }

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

QString msgSettingsNotSaved(const QString& file)
{
    return QStringLiteral("The settings of this session were not saved: Brindle cannot write its settings file\n"
                          "%1\n\nThe next start uses the settings last saved there. Check that the folder exists "
                          "and that you may write to it.")
        .arg(file);
}

namespace {
std::unique_ptr<SettingsStore>& storeSlot()
{
    static std::unique_ptr<SettingsStore> s;
    return s;
}
}  // namespace

SettingsStore& settingsStore()
{
    auto& s = storeSlot();
    if (!s)
        s = std::make_unique<SettingsStore>();
    return *s;
}

void resetSettingsStore(const QString& file)
{
    storeSlot() = std::make_unique<SettingsStore>(file);
}

}  // namespace brindle
