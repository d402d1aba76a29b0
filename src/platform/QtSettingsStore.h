#pragma once

#include <QString>

#include "platform/SettingsStore.h"

// INI files in the user's configuration folder, one file per application name.
// The folder can be given explicitly (tests); otherwise Qt's user configuration
// location is used, which follows XDG_CONFIG_HOME.
class QtSettingsStore : public SettingsStore {
  public:
    explicit QtSettingsStore(QString folder = QString());
    QString value(const QString& app, const QString& section, const QString& key,
                  const QString& fallback = QString()) const override;
    bool contains(const QString& app, const QString& section, const QString& key) const override;
    void setValue(const QString& app, const QString& section, const QString& key,
                  const QString& value) override;
    QString fileFor(const QString& app) const;

  private:
    QString folder_;
};
