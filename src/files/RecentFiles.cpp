/*
 * Keeps the recent-file list as one settings value, the paths joined by line feeds. list() reads
 * that value back and tidies it, while add, remove and clear each rewrite the whole value through
 * store().
 */
#include "files/RecentFiles.h"

#include <QDir>
#include <QFileInfo>

#include "core/ApplicationStatus.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace RecentFiles {
namespace {

const QString kRecentFiles = QStringLiteral("RecentFiles");
const QChar kSeparator = u'\n';

// For a file that exists this is its resolved path; for one that does not, canonicalFilePath is
// empty and the absolute path with "." and ".." removed is used instead.
QString canonical(const QString& path) {
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

void store(const QStringList& files) {
    const QString app = ApplicationStatus::appName();
    Platform::settings().setValue(app, app, kRecentFiles, files.join(kSeparator));
}

}  // namespace

QStringList list() {
    const QString app = ApplicationStatus::appName();
    const QString stored = Platform::settings().value(app, app, kRecentFiles);
    // A list edited by hand may hold blank lines, repeats or too many lines.
    QStringList files;
    for (const QString& path : stored.split(kSeparator, Qt::SkipEmptyParts)) {
        // Carriage returns are dropped because add never stores one; repeats are skipped before
        // the MAX_FILES check, so they never use up a place.
        if (path.trimmed().isEmpty() || path.contains(u'\r') || files.contains(path)) continue;
        files.append(path);
        if (files.size() == MAX_FILES) break;
    }
    return files;
}

void add(const QString& path) {
    if (path.isEmpty() || path.contains(u'\n') || path.contains(u'\r')) return;
    const QString file = canonical(path);
    QStringList files = list();
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > MAX_FILES) files.removeLast();
    store(files);
}

void remove(const QString& path) {
    QStringList files = list();
    // Matches the path exactly as given, without canonicalizing it, so it must be an entry as
    // list() returns it.
    if (files.removeAll(path) > 0) store(files);
}

void clear() {
    store(QStringList());
}

}  // namespace RecentFiles
