#pragma once
// Only one copy of the program runs per user.
//
// A lock file beside the user's settings store: taken at start-up, held for
// the whole run, given back when the program ends. Only a lock held by a
// running copy of the program counts: a copy that crashed leaves a lock whose
// process is gone, and a lock file that names no process at all (empty or
// damaged) is no copy either; the next start takes either over. A lock that
// cannot be made at all (the settings folder is not writable, a file stands
// where the folder should be) is not another copy: start-up goes on and says
// that the settings cannot be saved.

#include <QLockFile>
#include <QString>

#include <memory>

namespace brindle {

enum class LockOutcome {
    Acquired,           // this process holds the lock
    HeldByAnotherCopy,  // a running copy of the program holds it
    Unavailable,        // the lock file cannot be made or read
};

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& lockFile);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock when it can; asking again while holding it keeps it.
    LockOutcome acquire();
    bool held() const { return held_; }
    QString fileName() const { return fileName_; }

private:
    bool tryLock();

    QString fileName_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

// The lock file of the settings store in use: "<store file>.instance" (the
// store itself uses "<store file>.lock" while it writes).
QString defaultInstanceLockFile();

}  // namespace brindle
