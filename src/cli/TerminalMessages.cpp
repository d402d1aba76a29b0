/*
 * Writes the command line's messages to standard error, one prefixed and escaped line per line of
 * text. Messages from message boxes are always held, and warnings are held when quiet. Both wait
 * in `held_` until printHeld prints and clears them, while `error` prints at once.
 */
#include "cli/TerminalMessages.h"

#include <cstdio>

#include "platform/TerminalText.h"

namespace {

void print(const QString& text) {
    QString lines = text;
    // CRLF and lone CR both become line breaks, and empty lines are dropped, so every printed line
    // carries the program's prefix.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        const QByteArray bytes = "tarvik-cli: " + TerminalText::escaped(line) + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    }
    std::fflush(stderr);
}

}  // namespace

MessageAnswer TerminalMessages::show(const QString& message, MessageButtons buttons, QWidget*) {
    // A question's last line asks it; nobody is there to be asked.
    QString text = message;
    // For a question, everything before the last line is kept: "Saved.\nOverwrite?" holds "Saved."
    // and answers No. A one-line question holds nothing.
    if (buttons != MessageButtons::Ok) {
        const qsizetype end = text.lastIndexOf(u'\n');
        text = end < 0 ? QString() : text.left(end).trimmed();
        if (text.isEmpty()) return MessageAnswer::No;
    }
    // Held whether or not quiet is set; only printHeld prints it.
    held_.append(text);
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
}

void TerminalMessages::warning(const QString& text) {
    if (quiet_)
        held_.append(text);
    else
        print(text);
}

void TerminalMessages::error(const QString& text) {
    print(text);
}

void TerminalMessages::printHeld() {
    // Printed in the order held; clearing afterwards means a second call prints nothing again.
    for (const QString& text : std::as_const(held_)) print(text);
    held_.clear();
}
