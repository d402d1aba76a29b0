#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "platform/SingleInstance.h"

// A lock file in the user's runtime folder. Only a lock that a live process
// holds means another instance: a lock left by a crashed process is
// recognised as stale and taken over, and a lock file that cannot be made at
// all (no such folder, a read-only or full one) does not keep the
// application from starting.
class LockFileSingleInstance : public SingleInstance {
  public:
    explicit LockFileSingleInstance(QString name, QString folder = QString());
    bool acquire() override;
    QString uncheckedReason() const override { return reason_; }
    QString path() const { return path_; }

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QString reason_;
};
