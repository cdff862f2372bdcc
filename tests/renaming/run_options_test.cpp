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
    EXPECT_TRUE(o.addNumber);
    EXPECT_EQ(o.textLeftOfNumber, QStringLiteral("_{"));
    EXPECT_EQ(o.textRightOfNumber, QStringLiteral("}"));
}

TEST_F(RunOptionsTest, StoredValuesRoundTripAndEmptyTextsStay)
{
    ConflictOptions o;
    o.addNumber = false;
    o.textLeftOfNumber = QString();
    o.textRightOfNumber = QStringLiteral(")");
    saveConflictOptions(o);
    EXPECT_EQ(settingsStore().read(QStringLiteral("Conflicts"), QStringLiteral("AddNumber")), QStringLiteral("0"));
    const ConflictOptions back = loadConflictOptions();
    EXPECT_FALSE(back.addNumber);
    EXPECT_EQ(back.textLeftOfNumber, QString());
    EXPECT_EQ(back.textRightOfNumber, QStringLiteral(")"));
}

TEST_F(RunOptionsTest, AnUnknownAddNumberReadsAsTheDefault)
{
    for (const char* stored : {"2", "yes", "", " 0", "-1"}) {
        settingsStore().write(QStringLiteral("Conflicts"), QStringLiteral("AddNumber"), QString::fromUtf8(stored));
        EXPECT_TRUE(loadConflictOptions().addNumber) << stored;
    }
}

}  // namespace
