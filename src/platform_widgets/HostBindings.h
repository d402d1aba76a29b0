#pragma once

#include <QString>

namespace Platform {

// Installs the Qt/Linux binding of every service. `appName` is the message
// box title, the title of the PDF file dialog and the name of the
// single-instance lock. The bindings of the window system live here, apart
// from the registry, so that the layers without windows never link them.
void installHostBindings(const QString& appName);

// The window system's own texts (the buttons of message boxes, the standard
// file dialogs) in Japanese, from Qt's translation, for a Japanese interface;
// false when the host has none, and the texts stay Qt's own (English).
bool installWindowSystemTranslation();

}  // namespace Platform
