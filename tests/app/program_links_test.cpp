/*
 * Tests the web page and support mail addresses, which are read from the Settings section of a
 * store that SetUp points at a fresh file, and the mail subjects built from the version. A stored
 * address replaces the built-in one only when it is usable. Loading the English messages after
 * storing an address puts that address into the texts that name it. TearDown restores the default
 * store and reloads the messages, so later tests see the built-in texts again.
 */
#include <gtest/gtest.h>

#include "app/messages.h"
#include "app/program_links.h"
#include "app/settings_store.h"
#include "support/temp_dir.h"

namespace brindle {
namespace {

class ProgramLinks : public ::testing::Test {
protected:
    void SetUp() override { resetSettingsStore(dir.file(QStringLiteral("s.ini"))); }
    void TearDown() override
    {
        resetSettingsStore();
        loadEnglishMessages();
    }
    // Writes one key of the Settings section, which is where both address lookups read.
    void store(const char* key, const QString& value)
    {
        settingsStore().write(QStringLiteral("Settings"), QString::fromLatin1(key), value);
    }
    test::TempDir dir;
};

TEST_F(ProgramLinks, AnEmptyStoreGivesTheBuiltInAddresses)
{
    EXPECT_EQ(webPageAddress(), QStringLiteral("https://brindle.example"));
    EXPECT_EQ(supportMailAddress(), QStringLiteral("support@brindle.example"));
}

TEST_F(ProgramLinks, MailSubjectsNameTheMajorAndMinorVersionOnly)
{
    EXPECT_EQ(majorMinorVersion(), QStringLiteral("3.0"));
    EXPECT_EQ(aboutMailSubject(), QStringLiteral("Brindle v3.0"));
    EXPECT_EQ(errorReportMailSubject(), QStringLiteral("Brindle v3.0 Error report"));
}

TEST_F(ProgramLinks, StoredAddressesReachTheMessagesThatNameThem)
{
    store("WebPageAddress", QStringLiteral("http://example.org/brindle"));
    // Blanks around the stored mail address are trimmed before it is used.
    store("SupportMailAddress", QStringLiteral(" help@example.org "));
    EXPECT_EQ(webPageAddress(), QStringLiteral("http://example.org/brindle"));
    EXPECT_EQ(supportMailAddress(), QStringLiteral("help@example.org"));
    // The messages take the address at load time, so they must be reloaded after the store
    // changes.
    loadEnglishMessages();
    EXPECT_EQ(msgSendToStep4, QStringLiteral("4) Send the file to help@example.org "));
    EXPECT_EQ(msgMailClientStep4, QStringLiteral("4) Send the file to help@example.org "));
    EXPECT_EQ(msgSendReportFile, QStringLiteral("Please send this file to help@example.org"));
}

TEST_F(ProgramLinks, AnUnusableStoredValueGivesTheBuiltInOne)
{
    const QString badPages[] = {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("/usr/bin/xterm"),
                                QStringLiteral("javascript:alert(1)"), QStringLiteral("https://")};
    for (const QString& page : badPages) {
        store("WebPageAddress", page);
        EXPECT_EQ(webPageAddress(), kDefaultWebPageAddress) << page.toStdString();
    }
    // Each of these falls back to the built-in address: no text, no @ sign, two @ signs, an empty
    // side, a space, a query part or a line break.
    const QString badMails[] = {QString(), QStringLiteral("nobody"), QStringLiteral("a@b?subject=x"),
                                QStringLiteral("a b@c"), QStringLiteral("@host"), QStringLiteral("a@"),
                                QStringLiteral("a@b@c"), QStringLiteral("a@b\nc")};
    for (const QString& mail : badMails) {
        store("SupportMailAddress", mail);
        EXPECT_EQ(supportMailAddress(), kDefaultSupportMailAddress) << mail.toStdString();
    }
}

}  // namespace
}  // namespace brindle
