/*
 * Runs each entry of kJobs on fresh flat trees built from the same seed, in four ways: in this
 * process through the engine with a bench window, through file-rename fed paths on its standard
 * input, through mmv where the job's patterns allow it, and in a child process that drives the
 * real main window. The in-process run must come first, because the order its list showed defines
 * the expected names and the order of the peer's input. Each side's folder is then checked on disk
 * against those names and removed. One JobResult per job is appended to the report.
 */
#include "whole_jobs.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iterator>

#include "app/error.h"
#include "app/prompts.h"
#include "bench_window.h"
#include "checks.h"
#include "filelist/load_file_list.h"
#include "naming/preview.h"
#include "renaming/rename_run.h"
#include "report.h"
#include "tree.h"
#include "window_job.h"

namespace bench {

using namespace brindle;

namespace {

// One renaming job and how each side expresses it; pattern is called to build the engine's pattern
// afresh for each run.
struct Job {
    QString name;
    bool inNameOrder;  // the job numbers files in name order, so the list is sorted first
    Pattern (*pattern)();
    // The peer's Perl expression, applied to each full path.
    QString peerExpression;
    // mmv's from and to patterns, or why it cannot say the job.
    QStringList mmvArguments;
    // When not empty, runWholeJobs records this as mmv's note and never starts mmv, so
    // mmvArguments goes unused.
    QString mmvCannot;
};

// A job's index here is its number: it names the job's trees and is passed as --window-job to the
// child, which runWindowJobChild checks against this array's size. The counter job's expression
// keeps `$n` across lines, so its numbers follow the order of the paths on standard input.
const Job kJobs[] = {
    {QStringLiteral("lower-case every extension"), false, lowerExtensionPattern,
     QStringLiteral("s{\\.([^./]+)\\z}{.\\L$1}"),
     // Its `*` ends at the first dot, so a name with several dots and capitals
     // before its last one would get more than its extension lower-cased: its
     // result is checked name by name like the others'.
     {QStringLiteral("-r"), QStringLiteral("-h"), QStringLiteral("*.*"), QStringLiteral("#1.#l2")}, {}},
    {QStringLiteral("4-digit counter prefix in case-insensitive name order"), true, counterPrefixPattern,
     QStringLiteral("s{([^/]+)\\z}{sprintf(\"%04d_%s\", ++our $n, $1)}e"), {},
     QStringLiteral("cannot say it: its patterns have no counter")},
};

// Every entry of the folder except "." and "..", in readdir order (unsorted). A folder that cannot
// be opened gives an empty list, which compareFolder then reports as the first expected name
// missing.
QStringList namesIn(const std::string& folder)
{
    QStringList out;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return out;
    while (dirent* e = readdir(d)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            out << name;
    }
    closedir(d);
    return out;
}

// "" when the folder holds exactly the expected names.
QString compareFolder(const std::string& folder, const QStringList& expected)
{
    // A missing expected name is reported first; the size check then catches extra entries, e.g.
    // expected {a, b} and found {a, b, c} gives "3 names for 2 files".
    const QStringList found = namesIn(folder);
    const QSet<QString> have(found.begin(), found.end());
    for (const QString& name : expected)
        if (!have.contains(name))
            return QStringLiteral("%1 missing").arg(name);
    if (found.size() != expected.size())
        return QStringLiteral("%1 names for %2 files").arg(found.size()).arg(expected.size());
    return {};
}

// A wrong result on disk makes a completed side not completed.
void checkFolder(const std::string& folder, const QStringList& expected, bool& completed, QString& note)
{
    // A side that already failed keeps its first note, and its folder is not checked.
    if (!completed)
        return;
    const QString wrong = compareFolder(folder, expected);
    if (!wrong.isEmpty()) {
        completed = false;
        note = QStringLiteral("wrong result: ") + wrong;
    }
}

// The job's steps as the buttons run them, each only after the one before
// completed: load, sort where the job needs it, preview, rename.
void runBrindleSteps(const Job& job, const Tree& tree, BenchWindow& w, const CommandProgress& progress,
                     RunSession& session, CommandOutcome& outcome)
{
    // An empty folder from prepareLoad, or any step that does not complete, returns early and
    // leaves outcome at the caller's Failed.
    LoadRequest request;
    request.sourceText = QString::fromStdString(tree.root);
    BenchLoadInteraction interaction;
    const std::optional<QString> folder = prepareLoad(request, interaction);
    if (!folder || loadFolder(*w.grid, *folder, request.scan, progress).outcome != CommandOutcome::Completed)
        return;
    w.settle();
    // The sort comes after the load and before the preview, so the counter job numbers the rows in
    // sorted order.
    if (job.inNameOrder)
        w.sortByName();
    w.pattern = job.pattern();
    if (previewNewNames(*w.grid, w.pattern, progress) != CommandOutcome::Completed)
        return;
    session.prepare(w.grid->recordCount());
    w.settle();
    RunOptions options;
    options.sourceFolder = *folder;
    // When the rename may not start, outcome stays Failed and the side counts as not completed.
    if (!renameCanStart(*w.grid, options))
        return;
    outcome = renameCheckedFiles(*w.grid, options, session, progress);
    // The end is announced with a sink that shows nothing.
    announceRenameEnd(outcome, session, [](ReportKind, const QString&) {});
    w.settle();
}

// Brindle's side: load, sort where the job needs it, preview, rename, with
// the grid view attached, all on one clock. Fills order with the source
// names in the order the list showed them.
void brindleJob(const Job& job, const Tree& tree, JobResult& result, QStringList& order)
{
    // The window is built and its view attached before the clock starts, so only the steps are
    // timed.
    BenchWindow w;
    w.attachView();
    const CommandProgress progress = w.progress();
    BenchPrompts& prompts = w.prompts;
    QStringList& errors = w.errors;
    RunSession session;
    CommandOutcome outcome = CommandOutcome::Failed;
    Stopwatch clock;
    try {
        // An exception stops the remaining steps; the catch below hands it to reportCaughtError.
        const ErrorScope scope("bench.job");
        runBrindleSteps(job, tree, w, progress, session, outcome);
    } catch (...) {
        reportCaughtError();
    }
    result.brindleSeconds = clock.seconds();
    // Completion needs all four: a Completed outcome, no errors, no message boxes and no per-file
    // failures. The note prefers the first error's first two lines, then the first message box.
    result.brindleCompleted = outcome == CommandOutcome::Completed && errors.isEmpty() &&
                              prompts.messages.isEmpty() && session.failures.empty();
    if (!result.brindleCompleted)
        result.brindleNote = !errors.isEmpty() ? errors.first().section(QLatin1Char('\n'), 0, 1)
                             : !prompts.messages.isEmpty() ? prompts.messages.first()
                                                           : QStringLiteral("did not complete");
    // The order is read even when the run failed, so it can hold fewer names than files; group
    // rows are skipped.
    for (int i = 0; i < w.grid->displayRowCount(); ++i)
        if (!w.grid->displayRow(i).isGroup)
            order << w.grid->record(w.grid->displayRow(i).record).sourceName;
}

// The peer's side: the same job on its own copy, the paths given on its
// standard input (a command line would not hold them all) in the order
// Brindle's list showed, as an argument list, never through a shell.
void peerJob(const Job& job, const QString& program, const Tree& tree, const QStringList& order, JobResult& result)
{
    QByteArray input;
    // Each input line is the root, a slash and one name, e.g. "/tmp/t/job0-peer/a.JPG\n".
    const QByteArray folder = QFile::encodeName(QString::fromStdString(tree.root)) + '/';
    for (const QString& name : order)
        input += folder + QFile::encodeName(name) + '\n';
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Stopwatch clock;
    peer.start(program, {job.peerExpression});
    // A timeout of -1 waits without limit.
    const bool started = peer.waitForStarted(-1);
    if (started) {
        peer.write(input);
        // Closing its input gives the peer end-of-file, so it can finish after the last path.
        peer.closeWriteChannel();
        peer.waitForFinished(-1);
    }
    result.peerSeconds = clock.seconds();
    result.peerRan = true;
    // It completes only when it started, exited normally and returned 0; otherwise the note is the
    // exit code, or Qt's error string when it never started.
    result.peerCompleted = started && peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0;
    if (!result.peerCompleted)
        result.peerNote = started ? QStringLiteral("exit code %1").arg(peer.exitCode()) : peer.errorString();
}

// mmv's side: its patterns over the folder, run in it; the names it left that
// differ from the job's are counted.
void mmvJob(const Job& job, const QString& program, const Tree& tree, const QStringList& expected, JobResult& result)
{
    QProcess mmv;
    // mmv runs inside the tree so that its patterns match the tree's own names.
    mmv.setWorkingDirectory(QString::fromStdString(tree.root));
    mmv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Stopwatch clock;
    mmv.start(program, job.mmvArguments);
    const bool started = mmv.waitForStarted(-1);
    if (started) {
        // Its input is closed at once, so it never waits on standard input.
        mmv.closeWriteChannel();
        mmv.waitForFinished(-1);
    }
    result.mmvSeconds = clock.seconds();
    result.mmvRan = true;
    result.mmvCompleted = started && mmv.exitStatus() == QProcess::NormalExit && mmv.exitCode() == 0;
    if (!result.mmvCompleted) {
        result.mmvNote = started ? QStringLiteral("exit code %1").arg(mmv.exitCode()) : mmv.errorString();
        return;
    }
    // Only expected names absent from the folder are counted, e.g. 3 of 10 expected names absent
    // gives "3 names differ"; extra entries are not counted.
    const QStringList found = namesIn(tree.root);
    const QSet<QString> have(found.begin(), found.end());
    int64_t differ = 0;
    for (const QString& name : expected)
        differ += !have.contains(name);
    if (differ > 0) {
        result.mmvCompleted = false;
        result.mmvNote = QStringLiteral("wrong result: %1 names differ from the job's (its `*` ends at the first dot)").arg(differ);
    }
}

// Runs apt-get for the peers that are missing (as root, or through sudo
// without a password prompt): the benchmark always measures them.
QString installPeers()
{
    // Returns "" when both peers are found or the install succeeded; otherwise it returns the
    // reason, which runWholeJobs appends to its "not installed" notes.
    if (!peerProgram().isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("mmv")).isEmpty())
        return {};
    std::fprintf(stderr, "installing the peers (Debian packages rename and mmv)...\n");
    QStringList command{QStringLiteral("apt-get"), QStringLiteral("install"), QStringLiteral("-y"),
                        QStringLiteral("-qq"), QStringLiteral("rename"), QStringLiteral("mmv")};
    // Without root, sudo -n fails instead of asking for a password, so the benchmark never blocks
    // on a prompt.
    if (::getuid() != 0)
        command = QStringList{QStringLiteral("sudo"), QStringLiteral("-n")} + command;
    QProcess apt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps apt-get from asking questions during the install.
    env.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    apt.setProcessEnvironment(env);
    apt.setProcessChannelMode(QProcess::ForwardedChannels);
    // The first word (apt-get or sudo) is the program and the rest are its arguments.
    apt.start(command.takeFirst(), command);
    if (!apt.waitForStarted(-1))
        return QStringLiteral("apt-get could not start: ") + apt.errorString();
    apt.waitForFinished(-1);
    if (apt.exitStatus() != QProcess::NormalExit || apt.exitCode() != 0)
        return QStringLiteral("apt-get install rename mmv failed (exit code %1)").arg(apt.exitCode());
    return {};
}

}  // namespace

// A job number out of range returns 2 without starting the window. Otherwise driveMainWindow
// normally ends the process itself and returns only when the program fails to start.
int runWindowJobChild(int job, const QString& root, const QString& orderFile)
{
    if (job < 0 || job >= int(std::size(kJobs)))
        return 2;
    return driveMainWindow(kJobs[job].pattern(), kJobs[job].inNameOrder, root, orderFile);
}

QString peerProgram() { return QStandardPaths::findExecutable(QStringLiteral("file-rename")); }

// The peers are installed first, so the lookups that follow see anything the install added.
void runWholeJobs(const std::string& root, int64_t files, uint64_t seed, RunReport& report)
{
    const QString installed = installPeers();
    const QString program = peerProgram();
    const QString mmvProgram = QStandardPaths::findExecutable(QStringLiteral("mmv"));
    if (program.isEmpty())
        report.peerSkipped = QStringLiteral("file-rename (Debian package \"rename\") is not installed: ") + installed;
    int n = 0;
    for (const Job& job : kJobs) {
        JobResult result;
        result.job = job.name;
        result.files = files;
        // Every tree of job n lives under root as job<n>-brindle, -peer, -mmv, -window or
        // -scratch. Each is built from the same seed, so all hold the same names.
        const std::string mine = root + "/job" + std::to_string(n) + "-brindle";
        std::fprintf(stderr, "whole job \"%s\": Brindle...\n", qPrintable(job.name));
        Tree tree = makeTree("flat", mine, files, 0, seed);
        QStringList order;
        brindleJob(job, tree, result, order);
        // Expected names follow the list's order, and counters start at 1. E.g. order [b.JPG,
        // a.txt] for the extension job gives [b.jpg, a.txt] and changed 1.
        QStringList expected;
        int counter = 0;
        for (const QString& name : order) {
            const QString now = job.inNameOrder ? expectedCounterPrefixName(name, ++counter)
                                                : expectedLowerExtensionName(name);
            result.changed += now != name;
            expected << now;
        }
        // A list that is missing rows fails the side even when every step completed.
        if (result.brindleCompleted && order.size() != files) {
            result.brindleCompleted = false;
            result.brindleNote = QStringLiteral("%1 rows for %2 files").arg(order.size()).arg(files);
        }
        checkFolder(mine, expected, result.brindleCompleted, result.brindleNote);
        removeTree(mine);
        // The peer runs only when the order holds one name per file, since its input is exactly
        // that order.
        if (!program.isEmpty() && order.size() == files) {
            std::fprintf(stderr, "whole job \"%s\": file-rename...\n", qPrintable(job.name));
            const std::string theirs = root + "/job" + std::to_string(n) + "-peer";
            const Tree copy = makeTree("flat", theirs, files, 0, seed);
            peerJob(job, program, copy, order, result);
            checkFolder(theirs, expected, result.peerCompleted, result.peerNote);
            removeTree(theirs);
        }
        // mmv is skipped, in this order, when the job cannot be said in its patterns, when the
        // program is missing, or when the order is short.
        if (!job.mmvCannot.isEmpty()) {
            result.mmvNote = job.mmvCannot;
        } else if (mmvProgram.isEmpty()) {
            result.mmvNote = QStringLiteral("not installed: ") + installed;
        } else if (order.size() == files) {
            std::fprintf(stderr, "whole job \"%s\": mmv...\n", qPrintable(job.name));
            const std::string theirs = root + "/job" + std::to_string(n) + "-mmv";
            const Tree copy = makeTree("flat", theirs, files, 0, seed);
            mmvJob(job, mmvProgram, copy, expected, result);
            removeTree(theirs);
        }
        {
            std::fprintf(stderr, "whole job \"%s\": Brindle from process start...\n", qPrintable(job.name));
            const std::string inWindow = root + "/job" + std::to_string(n) + "-window";
            const Tree copy = makeTree("flat", inWindow, files, 0, seed);
            // runWindowJob adds --window-order; the scratch folder holds the child's settings and
            // order file and is removed below.
            const WindowJobResult w = runWindowJob(
                {QStringLiteral("--window-job"), QString::number(n), QStringLiteral("--window-root"),
                 QString::fromStdString(copy.root)},
                QString::fromStdString(root + "/job" + std::to_string(n) + "-scratch"));
            result.windowSeconds = w.seconds;
            result.windowSteps = w.steps;
            // A child that reports success but lists a different number of rows fails, with a
            // row-count note in place of its own.
            result.windowCompleted = w.completed && w.order.size() == files;
            result.windowNote = w.completed && w.order.size() != files
                                    ? QStringLiteral("%1 rows for %2 files").arg(w.order.size()).arg(files)
                                    : w.note;
            // Expected names come from the child's own order, not from this process's run.
            QStringList windowExpected;
            int windowCounter = 0;
            for (const QString& name : w.order)
                windowExpected << (job.inNameOrder ? expectedCounterPrefixName(name, ++windowCounter)
                                                   : expectedLowerExtensionName(name));
            checkFolder(copy.root, windowExpected, result.windowCompleted, result.windowNote);
            removeTree(inWindow);
            removeTree(root + "/job" + std::to_string(n) + "-scratch");
        }
        report.jobs.push_back(result);
        ++n;
    }
}

}  // namespace bench
