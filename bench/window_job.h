#pragma once
// A whole job as a user meets it: the program started as its own process
// (the real start-up, a fresh settings store, the real main window on the
// offscreen platform), the folder typed in, "Prepare file list", a click on
// the "Source file name" heading where the job numbers in name order,
// "Preview" and "Rename". The benchmark starts itself in this mode and takes
// the time from starting the process to the end of the rename.

#include <QString>
#include <QStringList>

#include <vector>

#include "naming/pattern_items.h"

namespace bench {

// What the benchmark's own process, started for one job, does: runs the job
// in the window, prints "done <monotonic ns>" at its end and the outcome, and
// writes the source names in the order the list showed them to orderFile.
// Returns the process's exit code.
int driveMainWindow(const brindle::Pattern& pattern, bool inNameOrder, const QString& root, const QString& orderFile);

struct WindowJobResult {
    double seconds = 0;  // process start to the end of the rename
    // Process start to the window ready, then load, sort, preview and rename.
    std::vector<double> steps;
    bool completed = false;
    QString note;
    QStringList order;   // the source names in the order the list showed them
};

// Starts this program with `arguments` (which select the job) and a fresh
// settings folder under scratch, and waits for it.
WindowJobResult runWindowJob(const QStringList& arguments, const QString& scratch);

}  // namespace bench
