#include "platform/QtSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString unsavedKey(const QString& file, const QString& section, const QString& key) {
    return file + QChar(u'\0') + section + QChar(u'\0') + key;
}

}  // namespace

QtSettingsStore::QtSettingsStore(QString folder, int lockWaitMs)
    : folder_(std::move(folder)), lockWaitMs_(lockWaitMs) {}

QString QtSettingsStore::fileFor(const QString& app) const {
    QString base = folder_;
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(app + QStringLiteral(".ini"));
}

QString QtSettingsStore::value(const QString& app, const QString& section, const QString& key,
                               const QString& fallback) const {
    const QString file = fileFor(app);
    const auto unsaved = unsaved_.constFind(unsavedKey(file, section, key));
    if (unsaved != unsaved_.constEnd()) return *unsaved;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section);
    const QVariant v = s.value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool QtSettingsStore::contains(const QString& app, const QString& section,
                               const QString& key) const {
    const QString file = fileFor(app);
    if (unsaved_.contains(unsavedKey(file, section, key))) return true;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section);
    return s.contains(key);
}

bool QtSettingsStore::setValue(const QString& app, const QString& section, const QString& key,
                               const QString& value) {
    const QString file = fileFor(app);
    const QString entry = unsavedKey(file, section, key);
    if (write(file, section, key, value)) {
        unsaved_.remove(entry);
        return true;
    }
    unsaved_.insert(entry, value);
    return false;
}

bool QtSettingsStore::write(const QString& file, const QString& section, const QString& key,
                            const QString& value) const {
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath())) return false;
    // Only a file, or a folder that takes a new one: anything else in its
    // place (a folder of that name) cannot be written.
    if (info.exists() ? !info.isFile() || !info.isWritable()
                      : !QFileInfo(info.absolutePath()).isWritable())
        return false;
    // The settings wait for their lock without end; a lock that stays taken
    // (a folder in its place, a damaged lock file) would hang the application.
    // A lock that can be had now is given back at once for the write below.
    {
        QLockFile lock(file + QStringLiteral(".lock"));
        if (!lock.tryLock(lockWaitMs_)) return false;
    }
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    s.sync();
    return s.status() != QSettings::AccessError && QFileInfo(file).isFile();
}
