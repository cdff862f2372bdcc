/*
 * Runs a job in a child process that starts the program as usual and clicks through the real main
 * window, then reads its outcome back. runWindowJob starts this same executable with a fresh
 * XDG_CONFIG_HOME under scratch and the offscreen platform. It waits for the child to exit, then
 * parses the lines the child printed and the order file it wrote. driveMainWindow, in the child,
 * prints CLOCK_MONOTONIC timestamps that the parent subtracts from its own start time, then ends
 * with _Exit.
 */
#include "window_job.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "app/error.h"
#include "app/prompts.h"
#include "bench_window.h"
#include "filelist/file_grid.h"
#include "filelist/widgets/file_grid_view.h"
#include "mainwindow/widgets/command_buttons.h"
#include "mainwindow/widgets/main_window.h"
#include "program/program_setup.h"
#include "program/startup.h"
#include "renaming/widgets/report_window.h"
#include "naming/widgets/pattern_editor.h"

namespace bench {

using namespace brindle;

namespace {

// CLOCK_MONOTONIC is system-wide, so values taken in the child and the parent can be compared;
// e.g. 5 s and 250 ns gives 5000000250.
int64_t monotonicNanoseconds()
{
    struct timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Message boxes are answered and counted: a job that ends in one did not
// complete as a user wants it to.
class AnsweringPrompts : public Prompts {
public:
    // Every box is answered Ok at once, so no modal dialog can stall the job, and its text is kept
    // for the outcome.
    MsgAnswer message(const QString& text, MsgIcon, MsgButtons) override
    {
        messages << text;
        return MsgAnswer::Ok;
    }
    QStringList messages;
};

}  // namespace

// The error sink and the no-op report shower are installed before start-up, so nothing that
// happens during the job can block on a window. The prompts are installed only once the program
// has started.
int driveMainWindow(const Pattern& pattern, bool inNameOrder, const QString& root, const QString& orderFile)
{
    // As main() starts the program.
    QApplication::setApplicationName(QStringLiteral("Brindle"));
    installProgramServices();
    defaultStartupHooks() = programStartupHooks();
    QStringList errors;
    setErrorSink([&errors](const QString& text) { errors << text; });
    AnsweringPrompts prompts;
    ReportWindow::modalShower() = [](ReportWindow&) {};
    if (!keepsRunning(startProgram()) || !gMainWindow) {
        std::printf("failed: the program did not start\n");
        return 1;
    }
    setPrompts(&prompts);
    MainWindow& w = *gMainWindow;
    bool warned = false;
    // A system-folder warning is declined and recorded, which fails the job.
    w.askSystemFolders = [&warned](const QString&) {
        warned = true;
        return false;
    };
    QApplication::processEvents();
    // Taken after start-up's pending events have run, so the first step is the time from the
    // parent's start until the window is ready.
    const int64_t started = monotonicNanoseconds();
    // The user types the folder and composes the pattern (their own time),
    // then works through the buttons.
    w.findChild<QLineEdit*>(QStringLiteral("sourceFolderEdit"))->setText(root);
    w.patternEditor()->pattern() = pattern;
    w.commandButtons()->loadFileListButton()->click();
    // Each timestamp is taken right after its click returns.
    const int64_t loaded = monotonicNanoseconds();
    if (inNameOrder)
        clickHeading(*w.findChild<FileGridView*>(), ItemSourceName);
    const int64_t sorted = monotonicNanoseconds();
    w.commandButtons()->previewButton()->click();
    const int64_t previewed = monotonicNanoseconds();
    w.commandButtons()->renameButton()->click();
    QApplication::processEvents();
    const int64_t done = monotonicNanoseconds();
    // The five values become five step durations in the parent: window ready, load, sort, preview
    // and rename. Without a sort, the sort step is close to zero.
    std::printf("steps %lld %lld %lld %lld %lld\n", static_cast<long long>(started),
                static_cast<long long>(loaded), static_cast<long long>(sorted),
                static_cast<long long>(previewed), static_cast<long long>(done));

    const FileGrid& grid = *w.fileGrid();
    int notDone = 0;
    for (int i = 0; i < grid.recordCount(); ++i)
        notDone += grid.record(i).statusText != StatusText::Done;
    QFile out(orderFile);
    if (out.open(QIODevice::WriteOnly)) {
        for (int i = 0; i < grid.displayRowCount(); ++i)
            if (!grid.displayRow(i).isGroup)
                out.write(grid.record(grid.displayRow(i).record).sourceName.toUtf8() + '\n');
        out.close();  // the process ends without unwinding below
    }
    // Only the first failure that applies is printed: the warning, then an error, then a message
    // box, then rows not done. An empty list also counts as a failure.
    std::printf("done %lld\n", static_cast<long long>(done));
    if (warned)
        std::printf("failed: the folder was taken for a system folder\n");
    else if (!errors.isEmpty())
        std::printf("failed: %s\n", qPrintable(errors.first().section(QLatin1Char('\n'), 0, 1)));
    else if (!prompts.messages.isEmpty())
        std::printf("failed: %s\n", qPrintable(prompts.messages.first()));
    else if (grid.recordCount() == 0 || notDone > 0)
        std::printf("failed: %d of %d rows not done\n", notDone, grid.recordCount());
    else
        std::printf("ok\n");
    // _Exit does not flush stdio, so without this flush the parent could read none of the lines.
    std::fflush(stdout);
    // What a closing window does (settings, memory) is no part of the job.
    std::_Exit(0);
}

// Returns completed only when the child printed "done" with a positive time and then "ok"; any
// other outcome leaves a note.
WindowJobResult runWindowJob(const QStringList& arguments, const QString& scratch)
{
    WindowJobResult result;
    QDir().mkpath(scratch + QStringLiteral("/config"));
    const QString orderFile = scratch + QStringLiteral("/order.txt");
    QProcess job;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch + QStringLiteral("/config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    job.setProcessEnvironment(env);
    job.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const int64_t start = monotonicNanoseconds();
    job.start(QCoreApplication::applicationFilePath(),
              arguments + QStringList{QStringLiteral("--window-order"), orderFile});
    if (!job.waitForStarted(-1)) {
        result.note = job.errorString();
        return result;
    }
    job.waitForFinished(-1);
    const QStringList lines = QString::fromUtf8(job.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("steps "))) {
            int64_t last = start;
            // Each timestamp minus the previous one, starting from the parent's own start; e.g.
            // start 100 and "steps 150 170 170 200 260" give 50, 20, 0, 30 and 60 ns, in seconds.
            for (const QString& at : line.mid(6).split(QLatin1Char(' '))) {
                result.steps.push_back(double(at.toLongLong() - last) / 1e9);
                last = at.toLongLong();
            }
        } else if (line.startsWith(QLatin1String("done ")))
            result.seconds = double(line.mid(5).toLongLong() - start) / 1e9;
        else if (line == QLatin1String("ok"))
            result.completed = result.seconds > 0;
        else if (line.startsWith(QLatin1String("failed: ")))
            result.note = line.mid(8);
    }
    // When the child printed neither "ok" nor a failure, for instance because it crashed, the note
    // carries its exit code.
    if (!result.completed && result.note.isEmpty())
        result.note = QStringLiteral("the window's process ended without a result (exit code %1)").arg(job.exitCode());
    QFile order(orderFile);
    // Empty lines are skipped, so the final newline adds no name; a missing file leaves the order
    // empty.
    if (order.open(QIODevice::ReadOnly))
        for (const QByteArray& name : order.readAll().split('\n'))
            if (!name.isEmpty())
                result.order << QString::fromUtf8(name);
    return result;
}

}  // namespace bench
