#include "core/DataFileDialogs.h"

#include "platform/Platform.h"

namespace DataFileDialogs {

QString PathUpToNul(const QString& path) {
    const qsizetype nul = path.indexOf(QChar(u'\0'));
    return nul < 0 ? path : path.left(nul);
}

QString ShowOpenDialog(QWidget* owner, const QString& title, const QString& initialFolder,
                       const QList<FileFilter>& filters) {
    return PathUpToNul(Platform::fileDialogs().openFile(owner, title, initialFolder, filters));
}

QString ShowSaveDialog(QWidget* owner, const QString& title, const QString& initialFolder,
                       const QList<FileFilter>& filters, const QString& proposedName,
                       const QString& defaultSuffix) {
    return PathUpToNul(Platform::fileDialogs().saveFile(owner, title, initialFolder, filters,
                                                        proposedName, defaultSuffix));
}

}  // namespace DataFileDialogs
