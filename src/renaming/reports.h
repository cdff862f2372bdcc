#pragma once
// What the rename run and undo hand to the two report windows: one row per
// failed operation and one per conflict resolved by a numbered name, and the
// per-record progress flags that the run and undo share.

#include <QString>

#include <functional>
#include <vector>

namespace brindle {

// One row of the failure report: a file whose operation failed.
struct FailureReportRow {
    QString parentName;     // always empty
    QString folder;         // the file's folder, ending in the separator
    QString name;           // the name it still has
    QString date;           // its date text
    QString attemptedName;  // the name the operation tried to give it
    QString reason = {};    // why it failed, when the program knows more than "Failed"
};

// One row of the conflict report: a file that got a numbered name.
struct ConflictReportRow {
    QString sourceFolder;       // the folder the file came from
    QString destinationFolder;  // destination folder of a copy or move, "" in place
    QString originalName;       // the name before the run
    QString finalName;          // the numbered name it got
    QString plannedName;        // the name the pattern produced
};

enum class ReportKind { Failures, Conflicts };

// Shows one report window modally with its count caption; returns when the
// user has closed it. The window fills its grid from RunSession's rows.
using ShowReport = std::function<void(ReportKind kind, const QString& countCaption)>;

// State of the last run that the window keeps for the next run and undo. The
// folders the run made or wrote into belong to the rows' undo state and stay
// with the grid (FileGrid::runFolders), so a new list drops them.
struct RunSession {
    // processedFlags: one flag per record, set once the progress bar counted it.
    std::vector<bool> processedFlags;
    std::vector<FailureReportRow> failures;
    std::vector<ConflictReportRow> conflicts;

    // A completed preview: one cleared flag per record.
    void prepare(int recordCount) { processedFlags.assign(static_cast<size_t>(recordCount), false); }
    // At least one flag per record, new ones cleared (a run or undo without a preview).
    void coverRecords(int recordCount)
    {
        if (processedFlags.size() < static_cast<size_t>(recordCount))
            processedFlags.resize(static_cast<size_t>(recordCount), false);
    }
    // The run sets a record's flag, undo clears it; true when the flag changed,
    // so that the bar moves once per record however often it is visited.
    bool countProcessed(int record) { return setFlag(record, true); }
    bool uncountProcessed(int record) { return setFlag(record, false); }
    void clearReports()
    {
        failures.clear();
        conflicts.clear();
    }

private:
    bool setFlag(int record, bool processed)
    {
        auto flag = processedFlags[static_cast<size_t>(record)];
        if (flag == processed)
            return false;
        flag = processed;
        return true;
    }
};

}  // namespace brindle
