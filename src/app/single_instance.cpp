#include "app/single_instance.h"

#include <QDir>
#include <QFileInfo>

#include "app/settings_store.h"

namespace brindle {

SingleInstanceLock::SingleInstanceLock(const QString& lockFile) : fileName_(lockFile) {}

SingleInstanceLock::~SingleInstanceLock()
{
    if (lock_ && held_)
        lock_->unlock();
}

bool SingleInstanceLock::tryLock()
{
    held_ = lock_->tryLock(0);
    return held_;
}

LockOutcome SingleInstanceLock::acquire()
{
    if (held_)
        return LockOutcome::Acquired;
    if (!QDir().mkpath(QFileInfo(fileName_).absolutePath()))
        return LockOutcome::Unavailable;
    lock_ = std::make_unique<QLockFile>(fileName_);
    // The lock is held for the whole run, so its age says nothing: QLockFile
    // takes over a lock only when the process it names has gone.
    lock_->setStaleLockTime(0);
    if (tryLock())
        return LockOutcome::Acquired;
    if (lock_->error() != QLockFile::LockFailedError)
        return LockOutcome::Unavailable;
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock_->getLockInfo(&pid, &host, &application))
        return LockOutcome::HeldByAnotherCopy;
    // A lock file that names no process: no copy holds it.
    lock_->removeStaleLockFile();
    return tryLock() ? LockOutcome::Acquired : LockOutcome::Unavailable;
}

QString defaultInstanceLockFile() { return settingsStore().fileName() + QStringLiteral(".instance"); }

}  // namespace brindle
