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
        int selectedFilter = -1;  // the type shown first; −1 when none was asked for
    };

    QString openFile(QWidget* owner, const QString& title, const QString& initialFolder,
                     const QList<FileFilter>& filters) override {
        calls.append(Call{false, owner, title, initialFolder, filters, QString(), QString(), -1});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString saveFile(QWidget* owner, const QString& title, const QString& initialFolder,
                     const QList<FileFilter>& filters, const QString& proposedName,
                     const QString& defaultSuffix = QString(),
                     int* selectedFilter = nullptr) override {
        calls.append(Call{true, owner, title, initialFolder, filters, proposedName, defaultSuffix,
                          selectedFilter ? *selectedFilter : -1});
        QString typed = answers.isEmpty() ? QString() : answers.takeFirst();
        const int type = filterAnswers.isEmpty() ? -1 : filterAnswers.takeFirst();
        if (typed.isEmpty()) return typed;
        if (selectedFilter && type >= 0) *selectedFilter = type;
        const QFileInfo info(typed);
        if (!defaultSuffix.isEmpty() && !info.isDir() && !info.fileName().contains(u'.'))
            typed += u'.' + defaultSuffix;
        if (QFileInfo::exists(typed)) replaceAsked.append(typed);
        return typed;
    }
    QString documentsFolder() const override { return documents; }

    QStringList answers;
    // The type the user picks in each save dialog, in turn; −1 or none left
    // keeps the one shown first.
    QList<int> filterAnswers;
    QList<Call> calls;
    QStringList replaceAsked;
    QString documents;
};
