/*
 * Keeps one open, read-only descriptor for each device file this process has locked exclusively
 * with flock(), keyed by path in held_. acquire opens the file and locks it without blocking.
 * release closes that descriptor, and the destructor closes every one left, which drops each lock.
 */
#include "platform/FlockDeviceLocks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

FlockDeviceLocks::~FlockDeviceLocks() {
    for (const auto& [node, fd] : held_) ::close(fd);
}

DeviceLocks::Outcome FlockDeviceLocks::acquire(const QString& node, QString* reason) {
    // A second acquire of a path already held returns Held without opening it again, so each path
    // has at most one descriptor.
    if (held_.count(node)) return Outcome::Held;
    const auto fail = [reason](Outcome outcome, const QString& why) {
        if (reason) *reason = why;
        return outcome;
    };
    if (node.isEmpty()) return fail(Outcome::Failed, QStringLiteral("the device has no file"));
    // Never waits: a FIFO in the device's place opens at once too.
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(node).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // EACCES or EPERM maps to Denied. Any other errno (ENOENT, say) maps to Failed. Either way
        // strerror's text, which names no path, becomes the reason.
        return fail(error == EACCES || error == EPERM ? Outcome::Denied : Outcome::Failed,
                    QString::fromLocal8Bit(std::strerror(error)));
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        // EWOULDBLOCK means another open file holds the lock. InUse leaves `reason` untouched, and
        // the descriptor is already closed so nothing leaks.
        if (error == EWOULDBLOCK) return Outcome::InUse;
        return fail(Outcome::Failed, QString::fromLocal8Bit(std::strerror(error)));
    }
    held_.emplace(node, fd);
    return Outcome::Held;
}

void FlockDeviceLocks::release(const QString& node) {
    const auto it = held_.find(node);
    if (it == held_.end()) return;
    ::close(it->second);
    held_.erase(it);
}
