/*
 * Tests PopupCommands, which maps a popup menu id to a command and carries it out against a
 * PopupCommandHost. FakeHost implements that host over a vector of tab captions and logs every
 * insert, check command, custom-text request and row-path lookup. The tests also watch
 * gItemInserted, gSettingsChanged and gItemType, which resetFlags sets to known values first. Ids
 * map to inserts on either side, custom text, check commands, row commands and no-ops. Row
 * commands are observed through RecordingDesktop and their messages through FakePrompts.
 */
#include <gtest/gtest.h>

#include "app/error.h"
#include "app/globals.h"
#include "mainwindow/popup_commands.h"
#include "support/fake_prompts.h"
#include "support/recording_desktop.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::FakePrompts;
using brindle::test::RecordingDesktop;
using brindle::test::TempDir;

namespace {

// A main window stand-in: a pattern strip of tab captions and a log of calls.
class FakeHost final : public PopupCommandHost {
public:
    // One logged insertPatternItem call; the defaulted == lets a whole call be compared in one
    // expectation.
    struct Insert {
        bool right;
        int position;
        int16_t type;
        QString text;
        QString caption;
        bool operator==(const Insert&) const = default;
    };

    int patternTabCount() const override { return int(tabs.size()); }
    int selectedPatternTab() const override { return selected; }
    // Counts each request for custom text and returns customAnswer; the tests leave it empty to
    // cancel.
    QString GetTextToInsert() override
    {
        ++dialogs;
        return customAnswer;
    }
    void disableRename() override { renameEnabled = false; }
    void insertPatternItem(bool right, int position, int16_t type, const QString& text,
                           const QString& caption) override
    {
        // With failInsert set, the call raises before anything is logged or added, so the strip
        // stays unchanged.
        if (failInsert)
            raiseError(ERR_SUBSCRIPT, QStringLiteral("Subscript out of range"));
        // The flags are set before the item arrives.
        flagsSetBeforeInsert = gItemInserted && gSettingsChanged && !renameEnabled && gItemType == type;
        inserts.push_back({right, position, type, text, caption});
        // The caption is inserted at position, so a position equal to tabs.size() appends.
        tabs.insert(tabs.begin() + position, caption);
    }
    void runCheckCommand(CheckCommand c) override { checks.push_back(c); }
    // pathQueries is mutable so that this const override can count its calls.
    QString selectedRowPath() const override
    {
        ++pathQueries;
        return rowPath;
    }

    std::vector<QString> tabs;
    bool failInsert = false;
    int selected = 0;
    QString customAnswer;
    int dialogs = 0;
    bool renameEnabled = true;
    bool flagsSetBeforeInsert = false;
    std::vector<Insert> inserts;
    std::vector<CheckCommand> checks;
    QString rowPath;
    mutable int pathQueries = 0;
};

// gItemType starts at 99, which no table entry uses, so a changed value shows that an insert set
// it.
void resetFlags()
{
    gItemInserted = false;
    gSettingsChanged = false;
    gItemType = 99;
}

// Ids 22 and 1 to 9 insert to the right, 10 to 19 to the left. On each side come types 0 to 5,
// then the separators ".", "-", "_" and a space with type -1. Ids 20 and 21 ask for custom text.
// Check and row commands lie in 101 to 115, with 103 and 104 unassigned, and any other id maps to
// None.
TEST(PopupCommandTableTest, EveryIdMapsToItsCommand)
{
    struct Row {
        int id;
        CommandKind kind;
        int16_t type;
        QString text;
        QString caption;
    };
    const CommandKind R = CommandKind::InsertRight;
    const CommandKind L = CommandKind::InsertLeft;
    const std::vector<Row> table = {
        {22, R, 0, "", "<Source file name>"}, {1, R, 1, "", "<Extension>"},
        {2, R, 2, "", "<Parent folder name>"}, {3, R, 3, "", "<File date>"},
        {4, R, 4, "", "<Today's date>"},      {5, R, 5, "", "<Counter>"},
        {6, R, -1, ".", "."},                 {7, R, -1, "-", "-"},
        {8, R, -1, "_", "_"},                 {9, R, -1, " ", " "},
        {10, L, 0, "", "<Source file name>"}, {11, L, 1, "", "<Extension>"},
        {12, L, 2, "", "<Parent folder name>"}, {13, L, 3, "", "<File date>"},
        {14, L, 4, "", "<Today's date>"},     {15, L, 5, "", "<Counter>"},
        {16, L, -1, ".", "."},                {17, L, -1, "-", "-"},
        {18, L, -1, "_", "_"},                {19, L, -1, " ", " "},
    };
    for (const Row& r : table) {
        const PopupCommand c = popupCommand(r.id);
        EXPECT_EQ(c.kind, r.kind) << r.id;
        EXPECT_EQ(c.itemType, r.type) << r.id;
        EXPECT_EQ(c.itemText, r.text) << r.id;
        EXPECT_EQ(c.tabCaption, r.caption) << r.id;
        EXPECT_FALSE(c.customText) << r.id;
    }
    for (int id : {20, 21}) {
        const PopupCommand c = popupCommand(id);
        EXPECT_EQ(c.kind, id == 20 ? R : L);
        EXPECT_EQ(c.itemType, -1);
        EXPECT_TRUE(c.customText);
    }
    const std::vector<std::pair<int, CheckCommand>> checks = {
        {101, CheckCommand::InvertSelection},    {102, CheckCommand::CheckAll},
        {105, CheckCommand::UnCheckAll},         {109, CheckCommand::CheckAllInGroup},
        {110, CheckCommand::InvertSelectionInGroup}, {111, CheckCommand::UnCheckAllInGroup},
        {112, CheckCommand::CheckByMask},        {113, CheckCommand::UnCheckByMask},
        {114, CheckCommand::CheckByMaskInGroup}, {115, CheckCommand::UnCheckByMaskInGroup},
    };
    for (const auto& [id, which] : checks) {
        EXPECT_EQ(popupCommand(id).kind, CommandKind::Check) << id;
        EXPECT_EQ(popupCommand(id).check, which) << id;
    }
    for (int id : {106, 107, 108}) {
        EXPECT_EQ(popupCommand(id).kind, CommandKind::Row) << id;
        EXPECT_EQ(popupCommand(id).rowCommand, id);
    }
    for (int id : {-1, 0, 23, 50, 100, 103, 104, 116, 1000})
        EXPECT_EQ(popupCommand(id).kind, CommandKind::None) << id;
}

// A right insert goes at selected+1, a left insert at selected, and an empty strip takes 0 either
// way. For example, three tabs with the second selected put a right insert at 2 and a left insert
// at 1.
TEST(PopupCommandsTest, InsertPositionsFollowTheSelectedTab)
{
    struct Case {
        std::vector<QString> tabs;
        int selected;
        int id;
        int position;
    };
    const std::vector<Case> cases = {
        {{}, 0, 5, 0},                 // empty strip: right goes to 0
        {{}, 0, 15, 0},                // empty strip: left goes to 0
        {{"a", "b", "c"}, 1, 5, 2},    // right of the second
        {{"a", "b", "c"}, 1, 15, 1},   // left of the second
        {{"a", "b", "c"}, 2, 9, 3},    // right of the last appends
        {{"a", "b", "c"}, 0, 19, 0},   // left of the first
    };
    for (const Case& c : cases) {
        resetFlags();
        FakeHost host;
        host.tabs = c.tabs;
        host.selected = c.selected;
        // A fresh PopupCommands for each case, since each case has its own host.
        PopupCommands(host).CommandBars1_Execute(c.id);
        const PopupCommand cmd = popupCommand(c.id);
        ASSERT_EQ(host.inserts.size(), 1u) << c.id;
        EXPECT_EQ(host.inserts[0], (FakeHost::Insert{cmd.kind == CommandKind::InsertRight, c.position,
                                                     cmd.itemType, cmd.itemText, cmd.tabCaption}));
        EXPECT_EQ(host.tabs[size_t(c.position)], cmd.tabCaption);
        // Proves that the globals and the rename lock were already set when insertPatternItem ran.
        EXPECT_TRUE(host.flagsSetBeforeInsert) << c.id;
        EXPECT_TRUE(gItemInserted);
        EXPECT_TRUE(gSettingsChanged);
        EXPECT_EQ(gItemType, cmd.itemType);
    }
}

// An empty answer from GetTextToInsert cancels: no insert, no flag and rename stays enabled. A
// non-empty answer is used untrimmed as both item text and caption, with type -1, here inserted
// left at 0.
TEST(PopupCommandsTest, CustomTextIsAskedForAndCancelChangesNothing)
{
    resetFlags();
    FakeHost host;
    host.tabs = {"a"};
    PopupCommands commands(host);
    commands.CommandBars1_Execute(20);
    commands.CommandBars1_Execute(21);
    EXPECT_EQ(host.dialogs, 2);
    EXPECT_TRUE(host.inserts.empty());
    EXPECT_FALSE(gItemInserted);
    EXPECT_FALSE(gSettingsChanged);
    EXPECT_EQ(gItemType, 99);
    EXPECT_TRUE(host.renameEnabled);

    host.customAnswer = QStringLiteral("  my text ");
    commands.CommandBars1_Execute(21);
    ASSERT_EQ(host.inserts.size(), 1u);
    EXPECT_EQ(host.inserts[0], (FakeHost::Insert{false, 0, -1, QStringLiteral("  my text "),
                                                 QStringLiteral("  my text ")}));
    EXPECT_TRUE(gItemInserted);
    EXPECT_FALSE(host.renameEnabled);
}

// Ids outside the table leave the host, the globals, the desktop and the prompts untouched.
TEST(PopupCommandsTest, UnassignedIdsDoNothing)
{
    FakePrompts prompts;
    RecordingDesktop desktop;
    for (int id : {-5, 0, 23, 99, 100, 103, 104, 116, 200}) {
        resetFlags();
        FakeHost host;
        host.tabs = {"a", "b"};
        host.rowPath = QStringLiteral("/x");
        PopupCommands(host).CommandBars1_Execute(id);
        EXPECT_TRUE(host.inserts.empty()) << id;
        EXPECT_TRUE(host.checks.empty()) << id;
        EXPECT_EQ(host.dialogs, 0) << id;
        EXPECT_TRUE(host.renameEnabled) << id;
        EXPECT_FALSE(gItemInserted) << id;
        EXPECT_FALSE(gSettingsChanged) << id;
        EXPECT_EQ(host.tabs.size(), 2u);
    }
    EXPECT_TRUE(desktop.calls.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Check ids reach runCheckCommand as their CheckCommand. Ids 106, 107 and 108 call the desktop
// with show, open and properties on the selected row's path, in that order, and set no flag.
TEST(PopupCommandsTest, CheckAndRowCommandsReachTheirHandlers)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a b.txt"));
    FakePrompts prompts;
    RecordingDesktop desktop;
    resetFlags();
    FakeHost host;
    host.rowPath = file;
    PopupCommands commands(host);
    for (int id : {102, 110, 115})
        commands.CommandBars1_Execute(id);
    EXPECT_EQ(host.checks, (std::vector<CheckCommand>{CheckCommand::CheckAll, CheckCommand::InvertSelectionInGroup,
                                                      CheckCommand::UnCheckByMaskInGroup}));
    for (int id : {106, 107, 108})
        commands.CommandBars1_Execute(id);
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{QStringLiteral("show"), file},
                                                            {QStringLiteral("open"), file},
                                                            {QStringLiteral("properties"), file}}));
    // The row commands change no flag.
    EXPECT_FALSE(gSettingsChanged);
    EXPECT_FALSE(gItemInserted);
    EXPECT_TRUE(prompts.shown.isEmpty());

    // No record row selected: the commands receive "" and explain it.
    host.rowPath.clear();
    commands.CommandBars1_Execute(107);
    // The count stays at three, so the empty path made no desktop call.
    EXPECT_EQ(desktop.calls.size(), 3);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The drive is not present."));
}

// The command catches an error raised inside it and sends a report to the error sink; the report's
// call stack names CommandBars1_Execute with its id. setErrorSink({}) removes the capturing sink
// before the checks.
TEST(PopupCommandsTest, AnUnexpectedErrorIsReportedAndEndsTheCommand)
{
    QString report;
    setErrorSink([&](const QString& text) { report = text; });
    resetFlags();
    FakeHost host;
    host.failInsert = true;
    PopupCommands(host).CommandBars1_Execute(5);
    setErrorSink({});
    EXPECT_TRUE(report.contains(QStringLiteral("Call Stack: Form1.CommandBars1_Execute(Control=5) "))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Subscript out of range")));
    // What ran before the failing step stays done.
    EXPECT_TRUE(gItemInserted);
    EXPECT_TRUE(gSettingsChanged);
    EXPECT_FALSE(host.renameEnabled);
    EXPECT_TRUE(host.tabs.empty());
}

}  // namespace
