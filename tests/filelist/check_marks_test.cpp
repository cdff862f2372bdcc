/*
 * Tests the check-mark commands on a grid of six records. Each test fills a fresh FileGrid with
 * `fill`, runs commands directly or through `run`, and reads the marks back with `marks` as a
 * string of 0s and 1s in record order. For the mask commands, a FakeAsker answers the prompt.
 * Besides the marks, the tests check the globals gRulesChanged and gLastMask and a counter that
 * the rules-changed handler bumps; the fixture resets all of these before each test because they
 * outlive a single test.
 */
#include <gtest/gtest.h>

#include "app/error.h"
#include "app/globals.h"
#include "filelist/check_marks.h"
#include "filelist/mask_list.h"

using namespace brindle;

namespace {

// One value per command, so a table row can name the function that `run` calls.
enum class Cmd {
    CheckAll, UncheckAll, InvertCheckMarks,
    CheckAllInGroup, UncheckAllInGroup, InvertCheckMarksInGroup,
    CheckByMask, UncheckByMask, CheckByMaskInGroup, UncheckByMaskInGroup,
};

// Stands in for the mask dialog: it records every caption it is asked with and hands out the
// queued answers in order; once the queue is empty, each call counts as a cancel.
class FakeAsker final : public MaskAsker {
public:
    std::optional<QString> askMask(const QString& caption) override
    {
        captions << caption;
        if (answers.isEmpty())
            return std::nullopt;  // cancelled
        return answers.takeFirst();
    }
    QStringList answers;
    QStringList captions;
};

// Record order: a1.txt a2.jpg (folder A), b1.txt b2.jpg b3.txt (B), c1.jpg (C).
// Initial marks 1 0 1 1 0 0.
void fill(FileGrid& g, GroupBy grouping)
{
    // Each row gives folder, file name and type; the folder path becomes /d/<folder>/.
    const char* rows[][3] = {{"A", "a1.txt", "TXT"}, {"A", "a2.jpg", "JPG"}, {"B", "b1.txt", "TXT"},
                             {"B", "b2.jpg", "JPG"}, {"B", "b3.txt", "TXT"}, {"C", "c1.jpg", "JPG"}};
    for (const auto& r : rows) {
        const QString folder = QString::fromUtf8(r[0]);
        g.appendRecord(folder, QStringLiteral("/d/") + folder + QLatin1Char('/'), QString::fromUtf8(r[1]), {}, 1,
                    QString::fromUtf8(r[2]));
    }
    g.setGrouping(grouping);
    // Marks are set by record index, not by display row, so every grouping starts from the same
    // 101100.
    const bool initial[] = {true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i)
        g.setChecked(i, initial[i]);
    g.flushChanges();
}

// One character per record in record order, whatever the grouping or sort; right after `fill` this
// gives "101100".
std::string marks(const FileGrid& g)
{
    std::string s;
    for (int i = 0; i < g.recordCount(); ++i)
        s += g.record(i).checked ? '1' : '0';
    return s;
}

// The whole-list commands use only the grid and handler, the InGroup commands also take `sel` as
// display rows, and the mask commands also ask `asker` for the mask.
void run(Cmd cmd, FileGrid& g, const std::vector<int>& sel, MaskAsker& asker, const RulesChangedHandler& onRulesChanged)
{
    switch (cmd) {
    case Cmd::CheckAll: checkAll(g, onRulesChanged); break;
    case Cmd::UncheckAll: uncheckAll(g, onRulesChanged); break;
    case Cmd::InvertCheckMarks: invertCheckMarks(g, onRulesChanged); break;
    case Cmd::CheckAllInGroup: checkAllInGroup(g, sel, onRulesChanged); break;
    case Cmd::UncheckAllInGroup: uncheckAllInGroup(g, sel, onRulesChanged); break;
    case Cmd::InvertCheckMarksInGroup: invertCheckMarksInGroup(g, sel, onRulesChanged); break;
    case Cmd::CheckByMask: checkByMask(g, asker, onRulesChanged); break;
    case Cmd::UncheckByMask: uncheckByMask(g, asker, onRulesChanged); break;
    case Cmd::CheckByMaskInGroup: checkByMaskInGroup(g, sel, asker, onRulesChanged); break;
    case Cmd::UncheckByMaskInGroup: uncheckByMaskInGroup(g, sel, asker, onRulesChanged); break;
    }
}

// One table row: a command, a grouping, the selected display rows, the mask answer (null for
// commands that ask none) and the marks expected afterwards.
struct Case {
    Cmd cmd;
    GroupBy grouping;
    std::vector<int> selected;  // display rows
    const char* mask;
    const char* expected;       // marks in record order, from 101100
};

// Display rows grouped by Path: 0 [A] 1 a1 2 a2 3 [B] 4 b1 5 b2 6 b3 7 [C] 8 c1
// Display rows grouped by Type: 0 [JPG] 1 a2 2 b2 3 c1 4 [TXT] 5 a1 6 b1 7 b3
const Case kCases[] = {
    {Cmd::CheckAll, GroupBy::None, {}, nullptr, "111111"},
    {Cmd::UncheckAll, GroupBy::None, {}, nullptr, "000000"},
    {Cmd::InvertCheckMarks, GroupBy::None, {}, nullptr, "010011"},
    {Cmd::InvertCheckMarks, GroupBy::Path, {}, nullptr, "010011"},  // group rows are never touched
    {Cmd::CheckAllInGroup, GroupBy::Path, {4}, nullptr, "101110"},
    {Cmd::UncheckAllInGroup, GroupBy::Path, {0}, nullptr, "001100"},  // a group row stands for its group
    {Cmd::InvertCheckMarksInGroup, GroupBy::Path, {4, 5}, nullptr, "101100"},  // inverted twice: unchanged
    {Cmd::InvertCheckMarksInGroup, GroupBy::Path, {3, 4, 6}, nullptr, "100010"},  // three times: inverted
    {Cmd::InvertCheckMarksInGroup, GroupBy::Path, {1, 4}, nullptr, "010010"},  // two groups
    {Cmd::InvertCheckMarksInGroup, GroupBy::Path, {}, nullptr, "101100"},
    {Cmd::InvertCheckMarksInGroup, GroupBy::Type, {5}, nullptr, "000110"},  // every TXT row
    {Cmd::CheckAllInGroup, GroupBy::Type, {0}, nullptr, "111101"},
    {Cmd::CheckAllInGroup, GroupBy::None, {2}, nullptr, "111111"},  // ungrouped: the list is one group
    {Cmd::CheckByMask, GroupBy::None, {}, "*.txt", "101110"},
    {Cmd::CheckByMask, GroupBy::Path, {}, "*.jpg|a*", "111101"},
    {Cmd::UncheckByMask, GroupBy::None, {}, "*.txt", "000100"},
    {Cmd::CheckByMask, GroupBy::None, {}, "*.*", "111111"},
    {Cmd::CheckByMask, GroupBy::None, {}, "  b?.*  ", "101110"},
    {Cmd::CheckByMaskInGroup, GroupBy::Path, {5}, "*.jpg", "101100"},
    {Cmd::CheckByMaskInGroup, GroupBy::Path, {8}, "*.jpg", "101101"},
    {Cmd::UncheckByMaskInGroup, GroupBy::Path, {1, 4}, "*.txt", "000100"},
    {Cmd::UncheckByMaskInGroup, GroupBy::Type, {1}, "[ab]*", "101000"},
    {Cmd::UncheckByMaskInGroup, GroupBy::Path, {8}, "*.txt", "101100"},
};

// The handler only counts its calls in renameDisabled, so a test can check it ran exactly once.
class CheckMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gRulesChanged = false;
        gLastMask = QStringLiteral("*.*");
        onRulesChanged = [this] { ++renameDisabled; };
    }
    RulesChangedHandler onRulesChanged;
    int renameDisabled = 0;
};

TEST_F(CheckMarksTest, CommandGroupingSelectionTable)
{
    // Worked case: InvertCheckMarksInGroup grouped by Path with rows {4, 5} selects b1 and b2,
    // both in B, so group B is inverted twice and 101100 comes back unchanged.
    for (const Case& c : kCases) {
        FileGrid g;
        fill(g, c.grouping);
        // Every expected string is derived from this starting state, so a wrong start stops the
        // case here.
        ASSERT_EQ(marks(g), "101100");
        FakeAsker asker;
        if (c.mask)
            asker.answers.append(QString::fromUtf8(c.mask));
        gRulesChanged = false;
        renameDisabled = 0;
        run(c.cmd, g, c.selected, asker, onRulesChanged);
        // The case number comes from the pointer's offset into kCases.
        EXPECT_EQ(marks(g), c.expected) << "case " << (&c - kCases);
        EXPECT_TRUE(gRulesChanged);
        EXPECT_EQ(renameDisabled, 1);
        if (c.mask) {
            // The stored mask is the trimmed answer; for example, "  b?.*  " is kept as "b?.*".
            EXPECT_EQ(gLastMask, QString::fromUtf8(c.mask).trimmed());
        }
        // Only `checked` changes; each record's checkValue stays empty.
        for (int i = 0; i < g.recordCount(); ++i)
            EXPECT_EQ(g.record(i).checkValue, std::nullopt);  // the item's value is left alone
    }
}

TEST_F(CheckMarksTest, CaptionsOfTheMaskDialog)
{
    // The asker has no answers, so every command is cancelled, yet each one still asks once, in
    // call order.
    FileGrid g;
    fill(g, GroupBy::Path);
    FakeAsker asker;
    for (Cmd cmd : {Cmd::CheckByMask, Cmd::UncheckByMask, Cmd::CheckByMaskInGroup, Cmd::UncheckByMaskInGroup})
        run(cmd, g, {1}, asker, onRulesChanged);
    EXPECT_EQ(asker.captions, (QStringList{QStringLiteral("Check by mask"), QStringLiteral("Uncheck by mask"),
                                           QStringLiteral("Check by mask in group"),
                                           QStringLiteral("Uncheck by mask in group")}));
}

TEST_F(CheckMarksTest, CancelledMaskChangesNothing)
{
    FileGrid g;
    fill(g, GroupBy::None);
    FakeAsker asker;  // no answer: cancelled
    // A cancel returns false and leaves the marks, the flag, the counter and the stored mask as
    // they were.
    EXPECT_FALSE(checkByMask(g, asker, onRulesChanged));
    EXPECT_EQ(marks(g), "101100");
    EXPECT_FALSE(gRulesChanged);
    EXPECT_EQ(renameDisabled, 0);
    EXPECT_EQ(gLastMask, QStringLiteral("*.*"));
}

TEST_F(CheckMarksTest, InvalidMaskChangesNothing)
{
    FileGrid g;
    fill(g, GroupBy::None);
    FakeAsker asker;
    // The unclosed bracket makes the mask invalid, so checkByMask throws AppError with
    // kErrInvalidPattern before it touches anything.
    asker.answers.append(QStringLiteral("*.txt [abc"));
    try {
        checkByMask(g, asker, onRulesChanged);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, kErrInvalidPattern);
    }
    EXPECT_EQ(marks(g), "101100");
    EXPECT_FALSE(gRulesChanged);
    EXPECT_EQ(renameDisabled, 0);
    EXPECT_EQ(gLastMask, QStringLiteral("*.*"));
}

TEST_F(CheckMarksTest, NoChangeStillMarksTheRulesChanged)
{
    FileGrid g;
    fill(g, GroupBy::None);
    // The second checkAll changes no mark, but it still sets the flag and calls the handler once.
    checkAll(g, onRulesChanged);
    gRulesChanged = false;
    renameDisabled = 0;
    checkAll(g, onRulesChanged);
    EXPECT_EQ(marks(g), "111111");
    EXPECT_TRUE(gRulesChanged);
    EXPECT_EQ(renameDisabled, 1);
}

TEST_F(CheckMarksTest, MaskTestsTheSourceNameNotTheNewName)
{
    FileGrid g;
    fill(g, GroupBy::None);
    // Record 1 now carries the new name renamed.png; "*.png" matches that name but no source name,
    // so no mark changes, though the call still returns true.
    FileRow& r = g.recordForEdit(1);  // a2.jpg, unchecked, renamed by the last run
    r.newName = QStringLiteral("renamed.png");
    r.renamedByLastRun = true;
    FakeAsker asker;
    asker.answers.append(QStringLiteral("*.png"));
    EXPECT_TRUE(checkByMask(g, asker, onRulesChanged));
    EXPECT_EQ(marks(g), "101100");
}

TEST_F(CheckMarksTest, RowsSortedByTheirMarkMove)
{
    FileGrid g;
    fill(g, GroupBy::None);
    // Sorted ascending by the check column, display row 0 is an unchecked record.
    g.sort(ItemCheck, Qt::AscendingOrder);
    const int firstBefore = g.displayRow(0).record;
    EXPECT_FALSE(g.record(firstBefore).checked);
    invertCheckMarks(g, onRulesChanged);
    EXPECT_FALSE(g.record(g.displayRow(0).record).checked);  // re-sorted: unchecked rows still first
}

TEST_F(CheckMarksTest, ViewSelectionBecomesDisplayRows)
{
    FileGrid g;
    fill(g, GroupBy::Path);
    // The group index maps to display row 3 ([B]). The two indexes in different columns of record
    // 4 (b3) both map to row 6, once. Record 5 (c1) maps to row 8.
    const QModelIndexList sel = {g.indexOfGroup(1), g.indexOfRecord(4, 2), g.indexOfRecord(4, 5),
                                 g.indexOfRecord(5)};
    EXPECT_EQ(displayRowsOf(g, sel), (std::vector<int>{3, 6, 8}));
    // A group counts once for each selected row in it.
    EXPECT_EQ(recordsOfSelectedGroups(g, displayRowsOf(g, sel)), (std::vector<int>{2, 3, 4, 2, 3, 4, 5}));
}

}  // namespace
