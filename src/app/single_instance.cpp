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

bool SingleInstanceLock::tryAcquire()
{
    if (held_)
        return true;
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    lock_ = std::make_unique<QLockFile>(fileName_);
    // The lock is held for the whole run, so its age says nothing: only a lock
    // whose process has gone counts as stale.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    return held_;
}

QString defaultInstanceLockFile() { return settingsStore().fileName() + QStringLiteral(".instance"); }

}  // namespace brindle
