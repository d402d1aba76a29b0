/*
 * Forwards the open and save requests unchanged to the platform's file dialogs and cuts each
 * returned path at its first NUL character, so a cancelled dialog's empty text passes through as
 * it is.
 */
#include "core/DataFileDialogs.h"

#include "platform/Platform.h"

namespace DataFileDialogs {

QString pathUpToNul(const QString& path) {
    const qsizetype nul = path.indexOf(QChar(u'\0'));
    // indexOf gives -1 when there is no NUL, and the path stays whole; "a.csv\0x" gives "a.csv".
    return nul < 0 ? path : path.left(nul);
}

QString showOpenDialog(QWidget* owner, const QString& title, const QString& initialFolder,
                       const QList<FileFilter>& filters) {
    return pathUpToNul(Platform::fileDialogs().openFile(owner, title, initialFolder, filters));
}

QString showSaveDialog(QWidget* owner, const QString& title, const QString& initialFolder,
                       const QList<FileFilter>& filters, const QString& proposedName,
                       const QString& defaultSuffix, int* selectedFilter) {
    return pathUpToNul(Platform::fileDialogs().saveFile(
        owner, title, initialFolder, filters, proposedName, defaultSuffix, selectedFilter));
}

}  // namespace DataFileDialogs
