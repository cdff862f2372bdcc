// brindle_bench: measures the engine on a generated tree of files against the
// plain system calls on the same tree, in one run. See the README's
// "Benchmark" section.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

#include "engine_stages.h"
#include "floors.h"
#include "load_pumps.h"
#include "measure.h"
#include "report.h"
#include "tree.h"
#include "whole_jobs.h"

using namespace bench;

// Parses the options and runs the benchmark in one of three modes. With --window-job it hands the
// job to runWindowJobChild and returns that result at once. Without --tree it is the parent: it
// starts itself once for each of five parts and merges each child's JSON into one RunReport
// through readJson. With --tree it is a child: it builds a tree in a temp folder it keeps, runs
// the engine stages or the whole jobs into the report, and removes the tree itself. Both modes
// then evaluate targets and print the table; the parent also measures the event-pump gaps, and
// either mode writes JSON when asked.
int main(int argc, char** argv)
{
    // The grid view is shown as in the window, on the offscreen platform, so
    // that no display is needed and nothing is drawn on a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A full QApplication and not a core one, because the grid view that some stages attach is a
    // widget.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brindle_bench"));

    // Every value is read as text and converted after process(); a default applies only while its
    // option is absent.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures Brindle's engine against plain system-call loops on a generated tree."));
    parser.addHelpOption();
    const QCommandLineOption filesOpt(QStringLiteral("files"), QStringLiteral("Number of files (100000)."),
                                      QStringLiteral("N"), QStringLiteral("100000"));
    const QCommandLineOption foldersOpt(QStringLiteral("folders"),
                                        QStringLiteral("Subfolders of the spread tree (1000)."),
                                        QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption jsonOpt(QStringLiteral("json"), QStringLiteral("Also write the results as JSON."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption dirOpt(QStringLiteral("dir"),
                                    QStringLiteral("Folder for the temp trees (the system temp folder)."),
                                    QStringLiteral("DIR"), QDir::tempPath());
    const QCommandLineOption runsOpt(QStringLiteral("repeats"),
                                     QStringLiteral("Runs of each stage, and of its floors between them; the "
                                                    "medians count (5)."),
                                     QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"), QStringLiteral("Seed of the names and dates (1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    // The value is not checked here; runEngineStages compares it with "load", "preview" and
    // "rename", and any other text runs every stage.
    const QCommandLineOption stopOpt(QStringLiteral("stop-after"),
                                     QStringLiteral("For profiling: end each tree's stages after load, preview "
                                                    "or rename."),
                                     QStringLiteral("STAGE"));
    const QCommandLineOption noFloorsOpt(QStringLiteral("no-floors"),
                                         QStringLiteral("For profiling: skip the floors (no ratios)."));
    // The value is checked only after the temp folder exists, at the --tree test below.
    const QCommandLineOption treeOpt(QStringLiteral("tree"),
                                     QStringLiteral("For profiling: only the flat or the spread tree, or only "
                                                    "the whole jobs."),
                                     QStringLiteral("flat|spread|jobs"));
    // Each scenario is compared with scenarioName(); text that matches neither runs no engine
    // stages.
    const QCommandLineOption scenarioOpt(QStringLiteral("scenario"),
                                         QStringLiteral("With --tree flat|spread: only without the grid view "
                                                        "(engine) or only with it (view)."),
                                         QStringLiteral("engine|view"));
    const QCommandLineOption quietOpt(QStringLiteral("quiet"), QStringLiteral("Print no table (with --json)."));
    // Read near the end with toLongLong and no check, so text that does not parse becomes 0 and
    // skips the measurement.
    const QCommandLineOption pumpFilesOpt(
        QStringLiteral("pump-files"),
        QStringLiteral("Files of the one-folder load whose event-pump gaps are measured (300000; 0 skips it)."),
        QStringLiteral("N"), QStringLiteral("300000"));
    // The benchmark starts itself with these to time a whole job in the real
    // window from the start of a process (bench/window_job).
    const QCommandLineOption windowJobOpt(QStringLiteral("window-job"),
                                          QStringLiteral("Internal: run whole job N in the real window."),
                                          QStringLiteral("N"));
    const QCommandLineOption windowRootOpt(QStringLiteral("window-root"),
                                           QStringLiteral("Internal: the folder of --window-job."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption windowOrderOpt(QStringLiteral("window-order"),
                                            QStringLiteral("Internal: where --window-job writes the list's order."),
                                            QStringLiteral("FILE"));
    parser.addOptions(
        {filesOpt, foldersOpt, jsonOpt, dirOpt, runsOpt, seedOpt, stopOpt, noFloorsOpt, treeOpt, scenarioOpt,
         quietOpt, pumpFilesOpt, windowJobOpt, windowRootOpt, windowOrderOpt});
    // process() ends the program itself on --help or on an unknown option.
    parser.process(app);
    // The window-job child returns before the checks below; a --window-job value that does not
    // parse reaches the child as job 0.
    if (parser.isSet(windowJobOpt))
        return runWindowJobChild(parser.value(windowJobOpt).toInt(), parser.value(windowRootOpt),
                                 parser.value(windowOrderOpt));

    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    const qlonglong files = parser.value(filesOpt).toLongLong(&ok1);
    const int folders = parser.value(foldersOpt).toInt(&ok2);
    const int runs = parser.value(runsOpt).toInt(&ok3);
    const qulonglong seed = parser.value(seedOpt).toULongLong(&ok4);
    // files must lie in 1..100000000, and folders and runs must be at least 1; the seed only has
    // to parse. For example, --files 0 or --repeats x exits with code 2.
    if (!ok1 || !ok2 || !ok3 || !ok4 || files < 1 || files > 100000000 || folders < 1 || runs < 1) {
        std::fprintf(stderr, "brindle_bench: --files, --folders and --repeats take positive numbers\n");
        return 2;
    }

    RunReport report;
    report.files = files;
    report.folders = folders;
    report.repeats = runs;
    // rc stays 0 unless a part or a write fails (1). Usage errors return 2 at once.
    int rc = 0;

    if (!parser.isSet(treeOpt)) {
        // Each tree and scenario in a process of its own: the heap one part
        // leaves behind would otherwise show in the next one's memory figures.
        QTemporaryDir scratch;
        const QStringList parts = {QStringLiteral("flat engine"), QStringLiteral("flat view"),
                                   QStringLiteral("spread engine"), QStringLiteral("spread view"),
                                   QStringLiteral("jobs")};
        for (const QString& part : parts) {
            // "flat view" gives tree "flat", scenario "view" and the file flat-view.json; "jobs"
            // has no second word, so its scenario is empty and no --scenario is passed.
            const QString tree = part.section(QLatin1Char(' '), 0, 0);
            const QString scenario = part.section(QLatin1Char(' '), 1, 1);
            const QString json = scratch.filePath(QString(part).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                                  QStringLiteral(".json"));
            // Each child gets the same sizes, seed and folder, so the five parts measure the same
            // tree. --quiet keeps the child's table out of the output, and --pump-files is not
            // passed, because a child with --tree never measures pumps.
            QStringList args = {QStringLiteral("--files"), QString::number(files),
                                QStringLiteral("--folders"), QString::number(folders),
                                QStringLiteral("--dir"), parser.value(dirOpt),
                                QStringLiteral("--repeats"), QString::number(runs),
                                QStringLiteral("--seed"), QString::number(seed),
                                QStringLiteral("--tree"), tree,
                                QStringLiteral("--json"), json, QStringLiteral("--quiet")};
            if (!scenario.isEmpty())
                args << QStringLiteral("--scenario") << scenario;
            if (parser.isSet(stopOpt))
                args << QStringLiteral("--stop-after") << parser.value(stopOpt);
            if (parser.isSet(noFloorsOpt))
                args << QStringLiteral("--no-floors");
            QProcess child;
            // The child's stdout and stderr go straight to this process's streams, so its progress
            // lines show while it runs.
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), args);
            // A timeout of -1 waits as long as the part takes; the parts run one after another.
            const bool ended = child.waitForFinished(-1);
            // readJson is tried only when the child ended normally. A crash or missing JSON counts
            // as a part without results, while a nonzero exit with readable JSON keeps the results
            // but still sets rc to 1.
            if (!ended || child.exitStatus() != QProcess::NormalExit || !readJson(report, json)) {
                std::fprintf(stderr, "brindle_bench: the %s part ended without results\n", qPrintable(part));
                rc = 1;
            } else if (child.exitCode() != 0) {
                rc = 1;
            }
        }
        // In this mode the report names the folder the children worked in, not a temp folder of
        // its own.
        report.root = parser.value(dirOpt);
    } else {
        // QTemporaryDir replaces the XXXXXX with a unique suffix, so runs that share --dir do not
        // collide.
        QTemporaryDir base(QDir(parser.value(dirOpt)).filePath(QStringLiteral("brindle-bench-XXXXXX")));
        if (!base.isValid()) {
            std::fprintf(stderr, "brindle_bench: cannot create a temp folder in %s\n",
                         qPrintable(parser.value(dirOpt)));
            return 2;
        }
        base.setAutoRemove(false);  // removed below with a plain walk, which is faster for a million files
        report.root = base.path();
        report.peakPerStage = resetPeak();
        const QString label = parser.value(treeOpt);
        const QString scenario = parser.value(scenarioOpt);
        if (label != QLatin1String("flat") && label != QLatin1String("spread") && label != QLatin1String("jobs")) {
            std::fprintf(stderr, "brindle_bench: --tree takes flat, spread or jobs\n");
            return 2;
        }
        // An exception from building the tree or from a stage is printed and sets rc to 1, and
        // removeTree below still runs.
        try {
            if (label == QLatin1String("jobs")) {
                runWholeJobs(base.path().toStdString(), files, seed, report);
            } else {
                // The tree sits in a subfolder named after its label, for example <base>/flat.
                const std::string root = base.filePath(label).toStdString();
                std::fprintf(stderr, "%s tree: creating %lld files...\n", qPrintable(label), files);
                Stopwatch make;
                // The flat tree is made with 0 subfolders; only the spread tree uses --folders.
                const Tree tree = makeTree(label.toStdString(), root, files,
                                           label == QLatin1String("flat") ? 0 : folders, seed);
                std::fprintf(stderr, "%s tree: created in %.1f s\n", qPrintable(label), make.seconds());
                EngineOptions options;
                options.stopAfter = parser.value(stopOpt).toStdString();
                options.floors = !parser.isSet(noFloorsOpt);
                options.repeats = runs;
                // The copy stage writes into a sibling of the tree inside base, so removeTree also
                // clears the copies.
                options.outputRoot = base.filePath(QStringLiteral("out-") + label).toStdString();
                // The engine scenario runs before the view scenario, and each call builds a fresh
                // BenchWindow inside runEngineStages.
                for (const bool withView : {false, true}) {
                    if (scenario.isEmpty() || scenario == scenarioName(withView)) {
                        options.withView = withView;
                        runEngineStages(tree, options, report);
                    }
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "brindle_bench: %s\n", e.what());
            rc = 1;
        }
        removeTree(base.path().toStdString());
    }

    // This runs in both modes, on the merged results in the parent and on its own results in a
    // child.
    evaluateTargets(report);
    if (!parser.isSet(quietOpt))
        printTable(report);
    const qlonglong pumpFiles = parser.value(pumpFilesOpt).toLongLong();
    if (!parser.isSet(treeOpt) && pumpFiles > 0) {
        LoadPumpsResult pumps;
        // The pump measurement uses at least 3 runs; for example, --repeats 1 still gives 3. Its
        // result stays in the local pumps and is not added to the report.
        if (!measureLoadPumps(parser.value(dirOpt), pumpFiles, std::max(runs, 3), seed, pumps))
            rc = 1;
    }
    // In the parent, --json names the combined file; in a child, it is the scratch file the parent
    // reads back.
    if (parser.isSet(jsonOpt) && !writeJson(report, parser.value(jsonOpt))) {
        std::fprintf(stderr, "brindle_bench: cannot write %s\n", qPrintable(parser.value(jsonOpt)));
        rc = 1;
    }
    return rc;
}
