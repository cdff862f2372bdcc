#pragma once
// Only one copy of the program runs per user.
//
// A lock file beside the user's settings store: taken at start-up, held for
// the whole run, given back when the program ends. A copy that crashed leaves
// a lock whose process is gone; the next start takes it over.

#include <QLockFile>
#include <QString>

#include <memory>

namespace brindle {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& lockFile);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock; false when another running
    // copy holds it (or the lock cannot be made at all).
    bool tryAcquire();
    bool held() const { return held_; }
    QString fileName() const { return fileName_; }

private:
    QString fileName_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

// The lock file of the settings store in use: "<store file>.instance" (the
// store itself uses "<store file>.lock" while it writes).
QString defaultInstanceLockFile();

}  // namespace brindle
