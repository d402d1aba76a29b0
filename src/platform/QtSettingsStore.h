#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "platform/SettingsStore.h"

// INI files in the user's configuration folder, one file per application name.
// The folder can be given explicitly (tests); otherwise Qt's user configuration
// location is used, which follows XDG_CONFIG_HOME.
//
// Whatever state the file or its folder is in, the store answers: a file that
// cannot be read gives the defaults, a damaged one what can still be read of
// it. A value that cannot be written (no folder, a file that cannot be
// replaced, a lock that is not given up) stays the key's value for the rest
// of the run, and setValue says it was not kept. A settings file (or its
// lock) that is there but is no regular file, such as a FIFO whose reading
// would wait for a writer for ever, is neither read nor written over: the
// defaults hold, and standard error says so once for each such file.
class QtSettingsStore : public SettingsStore {
  public:
    // How long a write waits for the file's lock held by another process.
    static constexpr int LOCK_WAIT_MS = 1000;

    explicit QtSettingsStore(QString folder = QString(), int lockWaitMs = LOCK_WAIT_MS);
    QString value(const QString& app, const QString& section, const QString& key,
                  const QString& fallback = QString()) const override;
    bool contains(const QString& app, const QString& section, const QString& key) const override;
    bool setValue(const QString& app, const QString& section, const QString& key,
                  const QString& value) override;
    QString fileFor(const QString& app) const;

  private:
    // False, told once, when something other than a regular file (or a
    // symbolic link to one) is at `path`; true when it is one or nothing is
    // there.
    bool regularOrAbsent(const QString& path) const;
    bool write(const QString& file, const QString& section, const QString& key,
               const QString& value) const;

    QString folder_;
    int lockWaitMs_;
    // Values of this run that the file did not take, by file, section and key.
    QHash<QString, QString> unsaved_;
    // The files found not to be regular files, each told once.
    mutable QSet<QString> told_;
};
