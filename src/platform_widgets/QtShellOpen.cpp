#include "platform_widgets/QtShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

void QtShellOpen::open(const QString& address, QWidget*) {
    // Only web addresses are handed to the shell; anything else is not opened.
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http"))
        QDesktopServices::openUrl(url);
}
