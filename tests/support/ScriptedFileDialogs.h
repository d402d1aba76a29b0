#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/FileDialogs.h"

// Test double: answers from a script (an empty answer is a cancel; no answer
// left is a cancel too) and records every call with its arguments. A save
// answer is the name the user types: as the real dialog does, it gets the
// default suffix when it has no extension, and a final name that exists is
// listed in `replaceAsked` (the dialog's question, answered Yes).
class ScriptedFileDialogs : public FileDialogs {
  public:
    struct Call {
        bool save = false;
        QWidget* owner = nullptr;
        QString title;
        QString initialFolder;
        QList<FileFilter> filters;
        QString proposedName;
        QString defaultSuffix;
    };

    QString openFile(QWidget* owner, const QString& title, const QString& initialFolder,
                     const QList<FileFilter>& filters) override {
        calls.append(Call{false, owner, title, initialFolder, filters, QString(), QString()});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString saveFile(QWidget* owner, const QString& title, const QString& initialFolder,
                     const QList<FileFilter>& filters, const QString& proposedName,
                     const QString& defaultSuffix = QString()) override {
        calls.append(Call{true, owner, title, initialFolder, filters, proposedName, defaultSuffix});
        QString typed = answers.isEmpty() ? QString() : answers.takeFirst();
        if (typed.isEmpty()) return typed;
        const QFileInfo info(typed);
        if (!defaultSuffix.isEmpty() && !info.isDir() && !info.fileName().contains(u'.'))
            typed += u'.' + defaultSuffix;
        if (QFileInfo::exists(typed)) replaceAsked.append(typed);
        return typed;
    }
    QString documentsFolder() const override { return documents; }

    QStringList answers;
    QList<Call> calls;
    QStringList replaceAsked;
    QString documents;
};
