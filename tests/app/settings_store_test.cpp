#include <gtest/gtest.h>

#include <QFile>

#include <memory>

#include "app/settings_store.h"
#include "support/immutable_flag.h"
#include "support/temp_dir.h"

using brindle::SettingsStore;
using brindle::test::ImmutableFlag;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // A value as the next start would read it from the bytes on disk. The
    // bytes are read through a copy under a name of its own: a second store
    // on the same path would share the first one's values in memory.
    QString onDisk(const QString& section, const QString& key)
    {
        const QString copy = dir.write(QStringLiteral("copy%1.ini").arg(++copies), dir.read(QStringLiteral("s.ini")));
        return SettingsStore(copy).read(section, key, QStringLiteral("absent"));
    }

    brindle::test::TempDir dir;
    QString file = dir.file(QStringLiteral("s.ini"));
    int copies = 0;
};

TEST_F(SettingsStoreTest, AwkwardTextsSurviveAReopen)
{
    const QStringList values = {
        QStringLiteral("two  blanks "), QStringLiteral("a|b|c"), QStringLiteral("a, b,c"),
        QStringLiteral("C:\\Photos\\"), QStringLiteral("/home/ü/Фото/日本"), QStringLiteral(""),
        QStringLiteral("\"quoted\""), QStringLiteral("semi;colon=eq"), QStringLiteral("#hash"),
        QStringLiteral("tab\there"), QStringLiteral("line\r\nbreak"), QStringLiteral("%percent%")};
    {
        SettingsStore s(file);
        for (int i = 0; i < values.size(); ++i)
            s.write(QStringLiteral("Settings\\Folders"), QStringLiteral("k%1").arg(i), values[i]);
        // Each text reads back from the file as it was written, so the save
        // is judged done.
        EXPECT_TRUE(s.sync());
    }
    SettingsStore again(file);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.read(QStringLiteral("Settings\\Folders"), QStringLiteral("k%1").arg(i),
                             QStringLiteral("DEFAULT")),
                  values[i])
            << i;
}

// A hand-edited file with a line that does not read is still a file that
// takes the program's writes: a save must not be reported as failed.
TEST_F(SettingsStoreTest, AFileWithALineThatDoesNotReadIsStillSaved)
{
    dir.write(QStringLiteral("s.ini"), "[Settings]\nstray line without an equals sign\nSkin=1\n");
    SettingsStore s(file);
    s.write(QStringLiteral("Settings"), QStringLiteral("SourceFolder"), QStringLiteral("/photos"));
    EXPECT_TRUE(s.sync());
    SettingsStore again(file);
    EXPECT_EQ(again.read(QStringLiteral("Settings"), QStringLiteral("SourceFolder")), QStringLiteral("/photos"));
    EXPECT_EQ(again.read(QStringLiteral("Settings"), QStringLiteral("Skin")), QStringLiteral("1"));
}

// Qt keeps the first problem it met with a file for the whole session: a
// line that did not read hid every later failed write, and a write that failed
// once stayed failed after the file took writes again. A save is judged from
// the file as the write just made left it.
TEST_F(SettingsStoreTest, ASaveIsJudgedFromTheFileTheWriteLeft)
{
    struct Case {
        const char* what;
        const char* content;
        const char* locked;  // made immutable: the file, the folder or both
    };
    const Case cases[] = {
        {"a file that takes no writes", "[Settings]\nSkin=1\n", "file"},
        {"the same file with a header left without its ]", "[Settings\nSkin=1\n", "file"},
        {"a folder that takes no new file", "[Settings]\nSkin=1\n", "folder"},
        {"that folder with the unreadable header", "[Settings\nSkin=1\n", "folder"},
        {"both", "[Settings\nSkin=1\n", "both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brindle::test::TempDir here;
        const QString path = here.write(QStringLiteral("s.ini"), c.content);
        std::unique_ptr<ImmutableFlag> onFile, onFolder;
        if (QByteArray(c.locked) != "folder")
            onFile = std::make_unique<ImmutableFlag>(path);
        if (QByteArray(c.locked) != "file")
            onFolder = std::make_unique<ImmutableFlag>(here.path());
        for (const auto* flag : {onFile.get(), onFolder.get()})
            if (flag && !flag->set())
                GTEST_SKIP() << flag->whyNot().toStdString();

        SettingsStore s(path);
        s.write(QStringLiteral("Settings"), QStringLiteral("SourceFolder"), QStringLiteral("/photos"));
        EXPECT_FALSE(s.sync());
        EXPECT_FALSE(s.takesWrites());
        EXPECT_EQ(here.read(QStringLiteral("s.ini")), QByteArray(c.content));
        // Once the file takes writes again, the next save writes everything
        // since the last good one and is judged done.
        if (onFile)
            onFile->clear();
        if (onFolder)
            onFolder->clear();
        EXPECT_TRUE(s.takesWrites());
        EXPECT_TRUE(s.sync());
        const QString copy = here.write(QStringLiteral("copy.ini"), here.read(QStringLiteral("s.ini")));
        SettingsStore fromDisk(copy);
        EXPECT_EQ(fromDisk.read(QStringLiteral("Settings"), QStringLiteral("SourceFolder")), QStringLiteral("/photos"));
        EXPECT_EQ(fromDisk.read(QStringLiteral("Settings"), QStringLiteral("Skin")), QStringLiteral("1"));
        // And a save after that too.
        s.write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("0"));
        EXPECT_TRUE(s.sync());
    }
}

// What the file already holds is saved, whether or not the file takes writes;
// a deletion that does not reach the file is a save that failed.
TEST_F(SettingsStoreTest, AFileThatTakesNoWritesStillHoldsWhatItHad)
{
    dir.write(QStringLiteral("s.ini"), "[Settings]\nSkin=1\nOld=x\n");
    ImmutableFlag locked(file);
    if (!locked.set())
        GTEST_SKIP() << locked.whyNot().toStdString();
    SettingsStore s(file);
    s.write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("1"));
    EXPECT_TRUE(s.sync());
    EXPECT_FALSE(s.takesWrites());
    s.deleteValue(QStringLiteral("Settings"), QStringLiteral("Old"));
    EXPECT_FALSE(s.sync());
    locked.clear();
    EXPECT_TRUE(s.sync());
    EXPECT_EQ(onDisk(QStringLiteral("Settings"), QStringLiteral("Old")), QStringLiteral("absent"));
    EXPECT_EQ(onDisk(QStringLiteral("Settings"), QStringLiteral("Skin")), QStringLiteral("1"));
}

TEST_F(SettingsStoreTest, AFileWhereTheFolderShouldBeOrAFolderWhereTheFileShouldBeTakesNoWrites)
{
    const QString blocker = dir.write(QStringLiteral("blocker"));
    SettingsStore underAFile(blocker + QStringLiteral("/s.ini"));
    underAFile.write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("1"));
    EXPECT_FALSE(underAFile.sync());
    EXPECT_FALSE(underAFile.takesWrites());

    dir.mkdir(QStringLiteral("s.ini"));
    SettingsStore aFolder(file);
    aFolder.write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("1"));
    EXPECT_FALSE(aFolder.sync());
    EXPECT_FALSE(aFolder.takesWrites());
}

TEST_F(SettingsStoreTest, AStoreWithNothingToWriteIsSavedAndAFreshFileTakesWrites)
{
    SettingsStore s(file);
    EXPECT_TRUE(s.takesWrites());
    EXPECT_TRUE(s.sync());
    EXPECT_FALSE(QFile::exists(file));
    s.write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("1"));
    EXPECT_TRUE(s.sync());
    EXPECT_EQ(onDisk(QStringLiteral("Settings"), QStringLiteral("Skin")), QStringLiteral("1"));
    // The check leaves nothing behind in the settings folder.
    EXPECT_EQ(dir.files(), QStringList({QStringLiteral("copy1.ini"), QStringLiteral("s.ini")}));
}

// Without a temp folder to read the file back through, Qt's own status
// decides: a good write is saved, a failed one is not, even one of a value
// the file already holds (which, read back, would count as saved).
TEST_F(SettingsStoreTest, WithoutATempFolderQtsStatusDecides)
{
    // A temp folder that takes no new file.
    const QString temp = dir.mkdir(QStringLiteral("temp"));
    ImmutableFlag lockedTemp(temp);
    if (!lockedTemp.set())
        GTEST_SKIP() << lockedTemp.whyNot().toStdString();
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.toUtf8());
    {
        SettingsStore s(file);
        s.write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("1"));
        EXPECT_TRUE(s.sync());
        ImmutableFlag locked(file);
        if (locked.set()) {
            s.write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("1"));
            EXPECT_FALSE(s.sync());
        }
    }
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
    EXPECT_EQ(onDisk(QStringLiteral("Settings"), QStringLiteral("Skin")), QStringLiteral("1"));
}

TEST_F(SettingsStoreTest, DefaultOnlyWhenAbsent)
{
    SettingsStore s(file);
    EXPECT_EQ(s.read(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft"), QStringLiteral("_{")),
              QStringLiteral("_{"));
    EXPECT_FALSE(s.contains(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft")));
    s.write(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft"), QString());
    EXPECT_TRUE(s.contains(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft")));
    EXPECT_EQ(s.read(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft"), QStringLiteral("_{")),
              QString());
    s.deleteValue(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft"));
    EXPECT_EQ(s.read(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft"), QStringLiteral("_{")),
              QStringLiteral("_{"));
}

TEST_F(SettingsStoreTest, DeleteSectionKeepsSiblingAndNestedSections)
{
    SettingsStore s(file);
    s.write(QStringLiteral("Templates"), QStringLiteral("1"), QStringLiteral("first"));
    s.write(QStringLiteral("Templates\\1"), QStringLiteral("Item0"), QStringLiteral("x"));
    s.write(QStringLiteral("Templates\\2"), QStringLiteral("Item0"), QStringLiteral("y"));
    s.deleteSection(QStringLiteral("Templates\\1"));
    EXPECT_FALSE(s.contains(QStringLiteral("Templates\\1"), QStringLiteral("Item0")));
    EXPECT_EQ(s.read(QStringLiteral("Templates\\2"), QStringLiteral("Item0")), QStringLiteral("y"));
    EXPECT_EQ(s.read(QStringLiteral("Templates"), QStringLiteral("1")), QStringLiteral("first"));
    s.deleteSection(QStringLiteral("Templates"));
    EXPECT_FALSE(s.contains(QStringLiteral("Templates"), QStringLiteral("1")));
    EXPECT_EQ(s.read(QStringLiteral("Templates\\2"), QStringLiteral("Item0")), QStringLiteral("y"));
}

TEST_F(SettingsStoreTest, NestedSectionsAreDistinct)
{
    SettingsStore s(file);
    s.write(QStringLiteral("Settings"), QStringLiteral("Save"), QStringLiteral("a"));
    s.write(QStringLiteral("Settings\\Save"), QStringLiteral("Folders"), QStringLiteral("1"));
    EXPECT_EQ(s.read(QStringLiteral("Settings"), QStringLiteral("Save")), QStringLiteral("a"));
    EXPECT_EQ(s.read(QStringLiteral("Settings\\Save"), QStringLiteral("Folders")), QStringLiteral("1"));
}

TEST_F(SettingsStoreTest, EnvironmentRedirectsTheDefaultStore)
{
    const QString saved = qEnvironmentVariable("BRINDLE_SETTINGS");
    qputenv("BRINDLE_SETTINGS", file.toUtf8());
    {
        SettingsStore s;
        EXPECT_EQ(s.fileName(), file);
    }
    qputenv("BRINDLE_SETTINGS", saved.toUtf8());
}

}  // namespace
