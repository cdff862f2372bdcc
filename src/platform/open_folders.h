#pragma once
// Folder descriptors kept open for one run or undo, so that the system
// resolves each folder's path once rather than once per file.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace brindle::platform {

// The folders one run or undo works in, each opened at first use and kept
// open until the set is destroyed. Only the most recently used folders stay
// open, so a run over many folders never runs out of descriptors.
class OpenFolders {
public:
    OpenFolders() = default;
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
    struct Open {
        QString folder;
        int descriptor = -1;
        uint64_t lastUse = 0;
    };
    std::vector<Open> open_;
    size_t last_ = 0;  // the entry found last: runs meet one folder many times in a row
    uint64_t clock_ = 0;
    QHash<QString, bool> foldsCase_;
    QHash<QString, Refusals> refusals_;
};

}  // namespace brindle::platform
