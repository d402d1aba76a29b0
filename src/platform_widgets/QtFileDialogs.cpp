/*
 * Runs open and save dialogs on QFileDialog. Both methods share prepare (title, filters) and
 * runDialog, and either returns an empty string when the user cancels or picks nothing.
 * nameFilters turns each FileFilter into the text the dialog shows, and startFolder turns a path
 * that may name a file into the folder the dialog opens in. saveFile can also read and report the
 * chosen filter by its position in the list.
 */
#include "platform_widgets/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A path from the dialog comes back with the platform's own separators; a cancel or an empty
// selection gives an empty string.
QString runDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}

void prepare(QFileDialog& dialog, const QString& title, const QList<FileFilter>& filters) {
    dialog.setWindowTitle(title);
    dialog.setNameFilters(QtFileDialogs::nameFilters(filters));
}

}  // namespace

// Example: pattern "*.csv;*.txt" with text "Data" gives "Data (*.csv *.txt)". A text that already
// holds "(*.csv *.txt)" is kept as is, and an empty pattern leaves the text alone.
QStringList QtFileDialogs::nameFilters(const QList<FileFilter>& filters) {
    QStringList out;
    for (const FileFilter& f : filters) {
        QString patterns = f.pattern;
        patterns.replace(u';', u' ');
        // Trims the ends and squeezes runs of spaces, so ";;" or a trailing ";" leaves no extra
        // blanks.
        patterns = patterns.simplified();
        if (patterns.isEmpty() || f.text.contains(u'(' + patterns + u')'))
            out.append(f.text);
        else
            out.append(f.text + QStringLiteral(" (") + patterns + u')');
    }
    return out;
}

// An empty path gives an empty string, so the dialog keeps its own start folder. A folder gives
// its absolute path, a file gives its parent folder, and a path whose parent is not a folder gives
// an empty string.
QString QtFileDialogs::startFolder(const QString& initialFolder) {
    if (initialFolder.isEmpty()) return QString();
    const QFileInfo info(initialFolder);
    if (info.isDir()) return info.absoluteFilePath();
    const QFileInfo parent(info.absolutePath());
    return parent.isDir() ? parent.absoluteFilePath() : QString();
}

QString QtFileDialogs::openFile(QWidget* owner, const QString& title, const QString& initialFolder,
                                const QList<FileFilter>& filters) {
    // With no owner the dialog centres on the active window, if there is one.
    if (!owner) owner = QApplication::activeWindow();
    QFileDialog dialog(owner);
    prepare(dialog, title, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(startFolder(initialFolder));
    return runDialog(dialog);
}

QString QtFileDialogs::saveFile(QWidget* owner, const QString& title, const QString& initialFolder,
                                const QList<FileFilter>& filters, const QString& proposedName,
                                const QString& defaultSuffix, int* selectedFilter) {
    if (!owner) owner = QApplication::activeWindow();
    QFileDialog dialog(owner);
    prepare(dialog, title, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(startFolder(initialFolder));
    // The dialog adds the suffix itself before it asks about replacing a
    // file (it asks unless told not to), so the question covers the name that
    // is written.
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedName);
    const QStringList names = dialog.nameFilters();
    // `selectedFilter` is both in and out: an index inside the list picks the starting filter, and
    // any other value is ignored.
    if (selectedFilter && *selectedFilter >= 0 && *selectedFilter < names.size())
        dialog.selectNameFilter(names.at(*selectedFilter));
    const QString chosen = runDialog(dialog);
    // Two types may share a pattern (the same extension in two encodings):
    // the entry is found by its position, not by what it matches.
    if (selectedFilter && !chosen.isEmpty()) {
        // Written back only when a file was chosen and the chosen filter is in the list, so a
        // cancel keeps the caller's value.
        const qsizetype at = names.indexOf(dialog.selectedNameFilter());
        if (at >= 0) *selectedFilter = static_cast<int>(at);
    }
    return chosen;
}

// The user's documents folder, as QStandardPaths reports it.
QString QtFileDialogs::documentsFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
