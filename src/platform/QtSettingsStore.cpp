#include "platform/QtSettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

QtSettingsStore::QtSettingsStore(QString folder) : folder_(std::move(folder)) {}

QString QtSettingsStore::fileFor(const QString& app) const {
    QString base = folder_;
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(app + QStringLiteral(".ini"));
}

QString QtSettingsStore::value(const QString& app, const QString& section, const QString& key,
                               const QString& fallback) const {
    QSettings s(fileFor(app), QSettings::IniFormat);
    s.beginGroup(section);
    const QVariant v = s.value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool QtSettingsStore::contains(const QString& app, const QString& section,
                               const QString& key) const {
    QSettings s(fileFor(app), QSettings::IniFormat);
    s.beginGroup(section);
    return s.contains(key);
}

void QtSettingsStore::setValue(const QString& app, const QString& section, const QString& key,
                               const QString& value) {
    QDir().mkpath(QFileInfo(fileFor(app)).absolutePath());
    QSettings s(fileFor(app), QSettings::IniFormat);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    s.sync();
}
