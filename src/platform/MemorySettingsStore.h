/*
 * Keeps settings in a public QMap keyed by "app/section/key", so tests can seed and read values
 * directly. value returns the fallback only when the key is absent, and setValue overwrites.
 */
#pragma once

#include <QMap>
#include <QString>

#include "platform/SettingsStore.h"

// Test double: settings held in memory, inspectable by tests.
class MemorySettingsStore : public SettingsStore {
public:
    QString value(const QString& app, const QString& section, const QString& key,
                  const QString& fallback = QString()) const override {
        return values.value(path(app, section, key), fallback);
    }
    bool contains(const QString& app, const QString& section, const QString& key) const override {
        return values.contains(path(app, section, key));
    }
    void setValue(const QString& app, const QString& section, const QString& key,
                  const QString& value) override {
        values.insert(path(app, section, key), value);
    }
    // Slashes inside a part are kept as they are, so ("a/b","c","d") and ("a","b/c","d") both map
    // to "a/b/c/d".
    static QString path(const QString& app, const QString& section, const QString& key) {
        return app + u'/' + section + u'/' + key;
    }
    QMap<QString, QString> values;
};
