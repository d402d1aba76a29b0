#include "platform/LockFileSingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

LockFileSingleInstance::LockFileSingleInstance(QString name, QString folder) {
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
}

bool LockFileSingleInstance::acquire() {
    reason_.clear();
    if (lock_ && lock_->isLocked()) return true;
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    switch (lock_->error()) {
        case QLockFile::LockFailedError: {
            // A lock that names its process: QLockFile has already taken over
            // one whose process is gone, so this one's holder lives.
            qint64 pid = 0;
            QString host, app;
            if (lock_->getLockInfo(&pid, &host, &app)) return false;
            // A file that names no process (empty, cut short) is no one's lock
            // unless a process still holds it open and locked, which the
            // forced removal respects.
            if (lock_->removeStaleLockFile() && lock_->tryLock(0)) return true;
            if (QFileInfo(path_).isFile()) return false;
            // A folder or another kind of file where the lock belongs: no
            // instance could ever lock it.
            reason_ = QStringLiteral("%1 is in the place of its lock file").arg(path_);
            return true;
        }
        case QLockFile::PermissionError:
            reason_ = QStringLiteral("its lock file %1 may not be created there").arg(path_);
            return true;
        default: {
            const QFileInfo folder(QFileInfo(path_).path());
            if (folder.isDir())
                reason_ = QStringLiteral("its lock file %1 cannot be written").arg(path_);
            else if (folder.exists())
                reason_ = QStringLiteral("%1, meant to hold its lock file, is no folder")
                              .arg(folder.filePath());
            else
                reason_ = QStringLiteral("the folder %1 for its lock file cannot be made")
                              .arg(folder.filePath());
            return true;
        }
    }
}
