#pragma once

#include <QString>

// Who talks to a logger: one process at a time, be it the window or a
// command-line run. The lock is taken on the file that stands for the
// logger's USB device (its node under /dev/bus/usb, the device's file on the
// simulated bus), which every process on the machine opens as the same file
// whatever its environment or user; it is held for as long as the process
// uses the logger and goes with the process.
class DeviceLocks {
  public:
    enum class Outcome {
        Held,    // this process holds the lock now
        InUse,   // another process holds it
        Denied,  // this user may not open the device's file
        Failed,  // the file could not be opened or locked for another reason
    };

    virtual ~DeviceLocks() = default;
    // Takes the lock of the device whose file is `node`. Where it cannot be
    // had, nobody can tell whether another program talks to the logger:
    // `reason` (when given) then says why, without the path.
    virtual Outcome acquire(const QString& node, QString* reason = nullptr) = 0;
    virtual void release(const QString& node) = 0;
};
