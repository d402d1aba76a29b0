#include "platform/LockFileSingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

// This user's own folder in the temporary folder. It is made with no access
// for anybody else from the start; one that is there already is checked like
// any other.
QString ownTemporaryFolder() {
    QString temporary = QDir::tempPath();
    if (temporary.isEmpty()) temporary = QStringLiteral("/tmp");
    const QString folder = QDir(temporary).filePath(
        QStringLiteral("tarvik-%1").arg(static_cast<qulonglong>(::geteuid())));
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

}  // namespace

QString LockFileSingleInstance::unsafeFolder(const QString& folder) {
    if (!QDir::isAbsolutePath(folder)) return QStringLiteral("%1 is no absolute path").arg(folder);
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return QStringLiteral("%1 cannot be looked at: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(st.st_mode)) return QStringLiteral("%1 is a symbolic link").arg(folder);
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1, meant to hold its lock file, is no folder").arg(folder);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user (user ID %2)")
            .arg(folder)
            .arg(static_cast<qulonglong>(st.st_uid));
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("%1 is open to other users (mode %2)")
            .arg(folder)
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

LockFileSingleInstance::LockFileSingleInstance(QString name, QString folder) {
    if (folder.isEmpty()) {
        // Not Qt's runtime location: it warns on standard error and takes
        // over a folder of the wrong mode.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString unsafe = runtime.isEmpty() ? QString() : unsafeFolder(runtime);
        if (!runtime.isEmpty() && unsafe.isEmpty()) {
            folder = runtime;
        } else {
            folder = ownTemporaryFolder();
            if (!unsafe.isEmpty())
                notice_ = QStringLiteral(
                              "the runtime folder is passed over: %1; the lock file is "
                              "looked for in %2")
                              .arg(unsafe, folder);
        }
    }
    folder_ = folder;
    path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
}

bool LockFileSingleInstance::acquire() {
    reason_.clear();
    if (lock_ && lock_->isLocked()) return true;
    // A lock in a folder that another user can reach may have been put there
    // by that user: it tells nothing.
    reason_ = unsafeFolder(folder_);
    if (!reason_.isEmpty()) return true;
    // A folder or another kind of file where the lock belongs: no instance
    // could ever lock it, and reading a FIFO would wait for ever.
    const QFileInfo existing(path_);
    if (existing.exists() && !existing.isFile()) {
        reason_ = QStringLiteral("%1 is in the place of its lock file").arg(path_);
        return true;
    }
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
            return false;
        }
        case QLockFile::PermissionError:
            reason_ = QStringLiteral("its lock file %1 may not be created there").arg(path_);
            return true;
        default:
            // A read-only or full folder.
            reason_ = QStringLiteral("its lock file %1 cannot be written").arg(path_);
            return true;
    }
}
