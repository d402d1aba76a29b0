#pragma once

#include <QByteArray>
#include <QString>

namespace TerminalText {

// `text` as it may go to standard error: what a device or the file system
// hands over (serial numbers, device paths) could carry control characters
// that a terminal would obey. Printable characters stay as they are (UTF-8);
// every other character is shown as the \xNN of each of its UTF-8 bytes, and
// a backslash as \\, so the text can be told back byte for byte.
QByteArray escaped(const QString& text);

}  // namespace TerminalText
