/*
 * Answers settings lookups from values set during this run, held in a hash, and falls back to the
 * stored settings, which are only ever read.
 */
#include "cli/ReadOnlySettings.h"

// The three parts joined by newlines form one hash key, so setting the same app, section and key
// twice lands on one entry.
QString ReadOnlySettings::keyOf(const QString& app, const QString& section, const QString& key) {
    return app + u'\n' + section + u'\n' + key;
}

QString ReadOnlySettings::value(const QString& app, const QString& section, const QString& key,
                                const QString& fallback) const {
    // A value set during the run hides the stored one, so --unit overrides the user's saved unit.
    const auto it = run_.constFind(keyOf(app, section, key));
    if (it != run_.constEnd()) return *it;
    return stored_.value(app, section, key, fallback);
}

bool ReadOnlySettings::contains(const QString& app, const QString& section,
                                const QString& key) const {
    return run_.contains(keyOf(app, section, key)) || stored_.contains(app, section, key);
}

bool ReadOnlySettings::setValue(const QString& app, const QString& section, const QString& key,
                                const QString& value) {
    // A later set of the same key replaces the earlier one; the value never reaches the stored
    // settings.
    run_.insert(keyOf(app, section, key), value);
    return false;
}
