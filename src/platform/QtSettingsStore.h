#pragma once

#include <QHash>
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
// of the run, and setValue says it was not kept.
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
    bool write(const QString& file, const QString& section, const QString& key,
               const QString& value) const;

    QString folder_;
    int lockWaitMs_;
    // Values of this run that the file did not take, by file, section and key.
    QHash<QString, QString> unsaved_;
};
