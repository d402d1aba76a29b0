#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "platform/SingleInstance.h"

// A lock file in the user's runtime folder; a lock left by a crashed process is
// recognised as stale and taken over.
class LockFileSingleInstance : public SingleInstance {
  public:
    explicit LockFileSingleInstance(QString name, QString folder = QString());
    bool acquire() override;
    QString path() const { return path_; }

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
