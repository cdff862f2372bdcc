#pragma once
// Folder descriptors kept open for one run or undo, so that the system
// resolves each folder's path once rather than once per file.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

#include "platform/file_id.h"

namespace brindle::platform {

// A folder as the listing met it: its identity, and whether its entry in the
// folder above was a link to it.
struct ListedFolder {
    FileId id;
    bool throughLink = false;
};
// Listed folders by path (ending in the separator).
using ListedFolders = QHash<QString, ListedFolder>;

// The folders one run or undo works in, each opened at first use and kept
// open until the set is destroyed. Only the most recently used folders stay
// open, so a run over many folders never runs out of descriptors.
//
// Given the listed folders, a listed folder below another listed one is
// opened from that one's descriptor by its own name without following a link
// (unless the listing met a link there), and every listed folder opened must
// still be the folder listed: a folder moved away with a link left in its
// place, or replaced by another, does not open (ESTALE), so nothing is done
// outside the listed tree.
class OpenFolders {
public:
    explicit OpenFolders(const ListedFolders* listed = nullptr) : listed_(listed) {}
    ~OpenFolders();
    OpenFolders(const OpenFolders&) = delete;
    OpenFolders& operator=(const OpenFolders&) = delete;

    // A descriptor of the folder (a path, with or without its trailing
    // separator; "" is the working folder). -1 with errno when the folder
    // cannot be opened; a failure is not kept, so a folder created later in
    // the run opens then.
    int descriptorOf(const QString& folder);

    // Whether the folder folds letter case (platform/folder_case.h), asked of
    // the system once per folder for the life of the set.
    bool foldsCase(const QString& folder);

    // What moves into the folder found its file system refusing, so that a
    // run on FUSE, SMB or NFS meets each refusal once per folder, not once
    // per file (platform/file_calls.cpp).
    struct Refusals {
        bool noReplaceFlag = false;
        bool hardLinks = false;
    };
    Refusals& refusalsOf(const QString& folder) { return refusals_[folder]; }

private:
    int openFolder(const QString& folder);
    struct Open {
        QString folder;
        int descriptor = -1;
        uint64_t lastUse = 0;
    };
    const ListedFolders* listed_;
    std::vector<Open> open_;
    size_t last_ = 0;  // the entry found last: runs meet one folder many times in a row
    uint64_t clock_ = 0;
    QHash<QString, bool> foldsCase_;
    QHash<QString, Refusals> refusals_;
};

}  // namespace brindle::platform
