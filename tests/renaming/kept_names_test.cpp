// Rows whose name stays in a run (renamed in place to the name they have, or
// moved into their own folder): the run never moves their files, but a file
// deleted or replaced since the listing fails its row with the reason, in
// the failure report like any other, while the untouched ones are done. The
// folders are loaded and previewed as the window does; another program then
// changes files before Rename. Each case is checked on disk, after the run
// and after one Undo.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "filelist/load_file_list.h"
#include "naming/pattern_items.h"
#include "naming/preview.h"
#include "run_fixture.h"

using namespace brindle;
using brindle::test::RunFixture;

namespace {

const QString kListed = QStringLiteral("the file changed since it was listed");
const QString kFolderChanged = QStringLiteral("the folder was moved or replaced since it was listed");

// The name as it is, ".", the extension lower-cased: only names with capitals
// in their extension change.
Pattern lowerExtension()
{
    PatternItem extension = newPatternItem(PatternItemType::Extension, QString());
    extension.extensionRules.letterCase = LetterCase::Lower;
    return {newPatternItem(PatternItemType::SourceName, QString()),
            newPatternItem(PatternItemType::Text, QStringLiteral(".")), extension};
}

// As the window's load and Preview do it.
void loadAndPreview(RunFixture& f, const QString& folder, bool subfolders)
{
    ScanOptions scan;
    scan.subfolders = subfolders;
    ASSERT_EQ(loadFolder(f.grid, folder, scan, f.commandProgress()).outcome, CommandOutcome::Completed);
    Pattern pattern = lowerExtension();
    ASSERT_EQ(previewNewNames(f.grid, pattern, f.commandProgress()), CommandOutcome::Completed);
    f.session.prepare(f.grid.recordCount());
}

// Deleted, and another file written under the name at once: on ext4 the
// newcomer may get the freed inode number back.
void deleteAndCreate(RunFixture& f, const QString& rel, const QByteArray& content)
{
    ASSERT_TRUE(QFile::remove(f.t.file(rel)));
    f.t.write(rel, content);
}

int recordNamed(const RunFixture& f, const QString& folder, const QString& name)
{
    for (int i = 0; i < f.grid.recordCount(); ++i)
        if (f.row(i).folderPath == folder && f.row(i).sourceName == name)
            return i;
    ADD_FAILURE() << "no row " << name.toStdString();
    return -1;
}

// The failure report as "relative path: reason" lines, in its order, the
// name the row was to get after "as" where it is another.
QStringList reportLines(const RunFixture& f)
{
    QStringList out;
    for (const FailureReportRow& r : f.session.failures)
        out << QDir(f.t.path()).relativeFilePath(r.folder + r.name) +
                   (r.attemptedName == r.name ? QString() : QStringLiteral(" as ") + r.attemptedName) +
                   QStringLiteral(": ") + r.reason;
    return out;
}

struct KeptCase {
    const char* what;
    QString folder;  // where the files lie, below the loaded folder
    bool subfolders;
    std::function<RunOptions(RunFixture&)> options;
};

TEST(KeptNamesTest, ANameThatStaysFailsWhenItsFileWasDeletedOrReplaced)
{
    const KeptCase cases[] = {
        {"renamed in place", QString(), false, [](RunFixture& f) { return f.inPlace(); }},
        {"moved into the source folder itself", QString(), false,
         [](RunFixture& f) { return f.to(OutputMode::Move, f.dir()); }},
        {"moved into the source folder itself with subfolders, from a subfolder", QStringLiteral("sub"), true,
         [](RunFixture& f) { return f.to(OutputMode::Move, f.dir(), true); }},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        const QString at = c.folder.isEmpty() ? QString() : c.folder + QLatin1Char('/');
        f.t.write(at + QStringLiteral("gone.txt"), "G");
        f.t.write(at + QStringLiteral("replaced.txt"), "R");
        f.t.write(at + QStringLiteral("kept.txt"), "K");
        f.t.write(at + QStringLiteral("UP.TXT"), "U");
        f.t.write(at + QStringLiteral("Mixed.Jpg"), "M");
        loadAndPreview(f, f.dir(), c.subfolders);
        ASSERT_EQ(f.grid.recordCount(), 5);
        const QString folder = f.dir(c.folder);
        const int gone = recordNamed(f, folder, QStringLiteral("gone.txt"));
        const int replaced = recordNamed(f, folder, QStringLiteral("replaced.txt"));
        const int kept = recordNamed(f, folder, QStringLiteral("kept.txt"));
        const int up = recordNamed(f, folder, QStringLiteral("UP.TXT"));
        const int mixed = recordNamed(f, folder, QStringLiteral("Mixed.Jpg"));
        ASSERT_EQ(f.row(gone).newName, QStringLiteral("gone.txt"));
        ASSERT_EQ(f.row(up).newName, QStringLiteral("UP.txt"));

        ASSERT_TRUE(QFile::remove(f.t.file(at + QStringLiteral("gone.txt"))));
        deleteAndCreate(f, at + QStringLiteral("replaced.txt"), "theirs");
        const RunOptions options = c.options(f);
        f.rename(options);

        ASSERT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed}));
        test::expectFailed(f.row(gone));
        test::expectFailed(f.row(replaced));
        test::expectDone(f.row(kept));
        test::expectDone(f.row(up));
        test::expectDone(f.row(mixed));
        // Listed in record order, as every failure is.
        QStringList expected;
        for (int i = 0; i < f.grid.recordCount(); ++i)
            if (i == gone || i == replaced)
                expected << at + f.row(i).sourceName + QStringLiteral(": ") + kListed;
        EXPECT_EQ(reportLines(f), expected);
        EXPECT_EQ(f.reportsShown, (std::vector<std::pair<ReportKind, QString>>{
                                      {ReportKind::Failures, QStringLiteral("Number of files failed to rename: 2")}}));
        EXPECT_EQ(f.disk(), (QStringList{at + "Mixed.jpg=M", at + "UP.txt=U", at + "kept.txt=K",
                                         at + "replaced.txt=theirs"}));

        // Undo gives the changed names back and has nothing to do for the
        // names that stayed, failed or not.
        f.undo(options.conflicts);
        EXPECT_TRUE(f.session.failures.empty());
        EXPECT_TRUE(f.prompts.shown.isEmpty());
        for (const int row : {gone, replaced, kept, up, mixed})
            EXPECT_EQ(f.row(row).statusText, StatusText::Waiting) << row;
        EXPECT_EQ(f.disk(), (QStringList{at + "Mixed.Jpg=M", at + "UP.TXT=U", at + "kept.txt=K",
                                         at + "replaced.txt=theirs"}));
    }
}

// A name that stays is checked as the run starts, before the run moves
// anything: a change another program makes once the run has begun is not
// seen, as a change between a check and the move after it is not.
TEST(KeptNamesTest, ANameThatStaysIsCheckedAsTheRunStarts)
{
    RunFixture f;
    f.t.write(QStringLiteral("A.TXT"), "A");
    f.t.write(QStringLiteral("k.txt"), "K");
    f.t.write(QStringLiteral("gone.txt"), "G");
    loadAndPreview(f, f.dir(), false);
    ASSERT_EQ(f.grid.recordCount(), 3);
    const int changing = recordNamed(f, f.dir(), QStringLiteral("A.TXT"));
    const int kept = recordNamed(f, f.dir(), QStringLiteral("k.txt"));
    const int gone = recordNamed(f, f.dir(), QStringLiteral("gone.txt"));
    ASSERT_LT(changing, kept);  // the row that changes is reached first
    ASSERT_TRUE(QFile::remove(f.t.file(QStringLiteral("gone.txt"))));
    // Once the first row has been counted.
    f.onPump = [&] {
        if (f.progress > 0 && QFile::exists(f.t.file(QStringLiteral("k.txt")))) {
            ASSERT_TRUE(QFile::remove(f.t.file(QStringLiteral("k.txt"))));
        }
    };
    f.rename(f.inPlace());
    ASSERT_FALSE(QFile::exists(f.t.file(QStringLiteral("k.txt"))));
    test::expectDone(f.row(changing));
    test::expectDone(f.row(kept));
    test::expectFailed(f.row(gone));
    EXPECT_EQ(reportLines(f), QStringList{QStringLiteral("gone.txt: ") + kListed});
    EXPECT_EQ(f.disk(), QStringList{QStringLiteral("A.txt=A")});
}

// A list long enough to be checked in several pieces on the work threads,
// over four folders: the files deleted or replaced at its start, middle and
// end fail, and so does every row of a folder replaced since the listing;
// every other row is done.
TEST(KeptNamesTest, ALargeListChecksEveryNameThatStays)
{
    constexpr int kFolders = 4;
    constexpr int kPerFolder = 900;
    RunFixture f;
    const auto nameOf = [](int i) {
        const QLatin1String extension(i % 5 == 0 ? "TXT" : "txt");
        return QStringLiteral("f%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(extension);
    };
    const auto relOf = [&](int folder, int i) { return QStringLiteral("big/s%1/").arg(folder) + nameOf(i); };
    for (int s = 0; s < kFolders; ++s)
        for (int i = 0; i < kPerFolder; ++i)
            f.t.write(relOf(s, i), "x");
    loadAndPreview(f, f.dir(QStringLiteral("big")), true);
    ASSERT_EQ(f.grid.recordCount(), kFolders * kPerFolder);

    // Names that stay (not multiples of 5) in the first, second and last folder.
    const std::set<QString> deleted = {relOf(0, 1), relOf(1, 452), relOf(3, kPerFolder - 1)};
    const std::set<QString> replaced = {relOf(0, kPerFolder - 2), relOf(3, 3)};
    for (const QString& rel : deleted)
        ASSERT_TRUE(QFile::remove(f.t.file(rel)));
    for (const QString& rel : replaced)
        deleteAndCreate(f, rel, "theirs");
    // The third folder moved away and another made under its name, holding
    // a file of a name that stays.
    f.t.mkdir(QStringLiteral("away"));
    ASSERT_EQ(::rename(QFile::encodeName(f.t.file(QStringLiteral("big/s2"))).constData(),
                       QFile::encodeName(f.t.file(QStringLiteral("away/s2"))).constData()),
              0);
    f.t.write(relOf(2, 1), "newcomer");

    // Once the run has begun (its first row counted), a file whose name
    // stays is deleted near the list's end: it was checked as the run
    // started, with every other name that stays.
    const QString deletedDuringTheRun = relOf(3, kPerFolder - 7);
    f.onPump = [&] {
        if (f.progress > 0 && QFile::exists(f.t.file(deletedDuringTheRun))) {
            ASSERT_TRUE(QFile::remove(f.t.file(deletedDuringTheRun)));
        }
    };
    f.rename(f.inPlace());
    ASSERT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed}));
    ASSERT_FALSE(QFile::exists(f.t.file(deletedDuringTheRun)));
    f.onPump = nullptr;

    // Every failure, in record order, from what the test did to each file.
    QStringList expected;
    for (int r = 0; r < f.grid.recordCount(); ++r) {
        const QString rel = QDir(f.t.path()).relativeFilePath(f.row(r).folderPath + f.row(r).sourceName);
        const bool inReplacedFolder = rel.startsWith(QStringLiteral("big/s2/"));
        const bool changed = deleted.count(rel) > 0 || replaced.count(rel) > 0;
        if (inReplacedFolder && f.row(r).newName != f.row(r).sourceName)
            expected << rel + QStringLiteral(" as ") + f.row(r).newName + QStringLiteral(": ") + kFolderChanged;
        else if (inReplacedFolder)
            expected << rel + QStringLiteral(": ") + kFolderChanged;
        else if (changed)
            expected << rel + QStringLiteral(": ") + kListed;
        if (inReplacedFolder || changed)
            test::expectFailed(f.row(r));
        else
            test::expectDone(f.row(r));
    }
    EXPECT_EQ(expected.size(), kPerFolder + 5);
    EXPECT_EQ(reportLines(f), expected);

    QStringList onDisk;
    for (int s = 0; s < kFolders; ++s)
        for (int i = 0; i < kPerFolder; ++i) {
            const QString rel = relOf(s, i);
            if (s == 2)
                onDisk << QStringLiteral("away/") + rel.mid(4) + QStringLiteral("=x");
            else if (deleted.count(rel) == 0 && rel != deletedDuringTheRun)
                onDisk << rel.toLower() + (replaced.count(rel) ? QStringLiteral("=theirs") : QStringLiteral("=x"));
        }
    onDisk << relOf(2, 1) + QStringLiteral("=newcomer");
    onDisk.sort();
    EXPECT_EQ(f.disk(), onDisk);

    // Undo gives every changed name back.
    f.undo();
    EXPECT_TRUE(f.session.failures.empty());
    QStringList undone;
    for (int s = 0; s < kFolders; ++s)
        for (int i = 0; i < kPerFolder; ++i) {
            const QString rel = relOf(s, i);
            if (s == 2)
                undone << QStringLiteral("away/") + rel.mid(4) + QStringLiteral("=x");
            else if (deleted.count(rel) == 0 && rel != deletedDuringTheRun)
                undone << rel + (replaced.count(rel) ? QStringLiteral("=theirs") : QStringLiteral("=x"));
        }
    undone << relOf(2, 1) + QStringLiteral("=newcomer");
    undone.sort();
    EXPECT_EQ(f.disk(), undone);
}

}  // namespace
