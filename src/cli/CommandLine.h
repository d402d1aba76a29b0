#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the command line was asked: the command, its arguments and the
// options given (by long name; a flag holds an empty value). Options may
// stand anywhere, as "--name value", "--name=value" or, for the output, "-o
// FILE"; "--" ends them.
struct Invocation {
    QString command;
    QStringList arguments;
    QHash<QString, QString> options;

    bool has(const QString& option) const { return options.contains(option); }
    QString value(const QString& option) const { return options.value(option); }
};

namespace CommandLine {

// Parses `arguments` (the program name first). An empty `error` means it
// parsed; a command may still be missing when only --help or --version was
// asked for.
Invocation parse(const QStringList& arguments, QString* error);

// The commands that talk to a logger (every one but convert and summary).
bool needsLogger(const QString& command);

// The text of --help, the exit codes included.
QString helpText();
QString versionText();

}  // namespace CommandLine
