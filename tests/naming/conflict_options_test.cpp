/*
 * Checks how conflict options are loaded from a SettingsStore in a temporary folder and saved to
 * it. Absent keys give the defaults, stored texts are read as they are, and the AddNumber text is
 * turned into a yes or a no. The last test saves, lets the store go, and reads the same file
 * through a new store.
 */
#include <gtest/gtest.h>

#include "app/settings_store.h"
#include "naming/conflict_options.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::TempDir;

namespace {

TEST(ConflictOptionsTest, AbsentKeysGiveTheDefaults)
{
    TempDir dir;
    SettingsStore store(dir.file(QStringLiteral("s.ini")));
    const ConflictOptions o = loadConflictOptions(store);
    EXPECT_TRUE(o.addNumber);
    EXPECT_EQ(o.textLeftOfNumber, QStringLiteral("_{"));
    EXPECT_EQ(o.textRightOfNumber, QStringLiteral("}"));
}

TEST(ConflictOptionsTest, StoredValuesAreReadAndOddSwitchValuesTakeTheDefault)
{
    struct Case {
        QString addNumber;
        bool expected;
    };
    // Numbers, with a leading blank allowed, are rounded, and those that round to zero switch the
    // number off: "0.4" does, while "0.6" rounds to 1 and keeps it on. Any other number, and any
    // text that is no number (the empty one included), gives true.
    const std::vector<Case> cases = {
        {"0", false},   {"1", true},    {"2", true},   {"-1", true}, {"x", true},
        {"abc", true},  {"", true},     {" 0", false}, {"00", false}, {"0.0", false},
        {"0.4", false}, {"0.6", true},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so nothing written by an earlier case is read.
        TempDir dir;
        SettingsStore store(dir.file(QStringLiteral("s.ini")));
        store.write(QStringLiteral("Conflicts"), QStringLiteral("AddNumber"), c.addNumber);
        // An empty NumberLeft is stored on purpose: it must come back empty, not as the default
        // "_{".
        store.write(QStringLiteral("Conflicts"), QStringLiteral("NumberLeft"), QString());
        store.write(QStringLiteral("Conflicts"), QStringLiteral("NumberRight"), QStringLiteral(" (copy)"));
        const ConflictOptions o = loadConflictOptions(store);
        EXPECT_EQ(o.addNumber, c.expected) << c.addNumber.toStdString();
        EXPECT_EQ(o.textLeftOfNumber, QString());  // an empty text is a value
        EXPECT_EQ(o.textRightOfNumber, QStringLiteral(" (copy)"));
    }
}

TEST(ConflictOptionsTest, SavedOptionsComeBackAfterARestart)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("s.ini"));
    {
        SettingsStore store(file);
        saveConflictOptions(store, ConflictOptions{false, QStringLiteral("["), QString::fromUtf8("]ü")});
        EXPECT_EQ(store.read(QStringLiteral("Conflicts"), QStringLiteral("AddNumber")), QStringLiteral("0"));
    }
    SettingsStore again(file);
    const ConflictOptions o = loadConflictOptions(again);
    EXPECT_FALSE(o.addNumber);
    EXPECT_EQ(o.textLeftOfNumber, QStringLiteral("["));
    EXPECT_EQ(o.textRightOfNumber, QString::fromUtf8("]ü"));
}

}  // namespace
