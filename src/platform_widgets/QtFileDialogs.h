#pragma once

#include "platform/FileDialogs.h"

// QFileDialog. A path given as initial folder that names a file opens its folder.
class QtFileDialogs : public FileDialogs {
  public:
    QString openFile(QWidget* owner, const QString& title, const QString& initialFolder,
                     const QList<FileFilter>& filters) override;
    QString saveFile(QWidget* owner, const QString& title, const QString& initialFolder,
                     const QList<FileFilter>& filters, const QString& proposedName,
                     const QString& defaultSuffix = QString(),
                     int* selectedFilter = nullptr) override;
    QString documentsFolder() const override;

    // The dialog's name filter texts: "text" when it already shows its
    // pattern in brackets, else "text (patterns)".
    static QStringList nameFilters(const QList<FileFilter>& filters);
    // The folder a dialog starts in for `initialFolder`.
    static QString startFolder(const QString& initialFolder);
};
