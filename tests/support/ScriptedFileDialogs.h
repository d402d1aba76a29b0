#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/FileDialogs.h"

// Test double: answers from a script (an empty answer is a cancel; no answer
// left is a cancel too) and records every call with its arguments.
class ScriptedFileDialogs : public FileDialogs {
  public:
    struct Call {
        bool save = false;
        QWidget* owner = nullptr;
        QString title;
        QString initialFolder;
        QList<FileFilter> filters;
        QString proposedName;
    };

    QString openFile(QWidget* owner, const QString& title, const QString& initialFolder,
                     const QList<FileFilter>& filters) override {
        calls.append(Call{false, owner, title, initialFolder, filters, QString()});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString saveFile(QWidget* owner, const QString& title, const QString& initialFolder,
                     const QList<FileFilter>& filters, const QString& proposedName) override {
        calls.append(Call{true, owner, title, initialFolder, filters, proposedName});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString documentsFolder() const override { return documents; }

    QStringList answers;
    QList<Call> calls;
    QString documents;
};
