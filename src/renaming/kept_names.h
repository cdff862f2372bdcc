#pragma once
// Rows whose file keeps its name and folder in a run (renamed in place to the
// name it has, or moved into its own folder under it). The run neither moves
// nor numbers such a file, but the row's "Done" still has to mean that its
// name holds the file it was listed with; a file deleted or replaced since
// the listing fails the row like any other.
//
// A job that changes few names (lower-casing extensions, say) keeps most of
// them, so these checks are one status call per row for most of the list:
// they run together on the work threads, before the run moves anything, and
// the run reads each row's result when its turn comes.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/command_progress.h"
#include "platform/open_folders.h"

namespace brindle {

class FileGrid;
struct FileRow;

// What the check of a kept name found.
enum class KeptName : uint8_t {
    NotChecked,     // not a row whose name stays, or not asked
    Holds,          // the name holds the file listed
    FolderChanged,  // its folder was moved away or replaced since the listing
    FileChanged,    // the name holds another file, or nothing
};

// One row's check, with the calls a row that moves is checked with: its
// folder still the one listed, then its name's identity against the listed
// one (holdsFile).
KeptName checkKeptName(platform::OpenFolders& folders, const FileRow& row);

// The failure report's reason for a result other than Holds; empty for Holds
// and NotChecked.
QString keptNameFailure(KeptName result);

class KeptNameChecks {
public:
    // Checks every checked row not renamed by the last run for which
    // `keepsName` is true, on the work threads, letting events through about
    // every 20 ms meanwhile; each piece of the list opens its folders itself.
    // The rows are only read. False, with the results left unread, when a
    // cancel request stopped it.
    bool checkAll(const FileGrid& grid, const std::function<bool(const FileRow&)>& keepsName,
                  const CommandProgress& progress);

    // The result for a record; NotChecked for one not checked.
    KeptName resultOf(int record) const
    {
        return size_t(record) < results_.size() ? results_[size_t(record)] : KeptName::NotChecked;
    }

private:
    std::vector<KeptName> results_;
};

}  // namespace brindle
