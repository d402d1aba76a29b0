#include "platform/LockFileDeviceLocks.h"

#include "platform/LockFileSingleInstance.h"

namespace {

// The lock file's name for `serial`: anything but ASCII letters, digits and
// "-" becomes "_", so no serial number can reach outside the folder.
QString lockName(const QString& serial) {
    QString name = QStringLiteral("tarvik-logger-");
    for (const QChar c : serial)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : QChar(u'_');
    return name;
}

}  // namespace

LockFileDeviceLocks::LockFileDeviceLocks(QString folder) : folder_(std::move(folder)) {}

LockFileDeviceLocks::~LockFileDeviceLocks() = default;

bool LockFileDeviceLocks::acquire(const QString& serial) {
    auto& lock = held_[serial];
    if (!lock) lock = std::make_unique<LockFileSingleInstance>(lockName(serial), folder_);
    if (lock->acquire()) return true;
    held_.erase(serial);
    return false;
}

void LockFileDeviceLocks::release(const QString& serial) {
    held_.erase(serial);
}
