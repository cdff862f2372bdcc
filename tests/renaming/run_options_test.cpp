#include <gtest/gtest.h>

#include "app/settings_store.h"
#include "renaming/conflict_options.h"

using namespace brindle;

namespace {

class RunOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { settingsStore().deleteSection(QStringLiteral("Conflicts")); }
    void TearDown() override { settingsStore().deleteSection(QStringLiteral("Conflicts")); }
};

TEST_F(RunOptionsTest, DefaultsWhenNothingIsStored)
{
    const ConflictOptions o = loadConflictOptions();
    EXPECT_EQ(o.ConflictAddNumber, 1);
    EXPECT_EQ(o.ConflictNumberLeft, QStringLiteral("_{"));
    EXPECT_EQ(o.ConflictNumberRight, QStringLiteral("}"));
}

TEST_F(RunOptionsTest, StoredValuesRoundTripAndEmptyTextsStay)
{
    ConflictOptions o;
    o.ConflictAddNumber = 0;
    o.ConflictNumberLeft = QString();
    o.ConflictNumberRight = QStringLiteral(")");
    saveConflictOptions(o);
    EXPECT_EQ(settingsStore().read(QStringLiteral("Conflicts"), QStringLiteral("AddNumber")), QStringLiteral("0"));
    const ConflictOptions back = loadConflictOptions();
    EXPECT_EQ(back.ConflictAddNumber, 0);
    EXPECT_EQ(back.ConflictNumberLeft, QString());
    EXPECT_EQ(back.ConflictNumberRight, QStringLiteral(")"));
}

TEST_F(RunOptionsTest, AnUnknownAddNumberReadsAsTheDefault)
{
    for (const char* stored : {"2", "yes", "", " 0", "-1"}) {
        settingsStore().write(QStringLiteral("Conflicts"), QStringLiteral("AddNumber"), QString::fromUtf8(stored));
        EXPECT_EQ(loadConflictOptions().ConflictAddNumber, 1) << stored;
    }
}

}  // namespace
