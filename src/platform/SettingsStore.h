#pragma once

#include <QString>

// Per-user store of text values by application, section and key.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Returns `fallback` when the key is not stored.
    virtual QString value(const QString& app, const QString& section, const QString& key,
                          const QString& fallback = QString()) const = 0;
    virtual bool contains(const QString& app, const QString& section, const QString& key) const = 0;
    // False when the value could not be kept beyond this run; it is still the
    // key's value for the rest of the run.
    virtual bool setValue(const QString& app, const QString& section, const QString& key,
                          const QString& value) = 0;
};
