#include "platform/QtSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>

#include "platform/TerminalText.h"

namespace {

QString unsavedKey(const QString& file, const QString& section, const QString& key) {
    return file + QChar(u'\0') + section + QChar(u'\0') + key;
}

}  // namespace

bool QtSettingsStore::regularOrAbsent(const QString& path) const {
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return true;
    if (!told_.contains(path)) {
        told_.insert(path);
        std::fprintf(stderr, "%s: %s is not a regular file; the settings ignore it\n",
                     program_invocation_short_name, TerminalText::escaped(path).constData());
    }
    return false;
}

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
    if (!regularOrAbsent(file)) return fallback;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section);
    const QVariant v = s.value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool QtSettingsStore::contains(const QString& app, const QString& section,
                               const QString& key) const {
    const QString file = fileFor(app);
    if (unsaved_.contains(unsavedKey(file, section, key))) return true;
    if (!regularOrAbsent(file)) return false;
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
    // place (a folder of that name, a FIFO) is not written over. Nor is a
    // lock that no lock file could be: its reading could wait for ever.
    const QString lockFile = file + QStringLiteral(".lock");
    if (!regularOrAbsent(file) || !regularOrAbsent(lockFile)) return false;
    if (info.exists() ? !info.isWritable() : !QFileInfo(info.absolutePath()).isWritable())
        return false;
    // The settings wait for their lock without end; a lock that stays taken
    // (a damaged lock file, one that cannot be removed) would hang the
    // application.
    // A lock that can be had now is given back at once for the write below.
    {
        QLockFile lock(lockFile);
        if (!lock.tryLock(lockWaitMs_)) return false;
    }
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    s.sync();
    return s.status() != QSettings::AccessError && QFileInfo(file).isFile();
}
