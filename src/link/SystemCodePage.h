#pragma once

#include <QByteArray>
#include <QString>

// Bytes and text of the logger link in the system code page (CP932).
namespace SystemCodePage {

QString ToText(const QByteArray& bytes);
QByteArray ToBytes(const QString& text);
// False when the host cannot convert CP932 at all.
bool IsAvailable();

}  // namespace SystemCodePage
