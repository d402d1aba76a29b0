#pragma once

#include <QList>
#include <QString>

#include "platform/FileDialogs.h"

class QWidget;

// The file open and save dialogs of the data file functions. A cancelled
// dialog gives an empty text. A null owner means the active window.
namespace DataFileDialogs {

// The chosen existing file, or empty.
QString showOpenDialog(QWidget* owner, const QString& title, const QString& initialFolder,
                       const QList<FileFilter>& filters);

// The chosen file name (replacing a file was confirmed), or empty. The name
// field starts with `proposedName`; a name given without any extension gets
// `defaultSuffix` (without its dot) before the dialog asks about replacing.
// `selectedFilter`: the type shown first, and the one chosen (FileDialogs).
QString showSaveDialog(QWidget* owner, const QString& title, const QString& initialFolder,
                       const QList<FileFilter>& filters, const QString& proposedName,
                       const QString& defaultSuffix = QString(), int* selectedFilter = nullptr);

// The path a dialog returned, up to its first NUL character.
QString pathUpToNul(const QString& path);

}  // namespace DataFileDialogs
