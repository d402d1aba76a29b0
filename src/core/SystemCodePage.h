#pragma once

#include <QByteArray>
#include <QString>

// Bytes and text of the logger link and the data files in the system code page
// (CP932).
namespace SystemCodePage {

QString toText(const QByteArray& bytes);
// The text in the code page. A character the code page cannot hold becomes
// "?", never bytes that no reader takes back; each such character is added
// once to `unheld` when one is given. The wave dash, minus, double bar, cent,
// pound and not signs that input methods give are written as the code page's
// own full-width forms, as other CP932 writers do.
QByteArray toBytes(const QString& text, QString* unheld = nullptr);
// The characters of `text` that toBytes writes as "?", each once, in order.
QString unheldCharacters(const QString& text);
// False when the host cannot convert CP932 at all.
bool isAvailable();

}  // namespace SystemCodePage
