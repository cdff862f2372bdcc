#pragma once
// Whole jobs as a user does them, beside the command-line tools a user might
// pick instead: Debian's `file-rename` (package "rename") and `mmv`, which the
// benchmark installs with apt-get when they are missing. Each side works on a
// fresh copy of the same flat tree: lower-case every extension, and put a
// four-digit counter in front of every name in case-insensitive name order
// (mmv only where its patterns can say the job). Every side's result is
// checked on disk against names worked out from the job's definition.

#include <cstdint>
#include <string>

#include "measure.h"

namespace bench {

// The benchmark's own process started for job number `job` in the real
// window (bench/window_job); returns its exit code.
int runWindowJobChild(int job, const QString& root, const QString& orderFile);

// The peer's program, "" when it is not installed.
QString peerProgram();

// Installs the peers when missing, runs both jobs and the peers' on trees
// under root and appends one JobResult each; sets report.peerSkipped when
// file-rename could not be installed.
void runWholeJobs(const std::string& root, int64_t files, uint64_t seed, RunReport& report);

}  // namespace bench
