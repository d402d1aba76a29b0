#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "platform/SingleInstance.h"

// A lock file in a folder that only this user can write: the user's runtime
// folder ($XDG_RUNTIME_DIR) when it is one, else the folder "tarvik-<uid>" in
// the temporary folder, made for the purpose. A folder is taken only as a
// real folder (no symbolic link) that belongs to this user and that no other
// user may enter, so nobody else can put a lock where this one is looked
// for. Only a lock that a live process holds means another instance: a lock
// left by a crashed process is recognised as stale and taken over, and a lock
// file that cannot be made at all (no such folder, a read-only or full one, a
// folder that is not safe) does not keep the application from starting.
class LockFileSingleInstance : public SingleInstance {
  public:
    // In `folder` when one is given, checked as above.
    explicit LockFileSingleInstance(QString name, QString folder = QString());
    bool acquire() override;
    QString uncheckedReason() const override { return reason_; }
    QString notice() const override { return notice_; }
    QString path() const { return path_; }

    // Why `folder` is no safe place for a lock of this user; empty when it is.
    static QString unsafeFolder(const QString& folder);

  private:
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QString reason_;
    QString notice_;
};
