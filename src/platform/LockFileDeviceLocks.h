#pragma once

#include <QString>
#include <map>
#include <memory>

#include "platform/DeviceLocks.h"

class LockFileSingleInstance;

// One lock file a logger in `folder` (the user's runtime folder unless given).
class LockFileDeviceLocks : public DeviceLocks {
  public:
    explicit LockFileDeviceLocks(QString folder = QString());
    ~LockFileDeviceLocks() override;
    bool acquire(const QString& serial) override;
    void release(const QString& serial) override;

  private:
    QString folder_;
    std::map<QString, std::unique_ptr<LockFileSingleInstance>> held_;
};
