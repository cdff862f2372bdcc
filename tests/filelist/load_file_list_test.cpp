/*
 * Tests loading a typed source folder into the file list, using the same steps as the window's
 * handler. prepareLoad checks the text, the masks and the system-folder warning, and returns
 * either the folder or nothing. loadFolder then scans into the grid, while the window shows the
 * busy mode and afterwards a closing mode picked from the outcome. A recording interaction stands
 * in for the source field and the warning question. A Recorder gathers count texts and UI modes
 * and runs a pump hook, and fake prompts catch messages. Tests that need unreadable folders rerun
 * themselves as an ordinary user when root runs them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "app/error.h"
#include "app/settings_store.h"
#include "filelist/load_file_list.h"
#include "mainwindow/ui_modes.h"
#include "naming/preview.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::FakePrompts;
using brindle::test::TempDir;

namespace {

// Keeps every text written back to the source field and every system-folder warning. Each warning
// takes the next queued answer, and refuses once the queue is empty.
class RecordingInteraction final : public LoadInteraction {
public:
    void setSourceText(const QString& text) override { fieldTexts << text; }
    bool allowSystemFolders(const QString& folders) override
    {
        warnings << folders;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    QStringList fieldTexts;
    QStringList warnings;
    QList<bool> answers;
};

// Collects what a load reports. setFileCount texts are kept in order, and each pump calls onPump
// when set, so a test can cancel or throw in the middle of a scan.
struct Recorder {
    CommandProgress progress;
    std::vector<UiMode> modes;  // as the window would apply them
    QStringList countTexts;
    std::function<void()> onPump;
    Recorder()
    {
        progress.setFileCount = [this](const QString& t) { countTexts << t; };
        progress.pump = [this] {
            if (onPump)
                onPump();
        };
    }
};

class LoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setting is removed so that each test starts from the default, which warns about
        // system folders.
        settingsStore().deleteValue(QStringLiteral("Settings"), QStringLiteral("CheckForSystemFolders"));
        // gCancel and gRulesChanged are globals shared with the load code, so each test resets
        // them.
        gCancel = false;
        gRulesChanged = false;
        // An earlier list that a load must replace, or keep when it stops early.
        grid.appendRecord(QStringLiteral("old"), QStringLiteral("/old/"), QStringLiteral("old.txt"), {}, 1,
                       QStringLiteral("File"));
        // Displayed, so that a test can tell a replaced list from a kept one.
        grid.redisplay();
    }
    // As the load's handler runs it: the checks, then the work between the
    // busy and the closing mode. No outcome when the load did not start.
    struct Loaded {
        std::optional<CommandOutcome> outcome;
        int32_t files = 0;
        LoadResult result;
    };
    // Short form: a source text, an include mask and the subfolder switch, with the rest of the
    // request left at its defaults.
    Loaded load(const QString& source, const QString& include = {}, bool subfolders = true)
    {
        LoadRequest r;
        r.sourceText = source;
        r.scan.includeMask = include;
        r.scan.subfolders = subfolders;
        return load(r);
    }
    Loaded load(const LoadRequest& r)
    {
        Loaded loaded;
        // prepareLoad answers nothing when the load must not start, as with blank text, an invalid
        // mask or a refused warning. No mode is pushed in that case.
        const std::optional<QString> folder = prepareLoad(r, interaction);
        if (!folder)
            return loaded;
        rec.modes.push_back(busyMode(LongCommand::Load));
        // A throw from the scan still pushes the Failed closing mode before it is rethrown, so the
        // recorded modes never end on Busy.
        try {
            const LoadResult result = loadFolder(grid, *folder, r.scan, rec.progress);
            loaded.outcome = result.outcome;
            loaded.files = result.files;
            loaded.result = result;
        } catch (...) {
            rec.modes.push_back(closingMode(LongCommand::Load, CommandOutcome::Failed));
            throw;
        }
        // The closing mode follows the outcome: ListReady after Completed, and ListEmpty after
        // NothingFound or Cancelled.
        rec.modes.push_back(closingMode(LongCommand::Load, *loaded.outcome));
        return loaded;
    }
    // True while the grid still holds only the record that SetUp seeded.
    bool keptOldList() const { return grid.recordCount() == 1 && grid.record(0).sourceName == QStringLiteral("old.txt"); }

    FileGrid grid;
    RecordingInteraction interaction;
    Recorder rec;
};

TEST_F(LoadTest, TrimsAddsTheSeparatorAndLoads)
{
    TempDir t;
    t.write(QStringLiteral("Photos/a.jpg"));
    t.write(QStringLiteral("Photos/b.jpg"));
    // Blanks around the typed folder are trimmed and a slash is added, and that normalized text is
    // written back to the field.
    const QString typed = QStringLiteral("  ") + t.file(QStringLiteral("Photos")) + QStringLiteral("   ");
    const Loaded r = load(typed);
    const QString expected = t.file(QStringLiteral("Photos/"));
    EXPECT_EQ(interaction.fieldTexts, QStringList{expected});
    EXPECT_EQ(r.outcome, CommandOutcome::Completed);
    EXPECT_EQ(r.files, 2);
    ASSERT_EQ(grid.recordCount(), 2);
    EXPECT_EQ(grid.record(0).folderName, QStringLiteral("Photos"));
    EXPECT_EQ(grid.record(0).folderPath, expected);
    // Unlike a bare scan, a load displays the rows it found.
    EXPECT_EQ(grid.displayRowCount(), 2);
    EXPECT_EQ(rec.modes, (std::vector<UiMode>{UiMode::Busy, UiMode::ListReady}));
    EXPECT_EQ(rec.countTexts.last(), QStringLiteral("Total 2 files"));
    EXPECT_TRUE(interaction.warnings.isEmpty());
    // A load on its own leaves gRulesChanged false.
    EXPECT_FALSE(gRulesChanged);
}

TEST_F(LoadTest, EmptyTextDoesNothing)
{
    // Blanks only: the field is cleared, the load never starts and the seeded list stays.
    const Loaded r = load(QStringLiteral("    "));
    EXPECT_EQ(r.outcome, std::nullopt);
    EXPECT_EQ(interaction.fieldTexts, QStringList{QString()});
    EXPECT_TRUE(keptOldList());
    EXPECT_TRUE(rec.modes.empty());
}

TEST_F(LoadTest, MissingFolderEndsEmpty)
{
    TempDir t;
    // A missing folder still runs the load. The old list is cleared, and the window ends empty.
    const Loaded r = load(t.file(QStringLiteral("missing")));
    EXPECT_EQ(r.outcome, CommandOutcome::NothingFound);
    EXPECT_EQ(grid.recordCount(), 0);
    EXPECT_EQ(grid.displayRowCount(), 0);
    EXPECT_EQ(rec.modes, (std::vector<UiMode>{UiMode::Busy, UiMode::ListEmpty}));
    EXPECT_EQ(rec.countTexts.last(), QStringLiteral("Total 0 files"));
}

TEST_F(LoadTest, CancelDiscardsTheRowsFound)
{
    TempDir t;
    for (int i = 0; i < 200; ++i)
        t.write(QStringLiteral("f%1").arg(i));
    // The hook cancels at the first pump that already sees 97 rows.
    rec.onPump = [this] {
        if (grid.recordCount() >= 97)
            gCancel = true;
    };
    const Loaded r = load(t.path());
    EXPECT_EQ(r.outcome, CommandOutcome::Cancelled);
    // The rows found before the cancel are dropped, and gCancel is clear again once the load has
    // ended.
    EXPECT_EQ(grid.recordCount(), 0);
    EXPECT_FALSE(gCancel);
    EXPECT_EQ(rec.modes, (std::vector<UiMode>{UiMode::Busy, UiMode::ListEmpty}));
    EXPECT_EQ(rec.countTexts.last(), QStringLiteral("Total 0 files"));
    grid.setGrouping(GroupBy::Path);  // a later regrouping shows nothing either
    EXPECT_EQ(grid.displayRowCount(), 0);
}

// A cancel pressed while a huge folder's names are still being read: the
// listing stops there, the list stays empty and the window ends stopped.
TEST_F(LoadTest, CancelWhileAHugeFolderIsReadLeavesTheListEmpty)
{
    TempDir t;
    // 20000 empty files are made directly with open, each named "photo " plus a number.
    const QByteArray base = QFile::encodeName(t.path()) + "/photo ";
    for (int i = 0; i < 20000; ++i) {
        const int fd = ::open((base + QByteArray::number(i) + ".jpg").constData(), O_CREAT | O_WRONLY | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    int pumps = 0;
    // Cancels at the first pump, whatever the row count is then.
    rec.onPump = [&] {
        ++pumps;
        gCancel = true;
    };
    const Loaded r = load(t.path());
    EXPECT_EQ(pumps, 1);  // the first pump comes while the names are read, long before any row
    EXPECT_EQ(r.outcome, CommandOutcome::Cancelled);
    EXPECT_EQ(grid.recordCount(), 0);
    EXPECT_EQ(grid.displayRowCount(), 0);
    EXPECT_EQ(rec.modes, (std::vector<UiMode>{UiMode::Busy, UiMode::ListEmpty}));
    EXPECT_EQ(rec.countTexts.last(), QStringLiteral("Total 0 files"));
}

TEST_F(LoadTest, SystemFolderWarningNoKeepsTheListYesLoads)
{
    // A mask that matches nothing, with subfolders off, so loading /etc lists no real file and
    // ends with NothingFound.
    const QString nothing = QStringLiteral("*.no-such-extension-qq");
    interaction.answers = {false};
    // The first answer refuses: nothing starts, no mode is pushed and the seeded list stays.
    EXPECT_EQ(load(QStringLiteral("/etc"), nothing, false).outcome, std::nullopt);
    EXPECT_EQ(interaction.warnings, QStringList{QStringLiteral("/etc")});
    EXPECT_TRUE(keptOldList());
    EXPECT_TRUE(rec.modes.empty());

    // The second answer allows. The warning is asked again, and this time the load runs.
    interaction.answers = {true};
    EXPECT_EQ(load(QStringLiteral("/etc"), nothing, false).outcome, CommandOutcome::NothingFound);
    EXPECT_EQ(interaction.warnings.size(), 2);
    EXPECT_EQ(rec.modes, (std::vector<UiMode>{UiMode::Busy, UiMode::ListEmpty}));
}

TEST_F(LoadTest, WarningFollowsTheSetting)
{
    const QString nothing = QStringLiteral("*.no-such-extension-qq");
    struct Case {
        const char* stored;  // nullptr: absent
        bool warns;
    };
    // The warning shows when the value is absent, "1" or not a number; "0" and "2" switch it off.
    const Case cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", false}, {"not a number", true}};
    for (const Case& c : cases) {
        if (c.stored)
            settingsStore().write(QStringLiteral("Settings"), QStringLiteral("CheckForSystemFolders"),
                                  QString::fromUtf8(c.stored));
        else
            settingsStore().deleteValue(QStringLiteral("Settings"), QStringLiteral("CheckForSystemFolders"));
        interaction.warnings.clear();
        interaction.answers = {true};
        // The trailing slash in "/usr/" does not stop it from counting as a system folder.
        load(QStringLiteral("/usr/"), nothing, false);
        EXPECT_EQ(interaction.warnings.size(), c.warns ? 1 : 0) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(LoadTest, AnInvalidMaskIsNamedInAMessageAndTheLoadDoesNotStart)
{
    TempDir t;
    t.write(QStringLiteral("a.txt"));
    struct Case {
        const char* include;
        const char* exclude;
        const char* message;
    };
    // An unclosed bracket or a reversed range makes a mask invalid. The message says which mask,
    // include or exclude, and quotes its text.
    const Case cases[] = {
        {"[abc", "", "The include mask \"[abc\" is not a valid pattern."},
        {"*.txt [z-a]", "", "The include mask \"*.txt [z-a]\" is not a valid pattern."},
        {"*.txt", "x[", "The exclude mask \"x[\" is not a valid pattern."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FakePrompts prompts;
        LoadRequest r;
        r.sourceText = t.path();
        r.scan.includeMask = QString::fromUtf8(c.include);
        r.scan.excludeMask = QString::fromUtf8(c.exclude);
        // The invalid mask stops the load before any mode is pushed, with exactly one prompt that
        // starts with the expected message.
        EXPECT_EQ(load(r).outcome, std::nullopt);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_TRUE(prompts.shown[0].text.startsWith(QString::fromUtf8(c.message))) << prompts.shown[0].text.toStdString();
        EXPECT_TRUE(keptOldList());
        EXPECT_TRUE(rec.modes.empty());
    }
}

TEST_F(LoadTest, AMissingFolderIsSaidOnlyWhenTheFolderIsMissing)
{
    TempDir t;
    t.mkdir(QStringLiteral("empty"));
    t.write(QStringLiteral("full/a.txt"));
    struct Case {
        const char* folder;
        CommandOutcome outcome;
        bool said;
    };
    // Only NothingFound on a folder that really does not exist is said. An empty folder, a full
    // one, and a cancel on a missing one all stay silent.
    const Case cases[] = {
        {"missing/", CommandOutcome::NothingFound, true},
        {"empty/", CommandOutcome::NothingFound, false},
        {"full/", CommandOutcome::Completed, false},
        {"missing/", CommandOutcome::Cancelled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        FakePrompts prompts;
        const QString folder = t.file(QString::fromLatin1(c.folder));
        LoadResult result;
        result.outcome = c.outcome;
        // The result carries only the outcome, and the message quotes the folder text it is given.
        announceLoadEnd(folder, result);
        if (c.said) {
            ASSERT_EQ(prompts.shown.size(), 1);
            EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The source folder ") + folder +
                                                 QStringLiteral(" does not exist."));
        } else {
            EXPECT_TRUE(prompts.shown.isEmpty());
        }
    }
}

TEST_F(LoadTest, ErrorDuringTheScanNeverLeavesTheWindowBusy)
{
    TempDir t;
    t.write(QStringLiteral("a.txt"));
    // raiseError throws from inside the scan, at its first pump.
    rec.onPump = [] { raiseError(kErrInvalidCall, QStringLiteral("boom")); };
    EXPECT_THROW(load(t.path()), AppError);
    // The Failed closing mode shows as ListEmpty, and the grid and count text end empty even
    // though the scan threw.
    EXPECT_EQ(rec.modes, (std::vector<UiMode>{UiMode::Busy, UiMode::ListEmpty}));
    EXPECT_EQ(grid.recordCount(), 0);
    EXPECT_EQ(rec.countTexts.last(), QStringLiteral("Total 0 files"));
}

TEST(LoadHelpersTest, FolderTextsAndNames)
{
    // Trimmed and given one trailing slash. A folder that already has one, and the root itself,
    // are kept as they are.
    EXPECT_EQ(normalizedSourceFolder(QStringLiteral(" /a/b ")), QStringLiteral("/a/b/"));
    EXPECT_EQ(normalizedSourceFolder(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    EXPECT_EQ(normalizedSourceFolder(QStringLiteral("/")), QStringLiteral("/"));
    // Blanks only are trimmed: a tab begins a relative folder's name.
    const QString here = QDir::currentPath();
    EXPECT_EQ(normalizedSourceFolder(QStringLiteral("\t/a")), here + QStringLiteral("/\t/a/"));
    // A relative folder is taken from the working folder, as a shell takes it.
    const struct {
        const char* typed;
        QString loaded;
    } relative[] = {
        {"photos", here + QStringLiteral("/photos/")},
        {" photos/2015 ", here + QStringLiteral("/photos/2015/")},
        {"./photos/../music/", here + QStringLiteral("/music/")},
        {".", here == QStringLiteral("/") ? here : here + QLatin1Char('/')},
    };
    // "./photos/../music/" is cleaned to music. "." becomes the working folder itself, which gets
    // no second slash when it is the root.
    for (const auto& c : relative)
        EXPECT_EQ(normalizedSourceFolder(QString::fromUtf8(c.typed)), c.loaded) << c.typed;
    // rootFolderName gives the last piece of an absolute folder. The root and a relative text both
    // give an empty name.
    EXPECT_EQ(rootFolderName(QStringLiteral("/home/me/Photos/")), QStringLiteral("Photos"));
    EXPECT_EQ(rootFolderName(QStringLiteral("/")), QString());
    EXPECT_EQ(rootFolderName(QStringLiteral("Photos/")), QString());
}

}  // namespace

namespace {

// Each row as its folder's last name plus the file name, for example "src/a.txt", sorted so that
// scan order does not matter.
QStringList listedNames(const FileGrid& grid)
{
    QStringList names;
    for (int i = 0; i < grid.recordCount(); ++i)
        names << grid.record(i).folderPath.section(QLatin1Char('/'), -2, -2) + QLatin1Char('/') + grid.record(i).sourceName;
    names.sort();
    return names;
}

// The target is stored as written, so a relative target resolves from the folder the link sits in.
void link(const QString& target, const QString& at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
}

// With subfolders, a link inside the source that leads into a system folder
// (or holds them all, as "/") is not entered, and the user is told which;
// a link elsewhere is entered as before. With the warning switched off, the
// user has said they know: the link is followed.
TEST_F(LoadTest, LinksIntoSystemFoldersAreLeftOutAndSaid)
{
    // Needs a real folder below /etc to link to, and is skipped on systems without one.
    if (!QFileInfo(QStringLiteral("/etc/default")).isDir())
        GTEST_SKIP() << "this system has no /etc/default to link to";
    struct Case {
        const char* what;
        bool warningOn;
        bool entered;
    };
    const Case cases[] = {
        {"warning on: left out and said", true, false},
        {"warning switched off: followed", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        t.write(QStringLiteral("src/a.txt"));
        t.write(QStringLiteral("elsewhere/b.txt"));
        link(t.file(QStringLiteral("elsewhere")), t.file(QStringLiteral("src/other")));
        // One link into a system folder, plus, with the warning on, one to "/", which holds them
        // all.
        link(QStringLiteral("/etc/default"), t.file(QStringLiteral("src/defaults")));
        if (c.warningOn)
            link(QStringLiteral("/"), t.file(QStringLiteral("src/root")));
        setCheckForSystemFolders(c.warningOn);
        FakePrompts prompts;
        const Loaded loaded = load(t.file(QStringLiteral("src")));
        ASSERT_EQ(loaded.outcome, CommandOutcome::Completed);
        const QStringList names = listedNames(grid);
        EXPECT_TRUE(names.contains(QStringLiteral("src/a.txt")));
        EXPECT_TRUE(names.contains(QStringLiteral("other/b.txt")));
        // Rows under defaults/ appear exactly when the link was followed.
        EXPECT_EQ(names.filter(QStringLiteral("defaults/")).isEmpty(), !c.entered);
        EXPECT_TRUE(names.filter(QStringLiteral("root/")).isEmpty());
        // Each link left out is named as its path followed by its target in parentheses, defaults
        // before root.
        const QStringList left = loaded.result.leftOut.linkedSystemFolders;
        if (c.entered) {
            EXPECT_TRUE(left.isEmpty());
            // A followed link leaves nothing to report, so the message checks are skipped.
            continue;
        }
        ASSERT_EQ(left.size(), 2);
        EXPECT_EQ(left[0], t.file(QStringLiteral("src/defaults")) + QStringLiteral(" (/etc/default)"));
        EXPECT_EQ(left[1], t.file(QStringLiteral("src/root")) + QStringLiteral(" (/)"));
        announceLoadEnd(t.file(QStringLiteral("src/")), loaded.result);
        ASSERT_EQ(prompts.shown.size(), 1);
        // One heading, then one line per link, all joined by \r\n.
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Not in the file list:\r\n- %1: a link into a system folder"
                                                        "\r\n- %2: a link into a system folder")
                                             .arg(left[0], left[1]));
    }
}

// A folder the walk reaches by its own path is listed there, whatever links
// lead to it and wherever they sort among its neighbours: its Folder, the
// Path group and the parent-folder piece of a new name say its own name. A
// link's route is taken only to a folder the walk does not reach otherwise.
TEST_F(LoadTest, AFolderReachedDirectlyAndThroughALinkIsListedUnderItsOwnPath)
{
    struct Case {
        const char* what;
        const char* source;  // loaded, below the temp folder
        const char* file;    // the one file, below the temp folder
        const char* link;    // the link, below the temp folder
        const char* target;  // as the link holds it
        const char* listedIn;  // the row's folder, below the temp folder
        bool throughLink;      // the run opens that folder through a link
    };
    // In the first five cases the file's folder can also be reached by its own path, so it is
    // listed there and not through the link. In the last two it cannot be reached otherwise, being
    // outside the source or a dot folder, so the link's path is used.
    const Case cases[] = {
        {"the link sorts before the folder", "src", "src/sub/x.txt", "src/alink", "sub", "src/sub", false},
        {"the link sorts after the folder", "src", "src/asub/x.txt", "src/zlink", "asub", "src/asub", false},
        {"a link to a deeper folder of the tree", "src", "src/b/c/x.txt", "src/alink", "b/c", "src/b/c", false},
        {"a link up and down again", "src", "src/sub/x.txt", "src/alink", "../src/sub", "src/sub", false},
        {"the source typed through a link", "lsrc", "src/sub/x.txt", "src/alink", "sub", "lsrc/sub", false},
        {"a link to a folder outside the source", "src", "out/x.txt", "src/olink", "../out", "src/olink", true},
        {"a link to a folder whose name begins with a dot", "src", "src/.hid/x.txt", "src/hlink", ".hid",
         "src/hlink", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        t.mkdir(QStringLiteral("src"));
        t.write(QString::fromUtf8(c.file));
        // lsrc, a link to src, exists in every case. Only the fifth case loads through it, and its
        // rows then take the typed path lsrc/sub.
        link(QStringLiteral("src"), t.file(QStringLiteral("lsrc")));
        link(QString::fromUtf8(c.target), t.file(QString::fromUtf8(c.link)));
        const Loaded loaded = load(t.file(QString::fromUtf8(c.source)));
        ASSERT_EQ(loaded.outcome, CommandOutcome::Completed);
        ASSERT_EQ(grid.recordCount(), 1);
        const QString folder = t.file(QString::fromUtf8(c.listedIn)) + QLatin1Char('/');
        // The folder's last piece, such as "sub" or "olink".
        const QString folderName = folder.section(QLatin1Char('/'), -2, -2);
        EXPECT_EQ(grid.record(0).folderPath, folder);
        EXPECT_EQ(grid.data(grid.indexOfRecord(0, ItemFolder)).toString(), folderName);
        EXPECT_TRUE(grid.listedFolders().contains(folder));
        // listedFolders records each folder, and whether the run opened it through a link.
        EXPECT_EQ(grid.listedFolders().value(folder).throughLink, c.throughLink);

        grid.setGrouping(GroupBy::Path);
        ASSERT_EQ(grid.groupCount(), 1);
        // The Path group header names the folder and its row count.
        EXPECT_EQ(grid.data(grid.indexOfGroup(0)).toString(), QStringLiteral("Path: %1 (1)").arg(folder));
        grid.setGrouping(GroupBy::None);

        // A pattern made only of the parent folder's name gives each row its folder's name, so the
        // choice of path also reaches new names.
        Pattern pattern{newPatternItem(PatternItemType::ParentName, QString())};
        ASSERT_EQ(previewNewNames(grid, pattern, CommandProgress{}), CommandOutcome::Completed);
        EXPECT_EQ(grid.record(0).newName, folderName);
    }
}

// Root reads every folder, so a test that needs one that cannot be read runs
// again as an ordinary user when root runs it; this reports how that went.
void runAgainAsOrdinaryUser(const char* test)
{
    // setpriv changes the user and group ids before starting a program; without it the test cannot
    // rerun.
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        GTEST_SKIP() << "running as root without setpriv: no folder can be made unreadable";
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets the temp folder as HOME in place of the one inherited from root.
    env.insert(QStringLiteral("HOME"), QDir::tempPath());
    child.setProcessEnvironment(env);
    // The same test program is rerun with ids 65534 and no supplementary groups, filtered to the
    // single named test.
    child.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                          QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                          QStringLiteral("--gtest_filter=") + QString::fromUtf8(test)});
    // Waits up to 60000 ms; a child still running by then fails the test.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // Exit codes 126 and 127 are taken to mean the program could not start under those ids, which
    // skips rather than fails.
    if (child.exitCode() == 126 || child.exitCode() == 127)
        GTEST_SKIP() << "the test program cannot run as an ordinary user here: " << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Exit code 0 alone would also fit a filter that matched nothing, so the output must report
    // exactly one passed test.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// More such links than a message can show: the first are named, in the
// order the load met them, and the rest are counted, so that the message
// stays as short as the screen whatever the tree holds.
TEST_F(LoadTest, ManyLinksIntoSystemFoldersNameTheFirstAndCountTheRest)
{
    QStringList targets;
    // Only the candidate folders that exist on this system are used.
    for (const char* folder : {"/etc", "/usr/lib", "/usr/share", "/usr/bin", "/etc/default"})
        if (QFileInfo(QString::fromLatin1(folder)).isDir())
            targets << QString::fromLatin1(folder);
    if (targets.isEmpty())
        GTEST_SKIP() << "this system has none of the system folders to link to";
    struct Case {
        int links;
        const char* countLine;  // nullptr: every link is named
    };
    // Up to 10 links are all named. With 11, one is counted in the singular; with 123, 10 are
    // named and 113 counted in the plural.
    const Case cases[] = {
        {1, nullptr},
        {10, nullptr},
        {11, "- and 1 more link into a system folder"},
        {123, "- and 113 more links into system folders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        TempDir t;
        t.write(QStringLiteral("src/a.txt"));
        for (int i = 0; i < c.links; ++i)
            link(targets[i % targets.size()], t.file(QStringLiteral("src/link%1").arg(i, 3, 10, QLatin1Char('0'))));
        FakePrompts prompts;
        const Loaded loaded = load(t.file(QStringLiteral("src")));
        ASSERT_EQ(loaded.outcome, CommandOutcome::Completed);
        EXPECT_EQ(listedNames(grid), QStringList{QStringLiteral("src/a.txt")});
        const QStringList left = loaded.result.leftOut.linkedSystemFolders;
        ASSERT_EQ(left.size(), c.links);
        announceLoadEnd(t.file(QStringLiteral("src/")), loaded.result);
        ASSERT_EQ(prompts.shown.size(), 1);
        QStringList expected{QStringLiteral("Not in the file list:")};
        for (int i = 0; i < std::min(c.links, 10); ++i) {
            const QString linkPath = t.file(QStringLiteral("src/link%1").arg(i, 3, 10, QLatin1Char('0')));
            expected << QStringLiteral("- %1 (%2): a link into a system folder")
                            .arg(linkPath, QFileInfo(targets[i % targets.size()]).canonicalFilePath());
        }
        if (c.countLine)
            expected << QString::fromLatin1(c.countLine);
        // Compared line by line after splitting on \r\n.
        EXPECT_EQ(prompts.shown[0].text.split(QStringLiteral("\r\n")), expected);
    }
}

// A folder that cannot be opened and entries whose details are refused are
// counted and said, never dropped without a word.
TEST_F(LoadTest, WhatCannotBeReadIsCountedAndSaid)
{
    // Root can read every folder, so the test reruns in a child as an ordinary user and takes the
    // child's result.
    if (::geteuid() == 0) {
        runAgainAsOrdinaryUser("LoadTest.WhatCannotBeReadIsCountedAndSaid");
        return;
    }
    TempDir t;
    t.write(QStringLiteral("src/a.txt"));
    t.write(QStringLiteral("src/closed/b.txt"));
    t.write(QStringLiteral("src/blind/c.txt"));
    t.write(QStringLiteral("src/blind/d.txt"));
    // Mode 0 on closed: it cannot be opened at all.
    ASSERT_EQ(::chmod(QFile::encodeName(t.file(QStringLiteral("src/closed"))).constData(), 0), 0);
    // Mode 0444 on blind: its names can be read, but without execute permission no entry's details
    // can. So c.txt and d.txt count as unreadable entries.
    ASSERT_EQ(::chmod(QFile::encodeName(t.file(QStringLiteral("src/blind"))).constData(), 0444), 0);
    FakePrompts prompts;
    const Loaded loaded = load(t.file(QStringLiteral("src")));
    ::chmod(QFile::encodeName(t.file(QStringLiteral("src/closed"))).constData(), 0755);
    ::chmod(QFile::encodeName(t.file(QStringLiteral("src/blind"))).constData(), 0755);
    // The permissions are restored before this first ASSERT, so an early return still leaves a
    // tree the temp folder can remove.
    ASSERT_EQ(loaded.outcome, CommandOutcome::Completed);
    EXPECT_EQ(listedNames(grid), QStringList{QStringLiteral("src/a.txt")});
    EXPECT_EQ(loaded.result.leftOut.unreadableFolders, 1);
    EXPECT_EQ(loaded.result.leftOut.unreadableEntries, 2);
    announceLoadEnd(t.file(QStringLiteral("src/")), loaded.result);
    ASSERT_EQ(prompts.shown.size(), 1);
    // Both counts become lines of the same "Not in the file list" message used for links that were
    // left out.
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Not in the file list:\r\n- 1 folder(s) that could not be opened"
                                                    "\r\n- 2 entries whose details could not be read"));
}

// A folder that a link inside the tree leads to, but that the walk cannot
// reach by its own path (a folder on the way cannot be read, only passed
// through), is listed through the link after all, after the rest.
TEST_F(LoadTest, AFolderTheWalkCannotReachIsListedThroughItsLink)
{
    if (::geteuid() == 0) {
        runAgainAsOrdinaryUser("LoadTest.AFolderTheWalkCannotReachIsListedThroughItsLink");
        return;
    }
    TempDir t;
    t.write(QStringLiteral("src/closed/deep/x.txt"));
    t.write(QStringLiteral("src/z.txt"));
    // The link points into closed, which with mode 0111 can be passed through but not listed. Its
    // deep folder can therefore be reached only through the link.
    link(QStringLiteral("closed/deep"), t.file(QStringLiteral("src/alink")));
    const QByteArray closed = QFile::encodeName(t.file(QStringLiteral("src/closed")));
    ASSERT_EQ(::chmod(closed.constData(), 0111), 0);
    const Loaded loaded = load(t.file(QStringLiteral("src")));
    ::chmod(closed.constData(), 0755);
    ASSERT_EQ(loaded.outcome, CommandOutcome::Completed);
    // z.txt, from src's own listing, comes first. x.txt, reached through the link, comes after the
    // rest.
    ASSERT_EQ(grid.recordCount(), 2);
    EXPECT_EQ(grid.record(0).folderPath, t.file(QStringLiteral("src/")));
    EXPECT_EQ(grid.record(1).sourceName, QStringLiteral("x.txt"));
    EXPECT_EQ(grid.record(1).folderPath, t.file(QStringLiteral("src/alink/")));
    EXPECT_EQ(grid.record(1).folderName, QStringLiteral("alink"));
    EXPECT_TRUE(grid.listedFolders().value(t.file(QStringLiteral("src/alink/"))).throughLink);
    // closed still counts as a folder that could not be opened.
    EXPECT_EQ(loaded.result.leftOut.unreadableFolders, 1);
}

}  // namespace
