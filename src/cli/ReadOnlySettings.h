#pragma once

#include <QHash>

#include "platform/SettingsStore.h"

// The user's settings as the window keeps them, read and never written: a
// command-line run, or several side by side, must not change what the window
// finds next time. What the run sets (the unit of --unit) holds for the run.
class ReadOnlySettings : public SettingsStore {
  public:
    explicit ReadOnlySettings(const SettingsStore& stored) : stored_(stored) {}
    QString value(const QString& app, const QString& section, const QString& key,
                  const QString& fallback = QString()) const override;
    bool contains(const QString& app, const QString& section, const QString& key) const override;
    // Kept for the run only: always false.
    bool setValue(const QString& app, const QString& section, const QString& key,
                  const QString& value) override;

  private:
    static QString keyOf(const QString& app, const QString& section, const QString& key);

    const SettingsStore& stored_;
    QHash<QString, QString> run_;
};
