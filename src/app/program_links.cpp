/*
 * Reads the program's web page and support mail addresses from the store's "Settings" section and
 * checks each with its own test. When the stored text fails that test, the built-in address is
 * used instead. The file also assembles the major.minor version and the mail subjects built on it.
 */
#include "app/program_links.h"

#include <QUrl>

#include "app/error.h"
#include "app/prompts.h"
#include "app/settings_store.h"

namespace brindle {

namespace {

const QString kSection = QStringLiteral("Settings");

QString storedOr(const QString& key, const QString& fallback, bool (*usable)(const QString&))
{
    const QString value = settingsStore().read(kSection, key, fallback).trimmed();
    return usable(value) ? value : fallback;
}

}  // namespace

bool isUsableWebPageAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool isUsableMailAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // at is -1 without an "@" and 0 when the address starts with one, and lastIndexOf catches a
    // second "@". So "a@b" passes, while "@b", "a@b@c" and "a@" do not.
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1)
        return false;
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || QStringLiteral("?&<>,;\"").contains(c))
            return false;
    }
    return true;
}

QString majorMinorVersion()
{
    return QString::number(BRINDLE_VERSION_MAJOR) + QLatin1Char('.') + QString::number(BRINDLE_VERSION_MINOR);
}

QString aboutMailSubject() { return programTitle() + QStringLiteral(" v") + majorMinorVersion(); }

QString errorReportMailSubject() { return aboutMailSubject() + QStringLiteral(" Error report"); }

QString webPageAddress()
{
    const ErrorScope scope("mMain.WebPageAddress");
    return storedOr(QStringLiteral("WebPageAddress"), kDefaultWebPageAddress, isUsableWebPageAddress);
}

QString supportMailAddress()
{
    const ErrorScope scope("mMain.SupportMailAddress");
    return storedOr(QStringLiteral("SupportMailAddress"), kDefaultSupportMailAddress, isUsableMailAddress);
}

}  // namespace brindle
