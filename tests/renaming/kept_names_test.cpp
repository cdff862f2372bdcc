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
#include "renaming/kept_names.h"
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
        ASSERT_NO_FATAL_FAILURE(loadAndPreview(f, f.dir(), c.subfolders));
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
    ASSERT_NO_FATAL_FAILURE(loadAndPreview(f, f.dir(), false));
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
// over four folders of 900 files, every fifth of which has an extension in
// capitals (so its name changes). After the preview, files whose names stay
// are deleted or replaced at the list's start, middle and end, and the third
// folder is moved away and another made under its name.
struct LargeList : RunFixture {
    static constexpr int kFolders = 4;
    static constexpr int kPerFolder = 900;
    std::set<QString> deleted;
    std::set<QString> replaced;

    static QString relOf(int folder, int i)
    {
        const QLatin1String extension(i % 5 == 0 ? "TXT" : "txt");
        return QStringLiteral("big/s%1/f%2.%3").arg(folder).arg(i, 4, 10, QLatin1Char('0')).arg(extension);
    }
    void make()
    {
        for (int s = 0; s < kFolders; ++s)
            for (int i = 0; i < kPerFolder; ++i)
                t.write(relOf(s, i), "x");
        ASSERT_NO_FATAL_FAILURE(loadAndPreview(*this, dir(QStringLiteral("big")), true));
        ASSERT_EQ(grid.recordCount(), kFolders * kPerFolder);
        deleted = {relOf(0, 1), relOf(1, 452), relOf(3, kPerFolder - 1)};
        replaced = {relOf(0, kPerFolder - 2), relOf(3, 3)};
        for (const QString& rel : deleted)
            ASSERT_TRUE(QFile::remove(t.file(rel)));
        for (const QString& rel : replaced)
            deleteAndCreate(*this, rel, "theirs");
        t.mkdir(QStringLiteral("away"));
        ASSERT_EQ(::rename(QFile::encodeName(t.file(QStringLiteral("big/s2"))).constData(),
                           QFile::encodeName(t.file(QStringLiteral("away/s2"))).constData()),
                  0);
        t.write(relOf(2, 1), "newcomer");  // a name that stays, in the new folder
    }
    QString relOfRecord(int r) const
    {
        return QDir(t.path()).relativeFilePath(row(r).folderPath + row(r).sourceName);
    }
    bool inReplacedFolder(int r) const { return relOfRecord(r).startsWith(QStringLiteral("big/s2/")); }
    bool fileChanged(int r) const { return deleted.count(relOfRecord(r)) > 0 || replaced.count(relOfRecord(r)) > 0; }
    // What is on disk with every name the run changes renamed (or not).
    QStringList expectedDisk(bool renamed) const
    {
        QStringList out;
        for (int s = 0; s < kFolders; ++s)
            for (int i = 0; i < kPerFolder; ++i) {
                const QString rel = relOf(s, i);
                if (s == 2)
                    out << QStringLiteral("away/") + rel.mid(4) + QStringLiteral("=x");
                else if (deleted.count(rel) == 0)
                    out << (renamed ? rel.toLower() : rel) +
                               (replaced.count(rel) ? QStringLiteral("=theirs") : QStringLiteral("=x"));
            }
        out << relOf(2, 1) + QStringLiteral("=newcomer");
        out.sort();
        return out;
    }
};

// The checks themselves, as the run makes them: every row whose name stays
// has its result, in every piece of the list; the rows whose name changes,
// and the unchecked ones, have none.
TEST(KeptNamesTest, EveryNameThatStaysIsCheckedOnTheWorkThreads)
{
    LargeList f;
    ASSERT_NO_FATAL_FAILURE(f.make());
    const int unchecked = recordNamed(f, f.dir(QStringLiteral("big/s3")), QStringLiteral("f0002.txt"));
    f.grid.setChecked(unchecked, false);
    KeptNameChecks checks;
    const auto keepsName = [](const FileRow& row) { return row.newName == row.sourceName; };
    ASSERT_TRUE(checks.checkAll(f.grid, keepsName, f.commandProgress()));
    int holds = 0;
    for (int r = 0; r < f.grid.recordCount(); ++r) {
        SCOPED_TRACE(f.relOfRecord(r).toStdString());
        const KeptName expected = r == unchecked || f.row(r).newName != f.row(r).sourceName ? KeptName::NotChecked
                                  : f.inReplacedFolder(r)                                  ? KeptName::FolderChanged
                                  : f.fileChanged(r)                                       ? KeptName::FileChanged
                                                                                           : KeptName::Holds;
        EXPECT_EQ(int(checks.resultOf(r)), int(expected));
        holds += expected == KeptName::Holds;
    }
    // Four in five names stay, in the three folders not replaced, less the
    // five files changed and the unchecked row.
    EXPECT_EQ(holds, 3 * LargeList::kPerFolder * 4 / 5 - 5 - 1);
}

// The same list renamed: the rows found changed fail, with the reason, in
// record order; every other row is done; Undo gives every changed name back.
TEST(KeptNamesTest, ALargeListChecksEveryNameThatStays)
{
    LargeList f;
    ASSERT_NO_FATAL_FAILURE(f.make());
    f.rename(f.inPlace());
    ASSERT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed}));

    // Every failure, in record order, from what the test did to each file.
    QStringList expected;
    for (int r = 0; r < f.grid.recordCount(); ++r) {
        const QString rel = f.relOfRecord(r);
        if (f.inReplacedFolder(r) && f.row(r).newName != f.row(r).sourceName)
            expected << rel + QStringLiteral(" as ") + f.row(r).newName + QStringLiteral(": ") + kFolderChanged;
        else if (f.inReplacedFolder(r))
            expected << rel + QStringLiteral(": ") + kFolderChanged;
        else if (f.fileChanged(r))
            expected << rel + QStringLiteral(": ") + kListed;
        if (f.inReplacedFolder(r) || f.fileChanged(r))
            test::expectFailed(f.row(r));
        else
            test::expectDone(f.row(r));
    }
    EXPECT_EQ(expected.size(), LargeList::kPerFolder + 5);
    EXPECT_EQ(reportLines(f), expected);
    EXPECT_EQ(f.disk(), f.expectedDisk(true));

    f.undo();
    EXPECT_TRUE(f.session.failures.empty());
    EXPECT_EQ(f.disk(), f.expectedDisk(false));
}

}  // namespace
