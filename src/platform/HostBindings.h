#pragma once

#include <QString>

namespace Platform {

// Installs the Qt/Linux binding of every service. `appName` is the message
// box title, the title of the PDF file dialog and the name of the
// single-instance lock. The bindings of the window system live here, apart
// from the registry, so that the layers without windows never link them.
void installHostBindings(const QString& appName);

}  // namespace Platform
