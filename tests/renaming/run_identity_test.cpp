// Rename, move, copy and undo on real folders where the files are not what a
// plain name comparison suggests: hard links, files deleted or replaced
// between the preview and the run or between the run and undo, rows that
// failed, names near the length limit, links with relative targets. Each case
// is checked by what is on disk, after the run and after one Undo.

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "run_fixture.h"

using namespace brindle;
using brindle::test::RunFixture;

namespace {

void hardLink(RunFixture& f, const QString& existing, const QString& added)
{
    ASSERT_EQ(::link(QFile::encodeName(f.t.file(existing)).constData(), QFile::encodeName(f.t.file(added)).constData()),
              0);
}

void symLink(RunFixture& f, const QString& target, const QString& link)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(f.t.file(link)).constData()), 0);
}

// Another program puts a new file under the name, as editors save: written
// beside it, then renamed over it.
void replaceFile(RunFixture& f, const QString& rel, const QByteArray& content)
{
    const QString fresh = f.t.write(rel + QStringLiteral(".new"), content);
    ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(f.t.file(rel)).constData()), 0);
}

QString longName(QChar letter) { return QString(249, letter) + QStringLiteral(".txt"); }  // 253 bytes

struct Scenario {
    const char* what;
    std::function<void(RunFixture&)> setUp;  // files and rows, then what changes after the preview
    std::function<RunOptions(RunFixture&)> options;
    bool addNumber;
    QStringList afterRun;         // what is on disk after the run
    const char* statuses;         // per row after the run: D(one), F(ailed), W(aiting)
    QStringList reasons;          // the failure report's reasons, in order
    std::function<void(RunFixture&)> beforeUndo;
    QStringList afterUndo;        // what is on disk after one Undo
    int undoFailures;
    QString undoReason = {};      // the reason of every undo failure; empty: the file changed since the run
};

RunOptions inPlace(RunFixture& f) { return f.inPlace(); }

const QString kListed = QStringLiteral("the file changed since it was listed");
const QString kSinceRun = QStringLiteral("the file changed since the run");
const QString kCopyChanged = QStringLiteral("the copy was changed since the run");
const QString kTaken = QStringLiteral("the new name is taken");
const QString kUnusable = QStringLiteral("the new name is not a usable file name");
const QString kRelativeLink = QStringLiteral("a link with a relative target cannot move to another folder");

const std::vector<Scenario>& scenarios()
{
    static const std::vector<Scenario> all = {
        // 1. Undo deletes only the copy the run made.
        {"copy replaced by another file before undo",
         [](RunFixture& f) { f.add(QString(), "a", "c", "A"); },
         [](RunFixture& f) { return f.to(OutputMode::Copy, f.dir("out")); }, true,
         {"a=A", "out/c=A"}, "D", {},
         [](RunFixture& f) { replaceFile(f, "out/c", "theirs"); },
         {"a=A", "out/c=theirs"}, 1},
        {"copy edited in place before undo",
         [](RunFixture& f) { f.add(QString(), "a", "c", "A"); },
         [](RunFixture& f) { return f.to(OutputMode::Copy, f.dir("out")); }, true,
         {"a=A", "out/c=A"}, "D", {},
         [](RunFixture& f) {
             QFile copy(f.t.file("out/c"));
             ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Append));
             copy.write("edited");
         },
         {"a=A", "out/c=Aedited"}, 1, kCopyChanged},
        {"copy rewritten to the same size before undo",
         [](RunFixture& f) {
             // Written long ago, so that a rewrite now always shows in the time.
             f.t.write("a", "ABC");
             const struct timespec old[2] = {{1420070400, 0}, {1420070400, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f.t.file("a")).constData(), old, 0), 0);
             f.addListed(QString(), "a", "c");
         },
         [](RunFixture& f) { return f.to(OutputMode::Copy, f.dir("out")); }, true,
         {"a=ABC", "out/c=ABC"}, "D", {},
         [](RunFixture& f) {
             QFile copy(f.t.file("out/c"));
             ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
             copy.write("xyz");
         },
         {"a=ABC", "out/c=xyz"}, 1, kCopyChanged},
        // 2. Two names of one file are two entries.
        {"rename onto a hard link outside the list, numbering off",
         [](RunFixture& f) {
             f.t.write("a.txt", "X");
             hardLink(f, "a.txt", "b.txt");
             f.addListed(QString(), "a.txt", "b.txt");
         },
         inPlace, false, {"a.txt=X", "b.txt=X"}, "F", {kTaken}, {}, {"a.txt=X", "b.txt=X"}, 0},
        {"rename onto a hard link of an unchecked row, numbering on",
         [](RunFixture& f) {
             f.t.write("a.txt", "X");
             hardLink(f, "a.txt", "b.txt");
             f.addListed(QString(), "a.txt", "b.txt");
             f.grid.setChecked(f.addListed(QString(), "b.txt", "z.txt"), false);
         },
         inPlace, true, {"b.txt=X", "b_{1}.txt=X"}, "DW", {}, {}, {"a.txt=X", "b.txt=X"}, 0},
        {"move onto a hard link in the output folder, numbering off",
         [](RunFixture& f) {
             f.t.write("src/a.txt", "X");
             f.t.mkdir("out");
             hardLink(f, "src/a.txt", "out/b.txt");
             f.addListed("src", "a.txt", "b.txt");
         },
         [](RunFixture& f) { return f.to(OutputMode::Move, f.dir("out")); }, false,
         {"out/b.txt=X", "src/a.txt=X"}, "F", {kTaken}, {}, {"out/b.txt=X", "src/a.txt=X"}, 0},
        {"three-name cycle through two hard-linked names",
         [](RunFixture& f) {
             f.t.write("a", "X");
             hardLink(f, "a", "b");
             f.addListed(QString(), "a", "b");
             f.addListed(QString(), "b", "c");
             f.add(QString(), "c", "a", "C");
         },
         inPlace, true, {"a=C", "b=X", "c=X"}, "DDD", {}, {}, {"a=X", "b=X", "c=C"}, 0},
        {"two names of one file, both renamed",
         [](RunFixture& f) {
             f.t.write("x", "X");
             hardLink(f, "x", "y");
             f.addListed(QString(), "x", "x2");
             f.addListed(QString(), "y", "y2");
             // Past the clock's tick, so that the run's move of x sets a change
             // time that y's row has not seen.
             QThread::msleep(30);
         },
         inPlace, true, {"x2=X", "y2=X"}, "DD", {}, {}, {"x=X", "y=X"}, 0},
        {"two names of one file, the second deleted after the preview",
         [](RunFixture& f) {
             f.t.write("x", "X");
             hardLink(f, "x", "y");
             f.addListed(QString(), "x", "y");
             f.addListed(QString(), "y", "w");
             ASSERT_EQ(::unlink(QFile::encodeName(f.t.file("y")).constData()), 0);
         },
         inPlace, true, {"x=X"}, "FF", {kListed, kListed}, {}, {"x=X"}, 0},
        {"two names of one file, one deleted after the run",
         [](RunFixture& f) {
             f.t.write("x", "X");
             hardLink(f, "x", "y");
             f.addListed(QString(), "x", "x2");
             f.addListed(QString(), "y", "y2");
         },
         inPlace, true, {"x2=X", "y2=X"}, "DD", {},
         [](RunFixture& f) { ASSERT_EQ(::unlink(QFile::encodeName(f.t.file("x2")).constData()), 0); },
         {"y2=X"}, 2},
        // 3. A row's file vanished or was swapped.
        {"next row's file deleted after the preview",
         [](RunFixture& f) {
             f.add(QString(), "a", "b", "A");
             f.add(QString(), "b", "c", "B");
             ASSERT_EQ(::unlink(QFile::encodeName(f.t.file("b")).constData()), 0);
         },
         inPlace, true, {"b=A"}, "DF", {kListed}, {}, {"a=A"}, 0},
        {"row's file replaced after the preview",
         [](RunFixture& f) {
             f.add(QString(), "a", "b", "A");
             replaceFile(f, "a", "theirs");
         },
         inPlace, true, {"a=theirs"}, "F", {kListed}, {}, {"a=theirs"}, 0},
        {"holder's file replaced after the preview is not moved aside",
         [](RunFixture& f) {
             f.add(QString(), "a", "b", "A");
             f.add(QString(), "b", "c", "B");
             replaceFile(f, "b", "theirs");
         },
         inPlace, true, {"b=theirs", "b_{1}=A"}, "DF", {kListed}, {}, {"a=A", "b=theirs"}, 0},
        {"swap, then the file now named a deleted before undo",
         [](RunFixture& f) {
             f.add(QString(), "a", "b", "A");
             f.add(QString(), "b", "a", "B");
         },
         inPlace, true, {"a=B", "b=A"}, "DD", {},
         [](RunFixture& f) { ASSERT_EQ(::unlink(QFile::encodeName(f.t.file("a")).constData()), 0); },
         {"a=A"}, 1},
        // 4. A row that failed is like a file outside the list.
        {"failed row is not moved aside, numbering off",
         [](RunFixture& f) {
             f.t.write("t", "T");
             f.add(QString(), "x", "t", "X");
             f.add(QString(), "y", "x", "Y");
         },
         inPlace, false, {"t=T", "x=X", "y=Y"}, "FF", {kTaken, kTaken}, {}, {"t=T", "x=X", "y=Y"}, 0},
        {"failed row keeps its name, the newcomer is numbered",
         [](RunFixture& f) {
             f.add(QString(), "x", "bad/name", "X");
             f.add(QString(), "y", "x", "Y");
         },
         inPlace, true, {"x=X", "x_{1}=Y"}, "FD", {kUnusable}, {}, {"x=X", "y=Y"}, 0},
        {"file moved aside, then failed, holds a name undo gives back",
         [](RunFixture& f) {
             f.t.write("t", "T");
             f.add(QString(), "y_{1}", "q", "Y1");
             f.add(QString(), "p", "y", "P");
             f.add(QString(), "y", "t", "Y");
         },
         inPlace, false, {"q=Y1", "t=T", "y=P", "y_{1}=Y"}, "DDF", {kTaken}, {},
         {"p=P", "t=T", "y=Y", "y_{1}=Y1"}, 0},
        // 5. Names near the limit still swap.
        {"swap of two names of 253 bytes",
         [](RunFixture& f) {
             f.add(QString(), longName('l'), longName('m'), "L");
             f.add(QString(), longName('m'), longName('l'), "M");
         },
         inPlace, true, {longName('l') + "=M", longName('m') + "=L"}, "DD", {}, {},
         {longName('l') + "=L", longName('m') + "=M"}, 0},
        // 6. Undo frees a former name held by a file from another folder.
        {"move into a folder below the source, subfolders on",
         [](RunFixture& f) {
             f.add("Sub", "p", "q", "P");
             f.add(QString(), "r", "p", "R");
         },
         [](RunFixture& f) { return f.to(OutputMode::Move, f.dir("Sub"), true); }, true,
         {"Sub/Sub/q=P", "Sub/p=R"}, "DD", {}, {}, {"Sub/p=P", "r=R"}, 0},
        {"move into a folder below the source makes a folder where a file was",
         [](RunFixture& f) {
             f.add("src/Sub", "x y", "z", "XY");
             f.add("src/x y", "f", "f", "F");
         },
         [](RunFixture& f) {
             RunOptions o = f.to(OutputMode::Move, f.dir("src/Sub"), true);
             o.sourceFolder = f.dir("src");
             return o;
         },
         true, {"src/Sub/Sub/z=XY", "src/Sub/x y/f=F"}, "DD", {}, {}, {"src/Sub/x y=XY", "src/x y/f=F"}, 0},
        {"a folder the run made stays while it holds another file",
         [](RunFixture& f) { f.add("src/s", "a", "b", "A"); },
         [](RunFixture& f) {
             RunOptions o = f.to(OutputMode::Copy, f.dir("out"), true);
             o.sourceFolder = f.dir("src");
             return o;
         },
         true, {"out/s/b=A", "src/s/a=A"}, "D", {}, [](RunFixture& f) { f.t.write("out/s/theirs", "T"); },
         {"out/s/theirs=T", "src/s/a=A"}, 0},
        // 7. Links with relative targets.
        {"relative link moved to another folder fails",
         [](RunFixture& f) {
             f.t.write("src/t.txt", "T");
             symLink(f, "t.txt", "src/ln");
             f.addListed("src", "ln", "ln2");
         },
         [](RunFixture& f) { return f.to(OutputMode::Move, f.dir("out")); }, true,
         {"src/ln->t.txt", "src/t.txt=T"}, "F", {kRelativeLink}, {}, {"src/ln->t.txt", "src/t.txt=T"}, 0},
        {"relative link renamed within its folder",
         [](RunFixture& f) {
             f.t.write("t.txt", "T");
             symLink(f, "t.txt", "ln");
             f.addListed(QString(), "ln", "ln2");
         },
         inPlace, true, {"ln2->t.txt", "t.txt=T"}, "D", {}, {}, {"ln->t.txt", "t.txt=T"}, 0},
        {"absolute link moved to another folder",
         [](RunFixture& f) {
             f.t.write("t.txt", "T");
             f.t.mkdir("src");
             symLink(f, f.t.file("t.txt"), "src/ln");
             f.addListed("src", "ln", "ln2");
         },
         [](RunFixture& f) { return f.to(OutputMode::Move, f.dir("out")); }, true,
         {"out/ln2->" + QStringLiteral("%1"), "t.txt=T"}, "D", {}, {}, {"src/ln->%1", "t.txt=T"}, 0},
        // Unchanged names: done without a move, undone without one, but
        // still checked.
        {"unchanged name beside a rename",
         [](RunFixture& f) {
             f.add(QString(), "a", "a", "A");
             f.add(QString(), "b", "c", "B");
         },
         inPlace, true, {"a=A", "c=B"}, "DD", {}, {}, {"a=A", "b=B"}, 0},
        {"unchanged name replaced after the preview",
         [](RunFixture& f) {
             f.add(QString(), "a", "a", "A");
             f.add(QString(), "b", "c", "B");
             replaceFile(f, "a", "theirs");
         },
         inPlace, true, {"a=theirs", "c=B"}, "FD", {kListed}, {}, {"a=theirs", "b=B"}, 0},
        {"unchanged name deleted after the preview, then taken by an earlier row",
         [](RunFixture& f) {
             f.add(QString(), "p", "a", "P");
             f.add(QString(), "a", "a", "A");
             ASSERT_EQ(::unlink(QFile::encodeName(f.t.file("a")).constData()), 0);
         },
         inPlace, true, {"a=P"}, "DF", {kListed}, {}, {"p=P"}, 0},
        {"unchanged name whose other name (hard link) is renamed before it",
         [](RunFixture& f) {
             f.t.write("x", "X");
             hardLink(f, "x", "y");
             f.addListed(QString(), "y", "y2");
             f.addListed(QString(), "x", "x");
             // Past the clock's tick, so that the move of y sets a change time
             // that x's row has not seen.
             QThread::msleep(30);
         },
         inPlace, true, {"x=X", "y2=X"}, "DD", {}, {}, {"x=X", "y=X"}, 0},
        {"unchanged name whose other name (hard link) was deleted after the preview",
         [](RunFixture& f) {
             f.t.write("x", "X");
             hardLink(f, "x", "y");
             f.addListed(QString(), "x", "x");
             ASSERT_EQ(::unlink(QFile::encodeName(f.t.file("y")).constData()), 0);
         },
         inPlace, true, {"x=X"}, "F", {kListed}, {}, {"x=X"}, 0},
        {"unchanged name in a move into the source folder, its file deleted after the preview",
         [](RunFixture& f) {
             f.add(QString(), "a", "a", "A");
             f.add(QString(), "b", "c", "B");
             f.add(QString(), "k", "k", "K");
             ASSERT_EQ(::unlink(QFile::encodeName(f.t.file("a")).constData()), 0);
         },
         [](RunFixture& f) { return f.to(OutputMode::Move, f.dir()); }, true, {"c=B", "k=K"}, "FDD", {kListed}, {},
         {"b=B", "k=K"}, 0},
    };
    return all;
}

// "%1" in an expected link line stands for the temp folder's t.txt.
QStringList expected(const QStringList& lines, const RunFixture& f)
{
    QStringList out;
    for (const QString& line : lines)
        out << (line.contains(QStringLiteral("%1")) ? line.arg(f.t.file(QStringLiteral("t.txt"))) : line);
    out.sort();
    return out;
}

QStringList reasonsOf(const RunFixture& f)
{
    QStringList reasons;
    for (const FailureReportRow& r : f.session.failures)
        reasons << r.reason;
    return reasons;
}

QString statusLetters(const RunFixture& f)
{
    QString out;
    for (int i = 0; i < f.grid.recordCount(); ++i) {
        const StatusText s = f.row(i).statusText;
        out += s == StatusText::Done ? QLatin1Char('D') : s == StatusText::Failed ? QLatin1Char('F') : QLatin1Char('W');
    }
    return out;
}

// Every scenario in a fresh folder below `base` ("": the temp folder).
void runScenarios(const QString& base)
{
    for (const Scenario& c : scenarios()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<RunFixture> made =
            base.isEmpty() ? std::make_unique<RunFixture>() : std::make_unique<RunFixture>(base);
        RunFixture& f = *made;
        RunOptions options = c.options ? c.options(f) : f.inPlace();
        // Rows are set up as the scan lists them; changes made in setUp after
        // the rows are what another program did after the preview.
        c.setUp(f);
        f.previewed();
        options.conflicts.addNumber = c.addNumber;
        f.rename(options);
        ASSERT_EQ(f.outcomes, (std::vector<CommandOutcome>{CommandOutcome::Completed}));
        EXPECT_EQ(f.disk(), expected(c.afterRun, f));
        EXPECT_EQ(statusLetters(f), QString::fromLatin1(c.statuses));
        EXPECT_EQ(reasonsOf(f), c.reasons);
        // Every failed row's file is where the failure report says it stayed.
        for (const FailureReportRow& r : f.session.failures) {
            if (r.reason != kListed) {
                EXPECT_TRUE(QFileInfo(r.folder + r.name).isSymLink() || QFileInfo::exists(r.folder + r.name))
                    << r.name.toStdString();
            }
        }

        if (c.beforeUndo)
            c.beforeUndo(f);
        f.undo(options.conflicts);
        EXPECT_EQ(f.disk(), expected(c.afterUndo, f));
        EXPECT_EQ(static_cast<int>(f.session.failures.size()), c.undoFailures);
        for (const FailureReportRow& r : f.session.failures)
            EXPECT_EQ(r.reason, c.undoReason.isEmpty() ? kSinceRun : c.undoReason);
        if (c.undoFailures > 0) {
            EXPECT_EQ(f.prompts.shown.size(), 1);
        }
    }
}

TEST(RunIdentityTest, ScenariosOnDiskAfterRunAndAfterOneUndo) { runScenarios(QString()); }

// A ramfs, a file system without birth times, on a fresh folder; unmounted
// when it goes. `error` is the reason where mounting is refused.
struct Ramfs {
    QTemporaryDir at;
    int error = 0;
    Ramfs()
    {
        if (!at.isValid() || ::mount("ramfs", QFile::encodeName(at.path()).constData(), "ramfs", 0, "mode=0700") != 0)
            error = at.isValid() ? errno : ENOENT;
    }
    ~Ramfs()
    {
        if (error == 0)
            ::umount2(QFile::encodeName(at.path()).constData(), MNT_DETACH);
    }
    QString path() const { return at.path(); }
};

#define BRINDLE_RAMFS_OR_SKIP(var)                                                                                \
    Ramfs var;                                                                                                    \
    if (var.error != 0)                                                                                           \
    GTEST_SKIP() << "cannot mount a ramfs (a file system without birth times) here: " << std::strerror(var.error)

// ramfs keeps no birth time: the identity rests on the change time, which the
// run's own moves set, and on the number of names.
TEST(RunIdentityTest, ScenariosOnAFileSystemWithoutBirthTimes)
{
    BRINDLE_RAMFS_OR_SKIP(ramfs);
    platform::FileId probe;
    const QString probeFile = ramfs.path() + QStringLiteral("/probe");
    QFile(probeFile).open(QIODevice::WriteOnly);
    ASSERT_TRUE(platform::identityAt(AT_FDCWD, QFile::encodeName(probeFile).constData(), false, probe));
    ASSERT_FALSE(probe.hasBirthTime());
    ASSERT_TRUE(QFile::remove(probeFile));
    runScenarios(ramfs.path());
}

// Both names of a hard-linked file moved into a folder on another file
// system: the first move copies the file and unlinks its name, which takes a
// name from the file the second row lists (and, without birth times, sets
// its change time). That is the run's own doing: both rows are done, and one
// Undo brings both names back. From the temp folder (birth times kept) to a
// ramfs (none), and from the ramfs back.
TEST(RunIdentityTest, TwoNamesOfOneFileMoveOntoAnotherFileSystemAndBack)
{
    BRINDLE_RAMFS_OR_SKIP(ramfs);
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const std::pair<QString, QString> ways[] = {{local.path(), ramfs.path()}, {ramfs.path(), local.path()}};
    for (const auto& [sourceBase, outputBase] : ways) {
        SCOPED_TRACE(("from " + sourceBase + " to " + outputBase).toStdString());
        RunFixture f(sourceBase);
        test::TempDir output(outputBase);
        f.t.write(QStringLiteral("x"), "X");
        hardLink(f, QStringLiteral("x"), QStringLiteral("y"));
        const int x = f.addListed(QString(), QStringLiteral("x"), QStringLiteral("x2"));
        const int y = f.addListed(QString(), QStringLiteral("y"), QStringLiteral("y2"));
        f.previewed();
        // Past the clock's tick, so that the first move's unlink sets a change
        // time the second row has not seen.
        QThread::msleep(30);
        const RunOptions options = f.to(OutputMode::Move, output.path() + QStringLiteral("/out"));
        f.rename(options);
        EXPECT_EQ(reasonsOf(f), QStringList());
        test::expectDone(f.row(x));
        test::expectDone(f.row(y));
        EXPECT_EQ(f.disk(), QStringList());
        EXPECT_EQ(output.files(), (QStringList{QStringLiteral("out/x2"), QStringLiteral("out/y2")}));
        EXPECT_EQ(output.read(QStringLiteral("out/y2")), "X");

        f.undo(options.conflicts);
        EXPECT_EQ(reasonsOf(f), QStringList());
        EXPECT_TRUE(f.prompts.shown.isEmpty());
        EXPECT_EQ(f.disk(), (QStringList{QStringLiteral("x=X"), QStringLiteral("y=X")}));
        EXPECT_EQ(output.files(), QStringList());
    }
}

// A run in which row a fails after a numbered name was chosen: its planned
// name is a taken name of 253 bytes, whose numbered form is too long.
RunOptions failAfterANumberedName(RunFixture& f, int& a)
{
    f.t.write(longName('t'), "theirs");
    a = f.add(QString(), QStringLiteral("a"), longName('t'), "A");
    f.previewed();
    RunOptions options = f.inPlace();
    options.conflicts.addNumber = true;
    f.rename(options);
    return options;
}

TEST(RunIdentityTest, AStalePlannedNameNeverComesBackThroughUndo)
{
    RunFixture f;
    int a = -1;
    const RunOptions options = failAfterANumberedName(f, a);
    ASSERT_EQ(f.row(a).statusText, StatusText::Failed);
    EXPECT_EQ(f.row(a).plannedName, longName('t'));

    // A new preview gives another name, which is free: the run needs no number.
    f.grid.recordForEdit(a).newName = QStringLiteral("c");
    f.rename(options);
    EXPECT_EQ(f.row(a).statusText, StatusText::Done);
    EXPECT_EQ(f.row(a).plannedName, QString());
    EXPECT_TRUE(f.session.conflicts.empty());

    f.undo(options.conflicts);
    EXPECT_EQ(f.disk(), (QStringList{QStringLiteral("a=A"), longName('t') + QStringLiteral("=theirs")}));
    EXPECT_EQ(f.row(a).newName, QStringLiteral("c"));
    EXPECT_EQ(f.row(a).plannedName, QString());
}

TEST(RunIdentityTest, AFailedRowWithANumberedNameShowsThePatternsNameAfterUndo)
{
    RunFixture f;
    int a = -1;
    const RunOptions options = failAfterANumberedName(f, a);
    ASSERT_EQ(f.row(a).statusText, StatusText::Failed);
    ASSERT_NE(f.row(a).newName, longName('t'));  // the numbered name it tried

    f.undo(options.conflicts);
    EXPECT_EQ(f.row(a).statusText, StatusText::Waiting);
    EXPECT_EQ(f.row(a).newName, longName('t'));
    EXPECT_EQ(f.row(a).plannedName, QString());
    EXPECT_TRUE(f.session.failures.empty());
}

// A row whose name does not change is never moved, by the run or its undo,
// but its name must still hold its file: one deleted (a) or replaced (b)
// since the listing fails the row with the reason, listed in record order
// with a changing row's failure (e), while an untouched one (k) is done.
// Undo has nothing to give back for any of them, whatever is under their
// names by then.
TEST(RunIdentityTest, AnUnchangedNameIsCheckedButNeverMoved)
{
    RunFixture f;
    const int a = f.add(QString(), QStringLiteral("a"), QStringLiteral("a"), "A");
    const int b = f.add(QString(), QStringLiteral("b"), QStringLiteral("b"), "B");
    const int c = f.add(QString(), QStringLiteral("c"), QStringLiteral("d"), "C");
    const int e = f.add(QString(), QStringLiteral("e"), QStringLiteral("g"), "E");
    const int k = f.add(QString(), QStringLiteral("k"), QStringLiteral("k"), "K");
    f.previewed();
    replaceFile(f, QStringLiteral("b"), "theirs");
    ASSERT_TRUE(QFile::remove(f.t.file(QStringLiteral("a"))));
    replaceFile(f, QStringLiteral("e"), "theirs too");
    f.rename(f.inPlace());
    test::expectFailed(f.row(a));
    test::expectFailed(f.row(b));
    test::expectDone(f.row(c));
    test::expectFailed(f.row(e));
    test::expectDone(f.row(k));
    EXPECT_EQ(f.row(k).originalName, QStringLiteral("k"));
    EXPECT_EQ(f.row(k).runMode, OutputMode::RenameInPlace);
    QStringList failed;
    for (const FailureReportRow& r : f.session.failures)
        failed << r.name + QStringLiteral(": ") + r.reason;
    EXPECT_EQ(failed, (QStringList{QStringLiteral("a: ") + kListed, QStringLiteral("b: ") + kListed,
                                   QStringLiteral("e: ") + kListed}));
    EXPECT_EQ(f.disk(), (QStringList{QStringLiteral("b=theirs"), QStringLiteral("d=C"), QStringLiteral("e=theirs too"),
                                     QStringLiteral("k=K")}));

    // Replaced again since the run, or a file new under a name whose file had
    // gone: still nothing to give back.
    replaceFile(f, QStringLiteral("b"), "also theirs");
    replaceFile(f, QStringLiteral("k"), "not K");
    f.t.write(QStringLiteral("a"), "new a");
    f.undo();
    EXPECT_TRUE(f.session.failures.empty());
    for (const int row : {a, b, c, e, k})
        EXPECT_EQ(f.row(row).statusText, StatusText::Waiting) << row;
    EXPECT_EQ(f.disk(), (QStringList{QStringLiteral("a=new a"), QStringLiteral("b=also theirs"), QStringLiteral("c=C"),
                                     QStringLiteral("e=theirs too"), QStringLiteral("k=not K")}));
}

// A row that keeps its name holds it: a row wanting that name is numbered
// (or fails without numbers), the holder is never moved aside, and undo
// gives each file its own name back.
TEST(RunIdentityTest, AnUnchangedNameHoldsItAgainstAnotherRow)
{
    for (const bool addNumber : {true, false}) {
        SCOPED_TRACE(addNumber ? "with numbers" : "without numbers");
        RunFixture f;
        const int x = f.add(QString(), QStringLiteral("x.txt"), QStringLiteral("a.txt"), "X");
        const int a = f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("a.txt"), "A");
        f.previewed();
        RunOptions options = f.inPlace();
        options.conflicts.addNumber = addNumber;
        f.rename(options);
        test::expectDone(f.row(a));
        if (addNumber) {
            test::expectDone(f.row(x));
            EXPECT_EQ(f.disk(), (QStringList{QStringLiteral("a.txt=A"), QStringLiteral("a_{1}.txt=X")}));
        } else {
            test::expectFailed(f.row(x));
            EXPECT_EQ(f.disk(), (QStringList{QStringLiteral("a.txt=A"), QStringLiteral("x.txt=X")}));
        }
        f.undo(options.conflicts);
        EXPECT_TRUE(f.session.failures.empty());
        EXPECT_EQ(f.disk(), (QStringList{QStringLiteral("a.txt=A"), QStringLiteral("x.txt=X")}));
    }
}

}  // namespace
