#include "platform/LockFileSingleInstance.h"

#include <QDir>
#include <QStandardPaths>

LockFileSingleInstance::LockFileSingleInstance(QString name, QString folder) {
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
}

bool LockFileSingleInstance::acquire() {
    if (lock_ && lock_->isLocked()) return true;
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}
