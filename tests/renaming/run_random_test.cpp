// Seeded random runs and undos on small real trees: swaps, cycles, duplicate
// new names, hard links, case variants, files outside the list, unusable and
// unchanged names, unchecked rows; rename in place, copy and move (into
// another folder, the source folder, a folder below it, or a second file
// system), with and without subfolders and numbering. Nothing from outside
// changes the files, so every run must keep every file and every undo must
// bring every name back in one pass.
//
// A second set of cases runs in a folder that finds names ignoring case (a
// FUSE mount over the temp folder, without hard links or the no-replace
// rename: foldfs, then a FAT image through fusefat), where the pool's names
// meet in every spelling.
//
// A third series lets another program interfere between the steps: a file
// deleted and another created under its name at once (an inode number
// reused), one name of a file with two names deleted, a folder swapped for a
// link to it, a copy edited in place. The run and undo must then never touch
// a file that is not a row's own, never delete an edited copy, and report
// every row they leave with its reason.
//
// Every case is reproducible from its seed, which a failure prints; set
// BRINDLE_RUN_SEED to run that one case (with BRINDLE_RUN_FOLDING=1 on foldfs,
// =2 on the FAT image).

#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/folder_listing.h"
#include "run_fixture.h"
#include "support/fuse_mount.h"

using namespace brindle;
using brindle::test::RunFixture;

namespace {

constexpr uint32_t kFirstSeed = 20261214;
constexpr int kCases = 300;
constexpr int kFoldingCases = 60;
constexpr int kFatCases = 40;

// Every file below root as rel -> content, a link as rel -> "->target".
QMap<QString, QByteArray> snapshot(const QString& root, const QString& label)
{
    QMap<QString, QByteArray> out;
    if (root.isEmpty())
        return out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        out.insert(label + path.mid(root.size()), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return out;
}

// The contents of all names, as a sorted list (a file with two names twice).
QList<QByteArray> contents(const QMap<QString, QByteArray>& disk)
{
    QList<QByteArray> out = disk.values();
    std::sort(out.begin(), out.end());
    return out;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

QString longName(QChar letter) { return QString(249, letter) + QStringLiteral(".txt"); }

const QStringList& namePool()
{
    static const QStringList pool = {"a", "b", "c", "A", "B", "a.txt", "A.TXT", "b.txt", "a_{1}", "b_{1}.txt",
                                     longName('l'), longName('m')};
    return pool;
}

// A folder on another file system than the temp folder's, when /dev/shm is one.
std::unique_ptr<QTemporaryDir> otherFileSystemFolder(const QString& near)
{
    struct stat a {}, b {};
    if (::stat("/dev/shm", &b) != 0 || ::stat(QFile::encodeName(near).constData(), &a) != 0 || a.st_dev == b.st_dev)
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/brindle-test-XXXXXX"));
    return dir->isValid() ? std::move(dir) : nullptr;
}

class RandomCase {
public:
    explicit RandomCase(uint32_t seed) : rng_(seed) {}

    // Lays out the tree and the rows; returns the run's options.
    RunOptions build(RunFixture& f, const QString& otherRoot)
    {
        const QStringList folders = {QStringLiteral("src"), QStringLiteral("src/s")};
        const int files = pick(2, 7);
        for (int k = 0; k < files; ++k) {
            const QString folder = folders[pick(0, 1)];
            const QString name = freeName(f, folder);
            if (name.isEmpty())
                continue;
            f.t.write(folder + QLatin1Char('/') + name, "F" + QByteArray::number(k));
            listed_ << folder + QLatin1Char('/') + name;
        }
        // Second names of listed files (hard links), listed or not.
        for (int k = pick(0, 2); k > 0; --k) {
            const QString existing = listed_[pick(0, static_cast<int>(listed_.size()) - 1)];
            const QString folder = folders[pick(0, 1)];
            const QString name = freeName(f, folder);
            const QString added = folder + QLatin1Char('/') + name;
            if (name.isEmpty() ||
                ::link(QFile::encodeName(f.t.file(existing)).constData(),
                       QFile::encodeName(f.t.file(added)).constData()) != 0)
                continue;
            if (chance(70))
                listed_ << added;
        }
        // Files outside the list, in the source and the output folders.
        for (int k = pick(0, 2); k > 0; --k) {
            const QString folder = chance(50) ? folders[pick(0, 1)] : QStringLiteral("out");
            const QString name = freeName(f, folder);
            if (!name.isEmpty())
                f.t.write(folder + QLatin1Char('/') + name, "G" + QByteArray::number(k));
        }
        std::shuffle(listed_.begin(), listed_.end(), rng_);
        QStringList names;
        for (const QString& rel : listed_)
            names << rel.mid(rel.lastIndexOf(QLatin1Char('/')) + 1);
        for (const QString& rel : listed_) {
            const qsizetype cut = rel.lastIndexOf(QLatin1Char('/'));
            const QString name = rel.mid(cut + 1);
            QString newName;
            const int kind = pick(0, 99);
            if (kind < 40)
                newName = namePool()[pick(0, static_cast<int>(namePool().size()) - 1)];
            else if (kind < 75)
                newName = names[pick(0, static_cast<int>(names.size()) - 1)];  // swaps, cycles, duplicates
            else if (kind < 85)
                newName = name;
            else if (kind < 90)
                newName = name.toUpper();
            else if (kind < 95)
                newName = QStringLiteral("x/y");
            else
                newName = QString();
            const int row = f.addListed(rel.left(cut), name, newName);
            if (chance(10))
                f.grid.setChecked(row, false);
        }

        RunOptions o = f.inPlace();
        o.sourceFolder = f.dir(QStringLiteral("src"));
        const int mode = pick(0, 3);
        o.outputMode = mode <= 1 ? OutputMode::RenameInPlace : mode == 2 ? OutputMode::Copy : OutputMode::Move;
        const QStringList outputs = {f.dir(QStringLiteral("out")), f.dir(QStringLiteral("src")),
                                     f.dir(QStringLiteral("src/s"))};
        o.outputFolder = outputs[pick(0, static_cast<int>(outputs.size()) - 1)];
        // Each file moved back onto the disk waits for its data to be
        // written, so the second file system comes up in one case in ten.
        if (!otherRoot.isEmpty() && chance(10))
            o.outputFolder = otherRoot + QLatin1Char('/');
        o.subfolders = chance(50);
        o.conflicts.addNumber = chance(70);
        return o;
    }

    QString describe(const RunFixture& f, const RunOptions& o) const
    {
        QString out = QStringLiteral("mode %1 into %2, subfolders %3, numbering %4; rows:")
                          .arg(outputModeIndex(o.outputMode))
                          .arg(o.outputFolder)
                          .arg(o.subfolders)
                          .arg(o.conflicts.addNumber);
        for (int i = 0; i < f.grid.recordCount(); ++i)
            out += QStringLiteral(" %1%2 -> %3%4")
                       .arg(f.row(i).folderPath.mid(f.t.path().size() + 1), f.row(i).sourceName.left(12),
                            f.row(i).newName.left(12), f.row(i).checked ? QString() : QStringLiteral(" (unchecked)"));
        return out;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(int percent) { return pick(0, 99) < percent; }
    // A pool name not yet taken in the folder; "" when the tries run out.
    QString freeName(const RunFixture& f, const QString& folder)
    {
        for (int tries = 0; tries < 100; ++tries) {
            const QString name = namePool()[pick(0, static_cast<int>(namePool().size()) - 1)];
            if (!f.t.exists(folder + QLatin1Char('/') + name))
                return name;
        }
        return QString();
    }

    std::mt19937 rng_;
    QStringList listed_;
};

using brindle::test::FuseMount;

// One case's temp folder and, when there is one, its folder on a second file
// system; what is on disk is read from both.
struct CaseFolders {
    RunFixture f;
    std::unique_ptr<QTemporaryDir> other = otherFileSystemFolder(f.t.path());
    QString otherRoot = other ? other->path() : QString();

    QMap<QString, QByteArray> disk() const
    {
        QMap<QString, QByteArray> all = snapshot(f.t.path(), QStringLiteral("tmp:"));
        all.insert(snapshot(otherRoot, QStringLiteral("shm:")));
        return all;
    }
};

// With a mount kind, the case runs on that mount laid over the temp folder.
void runOneCase(uint32_t seed, std::optional<FuseMount::Kind> mountKind = std::nullopt)
{
    CaseFolders folders;
    RunFixture& f = folders.f;
    std::unique_ptr<FuseMount> mount;
    if (mountKind) {
        QString whyNot;
        mount = FuseMount::make(*mountKind, whyNot, f.t.path());
        ASSERT_TRUE(mount) << whyNot.toStdString();
    }
    const QString& otherRoot = folders.otherRoot;
    RandomCase c(seed);
    const RunOptions options = c.build(f, otherRoot);
    SCOPED_TRACE(QStringLiteral("seed %1%2: %3")
                     .arg(seed)
                     .arg(!mountKind                                ? QString()
                          : *mountKind == FuseMount::Kind::CaseFolding ? QStringLiteral(" (case-folding mount)")
                                                                       : QStringLiteral(" (FAT image)"))
                     .arg(c.describe(f, options))
                     .toStdString());

    const auto diskNow = [&] { return folders.disk(); };
    const QMap<QString, QByteArray> before = diskNow();
    std::vector<QByteArray> rowContent;
    for (int i = 0; i < f.grid.recordCount(); ++i)
        rowContent.push_back(readFile(f.row(i).folderPath + f.row(i).sourceName));

    f.previewed();
    f.rename(options);
    ASSERT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed}));

    // No content lost or duplicated: a move keeps every name's content, a
    // copy adds one for each row done.
    const QMap<QString, QByteArray> afterRun = diskNow();
    QList<QByteArray> expected = before.values();
    for (int i = 0; i < f.grid.recordCount(); ++i)
        if (options.outputMode == OutputMode::Copy && f.row(i).statusText == StatusText::Done)
            expected << rowContent[static_cast<size_t>(i)];
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents(afterRun), expected);
    // Nothing overwritten: the files outside the list kept name and content.
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.value().startsWith('G')) {
            EXPECT_EQ(afterRun.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // Each row is where its marker says, with its own content.
    for (int i = 0; i < f.grid.recordCount(); ++i) {
        const FileRow& r = f.row(i);
        SCOPED_TRACE(i);
        const QString where = r.statusText == StatusText::Done ? r.currentFullPath() : r.folderPath + r.sourceName;
        EXPECT_EQ(readFile(where), rowContent[static_cast<size_t>(i)]) << where.toStdString();
    }

    // Every failure is real: the report names a file that stayed where it
    // was, with a failed row's content.
    QList<QByteArray> failedContents;
    for (int i = 0; i < f.grid.recordCount(); ++i)
        if (f.row(i).statusText == StatusText::Failed)
            failedContents << rowContent[static_cast<size_t>(i)];
    for (const FailureReportRow& r : f.session.failures) {
        EXPECT_TRUE(failedContents.contains(readFile(r.folder + r.name))) << (r.folder + r.name).toStdString();
    }
    // No name appears that the run had no reason to give.
    QStringList given;
    for (int i = 0; i < f.grid.recordCount(); ++i)
        given << (f.row(i).statusText == StatusText::Done ? f.row(i).currentFullPath()
                                                          : f.row(i).folderPath + f.row(i).sourceName);
    for (auto it = afterRun.begin(); it != afterRun.end(); ++it) {
        const bool shm = it.key().startsWith(QStringLiteral("shm:"));
        const QString path = (shm ? otherRoot : f.t.path()) + it.key().mid(4);
        EXPECT_TRUE(before.contains(it.key()) || given.contains(path)) << path.toStdString();
    }
    if (!options.conflicts.addNumber) {
        EXPECT_TRUE(f.session.conflicts.empty());
    }

    f.undo(options.conflicts);
    EXPECT_TRUE(f.session.failures.empty());
    EXPECT_EQ(diskNow(), before);
    for (int i = 0; i < f.grid.recordCount(); ++i) {
        EXPECT_FALSE(f.row(i).renamedByLastRun) << i;
        EXPECT_TRUE(f.row(i).originalName.isEmpty()) << i;
    }
}

// What another program does to the files between the steps.
enum class Interference {
    ReuseBeforeRun,       // a listed file deleted and another created under its name at once
    LinkNameDeleted,      // one name of a file with two names deleted after the preview
    FolderSwapped,        // src/s moved away, a link to it left in its place, after the preview
    ReuseBeforeUndo,      // the file a row left deleted and another created under its name at once
    CopyEdited,           // a copy written to in place after the run
    FolderSwappedBeforeUndo,  // src/s moved away, a link to it left in its place, after the run
};

QString pathOf(const FileRow& r) { return r.folderPath + r.sourceName; }

uint64_t linksOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
}

void deleteAndCreate(const QString& path, const QByteArray& content)
{
    ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// src/s moved to away/s and a link to it left in its place; false when there
// is no src/s.
bool swapFolderForLink(RunFixture& f)
{
    if (!f.t.exists(QStringLiteral("src/s")))
        return false;
    f.t.mkdir(QStringLiteral("away"));
    EXPECT_EQ(::rename(QFile::encodeName(f.t.file(QStringLiteral("src/s"))).constData(),
                       QFile::encodeName(f.t.file(QStringLiteral("away/s"))).constData()),
              0);
    EXPECT_EQ(::symlink("../away/s", QFile::encodeName(f.t.file(QStringLiteral("src/s"))).constData()), 0);
    return true;
}

// The interference of one case before the run; returns false when the case
// offers nothing to interfere with. A file another program put in goes to
// `foreign`.
bool interfereBeforeRun(RunFixture& f, Interference kind, std::mt19937& rng, QMap<QString, QByteArray>& foreign)
{
    std::vector<int> rows(static_cast<size_t>(f.grid.recordCount()));
    std::iota(rows.begin(), rows.end(), 0);
    std::shuffle(rows.begin(), rows.end(), rng);
    for (int i : rows) {
        const QString path = pathOf(f.row(i));
        if (kind == Interference::ReuseBeforeRun && linksOf(path) == 1) {
            deleteAndCreate(path, "N" + QByteArray::number(i));
            foreign.insert(path, "N" + QByteArray::number(i));
            return true;
        }
        if (kind == Interference::LinkNameDeleted && linksOf(path) > 1) {
            EXPECT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
            return true;
        }
    }
    return kind == Interference::FolderSwapped && swapFolderForLink(f);
}

void runInterferedCase(uint32_t seed)
{
    CaseFolders folders;
    RunFixture& f = folders.f;
    RandomCase c(seed);
    const RunOptions options = c.build(f, folders.otherRoot);
    std::mt19937 rng(seed ^ 0x5bd1e995u);
    const auto kind = static_cast<Interference>(std::uniform_int_distribution<int>(0, 5)(rng));
    SCOPED_TRACE(QStringLiteral("seed %1, interference %2: %3")
                     .arg(seed)
                     .arg(static_cast<int>(kind))
                     .arg(c.describe(f, options))
                     .toStdString());
    // The folders as a load lists them.
    for (const QString& rel : {QStringLiteral("src"), QStringLiteral("src/s")}) {
        platform::ListedFolder listed;
        if (f.t.exists(rel) && platform::folderIdOf(f.dir(rel), listed.id))
            f.grid.addListedFolder(f.dir(rel), listed);
    }
    const auto diskNow = [&] { return folders.disk(); };
    std::vector<QByteArray> rowContent;
    for (int i = 0; i < f.grid.recordCount(); ++i)
        rowContent.push_back(readFile(pathOf(f.row(i))));
    f.previewed();

    QMap<QString, QByteArray> foreign;  // full path -> content another program put there
    const bool beforeRun = kind == Interference::ReuseBeforeRun || kind == Interference::LinkNameDeleted ||
                           kind == Interference::FolderSwapped;
    if (beforeRun && !interfereBeforeRun(f, kind, rng, foreign))
        return;
    const QMap<QString, QByteArray> survivors = diskNow();
    f.rename(options);
    ASSERT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed}));
    // A row is done only on its own file, which is where its marker says. A
    // row whose file keeps its name is done without being touched, whatever
    // is under that name since.
    for (int i = 0; i < f.grid.recordCount(); ++i) {
        const FileRow& r = f.row(i);
        const bool stayedPut = r.runMode != OutputMode::Copy && r.currentFullPath() == r.folderPath + r.originalName;
        if (r.statusText == StatusText::Done && !stayedPut) {
            EXPECT_EQ(readFile(r.currentFullPath()), rowContent[static_cast<size_t>(i)]) << i;
        }
    }
    for (auto it = foreign.begin(); it != foreign.end(); ++it)
        EXPECT_EQ(readFile(it.key()), it.value()) << it.key().toStdString();
    QList<QByteArray> expected = survivors.values();
    for (int i = 0; i < f.grid.recordCount(); ++i)
        if (options.outputMode == OutputMode::Copy && f.row(i).statusText == StatusText::Done)
            expected << rowContent[static_cast<size_t>(i)];
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents(diskNow()), expected);
    for (const FailureReportRow& r : f.session.failures)
        EXPECT_FALSE(r.reason.isEmpty()) << r.name.toStdString();

    if (beforeRun) {
        // Nothing changed since the run: one Undo brings back every name.
        f.undo(options.conflicts);
        EXPECT_TRUE(f.session.failures.empty());
        EXPECT_EQ(diskNow(), survivors);
        return;
    }

    if (kind == Interference::FolderSwappedBeforeUndo) {
        if (!swapFolderForLink(f))
            return;
        // Undo never reaches through the link: what is in the moved folder
        // stays as the run left it, and every row left says why.
        const auto away = [&] {
            QMap<QString, QByteArray> inside;
            const QMap<QString, QByteArray> all = diskNow();
            for (auto it = all.begin(); it != all.end(); ++it)
                if (it.key().startsWith(QStringLiteral("tmp:/away/")))
                    inside.insert(it.key(), it.value());
            return inside;
        };
        const QMap<QString, QByteArray> awayBefore = away();
        f.undo(options.conflicts);
        EXPECT_EQ(away(), awayBefore);
        for (const FailureReportRow& r : f.session.failures)
            EXPECT_FALSE(r.reason.isEmpty()) << r.name.toStdString();
        return;
    }

    // After the run: one row's file replaced, or one copy edited. A row whose
    // file kept its name has nothing to undo, so it is never refused: the
    // chosen row is one the run moved or copied.
    std::vector<int> done;
    for (int i = 0; i < f.grid.recordCount(); ++i)
        if (f.row(i).statusText == StatusText::Done && linksOf(f.row(i).currentFullPath()) == 1 &&
            f.row(i).currentFullPath() != f.row(i).folderPath + f.row(i).originalName &&
            (kind == Interference::ReuseBeforeUndo || f.row(i).runMode == OutputMode::Copy))
            done.push_back(i);
    if (done.empty())
        return;
    const int chosen = done[std::uniform_int_distribution<size_t>(0, done.size() - 1)(rng)];
    const QString where = f.row(chosen).currentFullPath();
    if (kind == Interference::ReuseBeforeUndo) {
        deleteAndCreate(where, "NEW");
        foreign.insert(where, "NEW");
    } else {
        QFile copy(where);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Append));
        copy.write("+edited");
        copy.close();
        foreign.insert(where, readFile(where));
    }
    QList<QByteArray> beforeUndo = contents(diskNow());
    f.undo(options.conflicts);
    // The new file or the edited copy stays where it is, as it is; the
    // chosen row's undo fails with its reason; nothing else is lost.
    for (auto it = foreign.begin(); it != foreign.end(); ++it)
        EXPECT_EQ(readFile(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(f.session.failures.empty());
    for (const FailureReportRow& r : f.session.failures)
        EXPECT_FALSE(r.reason.isEmpty()) << r.name.toStdString();
    QList<QByteArray> afterUndo = contents(diskNow());
    // Undo deletes only the copies it may: each copy it deleted is a content
    // that still has its source.
    for (const QByteArray& content : afterUndo)
        EXPECT_TRUE(beforeUndo.contains(content)) << content.toStdString();
    for (const QByteArray& content : beforeUndo)
        EXPECT_TRUE(afterUndo.contains(content)) << content.toStdString();
    // Every row undone is back under its former name with its content.
    for (int i = 0; i < f.grid.recordCount(); ++i) {
        const FileRow& r = f.row(i);
        if (!r.renamedByLastRun && r.originalName.isEmpty() && i != chosen) {
            EXPECT_EQ(readFile(pathOf(r)), rowContent[static_cast<size_t>(i)]) << i;
        }
    }
    EXPECT_TRUE(f.row(chosen).renamedByLastRun);
}

TEST(RunRandomTest, InterferenceBetweenTheStepsNeverReachesAnotherFile)
{
    if (const QByteArray one = qgetenv("BRINDLE_RUN_SEED"); !one.isEmpty()) {
        runInterferedCase(one.toUInt());
        return;
    }
    for (int k = 0; k < kCases; ++k) {
        runInterferedCase(kFirstSeed + 7919u * static_cast<uint32_t>(k + 1));
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(RunRandomTest, EveryFileKeptAndOneUndoRestoresEveryName)
{
    if (const QByteArray one = qgetenv("BRINDLE_RUN_SEED"); !one.isEmpty()) {
        const QByteArray folding = qgetenv("BRINDLE_RUN_FOLDING");
        runOneCase(one.toUInt(), folding == "1"   ? std::optional(FuseMount::Kind::CaseFolding)
                                 : folding == "2" ? std::optional(FuseMount::Kind::FatImage)
                                                  : std::nullopt);
        return;
    }
    for (int k = 0; k < kCases; ++k) {
        runOneCase(kFirstSeed + static_cast<uint32_t>(k));
        if (::testing::Test::HasFailure())
            break;  // the first failing seed is the one to look at
    }
}

}  // namespace

namespace {

class RunRandomOnMount : public ::testing::TestWithParam<FuseMount::Kind> {};

TEST_P(RunRandomOnMount, CaseFoldingFolderKeepsEveryFileAndOneUndoRestoresEveryName)
{
    {
        BRINDLE_MOUNT_OR_SKIP(probe, GetParam(), QString());
    }
    if (!qgetenv("BRINDLE_RUN_SEED").isEmpty())
        GTEST_SKIP() << "one seed asked for: EveryFileKeptAndOneUndoRestoresEveryName runs it";
    const int cases = GetParam() == FuseMount::Kind::CaseFolding ? kFoldingCases : kFatCases;
    for (int k = 0; k < cases; ++k) {
        runOneCase(kFirstSeed + static_cast<uint32_t>(k), GetParam());
        if (::testing::Test::HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Mounts, RunRandomOnMount,
                         ::testing::Values(FuseMount::Kind::CaseFolding, FuseMount::Kind::FatImage),
                         [](const auto& info) {
                             return info.param == FuseMount::Kind::FatImage ? "FatImage" : "CaseFolding";
                         });

}  // namespace
