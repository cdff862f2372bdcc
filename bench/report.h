#pragma once
// The run's table, its verdicts on the targets, and the same as JSON.

#include <QString>

#include "measure.h"

namespace bench {

// Stage names shared by the runner and the verdicts.
inline const QString kLoad = QStringLiteral("load");
inline const QString kPreviewDefault = QStringLiteral("preview default pattern");
inline const QString kSortByName = QStringLiteral("sort by name");
inline const QString kGroupByPath = QStringLiteral("group by Path");
inline const QString kPreviewSeven = QStringLiteral("preview 7-item pattern");
inline const QString kRenameInPlace = QStringLiteral("rename in place");
inline const QString kUndoRename = QStringLiteral("undo rename");
inline const QString kCopyMirrored = QStringLiteral("copy, mirrored folders");
inline const QString kUndoCopy = QStringLiteral("undo copy");
inline const QString kCheckMarks = QStringLiteral("uncheck all, check all");

inline const QString kScenarioEngine = QStringLiteral("engine");
inline const QString kScenarioView = QStringLiteral("view");

inline const QString kFloorScan = QStringLiteral("scan");
inline const QString kFloorRename = QStringLiteral("rename");
inline const QString kFloorStatusRename = QStringLiteral("status + rename");
inline const QString kFloorParallelScan = QStringLiteral("parallel scan");

// Fills report.targets from the floors and stages.
void evaluateTargets(RunReport& report);
void printTable(const RunReport& report);
bool writeJson(const RunReport& report, const QString& path);
// Adds the floors and stages of a JSON file written by writeJson to report.
bool readJson(RunReport& report, const QString& path);

}  // namespace bench
