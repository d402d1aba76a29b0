#pragma once

#include <QList>
#include <QString>

class QWidget;

// One entry of a file dialog's type list: the text the user sees and the
// pattern it stands for ("*.csv"; several patterns separated by ';').
struct FileFilter {
    QString text;
    QString pattern;
};

// The host's standard file open and save dialogs. Both return the chosen
// path, or an empty text when the user cancels.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // The chosen file and its folder must exist.
    virtual QString openFile(QWidget* owner, const QString& title, const QString& initialFolder,
                             const QList<FileFilter>& filters) = 0;
    // The folder must exist. The name field starts with `proposedName`. A
    // name the user gives without any extension gets `defaultSuffix` (without
    // its dot; none when empty), and replacing an existing file is confirmed
    // by the user under that final name. `selectedFilter`, when given, is the
    // index of the type shown first and, once the user accepts, the index of
    // the type the file was saved as (as QFileDialog's selectedFilter).
    virtual QString saveFile(QWidget* owner, const QString& title, const QString& initialFolder,
                             const QList<FileFilter>& filters, const QString& proposedName,
                             const QString& defaultSuffix = QString(),
                             int* selectedFilter = nullptr) = 0;
    // The user's documents folder, or an empty text when the host knows none.
    virtual QString documentsFolder() const = 0;
};
