/*
 * Tests how conflict options are stored and read back through the settings store, and how output
 * modes map to list positions and to a processed row's run-mode text. The conflict tests share the
 * "Conflicts" section, which is cleared around each one. The mode test walks a table of the three
 * modes and then checks positions outside the list.
 */
#include <gtest/gtest.h>

#include "app/settings_store.h"
#include "filelist/file_row.h"
#include "naming/conflict_options.h"
#include "filelist/output_mode.h"

using namespace brindle;

namespace {

class RunOptionsTest : public ::testing::Test {
protected:
    // Clearing the section before and after each test means loadConflictOptions sees nothing
    // stored, and no test's writes reach the next one.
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
    // An empty left text must read back empty, not fall back to the default "_{".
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
    // Only a stored "0" turns numbering off; any other stored text, even an empty one, reads as
    // the default true.
    for (const char* stored : {"2", "yes", "", "-1"}) {
        settingsStore().write(QStringLiteral("Conflicts"), QStringLiteral("AddNumber"), QString::fromUtf8(stored));
        EXPECT_TRUE(loadConflictOptions().addNumber) << stored;
    }
}

// The mode's number is the list position of the output folder page and what a
// processed row's run-mode item shows; both must stay as they are.
TEST(OutputModeTest, ListPositionsAndRowTextsKeepTheirNumbers)
{
    struct Case {
        OutputMode mode;
        int listIndex;
        const char* rowText;
        bool toOutputFolder;
    };
    // Only Copy and Move send files to the output folder.
    const Case cases[] = {
        {OutputMode::RenameInPlace, 0, "0", false},
        {OutputMode::Copy, 1, "1", true},
        {OutputMode::Move, 2, "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowText);
        EXPECT_EQ(outputModeIndex(c.mode), c.listIndex);
        EXPECT_EQ(outputModeAt(c.listIndex), c.mode);
        EXPECT_EQ(copiesOrMoves(c.mode), c.toOutputFolder);
        FileRow row;
        row.runMode = c.mode;
        EXPECT_EQ(row.itemText(ItemRunMode), QString::fromLatin1(c.rowText));
    }
    // A row no run processed shows nothing.
    EXPECT_EQ(FileRow().itemText(ItemRunMode), QString());
    // Positions outside the list are no mode a run copies or moves with.
    for (int outside : {-1, 3}) {
        // Positions -1 and 3 map to a mode that maps back to the same number, and that mode
        // neither copies nor moves.
        EXPECT_FALSE(copiesOrMoves(outputModeAt(outside))) << outside;
        EXPECT_EQ(outputModeIndex(outputModeAt(outside)), outside);
    }
}

}  // namespace
