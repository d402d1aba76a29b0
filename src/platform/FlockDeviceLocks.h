#pragma once

#include <QString>
#include <map>

#include "platform/DeviceLocks.h"

// An advisory flock() on the device's file, opened read-only: opening it
// changes nothing on the device, and the kernel lets go of the lock when the
// process ends, however it ends. The descriptor is not handed to programs
// this process starts.
class FlockDeviceLocks : public DeviceLocks {
  public:
    FlockDeviceLocks() = default;
    FlockDeviceLocks(const FlockDeviceLocks&) = delete;
    FlockDeviceLocks& operator=(const FlockDeviceLocks&) = delete;
    ~FlockDeviceLocks() override;
    Outcome acquire(const QString& node, QString* reason = nullptr) override;
    void release(const QString& node) override;

  private:
    // The open descriptor of each locked file.
    std::map<QString, int> held_;
};
