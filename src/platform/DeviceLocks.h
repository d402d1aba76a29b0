#pragma once

#include <QString>

// Who talks to a logger: one process at a time, be it the window or a
// command-line run, each holding the lock of the logger's USB serial number
// for as long as it uses it. A lock whose process has died is no one's.
class DeviceLocks {
  public:
    virtual ~DeviceLocks() = default;
    // False only when another live process holds `serial`'s lock. Where no
    // lock can be made at all, this process may go on.
    virtual bool acquire(const QString& serial) = 0;
    virtual void release(const QString& serial) = 0;
};
