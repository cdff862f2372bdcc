#include "whole_jobs.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

#include <dirent.h>

#include <cstdio>
#include <functional>

#include "app/error.h"
#include "app/prompts.h"
#include "bench_window.h"
#include "checks.h"
#include "filelist/load_file_list.h"
#include "renaming/preview.h"
#include "renaming/rename_run.h"
#include "report.h"
#include "tree.h"

namespace bench {

using namespace brindle;

namespace {

struct Job {
    QString name;
    bool inNameOrder;  // the job numbers files in name order, so the list is sorted first
    Pattern (*pattern)();
    // The peer's Perl expression, applied to each full path.
    QString peerExpression;
};

const Job kJobs[] = {
    {QStringLiteral("lower-case every extension"), false, lowerExtensionPattern,
     QStringLiteral("s{\\.([^./]+)\\z}{.\\L$1}")},
    {QStringLiteral("4-digit counter prefix in name order"), true, counterPrefixPattern,
     QStringLiteral("s{([^/]+)\\z}{sprintf(\"%04d_%s\", ++our $n, $1)}e")},
};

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
    if (!completed)
        return;
    const QString wrong = compareFolder(folder, expected);
    if (!wrong.isEmpty()) {
        completed = false;
        note = QStringLiteral("wrong result: ") + wrong;
    }
}

// Brindle's side: load, sort where the job needs it, preview, rename, with
// the grid view attached, all on one clock. Fills order with the source
// names in the order the list showed them.
void brindleJob(const Job& job, const Tree& tree, JobResult& result, QStringList& order)
{
    BenchWindow w;
    w.attachView();
    const CommandProgress progress = w.progress();
    BenchPrompts& prompts = w.prompts;
    QStringList& errors = w.errors;
    RunSession session;
    CommandOutcome outcome = CommandOutcome::Failed;
    Stopwatch clock;
    eventGuard("bench.job", [&] {
        LoadRequest request;
        request.sourceText = QString::fromStdString(tree.root);
        BenchLoadInteraction interaction;
        const std::optional<QString> folder = prepareLoad(request, interaction);
        if (!folder || loadFolder(*w.grid, *folder, request.scan, progress).outcome != CommandOutcome::Completed)
            return;
        w.settle();
        if (job.inNameOrder)
            w.sortByName();
        w.pattern = job.pattern();
        if (previewNewNames(*w.grid, w.pattern, progress) != CommandOutcome::Completed)
            return;
        session.prepare(w.grid->recordCount());
        w.settle();
        RunOptions options;
        options.sourceFolder = *folder;
        if (!renameCanStart(*w.grid, options))
            return;
        outcome = renameCheckedFiles(*w.grid, options, session, progress);
        announceRenameEnd(outcome, session, [](ReportKind, const QString&) {});
        w.settle();
    });
    result.brindleSeconds = clock.seconds();
    result.brindleCompleted = outcome == CommandOutcome::Completed && errors.isEmpty() &&
                              prompts.messages.isEmpty() && session.failures.empty();
    if (!result.brindleCompleted)
        result.brindleNote = !errors.isEmpty() ? errors.first().section(QLatin1Char('\n'), 0, 1)
                             : !prompts.messages.isEmpty() ? prompts.messages.first()
                                                           : QStringLiteral("did not complete");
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
    const QByteArray folder = QFile::encodeName(QString::fromStdString(tree.root)) + '/';
    for (const QString& name : order)
        input += folder + QFile::encodeName(name) + '\n';
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Stopwatch clock;
    peer.start(program, {job.peerExpression});
    const bool started = peer.waitForStarted(-1);
    if (started) {
        peer.write(input);
        peer.closeWriteChannel();
        peer.waitForFinished(-1);
    }
    result.peerSeconds = clock.seconds();
    result.peerRan = true;
    result.peerCompleted = started && peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0;
    if (!result.peerCompleted)
        result.peerNote = started ? QStringLiteral("exit code %1").arg(peer.exitCode()) : peer.errorString();
}

}  // namespace

QString peerProgram() { return QStandardPaths::findExecutable(QStringLiteral("file-rename")); }

void runWholeJobs(const std::string& root, int64_t files, uint64_t seed, RunReport& report)
{
    const QString program = peerProgram();
    if (program.isEmpty())
        report.peerSkipped = QStringLiteral("file-rename (Debian package \"rename\") is not installed");
    int n = 0;
    for (const Job& job : kJobs) {
        JobResult result;
        result.job = job.name;
        result.files = files;
        const std::string mine = root + "/job" + std::to_string(n) + "-brindle";
        std::fprintf(stderr, "whole job \"%s\": Brindle...\n", qPrintable(job.name));
        Tree tree = makeTree("flat", mine, files, 0, seed);
        QStringList order;
        brindleJob(job, tree, result, order);
        QStringList expected;
        int counter = 0;
        for (const QString& name : order) {
            const QString now = job.inNameOrder ? expectedCounterPrefixName(name, ++counter)
                                                : expectedLowerExtensionName(name);
            result.changed += now != name;
            expected << now;
        }
        if (result.brindleCompleted && order.size() != files) {
            result.brindleCompleted = false;
            result.brindleNote = QStringLiteral("%1 rows for %2 files").arg(order.size()).arg(files);
        }
        checkFolder(mine, expected, result.brindleCompleted, result.brindleNote);
        removeTree(mine);
        if (!program.isEmpty() && order.size() == files) {
            std::fprintf(stderr, "whole job \"%s\": file-rename...\n", qPrintable(job.name));
            const std::string theirs = root + "/job" + std::to_string(n) + "-peer";
            const Tree copy = makeTree("flat", theirs, files, 0, seed);
            peerJob(job, program, copy, order, result);
            checkFolder(theirs, expected, result.peerCompleted, result.peerNote);
            removeTree(theirs);
        }
        report.jobs.push_back(result);
        ++n;
    }
}

}  // namespace bench
