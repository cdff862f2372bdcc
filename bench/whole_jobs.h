#pragma once
// Whole jobs as a user does them, beside a command-line tool a user might pick
// instead: Debian's `file-rename` (package "rename"), when it is installed.
// Each side works on a fresh copy of the same flat tree: lower-case every
// extension, and put a four-digit counter in front of every name in name
// order. Both sides' results are checked on disk against names worked out
// from the job's definition.

#include <cstdint>
#include <string>

#include "measure.h"

namespace bench {

// The peer's program, "" when it is not installed.
QString peerProgram();

// Runs both jobs (and the peer's, when installed) on trees under root and
// appends one JobResult each; sets report.peerSkipped when the peer is absent.
void runWholeJobs(const std::string& root, int64_t files, uint64_t seed, RunReport& report);

}  // namespace bench
