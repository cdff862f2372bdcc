#include <gtest/gtest.h>

#include "app/settings_store.h"
#include "support/temp_dir.h"

using brindle::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    brindle::test::TempDir dir;
    QString file = dir.file(QStringLiteral("s.ini"));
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
