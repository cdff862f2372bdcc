/*
 * Tests for start-up pieces: the OS version checks, the single-instance lock file, where that lock
 * lives beside the settings store, and the version values written to settings. The version test
 * runs a table through isWindows2000, isWindowsXpOrVista and versionSupported. The lock tests make
 * SingleInstanceLock objects on files in a temporary folder and compare acquire outcomes. The
 * settings tests point the shared store at a temporary file with resetSettingsStore, then reset it
 * at the end so later tests get the default store again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

#include "app/os_version.h"
#include "app/settings_store.h"
#include "app/single_instance.h"
#include "app/version_settings.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

// One row of the table. ok is whether the version query succeeded; win2000 and winXP are the
// expected results of the two checks.
struct VersionCase {
    bool ok;
    uint32_t platform, major, minor;
    bool win2000, winXP;
};

// NT 5.0 is the only row where isWindows2000 holds. NT 5.1, 5.2 and every 6.x tried count for
// isWindowsXpOrVista. NT 4.x, 5.3, 7.0, 10.0 and any non-NT platform count for neither. A failed
// query makes both false, even for 5.0 and 5.1.
TEST(OsVersion, TheVersionTable)
{
    const VersionCase cases[] = {
        {true, kPlatformNT, 5, 0, true, false},
        {true, kPlatformNT, 5, 1, false, true},
        {true, kPlatformNT, 5, 2, false, true},
        {true, kPlatformNT, 6, 0, false, true},
        {true, kPlatformNT, 6, 1, false, true},
        {true, kPlatformNT, 6, 3, false, true},
        {true, kPlatformNT, 6, 99, false, true},
        {true, kPlatformNT, 4, 0, false, false},
        {true, kPlatformNT, 4, 10, false, false},
        {true, kPlatformNT, 5, 3, false, false},
        {true, kPlatformNT, 10, 0, false, false},
        {true, kPlatformNT, 7, 0, false, false},
        {true, kPlatformWin9x, 5, 0, false, false},
        {true, kPlatformWin9x, 5, 1, false, false},
        {true, kPlatformWin32s, 6, 0, false, false},
        {false, kPlatformNT, 5, 0, false, false},  // the query failed
        {false, kPlatformNT, 5, 1, false, false},
    };
    for (const VersionCase& c : cases) {
        // The build number is the same in every row, so only ok, major, minor and platform vary.
        const OsVersionRecord v{c.ok, c.major, c.minor, 2600, c.platform};
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.major << "." << c.minor << " ok " << c.ok);
        EXPECT_EQ(isWindows2000(v), c.win2000);
        EXPECT_EQ(isWindowsXpOrVista(v), c.winXP);
        // versionSupported must be exactly the "or" of the two checks, row by row.
        EXPECT_EQ(versionSupported(v), c.win2000 || c.winXP);
    }
}

// Runs the real check on the machine running the tests, which must pass it.
TEST(OsVersion, ThisPlatformPassesTheStartUpTest) { EXPECT_TRUE(platformVersionAccepted()); }

// While the first lock lives, a second lock on the same file is refused, and a repeated acquire by
// the holder succeeds.
TEST(SingleInstance, OnlyOneHolderAtATimeAndTheLockIsGivenBack)
{
    test::TempDir dir;
    const QString file = dir.file(QStringLiteral("sub/s.ini.instance"));
    {
        SingleInstanceLock first(file);
        ASSERT_EQ(first.acquire(), LockOutcome::Acquired);
        EXPECT_EQ(first.acquire(), LockOutcome::Acquired);  // asking again keeps it
        SingleInstanceLock second(file);
        EXPECT_EQ(second.acquire(), LockOutcome::HeldByAnotherCopy);
        EXPECT_FALSE(second.held());
    }
    SingleInstanceLock third(file);
    EXPECT_EQ(third.acquire(), LockOutcome::Acquired);
}

// Only a lock file naming a running process counts as another copy. An empty file, unreadable
// content, and a file naming a process number no running process has all let acquire succeed and
// leave the lock held.
TEST(SingleInstance, OnlyALockOfARunningCopyCountsAsAnotherCopy)
{
    test::TempDir dir;
    struct Case {
        const char* what;
        QByteArray content;  // of a lock file left behind
        LockOutcome outcome;
    };
    const Case cases[] = {
        {"empty", QByteArray(), LockOutcome::Acquired},
        {"damaged", QByteArray("not a lock\n"), LockOutcome::Acquired},
        // A process number that no running process has.
        {"gone", QByteArray("2147483646\nBrindle\n") + QSysInfo::machineHostName().toUtf8() + "\n",
         LockOutcome::Acquired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.write(QStringLiteral("%1.instance").arg(QString::fromLatin1(c.what)), c.content);
        SingleInstanceLock lock(file);
        EXPECT_EQ(lock.acquire(), c.outcome);
        EXPECT_TRUE(lock.held());
    }
}

// When the lock file cannot be created at all, because a file stands where its folder should be or
// a folder stands where the file should be, acquire returns Unavailable rather than
// HeldByAnotherCopy, and nothing is held.
TEST(SingleInstance, ALockThatCannotBeMadeIsNoOtherCopy)
{
    test::TempDir dir;
    // A file where the settings folder should be: nobody can lock below it.
    const QString blocker = dir.write(QStringLiteral("blocker"));
    SingleInstanceLock lock(blocker + QStringLiteral("/s.ini.instance"));
    EXPECT_EQ(lock.acquire(), LockOutcome::Unavailable);
    EXPECT_FALSE(lock.held());
    // A folder standing where the lock file should be cannot be a lock either.
    dir.mkdir(QStringLiteral("s.ini.instance"));
    SingleInstanceLock onFolder(dir.file(QStringLiteral("s.ini.instance")));
    EXPECT_EQ(onFolder.acquire(), LockOutcome::Unavailable);
}

// defaultInstanceLockFile is the store's path with ".instance" appended. While that lock is held,
// the store can still be written and synced.
TEST(SingleInstance, TheLockLivesBesideTheSettingsStoreButNotOnItsWriteLock)
{
    test::TempDir dir;
    resetSettingsStore(dir.file(QStringLiteral("s.ini")));
    EXPECT_EQ(defaultInstanceLockFile(), dir.file(QStringLiteral("s.ini.instance")));
    // While the lock is held the store can still be written and flushed.
    SingleInstanceLock lock(defaultInstanceLockFile());
    ASSERT_EQ(lock.acquire(), LockOutcome::Acquired);
    settingsStore().write(QStringLiteral("Version"), QStringLiteral("Major"), QStringLiteral("3"));
    settingsStore().sync();
    // Read back through a second SettingsStore on the same file, so the value must have reached
    // the file, not just the shared store.
    EXPECT_EQ(SettingsStore(dir.file(QStringLiteral("s.ini"))).read(QStringLiteral("Version"), QStringLiteral("Major")),
              QStringLiteral("3"));
    resetSettingsStore();
}

// saveVersionSettings writes Major 3, Minor 0 and Revision 0 under Version. It writes the
// application folder under Path/AppPath, cleaned and with no trailing slash.
TEST(VersionSettings, WritesVersionAndFolder)
{
    test::TempDir dir;
    resetSettingsStore(dir.file(QStringLiteral("s.ini")));
    saveVersionSettings();
    SettingsStore& s = settingsStore();
    EXPECT_EQ(s.read(QStringLiteral("Version"), QStringLiteral("Major")), QStringLiteral("3"));
    EXPECT_EQ(s.read(QStringLiteral("Version"), QStringLiteral("Minor")), QStringLiteral("0"));
    EXPECT_EQ(s.read(QStringLiteral("Version"), QStringLiteral("Revision")), QStringLiteral("0"));
    const QString appPath = s.read(QStringLiteral("Path"), QStringLiteral("AppPath"));
    EXPECT_EQ(appPath, QDir::cleanPath(QCoreApplication::applicationDirPath()));
    EXPECT_FALSE(appPath.endsWith(QLatin1Char('/')));
    resetSettingsStore();
}

}  // namespace
